// The main window's handlers of "Expliquer les conflits..." and of a double click on a
// sentence of the message pane.

#include "model/historique_qt.h"
#include "shell/explication_qt.h"
#include "shell/fenetre_principale_qt.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace virol {

void TForm1::ExpliquerlesconflitsClick() { explique(0); }

void TForm1::Memo1DblClick(int x, int y) {
    // Each sentence is followed by an empty line: record i is line 2i.
    const int ligne = Memo1->cursorForPosition(QPoint(x, y)).block().blockNumber();
    if (ligne % 2 != 0 || ligne / 2 >= static_cast<int>(modele_.bilan().conflits.size())) return;
    explique(ligne / 2);
}

bool TForm1::eventFilter(QObject* objet, QEvent* e) {
    if (objet == Memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        Memo1DblClick(p.x(), p.y());
    }
    return QMainWindow::eventFilter(objet, e);
}

void TForm1::explique(int conflit) {
    if (!Explication) {
        Explication = new texplication(modele_, *annulation_, this);
        connect(Explication, &texplication::entree_choisie, Liste_historique, &tliste_historique::choisit_ligne);
    }
    Explication->montre(conflit);
}

}  // namespace virol

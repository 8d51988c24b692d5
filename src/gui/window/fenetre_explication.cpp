// The main window's handlers of "Expliquer les conflits..." and of a double click on a
// sentence of the message pane.

#include "widgets/historique.h"
#include "window/explication.h"
#include "window/fenetre_principale.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace virol {

void TForm1::ExpliquerlesconflitsClick() { explique(0); }

void TForm1::Memo1DblClick(int x, int y) {
    // Each sentence is followed by an empty line: record i is line 2i.
    const int ligne = Memo1->cursorForPosition(QPoint(x, y)).block().blockNumber();
    if (ligne % 2 != 0 || ligne / 2 >= static_cast<int>(modele_.bilan().conflits.size())) return;
    explique(ligne / 2);
}

void TForm1::Memo1SelectionChange() {
    // Each sentence is followed by an empty line: record i is line 2i.
    std::vector<int> lignes;
    const auto& conflits = modele_.bilan().conflits;
    if (!modele_.bilan().messages.empty()) {
        const QTextCursor c = Memo1->textCursor();
        const QTextDocument* d = Memo1->document();
        const int premiere = d->findBlock(c.selectionStart()).blockNumber();
        const int derniere = d->findBlock(c.selectionEnd()).blockNumber();
        for (int l = premiere; l <= derniere; ++l)
            if (l % 2 == 0 && l / 2 < static_cast<int>(conflits.size()))
                lignes.push_back(conflits[static_cast<std::size_t>(l / 2)].entree - 1);
        std::sort(lignes.begin(), lignes.end());
        lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    }
    Liste_historique->fixe_lignes_imputees(std::move(lignes));
}

bool TForm1::eventFilter(QObject* objet, QEvent* e) {
    if (objet == Memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        Memo1DblClick(p.x(), p.y());
    }
    if (objet == Liste_historique->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // A double click on a history line edits its entry.
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        const int i = Liste_historique->ligne_en(p.x(), p.y());
        if (i >= 0) {
            Liste_historique->choisit_ligne(i);
            regle_retrait();
            Modifierlepatron1Click();
            return true;
        }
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

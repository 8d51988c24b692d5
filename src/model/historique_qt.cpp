/*
 * Displays the model's entries as a list whose lines are measured and painted by callbacks, and
 * holds the main window's side of that list. The delegate asks mesure_ligne for a height and
 * dessine_ligne for the drawing, while the list turns focus and mouse events into signals. The
 * TForm1 handlers compute the height from the list's width, draw the pattern, keep the tooltip up
 * to date and enable "Retirer un patron" only while a line is selected.
 */
#include "model/historique_qt.h"

#include "model/ligne_proprietaire_qt.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace virol {

namespace {

// Forwards measuring and painting to the list's callbacks, testing each first because calling an
// empty std::function throws. Without mesure_ligne a line is 16 high; without dessine_ligne only
// the focus frame can appear.
class tdelegue_historique final : public QStyledItemDelegate {
public:
    explicit tdelegue_historique(tliste_historique* liste) : QStyledItemDelegate(liste), liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const std::int32_t h = liste_->mesure_ligne ? liste_->mesure_ligne(index.row()) : 16;
        return QSize(0, h);  // the list widens every line to its viewport
    }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (liste_->dessine_ligne)
            dessine_ligne_proprietaire(peintre, option, [&](canvas& c, const trect& r, bool choisie) {
                liste_->dessine_ligne(c, index.row(), r, choisie);
            });
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies just the base part (rectangle, state, palette), as the focus option is not an
            // item view option.
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = option.palette.color(QPalette::Base);
            liste_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, peintre, liste_);
        }
    }

private:
    tliste_historique* liste_;
};

}  // namespace

tligne_historique::tligne_historique(const QString& texte, tpatron p)
    : QListWidgetItem(texte, nullptr, QListWidgetItem::UserType), patron(std::move(p)) {}

tliste_historique::tliste_historique(QWidget* parent) : QListWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt apply one measured height to all lines, which holds as long as mesure_ligne gives
    // the same height whatever the index.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves arrive only while a button is held, and souris_deplacee would not
    // follow a hovering pointer.
    setMouseTracking(true);
    setItemDelegate(new tdelegue_historique(this));
}

// The cast requires that only tligne_historique items be put in the list. An index out of range
// gives null, which callers must test.
tligne_historique* tliste_historique::ligne(int i) const { return static_cast<tligne_historique*>(item(i)); }

int tliste_historique::ligne_choisie() const {
    const QList<QListWidgetItem*> choisies = selectedItems();
    return choisies.isEmpty() ? -1 : row(choisies.front());
}

void tliste_historique::remesure() {
    doItemsLayout();
    viewport()->update();
}

void tliste_historique::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    emit entree();
}

void tliste_historique::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    // A menu or another window taking the keyboard for a while does not make the list lose
    // its place: "Retirer un patron" must stay available from the menu bar.
    switch (e->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason: return;
    default: emit sortie();
    }
}

void tliste_historique::mouseMoveEvent(QMouseEvent* e) {
    QListWidget::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    emit souris_deplacee(p.x(), p.y());
}

bool tliste_historique::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(e);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), toolTip(), viewport());
        // Handled here so that the base class does not look for a tooltip on the item itself: the
        // text shown is the list's own, set on mouse moves.
        return true;
    }
    return QListWidget::viewportEvent(e);
}

}  // namespace virol

// The main window's handlers of the history list and of "Retirer un patron".

#include "patterns/peintre_patron.h"
#include "shell/calcul_controle.h"
#include "shell/etat_modele.h"
#include "shell/fenetre_principale_qt.h"

#include <QAction>

namespace virol {

// Line height follows the list's width, so a resize makes the old measurements stale.
void TForm1::HistoriqueResize() { Liste_historique->remesure(); }

std::int32_t TForm1::Liste_historiqueMeasureItem(int) {
    // Two thirds of the width, rounded down: a width of 200 gives 133.
    return produit_controle(Liste_historique->width(), 2) / 3;
}

void TForm1::Liste_historiqueDrawItem(canvas& c, int index, trect rect, bool selectionne) {
    const tligne_historique* ligne = Liste_historique->ligne(index);
    if (!ligne) return;
    // Labels read from a file are Latin-1 bytes; the canvas writes UTF-8.
    const std::string libelles = QString::fromLatin1(ligne->patron.libelles.substr(0, 4)).toStdString();
    c.police.couleur = couleur_texte_fenetre();
    if (selectionne) {
        c.brosse.couleur = couleur_surbrillance();
        c.police.couleur = couleur_texte_surbrillance();
    }
    c.remplit(rect);
    c.ecrit(rect.left, rect.top, "Patron n°" + std::to_string(somme_controlee(index, 1)) + ":");
    const std::int32_t numero = ligne->patron.numero;
    // Numbers outside 1 to 38 are drawn as pattern 0. The range is tested before the cast, which
    // would otherwise wrap 257 round to 1.
    dessine_patron(numero >= 1 && numero <= 38 ? static_cast<std::uint8_t>(numero) : 0, c, rect.top, rect.left,
                   rect.right, rect.bottom, libelles,
                   selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
}

void TForm1::regle_retrait() {
    Retirerunpatron->setEnabled(Liste_historique->count() > 0 && Liste_historique->ligne_choisie() >= 0);
}

void TForm1::Liste_historiqueEnter() { regle_retrait(); }

void TForm1::Liste_historiqueExit() { Retirerunpatron->setEnabled(false); }

void TForm1::Liste_historiqueClick() { regle_retrait(); }

void TForm1::Liste_historiqueMouseMove(int x, int y) {
    const QListWidgetItem* ligne = Liste_historique->itemAt(x, y);
    // Off the lines itemAt gives null, and the empty text makes viewportEvent hide the tooltip.
    Liste_historique->setToolTip(ligne ? ligne->text() : QString());
}

void TForm1::RetirerunpatronClick() {
    const int i = Liste_historique->ligne_choisie();
    if (Liste_historique->count() > 0 && i >= 0) {
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete Liste_historique->takeItem(i);
        // Qt may move the current line to a neighbour after a removal. Clearing both selection and
        // current line makes ligne_choisie return -1, so a second click cannot remove another
        // entry unasked.
        Liste_historique->clearSelection();
        Liste_historique->setCurrentItem(nullptr);
    }
    regle_retrait();
    reconstruit();
    modifie = true;
}

}  // namespace virol

/*
 * Presents the entries of the document as a list and keeps the view in step with it. The row model
 * keeps its own count and turns each notice of the document into the matching pair of Qt begin and
 * end calls. The delegate draws a line by reading the entry straight from the document by row
 * number, then adds the conflict marks and the focus frame. The list translates between rows and
 * points, reports focus and mouse moves as signals, and holds the charged lines that the delegate
 * asks for. The document must outlive the list.
 */
#include "widgets/historique.h"

#include "painting/ligne_proprietaire.h"
#include "widgets/ligne_historique.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace virol {

namespace {

class tdelegue_historique final : public QStyledItemDelegate {
public:
    explicit tdelegue_historique(tliste_historique* liste) : QStyledItemDelegate(liste), liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, hauteur_ligne_historique(liste_->width()));  // the list widens every line to its viewport
    }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        dessine_ligne_proprietaire(peintre, option, [&](canvas& c, const trect& r, bool choisie) {
            dessine_ligne_historique(c, liste_->modele(), index.row(), r, choisie);
        });
        marque_conflits(peintre, option.rect, index.row());
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the base part, such as the rectangle, state and palette, into the focus
            // option.
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = option.palette.color(QPalette::Base);
            liste_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, peintre, liste_);
        }
    }

private:
    // In the line's right margin, beside the picture: a red bar for an entry of the minimal
    // contradictory set, a dark red arrow for the entry a selected sentence is charged to.
    void marque_conflits(QPainter* peintre, const QRect& r, int ligne) const {
        const tbilan_reconstruction& bilan = liste_->modele().bilan();
        // Without conflict messages no mark is drawn, not even for lines still recorded as
        // charged.
        if (bilan.messages.empty()) return;
        const auto& ensemble = bilan.diagnostic.entrees;
        const int cote = std::max(4, r.width() / 40);
        peintre->save();
        // The set numbers entries from 1 and must be sorted for the search; row 4 is looked up as
        // 5. The charged lines below are numbered from 0.
        if (std::binary_search(ensemble.begin(), ensemble.end(), ligne + 1))
            peintre->fillRect(QRect(r.right() - cote, r.top() + 2, cote, r.height() - 4), QColor(220, 0, 0));
        if (liste_->est_imputee(ligne)) {
            // The arrow points right, its tip short of the bar so that a line can carry both
            // marks. With r.right() = 399 and cote = 10 the bar covers 389 to 398 and the tip is
            // at 377.
            const int x = r.right() - 2 * cote - 2, y = r.center().y();
            peintre->setRenderHint(QPainter::Antialiasing);
            peintre->setPen(Qt::NoPen);
            peintre->setBrush(QColor(128, 0, 0));
            peintre->drawPolygon(
                QPolygon({QPoint(x - 2 * cote, y - 2 * cote), QPoint(x, y), QPoint(x - 2 * cote, y + 2 * cote)}));
        }
        // Keeps the brush, pen and smoothing set here from reaching the focus frame drawn next.
        peintre->restore();
    }

    tliste_historique* liste_;
};

}  // namespace

tlignes_historique::tlignes_historique(const tmodele& modele, QObject* parent)
    : QAbstractListModel(parent), modele_(modele), lignes_(static_cast<int>(modele.nombre_entrees())) {
    modele_.ajoute_observateur(this);
}

tlignes_historique::~tlignes_historique() { modele_.retire_observateur(this); }

// Rows have no children, so a valid parent has none.
int tlignes_historique::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lignes_; }

QVariant tlignes_historique::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lignes_) return {};
    const auto i = static_cast<std::size_t>(index.row());
    // Between a change of the document and its notice the two counts differ: once the last of 3
    // entries is gone, row 2 still passes the test on lignes_ but has no entry.
    if (i >= modele_.nombre_entrees()) return {};
    return QString::fromStdString(texte_modele(modele_.entree(i).valeur));
}

// The document has already changed when it says so; the row count follows here, so that the
// view sees a count that moves by one row at a time.
void tlignes_historique::entree_ajoutee(std::size_t indice) {
    const int i = static_cast<int>(indice);
    beginInsertRows(QModelIndex(), i, i);
    // The count must change between the begin and end calls, because views read rowCount on both
    // sides of them.
    ++lignes_;
    endInsertRows();
}

void tlignes_historique::entree_retiree(std::size_t indice, const tentree_modele&) {
    const int i = static_cast<int>(indice);
    beginRemoveRows(QModelIndex(), i, i);
    --lignes_;
    endRemoveRows();
}

void tlignes_historique::entree_remplacee(std::size_t indice) {
    const QModelIndex i = index(static_cast<int>(indice), 0);
    emit dataChanged(i, i);
}

void tlignes_historique::entree_deplacee(std::size_t de, std::size_t vers) {
    const int d = static_cast<int>(de), v = static_cast<int>(vers);
    // Qt wants the row before which the moved one lands, counted before the move. Moving 1 to 3
    // therefore passes 4, while moving 3 to 1 passes 1.
    beginMoveRows(QModelIndex(), d, d, QModelIndex(), v > d ? v + 1 : v);
    endMoveRows();
}

void tlignes_historique::entrees_remplacees() {
    beginResetModel();
    // The count is read afresh, as any number of entries may have changed; the reset makes views
    // drop their indexes and selection.
    lignes_ = static_cast<int>(modele_.nombre_entrees());
    endResetModel();
}

tliste_historique::tliste_historique(const tmodele& modele, QWidget* parent)
    : QListView(parent), modele_(modele), lignes_(new tlignes_historique(modele, this)) {
    setModel(lignes_);
    // Must come after setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &tliste_historique::selection_changee);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, souris_deplacee would be emitted only while a button is held.
    setMouseTracking(true);
    setItemDelegate(new tdelegue_historique(this));
}

int tliste_historique::nombre_lignes() const { return lignes_->rowCount(); }

int tliste_historique::ligne_choisie() const {
    const QModelIndexList choisies = selectionModel()->selectedRows();
    return choisies.isEmpty() ? -1 : choisies.front().row();
}

void tliste_historique::choisit_ligne(int i) { setCurrentIndex(lignes_->index(i, 0)); }

int tliste_historique::ligne_en(int x, int y) const {
    const QModelIndex i = indexAt(QPoint(x, y));
    return i.isValid() ? i.row() : -1;
}

QRect tliste_historique::rect_ligne(int i) const { return visualRect(lignes_->index(i, 0)); }

void tliste_historique::rowsAboutToBeRemoved(const QModelIndex& parent, int debut, int fin) {
    // A line that goes, by whatever command, leaves no selection, as "Retirer un patron" does,
    // instead of the view handing it to a neighbour.
    const QModelIndex courante = currentIndex();
    // Runs before the rows go, so the current row still has its old number. If it lies outside the
    // range the selection stays on its entry: with row 5 current, removing row 2 leaves that entry
    // current as row 4.
    if (courante.isValid() && courante.row() >= debut && courante.row() <= fin) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    QListView::rowsAboutToBeRemoved(parent, debut, fin);
}

void tliste_historique::remesure() {
    // Line heights follow the list's width, so they must be measured again when it changes.
    doItemsLayout();
    viewport()->update();
}

void tliste_historique::fixe_lignes_imputees(std::vector<int> lignes) {
    // Sorted for the binary search in est_imputee; it also makes the comparison below ignore the
    // order in which the lines were given.
    std::sort(lignes.begin(), lignes.end());
    if (lignes == imputees_) return;
    imputees_ = std::move(lignes);
    viewport()->update();
}

bool tliste_historique::est_imputee(int ligne) const {
    return std::binary_search(imputees_.begin(), imputees_.end(), ligne);
}

void tliste_historique::focusInEvent(QFocusEvent* e) {
    QListView::focusInEvent(e);
    emit entree();
}

void tliste_historique::focusOutEvent(QFocusEvent* e) {
    QListView::focusOutEvent(e);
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
    QListView::mouseMoveEvent(e);
    // Viewport coordinates, the same as ligne_en takes.
    const QPoint p = e->position().toPoint();
    emit souris_deplacee(p.x(), p.y());
}

bool tliste_historique::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(e);
        // The list's own tooltip serves for all its lines; the base class would ask the item under
        // the pointer instead.
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), toolTip(), viewport());
        return true;
    }
    return QListView::viewportEvent(e);
}

}  // namespace virol

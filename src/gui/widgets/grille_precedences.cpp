/*
 * Shows a matrix of relations as a scrollable grid whose first column and row stay in place. Line
 * sizes live in dimensions_, and changing one through the two setters recomputes the scroll ranges
 * and asks for a repaint. No position is stored: each is worked out from the sizes and the scroll
 * bar values when needed, so painting and tooltips agree on where a cell lies. A rebuild notice
 * from the observed document becomes a set of hidden or default-sized lines, and the cell contents
 * are read when painted.
 */
#include "widgets/grille_precedences.h"

#include "painting/canvas_qt.h"
#include "painting/texte_bulle.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace virol {

namespace {

const QColor couleur_lignes(192, 192, 192);

// Where a line starts in content coordinates: every visible line before it and its grid line.
int debut(const std::array<std::int32_t, nb_lignes_grille>& tailles, int n) {
    int p = 0;
    for (int i = 0; i < n; ++i)
        if (tailles[static_cast<std::size_t>(i)] >= 0) p += tailles[static_cast<std::size_t>(i)] + 1;
    return p;
}

}  // namespace

tgrille_precedences::tgrille_precedences(QWidget* parent)
    : QAbstractScrollArea(parent), dimensions_(dimensions_uniformes(largeur_defaut, hauteur_defaut)) {
    setObjectName(QStringLiteral("DrawGrid1"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the exposed rectangle itself.
    viewport()->setAutoFillBackground(false);
    ajuste_barres();
}

tgrille_precedences::~tgrille_precedences() {
    // The document is still called here, so it must outlive the control. The pointer is null if
    // observe was never called.
    if (modele_) modele_->retire_observateur(this);
}

void tgrille_precedences::observe(const tmodele& modele) {
    // Leaves the former document first, so that the control follows one at a time.
    if (modele_) modele_->retire_observateur(this);
    modele_ = &modele;
    modele_->ajoute_observateur(this);
    fixe_grille(&modele_->grille());
}

void tgrille_precedences::modele_reconstruit() {
    const tbilan_reconstruction& bilan = modele_->bilan();
    for (int i = 0; i < nb_elements; ++i) {
        const bool cache = bilan.cache[static_cast<std::size_t>(i)];
        for (int ligne : {2 * i + 1, 2 * i + 2}) {
            fixe_largeur_colonne(ligne, cache ? -1 : largeur_defaut);
            fixe_hauteur_ligne(ligne, cache ? -1 : hauteur_defaut);
        }
    }
    // Needed even when no size changed: the setters then return early, yet the matrix may hold new
    // relations.
    viewport()->update();
}

void tgrille_precedences::fixe_grille(const trelations* g) {
    // Only the pointer is kept, so the matrix must stay alive as long as it is shown.
    grille_ = g;
    viewport()->update();
}

void tgrille_precedences::fixe_largeur_colonne(int col, int largeur) {
    if (col < 0 || col >= nb_lignes_grille) return;
    auto& l = dimensions_.largeurs[static_cast<std::size_t>(col)];
    if (l == largeur) return;
    l = largeur;
    // Must follow the assignment, since the scroll ranges are summed from dimensions_.
    ajuste_barres();
    viewport()->update();
}

void tgrille_precedences::fixe_hauteur_ligne(int ligne, int hauteur) {
    if (ligne < 0 || ligne >= nb_lignes_grille) return;
    auto& h = dimensions_.hauteurs[static_cast<std::size_t>(ligne)];
    if (h == hauteur) return;
    h = hauteur;
    ajuste_barres();
    viewport()->update();
}

// The header row and column stay in place; the other lines move with the scroll bars.
int tgrille_precedences::position_colonne(int col) const {
    // With default widths column 2 starts at 42. Scrolled by 21 it is placed at 21, right against
    // the header column.
    const int x = debut(dimensions_.largeurs, col);
    return col == 0 ? x : x - horizontalScrollBar()->value();
}

int tgrille_precedences::position_ligne(int ligne) const {
    const int y = debut(dimensions_.hauteurs, ligne);
    return ligne == 0 ? y : y - verticalScrollBar()->value();
}

QRect tgrille_precedences::rect_cellule(int col, int ligne) const {
    if (col < 0 || ligne < 0 || col >= nb_lignes_grille || ligne >= nb_lignes_grille) return {};
    const int l = dimensions_.largeurs[static_cast<std::size_t>(col)];
    const int h = dimensions_.hauteurs[static_cast<std::size_t>(ligne)];
    // The empty rectangle contains no point and intersects nothing, so callers skip hidden lines
    // without a test of their own. A valid rectangle leaves out the grid line after the cell.
    if (l < 0 || h < 0) return {};
    return {position_colonne(col), position_ligne(ligne), l, h};
}

void tgrille_precedences::ajuste_barres() {
    const int fixe_l = debut(dimensions_.largeurs, 1);
    const int fixe_h = debut(dimensions_.hauteurs, 1);
    const int total_l = debut(dimensions_.largeurs, nb_lignes_grille);
    const int total_h = debut(dimensions_.hauteurs, nb_lignes_grille);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setSingleStep(largeur_defaut + 1);
    v->setSingleStep(hauteur_defaut + 1);
    // A page is what shows beside the header, so paging does not jump over columns the header
    // covers.
    h->setPageStep(std::max(1, viewport()->width() - fixe_l));
    v->setPageStep(std::max(1, viewport()->height() - fixe_h));
    // The total includes the header. With 53 columns of 20 it is 53 * 21 = 1113, so a viewport 500
    // wide scrolls up to 613, where the last grid line meets the right edge. Qt pulls the current
    // value back when the range shrinks below it.
    h->setRange(0, std::max(0, total_l - viewport()->width()));
    v->setRange(0, std::max(0, total_h - viewport()->height()));
}

void tgrille_precedences::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ajuste_barres();
}

// Repaints everything rather than shifting pixels, because the headers must not move with the
// rest.
void tgrille_precedences::scrollContentsBy(int, int) { viewport()->update(); }

// A click only takes the focus, for the keys that scroll: no cell is ever shown selected.
void tgrille_precedences::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    e->accept();
}

void tgrille_precedences::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

void tgrille_precedences::DrawGrid1DrawCell(canvas& c, int ACol, int ARow, trect Rect) {
    dessine_grille(c, grille_, dimensions_, ACol, ARow, Rect, de_qcolor(palette().color(QPalette::Button)));
}

QString tgrille_precedences::bulle_en(QPoint point) const {
    if (modele_ == nullptr) return {};
    // Line k stands for the same endpoint in the header row and in the header column, so one pass
    // tests both cells.
    for (int k = 1; k < nb_lignes_grille; ++k)
        for (const auto& [col, ligne] : {std::pair{k, 0}, std::pair{0, k}})
            if (rect_cellule(col, ligne).contains(point)) {
                const std::string borne = borne_de_ligne(k);
                const std::string nom = legende_noms(modele_->noms(), borne);
                return nom.empty() ? QString()
                                   : QString::fromStdString(borne) + QLatin1Char('\n') + QString::fromStdString(nom);
            }
    return {};
}

bool tgrille_precedences::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(e);
    const auto* aide = static_cast<QHelpEvent*>(e);
    const QString bulle = bulle_en(aide->pos());
    if (bulle.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(aide->globalPos(), texte_bulle(bulle, viewport()), viewport());
    return true;
}

void tgrille_precedences::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const QRect client = viewport()->rect();
    p.fillRect(e->rect(), Qt::white);

    const int fixe_l = debut(dimensions_.largeurs, 1);
    const int fixe_h = debut(dimensions_.hauteurs, 1);
    // From here the totals are the right and bottom ends of the content in viewport coordinates,
    // after scrolling.
    const int total_l = debut(dimensions_.largeurs, nb_lignes_grille) - horizontalScrollBar()->value();
    const int total_h = debut(dimensions_.hauteurs, nb_lignes_grille) - verticalScrollBar()->value();

    canvas_qt c(p);
    // The scrolling part first, then the header column and row over it, so that a cell half
    // scrolled under a header never shows over it.
    struct tzone {
        bool col_fixe, ligne_fixe;
    };
    // In order: the body, the header column, the header row, and the corner, which lies over both
    // headers.
    for (tzone z : {tzone{false, false}, tzone{true, false}, tzone{false, true}, tzone{true, true}}) {
        const int x0 = z.col_fixe ? 0 : fixe_l;
        const int y0 = z.ligne_fixe ? 0 : fixe_h;
        // In a viewport narrower than the header the scrolled content can end before the header
        // does; the maximum then makes the zone empty instead of reversed.
        const int x1 = z.col_fixe ? fixe_l : std::max(fixe_l, total_l);
        const int y1 = z.ligne_fixe ? fixe_h : std::max(fixe_h, total_h);
        // QRect built from two points includes both, hence the -1: a header 21 wide covers x from
        // 0 to 20.
        const QRect zone = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(client).intersected(e->rect());
        if (zone.isEmpty()) continue;
        p.setClipRect(zone);
        p.fillRect(zone, Qt::white);

        const int premiere_col = z.col_fixe ? 0 : 1, derniere_col = z.col_fixe ? 1 : nb_lignes_grille;
        const int premiere_ligne = z.ligne_fixe ? 0 : 1, derniere_ligne = z.ligne_fixe ? 1 : nb_lignes_grille;
        // The grid's own one-pixel lines on whole pixels, not smoothed over two as the canvas
        // would draw them.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(couleur_lignes);
        for (int col = premiere_col; col < derniere_col; ++col) {
            const int l = dimensions_.largeurs[static_cast<std::size_t>(col)];
            if (l < 0) continue;
            // The grid line takes the pixel just after the cell: column 1 starts at 21 and is 20
            // wide, so its line is at 41 and column 2 starts at 42.
            const int x = position_colonne(col) + l;
            p.drawLine(x, y0, x, y1 - 1);
        }
        for (int ligne = premiere_ligne; ligne < derniere_ligne; ++ligne) {
            const int h = dimensions_.hauteurs[static_cast<std::size_t>(ligne)];
            if (h < 0) continue;
            const int y = position_ligne(ligne) + h;
            p.drawLine(x0, y, x1 - 1, y);
        }
        p.setRenderHint(QPainter::Antialiasing);

        for (int col = premiere_col; col < derniere_col; ++col) {
            const QRect colonne = rect_cellule(col, 0);
            // Drops a column outside the zone before going through its rows.
            if (colonne.isEmpty() || colonne.right() < zone.left() || colonne.left() > zone.right()) continue;
            for (int ligne = premiere_ligne; ligne < derniere_ligne; ++ligne) {
                const QRect r = rect_cellule(col, ligne);
                if (r.isEmpty() || !r.intersects(zone)) continue;
                // QRect::right() is the last pixel inside, so the edges are rebuilt from the width
                // and height: a cell at 21, 20 wide, is passed with right = 41, not 40.
                DrawGrid1DrawCell(c, col, ligne, trect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
            }
        }
    }
}

}  // namespace virol

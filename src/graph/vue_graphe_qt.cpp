/*
 * Sets up the scrolling surface that shows the graph: a scroll area holding one square child view
 * and a position dialog. The surface keeps the graph and grid as the pointers it was given.
 */
#include "graph/vue_graphe_qt.h"

#include "graph/dialogue_position_qt.h"

namespace virol {

// This runs from the surface's own initialiser list, where only its base class is sure to be
// ready: use nothing beyond viewport() and the stored pointer here.
Tgraphique::Tgraphique(tsurface_dessin* surface) : QWidget(surface->viewport()), surface_(surface) {
    resize(tsurface_dessin::cote_vue, tsurface_dessin::cote_vue);
}
void Tgraphique::paintEvent(QPaintEvent*) {}
void Tgraphique::mouseReleaseEvent(QMouseEvent*) {}

tsurface_dessin::tsurface_dessin(QWidget* parent, tgraphe* graphe, const tgrille* grille)
    : QAbstractScrollArea(parent), graphe_(graphe), grille_(grille), vue_(new Tgraphique(this)),
      dialogue_(new TOKRightDlg(this)) {}

void tsurface_dessin::fixe_etendues(int horizontale, int verticale) { etendue_h_ = horizontale; etendue_v_ = verticale; }
// The viewport's width leaves out a visible vertical scroll bar.
int tsurface_dessin::largeur_client() const { return viewport()->width(); }
int tsurface_dessin::hauteur_client() const { return viewport()->height(); }
bool tsurface_dessin::bascule_vue_ajustee() { vue_ajustee_ = !vue_ajustee_; return vue_ajustee_; }
void tsurface_dessin::etendues_apres_construction() {}
void tsurface_dessin::Surface_dessinClick(QPoint) {}
void tsurface_dessin::resizeEvent(QResizeEvent*) {}
void tsurface_dessin::scrollContentsBy(int, int) {}
void tsurface_dessin::mouseReleaseEvent(QMouseEvent*) {}
void tsurface_dessin::ajuste_barres() {}
void tsurface_dessin::place_vue() {}

}  // namespace virol

#include "views/chronologie_qt.h"

#include "views/chronologie.h"

namespace virol {

Tchronologie::Tchronologie(QWidget* parent, const tgraphe* graphe, const tgrille* grille)
    : QWidget(parent), graphe_(graphe), grille_(grille) {}

void Tchronologie::dessine(canvas& c) const { dessine_chronologie(c, graphe_, grille_, width(), height()); }
void Tchronologie::paintEvent(QPaintEvent*) {}

}  // namespace virol

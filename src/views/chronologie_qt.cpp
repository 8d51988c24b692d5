#include "views/chronologie_qt.h"

#include "platform/canvas_qt.h"
#include "views/chronologie.h"

#include <QPainter>

namespace virol {

Tchronologie::Tchronologie(QWidget* parent, const tgraphe* graphe, const tgrille* grille)
    : QWidget(parent), graphe_(graphe), grille_(grille) {
    setObjectName(QStringLiteral("Tchronologie"));
}

void Tchronologie::dessine(canvas& c) const { dessine_chronologie(c, graphe_, grille_, width(), height()); }

void Tchronologie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    canvas_qt c(p);
    dessine(c);
}

}  // namespace virol

#include "views/chronologie_qt.h"

#include "platform/canvas_qt.h"
#include "views/chronologie.h"

#include <QPainter>

namespace virol {

Tchronologie::Tchronologie(QWidget* parent, const tmodele& modele) : QWidget(parent), modele_(modele) {
    setObjectName(QStringLiteral("Tchronologie"));
    // Registered here and withdrawn in the destructor, so the model must outlive the control.
    modele_.ajoute_observateur(this);
}

Tchronologie::~Tchronologie() { modele_.retire_observateur(this); }

void Tchronologie::modele_reconstruit() {
    // After a conflict the message pane takes the page: nothing new to draw.
    if (modele_.bilan().messages.empty()) update();
}

void Tchronologie::dessine(canvas& c) const {
    dessine_chronologie(c, &modele_.graphe(), &modele_.grille(), width(), height());
}

void Tchronologie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    canvas_qt c(p);
    dessine(c);
}

}  // namespace virol

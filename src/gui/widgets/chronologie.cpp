/*
 * The widget observes the model and repaints when it is rebuilt without messages. Painting and
 * tooltips both start from the model's graph and grid: dessine() hands them to the shared chart
 * drawing, while bulle_en() works back from a mouse position to a bar and the names of its
 * element.
 */
#include "widgets/chronologie.h"

#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"
#include "painting/canvas_qt.h"
#include "painting/texte_bulle.h"
#include "views/chronologie.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace virol {

Tchronologie::Tchronologie(QWidget* parent, const tmodele& modele) : QWidget(parent), modele_(modele) {
    setObjectName(QStringLiteral("Tchronologie"));
    modele_.ajoute_observateur(this);
}

// Undoes the constructor's registration, so that the model does not notify a destroyed widget.
Tchronologie::~Tchronologie() { modele_.retire_observateur(this); }

void Tchronologie::modele_reconstruit() {
    // After a conflict the message pane takes the page: nothing new to draw.
    if (modele_.bilan().messages.empty()) update();
}

void Tchronologie::dessine(canvas& c) const {
    dessine_chronologie(c, &modele_.graphe(), &modele_.grille(), width(), height());
}

QString Tchronologie::bulle_en(QPoint point) const {
    const tgraphe& g = modele_.graphe();
    if (!modele_.bilan().graphe_construit || g.dernier_trait() <= 0) return {};
    // The rows of dessine_chronologie: bar k (from 1) on the line k * rh.
    const std::vector<tbarre> barres = barres_chronologie(g, modele_.grille());
    // With 4 bars in 200 pixels, rh is 40 and bar 2 lies at y = 80. Adding half a row picks the
    // nearest line: y from 60 to 99 gives 2, below 20 gives 0 and from 180 gives 5, both outside
    // the bars. More bars than pixels makes rh 0, which must not reach the division.
    const int rh = height() / (static_cast<int>(barres.size()) + 1);
    if (rh <= 0) return {};
    const int k = (point.y() + rh / 2) / rh;
    if (k < 1 || k > static_cast<int>(barres.size())) return {};
    const char l = barres[static_cast<std::size_t>(k - 1)].element;
    // The braces build a two-character text, the element followed by a dash.
    const std::string nom = legende_noms(modele_.noms(), std::string{l, '-'});
    return nom.empty() ? QString() : QString::fromStdString(nom);
}

bool Tchronologie::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(e);
        const QString bulle = bulle_en(aide->pos());
        // Elsewhere the chart's own tooltip, its parent's, stays.
        if (!bulle.isEmpty()) {
            QToolTip::showText(aide->globalPos(), texte_bulle(bulle, this), this);
            return true;
        }
    }
    return QWidget::event(e);
}

void Tchronologie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Declared after the painter, the canvas is destroyed first and can still restore the
    // painter's hint.
    canvas_qt c(p);
    dessine(c);
}

}  // namespace virol

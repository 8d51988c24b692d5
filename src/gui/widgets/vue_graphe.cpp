/*
 * Shows the document's graph either at its own size under scroll bars or fitted to the client
 * area, and lets the user move vertices up and down. The drawing is a child widget of the viewport
 * that scrolling moves about, so mouse points are mapped from the viewport to that child before a
 * vertex is looked up. Press, move and release share the state of one gesture, which ends as a
 * drag or as a click that opens the position dialog. Both change the document, whose notice then
 * repaints the view.
 */
#include "widgets/vue_graphe.h"

#include "dialogs/dialogue_position.h"
#include "engine/grille.h"
#include "graph/graphe.h"
#include "graph/vue_ajustee.h"
#include "painting/canvas_qt.h"
#include "painting/texte_bulle.h"
#include "platform/calcul_controle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolTip>

#include <algorithm>
#include <limits>

namespace virol {

Tgraphique::Tgraphique(tsurface_dessin* surface) : QWidget(surface->viewport()), surface_(surface) {
    // Clicks go to the scroll box, which handles those outside the view the same way.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, tsurface_dessin::cote_vue, tsurface_dessin::cote_vue);
}

void Tgraphique::paintEvent(QPaintEvent*) {
    const tgraphe& g = surface_->graphe();
    QPainter p(this);
    canvas_qt c(p);
    if (surface_->vue_ajustee()) {
        const bool modele_non_vide = surface_->isVisible() && !surface_->grille().declarations().empty();
        dessine_vue_ajustee(c, &g, modele_non_vide, surface_->largeur_client(), surface_->hauteur_client());
    } else {
        g.dessine(c);
    }
}

tsurface_dessin::tsurface_dessin(QWidget* parent, tmodele& modele)
    : QAbstractScrollArea(parent), modele_(modele), vue_(new Tgraphique(this)) {
    setObjectName(QStringLiteral("Surface_dessin"));
    setFrameShape(QFrame::NoFrame);
    QPalette blanche = viewport()->palette();
    blanche.setColor(QPalette::Window, Qt::white);
    blanche.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(blanche);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    ajuste_barres();
    modele_.ajoute_observateur(this);
}

// The document is still called here, so it must outlive this control.
tsurface_dessin::~tsurface_dessin() { modele_.retire_observateur(this); }

void tsurface_dessin::modele_reconstruit() {
    // After a conflict the message pane takes the page: the view keeps its ranges.
    if (!modele_.bilan().messages.empty()) return;
    vue_->update();
    etendues_apres_construction();
}

// Paints at once instead of queueing an update, so the vertex keeps up with the pointer during a
// drag.
void tsurface_dessin::sommet_deplace(int) { vue_->repaint(); }

void tsurface_dessin::fixe_etendues(int horizontale, int verticale) {
    etendue_h_ = horizontale;
    etendue_v_ = verticale;
    ajuste_barres();
}

int tsurface_dessin::largeur_client() const { return viewport()->width(); }
int tsurface_dessin::hauteur_client() const { return viewport()->height(); }

void tsurface_dessin::ajuste_barres() {
    // A range is the content's whole size; Qt's maximum is what lies beyond the client area.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setPageStep(std::max(1, largeur_client()));
    v->setPageStep(std::max(1, hauteur_client()));
    h->setSingleStep(10);
    v->setSingleStep(10);
    // Content 1500 wide in a client area of 400 scrolls up to 1100. Content that fits gives 0, and
    // the bar then disappears.
    h->setRange(0, std::max(0, etendue_h_ - largeur_client()));
    v->setRange(0, std::max(0, etendue_v_ - hauteur_client()));
    place_vue();
}

// Scrolling by 120 puts the child at -120, which brings its column 120 to the viewport's left
// edge.
void tsurface_dessin::place_vue() { vue_->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value()); }

bool tsurface_dessin::bascule_vue_ajustee() {
    // The mode must flip first, since the extents below are chosen by it.
    vue_ajustee_ = !vue_ajustee_;
    etendues_apres_construction();
    viewport()->update();
    vue_->update();
    return vue_ajustee_;
}

void tsurface_dessin::etendues_apres_construction() {
    if (vue_ajustee_) {
        // Extents equal to the client area leave nothing to scroll, so both ranges become 0.
        fixe_etendues(largeur_client(), hauteur_client());
    } else {
        const trect r = modele_.graphe().cadre();
        // The right and bottom edges count from the view's origin, so any space before the frame
        // stays within reach.
        fixe_etendues(r.right, r.bottom);
    }
}

int tsurface_dessin::sommet_en(QPoint point_vue) const {
    // The fit view never yields a vertex, so a click, a press or a tooltip there finds nothing to
    // act on.
    if (vue_ajustee_) return -1;
    const tgraphe& g = modele_.graphe();
    // The last index is included and empty slots are skipped. Where frames overlap the lowest
    // index wins, and points on the edges count as inside.
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet* s = g.sommet(i);
        if (s == nullptr) continue;
        const trect r = s->cadre();
        if (point_vue.x() >= r.left && point_vue.x() <= r.right && point_vue.y() >= r.top && point_vue.y() <= r.bottom)
            return i;
    }
    return -1;
}

void tsurface_dessin::Surface_dessinClick(QPoint point_vue) {
    // Without a dialog a click does nothing.
    if (dialogue_ == nullptr) return;
    const int i = sommet_en(point_vue);
    if (i < 0) return;
    const tsommet* s = modele_.graphe().sommet(i);
    dialogue_->setWindowTitle(QStringLiteral("(") + QString::fromStdString(s->noms()) + QStringLiteral(")"));
    dialogue_->remet_a_zero();
    // exec() runs its own event loop until the dialog closes; afterwards the vertex is named by
    // its index, not by the pointer read before.
    if (dialogue_->exec() == QDialog::Accepted) modele_.deplace_sommet(i, dialogue_->valeur());
}

QString tsurface_dessin::bulle_en(QPoint point_vue) const {
    const int i = sommet_en(point_vue);
    if (i < 0) return {};
    const tsommet* s = modele_.graphe().sommet(i);
    QString bulle = QString::fromStdString(s->noms());
    const std::string noms = legende_noms(modele_.noms(), s->noms());
    if (!noms.empty()) bulle += QLatin1Char('\n') + QString::fromStdString(noms);
    return bulle;
}

bool tsurface_dessin::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(e);
    const auto* aide = static_cast<QHelpEvent*>(e);
    // The event's point is relative to the viewport, while vertices are looked up in the view's
    // coordinates, which differ by the scroll offset.
    const QString bulle = bulle_en(vue_->mapFrom(viewport(), aide->pos()));
    if (bulle.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(aide->globalPos(), texte_bulle(bulle, viewport()), viewport());
    return true;
}

void tsurface_dessin::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ajuste_barres();
    // The fit view follows the new client size.
    vue_->update();
}

void tsurface_dessin::scrollContentsBy(int, int) { place_vue(); }

void tsurface_dessin::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        appui_gauche_ = true;
        glisse_ = false;
        depart_ = e->position().toPoint();
        deja_deplace_ = 0;
        // Looked up once: the drag keeps this vertex even when the pointer leaves its frame.
        sommet_saisi_ = sommet_en(vue_->mapFrom(viewport(), depart_));
    }
    e->accept();
}

// A vertex pressed and moved beyond the desktop's drag distance follows the pointer up and
// down; a shorter move is still a click.
void tsurface_dessin::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    if (!appui_gauche_ || sommet_saisi_ < 0 || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint ici = e->position().toPoint();
    // Horizontal movement counts toward the threshold too. Once glisse_ is set the test is over,
    // so the vertex can be brought back to where it started.
    if (!glisse_ && (ici - depart_).manhattanLength() < QApplication::startDragDistance()) return;
    glisse_ = true;
    // Only the part not yet applied is sent: pressed at 100, a pointer at 130 asks for 30, then at
    // 135 for 5. When the move is refused or throws, deja_deplace_ stays as it was, so the next
    // event asks for the whole remaining distance again.
    const int dy = ici.y() - depart_.y() - deja_deplace_;
    if (dy == 0) return;
    try {
        if (modele_.deplace_sommet(sommet_saisi_, dy)) deja_deplace_ += dy;
    } catch (const tdepassement&) {
        // Beyond the drawing's range: the vertex stays where it last could go.
    }
}

void tsurface_dessin::mouseReleaseEvent(QMouseEvent* e) {
    // Worked out before the flags are cleared below. A release outside the viewport, or after a
    // drag, is not a click.
    const bool clic = e->button() == Qt::LeftButton && appui_gauche_ && !glisse_ &&
                      viewport()->rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        appui_gauche_ = false;
        glisse_ = false;
        sommet_saisi_ = -1;
    }
    e->accept();
    // Comes last because the click may open a modal dialog: the gesture must already be over when
    // its event loop starts.
    if (clic) Surface_dessinClick(vue_->mapFrom(viewport(), e->position().toPoint()));
}

}  // namespace virol

/*
 * The panel keeps pointers to at most two children, and each change of child, bottom height or
 * panel size runs place(), which shares out the client area between them. Painting adds only the
 * bevels over the automatic background. The group box paints itself entirely, without the style,
 * and the tooltip filter acts on the objects it is installed on.
 */
#include "painting/panneaux.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace virol {

tpanneau::tpanneau(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void tpanneau::remplit_avec(QWidget* w) {
    remplissage_ = w;
    w->setParent(this);
    place();
}

void tpanneau::ancre_en_bas(QWidget* w, int hauteur) {
    bas_ = w;
    w->setParent(this);
    hauteur_bas_ = std::max(0, hauteur);
    place();
}

void tpanneau::fixe_hauteur_bas(int hauteur) {
    hauteur_bas_ = std::max(0, hauteur);
    place();
}

QRect tpanneau::client() const { return rect().adjusted(bordure, bordure, -bordure, -bordure); }

void tpanneau::paintEvent(QPaintEvent*) {
    QPainter p(this);
    qDrawShadePanel(&p, rect(), palette(), false, 1);
    qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
}

void tpanneau::resizeEvent(QResizeEvent*) {
    // The children are placed before the signal, so its receivers find the final geometry.
    place();
    emit redimensionne();
}

void tpanneau::place() {
    const QRect c = client();
    // The wanted height stays in hauteur_bas_ and is only limited here, so the bottom child grows
    // back with the panel. In a panel 100 high the client area is 96: a height of 30 leaves 66 for
    // the filling child, one of 120 is cut to 96 and leaves 0.
    const int h = bas_ ? std::min(hauteur_bas_, std::max(0, c.height())) : 0;
    if (bas_) {
        bas_->setGeometry(c.left(), c.bottom() + 1 - h, c.width(), h);
        bas_->setVisible(h > 0);
    }
    if (remplissage_) remplissage_->setGeometry(c.left(), c.top(), c.width(), std::max(0, c.height() - h));
}

bool tsans_bulle::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(objet, evenement);
}

tcadre_groupe::tcadre_groupe(const QString& titre, QWidget* parent) : QGroupBox(titre, parent) {}

// A font 16 pixels high puts the line at 7, in the middle of the caption's rows 0 to 15.
int tcadre_groupe::haut_du_cadre() const { return fontMetrics().height() / 2 - 1; }

void tcadre_groupe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = fontMetrics().height();
    // Etched: a light outline one pixel right of and below a shadow one, which is drawn over it.
    const int t = haut_du_cadre(), l = width() - 2, hc = height() - 2 - t;
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(QRect(1, t + 1, l, hc));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(QRect(0, t, l, hc));
    if (title().isEmpty()) return;
    const QRect texte(8, 0, fontMetrics().horizontalAdvance(title()), h);
    // Filled after the frame, this opens the gap in its top line where the caption goes.
    p.fillRect(texte, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(texte, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

QLabel* etiquette(QWidget* parent, const QString& texte, int x, int y) {
    auto* l = new QLabel(texte, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace virol

/*
 * Draws the program's pictures with QPainter rather than loading image files. Each public function
 * gets a transparent pixmap from vierge, turns antialiasing on and lets a helper do the drawing.
 * The tab pictures use 16 x 16 coordinates directly, while the two larger ones stretch a common
 * 100 x 100 design to the requested size.
 */
#include "window/images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace virol {

namespace {

// At the screen's scale factor: the pictures are drawn in their design size's coordinates and
// stay sharp on a screen of more pixels.
QPixmap vierge(QSize taille) {
    // Without an application object the scale is 1. At a scale of 2, a 16 x 16 picture gets 32 x
    // 32 pixels while drawing still uses coordinates up to 16.
    const qreal echelle = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(taille * echelle);
    p.setDevicePixelRatio(echelle);
    // A new pixmap's content is undefined until it is filled.
    p.fill(Qt::transparent);
    return p;
}

void dessine_graphe(QPainter& p) {
    // The lines come before the discs, which then cover their ends.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(4, 8, 11, 4);
    p.drawLine(4, 8, 11, 12);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QRect(1, 5, 6, 6));
    p.setBrush(QColor(192, 0, 0));
    p.drawEllipse(QRect(9, 1, 6, 6));
    p.drawEllipse(QRect(9, 9, 6, 6));
}

void dessine_grille(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(1, 1, 14, 4);
    p.drawRect(1, 1, 4, 14);
    p.setBrush(Qt::white);
    p.drawRect(6, 6, 9, 9);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 14, 14);
    p.drawLine(5, 1, 5, 15);
    p.drawLine(10, 6, 10, 15);
    p.drawLine(1, 5, 15, 5);
    p.drawLine(6, 10, 15, 10);
}

void dessine_chronologie(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The bars span x = 2 to 9 and 6 to 14, so they overlap; the dotted lines mark the two ends of
    // the first.
    p.drawRect(2, 3, 7, 3);
    p.drawRect(6, 10, 8, 3);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(2, 0, 2, 15);
    p.drawLine(9, 0, 9, 15);
}

// Bars of three intervals on a time axis, in coordinates of a 100 x 100 square.
void dessine_intervalles(QPainter& p, const QColor& a, const QColor& b, const QColor& c, const QColor& axe) {
    p.setPen(QPen(axe, 3));
    p.drawLine(5, 88, 95, 88);
    p.drawLine(88, 82, 95, 88);
    p.drawLine(88, 94, 95, 88);
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawRoundedRect(QRectF(8, 14, 46, 14), 3, 3);
    p.setBrush(b);
    p.drawRoundedRect(QRectF(30, 38, 52, 14), 3, 3);
    p.setBrush(c);
    // Starts at x = 54, just where the first bar ends (8 + 46), and overlaps the second, which
    // runs from 30 to 82.
    p.drawRoundedRect(QRectF(54, 62, 34, 14), 3, 3);
}

}  // namespace

QIcon image_onglet(int indice) {
    QPixmap pixmap = vierge(QSize(16, 16));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (indice) {
    case 0: dessine_graphe(p); break;
    case 1: dessine_grille(p); break;
    // An index other than 0 or 1 gets the chronology picture.
    default: dessine_chronologie(p); break;
    }
    return QIcon(pixmap);
}

QPixmap image_programme(QSize taille) {
    QPixmap pixmap = vierge(taille);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille.width() / 100.0, taille.height() / 100.0);
    dessine_intervalles(p, QColor(0, 0, 128), QColor(192, 0, 0), QColor(0, 128, 0), Qt::black);
    return pixmap;
}

QPixmap image_accueil(QSize taille) {
    QPixmap pixmap = vierge(taille);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Each axis has its own factor, so a size that is not square stretches the design: 357 x 276
    // gives 3.57 across and 2.76 down.
    p.scale(taille.width() / 100.0, taille.height() / 100.0);
    dessine_intervalles(p, QColor(200, 205, 225), QColor(225, 205, 205), QColor(205, 222, 205), QColor(190, 190, 190));
    return pixmap;
}

}  // namespace virol

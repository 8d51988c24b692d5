/*
 * Shows a frameless, fixed-size window in the middle of the primary screen while start-up work
 * blocks the event loop. montre pumps events itself until the window is exposed, then forces a
 * paint, since no later event loop turn can be counted on. paintEvent lays down the frame, the
 * background and the texts, each text over its own offset copy.
 */
#include "window/splash.h"

#include "window/images.h"

#include <qdrawutil.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace virol {

QString ligne_auteur() { return QStringLiteral("Raisonnement temporel"); }

namespace {

QFont arial(int pixels, bool italique) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    f.setItalic(italique);
    return f;
}

}  // namespace

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(357, 276);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The size must be fixed before this, as rect() depends on it. With 357 x 276, the top left
    // corner lies 178 left of and 137 above the screen's centre.
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) move(ecran->geometry().center() - rect().center());
}

void TSplash::montre() {
    show();
    // Bounded: a display that never exposes the window must not hold the start-up.
    QElapsedTimer attente;
    attente.start();
    // windowHandle() can be null until the native window exists, hence the test before
    // isExposed().
    while (!(windowHandle() && windowHandle()->isExposed()) && attente.elapsed() < 2000) {
        // User input is left in the queue, so no click or key is handled while the forms are still
        // unbuilt.
        QGuiApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
    QGuiApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    qDrawShadeRect(&p, rect(), pal, true, 1, 0);
    p.drawPixmap(rect(), image_accueil(size()));

    // The shadow first, so that the navy acronym reads on top of it.
    const QString acronyme = QStringLiteral("V.I.R.O.L.");
    p.setFont(arial(27, true));
    const auto centre = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    p.setPen(QColor(192, 192, 192));
    p.drawText(QRect(24, 32, width() - 42, 40), centre, acronyme);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(18, 28, width() - 42, 40), centre, acronyme);

    qDrawShadePanel(&p, rect(), pal, false, 1);

    p.setFont(arial(23, false));
    p.setPen(Qt::red);
    // Red copy first, 3 pixels right of and below the black text that then covers most of it.
    p.drawText(QRect(64, 208, width() - 64, 30), Qt::AlignLeft | Qt::AlignTop, ligne_auteur());
    p.setPen(Qt::black);
    p.drawText(QRect(61, 205, width() - 61, 30), Qt::AlignLeft | Qt::AlignTop, ligne_auteur());
}

}  // namespace virol

// The splash screen as start-up shows it, for the end-to-end run: once `montre` returns, the
// screen itself (read back from the X server) must hold the splash's picture, before any event
// loop runs. Prints the share of differing pixels; status 0 when the picture is there.
// Usage: sonde_accueil
#include "window/splash.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    virol::TSplash accueil;
    accueil.montre();
    const QRect r(accueil.mapToGlobal(QPoint(0, 0)), accueil.size());
    const QImage ecran = accueil.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    const QImage attendu = accueil.grab().toImage();
    if (ecran.size() != attendu.size()) {
        std::printf("screen grab %dx%d, splash %dx%d\n", ecran.width(), ecran.height(), attendu.width(),
                    attendu.height());
        return 1;
    }
    long differents = 0;
    for (int y = 0; y < ecran.height(); ++y)
        for (int x = 0; x < ecran.width(); ++x)
            differents += (ecran.pixel(x, y) & 0xffffff) != (attendu.pixel(x, y) & 0xffffff);
    const double part = double(differents) / (double(ecran.width()) * ecran.height());
    std::printf("%.4f of the pixels differ\n", part);
    return part < 0.01 ? 0 : 1;
}

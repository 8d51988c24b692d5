// Writes the application icon's PNG sizes from the picture the about box shows, so that the
// installed icon and the program's own picture cannot drift apart.
// Usage: generateur_icones DOSSIER TAILLE...
#include "window/images.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Runs at build time, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: generateur_icones DOSSIER TAILLE...\n");
        return 2;
    }
    const QDir dossier(arguments.at(1));
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool ok = false;
        const int taille = arguments.at(i).toInt(&ok);
        const QString nom = dossier.filePath(QStringLiteral("virol-%1.png").arg(taille));
        if (!ok || taille <= 0 || !virol::image_programme(QSize(taille, taille)).save(nom, "PNG")) {
            std::fprintf(stderr, "generateur_icones: cannot write %s\n", qPrintable(nom));
            return 1;
        }
    }
    return 0;
}

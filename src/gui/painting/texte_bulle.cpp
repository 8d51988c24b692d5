#include "painting/texte_bulle.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace virol {

namespace {

// More than any screen shows on a line, and few enough to measure quickly.
constexpr qsizetype longueur_mesuree = 1000;
// The tooltip's own frame and margins.
constexpr int marges = 32;

QString coupee(const QString& ligne, qsizetype n) {
    // Never half of a character outside the basic plane.
    if (ligne[n - 1].isHighSurrogate()) --n;
    return ligne.left(n);
}

}  // namespace

QString texte_bulle(const QString& texte, const QWidget* w) {
    const QScreen* ecran = w != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    const int largeur = ecran != nullptr ? ecran->availableGeometry().width() - marges : 1000;
    const QFontMetrics mesure(QToolTip::font());
    QStringList lignes = texte.split(QLatin1Char('\n'));
    for (QString& l : lignes) {
        if (l.size() > longueur_mesuree) l = coupee(l, longueur_mesuree) + QChar(0x2026);
        if (mesure.horizontalAdvance(l) > largeur) l = mesure.elidedText(l, Qt::ElideRight, largeur);
    }
    QString r = lignes.join(QLatin1Char('\n'));
    if (!Qt::mightBeRichText(r)) return r;
    // "pre": the blanks and the lines of the text, with no wrapping of its own.
    r = r.toHtmlEscaped();
    r.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + r + QStringLiteral("</p>");
}

}  // namespace virol

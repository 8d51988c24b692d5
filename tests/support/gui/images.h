// Reading what the views drew: dark pixels in a picture, and the sizes an SVG or a PDF declares.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace outils {

// Whether any pixel of the zone (clipped to the picture) is dark.
inline bool a_du_noir(const QImage& img, QRect zone) {
    zone = zone.intersected(img.rect());
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) return true;
    return false;
}

// An SVG's declared size in pixels of a 96-dpi screen (the writer gives millimetres); empty
// when it declares none.
inline QSize taille_svg(const QByteArray& svg) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<svg[^>]*width=\"([0-9.]+)mm\"[^>]*height=\"([0-9.]+)mm\""))
            .match(QString::fromUtf8(svg));
    if (!m.hasMatch()) return {};
    return QSize(qRound(m.captured(1).toDouble() * 96 / 25.4), qRound(m.captured(2).toDouble() * 96 / 25.4));
}

inline int pages_pdf(const QByteArray& pdf) {
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// The first page's size in points; empty without one.
inline QSizeF taille_pdf(const QByteArray& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"))
            .match(QString::fromLatin1(pdf));
    if (!m.hasMatch()) return {};
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

}  // namespace outils

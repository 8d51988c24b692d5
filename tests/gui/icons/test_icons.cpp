// The installed scalable icon is a hand-written copy of the picture the program paints: it must
// not drift from it.
#include "window/images.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include <cstdlib>

namespace {

// Draws the SVG stretched over a square of the given side, in the format the painted picture is
// converted to, so that pixels compare directly.
QImage rendu_svg(int taille) {
    QSvgRenderer svg(QStringLiteral(VIROL_ICONE_SVG));
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; whatever the drawing leaves uncovered must be
    // transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

// Mean difference per channel, 0 to 255.
double ecart_moyen(const QImage& a, const QImage& b) {
    double somme = 0;
    // Both images are walked with the size of the first, so the caller checks that the sizes agree
    // beforehand.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = a.pixel(x, y);
            const QRgb v = b.pixel(x, y);
            somme += std::abs(qRed(u) - qRed(v)) + std::abs(qGreen(u) - qGreen(v)) + std::abs(qBlue(u) - qBlue(v)) +
                     std::abs(qAlpha(u) - qAlpha(v));
        }
    }
    // Four channels per pixel: a single channel off by 2 everywhere gives 2 / 4 = 0.5, which
    // already fails the limit below.
    return somme / (4.0 * a.width() * a.height());
}

}  // namespace

class test_icones : public QObject {
    Q_OBJECT
private slots:
    void svg_comme_image_programme_data() {
        QTest::addColumn<int>("taille");
        QTest::newRow("16") << 16;
        QTest::newRow("48") << 48;
        QTest::newRow("256") << 256;
    }
    void svg_comme_image_programme() {
        QFETCH(int, taille);
        // An SVG that cannot be read would draw nothing, so it is ruled out before comparing.
        QVERIFY(QSvgRenderer(QStringLiteral(VIROL_ICONE_SVG)).isValid());
        const QImage peinte = virol::image_programme(QSize(taille, taille))
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage svg = rendu_svg(taille);
        QCOMPARE(svg.size(), peinte.size());
        const double ecart = ecart_moyen(svg, peinte);
        QVERIFY2(ecart < 0.5, qPrintable(QStringLiteral("mean difference %1").arg(ecart)));
    }
};

QTEST_MAIN(test_icones)
#include "test_icons.moc"

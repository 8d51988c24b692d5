// The QPainter canvas against the conventions the drawings rely on, checked on images;
// and every pattern picture rendered into one sheet for the eye.
#include "engine/grille.h"
#include "graph/graphe.h"
#include "graph/vue_ajustee.h"
#include "modele_essai.h"
#include "painting/canvas_qt.h"
#include "patterns/peintre_patron.h"
#include "patterns/table_patrons.h"
#include "platform/calcul_controle.h"
#include "views/chronologie.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace virol;

namespace {

const QRgb fond = qRgb(255, 255, 255);

// Draws on a white image with the canvas; the image is returned once the painter has ended.
QImage dessine(const std::function<void(canvas_qt&)>& f, QSize taille = {200, 200}, QRgb couleur_fond = fond) {
    QImage im(taille, QImage::Format_RGB32);
    im.fill(couleur_fond);
    QPainter p(&im);
    canvas_qt c(p);
    f(c);
    p.end();
    return im;
}

// The pixels that differ from the background.
QRect encre(const QImage& im, QRgb couleur_fond = fond) {
    QRect r;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) != couleur_fond) r |= QRect(x, y, 1, 1);
    return r;
}

bool sombre(const QImage& im, int x, int y) { return qGray(im.pixel(x, y)) < 128; }

tprojection projection_de(mode_projection m, tpoint fo, tpoint fe, tpoint vo, tpoint ve) {
    return tprojection{m, fo, fe, vo, ve};
}

}  // namespace

Q_DECLARE_METATYPE(virol::tprojection)

class test_canvas_qt : public QObject {
    Q_OBJECT
private slots:
    // A box covers its first corner up to, not including, the second, whichever way round,
    // for every mapping.
    void boites_data() {
        QTest::addColumn<int>("forme");  // 0 ellipse, 1 rectangle, 2 fill
        QTest::addColumn<tprojection>("projection");
        QTest::addColumn<QRect>("boite");  // logical corners x1, y1, x2, y2 as left, top, right, bottom
        QTest::addColumn<QRect>("pixels");
        const tprojection texte{};
        QTest::newRow("ellipse") << 0 << texte << QRect(QPoint(10, 20), QPoint(30, 32)) << QRect(10, 20, 20, 12);
        QTest::newRow("rectangle") << 1 << texte << QRect(QPoint(10, 20), QPoint(30, 32)) << QRect(10, 20, 20, 12);
        QTest::newRow("fill") << 2 << texte << QRect(QPoint(10, 20), QPoint(30, 32)) << QRect(10, 20, 20, 12);
        QTest::newRow("corners reversed")
            << 0 << texte << QRect(QPoint(30, 32), QPoint(10, 20)) << QRect(10, 20, 20, 12);
        QTest::newRow("origins, no scale")
            << 1 << projection_de(mode_projection::texte, {100, 50}, {7, 7}, {5, 5}, {3, 3})
            << QRect(QPoint(110, 70), QPoint(130, 82)) << QRect(15, 25, 20, 12);
        QTest::newRow("anisotropic") << 1
                                     << projection_de(mode_projection::anisotrope, {0, 0}, {100, 100}, {0, 0},
                                                      {200, 50})
                                     << QRect(QPoint(10, 20), QPoint(30, 60)) << QRect(20, 10, 40, 20);
        QTest::newRow("isotropic takes the smaller scale")
            << 1 << projection_de(mode_projection::isotrope, {0, 0}, {100, 100}, {0, 0}, {200, 50})
            << QRect(QPoint(10, 20), QPoint(30, 60)) << QRect(5, 10, 10, 20);
        QTest::newRow("isotropic keeps the signs")
            << 1 << projection_de(mode_projection::isotrope, {0, 0}, {100, 100}, {0, 150}, {200, -50})
            << QRect(QPoint(10, 20), QPoint(30, 60)) << QRect(5, 120, 10, 20);
        QTest::newRow("window origin under scale")
            << 2 << projection_de(mode_projection::anisotrope, {10, 10}, {10, 10}, {0, 0}, {30, 20})
            << QRect(QPoint(10, 10), QPoint(20, 20)) << QRect(0, 0, 30, 20);
        QTest::newRow("a zero window extent leaves the unit one")
            << 2 << projection_de(mode_projection::anisotrope, {0, 0}, {0, 5}, {0, 0}, {3, 3})
            << QRect(QPoint(10, 20), QPoint(30, 32)) << QRect(30, 60, 60, 36);
    }
    void boites() {
        QFETCH(int, forme);
        QFETCH(tprojection, projection);
        QFETCH(QRect, boite);
        QFETCH(QRect, pixels);
        const QImage im = dessine([&](canvas_qt& c) {
            c.projection = projection;
            c.brosse.couleur = noir;
            c.stylo.couleur = rouge;
            c.stylo.largeur = 0;  // one pixel whatever the scale
            const int l = boite.left(), t = boite.top(), r = boite.right(), b = boite.bottom();
            if (forme == 0) c.ellipse(l, t, r, b);
            if (forme == 1) c.rectangle(l, t, r, b);
            if (forme == 2) c.remplit(trect{l, t, r, b});
        });
        QCOMPARE(encre(im), pixels);
        // Filled inside the outline with the brush.
        QVERIFY(sombre(im, pixels.center().x(), pixels.center().y()));
    }

    void brosse_vide_ne_remplit_pas() {
        const QImage im = dessine([](canvas_qt& c) {
            c.brosse.style = style_brosse::vide;
            c.brosse.couleur = noir;
            c.ellipse(10, 10, 60, 60);
        });
        QCOMPARE(encre(im), QRect(10, 10, 50, 50));
        QCOMPARE(im.pixel(35, 35), fond);
    }

    // An arrow head opening backwards from its apex, and the lower half of an ellipse:
    // counterclockwise as seen on the screen, even when the mapping turns the y axis upwards.
    void secteurs_et_arcs_data() {
        QTest::addColumn<bool>("retourne");
        QTest::newRow("y down") << false;
        QTest::newRow("y up") << true;
    }
    void secteurs_et_arcs() {
        QFETCH(bool, retourne);
        const tprojection p =
            retourne ? projection_de(mode_projection::anisotrope, {0, 0}, {1, -1}, {0, 200}, {1, 1}) : tprojection{};
        // dy below the centre as seen on the screen, whichever way the axis runs.
        auto y = [&](int dy) { return retourne ? 100 - dy : 100 + dy; };
        const QImage pointe = dessine([&](canvas_qt& c) {
            c.projection = p;
            c.brosse.couleur = noir;
            c.stylo.couleur = noir;
            // Apex (100, 100), radius 12, radials 12 back and 6 to either side.
            c.secteur(88, y(-12), 112, y(12), 88, y(-6), 88, y(6));
        });
        const QRect e = encre(pointe);
        QVERIFY2(e.right() <= 100 && e.left() >= 88, qPrintable(QString("head %1..%2").arg(e.left()).arg(e.right())));
        QVERIFY(sombre(pointe, 92, 100));
        QVERIFY(!sombre(pointe, 92, 93));  // outside the 26.6 degree half-angle

        const QImage arc = dessine([&](canvas_qt& c) {
            c.projection = p;
            c.arc(40, y(-12), 160, y(12), 40, y(0), 160, y(0));
        });
        const QRect a = encre(arc);
        QVERIFY2(a.top() >= 99 && a.bottom() >= 108 && a.bottom() <= 112,
                 qPrintable(QString("arc %1..%2").arg(a.top()).arg(a.bottom())));
        QVERIFY(a.left() <= 41 && a.right() >= 158);
    }

    // The text's top-left corner is the point given; the brush decides the background.
    void texte_data() {
        QTest::addColumn<bool>("brosse_pleine");
        QTest::addColumn<bool>("dans_rectangle");
        QTest::newRow("opaque") << true << false;
        QTest::newRow("transparent") << false << false;
        QTest::newRow("clipped, opaque even with a clear brush") << false << true;
    }
    void texte() {
        QFETCH(bool, brosse_pleine);
        QFETCH(bool, dans_rectangle);
        const QRgb gris = qRgb(128, 128, 128);
        std::int32_t w = 0, h = 0;
        const QImage im = dessine(
            [&](canvas_qt& c) {
                c.police = tpolice{"Arial", 20, noir};
                c.brosse = tbrosse{rouge, brosse_pleine ? style_brosse::plein : style_brosse::vide};
                w = c.largeur_texte("Hi");
                h = c.hauteur_texte("Hi");
                if (dans_rectangle)
                    c.ecrit_dans(trect{20, 30, 20 + w / 2, 30 + h + 10}, 20, 30, "Hi");
                else
                    c.ecrit(20, 30, "Hi");
            },
            {200, 200}, gris);
        const QFontMetrics m(vers_qfont(tpolice{"Arial", 20}));
        QCOMPARE(w, m.horizontalAdvance("Hi"));
        QCOMPARE(h, m.height());
        // The cap of the H starts where the ascent says, left-aligned on the point.
        QRect lettres;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (qGray(im.pixel(x, y)) < 60) lettres |= QRect(x, y, 1, 1);
        QVERIFY(!lettres.isEmpty());
        QVERIFY2(qAbs(lettres.top() - (30 + m.ascent() - m.capHeight())) <= 1,
                 qPrintable(QString::number(lettres.top())));
        QVERIFY(lettres.left() >= 20 && lettres.left() <= 23);
        const QRgb coin = im.pixel(20 + w / 2 - 1, 30 + h - 1);  // inside the text cell, below the letters
        if (dans_rectangle) {
            QCOMPARE(coin, qRgb(255, 0, 0));
            QVERIFY(lettres.right() < 20 + w / 2);
            QCOMPARE(im.pixel(20 + w / 2 - 1, 30 + h + 9), qRgb(255, 0, 0));
            QCOMPARE(im.pixel(20 + w / 2, 30), gris);
        } else {
            QCOMPARE(coin, brosse_pleine ? qRgb(255, 0, 0) : gris);
            QVERIFY(lettres.right() >= 20 + w / 2);
        }
    }

    void polices_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("famille");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Arial 8") << "Arial" << 8 << "Liberation Sans" << 11;
        QTest::newRow("Arial 13") << "Arial" << 13 << "Liberation Sans" << 17;
        QTest::newRow("system font") << "MS Sans Serif" << 9 << QFontInfo(QFont()).family() << 12;
        QTest::newRow("other names as they are") << "Liberation Serif" << 32 << "Liberation Serif" << 43;
        QTest::newRow("size 0 is the default size") << "Arial" << 0 << "Liberation Sans" << 11;
        QTest::newRow("below zero") << "Arial" << -3 << "Liberation Sans" << 1;
    }
    void polices() {
        QFETCH(QString, nom);
        QFETCH(int, points);
        QFETCH(QString, famille);
        QFETCH(int, pixels);
        const QFont f = vers_qfont(tpolice{nom.toStdString(), points});
        QCOMPARE(QFontInfo(f).family(), famille);
        QCOMPARE(f.pixelSize(), pixels);
    }

    // Printers and pictures keep the screen's proportions: sizes do not follow the device's dpi.
    void texte_sur_imprimante() {
        QTemporaryDir d;
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(d.filePath("page.pdf"));
        QPainter p(&imprimante);
        canvas_qt c(p);
        const tpolice dix{"Arial", 10};
        c.police = dix;
        const std::int32_t h = c.hauteur_texte("A");
        dessine_patron(13, c, 0, 0, 1800, 1200, "ABAB", noir);
        p.end();
        QCOMPARE(h, QFontMetrics(vers_qfont(dix)).height());
        QVERIFY(QFileInfo(d.filePath("page.pdf")).size() > 0);

        QBuffer svg;
        QSvgGenerator g;
        g.setOutputDevice(&svg);
        g.setSize({181, 120});
        QPainter ps(&g);
        canvas_qt cs(ps);
        dessine_patron(13, cs, 0, 0, 181, 120, "ABAB", noir);
        ps.end();
        QVERIFY(svg.data().contains("<path"));
    }

    // Letters grow with the vertical scale only, keeping their shape; sizes come back logical.
    void texte_etire() {
        struct tmesure {
            QRect encre;
            std::int32_t largeur, hauteur;
        };
        const auto ecrit = [](int vy) {
            tmesure m{};
            const QImage im = dessine(
                [&](canvas_qt& c) {
                    c.projection = projection_de(mode_projection::anisotrope, {0, 0}, {1, 1}, {0, 0}, {1, vy});
                    c.police = tpolice{"Arial", 12};
                    c.brosse.style = style_brosse::vide;
                    m.largeur = c.largeur_texte("HHHH");
                    m.hauteur = c.hauteur_texte("HHHH");
                    c.ecrit(10, 10, "HHHH");
                },
                {300, 300});
            m.encre = encre(im);
            return m;
        };
        const tmesure un = ecrit(1), trois = ecrit(3);
        QVERIFY2(qAbs(trois.encre.height() - 3 * un.encre.height()) <= 3,
                 qPrintable(QString("%1 %2").arg(un.encre.height()).arg(trois.encre.height())));
        QVERIFY(qAbs(trois.encre.width() - 3 * un.encre.width()) <= 6);
        QVERIFY(trois.encre.top() >= 30);
        QVERIFY(qAbs(trois.largeur - 3 * un.largeur) <= 4);  // x is not scaled, the letters are wider
        QVERIFY(qAbs(trois.hauteur - un.hauteur) <= 1);
    }

    void stylo_data() {
        QTest::addColumn<bool>("pointille");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("echelle");
        QTest::addColumn<int>("epaisseur");
        QTest::newRow("solid") << false << 1 << 1 << 1;
        QTest::newRow("dotted") << true << 1 << 1 << 1;
        QTest::newRow("wide") << false << 5 << 1 << 5;
        QTest::newRow("width follows the mapping") << false << 1 << 3 << 3;
        QTest::newRow("hairline whatever the mapping") << false << 0 << 3 << 1;
    }
    void stylo() {
        QFETCH(bool, pointille);
        QFETCH(int, largeur);
        QFETCH(int, echelle);
        QFETCH(int, epaisseur);
        const QImage im = dessine([&](canvas_qt& c) {
            c.projection = projection_de(mode_projection::isotrope, {0, 0}, {1, 1}, {0, 0}, {echelle, echelle});
            c.stylo.style = pointille ? style_stylo::pointille : style_stylo::plein;
            c.stylo.largeur = largeur;
            c.ligne(12 / echelle, 51 / echelle, 111 / echelle, 51 / echelle);
        });
        int trous = 0;
        for (int x = 15; x < 108; ++x) trous += !sombre(im, x, 51);
        if (pointille)
            QVERIFY(trous >= 30 && trous <= 66);
        else
            QCOMPARE(trous, 0);
        int vue = 0;
        for (int y = 40; y < 62; ++y) vue += sombre(im, 60, y);
        QCOMPARE(vue, epaisseur);
        if (epaisseur == 1) QVERIFY(!sombre(im, 111, 51));  // a thin line stops short of its end point
    }

    // Discs and lines are smooth, within the same pixels as before; the painter's own
    // setting is given back with the canvas.
    void lissage() {
        QImage im(100, 100, QImage::Format_RGB32);
        im.fill(fond);
        QPainter p(&im);
        {
            canvas_qt c(p);
            QVERIFY(p.testRenderHint(QPainter::Antialiasing));
            c.brosse.couleur = noir;
            c.ellipse(10, 10, 60, 60);
        }
        QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
        p.end();
        QCOMPARE(encre(im), QRect(10, 10, 50, 50));
        QCOMPARE(im.pixel(35, 35), qRgb(0, 0, 0));
        int gris = 0;
        for (int x = 10; x < 60; ++x) {
            const int g = qGray(im.pixel(x, 17));
            gris += g > 20 && g < 235;
        }
        QVERIFY2(gris >= 2, qPrintable(QString::number(gris)));
    }

    // A screen at twice the pixels shows the same layout: every size doubles, and a one-pixel
    // line stays a sharp band of two device pixels.
    void echelle_ecran() {
        const auto trace = [](canvas_qt& c) {
            c.brosse.couleur = noir;
            c.ellipse(10, 10, 40, 30);
            c.ligne(50, 20, 90, 20);
            c.police = tpolice{"Arial", 12};
            c.ecrit(10, 50, "AB");
        };
        const QImage un = dessine(trace, {100, 100});
        QImage deux(200, 200, QImage::Format_RGB32);
        deux.setDevicePixelRatio(2);
        deux.fill(fond);
        {
            QPainter p(&deux);
            canvas_qt c(p);
            trace(c);
        }
        const QRect e1 = encre(un), e2 = encre(deux);
        QVERIFY2(qAbs(e2.left() - 2 * e1.left()) <= 1 && qAbs(e2.right() - 2 * e1.right() - 1) <= 2 &&
                     qAbs(e2.top() - 2 * e1.top()) <= 1 && qAbs(e2.bottom() - 2 * e1.bottom() - 1) <= 2,
                 qPrintable(QString("%1,%2 %3x%4 / %5,%6 %7x%8")
                                .arg(e1.x())
                                .arg(e1.y())
                                .arg(e1.width())
                                .arg(e1.height())
                                .arg(e2.x())
                                .arg(e2.y())
                                .arg(e2.width())
                                .arg(e2.height())));
        QCOMPARE(encre(deux.copy(QRect(140, 0, 10, 200))), QRect(0, 40, 10, 2));
        QCOMPARE(deux.pixel(145, 40), qRgb(0, 0, 0));
    }

    // The dense chain's chronology asks for 0-point letters: they come at the default size,
    // readable, not one pixel high.
    void chronologie_lettres_de_taille_nulle() {
        std::vector<std::string> valeurs;
        for (char x = 'A'; x <= 'Z'; ++x)
            for (char y = static_cast<char>(x + 1); y <= 'Z'; ++y)
                valeurs.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
        const outils::tmodele_essai m(valeurs);
        const QImage im =
            dessine([&](canvas_qt& c) { dessine_chronologie(c, &m.graphe(), &m.grille(), 427, 393); }, {427, 393});
        // Row 1 (A) at y = 393 div 27 = 14; its letter sits in the empty first column.
        QRect lettre;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 8; ++x)
                if (qGray(im.pixel(x, y)) < 100) lettre |= QRect(x, y, 1, 1);
        QVERIFY2(lettre.height() >= 6, qPrintable(QString::number(lettre.height())));
    }

    // Every picture in one sheet, for the eye: patrons.png beside the test program.
    void planche() {
        constexpr int colonnes = 6, l = 181, h = 120;
        const int lignes = (nb_patrons + colonnes - 1) / colonnes;
        QImage im(colonnes * l, lignes * h, QImage::Format_RGB32);
        im.fill(fond);
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        canvas_qt c(p);
        for (int n = 1; n <= nb_patrons; ++n) {
            const int x = ((n - 1) % colonnes) * l, y = ((n - 1) / colonnes) * h;
            const auto lue = lit_variante(variantes(n).front(), 'A', 'B');
            c.stylo = tstylo{};
            c.brosse = tbrosse{};
            c.police = tpolice{"Arial", 8, tcouleur{0, 0, 160}};
            c.ecrit(x + 2, y + 2, std::to_string(n) + " " + libelle_menu(n));
            c.stylo.couleur = tcouleur{200, 200, 200};
            c.brosse.style = style_brosse::vide;
            c.rectangle(x, y, x + l + 1, y + h + 1);
            dessine_patron(static_cast<std::uint8_t>(n), c, y, x, x + l, y + h, lue.libelles, noir);
        }
        p.end();
        const QString chemin = QCoreApplication::applicationDirPath() + "/patrons.png";
        QVERIFY(im.save(chemin));
        qInfo("%s", qPrintable(chemin));
    }

    // Two vertices moved to opposite ends of the range, each within what a move accepts: in the
    // fit view a letter is millions of units high, and placing it above its disk would wrap;
    // a non-strict edge between them spans more than 32 bits.
    void vue_ajustee_aux_limites_du_calcul_data() {
        QTest::addColumn<QString>("declaration");
        QTest::newRow("strict edge") << "A-<<B-";
        QTest::newRow("non-strict edge") << "A-<=B-";
    }
    void vue_ajustee_aux_limites_du_calcul() {
        QFETCH(QString, declaration);
        tgrille g;
        g.initialise();
        g.declare(declaration.toStdString());
        tgraphe graphe;
        graphe.construit(g);
        int i = -1;
        graphe.sommet_de("A-", i)->deplace(0, 2'146'000'000);
        graphe.sommet_de("B-", i)->deplace(0, -2'146'000'000);
        QImage im(600, 400, QImage::Format_RGB32);
        QPainter p(&im);
        canvas_qt c(p);
        QVERIFY_THROWS_EXCEPTION(tdepassement, dessine_vue_ajustee(c, &graphe, true, 600, 400));
    }
};

QTEST_MAIN(test_canvas_qt)
#include "test_canvas_qt.moc"

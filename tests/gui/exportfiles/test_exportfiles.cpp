// The exported files: the name's extension or the filter choose the format, and each format
// reads back at the picture's size with the picture in it.
#include "exportation.h"
#include "output/exportation.h"
#include "platform/canvas.h"
#include "window/application.h"
#include "window/choix.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

using virol::tformat_image;

// Checks exporting from the chosen name down to the bytes written. The first tables settle how
// typed text, filter and kind of offer combine into a file name and a format, and the dialog test
// plays the same rules through the real dialog with files on disk. The format tests then draw one
// witness picture through octets_image, decode or render the result and hand it to a common pixel
// check. The metatype declarations let the enumerations serve as columns of the test tables.
Q_DECLARE_METATYPE(virol::tformat_image)
Q_DECLARE_METATYPE(virol::toffre_export)
Q_DECLARE_METATYPE(outils::tliste)

namespace {

// The sides differ, so swapping width and height would show. The view box expected in svg() spells
// out both numbers and must change with them.
constexpr int largeur = 449;
constexpr int hauteur = 149;

// A black band along the top edge and a red block near the lower right corner: a shifted,
// scaled or cropped picture loses one of them.
void dessin_temoin(virol::canvas& c) {
    // Pen and brush get the same colour, so the outline does not differ from the inside of the
    // rectangle.
    c.stylo.couleur = virol::noir;
    c.brosse.couleur = virol::noir;
    c.rectangle(0, 0, largeur, 6);
    c.stylo.couleur = virol::rouge;
    c.brosse.couleur = virol::rouge;
    // Runs from (409, 119) to (439, 139); the check looks at its middle, (424, 129).
    c.rectangle(largeur - 40, hauteur - 30, largeur - 10, hauteur - 10);
}

// Thresholds instead of an exact colour leave room for small differences between renderers.
bool rouge(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

// The checks return from this helper only: after a failure the calling test is marked failed but
// carries on. The size comes first, so the points read below always lie inside the image.
void verifie_temoin(const QImage& image) {
    QCOMPARE(image.size(), QSize(largeur, hauteur));
    QVERIFY(rouge(image.pixel(largeur - 25, hauteur - 20)));
    // Ten units to the left of the block: a picture shifted or stretched that way would be red
    // here.
    QVERIFY(!rouge(image.pixel(largeur - 50, hauteur - 20)));
    QVERIFY(qGray(image.pixel(largeur / 2, 2)) < 100);
    // Rows 2 and 9 stand on either side of the band's lower edge at 6, so a band of the wrong
    // height or place fails one of them.
    QVERIFY(qGray(image.pixel(largeur / 2, 9)) > 200);
    QVERIFY(qGray(image.pixel(largeur / 2, hauteur / 2)) > 200);
}

}  // namespace

// Each _data slot fills a table for the slot of the same name, which runs once per row. QFETCH
// finds a column by its name, so variables and columns have to be renamed together.
class test_exportation : public QObject {
    Q_OBJECT
private slots:
    void nom_et_format_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("ecrit");
        QTest::addColumn<tformat_image>("format");
        // The filter decides only when the typed name has no known extension.
        QTest::newRow("filter's extension added") << "/d/graphe"
                                                  << "Image PNG (*.png)"
                                                  << "/d/graphe.png" << tformat_image::png;
        QTest::newRow("typed extension wins") << "/d/graphe.svg"
                                              << "Document PDF (*.pdf)"
                                              << "/d/graphe.svg" << tformat_image::svg;
        // The capitals stay as typed; the extension is recognised whatever its case, and the SVG
        // filter loses.
        QTest::newRow("extension in capitals") << "/d/G.PDF"
                                               << "Image SVG (*.svg)"
                                               << "/d/G.PDF" << tformat_image::pdf;
        // ".v2" names no format, so it is kept as part of the name and the filter's extension
        // follows it.
        QTest::newRow("unknown extension kept") << "/d/graphe.v2"
                                                << "Image SVG (*.svg)"
                                                << "/d/graphe.v2.svg" << tformat_image::svg;
        // Only the last part of the path counts: "/d.png/" must not pass for a PNG name.
        QTest::newRow("dot in the folder only") << "/d.png/graphe"
                                                << "Document PDF (*.pdf)"
                                                << "/d.png/graphe.pdf" << tformat_image::pdf;
    }
    void nom_et_format() {
        QFETCH(QString, tape);
        QFETCH(QString, filtre);
        QFETCH(QString, ecrit);
        QFETCH(tformat_image, format);
        QCOMPARE(virol::filtres_exportation(),
                 QStringList({"Image SVG (*.svg)", "Image PNG (*.png)", "Document PDF (*.pdf)"}));
        const std::optional<tformat_image> choisi = virol::format_du_filtre(filtre);
        // A filter text that matches no format gives an empty optional, so this is checked before
        // the value is taken.
        QVERIFY(choisi);
        const QString nom = virol::nom_exporte(tape, *choisi);
        QCOMPARE(nom, ecrit);
        // The finished name alone must lead back to the format: "/d/G.PDF" gives PDF although the
        // filter said SVG.
        QCOMPARE(virol::format_du_nom(nom), std::optional<tformat_image>(format));
    }

    // "Graphique" offers the graph's text files after the pictures; "Relations (CSV)..." the
    // table alone; a picture's export takes ".dot" for no format of its own.
    void offres_data() {
        // The offer decides which extensions count as known, so the same typed name can be kept
        // under one offer and completed under another.
        QTest::addColumn<virol::toffre_export>("offre");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("ecrit");
        using virol::toffre_export;
        QTest::newRow("DOT added") << toffre_export::graphe << "/d/g"
                                   << "Graphe DOT (*.dot)"
                                   << "/d/g.dot";
        QTest::newRow("GraphML typed") << toffre_export::graphe << "/d/g.GraphML"
                                       << "Image SVG (*.svg)"
                                       << "/d/g.GraphML";
        // The graph's offer includes the pictures, so a typed ".png" wins over the DOT filter.
        QTest::newRow("picture of the graph") << toffre_export::graphe << "/d/g.png"
                                              << "Graphe DOT (*.dot)"
                                              << "/d/g.png";
        // Under the pictures' offer ".dot" is like any unknown extension: it is kept and ".svg" is
        // added.
        QTest::newRow("no DOT for a pattern") << toffre_export::images << "/d/p.dot"
                                              << "Image SVG (*.svg)"
                                              << "/d/p.dot.svg";
        QTest::newRow("table") << toffre_export::relations << "/d/t"
                               << "Tables de relations (*.csv)"
                               << "/d/t.csv";
    }
    void offres() {
        QFETCH(virol::toffre_export, offre);
        QFETCH(QString, tape);
        QFETCH(QString, filtre);
        QFETCH(QString, ecrit);
        const QStringList images{"Image SVG (*.svg)", "Image PNG (*.png)", "Document PDF (*.pdf)"};
        // The graph's list is the pictures' list with two more at the end; the comparison also
        // fixes the order.
        const QStringList graphe = images + QStringList{"Graphe DOT (*.dot)", "Graphe GraphML (*.graphml)"};
        QCOMPARE(virol::filtres_exportation(virol::toffre_export::graphe), graphe);
        QCOMPARE(virol::filtres_exportation(virol::toffre_export::relations),
                 QStringList{"Tables de relations (*.csv)"});
        // Makes sure the row itself is sound: its filter has to be one that its offer really
        // shows.
        QVERIFY(virol::filtres_exportation(offre).contains(filtre));
        const QString nom = virol::nom_exporte(tape, *virol::format_du_filtre(filtre), offre);
        QCOMPARE(nom, ecrit);
        QVERIFY(virol::format_du_nom(nom, offre));
    }

    // Qt Test calls this once before the first test, wherever it is declared. The dialog test
    // needs it for the "Oui" and "Non" it expects on the buttons.
    void initTestCase() { virol::installe_francais(*QCoreApplication::instance()); }

    // The overwrite question comes from what the disk holds when Enter is pressed, whatever the
    // dialog's listing shows then: not loaded yet, held back by a slow folder, or loaded before
    // another program wrote the file. "Non" leaves the dialog open and, cancelled, it gives nothing.
    void dialogue_data() {
        // Place in the filter list, from the top: 0 for SVG, 1 for PNG, 2 for PDF. "existant" is
        // on disk before the dialog opens and "apparu" is written later by the callback. An empty
        // "ecrit" means that the dialog must give no path.
        QTest::addColumn<int>("bas");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("existant");
        QTest::addColumn<QString>("apparu");
        QTest::addColumn<outils::tliste>("liste");
        QTest::addColumn<bool>("oui");
        QTest::addColumn<QString>("ecrit");
        using outils::tliste;
        QTest::newRow("first filter, SVG") << 0 << "graphe"
                                           << ""
                                           << "" << tliste::chargee << true << "graphe.svg";
        QTest::newRow("PNG filter") << 1 << "graphe"
                                    << ""
                                    << "" << tliste::chargee << true << "graphe.png";
        // PDF is chosen, but the typed ".png" names a known format and decides.
        QTest::newRow("PDF filter, typed extension wins") << 2 << "graphe.png"
                                                          << ""
                                                          << "" << tliste::chargee << true << "graphe.png";
        QTest::newRow("unknown extension completed") << 1 << "g.v2"
                                                     << ""
                                                     << "" << tliste::chargee << true << "g.v2.png";
        QTest::newRow("completed name exists, Yes") << 2 << "g"
                                                    << "g.pdf"
                                                    << "" << tliste::chargee << true << "g.pdf";
        // The user typed "g", yet the question must be about "g.pdf", the name that would really
        // be written.
        QTest::newRow("completed name exists, No") << 2 << "g"
                                                   << "g.pdf"
                                                   << "" << tliste::chargee << false << "";
        QTest::newRow("unknown extension completed, that name exists") << 1 << "g.v2"
                                                                       << "g.v2.png"
                                                                       << "" << tliste::chargee << true << "g.v2.png";
        QTest::newRow("cold listing, completed name exists, Yes") << 2 << "g"
                                                                  << "g.pdf"
                                                                  << "" << tliste::froide << true << "g.pdf";
        QTest::newRow("cold listing, completed name exists, No") << 2 << "g"
                                                                 << "g.pdf"
                                                                 << "" << tliste::froide << false << "";
        // The typed extension wins over the SVG filter here too, so the question is about "g.pdf".
        QTest::newRow("cold listing, typed name exists, No") << 0 << "g.pdf"
                                                             << "g.pdf"
                                                             << "" << tliste::froide << false << "";
        QTest::newRow("slow listing, completed name exists, Yes") << 0 << "g"
                                                                  << "g.svg"
                                                                  << "" << tliste::lente << true << "g.svg";
        QTest::newRow("slow listing, completed name exists, No") << 0 << "g"
                                                                 << "g.svg"
                                                                 << "" << tliste::lente << false << "";
        // Nothing exists when the folder is listed; "g.png" comes afterwards and must still raise
        // the question.
        QTest::newRow("empty listing, file written after it, No") << 1 << "g"
                                                                  << ""
                                                                  << "g.png" << tliste::chargee << false << "";
    }
    void dialogue() {
        QFETCH(int, bas);
        QFETCH(QString, tape);
        QFETCH(QString, existant);
        QFETCH(QString, apparu);
        QFETCH(outils::tliste, liste);
        QFETCH(bool, oui);
        QFETCH(QString, ecrit);
        // A new folder for each row, deleted with its files at the end of the row.
        QTemporaryDir dossier;
        const auto cree = [&](const QString& nom) {
            // An empty file is enough, since only its existence matters. It is closed when the
            // lambda returns.
            QFile f(dossier.filePath(nom));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        if (!existant.isEmpty()) cree(existant);
        // Set up before the call below, which returns only once the dialog has given its answer.
        // The results are therefore read from vu afterwards, and the callback's references stay
        // valid throughout.
        const auto vu = outils::remplit_exportation(dossier.path(), bas, tape, oui, liste, [&] {
            if (!apparu.isEmpty()) cree(apparu);
        });
        const std::optional<QString> chemin = virol::tchoix_standard().fichier_a_exporter(nullptr);
        // Shows that a dialog was really met; the other fields mean nothing without it.
        QVERIFY(vu->vu);
        QCOMPARE(vu->titre, QStringLiteral("Exportation"));
        QCOMPARE(vu->filtres, virol::filtres_exportation());
        // The file the question must name. When both columns are empty there is nothing to
        // overwrite, and no question may appear.
        const QString ecrase = existant.isEmpty() ? apparu : existant;
        QCOMPARE(vu->question.vue, !ecrase.isEmpty());
        if (vu->question.vue) {
            QCOMPARE(vu->question.titre, QStringLiteral("Exportation"));
            QCOMPARE(vu->question.texte,
                     QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous l'écraser ?").arg(ecrase));
            QCOMPARE(vu->question.icone, QMessageBox::Warning);
            // Compared as sets, because the order of a message box's buttons depends on the
            // platform's style.
            QCOMPARE(QSet<QString>(vu->question.boutons.begin(), vu->question.boutons.end()),
                     (QSet<QString>{QStringLiteral("Oui"), QStringLiteral("Non")}));
        }
        // Only the rows answered "Non" expect an empty result, and only they may find the dialog
        // still open after Enter.
        QCOMPARE(vu->ouvert_apres_entree, ecrit.isEmpty());
        if (ecrit.isEmpty()) {
            QVERIFY(!chemin);
        } else {
            QVERIFY(chemin);
            // Both paths are made absolute so that two spellings of the same place compare equal.
            QCOMPARE(QFileInfo(*chemin).absoluteFilePath(), QFileInfo(dossier.filePath(ecrit)).absoluteFilePath());
        }
    }

    void svg() {
        const QByteArray octets = virol::octets_image(tformat_image::svg, largeur, hauteur, dessin_temoin);
        // The size in millimetres of a 96-dpi screen, the view box in picture units.
        const QRegularExpressionMatch taille =
            QRegularExpression(QStringLiteral("<svg[^>]*width=\"([0-9.]+)mm\"[^>]*height=\"([0-9.]+)mm\"[^>]*"
                                              "viewBox=\"0 0 449 149\""))
                .match(QString::fromUtf8(octets));
        QVERIFY(taille.hasMatch());
        // Back from millimetres to pixels: 449 pixels at 96 per inch are about 118.8 mm, and 118.8
        // * 96 / 25.4 rounds to 449. Rounding absorbs the decimals cut in the file.
        QCOMPARE(qRound(taille.captured(1).toDouble() * 96 / 25.4), largeur);
        QCOMPARE(qRound(taille.captured(2).toDouble() * 96 / 25.4), hauteur);
        QSvgRenderer svg(octets);
        QVERIFY(svg.isValid());
        QImage image(largeur, hauteur, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and the witness check wants light ones wherever
        // nothing was drawn.
        image.fill(Qt::white);
        QPainter p(&image);
        svg.render(&p);
        // The painter has to finish before the image is read.
        p.end();
        verifie_temoin(image);
    }

    void png() {
        QImage image;
        // Unlike the SVG test, no white is laid under the picture: the light points must come from
        // the exported file itself.
        QVERIFY(image.loadFromData(virol::octets_image(tformat_image::png, largeur, hauteur, dessin_temoin), "PNG"));
        verifie_temoin(image);
    }

    void pdf() {
        const QByteArray octets = virol::octets_image(tformat_image::pdf, largeur, hauteur, dessin_temoin);
        QVERIFY(octets.startsWith("%PDF-"));
        // Latin-1 turns each byte into one character, so the compressed parts of the file cannot
        // upset the search.
        const QString texte = QString::fromLatin1(octets);
        // The word boundary keeps "/Type /Pages", the page tree, out of the count: exactly one
        // page is wanted.
        QCOMPARE(texte.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 1);
        // 449 x 149 units at 96 to the inch, in points of 1/72 inch, rounded by the writer.
        const QRegularExpressionMatch boite =
            QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"))
                .match(texte);
        QVERIFY(boite.hasMatch());
        // 449 * 0.75 = 336.75 points wide and 149 * 0.75 = 111.75 high; a whole number on either
        // side of those passes.
        QVERIFY(qAbs(boite.captured(1).toDouble() - largeur * 0.75) < 1.0);
        QVERIFY(qAbs(boite.captured(2).toDouble() - hauteur * 0.75) < 1.0);
        // Vector: no raster in it.
        QVERIFY(!octets.contains("/Subtype /Image"));

        const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
        // The skip ends the test here; the checks above on the file's structure have already been
        // made.
        if (gs.isEmpty()) QSKIP("no Ghostscript to draw the page");
        QTemporaryDir dossier;
        QFile f(dossier.filePath(QStringLiteral("page.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
        // Closing flushes the data, so that the other process finds the whole file.
        f.close();
        const QString png = dossier.filePath(QStringLiteral("page.png"));
        QProcess rendu;
        // At 96 dots per inch one picture unit becomes one pixel again: 336.75 points * 96 / 72 =
        // 449.
        rendu.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r96", "-o", png, f.fileName()});
        // Also false when the program cannot start or takes longer than a minute.
        QVERIFY(rendu.waitForFinished(60000));
        QCOMPARE(rendu.exitCode(), 0);
        QImage page(png);
        // The page is the rounded point size: at most a pixel more each way.
        QVERIFY(page.width() >= largeur && page.width() <= largeur + 1);
        QVERIFY(page.height() >= hauteur && page.height() <= hauteur + 1);
        // Cuts off the possible extra pixel, since the witness check wants the exact size.
        verifie_temoin(page.copy(0, 0, largeur, hauteur));
    }

    // A zero or negative side alone is enough to make the picture empty, whatever the other side
    // is.
    void image_vide_data() {
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("h");
        QTest::newRow("0 x 0") << 0 << 0;
        QTest::newRow("0 wide") << 0 << 10;
        QTest::newRow("negative") << 10 << -1;
    }
    void image_vide() {
        QFETCH(int, l);
        QFETCH(int, h);
        // Each format must answer with no bytes at all, rather than with a valid file holding an
        // empty picture.
        for (tformat_image f : {tformat_image::svg, tformat_image::png, tformat_image::pdf})
            QVERIFY(virol::octets_image(f, l, h, dessin_temoin).isEmpty());
    }
};

// Provides the application object that initTestCase() fetches and that the dialog needs.
QTEST_MAIN(test_exportation)
#include "test_exportfiles.moc"

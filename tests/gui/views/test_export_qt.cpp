// The copied pictures and the printed page as files: the printer's sheet and orientation,
// the page read back through a PDF renderer, and the SVG's line placement and size.
#include "graph/graphe.h"
#include "images.h"
#include "modele_essai.h"
#include "output/copie_impression.h"
#include "painting/canvas_qt.h"
#include "patterns/peintre_patron.h"
#include "views/chronologie.h"
#include "views/copies.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

#include <pwd.h>
#include <unistd.h>

using namespace virol;

namespace {

using outils::a_du_noir;
using outils::tmodele_essai;

// Every pair X < Y of the 26 elements, X before Y: all 53 grid lines visible, 52 columns.
std::vector<std::string> chaine_26() {
    std::vector<std::string> v;
    for (char x = 'A'; x <= 'Z'; ++x)
        for (char y = static_cast<char>(x + 1); y <= 'Z'; ++y)
            v.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
    return v;
}

// VIROL_GARDE_PAGE names a folder prefix where the pictures are kept for the eye.
void garde(const QString& nom, const QByteArray& octets) {
    if (!qEnvironmentVariableIsSet("VIROL_GARDE_PAGE")) return;
    QFile f(qEnvironmentVariable("VIROL_GARDE_PAGE") + nom);
    if (f.open(QIODevice::WriteOnly)) f.write(octets);
}

QByteArray svg_de(int w, int h, const std::function<void(canvas&)>& dessin) {
    const auto image = image_vectorielle(w, h, dessin);
    if (!image) return {};
    const QString nom = QString::fromLatin1(QTest::currentTestFunction()) + "_" + QTest::currentDataTag();
    garde(nom + ".png", image->data(QStringLiteral("image/png")));
    garde(nom + ".svg", image->data(QStringLiteral("image/svg+xml")));
    return image->data(QStringLiteral("image/svg+xml"));
}

// The SVG's line ends and outline edges: all of them should fall on pixel centres.
QList<double> bords_de_traits(const QByteArray& svg) {
    QList<double> bords;
    const QString s = QString::fromUtf8(svg);
    static const QRegularExpression ligne(QStringLiteral("<polyline[^>]*points=\"([^\"]*)\""));
    for (auto it = ligne.globalMatch(s); it.hasNext();)
        for (const QString& n :
             it.next().captured(1).split(QRegularExpression(QStringLiteral("[ ,]")), Qt::SkipEmptyParts))
            bords << n.toDouble();
    static const QRegularExpression ellipse(
        QStringLiteral("<ellipse cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" rx=\"([-0-9.]+)\" ry=\"([-0-9.]+)\""));
    for (auto it = ellipse.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        bords << m.captured(1).toDouble() - m.captured(3).toDouble()
              << m.captured(2).toDouble() - m.captured(4).toDouble();
    }
    return bords;
}

// The height of the first vertex's letter over that of its disk, in the columns [x1, x2] of a
// picture: the first two runs of rows with dark pixels, top down.
double lettre_sur_disque(const QImage& im, int x1, int x2, int y2) {
    QList<int> debuts, fins;
    bool dans = false;
    for (int y = 0; y <= std::min(y2, im.height() - 1); ++y) {
        const bool noir = a_du_noir(im, QRect(QPoint(x1, y), QPoint(x2, y)));
        if (noir && !dans) debuts << y;
        if (!noir && dans) fins << y;
        dans = noir;
    }
    if (fins.size() < 2) return 0;
    return double(fins[0] - debuts[0]) / double(fins[1] - debuts[1]);
}

// The queues of the print scheduler that write PDF files (the cups-pdf backend); empty when
// no scheduler answers.
QStringList files_pdf() {
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
    QStringList r;
    static const QRegularExpression ligne(QStringLiteral("^device for ([^:]+): cups-pdf:"));
    for (const QString& l : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
        const auto m = ligne.match(l);
        if (m.hasMatch()) r << m.captured(1);
    }
    return r;
}

// Where the backend puts the files of this user's jobs.
QString dossier_cups_pdf() {
    QString dossier = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly))
        for (const QString& l : QString::fromLocal8Bit(conf.readAll()).split('\n'))
            if (l.startsWith(QStringLiteral("Out "))) dossier = l.mid(4).trimmed();
    const passwd* pw = getpwuid(getuid());
    return dossier.replace(QStringLiteral("${HOME}"), pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath());
}

}  // namespace

class test_export_qt : public QObject {
    Q_OBJECT
private slots:
    void page_imprimee_data();
    void page_imprimee();
    void lettres_a_l_echelle_data();
    void lettres_a_l_echelle();
    void traits_svg_nets_data();
    void traits_svg_nets();
    void grille_svg_compacte();
};

void test_export_qt::page_imprimee_data() {
    QTest::addColumn<bool>("ecrivain");  // a PDF writer instead of a printer set up by its defaults
    QTest::addColumn<QPageSize>("feuille");
    QTest::addColumn<bool>("paysage");
    QTest::addColumn<bool>("large");
    const QPageSize a4(QPageSize::A4), bande(QSizeF(297, 150), QPageSize::Millimeter, QStringLiteral("bande"));
    QTest::newRow("A4 portrait") << false << a4 << false << false;
    QTest::newRow("A4 landscape by default") << false << a4 << true << true;
    QTest::newRow("custom sheet wider than high") << false << bande << false << true;
    QTest::newRow("custom wide sheet, landscape by default") << false << bande << true << true;
    QTest::newRow("letter, PDF writer portrait") << true << QPageSize(QPageSize::Letter) << false << false;
    QTest::newRow("letter, PDF writer landscape") << true << QPageSize(QPageSize::Letter) << true << true;
}

// One page, upright, the graph's frame stretched onto the page's width and its height (or the
// upper half of a page that is not wider than high).
void test_export_qt::page_imprimee() {
    QFETCH(bool, ecrivain);
    QFETCH(QPageSize, feuille);
    QFETCH(bool, paysage);
    QFETCH(bool, large);
    tmodele_essai m({"A-<<B-<<A+<<B+"});
    QCOMPARE(m.graphe().cadre(), (trect{51, 51, 449, 149}));
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString pdf = dossier.filePath(QStringLiteral("graphe.pdf"));
    QPageLayout mise_en_page;
    if (ecrivain) {
        QPdfWriter w(pdf);
        w.setResolution(600);
        w.setPageSize(feuille);
        w.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
        mise_en_page = w.pageLayout();
        QVERIFY(imprime_graphe_sur(m.graphe(), w));
    } else {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        prend_page_par_defaut(p, feuille, paysage);
        mise_en_page = p.pageLayout();
        QVERIFY(imprime_graphe_sur(m.graphe(), p));
    }
    const QRectF pleine = mise_en_page.fullRect(QPageLayout::Point);
    QCOMPARE(pleine.width() > pleine.height(), large);
    QVERIFY(qAbs(pleine.width() * pleine.height() -
                 feuille.rect(QPageSize::Point).width() * feuille.rect(QPageSize::Point).height()) < 4);

    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    QCOMPARE(QString::fromLatin1(f.readAll()).count(page), 1);

    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty()) QSKIP("no PDF renderer to look at the page");
    const QString png = dossier.filePath(QStringLiteral("page.png"));
    QProcess r;
    r.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r24", "-o", png, pdf});
    QVERIFY(r.waitForFinished(60000));
    QCOMPARE(r.exitCode(), 0);
    const QImage im(png);
    QVERIFY(!im.isNull());
    QCOMPARE(im.width() > im.height(), large);

    // Where a graph point lands, in the rendered pixels of the printable area.
    const QRectF zone = mise_en_page.paintRect(QPageLayout::Point);
    const double px = im.width() / pleine.width();
    const double hauteur = large ? zone.height() : zone.height() / 2;
    const auto ici = [&](int x, int y) {
        return QPoint(qRound((zone.left() + (x - 51) * zone.width() / 449) * px),
                      qRound((zone.top() + (y - 51) * hauteur / 149) * px));
    };
    if (qEnvironmentVariableIsSet("VIROL_GARDE_PAGE"))
        im.save(qEnvironmentVariable("VIROL_GARDE_PAGE") + QTest::currentDataTag() + ".png");
    // The four disks at y = 100 and levels 1 to 4, and nothing between them below their edges.
    for (int x : {100, 200, 300, 400}) {
        QVERIFY2(a_du_noir(im, QRect(ici(x, 100) - QPoint(1, 1), QSize(3, 3))), qPrintable(QString::number(x)));
        QVERIFY(!a_du_noir(im, QRect(ici(x + 50, 125) - QPoint(1, 1), QSize(3, 3))));
    }
    QVERIFY(!a_du_noir(im, QRect(QPoint(0, ici(0, 135).y()), QPoint(im.width() - 1, im.height() - 1))));
}

void test_export_qt::lettres_a_l_echelle_data() {
    QTest::addColumn<bool>("file_d_impression");
    QTest::newRow("PDF file") << false;
    QTest::newRow("PDF queue of the print scheduler") << true;
}

// On the page the letters stand beside the disks in the screen's proportions: the page mapping
// scales both alike.
void test_export_qt::lettres_a_l_echelle() {
    QFETCH(bool, file_d_impression);
    tmodele_essai m({"A-<<B-<<A+<<B+"});
    const tpoint t = taille_copie_graphe(m.graphe());
    const QImage ecran = image_png(t.x, t.y, [&](canvas& c) { dessine_copie_graphe(c, m.graphe()); });
    const double attendu = lettre_sur_disque(ecran, 90, 110, 115);
    QVERIFY(attendu > 0.3);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QString pdf = dossier.filePath(QStringLiteral("graphe.pdf"));
    QPageLayout mise_en_page;
    if (!file_d_impression) {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        mise_en_page = p.pageLayout();
        QVERIFY(imprime_graphe_sur(m.graphe(), p));
    } else {
        const QStringList files = files_pdf();
        if (files.isEmpty()) QSKIP("no print scheduler with a PDF queue (cups-pdf) runs here");
        const QDir sortie(dossier_cups_pdf());
        const QDateTime debut = QDateTime::currentDateTime().addSecs(-1);
        {
            const auto p = imprimante_preparee(QPrinterInfo::printerInfo(files.front()));
            mise_en_page = p->pageLayout();
            QVERIFY(imprime_graphe_sur(m.graphe(), *p));
        }
        // The backend writes the job's file some time after the job is sent.
        pdf.clear();
        for (int i = 0; i < 600 && pdf.isEmpty(); ++i) {
            for (const QFileInfo& f : sortie.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
                if (f.lastModified() >= debut && f.size() > 0) pdf = f.filePath();
            if (pdf.isEmpty()) QTest::qWait(100);
        }
        QVERIFY2(!pdf.isEmpty(), qPrintable("no PDF file from queue " + files.front() + " in " + sortie.path()));
        QTest::qWait(500);
    }
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty()) QSKIP("no PDF renderer to look at the page");
    const QString png = dossier.filePath(QStringLiteral("page.png"));
    QProcess r;
    r.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r40", "-o", png, pdf});
    QVERIFY(r.waitForFinished(60000));
    if (file_d_impression) QFile::remove(pdf);
    QCOMPARE(r.exitCode(), 0);
    const QImage im(png);
    QVERIFY(!im.isNull());

    // The first vertex's column (x 90 to 110) in the printable area, the upper half of the page.
    const QRectF pleine = mise_en_page.fullRect(QPageLayout::Point);
    const QRectF zone = mise_en_page.paintRect(QPageLayout::Point);
    const double px = im.width() / pleine.width();
    const auto x_page = [&](int x) { return qRound((zone.left() + (x - 51) * zone.width() / 449) * px); };
    const double lu = lettre_sur_disque(im, x_page(92), x_page(108), im.height() / 2);
    QVERIFY2(std::abs(lu / attendu - 1) < 0.25, qPrintable(QStringLiteral("page %1, screen %2").arg(lu).arg(attendu)));
}

void test_export_qt::traits_svg_nets_data() {
    QTest::addColumn<int>("vue");
    QTest::newRow("graph") << 0;
    QTest::newRow("pattern") << 1;
    QTest::newRow("chronology") << 2;
}

// One-pixel lines and outlines sit on pixel centres, as they do in the PNG copy, so that a
// viewer draws them one pixel wide, not as grey two-pixel bands.
void test_export_qt::traits_svg_nets() {
    QFETCH(int, vue);
    tmodele_essai m({"A-<<B-<<A+<<B+", "C-<=A-<<C+<=A+"});
    QByteArray svg;
    if (vue == 0) {
        const tpoint t = taille_copie_graphe(m.graphe());
        svg = svg_de(t.x, t.y, [&](canvas& c) { dessine_copie_graphe(c, m.graphe()); });
    } else if (vue == 1) {
        svg = svg_de(181, 120, [](canvas& c) { dessine_patron(13, c, 0, 0, 181, 120, "ABAB", noir); });
    } else {
        svg = svg_de(415, 295, [&](canvas& c) { dessine_chronologie(c, &m.graphe(), &m.grille(), 415, 295); });
    }
    const QList<double> bords = bords_de_traits(svg);
    QVERIFY(bords.size() >= 8);
    for (double b : bords) QVERIFY2(std::abs(b - std::floor(b) - 0.5) < 1e-6, qPrintable(QString::number(b)));
}

// The whole 53 x 53 grid: no clipping group per cell, and a size an editor opens at once.
void test_export_qt::grille_svg_compacte() {
    tmodele_essai m(chaine_26());
    const tdimensions_grille d = dimensions_uniformes(20, 24);
    const tpoint t = taille_copie_precedences(d);
    QCOMPARE(t, (tpoint{1114, 1326}));
    const QByteArray svg = svg_de(t.x, t.y, [&](canvas& c) {
        dessine_copie_precedences(c, &m.grille(), d, {240, 240, 240});
    });
    qInfo("53 x 53 grid: %lld bytes of SVG", static_cast<long long>(svg.size()));
    QVERIFY(!svg.contains("clipPath"));
    QVERIFY(svg.count("<text") >= 52 * 52);
    QVERIFY(svg.size() < 2 * 1024 * 1024);
}

QTEST_MAIN(test_export_qt)
#include "test_export_qt.moc"

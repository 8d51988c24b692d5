// The user's guide as installed: every link and picture of every page leads somewhere, and every
// checker output the guide quotes is what the checker says of the example today.
#include <QtTest>

namespace {

const QString donnees = QStringLiteral(VIROL_DONNEES);

QDir dossier_guide() { return QDir(donnees + QStringLiteral("/guide")); }

// An unreadable file gives an empty string; the link test relies on this to fail on a page it
// cannot read. Text is decoded as UTF-8.
QString lit(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString sans_entites(QString s) {
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&#39;"), QLatin1String("'"));
    s.replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)));
    // Must stay last. "&amp;lt;" has to become the text "&lt;"; if the ampersand were decoded
    // first, the next replacement would turn it into "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// The quoted outputs: <pre class="verdict" data-arguments="..." data-statut="N">text</pre>.
const QRegularExpression verdict(
    QStringLiteral("<pre class=\"verdict\" data-arguments=\"([^\"]*)\" data-statut=\"(\\d+)\">(.*?)</pre>"),
    QRegularExpression::DotMatchesEverythingOption);

// Sorted by name and read from the folder at each call, so a new page joins the tests without
// being listed here.
QStringList pages() { return dossier_guide().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name); }

}  // namespace

// Pages are read as plain text and searched with regular expressions, not parsed as HTML. The link
// and verdict tests get their rows from the pages themselves; the last test goes the other way,
// from the source examples to the quotes.
class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void pages_presentes();
    void liens_data();
    void liens();
    void verdicts_data();
    void verdicts();
    void chaque_exemple_a_son_verdict();
};

void TestGuide::pages_presentes() {
    const QStringList p = pages();
    QVERIFY2(p.contains(QStringLiteral("index.html")), qPrintable(dossier_guide().path()));
    // Every page can be reached from the first one.
    const QString index = lit(dossier_guide().filePath(QStringLiteral("index.html")));
    // The closing quote is left out of the search so that a link to an anchor, such as
    // "page.html#part", counts as well.
    for (const QString& page : p)
        if (page != QLatin1String("index.html"))
            QVERIFY2(index.contains(QStringLiteral("href=\"") + page), qPrintable(page));
}

void TestGuide::liens_data() {
    QTest::addColumn<QString>("page");
    for (const QString& p : pages()) QTest::newRow(qPrintable(p)) << p;
}

void TestGuide::liens() {
    QFETCH(QString, page);
    const QString texte = lit(dossier_guide().filePath(page));
    QVERIFY(!texte.isEmpty());
    QVERIFY2(texte.contains(QLatin1String("<html lang=\"fr\">")), "a page of the guide is in French");
    static const QRegularExpression lien(QStringLiteral("(href|src)=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& m : lien.globalMatch(texte)) {
        const QString cible = m.captured(2);
        // Web addresses are skipped, so the test needs no network. Other targets are taken as
        // files of the guide folder.
        if (cible.startsWith(QLatin1String("http://")) || cible.startsWith(QLatin1String("https://"))) continue;
        // "page.html#part" splits into "page.html" and "part". A bare "#part" gives an empty file
        // name, which stands for the page being read.
        const QString fichier = cible.section(QLatin1Char('#'), 0, 0);
        const QString ancre = cible.section(QLatin1Char('#'), 1);
        const QString chemin = fichier.isEmpty() ? dossier_guide().filePath(page) : dossier_guide().filePath(fichier);
        const QFileInfo info(chemin);
        // An empty file counts as a broken link.
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(page + QStringLiteral(" : ") + cible));
        if (m.captured(1) == QLatin1String("src")) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The first eight bytes are the PNG signature, so a picture in another format fails
            // even if its name ends in ".png".
            QVERIFY2(f.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8), qPrintable(cible + QStringLiteral(" is no PNG")));
        }
        // The anchor is looked for as an id attribute in the target page, written with double
        // quotes.
        if (!ancre.isEmpty())
            QVERIFY2(lit(chemin).contains(QStringLiteral("id=\"") + ancre + QLatin1Char('"')),
                     qPrintable(page + QStringLiteral(" : no anchor ") + cible));
    }
}

void TestGuide::verdicts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("attendu");
    int n = 0;
    for (const QString& p : pages())
        for (const QRegularExpressionMatch& m : verdict.globalMatch(lit(dossier_guide().filePath(p)))) {
            ++n;
            // Arguments are cut at spaces, so a quoted argument cannot itself contain one. The
            // newline is added because the quoted text ends right before the closing tag, while
            // the checker's output ends with a line break.
            QTest::newRow(qPrintable(p + QStringLiteral(" : ") + m.captured(1)))
                << m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) << m.captured(2).toInt()
                << sans_entites(m.captured(3)) + QLatin1Char('\n');
        }
    // If the tag's attributes changed form, the pattern would match nothing; this turns that into
    // a failure instead of an empty set of rows.
    QVERIFY2(n > 0, "the guide quotes the checker");
}

void TestGuide::verdicts() {
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(QString, attendu);
    QProcess p;
    // The guide quotes paths relative to the data folder, such as "exemples/regnes.mod", so the
    // checker has to run from there.
    p.setWorkingDirectory(donnees);
    p.start(QStringLiteral(VIROL_CHECK_BIN), arguments);
    // The limit is 30 seconds, in milliseconds; a checker that hangs or cannot start fails here.
    QVERIFY(p.waitForFinished(30000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), attendu);
    // Compared after the text, since a failed comparison ends the test and the difference in
    // output tells more than the number.
    QCOMPARE(p.exitCode(), statut);
}

void TestGuide::chaque_exemple_a_son_verdict() {
    // The examples of the sources are all in the build tree, and the guide walks through each one.
    const QStringList exemples =
        QDir(QStringLiteral(VIROL_EXEMPLES_SOURCE)).entryList({QStringLiteral("*.mod")}, QDir::Files, QDir::Name);
    QVERIFY(!exemples.isEmpty());
    QStringList cites;
    // Arguments of every verdict on every page go into one flat list; options land there too and
    // do no harm, as only example paths are looked up.
    for (const QString& p : pages())
        for (const QRegularExpressionMatch& m : verdict.globalMatch(lit(dossier_guide().filePath(p))))
            cites += m.captured(1).split(QLatin1Char(' '));
    for (const QString& e : exemples) {
        QVERIFY2(QFileInfo(donnees + QStringLiteral("/exemples/") + e).isFile(), qPrintable(e));
        // The match is on a whole argument: "regnes.mod" counts as covered only if some verdict
        // has "exemples/regnes.mod" among its arguments.
        QVERIFY2(cites.contains(QStringLiteral("exemples/") + e),
                 qPrintable(e + QStringLiteral(" has no verdict in the guide")));
    }
}

// No window is opened here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestGuide)
#include "test_guide.moc"

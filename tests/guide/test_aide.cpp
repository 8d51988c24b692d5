// Where the program finds its guide and its examples, and the menu texts of the examples.
#include "shell/donnees_qt.h"

#include <QtTest>

using namespace virol;

// Checks how the data folder, the guide page and the example list are derived from paths, and how
// menu texts get their access keys. A slot with a _data twin runs once per row of that twin and
// fetches its columns by name. The examples slot instead reads the folder compiled in as
// VIROL_DONNEES, then a temporary one.
class TestAide : public QObject {
    Q_OBJECT
private slots:
    void dossier_donnees_data();
    void dossier_donnees();
    void exemples_du_dossier();
    void accelerateurs_data();
    void accelerateurs();
};

void TestAide::dossier_donnees_data() {
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("donnees");
    QTest::newRow("installed") << "/usr/bin" << "/usr/share/virol";
    // The trailing slash must not count as a path level: the result is still beside bin, not
    // inside it.
    QTest::newRow("other prefix") << "/opt/virol/bin/" << "/opt/virol/share/virol";
    QTest::newRow("build tree") << "/home/u/virol/build/src" << "/home/u/virol/build/share/virol";
}

void TestAide::dossier_donnees() {
    QFETCH(QString, programme);
    QFETCH(QString, donnees);
    // The qualifier is needed because the slot of the same name hides the free function here.
    QCOMPARE(virol::dossier_donnees(programme), donnees);
    QCOMPARE(page_guide(donnees), donnees + "/guide/index.html");
}

void TestAide::exemples_du_dossier() {
    const std::vector<texemple> e = exemples(QStringLiteral(VIROL_DONNEES));
    QStringList noms;
    for (const texemple& x : e) {
        noms << x.nom;
        QVERIFY2(QFileInfo(x.chemin).isAbsolute() && QFileInfo(x.chemin).isFile(), qPrintable(x.chemin));
    }
    // Order counts too, so a new example needs its name added here in its sorted place.
    QCOMPARE(noms, QStringList({"contradiction", "raffinement", "regnes", "restrictions", "stratigraphie"}));

    QTemporaryDir vide;
    QVERIFY(exemples(vide.path()).empty());
    QVERIFY(exemples(vide.filePath("absent")).empty());
    // Only model files count.
    QVERIFY(QDir(vide.path()).mkpath("exemples/dossier.mod"));
    // The folder above has the right suffix but is no file; this is a file with the wrong suffix.
    QFile autre(vide.filePath("exemples/lisez-moi.txt"));
    QVERIFY(autre.open(QIODevice::WriteOnly));
    QVERIFY(exemples(vide.path()).empty());
}

void TestAide::accelerateurs_data() {
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("pris");
    QTest::addColumn<QStringList>("textes");
    // Letters are used up from row to row: "regnes" finds r taken and marks e, "restrictions" then
    // falls to s, "stratigraphie" to t.
    QTest::newRow("examples") << QStringList{"contradiction", "raffinement", "regnes", "restrictions", "stratigraphie"}
                              << QString()
                              << QStringList{"&contradiction", "&raffinement", "r&egnes", "re&strictions",
                                             "s&tratigraphie"};
    QTest::newRow("letters already taken, case ignored") << QStringList{"Nouveau"} << "no" << QStringList{"No&uveau"};
    // The third text finds a and b both used, so it stays unmarked.
    QTest::newRow("every letter taken") << QStringList{"ab", "ba", "ab"} << QString() << QStringList{"&ab", "&ba", "ab"};
    // The literal ampersand is doubled and cannot be a key; with a taken, b gets the mark.
    QTest::newRow("an ampersand stays one") << QStringList{"a&b"} << "a" << QStringList{"a&&&b"};
}

void TestAide::accelerateurs() {
    QFETCH(QStringList, noms);
    QFETCH(QString, pris);
    QFETCH(QStringList, textes);
    QCOMPARE(textes_avec_accelerateurs(noms, pris), textes);
}

QTEST_MAIN(TestAide)
#include "test_aide.moc"

// Where the program finds its guide and its examples, the menu texts of the examples, and the
// two commands that open them in the real window: "Ouvrir un exemple" and "Guide de l'utilisateur".
#include "banc.h"
#include "choix.h"
#include "menus.h"
#include "modales.h"
#include "window/donnees.h"

#include <QDesktopServices>
#include <QtTest>

#include <memory>

using namespace virol;

namespace {

// The data folder set when the test is built. It holds the real examples and guide that the window
// tests use. In dossier_donnees() a fetched local of the same name hides it.
const QString donnees = QStringLiteral(VIROL_DONNEES);

// Stands for the desktop's browser: notes every URL the program asks it to open.
class tnavigateur : public QObject {
    Q_OBJECT
public:
    // In the order of the requests. Tests compare the whole list, so a page opened twice would
    // fail as surely as one never opened.
    QList<QUrl> ouverts;
    // Qt calls the slot by its name, given here as a string, so renaming ouvre() or changing its
    // parameter breaks the link without any compile error.
    tnavigateur() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "ouvre"); }
    // The registration belongs to the whole process and would outlive this object, so it is
    // withdrawn before the object goes.
    ~tnavigateur() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void ouvre(const QUrl& url) { ouverts << url; }
};

// An unreadable file gives the same empty result as an empty one.
QByteArray octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The example's line of "Ouvrir un exemple", found by the name it shows.
QAction* item_exemple(const QMenu* exemples, const QString& nom) {
    // Menu texts carry accelerator marks, so "r&egnes" is compared as "regnes". Every ampersand is
    // dropped, hence a name with one of its own would not be found.
    for (QAction* a : exemples->actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == nom) return a;
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows of the one it is named after. The first group checks plain functions on paths and
// strings; the second drives a window from tbanc, which most tests point at a data folder of their
// choice with fixe_dossier_donnees().
class TestAide : public QObject {
    Q_OBJECT
private slots:
    void dossier_donnees_data();
    void dossier_donnees();
    void exemples_du_dossier();
    void accelerateurs_data();
    void accelerateurs();

    void menus();
    void exemple_sans_nom();
    void exemple_apres_la_question_data();
    void exemple_apres_la_question();
    void exemple_illisible();
    void sans_exemples();
    void guide_par_f1();
    void guide_absent();
};

void TestAide::dossier_donnees_data() {
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("donnees");
    QTest::newRow("installed") << "/usr/bin"
                               << "/usr/share/virol";
    // The trailing slash must not count as one more level: the result is still share/virol beside
    // bin.
    QTest::newRow("other prefix") << "/opt/virol/bin/"
                                  << "/opt/virol/share/virol";
    QTest::newRow("build tree") << "/home/u/virol/build/src"
                                << "/home/u/virol/build/share/virol";
}

void TestAide::dossier_donnees() {
    QFETCH(QString, programme);
    QFETCH(QString, donnees);
    // The qualifier is needed, since inside the class the plain name means this test slot.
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
    // The order counts too. An example added to the data folder changes this list, and the
    // expected texts in menus() as well.
    QCOMPARE(noms, QStringList({"contradiction", "raffinement", "regnes", "restrictions", "stratigraphie"}));

    QTemporaryDir vide;
    // A folder without "exemples" and a folder that does not exist both give an empty list, not an
    // error.
    QVERIFY(exemples(vide.path()).empty());
    QVERIFY(exemples(vide.filePath("absent")).empty());
    // Only model files count.
    QVERIFY(QDir(vide.path()).mkpath("exemples/dossier.mod"));
    // Together with the directory named like a model, this covers both ways to be left out: the
    // right suffix on something that is no file, and a file with another suffix.
    QFile autre(vide.filePath("exemples/lisez-moi.txt"));
    QVERIFY(autre.open(QIODevice::WriteOnly));
    QVERIFY(exemples(vide.path()).empty());
}

void TestAide::accelerateurs_data() {
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("pris");
    QTest::addColumn<QStringList>("textes");
    // Each name takes its first letter still free. "regnes" finds r used by "raffinement" and
    // takes e; "restrictions" finds r and e used and takes s; "stratigraphie" is left with t.
    QTest::newRow("examples") << QStringList{"contradiction", "raffinement", "regnes", "restrictions", "stratigraphie"}
                              << QString()
                              << QStringList{"&contradiction", "&raffinement", "r&egnes", "re&strictions",
                                             "s&tratigraphie"};
    // N and o both count as taken by "no", so the mark falls on u.
    QTest::newRow("letters already taken, case ignored") << QStringList{"Nouveau"} << "no" << QStringList{"No&uveau"};
    // The first name takes a and the second b, which leaves nothing for the third: it is shown
    // without a mark.
    QTest::newRow("every letter taken") << QStringList{"ab", "ba", "ab"} << QString()
                                        << QStringList{"&ab", "&ba", "ab"};
    // The name's own ampersand is doubled so that the menu shows it, and the single one after it
    // marks b, as a is taken.
    QTest::newRow("an ampersand stays one") << QStringList{"a&b"} << "a" << QStringList{"a&&&b"};
}

void TestAide::accelerateurs() {
    QFETCH(QStringList, noms);
    QFETCH(QString, pris);
    QFETCH(QStringList, textes);
    QCOMPARE(textes_avec_accelerateurs(noms, pris), textes);
}

void TestAide::menus() {
    outils::tbanc banc;
    TForm1* f = banc.fenetre();
    // Until a test sets another one, the window derives its folder from where the running program
    // lies.
    QCOMPARE(f->dossier_donnees(), virol::dossier_donnees(QCoreApplication::applicationDirPath()));
    f->fixe_dossier_donnees(donnees);
    const auto& c = f->controles();
    const QStringList fichier = outils::textes(c.Fichier1);
    // The submenu comes right after "&Ouvrir...". If it were missing, indexOf() would give -1,
    // which no position plus one can equal.
    QCOMPARE(fichier.indexOf("Ouvrir un exe&mple"), fichier.indexOf("&Ouvrir...") + 1);
    QCOMPARE(c.Exemples1->menuAction()->text(), QStringLiteral("Ouvrir un exe&mple"));
    QCOMPARE(outils::textes(c.Exemples1),
             QStringList({"&contradiction", "&raffinement", "r&egnes", "re&strictions", "s&tratigraphie"}));
    QVERIFY(c.Exemples1->menuAction()->isEnabled());
    // Set again, the menu is made again, not lengthened.
    f->fixe_dossier_donnees(donnees);
    QCOMPARE(c.Exemples1->actions().size(), 5);

    const QStringList aide = outils::textes(c.Aide1);
    QCOMPARE(aide.front(), QStringLiteral("&Guide de l'utilisateur"));
    QCOMPARE(aide.back(), QStringLiteral("&Vue ajustée"));
    QCOMPARE(c.Guide1->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestAide::exemple_sans_nom() {
    // The bench takes ownership of the object; the raw pointer is kept to change its answers later
    // and is good only while the bench lives.
    auto* choix = new outils::tchoix_fichier(true);
    outils::tbanc banc{std::unique_ptr<tchoix>(choix)};
    TForm1* f = banc.fenetre();
    f->fixe_dossier_donnees(donnees);
    const QString exemple = donnees + "/exemples/regnes.mod";
    // Read before anything is opened, to prove at the end that saving never wrote over the
    // example.
    const QByteArray avant = octets(exemple);

    item_exemple(f->controles().Exemples1, "regnes")->trigger();
    QCOMPARE(banc.historique(), QStringList({"A-<<B-<<A+==B+", "B-<<B+==C-<<C+", "D-==C-<<D+<<C+"}));
    // The example is loaded as an unnamed, unmodified model. The missing file name is what makes
    // "Enregistrer" ask for one further down.
    QCOMPARE(banc.modele.fichier_courant(), std::string());
    QVERIFY(!banc.modele.modifie());
    QCOMPARE(f->windowTitle(), QStringLiteral("V.I.R.O.L. "));
    QVERIFY(banc.modele.bilan().graphe_construit);
    QCOMPARE(f->texte_statut(), QStringLiteral("A-<<B-<<A+==B+==C-==D-<<D+<<C+"));

    // "Enregistrer" asks for a name: with none given, nothing is written anywhere.
    choix->a_enregistrer.clear();
    f->controles().Enregistrer1->trigger();
    QCOMPARE(banc.modele.fichier_courant(), std::string());
    QTemporaryDir d;
    choix->a_enregistrer = d.filePath("mes-regnes.mod");
    f->controles().Enregistrer1->trigger();
    // Once a name is given, the same command writes the file and the model takes that name.
    QCOMPARE(QString::fromStdString(banc.modele.fichier_courant()), choix->a_enregistrer);
    QVERIFY(QFileInfo(choix->a_enregistrer).isFile());
    QCOMPARE(octets(exemple), avant);
}

void TestAide::exemple_apres_la_question_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("ouvert");
    QTest::newRow("No: opened") << int(reponse::non) << true;
    QTest::newRow("Cancel: the model stays") << int(reponse::annuler) << false;
}

void TestAide::exemple_apres_la_question() {
    QFETCH(int, reponse);
    QFETCH(bool, ouvert);
    auto* choix = new outils::tchoix_script;
    // The type has to be qualified because the fetched int of the same name hides it.
    choix->reponses.push_back(static_cast<virol::reponse>(reponse));
    outils::tbanc banc{std::unique_ptr<tchoix>(choix)};
    TForm1* f = banc.fenetre();
    f->fixe_dossier_donnees(donnees);
    banc.pose({"A-<<A+<<B-<<B+", tpatron{9, "AABB"}});
    // Marked as modified so that opening the example puts the model at stake and the question is
    // asked.
    banc.modele.fixe_modifie(true);

    item_exemple(f->controles().Exemples1, "raffinement")->trigger();
    QCOMPARE(choix->questions, 1);
    QCOMPARE(banc.historique(),
             ouvert ? QStringList({"A-<=B-<<A+<<B+", "A-<<B-<<A+<<B+"}) : QStringList({"A-<<A+<<B-<<B+"}));
    // An opened example starts unmodified, while after Cancel the model keeps its unsaved state
    // along with its entry.
    QCOMPARE(banc.modele.modifie(), !ouvert);
    if (ouvert) {
        // Its conflict is reported as for any model opened.
        QCOMPARE(banc.modele.bilan().conflits.size(), std::size_t(1));
        // Opening cannot be undone: the replaced entry is not reachable through "Annuler".
        QVERIFY(!f->controles().Annuler1->isEnabled());
    }
}

void TestAide::exemple_illisible() {
    QTemporaryDir d;
    QVERIFY(QDir(d.path()).mkpath("exemples"));
    QFile f(d.filePath("exemples/binaire.mod"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte, where a plain C string would end: 8
    // characters, the zero and the line feed make 10.
    f.write(QByteArray("[Modele]\0\n", 10));
    f.close();

    outils::tbanc banc{std::make_unique<outils::tchoix_script>()};
    TForm1* w = banc.fenetre();
    w->fixe_dossier_donnees(d.path());
    // The file is listed all the same; its content only matters when it is opened.
    QAction* item = item_exemple(w->controles().Exemples1, "binaire");
    QVERIFY(item);
    // Watching starts before the trigger, since the message comes up while the action runs.
    outils::tguetteur_boites boites;
    item->trigger();
    QCOMPARE(boites.textes.size(), 1);
    QVERIFY2(boites.textes.front().startsWith("Impossible de lire " + d.filePath("exemples/binaire.mod")),
             qPrintable(boites.textes.front()));
    QVERIFY(banc.historique().isEmpty());
    QCOMPARE(banc.modele.fichier_courant(), std::string());
}

void TestAide::sans_exemples() {
    outils::tbanc banc;
    TForm1* f = banc.fenetre();
    QTemporaryDir d;
    f->fixe_dossier_donnees(d.path());
    QVERIFY(f->controles().Exemples1->actions().isEmpty());
    // With nothing to offer, the entry is greyed rather than left to open an empty submenu.
    QVERIFY(!f->controles().Exemples1->menuAction()->isEnabled());
}

void TestAide::guide_par_f1() {
    tnavigateur navigateur;
    outils::tbanc banc;
    TForm1* f = banc.fenetre();
    f->fixe_dossier_donnees(donnees);
    f->show();
    // A window shortcut works only in the active window, so F1 sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(f));
    outils::tguetteur_boites boites;
    QTest::keyClick(f, Qt::Key_F1);
    QCOMPARE(navigateur.ouverts, QList<QUrl>({QUrl::fromLocalFile(donnees + "/guide/index.html")}));
    QVERIFY(boites.textes.isEmpty());
}

void TestAide::guide_absent() {
    tnavigateur navigateur;
    outils::tbanc banc;
    TForm1* f = banc.fenetre();
    QTemporaryDir d;
    f->fixe_dossier_donnees(d.path());
    // Prepared before the trigger because the box shows up during it. What was read from the box
    // is kept in the shared result, to be checked afterwards.
    const std::shared_ptr<outils::tboite_vue> vue = outils::lit_message();
    f->controles().Guide1->trigger();
    QVERIFY(vue->vue);
    QCOMPARE(vue->titre, QStringLiteral("V.I.R.O.L. "));
    QCOMPARE(vue->texte, "Le guide de l'utilisateur n'est pas installé. Il devrait se trouver dans " +
                             QDir::toNativeSeparators(d.filePath("guide/index.html")) + ".");
    // The missing page is noticed before the browser is asked for anything.
    QVERIFY(navigateur.ouverts.isEmpty());
}

QTEST_MAIN(TestAide)
#include "test_aide.moc"

// Undo and redo of the model's edits through the real widgets: additions made with the
// Add-pattern menu and the labelling dialog, removals with "Retirer un patron", the items at the
// end of "Patrons" and their shortcuts, and the modified flag that follows the undo stack.
#include "banc.h"
#include "choix.h"
#include "etiquetage.h"
#include "menus.h"
#include "modales.h"

#include "commands/annulation.h"
#include "commands/commandes.h"
#include "dialogs/dlg_etiquettage.h"
#include "graph/graphe.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"
#include "widgets/historique.h"
#include "widgets/vue_graphe.h"
#include "window/application.h"
#include "window/fenetre_principale.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <deque>
#include <map>

using namespace virol;

namespace {

using outils::action_nommee;

// Opens and saves the scripted paths in turn, an empty one included; a cancel once they run out.
class tchoix_fichiers final : public outils::tchoix_script {
public:
    // The steps of joue assign a whole new list here, so a path left unused by one step cannot
    // reach the dialog of the next.
    std::deque<QString> fichiers;

    // Opening and saving draw from the same queue, so the paths must stand in the order in which
    // the window asks for them.
    std::optional<QString> fichier_a_ouvrir(QWidget*, const QString&) override { return prochain(); }
    std::optional<QString> fichier_a_enregistrer(QWidget*, const QString&) override { return prochain(); }

private:
    std::optional<QString> prochain() {
        if (fichiers.empty()) return std::nullopt;
        // A copy, because pop_front destroys the element that front() refers to.
        const QString f = fichiers.front();
        fichiers.pop_front();
        return f;
    }
};

// The entries the tests add, each through a menu line and the labelling dialog.
struct tajout {
    // Matched against the action's full text, ampersand included, as is the leading space of a
    // line such as " G1".
    const char* groupe;
    const char* ligne;  // empty for a group of one pattern
    const char* premier;
    const char* second;
    int variante;
    // What the model must hold once the dialog is answered; verifie_historique compares value,
    // number and labels with it.
    tentree_modele entree;
};

// The key is the letter used both after + in a scenario and in the expected histories, so "dgc"
// means the entries d, g and c in that order. The entry g is on C and F while the others are on A
// and B, so it can join any of them without a conflict.
const std::map<char, tajout>& ajouts() {
    static const std::map<char, tajout> a{
        {'a', {"&A", "", "A", "B", 0, {"A-==B-<<A+==B+", {1, "ABAB"}}}},
        {'d', {"&G", " G1", "A", "B", 1, {"A-<<B-<<A+<<B+", {9, "ABAB"}}}},
        {'c', {"&G", " G1", "A", "B", 4, {"B-<<A-<<B+<<A+", {9, "BABA"}}}},  // contradicts a and d
        {'g', {"&G", " G2", "C", "F", 1, {"F-<=C-<<C+<<F+", {10, "FCCF"}}}},
    };
    return a;
}

}  // namespace

// One object serves all the tests and their data rows, so whatever init does not set again carries
// over from one to the next. Qt Test runs the private slots; the helpers above them are plain
// methods and are not taken for tests.
class test_undo : public QObject {
    Q_OBJECT

    tchoix_fichiers* script = nullptr;
    // Owns the bench that f comes from; f and script are plain pointers that init sets again for
    // each run.
    std::unique_ptr<outils::tbanc> banc;
    TForm1* f = nullptr;
    std::unique_ptr<QTemporaryDir> dossier;
    // Set by step s and read by step o. It is not cleared between runs while the folder is, so a
    // scenario needs an s before its o.
    QString dernier_fichier;
    // Counts on through all the runs of the object, which gives each save a file name of its own.
    int sauvegardes = 0;

    // Adds one entry the way a user does and checks that the model grew by exactly one. What the
    // entry contains is left to verifie_historique.
    void ajoute(char cle) {
        const tajout& a = ajouts().at(cle);
        QMenu* groupe = action_nommee(f->controles().Ajouterunpatron, QString::fromLatin1(a.groupe))->menu();
        // A group of one pattern has no submenu, so menu() gives null and the group's own line is
        // the one to trigger: "&A" for entry a, but " G1" inside "&G" for entry d.
        QAction* item = groupe ? action_nommee(groupe, QString::fromLatin1(a.ligne))
                               : action_nommee(f->controles().Ajouterunpatron, QString::fromLatin1(a.groupe));
        QVERIFY(item);
        // Must come before the trigger: the dialog is modal, so trigger() does not return until it
        // has been answered.
        outils::etiquette(QString::fromLatin1(a.premier), QString::fromLatin1(a.second), a.variante);
        const std::size_t avant = f->modele().nombre_entrees();
        item->trigger();
        QCOMPARE(f->modele().nombre_entrees(), avant + 1);
    }

    // Takes the line number as the window writes it, from 1, while the list counts rows from 0:
    // retire(2) selects row 1. The selection comes first because the menu item is disabled when no
    // line is chosen.
    void retire(int numero) {
        f->controles().Liste_historique->choisit_ligne(numero - 1);
        QVERIFY(f->controles().Retirerunpatron->isEnabled());
        f->controles().Retirerunpatron->trigger();
    }

    // One step of a scenario: +k adds entry k, -n removes line n with the menu, !n pushes its
    // removal without the menu, u and r undo and redo, s saves under a new name, S fails to save,
    // n and N are "Nouveau" answered No and Cancel, o opens the file last saved, x ticks a
    // restriction.
    void joue(const QString& scenario) {
        // "+g +d -1 u" gives the four steps +g, +d, -1 and u; an empty scenario gives none and
        // leaves the new model as it is.
        const QStringList pas = scenario.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& p : pas) {
            const char op = p.front().toLatin1();
            // Gives 0 when no number follows the letter. That does not matter to the steps that
            // ignore n, but - and ! need a number from 1 up, since both subtract 1 to get an
            // index.
            const int n = p.mid(1).toInt();
            switch (op) {
            case '+': ajoute(p.at(1).toLatin1()); break;
            case '-': retire(n); break;
            case '!': f->annulation().pousse(new tretrait_entree(f->modele(), static_cast<std::size_t>(n - 1))); break;
            case 'u': f->controles().Annuler1->trigger(); break;
            case 'r': f->controles().Rtablir1->trigger(); break;
            case 's':
                dernier_fichier = dossier->filePath(QStringLiteral("m%1.mod").arg(++sauvegardes));
                script->fichiers = {dernier_fichier};
                f->controles().EnregistrerSous1->trigger();
                break;
            case 'S': {
                // The folder "absent" is not created, so the file cannot be opened for writing and
                // the save has to fail.
                script->fichiers = {dossier->filePath(QStringLiteral("absent/m.mod"))};
                // Set up before the trigger, so that the error message shown during the save is
                // caught; the check afterwards makes sure that it did appear.
                auto erreur = outils::lit_message();
                f->controles().EnregistrerSous1->trigger();
                QVERIFY(erreur->vue);
                break;
            }
            case 'n':
                script->reponses = {reponse::non};
                f->controles().Nouveau1->trigger();
                break;
            case 'N':
                script->reponses = {reponse::annuler};
                f->controles().Nouveau1->trigger();
                break;
            case 'o':
                // Discards the unsaved changes if the window asks about them, so that the opening
                // goes ahead.
                script->reponses = {reponse::non};
                script->fichiers = {dernier_fichier};
                f->controles().Ouvrir1->trigger();
                break;
            case 'x': f->controles().Restriction_items[0]->trigger(); break;
            default: QFAIL(qPrintable(QStringLiteral("unknown step ") + p));
            }
            // A failed QVERIFY or QCOMPARE returns from the helper it stands in, not from its
            // caller. Without this check the scenario would go on from a wrong state and bury the
            // first failure under others.
            if (QTest::currentTestFailed()) return;
        }
    }

    // Takes one letter of ajouts() per expected entry, in history order; an empty string expects
    // an empty model. Beyond the entries, it compares the messages, the grid and the graph's
    // status with those of a second model, so a trace left behind by an undo shows up.
    void verifie_historique(const QString& attendu) {
        QString vu;
        const std::vector<tentree_modele>& entrees = f->modele().entrees();
        // Compared first, as a mismatch returns here and keeps the loop below from indexing past
        // the end of entrees.
        QCOMPARE(entrees.size(), static_cast<std::size_t>(attendu.size()));
        // The reference: filled straight from the table, it has been through no undo, redo or
        // removal.
        tmodele direct;
        for (qsizetype i = 0; i < attendu.size(); ++i) {
            const tentree_modele& e = ajouts().at(attendu.at(i).toLatin1()).entree;
            const tentree_modele& v = entrees[static_cast<std::size_t>(i)];
            QCOMPARE(v.valeur, e.valeur);
            QCOMPARE(v.patron.numero, e.patron.numero);
            QCOMPARE(v.patron.libelles, e.patron.libelles);
            direct.ajoute_entree(e);
        }
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), static_cast<int>(attendu.size()));
        // The same rebuild as making that history directly, and the window shows it.
        const tbilan_reconstruction& b = direct.reconstruit();
        QCOMPARE(f->modele().bilan().messages, b.messages);
        QCOMPARE(f->modele().grille().conflits(), direct.grille().conflits());
        for (int i = 0; i < nb_bornes; ++i)
            for (int j = 0; j < nb_bornes; ++j) QCOMPARE(f->modele().grille().case_(i, j), direct.grille().case_(i, j));
        // Without a conflict the graph is built; with one it is left out.
        QCOMPARE(f->modele().bilan().graphe_construit, b.graphe_construit);
        // The status is compared when there is a graph; a history such as "dc" holds a conflict
        // and has none.
        if (b.graphe_construit) QCOMPARE(f->modele().graphe().statut(), direct.graphe().statut());
        QStringList messages;
        // Empty messages are left out because the pane's text is read without its empty lines too.
        for (const std::string& m : b.messages)
            if (!m.empty()) messages << QString::fromStdString(m);
        QCOMPARE(outils::lignes_non_vides(f->controles().Memo1), messages);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so every scenario starts
    // from a new window, an empty undo stack and an empty folder.
    void init() {
        auto s = std::make_unique<tchoix_fichiers>();
        // Taken before the move, which leaves s null. The object itself stays where it is, so the
        // tests can go on feeding it answers.
        script = s.get();
        banc = std::make_unique<outils::tbanc>(std::move(s));
        f = banc->fenetre();
        dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier->isValid());
    }
    void cleanup() {
        // The window goes before the folder its files are in. Qt Test calls cleanup after a failed
        // test as well.
        banc.reset();
        f = nullptr;
        dossier.reset();
    }

    void menu_patrons() {
        // After "Retirer un patron", one separator for the items that follow it, these two last.
        const QList<QAction*> items = f->controles().Menu_Patrons->actions();
        const qsizetype retrait = items.indexOf(f->controles().Retirerunpatron);
        // indexOf gives -1 if the item is missing. The separator and the two undo items need three
        // places after it: with the item at index 4, the menu must have at least 8 entries.
        QVERIFY(retrait >= 0 && items.size() >= retrait + 4);
        QVERIFY(items[retrait + 1]->isSeparator());
        for (qsizetype i = retrait + 2; i < items.size(); ++i) QVERIFY(!items[i]->isSeparator());
        QCOMPARE(items.mid(items.size() - 2), (QList<QAction*>{f->controles().Annuler1, f->controles().Rtablir1}));
        QCOMPARE(f->controles().Annuler1->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
        QCOMPARE(f->controles().Rtablir1->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                      QKeySequence(QStringLiteral("Ctrl+Y"))}));
    }

    void sequences_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("historique");
        QTest::addColumn<QString>("annuler");
        QTest::addColumn<QString>("retablir");
        const auto cas = [](const char* nom, const char* scenario, const char* historique, const char* annuler,
                            const char* retablir) {
            // The texts contain é and °, which take several bytes in UTF-8, so they have to be
            // decoded as such.
            QTest::newRow(nom) << QString::fromUtf8(scenario) << QString::fromUtf8(historique)
                               << QString::fromUtf8(annuler) << QString::fromUtf8(retablir);
        };
        cas("nothing to undo", "u r", "", "Annu&ler", "Réta&blir");
        cas("add, add, remove, undo, undo, redo", "+g +d -1 u u r", "gd", "Annu&ler l'ajout du patron n°2",
            "Réta&blir le retrait du patron n°1");
        cas("a removal undone goes back to its place, the later lines renumbered", "+d +g +c -2 u", "dgc",
            "Annu&ler l'ajout du patron n°3", "Réta&blir le retrait du patron n°2");
        // dcg becomes dg, then g, and the two undos give dg and dcg. The conflict between d and c
        // goes away with c and must be back with it.
        cas("the conflict follows its entry back", "+d +c +g -2 -1 u u", "dcg", "Annu&ler l'ajout du patron n°3",
            "Réta&blir le retrait du patron n°2");
        cas("a new step drops what could be redone", "+d +g u +c", "dc", "Annu&ler l'ajout du patron n°2", "Réta&blir");
        cas("undo to an empty model", "+a u", "", "Annu&ler", "Réta&blir l'ajout du patron n°1");
        // agc loses its first line twice, leaving c. Five undos empty the model and five redos
        // must lead to c again.
        cas("all the way back and forth", "+a +g +c -1 -1 u u u u u r r r r r", "c",
            "Annu&ler le retrait du patron n°1", "Réta&blir");
        cas("a removal made without the menu is a step too", "+d +g !1 u", "dg", "Annu&ler l'ajout du patron n°2",
            "Réta&blir le retrait du patron n°1");
        cas("restrictions are no step", "+d x u", "", "Annu&ler", "Réta&blir l'ajout du patron n°1");
    }
    void sequences() {
        QFETCH(QString, scenario);
        QFETCH(QString, historique);
        QFETCH(QString, annuler);
        QFETCH(QString, retablir);
        joue(scenario);
        if (QTest::currentTestFailed()) return;
        verifie_historique(historique);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f->controles().Annuler1->text(), annuler);
        QCOMPARE(f->controles().Rtablir1->text(), retablir);
        // The bare text stands for an empty side of the stack, so the expected enabled state is
        // derived from the text and needs no column of its own.
        QCOMPARE(f->controles().Annuler1->isEnabled(), annuler != QStringLiteral("Annu&ler"));
        QCOMPARE(f->controles().Rtablir1->isEnabled(), retablir != QStringLiteral("Réta&blir"));
    }

    // Restrictions keep their ticks through undo and redo, as they are no part of the model.
    void restrictions_hors_pile() {
        joue(QStringLiteral("+d x u r"));
        // The tick is checked in three places: the model, the menu item and the grid, which undo
        // and redo have rebuilt since.
        QVERIFY(f->modele().restriction(0));
        QVERIFY(f->controles().Restriction_items[0]->isChecked());
        QVERIFY(f->modele().grille().restreint(0));
    }

    // Undoing the addition of the selected line leaves no line to remove.
    void retrait_desactive() {
        joue(QStringLiteral("+d +g"));
        // Row 1 is g, the line whose addition is undone next.
        f->controles().Liste_historique->choisit_ligne(1);
        QVERIFY(f->controles().Retirerunpatron->isEnabled());
        f->controles().Annuler1->trigger();
        QCOMPARE(f->controles().Liste_historique->ligne_choisie(), -1);
        QVERIFY(!f->controles().Retirerunpatron->isEnabled());
    }

    // Whether "Quitter" asks, and what is left to undo, after each scenario.
    void drapeau_modifie_data() {
        QTest::addColumn<QString>("scenario");
        // Either 0 or 1; it also says whether the model must be marked modified and whether the
        // window must stay open.
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("annuler");
        const auto cas = [](const char* nom, const char* scenario, int questions, const char* annuler) {
            QTest::newRow(nom) << QString::fromUtf8(scenario) << questions << QString::fromUtf8(annuler);
        };
        cas("add, undo on a new model", "+d u", 0, "Annu&ler");
        cas("add, save, remove, undo", "+d s -1 u", 0, "Annu&ler l'ajout du patron n°1");
        // The file holds d and the model no longer does, so going back before the save counts as a
        // change.
        cas("add, save, undo", "+d s u", 1, "Annu&ler");
        cas("add, save, undo, redo", "+d s u r", 0, "Annu&ler l'ajout du patron n°1");
        // The save was made with d and g. Adding c after two undos drops both steps, so the saved
        // state can no longer be reached, and the last undo leaves an empty model that still
        // counts as modified.
        cas("undone past the save, then a new step", "+d +g s u u +c u", 1, "Annu&ler");
        cas("saved after an undo", "+d +g u s", 0, "Annu&ler l'ajout du patron n°1");
        cas("saved after an undo, redone", "+d +g u s r", 1, "Annu&ler l'ajout du patron n°2");
        cas("a restriction after a save", "+d s x", 0, "Annu&ler l'ajout du patron n°1");
        cas("a failed save changes nothing", "+d S", 1, "Annu&ler l'ajout du patron n°1");
        cas("undo after Nouveau has nothing to undo", "+d n u", 0, "Annu&ler");
        cas("Nouveau cancelled keeps the steps", "+d N", 1, "Annu&ler l'ajout du patron n°1");
        // The file holds d alone. Opening it discards g and empties the stack, so the u that
        // follows must not take d away.
        cas("Ouvrir starts afresh", "+d s +g o u", 0, "Annu&ler");
    }
    void drapeau_modifie() {
        QFETCH(QString, scenario);
        QFETCH(int, questions);
        QFETCH(QString, annuler);
        // The window has to be visible first, since the last check reads from its visibility
        // whether "Quitter" closed it.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        joue(scenario);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f->controles().Annuler1->text(), annuler);
        QCOMPARE(f->modele().modifie(), questions == 1);
        // Steps such as n and o may have asked already; the count must cover "Quitter" alone.
        script->questions = 0;
        // If the question comes, Cancel keeps the window open; if it does not, the answer goes
        // unused and the window closes.
        script->reponses = {reponse::annuler};
        f->controles().Quitter1->trigger();
        QCOMPARE(script->questions, questions);
        QCOMPARE(f->isVisible(), questions == 1);
    }

    // Ctrl+Z, Ctrl+Maj+Z and Ctrl+Y wherever the keyboard focus is in the window.
    void raccourcis_data() {
        QTest::addColumn<QString>("cible");
        QTest::newRow("history list") << "historique";
        QTest::newRow("graph view") << "graphe";
        QTest::newRow("precedence grid") << "grille";
        QTest::newRow("chronology") << "chronologie";
        QTest::newRow("message pane") << "messages";
    }
    void raccourcis() {
        QFETCH(QString, cible);
        f->show();
        joue(QStringLiteral("+d +c"));  // a conflict: the message pane is open
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The tab to show and the widget to focus. The tab is switched first, as a widget on a
        // hidden page cannot take the keyboard.
        const std::map<QString, std::pair<int, QWidget*>> cibles{
            {QStringLiteral("historique"), {0, f->controles().Liste_historique}},
            {QStringLiteral("graphe"), {0, f->controles().Surface_dessin}},
            {QStringLiteral("grille"), {1, f->controles().DrawGrid1}},
            {QStringLiteral("chronologie"), {2, f->controles().Chronologie_vue}},
            {QStringLiteral("messages"), {0, f->controles().Memo1}},
        };
        const auto [onglet, w] = cibles.at(cible);
        f->controles().PageControl1->setCurrentIndex(onglet);
        w->setFocus(Qt::OtherFocusReason);
        // The keys go to the widget that really has the focus, which may be another one than w,
        // for instance a focus proxy; w is the fallback when there is none.
        QWidget* clavier = QApplication::focusWidget() ? QApplication::focusWidget() : w;

        // The count goes 2, 1, 0 with the two Ctrl+Z, then 1 with Ctrl+Shift+Z and 2 with Ctrl+Y,
        // so both redo shortcuts are tried on a step that can be redone.
        QTest::keyClick(clavier, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->modele().nombre_entrees(), std::size_t{1});
        QTest::keyClick(clavier, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->modele().nombre_entrees(), std::size_t{0});
        QTest::keyClick(clavier, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->modele().nombre_entrees(), std::size_t{1});
        QTest::keyClick(clavier, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f->modele().nombre_entrees(), std::size_t{2});
        verifie_historique(QStringLiteral("dc"));
    }

    // A step of several edits is made, undone and redone whole, with one rebuild each way; the
    // edits the document refuses leave no step.
    void etape_composee() {
        joue(QStringLiteral("+a +d +g"));
        if (QTest::currentTestFailed()) return;
        struct tcompte final : tobservateur_modele {
            void modele_reconstruit() override { ++n; }
            int n = 0;
        } compte;
        // Added after the three additions, so their rebuilds are not counted and n starts from 0.
        f->modele().ajoute_observateur(&compte);
        auto* etape = new tcommande_modele(f->modele(), QStringLiteral("le tri"));
        // Indices count from 0 and apply to what the edit before has left: moving 2 to 0 turns adg
        // into gad, removing index 2 gives ga, and replacing index 1 gives gc. Changing the order
        // of these lines changes the result.
        new tdeplacement_entree(f->modele(), 2, 0, etape);
        new tretrait_entree(f->modele(), 2, etape);
        new tremplacement_entree(f->modele(), 1, ajouts().at('c').entree, etape);
        f->annulation().pousse(etape);
        QCOMPARE(compte.n, 1);
        verifie_historique(QStringLiteral("gc"));
        QCOMPARE(f->controles().Annuler1->text(), QStringLiteral("Annu&ler le tri"));
        f->controles().Annuler1->trigger();
        QCOMPARE(compte.n, 2);
        verifie_historique(QStringLiteral("adg"));
        f->controles().Rtablir1->trigger();
        QCOMPARE(compte.n, 3);
        verifie_historique(QStringLiteral("gc"));

        f->annulation().pousse(new tretrait_entree(f->modele(), 5));
        f->annulation().pousse(new tdeplacement_entree(f->modele(), 0, 0));
        QCOMPARE(compte.n, 3);
        QCOMPARE(f->controles().Annuler1->text(), QStringLiteral("Annu&ler le tri"));
        f->modele().retire_observateur(&compte);
    }
};

int main(int argc, char** argv) {
    // Built first and so destroyed last: the widgets the test object holds need a living
    // application. The program's own class takes the place of the plain one that QTEST_MAIN would
    // create.
    tapplication application(argc, argv);
    test_undo t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_undo.moc"

// The main window driven through its real widgets: the state after start-up, the menus,
// adding an entry through the Add-pattern menu and the labelling dialog, the conflict
// report in the message pane, removing entries, restrictions, the history list's lines,
// the owner-drawn menu lines, the about box, the question box and the default error box.
#include "banc.h"
#include "choix.h"
#include "etiquetage.h"
#include "menus.h"
#include "modales.h"

#include "dialogs/dlg_etiquettage.h"
#include "engine/grille.h"
#include "graph/graphe.h"
#include "painting/couleurs_systeme.h"
#include "painting/menus_proprietaires.h"
#include "painting/panneaux.h"
#include "patterns/peintre_patron.h"
#include "platform/calcul_controle.h"
#include "platform/canvas_enregistreur.h"
#include "widgets/grille_precedences.h"
#include "widgets/historique.h"
#include "widgets/vue_graphe.h"
#include "window/application.h"
#include "window/apropos.h"
#include "window/fenetre_principale.h"
#include "window/fiches.h"
#include "window/splash.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

#include <deque>

using namespace virol;

namespace {

using outils::action_nommee;
using outils::lignes;
using outils::tchoix_script;
using outils::textes;

// The first text written on a recording canvas.
QString premier_texte(const canvas_enregistreur& c) {
    // The recorded calls are filtered down to the text-writing ones, and a canvas without text
    // gives an empty string. A test that expects a title then fails on the comparison instead of
    // reading the front of an empty container.
    const auto ecrits = c.de_type(operation::ecrit);
    return ecrits.empty() ? QString() : QString::fromStdString(ecrits.front().texte);
}

// The 2 in this message is the place of the offending entry in the history, counted from 1. Two
// tests use it: conflit, where the entry was added second, and retrait_renumerote, where it was
// third and moved up after a removal.
const QString conflit_ab = QStringLiteral(
    "Patron n°2 : B- est antérieur à A-; or une déclaration précédente indiquait que B- etait "
    "postérieur à A-.");

}  // namespace

// Drives a complete window through its controls. QtTest runs init before and cleanup after each
// test function, and again for each data row, so no test sees the entries, selection or ticks left
// by another.
class test_mainwindow : public QObject {
    Q_OBJECT

    tchoix_script* script = nullptr;
    // Owns what the tests work on: script is handed over to it and f is the window it gives out.
    // Both raw pointers are therefore usable only while this bench lives.
    std::unique_ptr<outils::tbanc> banc;
    TForm1* f = nullptr;

    // Places an entry straight on the bench, without the menu or the labelling dialog. Tests that
    // look at the grid or the message pane afterwards first call reconstruit or a window command
    // that rebuilds. The default pattern suits tests where just the declaration string matters.
    void ajoute(const char* valeur, int numero = 4, const char* libelles = "ABAB") {
        banc->pose({valeur, tpatron{numero, libelles}});
    }

    QStringList historique() const { return banc->historique(); }

private slots:
    void init() {
        auto s = std::make_unique<tchoix_script>();
        // The raw pointer must be taken before the move, because s is null afterwards. Tests use
        // it to queue answers and to count the questions asked.
        script = s.get();
        banc = std::make_unique<outils::tbanc>(std::move(s));
        f = banc->fenetre();
    }
    void cleanup() {
        // Harmless when the bench is already gone, as after demarrage_complet, which drops it
        // itself.
        banc.reset();
        f = nullptr;
    }

    void demarrage() {
        QCOMPARE(f->windowTitle(), QStringLiteral("V.I.R.O.L. "));
        QCOMPARE(f->size(), QSize(623, 483));
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 0);
        QCOMPARE(f->controles().PageControl1->currentIndex(), 0);
        QStringList onglets;
        for (int i = 0; i < f->controles().PageControl1->count(); ++i) {
            onglets << f->controles().PageControl1->tabText(i);
            QVERIFY(!f->controles().PageControl1->tabIcon(i).isNull());
        }
        QCOMPARE(onglets, (QStringList{"Graphique", "Précédences", "Chronologie"}));
        // A height of 0 is the collapsed state of the message pane. The test conflit checks the
        // opposite state, where the pane takes all the room and the tabs have none.
        QCOMPARE(f->controles().Memo1->height(), 0);
        QVERIFY(f->controles().Memo1->isReadOnly());
        QVERIFY(!f->controles().Retirerunpatron->isEnabled());
        QCOMPARE(f->controles().Historique->width(), 185);
        QCOMPARE(f->controles().StatusBar1->height(), 37);
        QVERIFY(!f->modele().modifie());
        QVERIFY(f->modele().fichier_courant().empty());
        // No element is used: only the header row and column are left in the grid.
        const tdimensions_grille& d = f->controles().DrawGrid1->dimensions();
        QVERIFY(d.largeurs[0] > 0 && d.hauteurs[0] > 0);
        // A size of -1 marks a hidden row or column. After the header at index 0, element e owns
        // indices 2e+1 and 2e+2: A has 1 and 2, B has 3 and 4, C starts at 5. Later tests pick
        // their indices by this rule.
        for (int i = 1; i < nb_lignes_grille; ++i) {
            QCOMPARE(d.largeurs[static_cast<std::size_t>(i)], -1);
            QCOMPARE(d.hauteurs[static_cast<std::size_t>(i)], -1);
        }
        QVERIFY(f->controles().Surface_dessin && f->controles().Chronologie_vue);
        QVERIFY(f->controles().Chronologie->toolTip().startsWith(QStringLiteral("Cette chronologie est\nuniquement")));
    }

    // The whole start-up: the splash screen is gone, the window shown, the hourglass put back.
    void demarrage_complet() {
        // The bench made by init is released first, so that the start-up under test builds its own
        // set of forms with no other main window around.
        banc.reset();
        tmodele modele;
        // The model is declared before the forms and the forms are reset before the end of the
        // test, so the window is gone before the model it was started with.
        std::unique_ptr<tfiches> fiches = demarre(modele);
        f = fiches->Form1.get();
        QVERIFY(f && fiches->Dlgetiquettage && fiches->OKBottomDlg && fiches->AboutBox && fiches->OKRightDlg);
        QVERIFY(!fiches->Splash);
        QVERIFY(f->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        fiches.reset();
        f = nullptr;
    }

    // Each row gives a path of labels from the menu bar down, then the labels expected at its end,
    // in order. An empty path means the menu bar itself and "-" stands for a separator.
    // Ampersands, accents and trailing spaces count: "&Ajouter un patron   " must keep its three
    // spaces, also when used as a path step.
    void menus_data() {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("menu bar") << QStringList{} << QStringList{"&Fichier", "&Patrons", "&Restrictions", "&?"};
        QTest::newRow("Fichier") << QStringList{"&Fichier"}
                                 << QStringList{"&Nouveau",
                                                "&Ouvrir...",
                                                "Ouvrir un exe&mple",
                                                "&Enregistrer",
                                                "Enregistrer &Sous...",
                                                "Importer des &relations...",
                                                "-",
                                                "&Copier",
                                                "E&xporter",
                                                "-",
                                                "&Imprimer",
                                                "&Aperçu avant impression...",
                                                "-",
                                                "&Quitter"};
        QTest::newRow("Copier") << QStringList{"&Fichier", "&Copier"}
                                << QStringList{"&Graphique", "&Patron", "&Chronologie", "P&récédences"};
        QTest::newRow("Exporter") << QStringList{"&Fichier", "E&xporter"}
                                  << QStringList{"&Graphique...", "&Patron...", "&Chronologie...", "P&récédences...",
                                                 "Re&lations (CSV)..."};
        QTest::newRow("Patrons") << QStringList{"&Patrons"}
                                 << QStringList{"&Ajouter un patron   ",
                                                "&Modifier le patron...",
                                                "Mon&ter",
                                                "&Descendre",
                                                "&Retirer un patron",
                                                "-",
                                                "&Expliquer les conflits...",
                                                "&Nommer les éléments...",
                                                "&Patrons redondants...",
                                                "Annu&ler",
                                                "Réta&blir"};
        QTest::newRow("Ajouter") << QStringList{"&Patrons", "&Ajouter un patron   "}
                                 << QStringList{"&A", "&B", "&C", "&D", "&E", "&F", "&G", "&H",
                                                "&I", "&J", "&K", "&L", "&M", "&N", "&O"};
        QTest::newRow("group B") << QStringList{"&Patrons", "&Ajouter un patron   ", "&B"} << QStringList{" B1", " B2"};
        QTest::newRow("group G") << QStringList{"&Patrons", "&Ajouter un patron   ", "&G"}
                                 << QStringList{" G1", " G2", " G3", " G4", " G5", " G6", " G7", " G8"};
        QTest::newRow("group O") << QStringList{"&Patrons", "&Ajouter un patron   ", "&O"}
                                 << QStringList{" O1", " O2", " O3", " O4"};
        QStringList lettres;
        for (char c = 'A'; c <= 'Z'; ++c) lettres << QStringLiteral("&") + QChar(c);
        QTest::newRow("Restrictions") << QStringList{"&Restrictions"} << lettres;
        QTest::newRow("?") << QStringList{"&?"}
                           << QStringList{"&Guide de l'utilisateur", "&A propos de V.I.R.O.L. ...", "&Vue ajustée"};
    }
    void menus() {
        QFETCH(QStringList, chemin);
        QFETCH(QStringList, attendu);
        QStringList vu;
        if (chemin.isEmpty()) {
            for (const QAction* a : f->menuBar()->actions()) vu << a->text();
        } else {
            // The first step is looked up in the menu bar and the others in the menu reached so
            // far. For "&Fichier", "&Copier" the loop runs once, from the Fichier menu to its
            // Copier submenu. A label that is not found, or that has no submenu, leaves menu null,
            // which stops the walk and fails the check below.
            QMenu* menu = nullptr;
            for (QAction* a : f->menuBar()->actions())
                if (a->text() == chemin.front()) menu = a->menu();
            for (qsizetype i = 1; menu && i < chemin.size(); ++i) {
                QAction* a = action_nommee(menu, chemin[i]);
                menu = a ? a->menu() : nullptr;
            }
            QVERIFY(menu);
            vu = textes(menu);
        }
        QCOMPARE(vu, attendu);
    }

    // Each line's tag says what it adds: a pattern number, a group's first pattern, or
    // 1000 + the element of a Restrictions item.
    void etiquettes_des_menus() {
        QList<int> groupes;
        for (const QAction* a : f->controles().Ajouterunpatron->actions()) groupes << tag_de(a);
        // A group's patterns run up to the number before the next group's tag. G starts at 9 and H
        // at 17, so G holds 9 to 16, which agrees with its eight lines in menus_data; B starts at
        // 2 and C at 4, hence its two lines.
        QCOMPARE(groupes, (QList<int>{1, 2, 4, 6, 7, 8, 9, 17, 18, 20, 22, 24, 28, 31, 35}));
        QList<int> g;
        for (const QAction* a : action_nommee(f->controles().Ajouterunpatron, "&G")->menu()->actions()) g << tag_de(a);
        QCOMPARE(g, (QList<int>{9, 10, 11, 12, 13, 14, 15, 16}));
        for (int i = 0; i < nb_elements; ++i) {
            QCOMPARE(tag_de(f->controles().Restriction_items[static_cast<std::size_t>(i)]), 1000 + i);
            // The array and the menu must keep the same order, since an element's index is used to
            // find its item and is also what its tag encodes.
            QCOMPARE(f->controles().Menu_Restrictions->actions()[i],
                     f->controles().Restriction_items[static_cast<std::size_t>(i)]);
        }
    }

    void ajout_par_le_menu() {
        QAction* g2 = action_nommee(action_nommee(f->controles().Ajouterunpatron, "&G")->menu(), " G2");
        QVERIFY(g2);
        // The dialog's answers are prepared before the trigger, because the trigger returns with
        // the dialog already finished and the entry added. Called afterwards, they would come too
        // late.
        outils::etiquette(QStringLiteral("C"), QStringLiteral("F"), 1);
        g2->trigger();
        QCOMPARE(historique(), QStringList{"F-<=C-<<C+<<F+"});
        const tpatron& p = f->modele().entree(0).patron;
        // G starts at pattern 9, so its second line, G2, gives 10.
        QCOMPARE(p.numero, 10);
        QCOMPARE(p.libelles, std::string("FCCF"));
        QVERIFY(f->modele().modifie());
        QCOMPARE(f->controles().Liste_historique->ligne_choisie(), -1);
        // Elements are counted from A = 0, so the chosen C and F are 2 and 5.
        QVERIFY(f->modele().grille().utilise(2) && f->modele().grille().utilise(5));
        QCOMPARE(lignes(f->controles().Memo1), QStringList{});
        // Without conflict the rebuild puts the graph's status over the declaration string.
        QCOMPARE(f->texte_statut(), QString::fromStdString(f->modele().graphe().statut()));
        QCOMPARE(f->controles().StatusBar1->toolTip(), f->texte_statut());
    }

    void annulation_du_dialogue() {
        // A marker text: if the cancelled command wrote anything to the status bar, the comparison
        // at the end would show it.
        f->fixe_texte_statut(QStringLiteral("avant"));
        outils::etiquette(QStringLiteral("C"), QStringLiteral("F"), 0, false);
        action_nommee(action_nommee(f->controles().Ajouterunpatron, "&G")->menu(), " G5")->trigger();
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 0);
        QCOMPARE(f->texte_statut(), QStringLiteral("avant"));
        QVERIFY(!f->modele().modifie());
    }

    // The status text is the declaration string when the rebuild leaves the status bar alone,
    // as it does with conflicts.
    void statut_d_un_ajout_en_conflit() {
        // This entry puts A- before B-. The declaration added next begins with B-<<A-, which
        // contradicts it, so the rebuild ends in a conflict.
        ajoute("A-<<B-");
        outils::etiquette(QStringLiteral("B"), QStringLiteral("A"), 1);  // 9, variant abab: B-<<A-<<B+<<A+
        action_nommee(action_nommee(f->controles().Ajouterunpatron, "&G")->menu(), " G1")->trigger();
        QCOMPARE(f->texte_statut(), QStringLiteral("B-<<A-<<B+<<A+"));
        QVERIFY(lignes(f->controles().Memo1).size() >= 2);
    }

    void long_statut() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // A text this long would push the window wider if the status bar's minimum width followed
        // its content. The short wait lets pending layout events run before the width is compared
        // with the starting 623. The minimum width is checked too, since it would otherwise stop
        // the user from narrowing the window.
        f->fixe_texte_statut(QString(2000, QLatin1Char('A')));
        QTest::qWait(20);
        QCOMPARE(f->width(), 623);
        QVERIFY(f->minimumSizeHint().width() < 623);
    }

    void conflit() {
        // The heights compared below come from the layout, so the window has to be on screen
        // before they mean anything.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        ajoute("A-<<B-");
        ajoute("B-<<A-");
        f->modele().reconstruit();
        QCOMPARE(lignes(f->controles().Memo1), (QStringList{conflit_ab, QString()}));
        // The message pane and the tabs share Panel2: with a conflict the pane takes its whole
        // client height and the tabs drop to 0, and without one it is the reverse. Checking both
        // sides catches a split that leaves either partly visible.
        QCOMPARE(f->controles().Memo1->height(), f->controles().Panel2->client().height());
        QCOMPARE(f->controles().PageControl1->height(), 0);
        // The grid shows A and B all the same.
        QCOMPARE(f->controles().DrawGrid1->dimensions().largeurs[1], tgrille_precedences::largeur_defaut);
        // Index 4 is B's second column and 5 is C's first. Checking both sides of that border
        // shows that the used elements stay visible and that the unused ones remain hidden.
        QCOMPARE(f->controles().DrawGrid1->dimensions().largeurs[4], tgrille_precedences::largeur_defaut);
        QCOMPARE(f->controles().DrawGrid1->dimensions().largeurs[5], -1);

        // Removing the entry that caused it collapses the pane again.
        f->controles().Liste_historique->choisit_ligne(1);
        f->RetirerunpatronClick();
        QCOMPARE(lignes(f->controles().Memo1), QStringList{});
        QCOMPARE(f->controles().Memo1->height(), 0);
        QCOMPARE(f->controles().PageControl1->height(), f->controles().Panel2->client().height());
    }

    void retrait_renumerote() {
        ajoute("A-<<B-");
        ajoute("C-<<D-");
        ajoute("B-<<A-");
        f->modele().reconstruit();
        // value(0) gives an empty string when the pane holds no line, so a missing report fails
        // the check instead of indexing past the end of the list.
        QVERIFY(lignes(f->controles().Memo1).value(0).startsWith(QStringLiteral("Patron n°3 : ")));
        // Removes the entry in the middle, which takes no part in the conflict. The conflict must
        // survive, but its entry goes from third to second, and both the message and the drawn
        // title have to follow.
        f->controles().Liste_historique->choisit_ligne(1);
        QVERIFY(f->controles().Retirerunpatron->isEnabled());
        f->RetirerunpatronClick();
        QCOMPARE(historique(), (QStringList{"A-<<B-", "B-<<A-"}));
        QCOMPARE(lignes(f->controles().Memo1), (QStringList{conflit_ab, QString()}));
        QCOMPARE(f->controles().Liste_historique->ligne_choisie(), -1);
        QVERIFY(!f->controles().Retirerunpatron->isEnabled());
        QVERIFY(f->modele().modifie());
        canvas_enregistreur c;
        // The title is drawn from the line's current position: index 1 gives "Patron n°2:",
        // although this entry was added third.
        f->Liste_historiqueDrawItem(c, 1, trect{0, 0, 181, 120}, false);
        QCOMPARE(premier_texte(c), QStringLiteral("Patron n°2:"));
    }

    // Nothing selected: nothing removed, yet the rebuild runs and the model counts as modified.
    void retrait_sans_selection() {
        ajoute("A-<<B-");
        f->RetirerunpatronClick();
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 1);
        QVERIFY(f->modele().modifie());
        QVERIFY(f->modele().grille().utilise(0));
    }

    void regle_de_retrait_data() {
        QTest::addColumn<int>("raison");
        QTest::addColumn<bool>("actif");
        // Focus that goes to another control by Tab or by a click disables the command. The
        // reasons in the remaining rows take focus away just for a menu or another window, and the
        // selection must still be usable then.
        QTest::newRow("tab") << int(Qt::TabFocusReason) << false;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
        // Opening the menu bar to choose "Retirer un patron" must not disable it.
        QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << true;
        QTest::newRow("popup") << int(Qt::PopupFocusReason) << true;
        QTest::newRow("other window") << int(Qt::ActiveWindowFocusReason) << true;
    }
    void regle_de_retrait() {
        QFETCH(int, raison);
        QFETCH(bool, actif);
        ajoute("A-<<B-");
        // The focus events are sent by hand, so each carries exactly the reason under test and the
        // window need not be active. This first one arrives with nothing selected, and gaining
        // focus alone must not enable the command.
        QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f->controles().Liste_historique, &entree);
        QVERIFY(!f->controles().Retirerunpatron->isEnabled());
        f->controles().Liste_historique->choisit_ligne(0);
        QVERIFY(f->controles().Retirerunpatron->isEnabled());
        QFocusEvent sortie(QEvent::FocusOut, static_cast<Qt::FocusReason>(raison));
        QApplication::sendEvent(f->controles().Liste_historique, &sortie);
        QCOMPARE(f->controles().Retirerunpatron->isEnabled(), actif);
        // Leaving the list keeps its selection, so coming back enables the command again without
        // another click on the line.
        QApplication::sendEvent(f->controles().Liste_historique, &entree);
        QVERIFY(f->controles().Retirerunpatron->isEnabled());
    }

    // Lines are two thirds of the list's outer width high, and follow the splitter.
    void hauteur_des_lignes_data() {
        QTest::addColumn<int>("panneau");
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("hauteur");
        // The list is 4 pixels narrower than its panel, and the line height is rounded down: 181 *
        // 2 / 3 gives 120, 100 * 2 / 3 gives 66, and 300 * 2 / 3 gives exactly 200.
        QTest::newRow("at start") << 185 << 181 << 120;
        QTest::newRow("narrow") << 104 << 100 << 66;
        QTest::newRow("wide") << 304 << 300 << 200;
    }
    void hauteur_des_lignes() {
        QFETCH(int, panneau);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        ajoute("A-<<B-");
        ajoute("C-<<D-");
        // The second size is what remains once the panel and the handle are taken off. If the
        // sizes did not add up to the splitter's width, Qt would share out the difference and the
        // panel would miss the width asked for.
        f->controles().Splitter1->setSizes(
            {panneau, f->controles().Splitter1->width() - panneau - f->controles().Splitter1->handleWidth()});
        QTRY_COMPARE(f->controles().Historique->width(), panneau);
        QTEST(f->controles().Liste_historique->width(), "liste");
        QTEST(f->controles().Liste_historique->rect_ligne(1).height(), "hauteur");
        // With lines of equal height and no scrolling, the second line's top equals one line
        // height, so the same column serves for both checks.
        QTEST(f->controles().Liste_historique->rect_ligne(1).top(), "hauteur");
    }

    void bulle() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        ajoute("A-<<B-<<A+==B+");
        // Mouse events go to the viewport, the child widget that covers the scrolled area, and not
        // to the list itself. Sent directly, they are handled before the call returns, so the
        // tooltip can be read at once.
        QWidget* v = f->controles().Liste_historique->viewport();
        auto bouge = [v](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        bouge(QPoint(20, 30));
        QCOMPARE(f->controles().Liste_historique->toolTip(), QStringLiteral("A-<<B-<<A+==B+"));
        bouge(QPoint(20, 150));  // below the only line, 120 high
        QCOMPARE(f->controles().Liste_historique->toolTip(), QString());
    }

    void dessin_ligne_historique_data() {
        QTest::addColumn<bool>("choisie");
        QTest::newRow("plain") << false;
        QTest::newRow("selected") << true;
    }
    void dessin_ligne_historique() {
        QFETCH(bool, choisie);
        ajoute("A-<<B-<<A+==B+", 4, "CF");
        const trect r{0, 0, 181, 120};
        canvas_enregistreur vu;
        // An arbitrary colour that the drawing code would not pick by itself. An unselected line
        // must be filled with the brush it was given, and a selected one must replace it with the
        // highlight colour.
        vu.brosse.couleur = tcouleur{1, 2, 3};
        f->Liste_historiqueDrawItem(vu, 0, r, choisie);

        // The expected drawing is made by issuing the same calls on a second canvas: background,
        // title, then the picture with its labels. The order counts, because the calls are
        // compared one by one.
        canvas_enregistreur attendu;
        attendu.brosse.couleur = choisie ? couleur_surbrillance() : tcouleur{1, 2, 3};
        attendu.police.couleur = choisie ? couleur_texte_surbrillance() : couleur_texte_fenetre();
        attendu.remplit(r);
        attendu.ecrit(0, 0, "Patron n°1:");
        dessine_patron(4, attendu, 0, 0, 181, 120, "CF", choisie ? couleur_texte_surbrillance() : couleur_texte_menu());

        // The counts are compared first, so the loop below cannot run past the shorter list. Each
        // recorded call carries the brush, pen and font in force at that moment, so a colour set
        // too late is caught even when the coordinates agree.
        QCOMPARE(vu.appels.size(), attendu.appels.size());
        for (std::size_t i = 0; i < vu.appels.size(); ++i) {
            QCOMPARE(vu.appels[i].texte, attendu.appels[i].texte);
            QCOMPARE(vu.appels[i].args, attendu.appels[i].args);
            QVERIFY(vu.appels[i].brosse == attendu.appels[i].brosse);
            QVERIFY(vu.appels[i].stylo == attendu.appels[i].stylo);
            QVERIFY(vu.appels[i].police == attendu.appels[i].police);
        }
    }

    void restrictions() {
        ajoute("A-<<B-");
        f->modele().reconstruit();
        // The flag is cleared here so that the check after the two clicks proves that a
        // restriction is a matter of display and does not count as a change to the model.
        f->modele().fixe_modifie(false);
        QAction* a = f->controles().Restriction_items[0];
        a->trigger();
        QVERIFY(a->isChecked());
        QVERIFY(f->modele().grille().restreint(0));
        QCOMPARE(f->controles().DrawGrid1->dimensions().largeurs[1], -1);
        QCOMPARE(f->controles().DrawGrid1->dimensions().hauteurs[2], -1);
        QCOMPARE(f->controles().DrawGrid1->dimensions().largeurs[3], tgrille_precedences::largeur_defaut);
        a->trigger();
        QVERIFY(!a->isChecked());
        QCOMPARE(f->controles().DrawGrid1->dimensions().largeurs[1], tgrille_precedences::largeur_defaut);
        QVERIFY(!f->modele().modifie());

        // Clearing the model unticks every item.
        f->controles().Restriction_items[3]->trigger();
        // The model is still unmodified, since ticking an item does not change that, so closing
        // goes through without a question. The counter checked at the end confirms it.
        QVERIFY(f->ferme_modele());
        QVERIFY(!f->controles().Restriction_items[3]->isChecked());
        QCOMPARE(script->questions, 0);
    }

    void mesure_des_lignes_de_menu_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        // Recording canvas at 8 points: a character is 5 wide and a text 10 high.
        QTest::newRow("group") << "&G" << 9 << 165 << 96;
        // The width is 160 plus the visible text: one character of 5 for "&G" gives 165, two for "
        // G2" give 170. Neither the ampersand nor the leading space is counted.
        QTest::newRow("pattern") << " G2" << 10 << 170 << 96;
        // A restriction line keeps the proposed height of 20 and widens the proposed 50 by a
        // square of that height for the mark, 1 pixel of gap and 5 for the letter, which makes 76.
        QTest::newRow("restriction") << "&C" << 1002 << 50 + 20 + 1 + 5 << 20;
    }
    void mesure_des_lignes_de_menu() {
        QFETCH(QString, texte);
        QFETCH(int, tag);
        QAction item(texte);
        item.setData(tag);
        canvas_enregistreur c;
        c.police.taille = 8;
        // These go in as the proposed size and come back changed. Pattern lines replace both
        // values, while restriction lines build on them.
        std::int32_t largeur = 50, hauteur = 20;
        f->Menu_PatronsMeasureItem(&item, c, largeur, hauteur);
        QTEST(int(largeur), "largeur");
        QTEST(int(hauteur), "hauteur");
    }

    void dessin_des_lignes_de_menu() {
        QAction g2(QStringLiteral(" G2"));
        g2.setData(10);
        const trect r{3, 100, 200, 196};
        canvas_enregistreur vu;
        vu.police.taille = 8;
        f->Menu_PatronsDrawItem(&g2, vu, r, true);
        const auto remplis = vu.de_type(operation::remplit);
        QVERIFY(!remplis.empty());
        // The first fill must cover the whole line in the highlight colour, before the text and
        // picture are drawn over it.
        QCOMPARE(remplis.front().args, (std::vector<std::int32_t>{3, 100, 200, 196}));
        QVERIFY(remplis.front().brosse.couleur == couleur_surbrillance());
        const tappel libelle = vu.de_type(operation::ecrit).front();
        QCOMPARE(libelle.texte, std::string("G2"));
        // The label is centred vertically: the line is 96 high and the text 10, so it starts 43
        // below the top, at 143.
        QCOMPARE(libelle.args, (std::vector<std::int32_t>{3, 100 + (96 - 10) / 2}));
        QVERIFY(libelle.police.couleur == couleur_texte_surbrillance());

        // The picture fills the rest of the line, without labels.
        canvas_enregistreur image;
        // The picture starts from the font and brush in force when the label was written, so they
        // are copied from the second recorded call. Call 0 is the background and call 1 is the
        // label.
        image.police = vu.appels[1].police;
        image.brosse = vu.appels[1].brosse;
        // dessine_patron takes top, left, right, bottom, whereas the rectangle above is given as
        // left, top, right, bottom. The left edge is 3 + 10 because "G2" is two characters of 5
        // wide.
        dessine_patron(10, image, 100, 3 + 10, 200, 196, "", couleur_texte_surbrillance());
        QCOMPARE(vu.appels.size(), image.appels.size() + 2);
        // The offset of 2 skips the background and the label, which the reference canvas does not
        // have.
        for (std::size_t i = 0; i < image.appels.size(); ++i) QCOMPARE(vu.appels[i + 2].args, image.appels[i].args);
    }

    void dessin_des_restrictions_data() {
        QTest::addColumn<bool>("coche");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void dessin_des_restrictions() {
        QFETCH(bool, coche);
        QAction* c_item = f->controles().Restriction_items[2];
        c_item->setChecked(coche);
        canvas_enregistreur vu;
        vu.police.taille = 8;
        vu.brosse.couleur = couleur_menu();
        f->Menu_PatronsDrawItem(c_item, vu, trect{0, 40, 100, 60}, false);
        const auto ellipses = vu.de_type(operation::ellipse);
        const auto rectangles = vu.de_type(operation::rectangle);
        const tappel lettre = vu.de_type(operation::ecrit).front();
        QCOMPARE(lettre.texte, std::string("C"));
        QCOMPARE(lettre.args, (std::vector<std::int32_t>{21, 45}));  // placed as if the mark were there
        if (!coche) {
            QVERIFY(ellipses.empty() && rectangles.empty());
            return;
        }
        QCOMPARE(ellipses.size(), std::size_t(1));
        // The disc fills the 20 by 20 square at the left of the line, less 1 pixel on each side: 1
        // to 19 across and 41 to 59 down.
        QCOMPARE(ellipses[0].args, (std::vector<std::int32_t>{1, 41, 19, 59}));
        QVERIFY(ellipses[0].brosse.couleur == rouge);
        QCOMPARE(rectangles.size(), std::size_t(1));
        // The bar is 12 wide and 4 high, and shares the disc's centre at (10, 50).
        QCOMPARE(rectangles[0].args, (std::vector<std::int32_t>{4, 48, 16, 52}));
        QVERIFY(rectangles[0].brosse.couleur == blanc);
        // The letter comes after the mark, so the brush must have been emptied by then; the bar's
        // white brush would otherwise still be in force behind the text.
        QVERIFY(lettre.brosse.style == style_brosse::vide);
    }

    // The menus really ask the window: a group line measures 96 high once its menu is laid out.
    void menu_dessine_par_la_fenetre() {
        QMenu* g = action_nommee(f->controles().Ajouterunpatron, "&G")->menu();
        // The lines have no geometry until the menu is laid out, so it is opened and waited for
        // before being measured.
        g->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(g));
        for (QAction* a : g->actions()) QCOMPARE(g->actionGeometry(a).height(), 96);
        QVERIFY(g->actionGeometry(g->actions().front()).width() >= 160);
        g->close();
    }

    void vue_ajustee() {
        f->controles().Vueajuste1->trigger();
        // The label names the view that the next click will give, not the current one: once the
        // fitted view is on, the item offers the normal one.
        QCOMPARE(f->controles().Vueajuste1->text(), QStringLiteral("&Vue normale"));
        QVERIFY(f->controles().Surface_dessin->vue_ajustee());
        f->controles().Vueajuste1->trigger();
        QCOMPARE(f->controles().Vueajuste1->text(), QStringLiteral("&Vue ajustée"));
        QVERIFY(!f->controles().Surface_dessin->vue_ajustee());
    }

    // "Copier" > "Patron" copies the selected line's picture at the line's size, and nothing
    // without a selection.
    void copie_du_patron() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        ajoute("A-<<B-<<A+==B+");
        // A marker in the clipboard: the first copy has no selection to work on and must leave
        // this text in place, not replace it with an empty picture.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        f->controles().Patronslectionn1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        f->controles().Liste_historique->choisit_ligne(0);
        f->controles().Patronslectionn1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(181, 120));
    }

    void a_propos() {
        QString titre, version;
        bool modale = false;
        // The action on the box is registered before the trigger, which returns only after the box
        // has been closed. The variables captured by reference are therefore filled in by the time
        // they are checked.
        outils::sur_modale<TAboutBox>([&](TAboutBox* b) {
            modale = b->isModal();
            titre = b->windowTitle();
            version = b->controles().Version->text();
            QTest::mouseClick(b->controles().OKButton, Qt::LeftButton);
        });
        f->controles().AproposdeVIROL1->trigger();
        QVERIFY(modale);
        QCOMPARE(titre, QStringLiteral("A propos"));
        QCOMPARE(version, QStringLiteral("Version 1.0 Beta"));
        // The box is hidden on closing but not destroyed: the forms keep it, and it can be shown
        // again.
        QVERIFY(!banc->fiches->AboutBox->isVisible());
    }

    // The real question box: French standard buttons, no icon; closing it is a cancel.
    void question_en_francais() {
        tchoix_standard choix;
        // Prepared before the question is asked, because question blocks until the box is closed
        // and the result is read afterwards.
        auto vue = outils::lit_message(2);
        QCOMPARE(choix.question(f, QStringLiteral("Vraiment ?"), QStringLiteral("V.I.R.O.L. ")), reponse::annuler);
        QVERIFY(vue->vue);
        QCOMPARE(vue->titre, QStringLiteral("V.I.R.O.L. "));
        QCOMPARE(vue->icone, QMessageBox::NoIcon);
        // Compared as sets, because the order of a message box's buttons depends on the platform's
        // style.
        QCOMPARE(QSet<QString>(vue->boutons.begin(), vue->boutons.end()),
                 (QSet<QString>{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Annuler")}));
        auto fermee = outils::lit_message(99);
        QCOMPARE(choix.question(f, QStringLiteral("Vraiment ?"), QStringLiteral("V.I.R.O.L. ")), reponse::annuler);
        QVERIFY(fermee->vue);
    }

    void fermeture_data() {
        QTest::addColumn<int>("reponse_donnee");
        QTest::addColumn<bool>("fermee");
        QTest::newRow("cancel keeps the window") << int(reponse::annuler) << false;
        QTest::newRow("no closes it") << int(reponse::non) << true;
    }
    void fermeture() {
        QFETCH(int, reponse_donnee);
        QFETCH(bool, fermee);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        ajoute("A-<<B-");
        f->modele().fixe_modifie(true);
        // Queues the single answer that the unsaved changes will call for; the counter then checks
        // that the question was asked exactly once.
        script->reponses = {static_cast<reponse>(reponse_donnee)};
        f->controles().Quitter1->trigger();
        QCOMPARE(script->questions, 1);
        QCOMPARE(f->isVisible(), !fermee);
        // Cancelling must leave everything as it was: the window open, the entry in the list and
        // the model still modified. Answering no drops the changes, so the list is emptied and the
        // flag cleared as well.
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), fermee ? 0 : 1);
        QCOMPARE(f->modele().modifie(), !fermee);
    }

    // An exception escaping a handler is shown in the error box, and the program goes on.
    void boite_d_erreur() {
        class tfautif final : public QWidget {
        protected:
            // Throws from inside event delivery, the path that an error in a real click handler
            // would take.
            void mousePressEvent(QMouseEvent*) override { throw tdepassement(); }
        };
        tfautif w;
        w.resize(50, 50);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto vue = outils::lit_message();
        QTest::mouseClick(&w, Qt::LeftButton);
        QVERIFY(vue->vue);
        QCOMPARE(vue->texte, QStringLiteral("Dépassement de capacité"));
        QCOMPARE(vue->titre, QStringLiteral("V.I.R.O.L. "));
        QCOMPARE(vue->icone, QMessageBox::Critical);
        // Events still flow afterwards.
        bool recu = false;
        // The flag can only be set by the event loop, so waiting for it shows that events are
        // still delivered after the exception was caught.
        QTimer::singleShot(0, [&] { recu = true; });
        QTRY_VERIFY(recu);
    }
};

int main(int argc, char** argv) {
    // Built by hand because QTEST_MAIN would create a plain QApplication, while boite_d_erreur
    // depends on this class to turn an escaped exception into a message box. It is declared before
    // the test object, so it exists before any widget and outlives them.
    tapplication application(argc, argv);
    test_mainwindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_mainwindow.moc"

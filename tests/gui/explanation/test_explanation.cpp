// "Expliquer les conflits..." through the real widgets: the item's place and enabled state,
// the window's texts for contradictory and for refinement-only models, the double click on a
// sentence of the message pane, the removal buttons and the keyboard.
#include "banc.h"

#include "widgets/historique.h"
#include "window/explication.h"
#include "window/fenetre_principale.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QtTest>

using namespace virol;

// Builds small pattern histories in a real main window, triggers the explanation item and reads
// back the labels, buttons and pictures of the window it opens. The tests share one bench and one
// window pointer, both renewed around each run. A test first poses its entries and rebuilds the
// model, then opens the window, because a disabled action ignores its trigger. Later steps remove,
// undo or add entries while the window stays open, and check that its texts follow. The metatype
// declaration lets a vector of strings travel as a column of a test table.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Keeps the order of boutons_retrait and the "&" that marks each accelerator, so one comparison
// covers count, order, number and shortcut. No buttons gives an empty list.
QStringList textes_boutons(const texplication* x) {
    QStringList t;
    for (const QPushButton* b : x->controles().boutons_retrait) t << b->text();
    return t;
}

}  // namespace

// Qt Test runs only the private slots, once per row where a _data slot of the same name exists.
// The helpers stay above that section so that they are not taken for tests.
class test_explanation : public QObject {
    Q_OBJECT

    std::unique_ptr<outils::tbanc> banc;
    // Borrowed from banc, never deleted here; valid only between init() and cleanup().
    TForm1* f = nullptr;

    // Adds to whatever the history already holds, so a second call in one test continues the
    // numbering unless the model was emptied first. All entries get the same tpatron, so only the
    // relation text tells them apart. The rebuild comes once, after the whole batch.
    void modele(const std::vector<std::string>& valeurs) {
        for (const std::string& v : valeurs) banc->pose({v, tpatron{9, "ABAB"}});
        f->modele().reconstruit();
    }
    // Needs a model with a reported conflict, otherwise the item is disabled and the trigger does
    // nothing. The pointer is read after the trigger; the result is null when there is no window
    // or when it does not get exposed within Qt's default delay.
    texplication* ouvre() {
        f->controles().Expliquerlesconflits->trigger();
        texplication* x = f->controles().Explication;
        if (x && !QTest::qWaitForWindowExposed(x)) return nullptr;
        return x;
    }

private slots:
    // Runs before each test and before each row of a table, so no entry or open window carries
    // over from one row to the next.
    void init() {
        banc = std::make_unique<outils::tbanc>();
        f = banc->fenetre();
    }
    // Called even after a failed check. The bench goes first, then the pointer taken from it is
    // cleared so that nothing can reach the old window.
    void cleanup() {
        banc.reset();
        f = nullptr;
    }

    void place_dans_le_menu() {
        const QList<QAction*> a = f->controles().Menu_Patrons->actions();
        const qsizetype i = a.indexOf(f->controles().Expliquerlesconflits);
        // indexOf gives -1 for an action that is not in the menu, so this check has to come before
        // i serves as an index.
        QVERIFY(i >= 1);
        QVERIFY(a[i - 1]->isSeparator());
        // Expected order in the menu: the removal item, a separator, then the explanation item.
        QCOMPARE(a[i - 2], f->controles().Retirerunpatron);
        QCOMPARE(f->controles().Expliquerlesconflits->text(), QStringLiteral("&Expliquer les conflits..."));
    }

    // The item follows reported conflicts, not contradictions alone: "A-<=B-" then "A-<<B-" can
    // both be true, yet the second tightens the first and the item becomes active.
    void item_actif_data() {
        QTest::addColumn<std::vector<std::string>>("valeurs");
        QTest::addColumn<bool>("actif");
        QTest::newRow("empty model") << std::vector<std::string>{} << false;
        QTest::newRow("no conflict") << std::vector<std::string>{"A-<<B-", "B-<<C-"} << false;
        QTest::newRow("contradiction") << std::vector<std::string>{"A-<<B-", "B-<<A-"} << true;
        QTest::newRow("refinement only") << std::vector<std::string>{"A-<=B-", "A-<<B-"} << true;
        // Contradictory, yet the "??" hides it from the replay: nothing reported, nothing to explain.
        QTest::newRow("hidden by ??") << std::vector<std::string>{"A-==B-", "A-??B-", "A-<<B-"} << false;
    }
    void item_actif() {
        QFETCH(std::vector<std::string>, valeurs);
        QFETCH(bool, actif);
        // Checked before the row's entries go in, so that a row expecting true proves a change and
        // not a state the window started with.
        QVERIFY(!f->controles().Expliquerlesconflits->isEnabled());
        modele(valeurs);
        QCOMPARE(f->controles().Expliquerlesconflits->isEnabled(), actif);
    }

    // Only entries 2 and 4 oppose each other; 1 and 3 speak of C, D and E. The expected numbers
    // therefore show that the window counts by place in the whole history, not by place in the
    // cycle.
    void modele_contradictoire() {
        modele({"C-<<D-", "A-<<B-", "D-<<E-", "B-<=A-"});
        texplication* x = ouvre();
        QVERIFY(x && x->isVisible());
        QCOMPARE(x->windowTitle(), QStringLiteral("Explication des conflits"));
        QCOMPARE(x->controles().Verdict->text(), QStringLiteral("Les patrons n°2 et n°4 sont contradictoires :"));
        QCOMPARE(x->controles().Cycle->text(), QStringLiteral("A- est antérieur à B- (patron n°2)\n"
                                                              "B- est antérieur ou égal à A- (patron n°4)\n"
                                                              "donc A- serait antérieur à lui-même."));
        QCOMPARE(textes_boutons(x), (QStringList{"Retirer le patron n°&2", "Retirer le patron n°&4"}));
        // One picture for each entry of the contradiction, in the same order as the removal
        // buttons.
        QCOMPARE(x->controles().vignettes.size(), std::size_t(2));
        // Conflicts are numbered from 1, so 1 is the only one reported here.
        QCOMPARE(x->controles().Choix_conflit->value(), 1);
        QCOMPARE(x->controles().Conflit->text(),
                 QStringLiteral("Patron n°4 : B- est antérieur ou égal à A-; or une déclaration précédente indiquait "
                                "que B- etait postérieur à A-.\n"
                                "Contradiction : la nouvelle relation et la précédente ne peuvent pas être vraies "
                                "ensemble.\n"
                                "La relation précédente vient du patron n°2."));
        // The picture is the history line's: its number first.
        const QImage image = x->controles().vignettes[1]->grab().toImage();
        // Passes as soon as one of two pairs of points differs in colour; a picture filled with a
        // single colour fails both.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2) != image.pixelColor(0, image.height() - 1) ||
                image.pixelColor(5, 5) != image.pixelColor(image.width() - 1, image.height() - 1));
    }

    // Entry 3, "A-<<B-", only tightens entry 1, "A-<=B-". Taken the other way round, the strict
    // relation comes first and the wide one adds nothing, hence the sentence about the inverse
    // order.
    void modele_sans_contradiction() {
        modele({"A-<=B-", "C-<<D-", "A-<<B-"});
        texplication* x = ouvre();
        QCOMPARE(x->controles().Verdict->text(),
                 QStringLiteral("Les patrons ne sont pas contradictoires : les conflits signalés ne font que rendre "
                                "plus strictes des relations précédentes.\n"
                                "Pris dans l'ordre inverse, les mêmes patrons ne signalent aucun conflit."));
        // With no contradiction there is no entry to blame: no removal button and no cycle shown.
        QVERIFY(x->controles().boutons_retrait.empty());
        QVERIFY(!x->controles().Cycle->isVisible());
        QVERIFY(x->controles().Conflit->text().endsWith(
            QStringLiteral("Raffinement : la nouvelle relation et la précédente peuvent être vraies ensemble.\n"
                           "La relation précédente vient du patron n°1.")));
        // "<=" meeting ">=" is reported in every order: the second sentence is not claimed.
        banc->modele.vide();
        // The model had to be emptied first because modele() appends. The window is not opened
        // again: its text must follow the new model by itself. Both relations hold when A- equals
        // B-, so this is no contradiction either.
        modele({"A-<=B-", "A->=B-"});
        QVERIFY(x->controles().Verdict->text().startsWith(QStringLiteral("Les patrons ne sont pas contradictoires")));
        QVERIFY(!x->controles().Verdict->text().contains(QStringLiteral("ordre inverse")));
    }

    void double_clic_sur_une_phrase() {
        // Three records for entry 2; the third sentence is line 4 of the pane.
        modele({"A-<<B-<<A+<<B+", "B+<<A-"});
        // Sentences alternate with empty lines: blocks 0, 2 and 4 hold sentences 1, 2 and 3.
        QTextCursor curseur(f->controles().Memo1->document()->findBlockByNumber(4));
        const QPoint point = f->controles().Memo1->cursorRect(curseur).center();
        // cursorRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the text widget around it.
        QTest::mouseDClick(f->controles().Memo1->viewport(), Qt::LeftButton, {}, point);
        texplication* x = f->controles().Explication;
        // ouvre() is not used here, since the double click itself has to open the window.
        QVERIFY(x && x->isVisible());
        QCOMPARE(x->controles().Choix_conflit->value(), 3);
        // The window repeats the very sentence that was clicked, then adds its own lines after it.
        QVERIFY(
            x->controles().Conflit->text().startsWith(f->controles().Memo1->document()->findBlockByNumber(4).text()));
        QVERIFY(x->controles().Conflit->text().endsWith(QStringLiteral("vient du patron n°1.")));
        // The empty line after a sentence chooses nothing.
        x->controles().Choix_conflit->setValue(1);
        // The choice was just put back to 1, so a click that wrongly picked a neighbouring
        // sentence (2 or 3) would show. Block 3 is the empty line between those two.
        const QPoint vide = f->controles()
                                .Memo1->cursorRect(QTextCursor(f->controles().Memo1->document()->findBlockByNumber(3)))
                                .center();
        QTest::mouseDClick(f->controles().Memo1->viewport(), Qt::LeftButton, {}, vide);
        QCOMPARE(x->controles().Choix_conflit->value(), 1);
    }

    void retrait_du_patron_choisi() {
        // Two contradictory pairs: A/B is named first, its lowest endpoint comes first.
        modele({"E-<<F-", "F-<<E-", "A-<<B-", "B-<<A-"});
        texplication* x = ouvre();
        QCOMPARE(textes_boutons(x), (QStringList{"Retirer le patron n°&3", "Retirer le patron n°&4"}));
        // Clears the modified mark after the entries are posed, so that the mark found after the
        // click can only come from the removal.
        banc->modele.fixe_modifie(false);
        x->controles().boutons_retrait[0]->click();
        // Button 0 removed entry 3, "A-<<B-"; the former entry 4 moves up to third place.
        QCOMPARE(banc->historique(), (QStringList{"E-<<F-", "F-<<E-", "B-<<A-"}));
        QVERIFY(banc->modele.modifie());
        // The other pair still contradicts itself, under its numbers.
        QCOMPARE(x->controles().Verdict->text(), QStringLiteral("Les patrons n°1 et n°2 sont contradictoires :"));
        // The buttons are read afresh after the click, because they now stand for the other pair.
        QCOMPARE(textes_boutons(x), (QStringList{"Retirer le patron n°&1", "Retirer le patron n°&2"}));
        QVERIFY(f->controles().Expliquerlesconflits->isEnabled());
        x->controles().boutons_retrait[1]->click();
        // Button 1 now meant entry 2, "F-<<E-". One relation of each pair is left, so no conflict
        // remains and the checks below expect the pane, the item and the window to say so.
        QCOMPARE(banc->historique(), (QStringList{"E-<<F-", "B-<<A-"}));
        QVERIFY(banc->modele.bilan().conflits.empty());
        QVERIFY(f->controles().Memo1->toPlainText().isEmpty());
        QVERIFY(!f->controles().Expliquerlesconflits->isEnabled());
        QVERIFY(x->controles().boutons_retrait.empty());
        QCOMPARE(x->controles().Verdict->text(),
                 QStringLiteral("Les patrons ne sont pas contradictoires et ne signalent aucun conflit."));
        QVERIFY(!x->controles().Choix_conflit->isVisible());
    }

    void grand_modele() {
        // The 325-entry chain with one entry against it; accelerators on distinct digits.
        std::vector<std::string> v;
        // Each pair of letters once, in order: 25 entries starting with A, 24 with B, down to none
        // for Z, which makes 325.
        for (char a = 'A'; a <= 'Z'; ++a)
            for (char b = char(a + 1); b <= 'Z'; ++b)
                v.push_back(std::string{a, '-', '<', '<', a, '+', '<', '<', b, '-', '<', '<', b, '+'});
        v.push_back("Z+<<A-");
        modele(v);
        texplication* x = ouvre();
        // The pair A, Z is entry 25, the last of those starting with A, and the opposing entry is
        // 326. The "&" stands before 2 and 3, which keeps the two shortcuts apart.
        QCOMPARE(textes_boutons(x), (QStringList{"Retirer le patron n°&25", "Retirer le patron n°&326"}));
        // Four steps, A- to A+, A+ to Z-, Z- to Z+ and Z+ back to A-, plus the closing sentence:
        // five lines, four line breaks.
        QCOMPARE(x->controles().Cycle->text().count(QLatin1Char('\n')), 4);
    }

    // The window's first size shows the whole cycle when the screen can hold it; a longer one
    // scrolls, and the window stays within the screen.
    void premiere_taille_data() {
        QTest::addColumn<std::vector<std::string>>("valeurs");
        QTest::addColumn<int>("lignes");
        // Whether the whole cycle must be visible without scrolling at the first opening.
        QTest::addColumn<bool>("tient");
        // A-<<B-, B-<<C-, ... back to A-: every entry in the cycle, one line each.
        const auto chaine = [](int n, bool fins) {
            std::vector<std::string> v;
            for (int i = 0; i < n; ++i) {
                // The modulo closes the ring: with n = 3 the pairs are A-B, B-C and C-A. n must
                // stay at 26 or below for the names to remain letters.
                const char a = char('A' + i), b = char('A' + (i + 1) % n);
                v.push_back(fins ? std::string{a, '+', '<', '<', b, '-'} : std::string{a, '-', '<', '<', b, '-'});
            }
            return v;
        };
        // The line count is the number of steps plus one for the closing sentence: 3 steps give 4
        // lines.
        QTest::newRow("3 steps") << chaine(3, false) << 4 << true;
        QTest::newRow("18 steps") << chaine(18, false) << 19 << true;
        // Through each element's start and end: 52 steps, more than a screen.
        QTest::newRow("52 steps") << chaine(26, true) << 53 << false;
    }
    void premiere_taille() {
        QFETCH(std::vector<std::string>, valeurs);
        QFETCH(int, lignes);
        QFETCH(bool, tient);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        modele(valeurs);
        texplication* x = ouvre();
        QVERIFY(x);
        const QLabel* cycle = x->controles().Cycle;
        // The text has no line break at its end, so the lines are one more than the breaks.
        QCOMPARE(cycle->text().count(QLatin1Char('\n')) + 1, lignes);
        const QRect ecran = x->screen()->availableGeometry();
        // frameGeometry() includes the title bar and borders, which must fit the screen as well.
        QVERIFY(x->frameGeometry().width() <= ecran.width() && x->frameGeometry().height() <= ecran.height());
        // Positions are mapped to the window's own coordinates, as a control nested in another
        // widget reports its place relative to its parent.
        QVERIFY(
            x->rect().contains(QRect(x->controles().Fermer->mapTo(x, QPoint(0, 0)), x->controles().Fermer->size())));
        // Every line at its full height, on screen, nothing over it.
        const QRect vu = cycle->visibleRegion().boundingRect();
        // visibleRegion() leaves out what a parent clips, so it equals the label's full rectangle
        // only when the whole label can be seen.
        if (tient) {
            QVERIFY(cycle->height() >= cycle->heightForWidth(cycle->width()));
            QCOMPARE(vu, cycle->rect());
            QVERIFY(x->rect().contains(QRect(cycle->mapTo(x, QPoint(0, 0)), cycle->size())));
            // The bottom of the cycle lies no lower than the top of the conflict selector: the two
            // do not overlap.
            QVERIFY(cycle->mapTo(x, QPoint(0, cycle->height())).y() <=
                    x->controles().Choix_conflit->mapTo(x, QPoint(0, 0)).y());
        } else {
            // The rest is a scroll away.
            const QScrollArea* defile = nullptr;
            // Climbs from the label to the window; if scroll areas were nested, the outermost one
            // would be kept.
            for (QWidget* w = cycle->parentWidget(); w && w != x; w = w->parentWidget())
                if (auto* d = qobject_cast<QScrollArea*>(w)) defile = d;
            QVERIFY(defile);
            QVERIFY(defile->verticalScrollBar()->isVisible());
            // At its maximum the bar shows the very end of the contents: with contents of 900 in a
            // viewport of 400, the maximum must be 500. A smaller range would leave the last lines
            // out of reach.
            QCOMPARE(defile->verticalScrollBar()->maximum() + defile->viewport()->height(), defile->widget()->height());
            QVERIFY(vu.height() < cycle->height());
        }
    }

    void retrait_annule() {
        // A removal from the window is an ordinary one: "Annuler" brings the entry back, and the
        // open window follows.
        modele({"C-<<D-", "A-<<B-", "D-<<E-", "B-<=A-"});
        texplication* x = ouvre();
        // Button 1 stands for entry 4, "B-<=A-"; without it nothing opposes entry 2 and the
        // buttons vanish.
        x->controles().boutons_retrait[1]->click();
        QVERIFY(x->controles().boutons_retrait.empty());
        f->controles().Annuler1->trigger();
        // The entry must come back in its old fourth place, since the numbers shown by the window
        // depend on the order.
        QCOMPARE(banc->historique(), (QStringList{"C-<<D-", "A-<<B-", "D-<<E-", "B-<=A-"}));
        QCOMPARE(textes_boutons(x), (QStringList{"Retirer le patron n°&2", "Retirer le patron n°&4"}));
        QVERIFY(f->controles().Expliquerlesconflits->isEnabled());
    }

    void choix_dans_l_historique() {
        modele({"C-<<D-", "A-<<B-", "D-<<E-", "B-<=A-"});
        texplication* x = ouvre();
        x->controles().vignettes[1]->setFocus(Qt::TabFocusReason);
        // Both ways of choosing a picture are tried, keyboard focus here and a click below. Rows
        // count from 0, so entry 4 is row 3 and entry 2 is row 1.
        QCOMPARE(f->controles().Liste_historique->ligne_choisie(), 3);
        QTest::mouseClick(x->controles().vignettes[0], Qt::LeftButton);
        QCOMPARE(f->controles().Liste_historique->ligne_choisie(), 1);
    }

    void clavier() {
        modele({"C-<<D-", "A-<<B-", "D-<<E-", "B-<=A-"});
        texplication* x = ouvre();
        x->activateWindow();
        // Without an active window QApplication::focusWidget() may be null, and the key presses
        // below need a target.
        QVERIFY(QTest::qWaitForWindowActive(x));
        // Tab visits every picture and button.
        QList<QWidget*> vus;
        x->controles().Fermer->setFocus();
        // Twelve presses for five expected widgets leave room for other controls and for going
        // round past the last one. Only the visit is checked, not the order.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            vus << QApplication::focusWidget();
        }
        // The casts give the braced list a single element type, which the loop needs.
        for (QWidget* w :
             {static_cast<QWidget*>(x->controles().vignettes[0]),
              static_cast<QWidget*>(x->controles().boutons_retrait[0]),
              static_cast<QWidget*>(x->controles().vignettes[1]),
              static_cast<QWidget*>(x->controles().boutons_retrait[1]), static_cast<QWidget*>(x->controles().Fermer)})
            QVERIFY(vus.contains(w));
        // Each removal button's accelerator is a digit of its number (pressed in the real
        // program by the end-to-end check).
        QCOMPARE(x->controles().boutons_retrait[0]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_2));
        QCOMPARE(x->controles().boutons_retrait[1]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_4));
        x->controles().boutons_retrait[1]->click();
        QCOMPARE(banc->historique(), (QStringList{"C-<<D-", "A-<<B-", "D-<<E-"}));
        QTest::keyClick(x, Qt::Key_Escape);
        // Escape hides the window without destroying it; x is used again below.
        QVERIFY(!x->isVisible());
        // Opened again, on the model as it is now.
        modele({"A->>B-"});
        // Three entries were left, so the new "A->>B-" becomes number 4 and opposes entry 2,
        // "A-<<B-".
        QVERIFY(ouvre()->isVisible());
        QCOMPARE(x->controles().Verdict->text(), QStringLiteral("Les patrons n°2 et n°4 sont contradictoires :"));
    }
};

// Creates the application object before any widget exists. The .moc included after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(test_explanation)
#include "test_explanation.moc"

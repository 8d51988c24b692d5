// The labelling dialog driven through its real widgets: the letters it takes, its checks
// and their messages, what an accepted choice returns, and what each showing resets.
#include "modales.h"

#include "dialogs/dlg_etiquettage.h"
#include "painting/couleurs_systeme.h"
#include "patterns/peintre_patron.h"
#include "platform/canvas_enregistreur.h"
#include "window/application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace virol;

namespace {

const QString deux_elements = QStringLiteral("Vous devez spécifier les deux éléments d'étiquettage.");
const QString meme_element = QStringLiteral("Vous ne pouvez pas spécifier 2 fois le même élément.");
const QString variante = QStringLiteral("Vous devez indiquer la variante retenue.");

}  // namespace

// Each test gets its own dialog from init(), and can show it several times to see what one showing
// leaves to the next. montre() does a modal showing; tests that need no modal loop call show() and
// hide() themselves.
class test_labelling : public QObject {
    Q_OBJECT

    std::unique_ptr<TDlgetiquettage> d;

    // Shows the dialog for a pattern, runs the choice from inside exec(), returns the result.
    int montre(int numero, const std::function<void()>& choix) {
        // The dialog learns its pattern from Tag, so it is set before the showing.
        d->Tag = numero;
        // Registered first because exec() returns only once the dialog closes. The choice must
        // therefore end by accepting or rejecting it, or the test hangs.
        outils::sur_modale([&](QWidget*) { choix(); });
        return d->exec();
    }

private slots:
    void init() { d = std::make_unique<TDlgetiquettage>(); }
    void cleanup() { d.reset(); }

    void disposition() {
        QCOMPARE(d->windowTitle(), QStringLiteral("Etiquettage de patron"));
        QCOMPARE(d->size(), QSize(313, 264));
        QCOMPARE(d->controles().OKBtn->text(), QStringLiteral("OK"));
        QCOMPARE(d->controles().CancelBtn->text(), QStringLiteral("Annuler"));
        QVERIFY(d->controles().OKBtn->isDefault());
        QCOMPARE(d->controles().ComboBox1->count(), 26);
        QCOMPARE(d->controles().ComboBox2->itemText(25), QStringLiteral("Z"));
    }

    void acceptation_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("l1");
        QTest::addColumn<QString>("l2");
        // The row to select in the list of variants; -1 leaves the selection as the dialog made
        // it.
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("libelles");
        QTest::addColumn<QString>("valeur");
        // Row 1 is the second variant, which puts the second box's letter outside: C and F give
        // "FCCF", the letters met along F-<<C-<<C+==F+.
        QTest::newRow("4, second variant") << 4 << "C"
                                           << "F" << 1 << "FCCF"
                                           << "F-<<C-<<C+==F+";
        QTest::newRow("10, second variant") << 10 << "C"
                                            << "F" << 1 << "FCCF"
                                            << "F-<=C-<<C+<<F+";
        // A single variant is selected by itself; the two blanks between chains stay.
        QTest::newRow("17, single variant") << 17 << "A"
                                            << "B" << -1 << "ABAB"
                                            << "A-<<A+  B-<<B+";
    }
    void acceptation() {
        QFETCH(int, numero);
        QFETCH(QString, l1);
        QFETCH(QString, l2);
        QFETCH(int, ligne);
        const int resultat = montre(numero, [&] {
            d->controles().ComboBox1->setEditText(l1);
            d->controles().ComboBox2->setEditText(l2);
            if (ligne >= 0) d->controles().ListBox1->setCurrentRow(ligne);
            QTest::mouseClick(d->controles().OKBtn, Qt::LeftButton);
        });
        QCOMPARE(resultat, int(QDialog::Accepted));
        // QTEST compares with the column of that name in the current row.
        QTEST(QString::fromStdString(d->libelles), "libelles");
        QTEST(QString::fromStdString(d->valeur), "valeur");
    }

    void refus_data() {
        QTest::addColumn<QString>("l1");
        QTest::addColumn<QString>("l2");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("message");
        // Each row lacks one thing only. The first two select a variant so that just a letter is
        // missing; the third has both letters, so only the variant can be refused.
        QTest::newRow("first box only") << "C"
                                        << "" << 1 << deux_elements;
        QTest::newRow("second box only") << ""
                                         << "F" << 1 << deux_elements;
        QTest::newRow("no variant") << "C"
                                    << "F" << -1 << variante;
    }
    void refus() {
        QFETCH(QString, l1);
        QFETCH(QString, l2);
        QFETCH(int, ligne);
        QFETCH(QString, message);
        // Results are noted inside the choice and checked after exec(). A failed check in there
        // would leave the lambda before reject() and the dialog would stay open.
        std::shared_ptr<outils::tboite_vue> vue;
        bool encore_ouvert = false;
        QString texte1;
        // No real count is negative, so -1 shows that the choice did not run.
        qsizetype choisies = -1;
        const int resultat = montre(4, [&] {
            d->controles().ComboBox1->setEditText(l1);
            d->controles().ComboBox2->setEditText(l2);
            if (ligne >= 0) d->controles().ListBox1->setCurrentRow(ligne);
            // Must come before the click, which triggers the message.
            vue = outils::lit_message();
            QTest::mouseClick(d->controles().OKBtn, Qt::LeftButton);
            encore_ouvert = d->isVisible();
            texte1 = d->controles().ComboBox1->currentText();
            choisies = d->controles().ListBox1->selectedItems().size();
            // The refusal leaves the dialog open, so the test closes it itself to let exec()
            // return.
            d->reject();
        });
        QVERIFY(vue->vue);
        QVERIFY(encore_ouvert);
        // Nothing the user chose was touched by the refusal.
        QCOMPARE(texte1, l1);
        QCOMPARE(choisies, ligne >= 0 ? 1 : 0);
        QCOMPARE(vue->texte, message);
        QCOMPARE(vue->titre, QStringLiteral("Domaine"));
        QCOMPARE(vue->icone, QMessageBox::NoIcon);
        QCOMPARE(vue->boutons, QStringList{QStringLiteral("OK")});
        QCOMPARE(resultat, int(QDialog::Rejected));
        QVERIFY(d->valeur.empty());
    }

    // The same letter is reported twice: at once when it is typed into the second box, and again
    // on OK. The first message does not clear the box, so the clash is still there for the second.
    void meme_element_deux_fois() {
        std::shared_ptr<outils::tboite_vue> immediat, au_ok;
        bool encore_ouvert = false;
        QString texte2;
        montre(4, [&] {
            d->controles().ComboBox1->setEditText(QStringLiteral("C"));
            // With a variant selected, the repeated letter is the only reason left to refuse.
            d->controles().ListBox1->setCurrentRow(0);
            immediat = outils::lit_message();
            // Typed through the line edit, as a user would. The lower case "c" is raised to "C"
            // and so equals the first box.
            QTest::keyClicks(d->controles().ComboBox2->lineEdit(), QStringLiteral("c"));
            // One reader is set for each message, so the second needs its own before the click.
            au_ok = outils::lit_message();
            QTest::mouseClick(d->controles().OKBtn, Qt::LeftButton);
            encore_ouvert = d->isVisible();
            texte2 = d->controles().ComboBox2->currentText();
            d->reject();
        });
        QVERIFY(encore_ouvert);
        QCOMPARE(texte2, QStringLiteral("C"));
        QVERIFY(immediat->vue);
        QCOMPARE(immediat->texte, meme_element);
        QCOMPARE(immediat->titre, QStringLiteral("Domaine"));
        QVERIFY(au_ok->vue);
        QCOMPARE(au_ok->texte, meme_element);
    }

    // The boxes hold one letter A to Z: lower case is raised, anything else refused, and a
    // letter typed into a filled box replaces it.
    void saisie_data() {
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<QString>("texte");
        QTest::newRow("lower case") << "c"
                                    << "C";
        QTest::newRow("upper case") << "Q"
                                    << "Q";
        QTest::newRow("digit") << "1"
                               << "";
        QTest::newRow("accented") << "é"
                                  << "";
        QTest::newRow("blank") << " "
                               << "";
        // The letter b replaces the A already there instead of being added to it or refused.
        QTest::newRow("second letter replaces") << "ab"
                                                << "B";
        // A refused character does not empty the box: the letter typed before stays.
        QTest::newRow("digit after letter") << "a1"
                                            << "A";
    }
    void saisie() {
        QFETCH(QString, frappe);
        QFETCH(QString, texte);
        d->Tag = 4;
        d->show();
        // Each character goes as the text of a key event without a key code, so that "é" takes the
        // same path as a plain letter.
        for (const QChar c : frappe)
            QTest::sendKeyEvent(QTest::Click, d->controles().ComboBox1->lineEdit(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QCOMPARE(d->controles().ComboBox1->currentText(), texte);
        d->hide();
    }

    // From the keyboard, the first arrow key chooses the first alternative, the next ones move.
    void fleches_dans_les_alternatives() {
        // One entry per key press: the current row, followed by a star if something is selected.
        // This tells a row that is merely current from one that is chosen.
        QStringList choisies;
        montre(4, [&] {
            d->controles().ListBox1->setFocus();
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(d->controles().ListBox1, Qt::Key_Down);
                choisies << QString::number(d->controles().ListBox1->currentRow()) +
                                (d->controles().ListBox1->selectedItems().isEmpty() ? "" : "*");
            }
            QTest::keyClick(d.get(), Qt::Key_Escape);
        });
        // The first press selects row 0 instead of moving past it. Pattern 4 has two alternatives,
        // so the third press stays on row 1.
        QCOMPARE(choisies, (QStringList{"0*", "1*", "1*"}));
    }

    void reouverture() {
        montre(4, [&] {
            d->controles().ComboBox1->setEditText(QStringLiteral("C"));
            d->controles().ComboBox2->setEditText(QStringLiteral("F"));
            d->controles().ListBox1->setCurrentRow(1);
            QTest::mouseClick(d->controles().OKBtn, Qt::LeftButton);
        });
        QCOMPARE(d->libelles, std::string("FCCF"));

        // Starting values that differ from those expected below, so that a choice that never ran
        // cannot pass for a reset dialog.
        int alternatives = -1, choisies = -1;
        QString t1 = QStringLiteral("?"), t2 = QStringLiteral("?");
        const int resultat = montre(9, [&] {
            alternatives = d->controles().ListBox1->count();
            choisies = int(d->controles().ListBox1->selectedItems().size());
            t1 = d->controles().ComboBox1->currentText();
            t2 = d->controles().ComboBox2->currentText();
            QTest::keyClick(d.get(), Qt::Key_Escape);
        });
        QCOMPARE(resultat, int(QDialog::Rejected));
        // Pattern 9 offers six alternatives where pattern 4 had two: the list is filled again for
        // the pattern of each showing.
        QCOMPARE(alternatives, 6);
        QCOMPARE(choisies, 0);
        QCOMPARE(t1, QString());
        QCOMPARE(t2, QString());
        // The cancelled showing leaves no value, although the accepted one before it had set one.
        QVERIFY(d->valeur.empty());
        QCOMPARE(d->libelles, std::string("FCCF"));  // kept until the next accepted choice
    }

    // Each alternative is the pattern's picture with the letters chosen so far, blanks
    // for a box still empty, on the highlight colours when selected.
    void images_des_alternatives_data() {
        QTest::addColumn<bool>("choisie");
        QTest::newRow("plain") << false;
        QTest::newRow("selected") << true;
    }
    void images_des_alternatives() {
        QFETCH(bool, choisie);
        d->Tag = 4;
        d->show();
        d->controles().ComboBox1->setEditText(QStringLiteral("C"));
        const trect r{0, 0, 265, 96};

        // This canvas records the drawing calls, which lets the picture be compared call by call,
        // without pixels.
        canvas_enregistreur vu;
        // Row 1 is the variant that reads "FCCF" when both letters are given. With the second box
        // empty, the F places turn into blanks: " CC ".
        d->ListBox1DrawItem(vu, 1, r, choisie);

        canvas_enregistreur attendu;
        if (choisie) {
            // The colours are set before the fill, as each recorded call is compared together with
            // its brush.
            attendu.brosse.couleur = couleur_surbrillance();
            attendu.police.couleur = couleur_texte_surbrillance();
        }
        attendu.remplit(r);
        dessine_patron(4, attendu, r.top, r.left, r.right, r.bottom, " CC ",
                       choisie ? couleur_texte_surbrillance() : couleur_texte_menu());

        // Checked first, since the loop indexes both lists with the length of one.
        QCOMPARE(vu.appels.size(), attendu.appels.size());
        for (std::size_t i = 0; i < vu.appels.size(); ++i) {
            QCOMPARE(vu.appels[i].texte, attendu.appels[i].texte);
            QCOMPARE(vu.appels[i].args, attendu.appels[i].args);
            QVERIFY(vu.appels[i].stylo == attendu.appels[i].stylo);
            QVERIFY(vu.appels[i].brosse == attendu.appels[i].brosse);
        }
        d->hide();
    }
};

// Written out instead of QTEST_MAIN so that the tests run under the program's own tapplication. It
// is built before the test object and so outlives it, as widgets need an application. The
// arguments go to Qt Test too, which keeps its command-line options working.
int main(int argc, char** argv) {
    tapplication application(argc, argv);
    test_labelling t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_labelling.moc"

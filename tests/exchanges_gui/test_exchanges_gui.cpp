// The window's side of names and redundant entries, through the real widgets: the dialog
// "Noms des éléments" and its refusal of a line break, the dialog "Patrons redondants" and
// what its buttons hand to the window.
#include "model/dialogue_noms_qt.h"
#include "model/dialogue_redondants_qt.h"
#include "modales.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace virol;

class test_exchanges_gui : public QObject {
    Q_OBJECT

private slots:
    // Typed names come back; a letter's accelerator reaches its line; Annuler gives nothing.
    void noms() {
        // Index 0 is letter A, so 1 is B and 2 is C; the same indices pick the lines of the
        // dialog.
        tnoms_elements actuels;
        actuels[1] = "Couche 12";
        std::optional<tnoms_elements> r;
        // Seen inside the dialog, checked once it is closed, so that a failure cannot leave it open.
        QString titre, ligne_b;
        QWidget* focus = nullptr;
        QLineEdit* ligne_c = nullptr;
        // Must be registered before demande(), which gives its result once the dialog is closed:
        // the callback runs in between and has to close the dialog itself.
        outils::sur_modale([&](QWidget* w) {
            auto* d = qobject_cast<tdialogue_noms*>(w);
            // With any other modal window the captured values stay empty, and the checks after
            // demande() fail.
            if (!d) return;
            titre = d->windowTitle();
            ligne_b = d->ligne(1)->text();
            ligne_c = d->ligne(2);
            // An accelerator is delivered to the active window, so the dialog is made active
            // before Alt+C is sent; otherwise the focus might not move to the line of C.
            d->activateWindow();
            QApplication::setActiveWindow(d);
            QTest::keyClick(d, Qt::Key_C, Qt::AltModifier);
            focus = QApplication::focusWidget();
            // Typed one key at a time: QTest's own typing knows only ASCII.
            for (const QChar c : QStringLiteral("Règne d'Ælfred"))
                QTest::sendKeyEvent(QTest::Click, d->ligne(2), Qt::Key_unknown, QString(c), Qt::NoModifier);
            // B had a name on entry. Clearing its line shows that an emptied name comes back as an
            // empty string, not as the old "Couche 12".
            d->ligne(1)->clear();
            QTest::keyClick(d->ligne(2), Qt::Key_Return);
        });
        r = tdialogue_noms::demande(nullptr, actuels);
        QCOMPARE(titre, QStringLiteral("Noms des éléments"));
        QCOMPARE(ligne_b, QStringLiteral("Couche 12"));
        QCOMPARE(focus, static_cast<QWidget*>(ligne_c));
        QVERIFY(r);
        // Compared as std::string bytes, so the accented letters must survive the conversion from
        // the line edit's QString.
        QCOMPARE((*r)[2], std::string("Règne d'Ælfred"));
        QCOMPARE((*r)[1], std::string());

        // Cancelling gives an empty optional, which a caller can tell apart from a set of names
        // that are all empty.
        outils::sur_modale([](QWidget* w) { qobject_cast<tdialogue_noms*>(w)->CancelBtn->click(); });
        QVERIFY(!tdialogue_noms::demande(nullptr, actuels));
    }

    // A pasted line break is refused: a message, the dialog stays open on that line.
    void saut_de_ligne() {
        tdialogue_noms d;
        // Shown with show() instead of demande(), so the test keeps control and can look at the
        // dialog after the refusal.
        d.show();
        d.ligne(4)->setText(QStringLiteral("deux\nlignes"));
        if (!d.ligne(4)->text().contains('\n')) QSKIP("this Qt drops line breaks from a line edit");
        // Set up before the click, because the message box appears as a result of it; boite is
        // filled in later, hence the wait on vue.
        const auto boite = outils::lit_message();
        d.OKBtn->click();
        QTRY_VERIFY(boite->vue);
        QCOMPARE(boite->titre, QStringLiteral("Noms des éléments"));
        QCOMPARE(boite->texte, QStringLiteral("Un nom ne peut pas tenir sur plusieurs lignes."));
        QVERIFY(d.isVisible());
        // 0 is QDialog::Rejected, the value before any answer; accept() would have made it 1.
        QCOMPARE(d.result(), 0);
    }

    // The list follows the document; each button hands its entry to the window, the last
    // button all of them, once.
    void redondants() {
        tmodele m;
        // Entry 3 follows from 1 and 2 (A before B before C), and entry 4 repeats 1. Of the two
        // equal entries the later one is listed, hence {3, 4}.
        for (const char* v : {"A-<<B-", "B-<<C-", "A-<<C-", "A-<<B-"}) m.ajoute_entree({v, {20, "AABB"}});
        m.reconstruit();
        tdialogue_redondants d(m);
        QCOMPARE(d.windowTitle(), QStringLiteral("Patrons redondants"));
        QCOMPARE(d.listees(), (std::vector<int>{3, 4}));
        QVERIFY(d.bouton_retrait(3));
        QCOMPARE(d.bouton_retrait(3)->text(), QStringLiteral("Retirer le patron n°3"));
        QCOMPARE(d.bouton_tous()->text(), QStringLiteral("Retirer les patrons redondants"));
        std::vector<std::size_t> un, tous;
        int appels = 0;
        // Does to the model what a removal needs: reconstruit() is what lets the open dialog
        // refresh its list. The callback gets a zero-based index, while buttons and list use
        // numbers from 1, so button 4 hands over 3.
        d.retire_un = [&](std::size_t i) {
            un.push_back(i);
            m.retire_entree(i);
            m.reconstruit();
        };
        // Records without touching the model, so entry 3 stays listed and the call can be checked
        // alone: number 3 arrives as index 2.
        d.retire_tous = [&](const std::vector<std::size_t>& v) {
            ++appels;
            tous = v;
        };
        d.bouton_retrait(4)->click();
        QCOMPARE(un, std::vector<std::size_t>{3});
        QCOMPARE(d.listees(), std::vector<int>{3});
        d.bouton_tous()->click();
        QCOMPARE(appels, 1);
        QCOMPARE(tous, std::vector<std::size_t>{2});

        // Closes the loop A before B before C before A. Contradictory entries would imply
        // anything, so the dialog lists none and disables the common button.
        m.ajoute_entree({"C-<<A-", {20, "CCAA"}});
        m.reconstruit();
        QVERIFY(d.listees().empty());
        QVERIFY(!d.bouton_tous()->isEnabled());
        QCOMPARE(d.etat()->text(), QStringLiteral("Les patrons sont contradictoires : aucun n'est redondant."));
    }
};

// Supplies main() with a QApplication. The .moc include has to follow because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(test_exchanges_gui)
#include "test_exchanges_gui.moc"

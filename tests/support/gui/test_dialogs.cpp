// The helpers that answer the GUI tests' dialogs wait for the dialog, however late it comes,
// and never act in a test other than the one that asked.
#include "modales.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class test_dialogues : public QObject {
    Q_OBJECT
private slots:
    // A test that waited for a box which never came...
    void boite_jamais_venue() { outils::lit_message(1); }
    // ...leaves its wait behind: the next test's box is answered by the next test's helper.
    void boite_du_test_suivant() {
        const auto vue = outils::lit_message(0);
        QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("V.I.R.O.L. "), QStringLiteral("Vraiment ?"),
                          QMessageBox::Yes | QMessageBox::No);
        boite.exec();
        QVERIFY(vue->vue);
        QVERIFY(boite.clickedButton() != nullptr);
        QCOMPARE(boite.clickedButton()->text().remove(QLatin1Char('&')), vue->boutons.value(0));
    }

    // A loaded machine may show a dialog seconds late: the helper is still there to answer it.
    void boite_tardive() {
        QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("V.I.R.O.L. "), QStringLiteral("Enfin"), QMessageBox::Ok);
        boite.setWindowModality(Qt::ApplicationModal);
        const auto vue = outils::lit_message(0);
        // Stands for the code under test, slow to get there.
        QTimer::singleShot(6000, &boite, &QWidget::show);
        QTRY_VERIFY_WITH_TIMEOUT(vue->vue, 60000);
        QCOMPARE(vue->texte, QStringLiteral("Enfin"));
        QVERIFY(!boite.isVisible());
    }
};

QTEST_MAIN(test_dialogues)
#include "test_dialogs.moc"

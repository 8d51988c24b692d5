// What a user sees of the main window's copies and of the dialogs, through the real widgets:
// the chronology copy's size whatever tab is shown, the dialogs' title-bar buttons and the
// restoring of a minimised one, the labelling dialog's places inside its frames, and the
// position dialog's whole 32-bit range.
#include "banc.h"
#include "choix.h"
#include "modales.h"

#include "dialogs/dialogue_base.h"
#include "dialogs/dialogue_position.h"
#include "dialogs/dlg_etiquettage.h"
#include "graph/graphe.h"
#include "widgets/chronologie.h"
#include "widgets/vue_graphe.h"
#include "window/application.h"
#include "window/apropos.h"
#include "window/choix.h"
#include "window/fenetre_principale.h"
#include "window/fiches.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace virol;

namespace {

using outils::tchoix_fichier;

QSize taille_copiee() {
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    if (d == nullptr) return {};
    return QImage::fromData(d->data(QStringLiteral("image/png")), "PNG").size();
}

}  // namespace

class test_ecran : public QObject {
    Q_OBJECT
private slots:
    // As the program starts: Qt's French texts and the French locale.
    void initTestCase() { installe_francais(*QCoreApplication::instance()); }

    void copie_chronologie_a_la_taille_du_controle();
    void boutons_de_titre_data();
    void boutons_de_titre();
    void dialogue_minimise_revient();
    void etiquettage_dans_ses_cadres();
    void dialogue_fichier_en_francais();
    void question_d_ecrasement();
};

// Right after "Ouvrir...", and after the window was resized while the graph tab was shown, the
// picture has the size the chronology tab's client area has, though that tab was never shown.
void test_ecran::copie_chronologie_a_la_taille_du_controle() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString modele = dossier.filePath(QStringLiteral("m.mod"));
    {
        QFile f(modele);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Modele]\nPatron 0 numero=9\nPatron 0 libelles=AABB\nPatron 0 valeur=A-<<A+<<B-<<B+\n");
    }
    auto choix = std::make_unique<tchoix_fichier>(true);
    choix->a_ouvrir = modele;
    outils::tbanc b(std::move(choix));
    TForm1* f = b.fenetre();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->controles().PageControl1->currentIndex(), 0);
    const auto zone = [f] { return f->controles().PageControl1->currentWidget()->size(); };

    f->controles().Ouvrir1->trigger();
    QCOMPARE(b.modele.nombre_entrees(), std::size_t{1});
    QCOMPARE(f->controles().Chronologie_vue->size(), zone());
    f->controles().Chronologie1->trigger();
    QCOMPARE(taille_copiee(), zone());

    const QSize avant = zone();
    f->resize(f->width() + 150, f->height() + 90);
    QTRY_VERIFY(zone() != avant);
    f->controles().Restriction_items[25]->trigger();  // Z: a rebuild that changes nothing drawn
    f->controles().Chronologie1->trigger();
    QCOMPARE(taille_copiee(), zone());
    QCOMPARE(f->controles().PageControl1->currentIndex(), 0);
}

namespace {

QDialog* dialogue(const tfiches& f, int n) {
    switch (n) {
    case 0: return f.Dlgetiquettage.get();
    case 1: return f.OKBottomDlg.get();
    case 2: return f.AboutBox.get();
    default: return f.OKRightDlg.get();
    }
}

}  // namespace

void test_ecran::boutons_de_titre_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("fermeture");
    QTest::newRow("labelling dialog") << 0 << true;
    QTest::newRow("base dialog") << 1 << true;
    QTest::newRow("about box") << 2 << true;
    QTest::newRow("position dialog") << 3 << false;
}

// A title bar that asks for no minimise, maximise or help button; the position dialog asks
// for none at all.
void test_ecran::boutons_de_titre() {
    QFETCH(int, n);
    QFETCH(bool, fermeture);
    outils::tbanc b;
    const Qt::WindowFlags f = dialogue(*b.fiches, n)->windowFlags();
    QCOMPARE(f & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(f.testFlag(Qt::WindowTitleHint));
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(f.testFlag(Qt::WindowCloseButtonHint), fermeture);
    QCOMPARE(f.testFlag(Qt::WindowSystemMenuHint), fermeture);
}

// A window manager that minimises the modal labelling dialog gets it back at once: the main
// window it blocks would otherwise show nothing to answer.
void test_ecran::dialogue_minimise_revient() {
    outils::tbanc b;
    TDlgetiquettage* d = b.fiches->Dlgetiquettage.get();
    bool vu = false;
    outils::sur_modale([&](QWidget* w) {
        QCOMPARE(w, static_cast<QWidget*>(d));
        w->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY_WITH_TIMEOUT(!(w->windowState() & Qt::WindowMinimized), outils::borne_attente_ms);
        vu = w->isVisible();
        d->reject();
    });
    QVERIFY(!d->etiquette_patron(1).has_value());
    QVERIFY(vu);
}

namespace {

// The topmost row that the frame's shadow line crosses for most of the box's width.
int ligne_du_cadre(QWidget* boite) {
    const QImage im = boite->grab().toImage();
    const QRgb ombre = boite->palette().color(QPalette::Dark).rgb();
    for (int y = 0; y < im.height(); ++y) {
        int n = 0;
        for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == ombre;
        if (n > im.width() / 2) return y;
    }
    return -1;
}

}  // namespace

// The element labels and boxes, and the alternatives, stand at their design places below the
// top line of their frames, not on it.
void test_ecran::etiquettage_dans_ses_cadres() {
    outils::tbanc b;
    TDlgetiquettage* d = b.fiches->Dlgetiquettage.get();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(d->controles().GroupBox1->geometry(), QRect(16, 16, 281, 41));
    QCOMPARE(d->controles().GroupBox2->geometry(), QRect(16, 64, 281, 161));
    QCOMPARE(d->controles().Label1->pos(), QPoint(8, 16));
    QCOMPARE(d->controles().ComboBox1->geometry(), QRect(83, 12, 41, 21));
    QCOMPARE(d->controles().Label2->pos(), QPoint(157, 16));
    QCOMPARE(d->controles().ComboBox2->geometry(), QRect(232, 12, 41, 21));
    QCOMPARE(d->controles().ListBox1->geometry(), QRect(8, 16, 265, 137));

    const int haut1 = ligne_du_cadre(d->controles().GroupBox1), haut2 = ligne_du_cadre(d->controles().GroupBox2);
    QVERIFY2(haut1 >= 0 && haut1 < d->controles().ComboBox1->y() && haut1 < d->controles().Label1->y(),
             qPrintable(QString::number(haut1)));
    QVERIFY2(haut2 >= 0 && haut2 < d->controles().ListBox1->y(), qPrintable(QString::number(haut2)));
    // The caption is written over the line, at the left.
    const QImage im = d->controles().GroupBox1->grab().toImage();
    int encre = 0;
    for (int x = 8; x < 40; ++x) encre += qGray(im.pixel(x, haut1 + 1)) < 100;
    QVERIFY(encre > 0);
    d->hide();
}

// The open dialog writes a file's size and date as the French locale does, not the system's.
void test_ecran::dialogue_fichier_en_francais() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString modele = dossier.filePath(QStringLiteral("m.mod"));
    {
        QFile f(modele);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(153, 'x'));
    }
    const QLocale francais(QLocale::French, QLocale::France);
    QString taille, date;
    outils::sur_modale<QFileDialog>([&](QFileDialog* d) {
        d->setDirectory(dossier.path());
        auto* fichiers = d->findChild<QFileSystemModel*>();
        QVERIFY(fichiers != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(
            fichiers->index(modele).isValid() && fichiers->fileInfo(fichiers->index(modele)).size() == 153,
            outils::borne_attente_ms);
        // What the views show: the file system model, or the dialog's proxy over it.
        QModelIndex i = fichiers->index(modele);
        if (d->proxyModel() != nullptr) i = d->proxyModel()->mapFromSource(i);
        QTRY_VERIFY_WITH_TIMEOUT(!i.siblingAtColumn(3).data().toString().isEmpty(), outils::borne_attente_ms);
        taille = i.siblingAtColumn(1).data().toString();
        date = i.siblingAtColumn(3).data().toString();
        d->reject();
    });
    tchoix_standard choix;
    QVERIFY(!choix.fichier_a_ouvrir(nullptr, QString()).has_value());
    QCOMPARE(taille, francais.formattedDataSize(153));
    QVERIFY(taille.contains(QStringLiteral("octets")));
    QCOMPARE(date, francais.toString(QFileInfo(modele).lastModified(), QLocale::ShortFormat));
}

// Qt's French question before overwriting a file, its first sentence ended with a full stop.
void test_ecran::question_d_ecrasement() {
    QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg("m.mod"),
             QStringLiteral("Le fichier m.mod existe déjà.\nVoulez-vous l'écraser ?"));
    // The other texts still come from Qt's translation.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Ouvrir"));
}

QTEST_MAIN(test_ecran)
#include "test_screen.moc"

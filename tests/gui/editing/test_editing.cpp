// Daily work in the main window through its real widgets: the keyboard (shortcuts shown in the
// menus, Delete in the history, F10), an entry edited in place with the labelling dialog, moved
// up and down, each one undo step; a vertex dragged; the status bar after another model is
// opened; the file dialogs opening in the model's folder.
#include "banc.h"
#include "choix.h"
#include "commands/annulation.h"
#include "dialogs/dlg_etiquettage.h"
#include "graph/graphe.h"
#include "modales.h"
#include "widgets/historique.h"
#include "widgets/vue_graphe.h"
#include "window/choix.h"
#include "window/fenetre_principale.h"

#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using namespace virol;

namespace {

// Pattern 9, variant A-<<A+<<B-<<B+ on A and B, and two more on other letters.
const tentree_modele ab{"A-<<A+<<B-<<B+", {9, "AABB"}};
const tentree_modele cd{"C-<<C+<<D-<<D+", {9, "CCDD"}};
const tentree_modele ef{"E-<<E+<<F-<<F+", {9, "EEFF"}};

void montre(TForm1* f) {
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
}

// Line i of the history selected, the list holding the focus, as a click leaves it.
void choisit(TForm1* f, int i) {
    tliste_historique* l = f->controles().Liste_historique;
    l->setFocus();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rect_ligne(i).center());
    QCOMPARE(l->ligne_choisie(), i);
}

// Closes every modal dialog that opens while it lives, and counts them.
class tguet_dialogues final {
public:
    int vus = 0;
    tguet_dialogues() {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            ++vus;
            d->reject();
        });
        minuterie_.start(10);
    }

private:
    QTimer minuterie_;
};

}  // namespace

class test_editing : public QObject {
    Q_OBJECT
private slots:
    void raccourcis_data();
    void raccourcis();
    void f10_ouvre_le_premier_menu();
    void suppr_retire_la_ligne();
    void modifie_en_place_data();
    void modifie_en_place();
    void monte_et_descend();
    void glisse_un_sommet();
    void marques_de_conflit();
    void statut_du_modele_ouvert();
    void dialogues_dans_le_dossier_du_modele();
};

void test_editing::raccourcis_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("touches");
    QTest::newRow("Nouveau") << "Nouveau1" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Ouvrir") << "Ouvrir1" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Enregistrer") << "Enregistrer1" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Imprimer") << "Imprimer1" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Retirer") << "Retirerunpatron" << QKeySequence(Qt::Key_Delete);
    QTest::newRow("Monter") << "Monter1" << QKeySequence(Qt::CTRL | Qt::Key_Up);
    QTest::newRow("Descendre") << "Descendre1" << QKeySequence(Qt::CTRL | Qt::Key_Down);
}

// Shown beside the item, and the keys reach it from the window.
void test_editing::raccourcis() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, touches);
    outils::tbanc b(std::make_unique<outils::tchoix_fichier>(true));
    TForm1* f = b.fenetre();
    b.pose_tout({ab, cd, ef});
    montre(f);
    choisit(f, 1);
    auto* a = f->findChild<QAction*>(item);
    QVERIFY(a);
    QCOMPARE(a->shortcut(), touches);
    QVERIFY(a->isEnabled());
    QSignalSpy declenche(a, &QAction::triggered);
    // Printing without a printer says so: the box is closed.
    outils::tguetteur_boites boites;
    QTest::keySequence(QApplication::focusWidget(), touches);
    QTRY_COMPARE(declenche.size(), 1);
}

void test_editing::f10_ouvre_le_premier_menu() {
    outils::tbanc b;
    TForm1* f = b.fenetre();
    montre(f);
    QTest::keyClick(f, Qt::Key_F10);
    QTRY_VERIFY(f->controles().Fichier1->isVisible());
    QCOMPARE(f->menuBar()->activeAction(), f->controles().Fichier1->menuAction());
    f->controles().Fichier1->hide();
}

// The line goes, as "Retirer un patron" takes it, in one undo step; Delete elsewhere removes nothing.
void test_editing::suppr_retire_la_ligne() {
    outils::tbanc b;
    TForm1* f = b.fenetre();
    b.pose_tout({ab, cd, ef});
    montre(f);
    choisit(f, 1);
    QTest::keyClick(f->controles().Liste_historique, Qt::Key_Delete);
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "E-<<E+<<F-<<F+"}));
    f->controles().Memo1->setFocus();
    QTest::keyClick(f->controles().Memo1, Qt::Key_Delete);
    QCOMPARE(b.modele.nombre_entrees(), std::size_t{2});
    f->controles().Annuler1->trigger();
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "C-<<C+<<D-<<D+", "E-<<E+<<F-<<F+"}));
}

void test_editing::modifie_en_place_data() {
    QTest::addColumn<bool>("double_clic");
    QTest::newRow("menu item") << false;
    QTest::newRow("double click") << true;
}

// The dialog opens on the entry's pattern, letters and variant; OK replaces the entry at its
// place, rebuilt at once, and one undo brings the old one back.
void test_editing::modifie_en_place() {
    QFETCH(bool, double_clic);
    outils::tbanc b;
    TForm1* f = b.fenetre();
    b.pose_tout({ab, cd});
    montre(f);
    QString lettres, variante;
    int nombre = -1;
    outils::sur_modale<TDlgetiquettage>([&](TDlgetiquettage* d) {
        const auto& c = d->controles();
        lettres = c.ComboBox1->currentText() + c.ComboBox2->currentText();
        nombre = c.ListBox1->count();
        if (c.ListBox1->currentItem()) variante = c.ListBox1->currentItem()->text();
        c.ComboBox2->setCurrentIndex('G' - 'A');
        d->OKBtnClick();
    });
    if (double_clic) {
        tliste_historique* l = f->controles().Liste_historique;
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rect_ligne(1).center());
    } else {
        choisit(f, 1);
        f->controles().Modifierlepatron1->trigger();
    }
    QCOMPARE(lettres, QStringLiteral("CD"));
    QVERIFY(nombre > 0);
    QVERIFY(!variante.isEmpty());
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "C-<<C+<<G-<<G+"}));
    QCOMPARE(b.modele.entree(1).patron.libelles, std::string("CCGG"));
    int i;
    QVERIFY(b.modele.graphe().sommet_de("G-", i) != nullptr);
    QVERIFY(b.modele.graphe().sommet_de("D-", i) == nullptr);
    f->controles().Annuler1->trigger();
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "C-<<C+<<D-<<D+"}));
    QVERIFY(b.modele.graphe().sommet_de("D-", i) != nullptr);
}

// Ctrl+Haut and Ctrl+Bas move the selected entry, which stays selected; the ends disable them.
void test_editing::monte_et_descend() {
    outils::tbanc b;
    TForm1* f = b.fenetre();
    b.pose_tout({ab, cd, ef});
    montre(f);
    tliste_historique* l = f->controles().Liste_historique;
    choisit(f, 2);
    QVERIFY(!f->controles().Descendre1->isEnabled());
    QTest::keyClick(l, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "E-<<E+<<F-<<F+", "C-<<C+<<D-<<D+"}));
    QCOMPARE(l->ligne_choisie(), 1);
    QTest::keyClick(l, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(l->ligne_choisie(), 0);
    QVERIFY(!f->controles().Monter1->isEnabled());
    QTest::keyClick(l, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "E-<<E+<<F-<<F+", "C-<<C+<<D-<<D+"}));
    // Each move one step.
    f->controles().Annuler1->trigger();
    QCOMPARE(b.historique(), (QStringList{"E-<<E+<<F-<<F+", "A-<<A+<<B-<<B+", "C-<<C+<<D-<<D+"}));
    f->controles().Annuler1->trigger();
    f->controles().Annuler1->trigger();
    QCOMPARE(b.historique(), (QStringList{"A-<<A+<<B-<<B+", "C-<<C+<<D-<<D+", "E-<<E+<<F-<<F+"}));
}

// Pressed and moved beyond the drag distance, the vertex follows the pointer and no dialog
// opens; a press released where it was is still the click that opens it.
void test_editing::glisse_un_sommet() {
    outils::tbanc b;
    TForm1* f = b.fenetre();
    b.pose_tout({ab});
    montre(f);
    tsurface_dessin* s = f->controles().Surface_dessin;
    const tsommet* a = b.modele.graphe().sommet(0);
    const QPoint centre(a->borne(0)->x, a->borne(0)->y);
    const QPoint ici = s->vue()->mapTo(s->viewport(), centre);
    {
        tguet_dialogues guet;
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, ici);
        for (int dy = 2; dy <= 40; dy += 2) QTest::mouseMove(s->viewport(), ici + QPoint(0, dy));
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, ici + QPoint(0, 40));
        QTest::qWait(100);
        QCOMPARE(guet.vus, 0);
    }
    QCOMPARE(b.modele.graphe().sommet(0)->borne(0)->y, centre.y() + 40);
    QVERIFY(!b.modele.modifie());

    bool vu = false;
    outils::sur_modale<QDialog>([&](QDialog* d) {
        vu = d == b.fiches->OKRightDlg.get();
        d->reject();
    });
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, ici + QPoint(0, 40));
    QTRY_VERIFY(vu);
}

namespace {

// Pixels of colour c in the right quarter of history line i.
int pixels_en_marge(const QImage& im, const QRect& ligne, QColor c) {
    int n = 0;
    for (int y = ligne.top(); y <= ligne.bottom(); ++y)
        for (int x = ligne.right() - ligne.width() / 4; x <= ligne.right(); ++x) n += im.pixelColor(x, y) == c;
    return n;
}

}  // namespace

// With conflicts, the lines of the minimal contradictory set carry a bar in their margin, and
// the line the sentence under the pane's cursor is charged to an arrow; none without.
void test_editing::marques_de_conflit() {
    outils::tbanc b;
    TForm1* f = b.fenetre();
    montre(f);
    b.pose_tout({ab, cd});
    b.modele.ajoute_entree({"B-<<B+<<A-<<A+", {9, "BBAA"}});
    QVERIFY(!b.modele.bilan().messages.empty());
    QCOMPARE(b.modele.bilan().diagnostic.entrees, (std::vector<int>{1, 3}));
    tliste_historique* l = f->controles().Liste_historique;
    QPlainTextEdit* memo = f->controles().Memo1;
    const QColor barre(220, 0, 0), fleche(128, 0, 0);
    QTextCursor debut(memo->document());
    memo->setTextCursor(debut);
    QTest::qWait(50);  // the list lays its lines out later
    QImage im = l->viewport()->grab().toImage();
    QVERIFY(pixels_en_marge(im, l->rect_ligne(0), barre) > 0);
    QCOMPARE(pixels_en_marge(im, l->rect_ligne(1), barre), 0);
    QVERIFY(pixels_en_marge(im, l->rect_ligne(2), barre) > 0);
    // Every sentence of this report is charged to the third entry.
    QCOMPARE(b.modele.bilan().conflits.front().entree, 3);
    QCOMPARE(pixels_en_marge(im, l->rect_ligne(0), fleche), 0);
    QVERIFY(pixels_en_marge(im, l->rect_ligne(2), fleche) > 0);

    QVERIFY(b.modele.retire_entree(2));
    QVERIFY(b.modele.bilan().messages.empty());
    QTest::qWait(50);
    im = l->viewport()->grab().toImage();
    QCOMPARE(pixels_en_marge(im, l->rect_ligne(0), barre), 0);
    QCOMPARE(pixels_en_marge(im, l->rect_ligne(1), fleche), 0);
}

// A contradictory model opened after one with a graph leaves no text of the closed one.
void test_editing::statut_du_modele_ouvert() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString conflit = dossier.filePath(QStringLiteral("conflit.mod"));
    QFile fichier(conflit);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(
        "[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n"
        "Patron 1 numero=9\r\nPatron 1 libelles=BBAA\r\nPatron 1 valeur=B-<<B+<<A-<<A+\r\n");
    fichier.close();
    auto choix = std::make_unique<outils::tchoix_fichier>(true);
    choix->a_ouvrir = conflit;
    outils::tbanc b(std::move(choix));
    TForm1* f = b.fenetre();
    b.modele.ajoute_entree(cd);
    QCOMPARE(f->texte_statut(), QStringLiteral("C-<<C+<<D-<<D+"));
    b.modele.fixe_modifie(false);
    f->Ouvrir1Click();
    QVERIFY(!b.modele.bilan().messages.empty());
    QCOMPARE(f->texte_statut(), QString());
}

// Open, save and export start in the folder of the current model.
void test_editing::dialogues_dans_le_dossier_du_modele() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("m.mod"));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write("[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n");
    fichier.close();
    outils::tbanc b(std::make_unique<tchoix_standard>());
    TForm1* f = b.fenetre();
    QVERIFY(f->charge_modele(chemin));
    QStringList vus;
    const auto note = [&vus] {
        outils::sur_modale<QFileDialog>([&vus](QFileDialog* d) {
            vus << d->directory().absolutePath();
            d->reject();
        });
    };
    // Opening clears the model first: it goes last.
    note();
    f->ExporterGraphique1Click();
    note();
    f->EnregistrerSous1Click();
    note();
    f->Ouvrir1Click();
    const QString attendu = QFileInfo(chemin).absolutePath();
    QCOMPARE(vus, (QStringList{attendu, attendu, attendu}));
}

QTEST_MAIN(test_editing)
#include "test_editing.moc"

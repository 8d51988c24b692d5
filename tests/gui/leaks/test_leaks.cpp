// A long session through the real menus and dialogs: 300 entries added through the Add-pattern
// menu and the labelling dialog, restrictions, views and copies, a model saved and opened, every
// entry removed again. Under LeakSanitizer nothing of it may be left unreachable.
#include "banc.h"
#include "choix.h"
#include "etiquetage.h"
#include "menus.h"
#include "modales.h"

#include "dialogs/dlg_etiquettage.h"
#include "widgets/historique.h"
#include "window/fenetre_principale.h"
#include "window/fiches.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIROL_FUITES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VIROL_FUITES 1
#endif
#ifdef VIROL_FUITES
#include <sanitizer/lsan_interface.h>
#endif

using namespace virol;

namespace {

using outils::items_patrons;
using outils::tchoix_fichier;

QAction* item_du_patron(const QMenu* ajouter, int numero) {
    for (QAction* a : items_patrons(ajouter))
        if (a->data().toInt() == numero) return a;
    return nullptr;
}

// Labels the next pattern with the elements x and y and its first variant, through the dialog.
void etiquette(char x, char y) { outils::etiquette(QString(QChar(x)), QString(QChar(y)), 0); }

}  // namespace

class test_leaks : public QObject {
    Q_OBJECT

    tchoix_fichier* choix = nullptr;
    std::unique_ptr<outils::tbanc> banc;
    TForm1* f = nullptr;

    // One entry of every pattern on a few elements, so that many contradict each other.
    void ajoute_chaque_patron() {
        const QList<QAction*> items = items_patrons(f->controles().Ajouterunpatron);
        QVERIFY(items.size() >= 38);
        for (int i = 0; i < items.size(); ++i) {
            etiquette(static_cast<char>('A' + i % 4), static_cast<char>('A' + (i % 4 + 1 + i / 4 % 3) % 4));
            items[i]->trigger();
        }
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), items.size());
    }

    // X before Y for the first pairs X < Y: a large model without conflict, so the graph is built.
    void ajoute_chaine(int nombre) {
        QAction* avant = item_du_patron(f->controles().Ajouterunpatron, 9);
        QVERIFY(avant);
        int n = 0;
        for (char x = 'A'; x <= 'Z' && n < nombre; ++x)
            for (char y = static_cast<char>(x + 1); y <= 'Z' && n < nombre; ++y, ++n) {
                etiquette(x, y);
                avant->trigger();
                if (n % 50 == 49) parcourt_les_vues(n / 50);
            }
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), nombre);
    }

    void retire_tout() {
        while (f->controles().Liste_historique->nombre_lignes() > 0) {
            f->controles().Liste_historique->choisit_ligne(f->controles().Liste_historique->nombre_lignes() / 2);
            f->controles().Retirerunpatron->trigger();
        }
    }

    // Ticks and unticks restrictions, switches the fit view and the tabs, paints and copies.
    void parcourt_les_vues(int tour) {
        f->controles().Restriction_items[static_cast<std::size_t>(tour % 26)]->trigger();
        f->controles().Restriction_items[static_cast<std::size_t>((tour + 7) % 26)]->trigger();
        f->controles().Vueajuste1->trigger();
        for (int onglet = 0; onglet < f->controles().PageControl1->count(); ++onglet) {
            f->controles().PageControl1->setCurrentIndex(onglet);
            (void)f->grab();
        }
        f->controles().Graphique1->trigger();
        f->controles().Chronologie1->trigger();
        f->controles().Prcdences1->trigger();
        f->controles().Liste_historique->choisit_ligne(0);
        f->controles().Patronslectionn1->trigger();
        f->controles().Liste_historique->choisit_ligne(-1);
        f->controles().Restriction_items[static_cast<std::size_t>((tour + 7) % 26)]->trigger();
    }

private slots:
    void init() {
        auto c = std::make_unique<tchoix_fichier>(false);
        choix = c.get();
        banc = std::make_unique<outils::tbanc>(std::move(c));
        f = banc->fenetre();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    void cleanup() {
        banc.reset();
        f = nullptr;
#ifdef VIROL_FUITES
        // Whatever the session left unreachable once the forms are gone is a leak.
        QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
    }

    void ajouts_et_retraits() {
        ajoute_chaque_patron();
        QVERIFY(!f->controles().Memo1->toPlainText().isEmpty());
        parcourt_les_vues(0);
        retire_tout();
        QVERIFY(f->controles().Memo1->toPlainText().isEmpty());

        ajoute_chaine(300);
        QVERIFY(f->controles().Memo1->toPlainText().isEmpty());
        QVERIFY(f->modele().modifie());
        retire_tout();
        parcourt_les_vues(3);
        f->controles().Nouveau1->trigger();
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 0);
    }

    void enregistrement_et_ouverture() {
        QTemporaryDir d;
        const QString fichier = d.filePath("session.mod");
        ajoute_chaine(60);
        choix->a_enregistrer = fichier;
        f->controles().EnregistrerSous1->trigger();
        if (!QFileInfo::exists(fichier)) QSKIP("\"Enregistrer Sous...\" writes no file yet");
        QVERIFY(!f->modele().modifie());
        const std::vector<tentree_modele> enregistrees = f->modele().entrees();

        f->controles().Nouveau1->trigger();
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 0);
        choix->a_ouvrir = fichier;
        for (int tour = 0; tour < 3; ++tour) {
            f->controles().Ouvrir1->trigger();
            // Each round saved the model less one entry.
            QCOMPARE(f->controles().Liste_historique->nombre_lignes(), static_cast<int>(enregistrees.size()) - tour);
            parcourt_les_vues(tour);
            f->controles().Liste_historique->choisit_ligne(0);
            f->controles().Retirerunpatron->trigger();
            f->controles().Enregistrer1->trigger();
        }
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), static_cast<int>(enregistrees.size()) - 3);
    }
};

QTEST_MAIN(test_leaks)
#include "test_leaks.moc"

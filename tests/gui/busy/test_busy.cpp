// A rebuild or any slow step that lasts: the busy cursor shows, the window goes on repainting,
// it does not close meanwhile, and the model ends as the quick path leaves it.
#include "banc.h"
#include "choix.h"
#include "modales.h"
#include "model/fichier_modele.h"
#include "window/attente.h"

#include <QPlainTextEdit>
#include <QtTest>

#include <chrono>
#include <functional>
#include <thread>

using namespace virol;

namespace {

using outils::tchoix_fichier;

// Three entries that rewrite each other hundreds of times a round: a replay of seconds.
std::vector<tentree_modele> cascade(int n) {
    const char* cycle[] = {"A-<<A+<<B+", "D+==B+==A+==C+", "A-<<A-==C+<=B-"};
    std::vector<tentree_modele> r;
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r.push_back({cycle[i % 3], {9, "ABCD"}});
    return r;
}

// What a timer sees while the step runs: it only fires when the window processes events.
struct tobservation {
    int tours = 0;
    bool curseur_occupe = false;
    int peintures = 0;
};

class tcompteur_peintures final : public QObject {
public:
    explicit tcompteur_peintures(QWidget* fenetre) : fenetre_(fenetre) { qApp->installEventFilter(this); }
    ~tcompteur_peintures() override { qApp->removeEventFilter(this); }
    int peintures = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Paint && w && (w == fenetre_ || fenetre_->isAncestorOf(w))) ++peintures;
        return false;
    }

private:
    QWidget* fenetre_;
};

tobservation pendant(TForm1* f, const std::function<void()>& etape, const std::function<void()>& a_chaque_tour = {}) {
    tobservation o;
    tcompteur_peintures compteur(f);
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        ++o.tours;
        const QCursor* c = QGuiApplication::overrideCursor();
        if (c && c->shape() == Qt::WaitCursor) o.curseur_occupe = true;
        f->update();
        if (a_chaque_tour) a_chaque_tour();
    });
    minuterie.start(20);
    etape();
    minuterie.stop();
    o.peintures = compteur.peintures;
    return o;
}

}  // namespace

class test_attente : public QObject {
    Q_OBJECT

    tchoix_fichier* choix_ = nullptr;
    std::unique_ptr<outils::tbanc> banc_;
    TForm1* f_ = nullptr;

private slots:
    void init() {
        auto c = std::make_unique<tchoix_fichier>(false);
        choix_ = c.get();
        banc_ = std::make_unique<outils::tbanc>(std::move(c));
        f_ = banc_->fenetre();
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
    }
    void cleanup() { banc_.reset(); }

    void reconstruction_longue() {
        banc_->pose_tout(cascade(30000));
        bool fermee = false;
        const tobservation o = pendant(
            f_, [&] { f_->modele().reconstruit(); }, [&] { fermee |= !f_->close(); });
        QVERIFY(o.tours > 0);
        QVERIFY(o.curseur_occupe);
        QVERIFY(o.peintures > 0);
        QVERIFY(fermee);
        QVERIFY(f_->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        // The same result as a rebuild on the spot.
        tgrille grille;
        tgraphe graphe;
        const tbilan_reconstruction attendu = virol::reconstruit(grille, graphe, f_->modele().valeurs(), {});
        const tbilan_reconstruction& bilan = f_->modele().bilan();
        QCOMPARE(bilan.messages, attendu.messages);
        QCOMPARE(bilan.conflits_omis, attendu.conflits_omis);
        QVERIFY(f_->modele().grille().case_(0, 1) == grille.case_(0, 1));
        QVERIFY(!f_->controles().Memo1->toPlainText().isEmpty());
    }

    // The read of a 16 MB file now ends well within the moment before the cursor shows, so
    // a slow step stands for a read from a slow disk: same cursor, repaints, result, error.
    void etape_lente() {
        bool occupe = false;
        bool vu_occupe = false;
        const tobservation o = pendant(
            f_,
            [&] {
                QCOMPARE(en_attendant(occupe,
                                      [] {
                                          std::this_thread::sleep_for(std::chrono::milliseconds(500));
                                          return 42;
                                      }),
                         42);
            },
            [&] { vu_occupe |= occupe; });
        QVERIFY(o.curseur_occupe);
        QVERIFY(o.peintures > 0);
        QVERIFY(vu_occupe);
        QVERIFY(!occupe);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY_THROWS_EXCEPTION(techec_lecture, en_attendant(occupe, []() -> int {
                                     std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                     throw techec_lecture("/lent.mod");
                                 }));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A save runs beside the window like a read: a large model saved while the window goes
    // on; once it has lasted, with the busy cursor and repaints. The file and the model end as
    // a quick save leaves them.
    void enregistrement_long() {
        QTemporaryDir d;
        const std::size_t n = 180000;  // near the size limit of a model file
        banc_->pose_tout(std::vector<tentree_modele>(n, tentree_modele{"A-<<B-<<A+<<B+", {9, "AABB"}}));
        choix_->a_enregistrer = d.filePath("grand.mod");
        QElapsedTimer duree;
        duree.start();
        const tobservation o = pendant(f_, [&] { f_->controles().EnregistrerSous1->trigger(); });
        const qint64 ms = duree.elapsed();
        QCOMPARE(charge_modele(d.filePath("grand.mod").toStdString()).size(), n);
        QVERIFY(!f_->modele().modifie());
        QCOMPARE(f_->modele().fichier_courant(), d.filePath("grand.mod").toStdString());
        QVERIFY(!QGuiApplication::overrideCursor());
        // How long a save lasts depends on the disk: the cursor is only owed past the moment.
        if (ms > 400) {
            QVERIFY(o.curseur_occupe);
            QVERIFY(o.peintures > 0);
        }
        qInfo("saved %zu entries in %lld ms", n, static_cast<long long>(ms));
    }

    // A read that fails on the other thread shows its error in the box as before.
    void lecture_refusee() {
        QTemporaryDir d;
        choix_->a_ouvrir = d.path();
        outils::tguetteur_boites boites;
        f_->controles().Ouvrir1->trigger();
        QCOMPARE(boites.textes.size(), 1);
        QVERIFY(boites.textes[0].startsWith(QStringLiteral("Impossible de lire ") + d.path()));
        QVERIFY(f_->modele().fichier_courant().empty());
    }
};

QTEST_MAIN(test_attente)
#include "test_busy.moc"

// Large and hostile model files open, or are refused with a reason, without a hang; a save that
// the file system refuses leaves the previous file byte for byte as it was.
#include "fichiers_hostiles.h"
#include "model/fichier_modele.h"
#include "model/reconstruction.h"
#include "platform/fichier_ini.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virol;
using namespace virol::essai;

namespace {

std::string chemin(const QString& f) { return f.toStdString(); }

// QVERIFY and QCOMPARE return only from this helper: on a failed write the test is marked as
// failed, but the calling slot goes on. The length comes from the string's size, not from a
// terminator, so a NUL byte inside the data reaches the file.
void ecrit(const QString& f, const std::string& octets) {
    QFile q(f);
    QVERIFY(q.open(QIODevice::WriteOnly));
    QCOMPARE(q.write(octets.data(), static_cast<qint64>(octets.size())), static_cast<qint64>(octets.size()));
}

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray contenu(const QString& f) {
    QFile q(f);
    return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}

// Hidden entries are listed too, so a temporary file left behind under a dotted name shows up.
// QDir sorts by name by default, which lets two lists be compared directly.
QStringList fichiers(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The status text of the chain model: one path through every endpoint, A- to Z+.
QString statut_chaine() {
    QString s;
    // The separator goes before every pair but the first, giving "A-<<A+<<B-<<B+" and so on up to
    // "Z-<<Z+".
    for (char x = 'A'; x <= 'Z'; ++x) s += QString(s.isEmpty() ? "" : "<<") + x + "-<<" + x + "+";
    return s;
}

// bruit(0) measures what is written besides the junk, and taking it from n makes the whole file n
// bytes long. This holds as long as that part does not change with n; n must not be smaller than
// it, or the unsigned subtraction wraps.
std::string taille_exacte(std::size_t n) {
    const std::size_t queue = bruit(0).size();
    return bruit(n - queue);
}

std::vector<tentree_modele> modele(int n) {
    std::vector<tentree_modele> r;
    r.reserve(static_cast<std::size_t>(n));
    const auto d = declarations_chaine();
    // The declarations are reused in a cycle: with 5 of them, entry 7 would take number 2. The
    // list must not be empty, as its size is the divisor.
    for (int i = 0; i < n; ++i) r.push_back({d[static_cast<std::size_t>(i) % d.size()], {9, "ABAB"}});
    return r;
}

// Builds the file content for the "genre" column of the data table. A name that is not listed
// gives an empty file, so a new row needs its branch here.
std::string octets_de(const QString& genre) {
    if (genre == "chain") return section_chaine(20000);
    if (genre == "upper case") return section_chaine(325, true);
    if (genre == "1 MB value") return valeur_geante(1 << 20);
    if (genre == "junk") return bruit(10 << 20);
    // The NUL is added as a char, which appends one byte; as a string literal it would append
    // nothing.
    if (genre == "NUL") return section_chaine(2) + '\0' + section_chaine(1);
    if (genre == "UTF-16") return utf16(section_chaine(3));
    if (genre == "at limit") return taille_exacte(taille_fichier_maximale);
    if (genre == "over limit") return taille_exacte(taille_fichier_maximale + 1);
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name; that slot then runs once for each row.
class test_robustness : public QObject {
    Q_OBJECT

private slots:
    void fichiers_hostiles_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<int>("nombre");      // entries read; -1 when refused
        QTest::addColumn<QString>("raison");  // why it is refused
        QTest::addColumn<QString>("statut");  // status text after the rebuild, when checked

        QTest::newRow("20,000 entries") << "chain" << 20000 << "" << statut_chaine();
        QTest::newRow("keys and section in upper case") << "upper case" << 325 << "" << statut_chaine();
        QTest::newRow("a value of 1 MB") << "1 MB value" << 1 << "" << statut_chaine();
        QTest::newRow("10 MB of junk before the section") << "junk" << 2 << ""
                                                          << "";
        // This row and the next pin the limit as inclusive: a file of taille_fichier_maximale
        // bytes is read, one more byte is refused.
        QTest::newRow("a file exactly at the size limit") << "at limit" << 2 << ""
                                                          << "";
        QTest::newRow("one byte over the size limit") << "over limit" << -1 << "fichier trop volumineux"
                                                      << "";
        QTest::newRow("a NUL byte") << "NUL" << -1 << "ce n'est pas un fichier texte"
                                    << "";
        QTest::newRow("UTF-16 text") << "UTF-16" << -1 << "ce n'est pas un fichier texte"
                                     << "";
    }
    // Refused files must give the same message from the library and from the command-line checker;
    // accepted ones are read, counted and rebuilt into a graph without conflict.
    void fichiers_hostiles() {
        QFETCH(QString, genre);
        QFETCH(int, nombre);
        QFETCH(QString, raison);
        QFETCH(QString, statut);
        QTemporaryDir d;
        const QString f = d.filePath("m.mod");
        ecrit(f, octets_de(genre));
        const QByteArray avant = contenu(f);

        if (nombre < 0) {
            const QString message = "Impossible de lire " + f + " : " + raison;
            // Stays empty if nothing is thrown, so a file that is wrongly accepted fails the
            // comparison below.
            QString lu;
            try {
                charge_modele(chemin(f));
            } catch (const techec_lecture& e) {
                lu = QString::fromUtf8(e.what());
            }
            QCOMPARE(lu, message);

            QProcess p;
            p.start(VIROL_CHECK_BIN, {f});
            // The wait is bounded to 60 seconds, so a checker that hangs fails the test instead of
            // blocking it.
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 2);
            QCOMPARE(QString::fromUtf8(p.readAllStandardError()), "virol-check : " + message + "\n");
            // Neither the library nor the checker may have touched the file they refused.
            QCOMPARE(contenu(f), avant);
            return;
        }

        const std::vector<tentree_modele> entrees = charge_modele(chemin(f));
        QCOMPARE(static_cast<int>(entrees.size()), nombre);
        std::vector<std::string> valeurs;
        valeurs.reserve(entrees.size());
        for (const auto& e : entrees) valeurs.push_back(e.valeur);
        tgrille grille;
        tgraphe graphe;
        const auto bilan = reconstruit(grille, graphe, valeurs, {});
        QVERIFY(bilan.conflits.empty());
        QVERIFY(bilan.graphe_construit);
        // An empty status column means "not checked"; the rows with junk look at the last entry
        // instead, which shows that the section behind it was read to its end.
        if (!statut.isEmpty()) QCOMPARE(QString::fromLatin1(graphe.statut()), statut);
        if (genre == "junk" || genre == "at limit")
            QCOMPARE(QString::fromLatin1(entrees.back().valeur), QStringLiteral("C-<<A-<<A+==C+"));
    }

    // Only the first section of a name is read; a save leaves one, holding the model.
    void section_en_double() {
        QTemporaryDir d;
        const QString f = d.filePath("m.mod");
        ecrit(f, section_chaine(2) + "[Autre]\r\ncle=valeur\r\n" + section_chaine(5, false, 10));
        auto entrees = charge_modele(chemin(f));
        // Two entries, not seven: the second section is not merged into the first.
        QCOMPARE(entrees.size(), std::size_t{2});
        QCOMPARE(QString::fromLatin1(entrees[1].valeur), QStringLiteral("A-<<A+<<C-<<C+"));

        entrees.push_back({"Z-<<Y-", {3, "ZZYY"}});
        enregistre_modele(chemin(f), entrees);
        const QByteArray apres = contenu(f);
        // The duplicate header must be gone after the save, while the unrelated section between
        // the two stays byte for byte.
        QCOMPARE(apres.count("[Modele]"), 1);
        QVERIFY(apres.contains("[Autre]\r\ncle=valeur\r\n"));
        QVERIFY(!apres.contains("Patron 3 "));
        const auto relues = charge_modele(chemin(f));
        QCOMPARE(relues.size(), std::size_t{3});
        QCOMPARE(QString::fromLatin1(relues[2].valeur), QStringLiteral("Z-<<Y-"));
    }

    // These three entries, repeated, rewrite hundreds of cells each time round: a few thousand
    // entries would make millions of sentences without the bound on what is kept.
    void conflits_sans_fin() {
        const std::vector<std::string> cycle{"A-<<A+<<B+", "D+==B+==A+==C+", "A-<<A-==C+<=B-"};
        std::vector<std::string> valeurs;
        valeurs.reserve(3000);
        for (int i = 0; i < 3000; ++i) valeurs.push_back(cycle[static_cast<std::size_t>(i) % 3]);
        std::size_t enregistrements = 0;
        tgrille seule;
        for (const std::string& v : valeurs) {
            seule.declare(v);
            // The conflict list is flat, with six elements to a conflict. It is emptied after each
            // declaration, so each conflict is counted once and the list stays short over 3000
            // entries.
            enregistrements += seule.conflits().size() / 6;
            seule.vide_conflits();
        }
        // Makes sure the bound is really exceeded; otherwise the checks on omitted conflicts would
        // prove nothing and the subtraction below could wrap.
        QVERIFY(enregistrements > 10 * max_conflits_rapportes);

        tgrille grille;
        tgraphe graphe;
        const auto bilan = reconstruit(grille, graphe, valeurs, {});
        QCOMPARE(bilan.conflits.size(), max_conflits_rapportes);
        QCOMPARE(bilan.conflits_omis, enregistrements - max_conflits_rapportes);
        // Two messages for each conflict kept, then the line counting the omitted ones, then an
        // empty one. With a bound of 100 that would be 202 messages, the count being at index 200.
        QCOMPARE(bilan.messages.size(), 2 * max_conflits_rapportes + 2);
        QCOMPARE(QString::fromStdString(bilan.messages[2 * max_conflits_rapportes]),
                 QString("Et %1 autres conflits, non affichés.").arg(bilan.conflits_omis));
        QVERIFY(bilan.messages.back().empty());
        QVERIFY(!bilan.graphe_construit);
        // The grid still shows the whole replay.
        for (int i = 0; i < nb_bornes; ++i)
            for (int j = 0; j < nb_bornes; ++j) QCOMPARE(grille.case_(i, j), seule.case_(i, j));
    }

    // What the program writes it must be able to open again.
    void sauvegarde_trop_grande() {
        QTemporaryDir d;
        const QString f = d.filePath("m.mod");
        // A small valid save comes first, so that there is a previous file to preserve.
        enregistre_modele(chemin(f), modele(3));
        const QByteArray avant = contenu(f);
        // The value alone fills the limit, so the section header and the key push the file over
        // it.
        std::vector<tentree_modele> gros{{std::string(taille_fichier_maximale, 'A'), {1, "AAAA"}}};
        QVERIFY_THROWS_EXCEPTION(techec_ecriture, enregistre_modele(chemin(f), gros));
        QCOMPARE(contenu(f), avant);
        // No temporary file may remain beside the model after the refusal.
        QCOMPARE(fichiers(d.path()), QStringList{"m.mod"});
    }

    // Empty entries between two declarations must not shift the windows in which the second one
    // is read: its edges are the same as without them.
    void fenetres_decalees_data() {
        QTest::addColumn<QStringList>("valeurs");
        QTest::addColumn<QString>("statut");
        QTest::newRow("in step") << QStringList{"D+==F+", "C+<=F+C+<<D+"} << "C-  D-  F-  C+<=D+==F+";
        QTest::newRow("after three empty entries")
            << QStringList{"D+==F+", "", "", "", "C+<=F+C+<<D+"} << "C-  D-  F-  C+<=D+==F+";
    }
    void fenetres_decalees() {
        QFETCH(QStringList, valeurs);
        QFETCH(QString, statut);
        std::vector<std::string> v;
        // Empty strings are passed on as they are; dropping them would make both rows the same
        // test.
        for (const QString& s : valeurs) v.push_back(s.toStdString());
        tgrille grille;
        tgraphe graphe;
        QVERIFY(reconstruit(grille, graphe, v, {}).graphe_construit);
        QCOMPARE(QString::fromLatin1(graphe.statut()), statut);
    }

    void sauvegarde_refusee_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        // A writable file in a read-only folder is saved in place: here the file is not writable either.
        QTest::newRow("read-only folder and file") << "read-only folder"
                                                   << "permission refusée";
        QTest::newRow("read-only file system") << "read-only file system"
                                               << "système de fichiers en lecture seule";
        QTest::newRow("full file system") << "full"
                                          << "plus de place sur le périphérique";
        QTest::newRow("file system without room for the new file") << "almost full"
                                                                   << "plus de place sur le périphérique";
    }
    // A small model is saved while the place is still writable, then the place is made to refuse
    // writes, and a larger save is tried. The order matters: the first save must succeed for there
    // to be a file to compare.
    void sauvegarde_refusee() {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        QTemporaryDir d;
        // QTemporaryDir creates its folder for the owner alone; the child running as another user
        // must be able to pass through it to reach the model.
        QVERIFY(::chmod(chemin(d.path()).c_str(), 0755) == 0);
        QString dossier = d.path();
        bool monte = false;
        if (cas != "read-only folder") {
            // Only a small file system of our own can be filled, or made read-only, safely.
            dossier = d.filePath("fs");
            QVERIFY(QDir(d.path()).mkdir("fs"));
            if (::mount("tmpfs", chemin(dossier).c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
                QSKIP("mounting a small file system needs root");
            monte = true;
        }
        // Unmounts on every way out, since a failed QVERIFY or QCOMPARE returns at once. Being
        // declared after the temporary folder, it is destroyed before it, so the mount is gone
        // when the folder is deleted. MNT_DETACH works even if something still uses the mount.
        struct demontage {
            std::string dossier;
            bool actif;
            ~demontage() {
                if (actif) ::umount2(dossier.c_str(), MNT_DETACH);
            }
        } garde{chemin(dossier), monte};

        const QString f = dossier + "/m.mod";
        enregistre_modele(chemin(f), modele(4));
        const QByteArray avant = contenu(f);
        if (cas == "full" || cas == "almost full") {
            // Fill what is left, then give back a little when the old file should fit but not the new.
            QFile remplissage(dossier + "/remplissage");
            // Unbuffered, so that a full file system shows in the result of the write itself and
            // ends the loops below.
            QVERIFY(remplissage.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray bloc(4096, 'x');
            while (remplissage.write(bloc) == bloc.size()) {}
            // Single bytes use up whatever a whole block of 4096 no longer fitted into.
            while (remplissage.write("x", 1) == 1) {}
            remplissage.close();
            if (cas == "almost full") QVERIFY(remplissage.resize(remplissage.size() - 4096));
        }
        if (cas == "read-only file system")
            QVERIFY(::mount("tmpfs", chemin(dossier).c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        if (cas == "read-only folder") {
            QVERIFY(::chmod(chemin(f).c_str(), 0644) == 0);
            QVERIFY(::chmod(chemin(dossier).c_str(), 0555) == 0);
        }
        // Taken after the filler file is made, so the final comparison shows only what the refused
        // save added or removed.
        const QStringList presents = fichiers(dossier);

        // Root ignores permission bits, so the folder case runs as an ordinary user in a child.
        const bool en_enfant = cas == "read-only folder" && ::geteuid() == 0;
        const std::string cible = chemin(f);
        // The result is a number because a child process can hand back only its exit status: 0 for
        // a refusal with the exact message, 3 for another message, 4 if the save went through. The
        // child adds 5 when it cannot change user.
        const auto essaie = [&]() -> int {
            try {
                enregistre_modele(cible, modele(300));
            } catch (const techec_ecriture& e) {
                return std::string(e.what()) == "Impossible d'écrire dans " + cible + " : " + raison.toStdString() ? 0
                                                                                                                   : 3;
            }
            return 4;
        };
        int resultat;
        if (en_enfant) {
            const pid_t pid = ::fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                // The group is changed first, because once the user is no longer root it may not
                // be. The child leaves through _exit, which runs no destructors, so it does not
                // delete the temporary folder that the parent still needs.
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(5);
                ::_exit(essaie());
            }
            int etat = 0;
            QCOMPARE(::waitpid(pid, &etat, 0), pid);
            // The exit status has a meaning only if the child ended normally, not by a signal.
            QVERIFY(WIFEXITED(etat));
            resultat = WEXITSTATUS(etat);
        } else {
            resultat = essaie();
        }
        // Write permission is given back before the comparisons, which may return early; without
        // it an ordinary user could not delete the folder's content.
        if (cas == "read-only folder") ::chmod(chemin(dossier).c_str(), 0755);

        QCOMPARE(resultat, 0);
        QCOMPARE(contenu(f), avant);
        QCOMPARE(fichiers(dossier), presents);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(test_robustness)
#include "test_robustness.moc"

// Saving a file: what another user can see during a save, what a shared file keeps, where a
// save goes in place, which links it follows, what a crash leaves and what the next save
// removes, and how a change by another program is noticed. Steps that need a second user run
// in a child process that takes that user's ids, which only root can give it.
#include "model/fichier_modele.h"
#include "platform/ecriture_sure.h"
#include "platform/fichier_ini.h"

#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace virol;

namespace {

std::string octets(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }
std::string chemin(const QString& c) { return octets(c.toUtf8()); }

QByteArray contenu(const QString& c) {
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void ecrit(const QString& c, const QByteArray& b) {
    QFile f(c);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}
QStringList fichiers(const QString& dossier) {
    QStringList l = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}
struct stat etat(const QString& c) {
    struct stat st {};
    ::lstat(c.toUtf8().constData(), &st);
    return st;
}
void possede(const QString& c, uid_t u, gid_t g, mode_t m) {
    QVERIFY(::lchown(c.toUtf8().constData(), u, g) == 0);
    if (!QFileInfo(c).isSymLink()) QVERIFY(::chmod(c.toUtf8().constData(), m) == 0);
}

// Ids no account uses, for the owner of a shared file, a member of its group, and a stranger.
struct tcomptes {
    uid_t proprietaire = 0, membre = 0, etranger = 0;
    gid_t groupe = 0, groupe_membre = 0;
};
tcomptes comptes_libres() {
    tcomptes c;
    std::vector<uid_t> libres;
    for (uid_t u = 64600; u > 60000 && libres.size() < 5; --u)
        if (!::getpwuid(u) && !::getgrgid(u)) libres.push_back(u);
    c.proprietaire = libres.at(0);
    c.membre = libres.at(1);
    c.etranger = libres.at(2);
    c.groupe = libres.at(3);
    c.groupe_membre = libres.at(4);
    return c;
}

constexpr int code_sans_droits = 77;

// Runs the step as that user in a child process: its exit status, 0 for success; the step's own
// state folder lies in etat. code_sans_droits when the ids cannot be taken.
int en_tant_que(uid_t u, gid_t g, std::vector<gid_t> groupes, const QString& etat, const std::function<int()>& etape) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(groupes.size(), groupes.data()) != 0 || ::setresgid(g, g, g) != 0 || ::setresuid(u, u, u) != 0)
            ::_exit(code_sans_droits);
        ::setenv("XDG_STATE_HOME", etat.toUtf8().constData(), 1);
        ::_exit(etape());
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

// The step dies at the first byte it writes past limite, as a kill during the save would.
int interrompu_a(off_t limite, const std::function<void()>& etape) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit r{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_DFL);
        try {
            etape();
        } catch (...) {}
        ::_exit(0);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return WIFSIGNALED(statut) ? WTERMSIG(statut) : 0;
}

// An access ACL in the kernel's xattr form: owner, one named user, group, mask, others.
QByteArray acl(uid_t utilisateur, int droits) {
    QByteArray r;
    auto u32 = [&r](quint32 v) { r.append(reinterpret_cast<const char*>(&v), 4); };
    auto entree = [&](quint16 tag, quint16 perm, quint32 id) {
        r.append(reinterpret_cast<const char*>(&tag), 2);
        r.append(reinterpret_cast<const char*>(&perm), 2);
        u32(id);
    };
    u32(2);
    entree(0x01, 6, ~0u);
    entree(0x02, static_cast<quint16>(droits), utilisateur);
    entree(0x04, 6, ~0u);
    entree(0x10, 6, ~0u);
    entree(0x20, 4, ~0u);
    return r;
}
QByteArray attribut(const QString& c, const char* nom) {
    char b[256];
    const ssize_t n = ::lgetxattr(c.toUtf8().constData(), nom, b, sizeof b);
    return n < 0 ? QByteArray() : QByteArray(b, n);
}

bool root() { return ::geteuid() == 0; }
#define EXIGE_ROOT() \
    if (!root()) QSKIP("needs root to act as a second user")

}  // namespace

class test_saving : public QObject {
    Q_OBJECT

    QTemporaryDir racine_;
    QString etat_;  // copies of in-place saves, ours and the other users'
    tcomptes c_;

    // A fresh folder every user may enter.
    QString dossier(const QString& nom, mode_t mode = 0755) {
        QString d = racine_.filePath(nom);
        QDir().mkpath(d);
        ::chmod(d.toUtf8().constData(), mode);
        return d;
    }
    // Each user has a primary group of the same number and a state folder of its own; the
    // member also belongs to the shared file's group.
    QString etat_de(uid_t u) const { return etat_ + "/" + QString::number(u); }
    int comme(uid_t u, const std::function<int()>& etape) {
        const std::vector<gid_t> groupes = u == c_.membre ? std::vector<gid_t>{c_.groupe} : std::vector<gid_t>{};
        return en_tant_que(u, u, groupes, etat_de(u), etape);
    }
    static int sauve(const QString& f, const QByteArray& b) {
        try {
            ecrit_fichier(chemin(f), octets(b));
            return 0;
        } catch (const terreur_systeme_ecriture& e) {
            return e.code().category() == categorie_ecriture() ? 10 + e.code().value() : 1;
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(racine_.isValid());
        ::chmod(racine_.path().toUtf8().constData(), 0755);
        etat_ = dossier("etat", 01777);
        qputenv("XDG_STATE_HOME", etat_de(::geteuid()).toUtf8());
        c_ = comptes_libres();
    }

    // Every case runs as a user with no rights over the other's files: root bypasses them.
    void fichier_partage_garde_proprietaire_groupe_acl_et_liens_data() {
        QTest::addColumn<mode_t>("mode_dossier");  // the folder is the file owner's
        QTest::addColumn<mode_t>("mode");
        QTest::addColumn<bool>("avec_acl");
        QTest::addColumn<bool>("lie");
        QTest::newRow("group-writable folder") << mode_t(0775) << mode_t(0664) << false << false;
        QTest::newRow("with an ACL") << mode_t(0775) << mode_t(0664) << true << false;
        QTest::newRow("hard-linked") << mode_t(0775) << mode_t(0664) << false << true;
        QTest::newRow("folder the saver cannot write") << mode_t(0755) << mode_t(0664) << false << false;
        QTest::newRow("owner's 666 file in his sticky folder") << mode_t(01777) << mode_t(0666) << false << false;
        QTest::newRow("owner's file in his group's sticky folder") << mode_t(03770) << mode_t(0664) << false << false;
    }
    void fichier_partage_garde_proprietaire_groupe_acl_et_liens() {
        EXIGE_ROOT();
        QFETCH(mode_t, mode_dossier);
        QFETCH(mode_t, mode);
        QFETCH(bool, avec_acl);
        QFETCH(bool, lie);
        const QString d = dossier(QTest::currentDataTag());
        const QString f = d + "/partage.mod";
        ecrit(f, "ancien contenu\r\n");
        possede(d, c_.proprietaire, c_.groupe, mode_dossier);
        possede(f, c_.proprietaire, c_.groupe, mode);
        if (avec_acl) {
            const QByteArray a = acl(c_.etranger, 6);
            if (::lsetxattr(f.toUtf8().constData(), "system.posix_acl_access", a.constData(), a.size(), 0) != 0)
                QSKIP("no ACL on this file system");
        }
        if (lie) QVERIFY(::link(f.toUtf8().constData(), (d + "/autre_nom.mod").toUtf8().constData()) == 0);
        const QByteArray acl_avant = attribut(f, "system.posix_acl_access");
        const ino_t inode = etat(f).st_ino;

        const int r = comme(c_.membre, [&] { return sauve(f, "nouveau contenu\r\n"); });
        if (r == code_sans_droits) QSKIP("cannot take another user's ids here");
        QCOMPARE(r, 0);

        QCOMPARE(contenu(f), QByteArray("nouveau contenu\r\n"));
        const struct stat st = etat(f);
        QCOMPARE(st.st_uid, c_.proprietaire);
        QCOMPARE(st.st_gid, c_.groupe);
        QCOMPARE(st.st_mode & 07777, mode);
        QCOMPARE(attribut(f, "system.posix_acl_access"), acl_avant);
        if (lie) QCOMPARE(contenu(d + "/autre_nom.mod"), QByteArray("nouveau contenu\r\n"));
        QCOMPARE(st.st_ino, inode);
        QCOMPARE(fichiers(d), lie ? QStringList({"autre_nom.mod", "partage.mod"}) : QStringList({"partage.mod"}));
        // The owner can still write it, and the saver's copy of the old content is gone.
        QCOMPARE(comme(c_.proprietaire, [&] { return ::access(f.toUtf8().constData(), W_OK) == 0 ? 0 : 1; }), 0);
        QVERIFY(fichiers(etat_de(c_.membre) + "/virol/copies").isEmpty());
    }

    // Where a rename changes nothing but the content it is used, carrying the attributes over;
    // a second name makes the save go in place.
    void fichier_a_soi_garde_ses_attributs_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<tmethode_ecriture>("methode");
        QTest::newRow("user attribute") << "attribut" << tmethode_ecriture::remplacement;
        QTest::newRow("ACL") << "acl" << tmethode_ecriture::remplacement;
        QTest::newRow("folder's default ACL") << "acl_du_dossier" << tmethode_ecriture::remplacement;
        QTest::newRow("hard-linked") << "lie" << tmethode_ecriture::sur_place;
    }
    void fichier_a_soi_garde_ses_attributs() {
        QFETCH(QString, cas);
        QFETCH(tmethode_ecriture, methode);
        const QString d = dossier("a_soi_" + cas);
        const QString f = d + "/m.mod";
        ecrit(f, "ancien");
        ::chmod(f.toUtf8().constData(), 0640);
        const QByteArray a = acl(c_.etranger, 4);
        const QByteArray c = f.toUtf8();
        bool pris = true;
        if (cas == "attribut") pris = ::lsetxattr(c.constData(), "user.virol", "x", 1, 0) == 0;
        if (cas == "acl") pris = ::lsetxattr(c.constData(), "system.posix_acl_access", a.constData(), a.size(), 0) == 0;
        if (cas == "acl_du_dossier")
            pris = ::lsetxattr(d.toUtf8().constData(), "system.posix_acl_default", a.constData(), a.size(), 0) == 0;
        if (cas == "lie") pris = ::link(c.constData(), (d + "/lien.mod").toUtf8().constData()) == 0;
        if (!pris) QSKIP("no such attribute on this file system");
        const QByteArray acl_avant = attribut(f, "system.posix_acl_access");
        const struct stat avant = etat(f);

        const tecriture e = ecrit_fichier(chemin(f), "nouveau");
        QCOMPARE(e.methode, methode);
        QCOMPARE(contenu(f), QByteArray("nouveau"));
        QCOMPARE(etat(f).st_ino == avant.st_ino, methode == tmethode_ecriture::sur_place);
        QCOMPARE(etat(f).st_mode & 07777, avant.st_mode & 07777);
        QCOMPARE(attribut(f, "user.virol"), QByteArray(cas == "attribut" ? "x" : ""));
        QCOMPARE(attribut(f, "system.posix_acl_access"), acl_avant);
        QCOMPARE(fichiers(d), cas == "lie" ? QStringList({"lien.mod", "m.mod"}) : QStringList({"m.mod"}));
        if (cas == "lie") QCOMPARE(contenu(d + "/lien.mod"), QByteArray("nouveau"));
    }

    // A kill during the write: what it leaves is private, and the next save removes it.
    void sauvegarde_interrompue_ne_laisse_rien_lire() {
        EXIGE_ROOT();
        const QString d = dossier("interrompue", 0777);
        const QString f = d + "/prive.mod";
        ecrit(f, "secret");
        possede(f, c_.proprietaire, c_.proprietaire, 0600);
        const QByteArray grand(200000, 'x');
        const int r = comme(c_.proprietaire, [&] { return interrompu_a(100000, [&] { sauve(f, grand); }); });
        if (r == code_sans_droits) QSKIP("cannot take another user's ids here");
        QCOMPARE(r, SIGXFSZ);

        const QStringList restes = fichiers(d).filter(QRegularExpression("^\\.~virol-"));
        QCOMPARE(restes.size(), 1);
        const QString reste = d + "/" + restes[0];
        QCOMPARE(etat(reste).st_size, off_t(100000));
        QCOMPARE(etat(reste).st_mode & 07777, mode_t(0600));
        QCOMPARE(etat(reste).st_uid, c_.proprietaire);
        QCOMPARE(comme(c_.etranger, [&] { return ::open(reste.toUtf8().constData(), O_RDONLY) < 0 ? 0 : 1; }), 0);
        QCOMPARE(contenu(f), QByteArray("secret"));

        QCOMPARE(comme(c_.proprietaire, [&] { return sauve(f, "nouveau"); }), 0);
        QCOMPARE(fichiers(d), QStringList({"prive.mod"}));
        QCOMPARE(contenu(f), QByteArray("nouveau"));
    }

    // Only the files of ours whose writer is gone are removed.
    void restes_retires_seulement_si_abandonnes_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("a_autrui");
        QTest::addColumn<bool>("retire");
        const pid_t mort = [] {
            const pid_t p = ::fork();
            if (p == 0) ::_exit(0);
            ::waitpid(p, nullptr, 0);
            return p;
        }();
        const QString m = QString::number(mort);
        QTest::newRow("writer gone") << ".~virol-" + m + "-0" << false << true;
        QTest::newRow("writer running") << ".~virol-" + QString::number(::getppid()) + "-0" << false << false;
        QTest::newRow("another user's") << ".~virol-" + m + "-1" << true << false;
        QTest::newRow("not our name") << ".~virol-" + m << false << false;
        QTest::newRow("someone else's name") << ".~autre-" + m + "-0" << false << false;
    }
    void restes_retires_seulement_si_abandonnes() {
        QFETCH(QString, nom);
        QFETCH(bool, a_autrui);
        QFETCH(bool, retire);
        if (a_autrui) EXIGE_ROOT();
        const QString d = dossier(QString("restes_") + QTest::currentDataTag());
        ecrit(d + "/" + nom, "reste");
        if (a_autrui) possede(d + "/" + nom, c_.etranger, c_.etranger, 0600);
        ecrit_fichier(chemin(d + "/m.mod"), "modele");
        QCOMPARE(fichiers(d).contains(nom), !retire);
    }

    // In a sticky folder others may write to, by its group as well as by all, a link is
    // followed only when its owner is the saver or the folder's owner; elsewhere always.
    void liens_suivis_comme_le_noyau_data() {
        QTest::addColumn<mode_t>("mode");               // of the folder holding the link, root's
        QTest::addColumn<int>("proprietaire_du_lien");  // 0 the saver, 1 the folder's owner, 2 a stranger
        QTest::addColumn<bool>("vers_dossier");         // the link leads to the file's folder, not the file
        QTest::addColumn<bool>("suivi");
        QTest::newRow("sticky, stranger's link") << mode_t(01777) << 2 << false << false;
        QTest::newRow("sticky, saver's link") << mode_t(01777) << 0 << false << true;
        QTest::newRow("sticky, folder owner's link") << mode_t(01777) << 1 << false << true;
        QTest::newRow("not sticky, stranger's link") << mode_t(0777) << 2 << false << true;
        QTest::newRow("sticky, stranger's link to the folder") << mode_t(01777) << 2 << true << false;
        QTest::newRow("not sticky, stranger's link to the folder") << mode_t(0777) << 2 << true << true;
        QTest::newRow("sticky 3770, group member's link") << mode_t(03770) << 2 << false << false;
        QTest::newRow("sticky 1775, group member's link to the folder") << mode_t(01775) << 2 << true << false;
        QTest::newRow("sticky 1770, saver's link") << mode_t(01770) << 0 << false << true;
        QTest::newRow("sticky, writable by its owner alone") << mode_t(01755) << 2 << false << true;
    }
    void liens_suivis_comme_le_noyau() {
        EXIGE_ROOT();
        QFETCH(mode_t, mode);
        QFETCH(int, proprietaire_du_lien);
        QFETCH(bool, vers_dossier);
        QFETCH(bool, suivi);
        // The saver is a member of the shared folder's group, so that he may enter a 3770 one.
        const uid_t saveur = c_.membre;
        const QString partage = dossier(QString("liens_") + QTest::currentDataTag());
        possede(partage, 0, c_.groupe, mode);
        const QString a_soi = dossier(QString("liens_a_soi_") + QTest::currentDataTag());
        possede(a_soi, saveur, saveur, 0755);
        const QString f = a_soi + "/a_moi.mod";
        ecrit(f, "a moi");
        possede(f, saveur, saveur, 0644);
        const QString lien = partage + (vers_dossier ? "/piege" : "/piege.mod");
        QVERIFY(QFile::link(vers_dossier ? a_soi : f, lien));
        const uid_t u = proprietaire_du_lien == 0 ? saveur : proprietaire_du_lien == 1 ? 0 : c_.etranger;
        possede(lien, u, u, 0);

        const QString nom = vers_dossier ? lien + "/a_moi.mod" : lien;
        const int r = comme(saveur, [&] { return sauve(nom, "ecrase"); });
        if (r == code_sans_droits) QSKIP("cannot take another user's ids here");
        QCOMPARE(r, suivi ? 0 : 10 + static_cast<int>(tcause_ecriture::lien_refuse));
        QCOMPARE(contenu(f), suivi ? QByteArray("ecrase") : QByteArray("a moi"));
        QVERIFY(QFileInfo(lien).isSymLink());
    }

    // A name another user made first in a sticky folder others may write to: the save refuses
    // it unless the saver or the folder's owner owns it, wherever the path's links led, and
    // leaves it and the folder as they were. The file is world-writable: only that rule stops
    // the saver.
    void fichier_d_autrui_dans_un_dossier_colle_data() {
        QTest::addColumn<mode_t>("mode");       // of the folder, the owner's; his group is the saver's
        QTest::addColumn<int>("proprietaire");  // of the file: 0 the saver, 1 the folder's owner, 2 a stranger
        QTest::addColumn<bool>("par_un_lien");  // named through the saver's link in his own folder
        QTest::addColumn<bool>("refuse");
        QTest::newRow("sticky 1777, stranger's file") << mode_t(01777) << 2 << false << true;
        QTest::newRow("sticky 3770, stranger's file") << mode_t(03770) << 2 << false << true;
        QTest::newRow("sticky 1775, stranger's file") << mode_t(01775) << 2 << false << true;
        QTest::newRow("sticky 1777, stranger's file through a link") << mode_t(01777) << 2 << true << true;
        QTest::newRow("sticky 1777, folder owner's file") << mode_t(01777) << 1 << false << false;
        QTest::newRow("sticky 3770, saver's file") << mode_t(03770) << 0 << false << false;
        QTest::newRow("not sticky, stranger's file") << mode_t(0777) << 2 << false << false;
        QTest::newRow("sticky, writable by its owner alone") << mode_t(01755) << 2 << false << false;
    }
    void fichier_d_autrui_dans_un_dossier_colle() {
        EXIGE_ROOT();
        QFETCH(mode_t, mode);
        QFETCH(int, proprietaire);
        QFETCH(bool, par_un_lien);
        QFETCH(bool, refuse);
        const uid_t saveur = c_.membre;
        const QString d = dossier(QString("d_autrui_") + QTest::currentDataTag());
        const QString f = d + "/m.mod";
        const QByteArray sien = "[Sien]\r\nx=1\r\n";
        ecrit(f, sien);
        possede(d, c_.proprietaire, c_.groupe, mode);
        const uid_t u = proprietaire == 0 ? saveur : proprietaire == 1 ? c_.proprietaire : c_.etranger;
        possede(f, u, u, 0666);
        QString nom = f;
        if (par_un_lien) {
            const QString a_soi = dossier(QString("d_autrui_a_soi_") + QTest::currentDataTag());
            possede(a_soi, saveur, saveur, 0755);
            nom = a_soi + "/m.mod";
            QVERIFY(QFile::link(f, nom));
            possede(nom, saveur, saveur, 0);
        }
        const QStringList avant = fichiers(d);

        const std::string attendu =
            "Impossible d'écrire dans " + chemin(nom) + " : fichier d'un autre utilisateur dans un dossier partagé";
        const int r = comme(saveur, [&] {
            try {
                enregistre_modele(chemin(nom), {{"A-<<B-", {4, "AB"}}});
                return 0;
            } catch (const techec_ecriture& e) {
                return e.what() == attendu ? 3 : 1;
            }
        });
        if (r == code_sans_droits) QSKIP("cannot take another user's ids here");
        QCOMPARE(r, refuse ? 3 : 0);
        if (refuse) {
            QCOMPARE(contenu(f), sien);
        } else {
            QVERIFY(contenu(f).startsWith(sien));
            QVERIFY(contenu(f).contains("Patron 0 valeur=A-<<B-"));
        }
        QCOMPARE(etat(f).st_uid, u);
        QCOMPARE(fichiers(d), avant);
        QVERIFY(fichiers(etat_de(saveur) + "/virol/copies").isEmpty());
    }

    // Another user swaps the name between a link to the saver's private file and a hard link
    // of his own world-writable file while the saver saves 200 times: the private text never
    // reaches the other file, and the private file never loses it. In a sticky folder both
    // names are refused, being his; in a plain one the hard link is saved over.
    void course_entre_lien_et_lien_dur_data() {
        QTest::addColumn<mode_t>("mode");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("sticky world-writable folder") << mode_t(01777) << false;
        QTest::newRow("plain shared folder") << mode_t(0777) << true;
    }
    void course_entre_lien_et_lien_dur() {
        EXIGE_ROOT();
        QFETCH(mode_t, mode);
        QFETCH(bool, accepte);
        QTemporaryDir memoire(QDir("/dev/shm").exists() ? "/dev/shm/virol_course_XXXXXX"
                                                        : QDir::tempPath() + "/virol_course_XXXXXX");
        const QString r = memoire.path();
        ::chmod(r.toUtf8().constData(), 0755);
        const auto sous = [&](const QString& nom, uid_t u, mode_t m) {
            QDir().mkpath(r + "/" + nom);
            possede(r + "/" + nom, u, u, m);
            return r + "/" + nom;
        };
        const QString saveur = sous("saveur", c_.proprietaire, 0700), attaquant = sous("attaquant", c_.etranger, 0755),
                      partage = sous("partage", 0, mode), etat = sous("etat", 0, 01777);
        const QString prive = saveur + "/prive.mod", sien = attaquant + "/sien.mod", nom = partage + "/m.mod";
        ecrit(prive, "[Prive]\r\nmot=SECRET-22\r\n");
        possede(prive, c_.proprietaire, c_.proprietaire, 0600);
        ecrit(sien, "[Sien]\r\nx=1\r\n");
        possede(sien, c_.etranger, c_.etranger, 0666);
        // The name is his from the start: a save cannot make it the saver's first.
        QVERIFY(::link(sien.toUtf8().constData(), nom.toUtf8().constData()) == 0);

        const pid_t echangeur = ::fork();
        if (echangeur == 0) {
            if (::setresgid(c_.etranger, c_.etranger, c_.etranger) != 0 ||
                ::setresuid(c_.etranger, c_.etranger, c_.etranger) != 0)
                ::_exit(code_sans_droits);
            const QByteArray n = nom.toUtf8(), l = (partage + "/.l").toUtf8(), h = (partage + "/.h").toUtf8();
            const QByteArray p = prive.toUtf8(), a = sien.toUtf8();
            for (;;) {
                ::symlink(p.constData(), l.constData());
                ::rename(l.constData(), n.constData());
                ::link(a.constData(), h.constData());
                ::rename(h.constData(), n.constData());
            }
        }
        const std::vector<tentree_modele> modele{{"A-<<B-", {4, "AB"}}};
        int reussies = 0;
        const int statut = en_tant_que(c_.proprietaire, c_.proprietaire, {}, etat + "/saveur", [&] {
            for (int i = 0; i < 200; ++i) {
                try {
                    enregistre_modele(chemin(nom), modele);
                    ++reussies;
                } catch (const techec_ecriture&) {}
                if (contenu(sien).contains("SECRET-22")) return 3;
                if (!contenu(prive).contains("SECRET-22")) return 4;
            }
            return (reussies > 0) == accepte ? 0 : 5;
        });
        ::kill(echangeur, SIGKILL);
        ::waitpid(echangeur, nullptr, 0);
        if (statut == code_sans_droits) QSKIP("cannot take another user's ids here");
        QVERIFY2(statut != 3, "the private text leaked into the other user's file");
        QVERIFY2(statut != 4, "the private file lost its text");
        QVERIFY2(statut != 5, accepte ? "no save went through" : "a save went into a name of his");
        QCOMPARE(statut, 0);
        QVERIFY(!contenu(sien).contains("SECRET-22"));
        QVERIFY(contenu(prive).contains("SECRET-22"));
    }

    // The name given to another file between the read and the write: the save is refused and
    // both files keep their content, whether it would have renamed or written in place.
    void nom_change_pendant_l_enregistrement_data() {
        QTest::addColumn<bool>("lie");  // a second name makes the save go in place
        QTest::newRow("replacement") << false;
        QTest::newRow("in place") << true;
    }
    void nom_change_pendant_l_enregistrement() {
        QFETCH(bool, lie);
        const QString d = dossier(QString("change_de_nom_") + QTest::currentDataTag());
        const QString f = d + "/m.mod", autre = d + "/autre.mod";
        ecrit(f, "lu");
        if (lie) QVERIFY(::link(f.toUtf8().constData(), (d + "/lien.mod").toUtf8().constData()) == 0);
        ecrit(autre, "autre");
        tcible_ecriture cible(chemin(f));
        QCOMPARE(cible.contenu(100), std::string("lu"));
        QVERIFY(::rename(f.toUtf8().constData(), (d + "/ancien.mod").toUtf8().constData()) == 0);
        QVERIFY(::rename(autre.toUtf8().constData(), f.toUtf8().constData()) == 0);
        try {
            cible.ecrit("nouveau");
            QFAIL("saved over a file it never read");
        } catch (const terreur_systeme_ecriture& e) {
            QCOMPARE(e.code(), std::error_code(tcause_ecriture::remplace_ailleurs));
        }
        QCOMPARE(contenu(f), QByteArray("autre"));
        QCOMPARE(contenu(d + "/ancien.mod"), QByteArray("lu"));
        QCOMPARE(fichiers(d).filter(QRegularExpression("^\\.~virol-")), QStringList());
        QVERIFY(fichiers(etat_de(::geteuid()) + "/virol/copies").isEmpty());
    }

    // A save rewrites the old file in one pass, byte for byte as editing it would: sections
    // "Modele" and "Preferences" dropped wherever they are, the others kept with their breaks.
    void texte_comme_l_edition_data() {
        QTest::addColumn<QByteArray>("ancien");
        QTest::addColumn<int>("entrees");
        QTest::newRow("empty") << QByteArray() << 2;
        QTest::newRow("empty, no entry") << QByteArray() << 0;
        QTest::newRow("LF, sections around")
            << QByteArray("a=1\n[X]\nk=v\n\n[modele]\nPatron 0 numero=3\n[Y]\nz=2") << 2;
        QTest::newRow("no entry keeps the rest") << QByteArray("[X]\nk=v\n[Modele]\nk=1\n[Preferences]\np=1") << 0;
        QTest::newRow("repeated, spaced names")
            << QByteArray("[ Modele ]\r\nx\r\n[PREFERENCES]\r\n[Modele]\r\n[Z]") << 1;
        QTest::newRow("CR breaks, last line bare") << QByteArray("[X]\rk=v\r[Modele]\ry") << 3;
        QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf[X]\r\nk=v\r\n") << 1;
        QTest::newRow("junk lines, no break first") << QByteArray("[\n[\n[X\n  [Modele\nq\r\n") << 1;
    }
    void texte_comme_l_edition() {
        QFETCH(QByteArray, ancien);
        QFETCH(int, entrees);
        std::vector<tentree_modele> modele;
        modele.reserve(static_cast<std::size_t>(entrees));
        for (int i = 0; i < entrees; ++i) modele.push_back({" A-<<B-\n ", {i, "AB\r"}});
        // What editing the old file gives.
        std::string_view texte(ancien.constData(), static_cast<std::size_t>(ancien.size()));
        const bool marque = texte.substr(0, 3) == "\xef\xbb\xbf";
        tfichier_ini ini(texte.substr(marque ? 3 : 0));
        ini.retire_section("Preferences");
        ini.retire_section("Modele");
        for (std::size_t n = 0; n < modele.size(); ++n) {
            const std::string cle = "Patron " + std::to_string(n);
            ini.ecrit_chaine("Modele", cle + " numero", std::to_string(modele[n].patron.numero));
            ini.ecrit_chaine("Modele", cle + " libelles", modele[n].patron.libelles);
            ini.ecrit_chaine("Modele", cle + " valeur", modele[n].valeur);
        }
        const QByteArray attendu =
            (marque ? QByteArray("\xef\xbb\xbf") : QByteArray()) + QByteArray::fromStdString(ini.octets());
        const QString f = dossier(QString("edition_") + QTest::currentDataTag()) + "/m.mod";
        if (!ancien.isEmpty()) ecrit(f, ancien);
        enregistre_modele(chemin(f), modele);
        QCOMPARE(contenu(f), attendu);
    }

    // A file of millions of sections: saved over in one pass, the result reads back.
    void fichier_hostile_de_sections() {
        const QString f = dossier("hostile") + "/m.mod";
        ecrit(f, QByteArray(4 << 20, '[').replace("[", "[\n").left(4 << 20));
        const std::vector<tentree_modele> modele{{"A-<<B-", {4, "AB"}}};
        enregistre_modele(chemin(f), modele);
        QCOMPARE(charge_modele(chemin(f)).size(), std::size_t(1));
        QVERIFY(contenu(f).endsWith("[Modele]\nPatron 0 numero=4\nPatron 0 libelles=AB\nPatron 0 valeur=A-<<B-\n"));
    }

    // Root's trusted attributes and the file's flags survive a save; a flag that cannot be
    // carried over makes it go in place.
    void attributs_de_root_et_drapeaux_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("trusted attribute") << "trusted";
        QTest::newRow("no-dump and no-atime flags") << "drapeaux";
    }
    void attributs_de_root_et_drapeaux() {
        QFETCH(QString, cas);
        if (cas == "trusted") EXIGE_ROOT();
        QTemporaryDir disque(QDir::tempPath() + "/virol_attributs_XXXXXX");  // a disk, for flags
        const QString f = disque.path() + "/m.mod";
        ecrit(f, "ancien");
        const QByteArray c = f.toUtf8();
        const int voulus = FS_NODUMP_FL | FS_NOATIME_FL;
        if (cas == "trusted") {
            if (::lsetxattr(c.constData(), "trusted.virol", "t", 1, 0) != 0) QSKIP("no trusted attribute here");
        } else {
            const int fd = ::open(c.constData(), O_RDONLY);
            int d = 0;
            const bool pris =
                ::ioctl(fd, FS_IOC_GETFLAGS, &d) == 0 && (d |= voulus, ::ioctl(fd, FS_IOC_SETFLAGS, &d) == 0);
            ::close(fd);
            if (!pris) QSKIP("no file flags on this file system");
        }
        ecrit_fichier(chemin(f), "nouveau");
        QCOMPARE(contenu(f), QByteArray("nouveau"));
        if (cas == "trusted") {
            QCOMPARE(attribut(f, "trusted.virol"), QByteArray("t"));
        } else {
            const int fd = ::open(c.constData(), O_RDONLY);
            int d = 0;
            QVERIFY(::ioctl(fd, FS_IOC_GETFLAGS, &d) == 0);
            ::close(fd);
            QCOMPARE(d & voulus, voulus);
        }
    }

    // An in-place save that fails part way puts the old content back; one that dies part way
    // leaves the complete old content among the copies.
    void sur_place_interrompu_recuperable() {
        const QString d = dossier("sur_place");
        const QString f = d + "/m.mod";
        const QByteArray ancien(1000, 'a');
        ecrit(f, ancien);
        QVERIFY(::link(f.toUtf8().constData(), (d + "/lien.mod").toUtf8().constData()) == 0);
        const QByteArray nouveau(5000, 'n');

        // Refused past 3000 bytes: the error comes back, the old content is there again.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit r{3000, 3000};
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_IGN);
            try {
                ecrit_fichier(chemin(f), octets(nouveau));
            } catch (const terreur_systeme_ecriture& e) {
                ::_exit(e.code() == std::errc::file_too_large && e.copie_gardee().empty() ? 0 : 2);
            }
            ::_exit(1);
        }
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        QVERIFY(WIFEXITED(statut));
        QCOMPARE(WEXITSTATUS(statut), 0);
        QCOMPARE(contenu(f), ancien);
        QVERIFY(fichiers(etat_de(::geteuid()) + "/virol/copies").isEmpty());

        // Killed past 3000 bytes: the copy holds the whole old content, beside the record of the
        // save; the file is torn, so the copy is told once and kept.
        QCOMPARE(interrompu_a(3000, [&] { ecrit_fichier(chemin(f), octets(nouveau)); }), SIGXFSZ);
        const QString copies = etat_de(::geteuid()) + "/virol/copies";
        const QStringList gardees = fichiers(copies).filter(QRegularExpression("^[0-9]+-[0-9]+-m\\.mod$"));
        QCOMPARE(gardees.size(), 1);
        QCOMPARE(fichiers(copies).size(), 2);
        const QString copie = copies + "/" + gardees[0];
        QCOMPARE(contenu(copie), ancien);
        QCOMPARE(etat(copie).st_mode & 07777, mode_t(0600));
        const std::vector<tcopie_gardee> dites = range_copies();
        QCOMPARE(dites.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(dites[0].copie), copie);
        QCOMPARE(QString::fromStdString(dites[0].fichier), QFileInfo(f).canonicalFilePath());
        QVERIFY(range_copies().empty());
        QCOMPARE(fichiers(copies).size(), 2);
        // A save that ends well makes the file whole: the next one removes the copy.
        ecrit_fichier(chemin(f), octets(ancien));
        ecrit_fichier(chemin(f), octets(ancien));
        QVERIFY(fichiers(copies).isEmpty());
    }

    // Killed at random points of in-place saves: every copy left is complete under its name; it
    // is removed when the file is whole, told and kept when it is torn.
    void sur_place_tue_au_hasard() {
        // In memory when the machine allows, so that kills land in writes rather than syncs.
        QTemporaryDir memoire(QDir("/dev/shm").exists() ? "/dev/shm/virol_tue_XXXXXX"
                                                        : QDir::tempPath() + "/virol_tue_XXXXXX");
        const QString d = memoire.path();
        const QString f = d + "/m.mod";
        const QByteArray a(4000000, 'a'), b(3000000, 'b');
        ecrit(f, a);
        QVERIFY(::link(f.toUtf8().constData(), (d + "/lien.mod").toUtf8().constData()) == 0);
        const QByteArray avant = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", (d + "/etat").toUtf8());
        const QString copies = d + "/etat/virol/copies";
        QRandomGenerator hasard(22);
        int gardees = 0, retirees = 0;
        for (int essai = 0; essai < 80; ++essai) {
            // Every other kill at a random byte of the writes (of the copy or of the file),
            // the others at a random moment.
            const bool au_hasard = essai % 2;
            const rlim_t limite = au_hasard ? RLIM_INFINITY : hasard.bounded(1, a.size());
            const pid_t pid = ::fork();
            if (pid == 0) {
                const rlimit r{limite, limite};
                ::setrlimit(RLIMIT_FSIZE, &r);
                ::signal(SIGXFSZ, SIG_DFL);
                for (int i = 0;; ++i) {
                    try {
                        ecrit_fichier(chemin(f), octets(i % 2 ? a : b));
                    } catch (...) {}
                }
            }
            if (au_hasard) {
                ::usleep(hasard.bounded(200, 15000));
                ::kill(pid, SIGKILL);
            }
            ::waitpid(pid, nullptr, 0);
            const QByteArray present = contenu(f);
            for (const QString& n : fichiers(copies)) {
                if (n.endsWith(".cible") || n.startsWith(".")) continue;
                const QByteArray c = contenu(copies + "/" + n);
                QVERIFY2(c == a || c == b, qPrintable(n + " is not a complete copy"));
            }
            const bool entier = present == a || present == b;
            const std::vector<tcopie_gardee> dites = range_copies();
            QVERIFY(dites.size() <= 1);
            if (entier) {
                QVERIFY(dites.empty());
                QVERIFY(fichiers(copies).isEmpty());
                ++retirees;
            } else {
                QCOMPARE(dites.size(), std::size_t(1));
                const QByteArray c = contenu(QString::fromStdString(dites[0].copie));
                QVERIFY(c == a || c == b);
                ++gardees;
                // The user puts the copy back.
                ecrit(f, c);
                QFile::remove(QString::fromStdString(dites[0].copie));
                range_copies();
                QVERIFY(fichiers(copies).isEmpty());
            }
        }
        qputenv("XDG_STATE_HOME", avant);
        qInfo("%d kills left the file whole, %d torn with a copy", retirees, gardees);
    }

    // The copies folder is our own and private, or no in-place save happens; the message names
    // the folder and its fault. Copy names fit the longest file name.
    void dossier_des_copies_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("cause");
        QTest::newRow("open to others") << "ouvert"
                                        << "il est ouvert aux autres utilisateurs";
        QTest::newRow("a link") << "lien"
                                << "c'est un lien symbolique";
        QTest::newRow("another user's") << "a_autrui"
                                        << "il appartient à un autre utilisateur";
        QTest::newRow("a file") << "fichier"
                                << "ce n'est pas un dossier";
        QTest::newRow("250-byte file name") << "nom_long"
                                            << "";
    }
    void dossier_des_copies() {
        QFETCH(QString, cas);
        QFETCH(QString, cause);
        if (cas == "a_autrui") EXIGE_ROOT();
        const QString d = dossier("copies_" + cas);
        const QString f = d + "/" + (cas == "nom_long" ? QString(246, QChar('n')) + ".mod" : QString("m.mod"));
        ecrit(f, "ancien");
        QVERIFY(::link(f.toUtf8().constData(), (d + "/lien").toUtf8().constData()) == 0);
        const QString etat = dossier("etat_" + cas, 0700);
        const QString copies = etat + "/virol/copies";
        QDir().mkpath(etat + "/virol");
        if (cas == "ouvert") {
            QDir().mkpath(copies);
            ::chmod(copies.toUtf8().constData(), 0777);
        } else if (cas == "lien") {
            QDir().mkpath(etat + "/ailleurs");
            QVERIFY(QFile::link(etat + "/ailleurs", copies));
        } else if (cas == "a_autrui") {
            QDir().mkpath(copies);
            possede(copies, c_.etranger, c_.etranger, 0700);
        } else if (cas == "fichier") {
            ecrit(copies, "");
        }
        const QByteArray avant = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", etat.toUtf8());
        QString message;
        try {
            enregistre_modele(chemin(f), {{"A-<<B-", {4, "AB"}}});
        } catch (const techec_ecriture& e) {
            message = QString::fromUtf8(e.what());
        }
        qputenv("XDG_STATE_HOME", avant);
        if (cause.isEmpty()) {
            QCOMPARE(message, QString());
            QCOMPARE(charge_modele(chemin(f)).size(), std::size_t(1));
            QVERIFY(fichiers(copies).isEmpty());
        } else {
            QCOMPARE(message, "Impossible d'écrire dans " + f +
                                  " : impossible de garder une copie de l'ancien contenu (dossier " + copies + " : " +
                                  cause + ")");
            QCOMPARE(contenu(f), QByteArray("ancien"));
        }
    }

    void nouveau_fichier_et_refus_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("erreur");
        QTest::newRow("folder refuses a new file") << "dossier_ferme" << EACCES;
        QTest::newRow("read-only file") << "lecture_seule" << EACCES;
        QTest::newRow("missing folder") << "absent" << ENOENT;
        QTest::newRow("a folder") << "dossier" << EISDIR;
    }
    void nouveau_fichier_et_refus() {
        EXIGE_ROOT();
        QFETCH(QString, cas);
        QFETCH(int, erreur);
        const QString d = dossier("refus_" + cas);
        possede(d, c_.proprietaire, c_.proprietaire, cas == "dossier_ferme" ? 0555 : 0755);
        QString f = d + "/m.mod";
        if (cas == "lecture_seule") {
            ecrit(f, "ancien");
            possede(f, c_.proprietaire, c_.proprietaire, 0444);
        } else if (cas == "absent") {
            f = d + "/absent/m.mod";
        } else if (cas == "dossier") {
            QVERIFY(QDir().mkdir(f));
        }
        const int r = comme(c_.proprietaire, [&] {
            try {
                ecrit_fichier(chemin(f), "nouveau");
            } catch (const terreur_systeme_ecriture& e) {
                return e.code() == std::error_code(erreur, std::generic_category()) ? 0 : 2;
            }
            return 1;
        });
        if (r == code_sans_droits) QSKIP("cannot take another user's ids here");
        QCOMPARE(r, 0);
        if (cas == "lecture_seule") QCOMPARE(contenu(f), QByteArray("ancien"));
        QCOMPARE(fichiers(d).filter(QRegularExpression("^\\.~virol-")), QStringList());
    }

    // Past the file-size limit, with the signal ignored as the programs ignore it, a write fails
    // with EFBIG: the save ends with the usual message, the old file whole and nothing beside it.
    void limite_de_taille_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("replacement") << "remplacement";
        QTest::newRow("in place") << "sur_place";
        QTest::newRow("new file") << "nouveau";
    }
    void limite_de_taille() {
        QFETCH(QString, cas);
        const QString d = dossier("limite_" + cas);
        const QString f = d + "/m.mod";
        const QByteArray ancien = "[Autre]\r\nk=v\r\n";
        if (cas != "nouveau") ecrit(f, ancien);
        if (cas == "sur_place") QVERIFY(::link(f.toUtf8().constData(), (d + "/lien.mod").toUtf8().constData()) == 0);
        const QStringList avant = fichiers(d);
        const std::vector<tentree_modele> modele(200, {"A-<<A+<<B-<<B+", {9, "AABB"}});
        const std::string attendu = "Impossible d'écrire dans " + chemin(f) + " : fichier trop volumineux";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit r{2000, 2000};
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_IGN);
            try {
                enregistre_modele(chemin(f), modele);
            } catch (const techec_ecriture& e) {
                ::_exit(e.what() == attendu ? 0 : 2);
            }
            ::_exit(1);
        }
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        QVERIFY2(WIFEXITED(statut), "ended by a signal");
        QCOMPARE(WEXITSTATUS(statut), 0);
        QCOMPARE(fichiers(d), avant);
        if (cas != "nouveau") QCOMPARE(contenu(f), ancien);
        if (cas == "sur_place") QCOMPARE(contenu(d + "/lien.mod"), ancien);
        QVERIFY(fichiers(etat_de(::geteuid()) + "/virol/copies").isEmpty());
    }

    void changement_sur_disque_data() {
        QTest::addColumn<QString>("changement");
        QTest::addColumn<bool>("remarque");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("mode only") << "chmod" << true;  // the status-change time tells no more
        QTest::newRow("rewritten, time set back") << "recule" << true;
        QTest::newRow("removed and recreated, time set back") << "recree" << true;
        QTest::newRow("rewritten, same size, another time") << "reecrit" << true;
        QTest::newRow("replaced by rename, same size and time") << "remplace" << true;
        QTest::newRow("grown, same time") << "allonge" << true;
        QTest::newRow("removed") << "supprime" << true;
    }
    void changement_sur_disque() {
        QFETCH(QString, changement);
        QFETCH(bool, remarque);
        const QString d = dossier("change_" + changement);
        const QString f = d + "/m.mod";
        const tecriture e = ecrit_fichier(chemin(f), "contenu");
        QVERIFY(!modifie_depuis(chemin(f), e.version));
        QCOMPARE(version_fichier(chemin(f)), e.version);

        const timespec temps[2] = {{0, UTIME_OMIT}, {e.version.modification_s, e.version.modification_ns}};
        const QByteArray c = f.toUtf8();
        if (changement == "chmod") {
            ::chmod(c.constData(), 0600);
        } else if (changement == "reecrit") {
            ecrit(f, "CONTENU");
            const timespec plus_tard[2] = {{0, UTIME_OMIT}, {temps[1].tv_sec + 1, temps[1].tv_nsec}};
            ::utimensat(AT_FDCWD, c.constData(), plus_tard, 0);
        } else if (changement == "remplace") {
            ecrit(d + "/autre", "contenu");
            ::utimensat(AT_FDCWD, (d + "/autre").toUtf8().constData(), temps, 0);
            ::rename((d + "/autre").toUtf8().constData(), c.constData());
        } else if (changement == "recule") {
            ecrit(f, "CONTENU");
            ::utimensat(AT_FDCWD, c.constData(), temps, 0);
        } else if (changement == "recree") {
            // The file system gives the freed inode to the next file as often as not.
            QFile::remove(f);
            ecrit(f, "CONTENU");
            ::utimensat(AT_FDCWD, c.constData(), temps, 0);
        } else if (changement == "allonge") {
            ecrit(f, "contenu plus long");
            ::utimensat(AT_FDCWD, c.constData(), temps, 0);
        } else if (changement == "supprime") {
            QFile::remove(f);
        }
        QCOMPARE(modifie_depuis(chemin(f), e.version), remarque);
    }

    // A read takes the version of the file from the descriptor it reads, as a stat of the path
    // gives it; a missing file has none.
    void version_de_la_lecture() {
        const QString d = dossier("version_lecture");
        const QString f = d + "/m.mod";
        enregistre_modele(chemin(f), {{"A-<<B-", {4, "AB"}}});
        tversion_fichier v;
        QCOMPARE(charge_modele(chemin(f), nullptr, &v).size(), std::size_t{1});
        QVERIFY(v.existe);
        QCOMPARE(v, version_fichier(chemin(f)));
        QVERIFY(!modifie_depuis(chemin(f), v));
        tversion_fichier absent;
        QVERIFY(charge_modele(chemin(d + "/absent.mod"), nullptr, &absent).empty());
        QVERIFY(!absent.existe);
    }

    // The user agreed to overwrite a file that is no text: the model replaces it whole, so the
    // result opens again, as the save checks before it reports success.
    void modele_sur_un_fichier_qui_n_est_pas_du_texte_data() {
        QTest::addColumn<QByteArray>("ancien");
        QTest::newRow("tracker module") << QByteArray("M.K.\0\0\x1f\x40[Modele]\r\nmusique\0", 26);
        QTest::newRow("UTF-16 text") << QByteArray("\xff\xfe[\0M\0o\0d\0e\0l\0e\0]\0\r\0\n\0", 22);
    }
    void modele_sur_un_fichier_qui_n_est_pas_du_texte() {
        QFETCH(QByteArray, ancien);
        const QString d = dossier(QString("binaire_") + QTest::currentDataTag());
        const std::vector<tentree_modele> entrees{{"A-<<A+<<B-<<B+", {9, "AABB"}}, {"F-<<C-", {4, "FC"}}};
        enregistre_modele(chemin(d + "/neuf.mod"), entrees);
        ecrit(d + "/m.mod", ancien);
        enregistre_modele(chemin(d + "/m.mod"), entrees);
        QCOMPARE(contenu(d + "/m.mod"), contenu(d + "/neuf.mod"));
        QCOMPARE(charge_modele(chemin(d + "/m.mod")).size(), entrees.size());
    }

    // An editor's UTF-8 mark before "[Modele]": the entries are read, and a save keeps the mark
    // and the other sections instead of appending a second "Modele".
    void marque_utf8_lue_et_gardee() {
        const QString f = dossier("marque") + "/m.mod";
        ecrit(f,
              "\xef\xbb\xbf[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\n"
              "Patron 0 valeur=A-<<A+<<B-<<B+\r\n[Autre]\r\ncle=valeur\r\n");
        std::vector<tentree_modele> entrees = charge_modele(chemin(f));
        QCOMPARE(entrees.size(), std::size_t(1));
        QCOMPARE(entrees[0].valeur, std::string("A-<<A+<<B-<<B+"));
        entrees.push_back({"C-<<D-", {4, "CD"}});
        enregistre_modele(chemin(f), entrees);
        QCOMPARE(contenu(f),
                 QByteArray("\xef\xbb\xbf[Autre]\r\ncle=valeur\r\n[Modele]\r\n"
                            "Patron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n"
                            "Patron 1 numero=4\r\nPatron 1 libelles=CD\r\nPatron 1 valeur=C-<<D-\r\n"));
        QCOMPARE(charge_modele(chemin(f)).size(), std::size_t(2));
    }
};

QTEST_GUILESS_MAIN(test_saving)
#include "test_saving.moc"

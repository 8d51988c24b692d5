/*
 * Writes a whole file while keeping the old content, in place or as a copy, until the new one has
 * been read back. ecrit_fichier resolves links, checks the target, clears abandoned temporaries
 * and calls remplace, which fills a temporary file in the same folder and renames it over the
 * target. When that would alter more than the content, or is refused for an existing file,
 * ecrit_sur_place rewrites the file itself after garde_copie has saved the old bytes. Errors that
 * end a write are thrown as terreur_systeme_ecriture with the path the caller gave.
 */
#include "platform/ecriture_sure.h"

#include "platform/raison_systeme.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace virol {

namespace {

// cree_temporaire writes this prefix and pid_du_temporaire looks for it: the two must agree, or
// leftovers are not recognised.
constexpr std::string_view prefixe_temporaire = ".~virol-";

// Owns one descriptor, -1 meaning none. Closing it also releases a flock held through it.
class tdescripteur {
public:
    explicit tdescripteur(int fd = -1) : fd_(fd) {}
    ~tdescripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    tdescripteur(const tdescripteur&) = delete;
    tdescripteur& operator=(const tdescripteur&) = delete;
    int fd() const { return fd_; }
    bool ouvert() const { return fd_ >= 0; }
    // close() reports what a full disk on a network file system only says then.
    int ferme() {
        const int r = ::close(fd_);
        // Cleared even when close() fails: the number may already be in use again, and the
        // destructor would close someone else's descriptor.
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

[[noreturn]] void echoue(std::error_code code, const std::string& chemin, std::string copie = {}) {
    throw terreur_systeme_ecriture(code, chemin, std::move(copie));
}

[[noreturn]] void echoue_errno(int erreur, const std::string& chemin) {
    echoue(std::error_code(erreur, std::generic_category()), chemin);
}

std::error_code code_errno(int erreur) { return std::error_code(erreur, std::generic_category()); }

// The leading true marks a file that was found. Device and inode tell files apart; size and mtime,
// to the nanosecond, reveal a rewrite.
tversion_fichier version_de(const struct stat& st) {
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", so the result can be opened as a
// folder.
std::string dossier_de(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return ".";
    if (barre == 0) return "/";
    return chemin.substr(0, barre);
}

std::string nom_de(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Makes a new name durable, which fsync on the file itself does not promise. A failure is ignored,
// as the file's content has been synced by then.
void synchronise_dossier(const std::string& dossier) {
    const tdescripteur d(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.ouvert()) ::fsync(d.fd());
}

// 0, or the errno of the failure.
int ecrit_tout(int fd, const char* p, std::size_t n, off_t position) {
    // pwrite may take less than asked: if 4 of 10 bytes go through, p and position move on by 4
    // and 6 remain.
    while (n > 0) {
        const ssize_t k = ::pwrite(fd, p, n, position);
        if (k < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no errno: without this the loop would not end.
        if (k == 0) return EIO;
        p += k;
        n -= static_cast<std::size_t>(k);
        position += k;
    }
    return 0;
}

// 0 when the file holds exactly attendu, else an errno or relu_different.
std::error_code relit(int fd, std::string_view attendu) {
    char tampon[65536];
    off_t position = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, tampon, sizeof tampon, position);
        if (n < 0) {
            if (errno == EINTR) continue;
            return code_errno(errno);
        }
        if (n == 0) break;
        const auto debut = static_cast<std::size_t>(position);
        // The length test comes first because it keeps memcmp inside attendu: with 10 bytes
        // expected and 12 read, 12 > 10 already settles it.
        if (debut + static_cast<std::size_t>(n) > attendu.size() ||
            std::memcmp(tampon, attendu.data() + debut, static_cast<std::size_t>(n)) != 0)
            return tcause_ecriture::relu_different;
        position += n;
    }
    // Catches a file that matched but stopped early, such as 8 bytes out of 10.
    if (static_cast<std::size_t>(position) != attendu.size()) return tcause_ecriture::relu_different;
    return {};
}

// Copies the whole content of one file to another from the start; 0 or the errno.
int copie_contenu(int source, int destination, off_t& taille) {
    char tampon[65536];
    // taille is both the next offset and the result: ecrit_sur_place cuts the file to it when
    // restoring the old content.
    taille = 0;
    for (;;) {
        const ssize_t n = ::pread(source, tampon, sizeof tampon, taille);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        if (const int e = ecrit_tout(destination, tampon, static_cast<std::size_t>(n), taille)) return e;
        taille += n;
    }
}

// Follows the links of the last component one by one, as the kernel's protection of shared
// sticky folders would: a link there is followed only when its owner is us or the folder's.
std::string resout_liens(const std::string& chemin) {
    std::string cible = chemin;
    for (int sauts = 0;; ++sauts) {
        struct stat ls {};
        if (::lstat(cible.c_str(), &ls) != 0) {
            if (errno == ENOENT) return cible;  // a new file, where open(O_CREAT) would put it
            echoue_errno(errno, chemin);
        }
        if (!S_ISLNK(ls.st_mode)) return cible;
        // Forty links are followed and a forty-first is refused, which also ends a cycle such as a
        // link to itself.
        if (sauts == 40) echoue_errno(ELOOP, chemin);
        const std::string dossier = dossier_de(cible);
        struct stat ds {};
        if (::stat(dossier.c_str(), &ds) != 0) echoue_errno(errno, chemin);
        // Concerns folders like /tmp, mode 1777: sticky and writable by others. In other folders a
        // link is followed whoever owns it.
        if ((ds.st_mode & S_ISVTX) && (ds.st_mode & S_IWOTH) && ls.st_uid != ::geteuid() && ls.st_uid != ds.st_uid)
            echoue(tcause_ecriture::lien_refuse, chemin);
        // One byte more than the expected length, so that a full buffer means the text may be cut:
        // a 5-byte link gets 6 bytes, and n = 5 is accepted. The size can be wrong, as /proc
        // reports 0 for its links, hence the doubling.
        std::string lien(static_cast<std::size_t>(ls.st_size) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(cible.c_str(), lien.data(), lien.size());
            if (n < 0) echoue_errno(errno, chemin);
            if (static_cast<std::size_t>(n) < lien.size()) {
                lien.resize(static_cast<std::size_t>(n));
                break;
            }
            lien.resize(lien.size() * 2);
        }
        // A relative link starts from the folder that holds it: "../b" found in "/x/a" becomes
        // "/x/a/../b".
        cible = (!lien.empty() && lien.front() == '/') ? lien : std::string(dossier).append("/").append(lien);
    }
}

// The pid in the name of one of our temporary files, or 0.
pid_t pid_du_temporaire(std::string_view nom) {
    // ".~virol-123-4" gives 123; ".~virol-123-" and ".~virol-123-4x" give 0, so a file that merely
    // resembles ours is left alone.
    if (nom.substr(0, prefixe_temporaire.size()) != prefixe_temporaire) return 0;
    nom.remove_prefix(prefixe_temporaire.size());
    long long pid = 0;
    std::size_t i = 0;
    // The bound stops the sum long before it could overflow; a value of 2^31 or more is then
    // rejected, as it would not fit pid_t.
    for (; i < nom.size() && nom[i] >= '0' && nom[i] <= '9' && pid < (1ll << 31); ++i) pid = pid * 10 + (nom[i] - '0');
    if (i == 0 || i == nom.size() || nom[i] != '-' || pid >= (1ll << 31)) return 0;
    for (std::size_t j = i + 1; j < nom.size(); ++j)
        if (nom[j] < '0' || nom[j] > '9') return 0;
    return i + 1 < nom.size() ? static_cast<pid_t>(pid) : 0;
}

// A temporary file of ours is abandoned when the process named in it is gone and no writer
// holds its lock (a writer on another machine sharing the folder holds it).
void retire_temporaires_abandonnes(const std::string& dossier) {
    DIR* d = ::opendir(dossier.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const pid_t pid = pid_du_temporaire(e->d_name);
        // Files of our own process may belong to a write still under way.
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 tests for existence and sends nothing. EPERM means a live process of another
        // user, so ESRCH alone counts as gone. If the pid has been reused, the file simply waits
        // for a later pass.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        // O_NOFOLLOW refuses a symbolic link of that name, and O_NONBLOCK keeps a FIFO from
        // stalling the open.
        const tdescripteur f(::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!f.ouvert()) continue;
        struct stat st {
        }, encore{};
        if (::fstat(f.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::flock(f.fd(), LOCK_EX | LOCK_NB) != 0) continue;
        // The name may have passed to another file between the open and the lock. Removal goes by
        // name, so device and inode are compared once more.
        if (::fstatat(dfd, e->d_name, &encore, AT_SYMLINK_NOFOLLOW) != 0 || encore.st_ino != st.st_ino ||
            encore.st_dev != st.st_dev)
            continue;
        ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(d);
}

// A new private file of ours in the folder, locked while we write it; -1 with errno set when the
// folder refuses it.
int cree_temporaire(const std::string& dossier, std::string& nom) {
    // O_EXCL refuses an existing name, so one left by an earlier process with our pid, or in use
    // by another thread, leads to the next k. Other errors end the search at once.
    for (int k = 0; k < 100; ++k) {
        nom = dossier + "/" + std::string(prefixe_temporaire) + std::to_string(::getpid()) + "-" + std::to_string(k);
        const int fd = ::open(nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);  // only a cross-machine safeguard: it may be unsupported
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// umask() can be read only by setting it for the whole process, which would affect files created
// by other threads meanwhile; /proc gives it without that. The digits are octal: "0022" makes a
// new file 0666 & ~022 = 0644.
mode_t masque_de_creation() {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(ligne.c_str() + 6, nullptr, 8));
    return 022;
}

using tattributs = std::map<std::string, std::string>;

// Extended attributes through a file descriptor or a path; nothing when they cannot be listed.
template <class tliste, class tlit>
std::optional<tattributs> attributs(tliste liste, tlit lit) {
    tattributs r;
    ssize_t n = liste(nullptr, 0);
    // A file system without extended attributes counts as having an empty set, so replacement can
    // go on; other errors give nullopt.
    if (n < 0) return (errno == ENOTSUP) ? std::optional<tattributs>(r) : std::nullopt;
    // The extra byte keeps the size above zero, since a call with size 0 returns a length and
    // fills nothing. If the list has outgrown the buffer, the second call fails.
    std::vector<char> noms(static_cast<std::size_t>(n) + 1);
    n = liste(noms.data(), noms.size());
    if (n < 0) return std::nullopt;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
        const std::string nom(noms.data() + i);
        // The names follow one another, each ended by a NUL, hence the + 1.
        i += nom.size() + 1;
        ssize_t t = lit(nom.c_str(), nullptr, 0);
        if (t < 0) return std::nullopt;
        std::string valeur(static_cast<std::size_t>(t), '\0');
        t = lit(nom.c_str(), valeur.data(), valeur.size());
        if (t < 0) return std::nullopt;
        valeur.resize(static_cast<std::size_t>(t));
        r.emplace(nom, std::move(valeur));
    }
    return r;
}

std::optional<tattributs> attributs_fd(int fd) {
    return attributs([fd](char* b, std::size_t n) { return ::flistxattr(fd, b, n); },
                     [fd](const char* nom, void* b, std::size_t n) { return ::fgetxattr(fd, nom, b, n); });
}

std::optional<tattributs> attributs_chemin(const std::string& c) {
    return attributs([&c](char* b, std::size_t n) { return ::llistxattr(c.c_str(), b, n); },
                     [&c](const char* nom, void* b, std::size_t n) { return ::lgetxattr(c.c_str(), nom, b, n); });
}

// Gives the temporary file everything of the target that a rename would otherwise change;
// false when something cannot be carried over.
bool porte_attributs(int fd, const std::string& cible, const struct stat& st) {
    struct stat t {};
    if (::fstat(fd, &t) != 0) return false;
    // Owner before mode: changing the owner can clear the set-user-ID and set-group-ID bits, which
    // fchmod then puts back.
    if ((t.st_uid != st.st_uid || t.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
    if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
    const std::optional<tattributs> voulus = attributs_chemin(cible);
    const std::optional<tattributs> presents = attributs_fd(fd);
    if (!voulus || !presents) return false;
    // A default ACL of the folder gives the new file entries the target lacks.
    for (const auto& [nom, valeur] : *presents)
        if (!voulus->count(nom) && ::fremovexattr(fd, nom.c_str()) != 0) return false;
    // Equal values are skipped because setting some attributes, such as security labels, may need
    // rights we lack.
    for (const auto& [nom, valeur] : *voulus) {
        const auto p = presents->find(nom);
        if ((p == presents->end() || p->second != valeur) &&
            ::fsetxattr(fd, nom.c_str(), valeur.data(), valeur.size(), 0) != 0)
            return false;
    }
    // A call can succeed without full effect: fchmod may silently drop the set-group-ID bit when
    // the caller is not in the file's group. The outcome is therefore read back and compared.
    if (::fstat(fd, &t) != 0) return false;
    return t.st_uid == st.st_uid && t.st_gid == st.st_gid && (t.st_mode & 07777) == (st.st_mode & 07777) &&
           attributs_fd(fd) == voulus;
}

// Writes, syncs and reads back the whole content; the fingerprint of the result.
std::error_code ecrit_et_relit(int fd, std::string_view octets, tversion_fichier& version) {
    if (const int e = ecrit_tout(fd, octets.data(), octets.size(), 0)) return code_errno(e);
    // Matters in place, where the old content may be longer: 4 bytes written over 10 would leave 6
    // old ones at the end.
    if (::ftruncate(fd, static_cast<off_t>(octets.size())) != 0) return code_errno(errno);
    // Must precede the rename in remplace, or a crash could leave the target's name on data that
    // had not reached the disk.
    if (::fsync(fd) != 0) return code_errno(errno);
    if (const std::error_code e = relit(fd, octets)) return e;
    // Taken last, so that size and mtime are those of the finished content.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return code_errno(errno);
    version = version_de(st);
    return {};
}

// fait comes with version, echec with erreur. sur_place means the target is still untouched and
// the caller must rewrite it through its own inode.
struct tremplacement {
    enum { fait, sur_place, echec } issue;
    std::error_code erreur;
    tversion_fichier version;
};

// The target is replaced by a temporary file renamed over it, unless that would change it in
// more than its content.
tremplacement remplace(const std::string& cible, const struct stat* st, std::string_view octets) {
    // The temporary file goes in the target's folder because rename cannot cross file systems.
    const std::string dossier = dossier_de(cible);
    std::string temporaire;
    tdescripteur fd(cree_temporaire(dossier, temporaire));
    if (!fd.ouvert()) {
        // A folder that refuses new files may still hold a writable target; a file that does not
        // exist yet has no such way out.
        if (st && (errno == EACCES || errno == EPERM)) return {tremplacement::sur_place, {}, {}};
        return {tremplacement::echec, code_errno(errno), {}};
    }
    // Removes the temporary file on the returns before a successful rename, and if an exception
    // passes through.
    struct tnettoyage {
        const std::string& nom;
        bool actif = true;
        ~tnettoyage() {
            if (actif) ::unlink(nom.c_str());
        }
    } nettoyage{temporaire};

    // With several hard links, a rename would give the new content to one name and leave the old
    // content under the others.
    if (st && (st->st_nlink > 1 || !porte_attributs(fd.fd(), cible, *st))) return {tremplacement::sur_place, {}, {}};
    tversion_fichier version;
    if (const std::error_code e = ecrit_et_relit(fd.fd(), octets, version)) return {tremplacement::echec, e, {}};
    // A new file gets the mode open() would have given it, once its content is there.
    if (!st && ::fchmod(fd.fd(), 0666 & ~masque_de_creation()) != 0)
        return {tremplacement::echec, code_errno(errno), {}};
    // Closed before the rename, so that an error reported this late still leaves the old target in
    // place.
    if (const int e = fd.ferme()) return {tremplacement::echec, code_errno(e), {}};

    int r = 0;
    if (st) {
        r = ::rename(temporaire.c_str(), cible.c_str());
    } else {
        // Nor over a file another program created since we looked.
        r = ::renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, cible.c_str(), RENAME_NOREPLACE);
        // EINVAL comes from a file system without RENAME_NOREPLACE, ENOSYS from a kernel without
        // renameat2.
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) r = ::rename(temporaire.c_str(), cible.c_str());
    }
    if (r != 0) {
        // A sticky folder or a target that is a mount point refuses the rename, not a write.
        if (st && (errno == EPERM || errno == EACCES || errno == EBUSY || errno == EXDEV))
            return {tremplacement::sur_place, {}, {}};
        return {tremplacement::echec, code_errno(errno), {}};
    }
    nettoyage.actif = false;
    synchronise_dossier(dossier);
    // Confirms that the name now leads to the very inode that was written and read back.
    struct stat apres {};
    if (::lstat(cible.c_str(), &apres) != 0 || version_de(apres).inode != version.inode ||
        version_de(apres).peripherique != version.peripherique)
        return {tremplacement::echec, tcause_ecriture::relu_different, {}};
    return {tremplacement::fait, {}, version};
}

// A file of ours in the copies folder holding the old content, synced; its path.
std::string garde_copie(int source, const std::string& cible, const std::string& chemin) {
    std::string dossier;
    // Nothing has been written to the target yet, so giving up here leaves it as it was. The error
    // names the caller's path, not the copies folder.
    try {
        dossier = dossier_copies();
    } catch (const std::system_error&) {
        echoue(tcause_ecriture::copie_impossible, chemin);
    }
    for (int k = 0; k < 100; ++k) {
        // Pid and k keep copies of files with the same name apart: process 123 saving notes.txt
        // tries 123-0-notes.txt, then 123-1-notes.txt.
        std::string nom = dossier + "/" + std::to_string(::getpid()) + "-" + std::to_string(k) + "-" + nom_de(cible);
        tdescripteur fd(::open(nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.ouvert()) {
            if (errno == EEXIST) continue;
            break;
        }
        off_t taille = 0;
        // The copy counts only once it is complete, synced and closed without error, since it may
        // become the sole holder of the old content.
        if (copie_contenu(source, fd.fd(), taille) == 0 && ::fsync(fd.fd()) == 0 && fd.ferme() == 0) {
            synchronise_dossier(dossier);
            return nom;
        }
        ::unlink(nom.c_str());
        break;
    }
    echoue(tcause_ecriture::copie_impossible, chemin);
}

// The target rewritten through its own inode: owner, group, mode, attributes and links stay.
tecriture ecrit_sur_place(const std::string& chemin, const std::string& cible, const struct stat& st,
                          std::string_view octets) {
    // There is no O_TRUNC because garde_copie must still read the old bytes through this
    // descriptor.
    const tdescripteur fd(::open(cible.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.ouvert()) echoue_errno(errno, chemin);
    struct stat ouvert {};
    if (::fstat(fd.fd(), &ouvert) != 0) echoue_errno(errno, chemin);
    // Another file may have taken the name since ecrit_fichier looked at it; st is that earlier
    // look.
    if (!S_ISREG(ouvert.st_mode) || ouvert.st_ino != st.st_ino || ouvert.st_dev != st.st_dev)
        echoue(tcause_ecriture::pas_un_fichier, chemin);

    const std::string copie = garde_copie(fd.fd(), cible, chemin);
    tversion_fichier version;
    const std::error_code erreur = ecrit_et_relit(fd.fd(), octets, version);
    if (!erreur) {
        ::unlink(copie.c_str());
        return {tmethode_ecriture::sur_place, version};
    }
    // Put the old content back; the copy stays when that fails too.
    const tdescripteur source(::open(copie.c_str(), O_RDONLY | O_CLOEXEC));
    // If 100 bytes had replaced an old 60, the 60 are copied back and the file is cut to taille =
    // 60.
    off_t taille = 0;
    if (source.ouvert() && copie_contenu(source.fd(), fd.fd(), taille) == 0 && ::ftruncate(fd.fd(), taille) == 0 &&
        ::fsync(fd.fd()) == 0) {
        ::unlink(copie.c_str());
        // Reports the error of the failed write. The old content is back, so no copy is mentioned.
        echoue(erreur, chemin);
    }
    // The exception carries the copy's path, so the caller can say where the old content is.
    echoue(erreur, chemin, copie);
}

// These texts end up in what() of the exception; raison_en_francais has its own wording, so a new
// cause needs a case in both.
class tcategorie_ecriture : public std::error_category {
public:
    const char* name() const noexcept override { return "virol.ecriture"; }
    std::string message(int c) const override {
        switch (static_cast<tcause_ecriture>(c)) {
        case tcause_ecriture::lien_refuse: return "symbolic link of another user in a shared sticky folder";
        case tcause_ecriture::relu_different: return "the file read back differs from what was written";
        case tcause_ecriture::copie_impossible: return "no copy of the old content could be kept";
        case tcause_ecriture::pas_un_fichier: return "not a regular file";
        }
        return "unknown";
    }
};

}  // namespace

// Error categories are compared by address, so a single object has to serve for all codes of this
// kind.
const std::error_category& categorie_ecriture() {
    static const tcategorie_ecriture c;
    return c;
}

// std::error_code finds this function by its name, which lets a tcause_ecriture be returned or
// passed where a code is expected.
std::error_code make_error_code(tcause_ecriture c) { return {static_cast<int>(c), categorie_ecriture()}; }

terreur_systeme_ecriture::terreur_systeme_ecriture(std::error_code code, const std::string& chemin,
                                                   std::string copie_gardee)
    : std::system_error(code, chemin), copie_gardee_(std::move(copie_gardee)) {}

std::string raison_en_francais(const std::error_code& code) {
    if (code.category() == categorie_ecriture()) {
        switch (static_cast<tcause_ecriture>(code.value())) {
        case tcause_ecriture::lien_refuse: return "lien symbolique d'un autre utilisateur dans un dossier partagé";
        case tcause_ecriture::relu_different: return "le fichier relu ne contient pas ce qui a été écrit";
        case tcause_ecriture::copie_impossible: return "impossible de garder une copie de l'ancien contenu";
        case tcause_ecriture::pas_un_fichier: return "ce n'est pas un fichier ordinaire";
        }
    }
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        // On Linux both standard categories carry errno values, so one switch serves them.
        switch (code.value()) {
        // A missing target is created: only its folder can be missing.
        case ENOENT: return "dossier introuvable";
        case EEXIST: return "un fichier de ce nom existe déjà";
        case EBUSY:
        case ETXTBSY: return "fichier en cours d'utilisation";
        default: return raison_systeme(code.value());
        }
    }
    // Reached by codes of other categories and by values of our own category that have no case
    // above.
    return "erreur système " + std::to_string(code.value());
}

// stat follows links, so the version is that of the final file, not of a link leading to it. A
// failure gives the default value rather than an error.
tversion_fichier version_fichier(const std::string& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return {};
    return version_de(st);
}

bool modifie_depuis(const std::string& chemin, const tversion_fichier& connue) {
    return version_fichier(chemin) != connue;
}

// Tries XDG_STATE_HOME, then HOME, then the password database, and accepts absolute paths only, so
// the place does not depend on the current folder. HOME=/home/u leads to
// /home/u/.local/state/virol/copies.
std::string dossier_copies() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* pw = ::getpwuid(::geteuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || home[0] != '/') throw std::system_error(code_errno(ENOENT), "no home folder");
        base = std::string(home) + "/.local/state";
    }
    std::string dossier = base + "/virol/copies";
    // Creates one level at a time: /home, /home/u and so on, EEXIST being normal for those already
    // there. The break must come before the loop's step, since npos + 1 is 0 and the walk would
    // start again.
    for (std::size_t barre = dossier.find('/', 1);; barre = dossier.find('/', barre + 1)) {
        const std::string partie = dossier.substr(0, barre);
        if (::mkdir(partie.c_str(), 0700) != 0 && errno != EEXIST) throw std::system_error(code_errno(errno), partie);
        if (barre == std::string::npos) break;
    }
    struct stat st {};
    // lstat rather than stat, so that a symbolic link in place of the last folder fails the
    // S_ISDIR test.
    if (::lstat(dossier.c_str(), &st) != 0) throw std::system_error(code_errno(errno), dossier);
    // Copies of private files go nowhere another user controls.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) throw std::system_error(code_errno(EACCES), dossier);
    return dossier;
}

tecriture ecrit_fichier(const std::string& chemin, std::string_view octets) {
    // Work goes on with the resolved path, so a link stays a link and the file behind it receives
    // the content. Errors still name chemin.
    const std::string cible = resout_liens(chemin);
    struct stat st {};
    const bool existe = ::lstat(cible.c_str(), &st) == 0;
    if (!existe && errno != ENOENT) echoue_errno(errno, chemin);
    if (existe && S_ISDIR(st.st_mode)) echoue_errno(EISDIR, chemin);
    if (existe && !S_ISREG(st.st_mode)) echoue(tcause_ecriture::pas_un_fichier, chemin);
    // The rename would replace a read-only file all the same: refuse as a direct write would.
    if (existe && ::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0) echoue_errno(errno, chemin);

    // Comes after the checks, so a refused target causes no clean-up.
    retire_temporaires_abandonnes(dossier_de(cible));
    const tremplacement r = remplace(cible, existe ? &st : nullptr, octets);
    switch (r.issue) {
    case tremplacement::fait: return {tmethode_ecriture::remplacement, r.version};
    case tremplacement::echec: echoue(r.erreur, chemin);
    case tremplacement::sur_place: break;
    }
    // remplace answers sur_place only when it was given a non-null st, so the target exists here
    // and st is filled in.
    return ecrit_sur_place(chemin, cible, st, octets);
}

}  // namespace virol

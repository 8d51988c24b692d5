#include "platform/ecriture_sure.h"

#include "platform/raison_systeme.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace virol {

namespace {

constexpr std::string_view prefixe_temporaire = ".~virol-";

class tdescripteur {
public:
    explicit tdescripteur(int fd = -1) : fd_(fd) {}
    ~tdescripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    tdescripteur(const tdescripteur&) = delete;
    tdescripteur& operator=(const tdescripteur&) = delete;
    tdescripteur(tdescripteur&& d) noexcept : fd_(std::exchange(d.fd_, -1)) {}
    tdescripteur& operator=(tdescripteur&& d) noexcept {
        if (this != &d) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(d.fd_, -1);
        }
        return *this;
    }
    int fd() const { return fd_; }
    bool ouvert() const { return fd_ >= 0; }
    int lache() { return std::exchange(fd_, -1); }
    // close() reports what a full disk on a network file system only says then.
    int ferme() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

[[noreturn]] void echoue(std::error_code code, const std::string& chemin, std::string copie = {},
                         std::string precision = {}) {
    throw terreur_systeme_ecriture(code, chemin, std::move(copie), std::move(precision));
}

[[noreturn]] void echoue_errno(int erreur, const std::string& chemin) {
    echoue(std::error_code(erreur, std::generic_category()), chemin);
}

std::error_code code_errno(int erreur) { return std::error_code(erreur, std::generic_category()); }

tversion_fichier version_de(const struct stat& st) {
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec),
            static_cast<std::int64_t>(st.st_ctim.tv_sec),
            static_cast<std::int64_t>(st.st_ctim.tv_nsec)};
}

bool meme_fichier(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void synchronise_dossier(int dossier) {
    const tdescripteur d(::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.ouvert()) ::fsync(d.fd());
}

// 0, or the errno of the failure.
int ecrit_tout(int fd, const char* p, std::size_t n, off_t position) {
    while (n > 0) {
        const ssize_t k = ::pwrite(fd, p, n, position);
        if (k < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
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
        if (debut + static_cast<std::size_t>(n) > attendu.size() ||
            std::memcmp(tampon, attendu.data() + debut, static_cast<std::size_t>(n)) != 0)
            return tcause_ecriture::relu_different;
        position += n;
    }
    if (static_cast<std::size_t>(position) != attendu.size()) return tcause_ecriture::relu_different;
    return {};
}

// FNV-1a, to tell later whether a file holds one content or another.
struct thachage {
    std::uint64_t h = 14695981039346656037ull;
    std::uint64_t taille = 0;
    void ajoute(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
        taille += n;
    }
    bool operator==(const thachage&) const = default;
};

// Copies the whole content of one file to another from the start; 0 or the errno.
int copie_contenu(int source, int destination, off_t& taille, thachage* hachage = nullptr) {
    char tampon[65536];
    taille = 0;
    for (;;) {
        const ssize_t n = ::pread(source, tampon, sizeof tampon, taille);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        if (hachage) hachage->ajoute(tampon, static_cast<std::size_t>(n));
        if (const int e = ecrit_tout(destination, tampon, static_cast<std::size_t>(n), taille)) return e;
        taille += n;
    }
}

// The content's hash, nothing past limite bytes or on a read error.
std::optional<thachage> hachage_de(int fd, std::uint64_t limite) {
    char tampon[65536];
    thachage h;
    for (off_t position = 0;;) {
        const ssize_t n = ::pread(fd, tampon, sizeof tampon, position);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return h;
        h.ajoute(tampon, static_cast<std::size_t>(n));
        if (h.taille > limite) return std::nullopt;
        position += n;
    }
}

// The pid in a name made of prefixe, decimal digits, a separator and a counter, or 0.
pid_t pid_du_nom(std::string_view nom, std::string_view prefixe, char separateur = '-') {
    if (nom.substr(0, prefixe.size()) != prefixe) return 0;
    nom.remove_prefix(prefixe.size());
    long long pid = 0;
    std::size_t i = 0;
    for (; i < nom.size() && nom[i] >= '0' && nom[i] <= '9' && pid < (1ll << 31); ++i) pid = pid * 10 + (nom[i] - '0');
    if (i == 0 || i == nom.size() || nom[i] != separateur || pid >= (1ll << 31)) return 0;
    return static_cast<pid_t>(pid);
}

// The pid in the name of one of our temporary files, or 0.
pid_t pid_du_temporaire(std::string_view nom) {
    const pid_t pid = pid_du_nom(nom, prefixe_temporaire);
    if (pid == 0) return 0;
    const std::size_t tiret = nom.find('-', prefixe_temporaire.size());
    if (tiret + 1 >= nom.size()) return 0;
    for (std::size_t j = tiret + 1; j < nom.size(); ++j)
        if (nom[j] < '0' || nom[j] > '9') return 0;
    return pid;
}

bool processus_vivant(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// A save reads no more names than the first, and looks closer at no more names of temporary
// files than the second, so that names planted by others in a shared folder cost it little;
// past them, leftovers of ours stay (private, and harmless).
constexpr int noms_lus_max = 10000;
constexpr int temporaires_examines_max = 64;

// A temporary file of ours is abandoned when the process named in it is gone and no writer
// holds its lock (a writer on another machine sharing the folder holds it). Only names that are
// ours cost a system call.
void retire_temporaires_abandonnes(int dossier) {
    const int lu = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lu < 0) return;
    DIR* d = ::fdopendir(lu);
    if (!d) {
        ::close(lu);
        return;
    }
    const uid_t moi = ::geteuid();
    int lus = 0, examines = 0;
    while (const dirent* e = ::readdir(d)) {
        if (++lus > noms_lus_max) break;
        const pid_t pid = pid_du_temporaire(e->d_name);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (++examines > temporaires_examines_max) break;
        struct stat st {
        }, encore{};
        if (::fstatat(lu, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != moi)
            continue;
        if (processus_vivant(pid)) continue;
        const tdescripteur f(::openat(lu, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!f.ouvert() || ::fstat(f.fd(), &encore) != 0 || !meme_fichier(st, encore)) continue;
        if (::flock(f.fd(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::fstatat(lu, e->d_name, &encore, AT_SYMLINK_NOFOLLOW) != 0 || !meme_fichier(st, encore)) continue;
        ::unlinkat(lu, e->d_name, 0);
    }
    ::closedir(d);
}

// A new private file of ours in the folder, locked while we write it; -1 with errno set when the
// folder refuses it.
int cree_temporaire(int dossier, std::string& nom) {
    for (int k = 0; k < 100; ++k) {
        nom = std::string(prefixe_temporaire) + std::to_string(::getpid()) + "-" + std::to_string(k);
        const int fd = ::openat(dossier, nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);  // only a cross-machine safeguard: it may be unsupported
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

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
    if (n < 0) return (errno == ENOTSUP) ? std::optional<tattributs>(r) : std::nullopt;
    std::vector<char> noms(static_cast<std::size_t>(n) + 1);
    n = liste(noms.data(), noms.size());
    if (n < 0) return std::nullopt;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
        const std::string nom(noms.data() + i);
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

// The flags a user may set on a file (chattr), or nothing where the file system has none.
std::optional<int> drapeaux(int fd) {
    int d = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &d) != 0) return std::nullopt;
    return d & FS_FL_USER_MODIFIABLE;
}

// Gives the temporary file everything of the target that a rename would otherwise change;
// false when something cannot be carried over.
bool porte_attributs(int fd, int cible, const struct stat& st) {
    struct stat t {};
    if (::fstat(fd, &t) != 0) return false;
    if ((t.st_uid != st.st_uid || t.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
    if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
    const std::optional<tattributs> voulus = attributs_fd(cible);
    const std::optional<tattributs> presents = attributs_fd(fd);
    if (!voulus || !presents) return false;
    // A default ACL of the folder gives the new file entries the target lacks.
    for (const auto& [nom, valeur] : *presents)
        if (!voulus->count(nom) && ::fremovexattr(fd, nom.c_str()) != 0) return false;
    for (const auto& [nom, valeur] : *voulus) {
        const auto p = presents->find(nom);
        if ((p == presents->end() || p->second != valeur) &&
            ::fsetxattr(fd, nom.c_str(), valeur.data(), valeur.size(), 0) != 0)
            return false;
    }
    // Flags such as no-dump or no-atime; set while the file is empty, as some require.
    const std::optional<int> drapeaux_voulus = drapeaux(cible);
    std::optional<int> drapeaux_presents = drapeaux(fd);
    if (drapeaux_voulus.value_or(0) != drapeaux_presents.value_or(0)) {
        int d = 0;
        if (!drapeaux_presents || ::ioctl(fd, FS_IOC_GETFLAGS, &d) != 0) return false;
        d = (d & ~FS_FL_USER_MODIFIABLE) | drapeaux_voulus.value_or(0);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &d) != 0) return false;
        if (drapeaux(fd).value_or(0) != drapeaux_voulus.value_or(0)) return false;
    }
    if (::fstat(fd, &t) != 0) return false;
    return t.st_uid == st.st_uid && t.st_gid == st.st_gid && (t.st_mode & 07777) == (st.st_mode & 07777) &&
           attributs_fd(fd) == voulus;
}

// Writes, syncs and reads back the whole content; the fingerprint of the result.
std::error_code ecrit_et_relit(int fd, std::string_view octets, tversion_fichier& version) {
    if (const int e = ecrit_tout(fd, octets.data(), octets.size(), 0)) return code_errno(e);
    if (::ftruncate(fd, static_cast<off_t>(octets.size())) != 0) return code_errno(errno);
    if (::fsync(fd) != 0) return code_errno(errno);
    if (const std::error_code e = relit(fd, octets)) return e;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return code_errno(errno);
    version = version_de(st);
    return {};
}

struct tremplacement {
    enum { fait, sur_place, echec } issue;
    std::error_code erreur;
    tversion_fichier version;
};

// The target (cible, open; -1 for a new file) is replaced by a temporary file renamed over it,
// unless that would change it in more than its content. The name is exchanged with the new
// file, so that what it held is then at hand and checked to be the file we read; were it
// another, the exchange is undone.
tremplacement remplace(int dossier, const std::string& nom, int cible, const struct stat* st, std::string_view octets) {
    std::string temporaire;
    tdescripteur fd(cree_temporaire(dossier, temporaire));
    if (!fd.ouvert()) {
        if (st && (errno == EACCES || errno == EPERM)) return {tremplacement::sur_place, {}, {}};
        return {tremplacement::echec, code_errno(errno), {}};
    }
    struct tnettoyage {
        int dossier;
        const std::string& nom;
        bool actif = true;
        ~tnettoyage() {
            if (actif) ::unlinkat(dossier, nom.c_str(), 0);
        }
    } nettoyage{dossier, temporaire};

    if (st && (st->st_nlink > 1 || !porte_attributs(fd.fd(), cible, *st))) return {tremplacement::sur_place, {}, {}};
    tversion_fichier version;
    if (const std::error_code e = ecrit_et_relit(fd.fd(), octets, version)) return {tremplacement::echec, e, {}};
    // A new file gets the mode open() would have given it, once its content is there.
    if (!st && ::fchmod(fd.fd(), 0666 & ~masque_de_creation()) != 0)
        return {tremplacement::echec, code_errno(errno), {}};
    if (const int e = fd.ferme()) return {tremplacement::echec, code_errno(e), {}};

    int r = 0;
    bool echange = false;
    if (st) {
        r = ::renameat2(dossier, temporaire.c_str(), dossier, nom.c_str(), RENAME_EXCHANGE);
        echange = r == 0;
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // No exchange on this file system: the name is checked just before the rename.
            struct stat avant {};
            if (::fstatat(dossier, nom.c_str(), &avant, AT_SYMLINK_NOFOLLOW) != 0 || !meme_fichier(avant, *st))
                return {tremplacement::echec, tcause_ecriture::remplace_ailleurs, {}};
            r = ::renameat(dossier, temporaire.c_str(), dossier, nom.c_str());
        }
    } else {
        // Nor over a file another program created since we looked.
        r = ::renameat2(dossier, temporaire.c_str(), dossier, nom.c_str(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS))
            r = ::renameat(dossier, temporaire.c_str(), dossier, nom.c_str());
    }
    if (r != 0) {
        // The file we read is no longer under its name.
        if (st && errno == ENOENT) return {tremplacement::echec, tcause_ecriture::remplace_ailleurs, {}};
        // A sticky folder or a target that is a mount point refuses the rename, not a write.
        if (st && (errno == EPERM || errno == EACCES || errno == EBUSY || errno == EXDEV))
            return {tremplacement::sur_place, {}, {}};
        return {tremplacement::echec, code_errno(errno), {}};
    }
    if (echange) {
        struct stat remplace {};
        if (::fstatat(dossier, temporaire.c_str(), &remplace, AT_SYMLINK_NOFOLLOW) != 0 ||
            !meme_fichier(remplace, *st)) {
            // Someone put another file under the name meanwhile: it gets its name back, and our
            // file goes unless the names moved again.
            if (::renameat2(dossier, temporaire.c_str(), dossier, nom.c_str(), RENAME_EXCHANGE) != 0)
                nettoyage.actif = false;
            return {tremplacement::echec, tcause_ecriture::remplace_ailleurs, {}};
        }
        // The old file, now under the temporary name, goes.
    } else {
        nettoyage.actif = false;
    }
    if (nettoyage.actif) ::unlinkat(dossier, temporaire.c_str(), 0);
    nettoyage.actif = false;
    synchronise_dossier(dossier);
    struct stat apres {};
    if (::fstatat(dossier, nom.c_str(), &apres, AT_SYMLINK_NOFOLLOW) != 0 || version_de(apres).inode != version.inode ||
        version_de(apres).peripherique != version.peripherique)
        return {tremplacement::echec, tcause_ecriture::relu_different, {}};
    // The rename itself changes the status-change time.
    return {tremplacement::fait, {}, version_de(apres)};
}

// The copies folder: a copy of a private file goes nowhere another user could read or move it.
struct tdossier_copies {
    tdescripteur fd;
    std::string chemin;
};

[[noreturn]] void refuse_copies(const std::string& dossier, const std::string& cause) {
    echoue(tcause_ecriture::copie_impossible, dossier, {}, "dossier " + dossier + " : " + cause);
}

std::string base_etat() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::geteuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.local/state";
}

// Nothing when the folder does not exist and cree is false.
std::optional<tdossier_copies> ouvre_copies(bool cree) {
    const std::string base = base_etat();
    if (base.empty()) {
        if (!cree) return std::nullopt;
        echoue(tcause_ecriture::copie_impossible, "", {}, "aucun dossier personnel pour les copies");
    }
    const std::string dossier = base + "/virol/copies";
    if (cree)
        for (std::size_t barre = dossier.find('/', 1);; barre = dossier.find('/', barre + 1)) {
            const std::string partie = dossier.substr(0, barre);
            if (::mkdir(partie.c_str(), 0700) != 0 && errno != EEXIST) refuse_copies(partie, raison_systeme(errno));
            if (barre == std::string::npos) break;
        }
    tdescripteur fd(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.ouvert()) {
        if (errno == ENOENT && !cree) return std::nullopt;
        if (errno == ELOOP) refuse_copies(dossier, "c'est un lien symbolique");
        if (errno == ENOTDIR) {
            struct stat ls {};
            if (::lstat(dossier.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode))
                refuse_copies(dossier, "c'est un lien symbolique");
            refuse_copies(dossier, "ce n'est pas un dossier");
        }
        refuse_copies(dossier, raison_systeme(errno));
    }
    struct stat st {};
    if (::fstat(fd.fd(), &st) != 0) refuse_copies(dossier, raison_systeme(errno));
    if (st.st_uid != ::geteuid()) refuse_copies(dossier, "il appartient à un autre utilisateur");
    if (st.st_mode & 077) refuse_copies(dossier, "il est ouvert aux autres utilisateurs");
    return tdossier_copies{std::move(fd), dossier};
}

// "PID-K" of a copy "PID-K-NAME" or a record "PID-K.cible", or nothing.
std::string_view cle_de_copie(std::string_view nom, char apres) {
    std::size_t i = 0;
    while (i < nom.size() && nom[i] >= '0' && nom[i] <= '9') ++i;
    if (i == 0 || i > 10 || i == nom.size() || nom[i] != '-') return {};
    std::size_t j = i + 1;
    while (j < nom.size() && nom[j] >= '0' && nom[j] <= '9') ++j;
    if (j == i + 1 || j == nom.size() || nom[j] != apres) return {};
    return nom.substr(0, j);
}

constexpr std::string_view suffixe_description = ".cible";
constexpr std::string_view suffixe_partielle = ".partielle";

// A name that fits NAME_MAX once after prefixe, cut between UTF-8 characters.
std::string nom_de_copie(const std::string& prefixe, std::string_view nom) {
    std::size_t n = std::min(nom.size(), static_cast<std::size_t>(NAME_MAX) - prefixe.size());
    while (n > 0 && n < nom.size() && (static_cast<unsigned char>(nom[n]) & 0xc0) == 0x80) --n;
    return prefixe + std::string(nom.substr(0, n));
}

// The path the folder descriptor leads to now, with the name.
std::string chemin_reel(int dossier, const std::string& nom, const std::string& chemin) {
    std::string r(PATH_MAX, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(dossier)).c_str(), r.data(), r.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= r.size() || r[0] != '/') return chemin;
    r.resize(static_cast<std::size_t>(n));
    return (r == "/" ? r : r + "/") + nom;
}

// A complete copy of the old content, synced, and the record of what the save was doing: the
// file (device, inode, path) and the size and hash of its old and new content. The copy is
// written under a temporary name and renamed once synced, so that its name means it is whole;
// the record stays locked while the save runs.
struct tcopie {
    tdescripteur dossier;
    std::string chemin_dossier;
    std::string nom, description;
    tdescripteur verrou;
    std::string chemin() const { return chemin_dossier + "/" + nom; }
    void retire() {
        ::unlinkat(dossier.fd(), nom.c_str(), 0);
        ::unlinkat(dossier.fd(), description.c_str(), 0);
    }
};

tcopie garde_copie(int source, const struct stat& st, const std::string& reel, std::string_view nouveau,
                   const std::string& chemin) {
    std::optional<tdossier_copies> d;
    try {
        d = ouvre_copies(true);
    } catch (const terreur_systeme_ecriture& e) {
        echoue(e.code(), chemin, {}, e.precision());
    }
    tcopie c{std::move(d->fd), d->chemin, {}, {}, tdescripteur()};
    const int dfd = c.dossier.fd();
    std::string cle;
    for (int k = 0; k < 100 && !c.verrou.ouvert(); ++k) {
        cle = std::to_string(::getpid()) + "-" + std::to_string(k);
        c.description = cle + std::string(suffixe_description);
        c.verrou = tdescripteur(
            ::openat(dfd, c.description.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!c.verrou.ouvert() && errno != EEXIST)
            echoue(tcause_ecriture::copie_impossible, chemin, {},
                   "copie dans " + c.chemin_dossier + " : " + raison_systeme(errno));
    }
    if (!c.verrou.ouvert())
        echoue(tcause_ecriture::copie_impossible, chemin, {},
               "copie dans " + c.chemin_dossier + " : " + raison_systeme(EEXIST));
    ::flock(c.verrou.fd(), LOCK_EX | LOCK_NB);
    const std::string partielle = "." + cle + std::string(suffixe_partielle);
    c.nom = nom_de_copie(cle + "-", reel.substr(reel.rfind('/') + 1));
    int erreur = 0;
    {
        tdescripteur fd(::openat(dfd, partielle.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        off_t taille = 0;
        thachage ancien, neuf;
        neuf.ajoute(nouveau.data(), nouveau.size());
        const std::string texte =
            "virol-copie 1\n" + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\n";
        if (!fd.ouvert()) erreur = errno;
        if (!erreur) erreur = copie_contenu(source, fd.fd(), taille, &ancien);
        if (!erreur && ::fsync(fd.fd()) != 0) erreur = errno;
        if (!erreur) erreur = fd.ferme();
        const std::string enregistrement = texte + std::to_string(ancien.taille) + " " + std::to_string(ancien.h) +
                                           "\n" + std::to_string(neuf.taille) + " " + std::to_string(neuf.h) + "\n" +
                                           reel;
        if (!erreur) erreur = ecrit_tout(c.verrou.fd(), enregistrement.data(), enregistrement.size(), 0);
        if (!erreur && ::fsync(c.verrou.fd()) != 0) erreur = errno;
        if (!erreur && ::renameat(dfd, partielle.c_str(), dfd, c.nom.c_str()) != 0) erreur = errno;
    }
    if (erreur) {
        ::unlinkat(dfd, partielle.c_str(), 0);
        ::unlinkat(dfd, c.description.c_str(), 0);
        echoue(tcause_ecriture::copie_impossible, chemin, {},
               "copie dans " + c.chemin_dossier + " : " + raison_systeme(erreur));
    }
    ::fsync(dfd);
    return c;
}

// The record of a copy: whether its file holds whole content (the old or the new); nothing when
// the record cannot be read or the file is not the one it names.
struct tdescription {
    std::uint64_t peripherique = 0, inode = 0;
    thachage ancien, neuf;
    std::string fichier;
};

std::optional<tdescription> lit_description(int fd) {
    std::string texte(PATH_MAX + 200, '\0');
    ssize_t n;
    do {
        n = ::pread(fd, texte.data(), texte.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return std::nullopt;
    texte.resize(static_cast<std::size_t>(n));
    tdescription d;
    unsigned long long dev, ino, ta, ha, tn, hn;
    int lu = 0;
    if (std::sscanf(texte.c_str(), "virol-copie 1\n%llu %llu\n%llu %llu\n%llu %llu\n%n", &dev, &ino, &ta, &ha, &tn, &hn,
                    &lu) != 6 ||
        lu <= 0)
        return std::nullopt;
    d.peripherique = dev;
    d.inode = ino;
    d.ancien.taille = ta;
    d.ancien.h = ha;
    d.neuf.taille = tn;
    d.neuf.h = hn;
    d.fichier = texte.substr(static_cast<std::size_t>(lu));
    if (d.fichier.empty() || d.fichier[0] != '/') return std::nullopt;
    return d;
}

bool fichier_entier(const tdescription& d) {
    const tdescripteur f(::open(d.fichier.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!f.ouvert() || ::fstat(f.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_dev) != d.peripherique || static_cast<std::uint64_t>(st.st_ino) != d.inode)
        return false;
    const std::optional<thachage> h = hachage_de(f.fd(), std::max(d.ancien.taille, d.neuf.taille));
    return h && (*h == d.ancien || *h == d.neuf);
}

std::mutex copies_signalees_verrou;
std::set<std::string> copies_signalees;

// Removes what crashed saves left that is no longer needed; returns, when signaler, the copies
// kept that were not told yet.
std::vector<tcopie_gardee> examine_copies(bool signaler) {
    std::optional<tdossier_copies> d;
    try {
        d = ouvre_copies(false);
    } catch (const terreur_systeme_ecriture&) {
        return {};
    }
    if (!d) return {};
    const int dfd = d->fd.fd();
    std::vector<std::string> noms;
    {
        const int lu = ::dup(dfd);
        DIR* r = lu >= 0 ? ::fdopendir(lu) : nullptr;
        if (!r) {
            if (lu >= 0) ::close(lu);
            return {};
        }
        while (const dirent* e = ::readdir(r))
            if (e->d_name[0] != '.' || !cle_de_copie(e->d_name + 1, '.').empty()) noms.emplace_back(e->d_name);
        ::closedir(r);
    }
    std::sort(noms.begin(), noms.end());
    const auto vivant = [](std::string_view cle) {
        return processus_vivant(static_cast<pid_t>(std::strtol(std::string(cle).c_str(), nullptr, 10)));
    };
    std::vector<tcopie_gardee> gardees;
    const auto garde = [&](const std::string& fichier, const std::string& nom) {
        if (!signaler) return;
        const std::string copie = d->chemin + "/" + nom;
        const std::lock_guard<std::mutex> l(copies_signalees_verrou);
        if (copies_signalees.insert(copie).second) gardees.push_back({fichier, copie});
    };
    std::set<std::string_view> decrites;
    for (const std::string& nom : noms) {
        const std::string_view cle = cle_de_copie(nom, '.');
        if (cle.empty() || nom.substr(cle.size()) != suffixe_description) continue;
        decrites.insert(cle);
        if (vivant(cle)) continue;
        const tdescripteur fd(::openat(dfd, nom.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.ouvert() || ::flock(fd.fd(), LOCK_EX | LOCK_NB) != 0) continue;
        ::unlinkat(dfd, ("." + std::string(cle) + std::string(suffixe_partielle)).c_str(), 0);
        const auto copie = std::find_if(noms.begin(), noms.end(), [&](const std::string& n) {
            return n.size() > cle.size() + 1 && n.compare(0, cle.size(), cle) == 0 && n[cle.size()] == '-';
        });
        // No complete copy: the save died before it touched the file.
        if (copie == noms.end()) {
            ::unlinkat(dfd, nom.c_str(), 0);
            continue;
        }
        const std::optional<tdescription> description = lit_description(fd.fd());
        if (description && fichier_entier(*description)) {
            ::unlinkat(dfd, copie->c_str(), 0);
            ::unlinkat(dfd, nom.c_str(), 0);
            continue;
        }
        garde(description ? description->fichier : copie->substr(cle.size() + 1), *copie);
    }
    // A copy without its record (left by an older version): kept and told.
    for (const std::string& nom : noms) {
        const std::string_view cle = cle_de_copie(nom, '-');
        if (cle.empty() || decrites.count(cle) || vivant(cle)) continue;
        garde(nom.substr(cle.size() + 1), nom);
    }
    // A partial copy whose record is gone too.
    for (const std::string& nom : noms) {
        if (nom[0] != '.') continue;
        const std::string_view cle = cle_de_copie(std::string_view(nom).substr(1), '.');
        if (!cle.empty() && !decrites.count(cle) && !vivant(cle)) ::unlinkat(dfd, nom.c_str(), 0);
    }
    return gardees;
}

// The target rewritten through its own inode: owner, group, mode, attributes and links stay.
tecriture ecrit_sur_place(const std::string& chemin, int dossier, const std::string& nom, int fd, const struct stat& st,
                          std::string_view octets) {
    struct stat ouvert {
    }, nomme{};
    if (::fstat(fd, &ouvert) != 0) echoue_errno(errno, chemin);
    if (!S_ISREG(ouvert.st_mode) || !meme_fichier(ouvert, st)) echoue(tcause_ecriture::pas_un_fichier, chemin);
    // Written through the descriptor, the content can only go to the file we read; the name
    // must still lead there, or the user would find his file unchanged.
    if (::fstatat(dossier, nom.c_str(), &nomme, AT_SYMLINK_NOFOLLOW) != 0 || !meme_fichier(nomme, st))
        echoue(tcause_ecriture::remplace_ailleurs, chemin);

    tcopie copie = garde_copie(fd, st, chemin_reel(dossier, nom, chemin), octets, chemin);
    tversion_fichier version;
    const std::error_code erreur = ecrit_et_relit(fd, octets, version);
    if (!erreur) {
        copie.retire();
        return {tmethode_ecriture::sur_place, version};
    }
    // Put the old content back; the copy stays when that fails too.
    const tdescripteur source(::openat(copie.dossier.fd(), copie.nom.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    off_t taille = 0;
    if (source.ouvert() && copie_contenu(source.fd(), fd, taille) == 0 && ::ftruncate(fd, taille) == 0 &&
        ::fsync(fd) == 0) {
        copie.retire();
        echoue(erreur, chemin);
    }
    echoue(erreur, chemin, copie.chemin());
}

class tcategorie_ecriture : public std::error_category {
public:
    const char* name() const noexcept override { return "virol.ecriture"; }
    std::string message(int c) const override {
        switch (static_cast<tcause_ecriture>(c)) {
        case tcause_ecriture::lien_refuse: return "symbolic link of another user in a shared sticky folder";
        case tcause_ecriture::relu_different: return "the file read back differs from what was written";
        case tcause_ecriture::copie_impossible: return "no copy of the old content could be kept";
        case tcause_ecriture::pas_un_fichier: return "not a regular file";
        case tcause_ecriture::remplace_ailleurs: return "the name was given to another file during the save";
        case tcause_ecriture::fichier_refuse: return "file of another user in a shared sticky folder";
        }
        return "unknown";
    }
};

// Whether a link or a file of that owner in the folder is refused, as the kernel protects sticky
// folders others may write to (/tmp, a group's 3770): there another user's name is neither
// followed nor opened, unless he owns the folder. The kernel's link rule leaves out folders that
// only their group may write to (its file rule counts them at its strictest setting); both count
// them here, as a member can plant a name there all the same.
bool refuse_dans(int dossier, uid_t proprietaire, const std::string& chemin) {
    struct stat ds {};
    if (::fstat(dossier, &ds) != 0) echoue_errno(errno, chemin);
    return (ds.st_mode & S_ISVTX) && (ds.st_mode & (S_IWGRP | S_IWOTH)) && proprietaire != ::geteuid() &&
           proprietaire != ds.st_uid;
}

std::vector<std::string> composants(std::string_view chemin) {
    std::vector<std::string> r;
    for (std::size_t debut = 0; debut <= chemin.size();) {
        std::size_t fin = chemin.find('/', debut);
        if (fin == std::string_view::npos) fin = chemin.size();
        const std::string_view c = chemin.substr(debut, fin - debut);
        if (!c.empty() && c != ".") r.emplace_back(c);
        debut = fin + 1;
    }
    // A path ending in "/" or "." names a folder.
    if (!chemin.empty() && (chemin.back() == '/' || chemin.ends_with("/.") || chemin == ".")) r.emplace_back(".");
    return r;
}

}  // namespace

const std::error_category& categorie_ecriture() {
    static const tcategorie_ecriture c;
    return c;
}

std::error_code make_error_code(tcause_ecriture c) { return {static_cast<int>(c), categorie_ecriture()}; }

terreur_systeme_ecriture::terreur_systeme_ecriture(std::error_code code, const std::string& chemin,
                                                   std::string copie_gardee, std::string precision)
    : std::system_error(code, chemin), copie_gardee_(std::move(copie_gardee)), precision_(std::move(precision)) {}

std::string raison_en_francais(const std::error_code& code) {
    if (code.category() == categorie_ecriture()) {
        switch (static_cast<tcause_ecriture>(code.value())) {
        case tcause_ecriture::lien_refuse: return "lien symbolique d'un autre utilisateur dans un dossier partagé";
        case tcause_ecriture::relu_different: return "le fichier relu ne contient pas ce qui a été écrit";
        case tcause_ecriture::copie_impossible: return "impossible de garder une copie de l'ancien contenu";
        case tcause_ecriture::pas_un_fichier: return "ce n'est pas un fichier ordinaire";
        case tcause_ecriture::remplace_ailleurs:
            return "le nom a été donné à un autre fichier pendant l'enregistrement";
        case tcause_ecriture::fichier_refuse: return "fichier d'un autre utilisateur dans un dossier partagé";
        }
    }
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        switch (code.value()) {
        // A missing target is created: only its folder can be missing.
        case ENOENT: return "dossier introuvable";
        case EEXIST: return "un fichier de ce nom existe déjà";
        case EBUSY:
        case ETXTBSY: return "fichier en cours d'utilisation";
        default: return raison_systeme(code.value());
        }
    }
    return "erreur système " + std::to_string(code.value());
}

tversion_fichier version_fichier(const std::string& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return {};
    return version_de(st);
}

tversion_fichier version_fichier(const struct stat& st) { return version_de(st); }

bool modifie_depuis(const std::string& chemin, const tversion_fichier& connue) {
    return version_fichier(chemin) != connue;
}

std::string dossier_copies() { return ouvre_copies(true)->chemin; }

std::vector<tcopie_gardee> range_copies() { return examine_copies(true); }

tcible_ecriture::tcible_ecriture(const std::string& chemin) : chemin_(chemin) {
    if (chemin.empty()) echoue_errno(ENOENT, chemin);
    std::vector<std::string> pile = composants(chemin);
    std::reverse(pile.begin(), pile.end());
    tdescripteur courant(::open(chemin[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!courant.ouvert()) echoue_errno(errno, chemin);
    int sauts = 0;
    while (!pile.empty()) {
        const std::string nom = std::move(pile.back());
        pile.pop_back();
        const bool dernier = pile.empty();
        if (nom == "." || nom == "..") {
            if (dernier) echoue_errno(EISDIR, chemin);
            tdescripteur d(::openat(courant.fd(), nom.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!d.ouvert()) echoue_errno(errno, chemin);
            courant = std::move(d);
            continue;
        }
        tdescripteur p(::openat(courant.fd(), nom.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!p.ouvert()) {
            // A new file, where open(O_CREAT) would put it.
            if (dernier && errno == ENOENT) {
                dossier_ = courant.lache();
                nom_ = nom;
                return;
            }
            echoue_errno(errno, chemin);
        }
        struct stat st {};
        if (::fstat(p.fd(), &st) != 0) echoue_errno(errno, chemin);
        if (S_ISLNK(st.st_mode)) {
            if (++sauts > 40) echoue_errno(ELOOP, chemin);
            if (refuse_dans(courant.fd(), st.st_uid, chemin)) echoue(tcause_ecriture::lien_refuse, chemin);
            std::string lien(static_cast<std::size_t>(st.st_size) + 1, '\0');
            for (;;) {
                const ssize_t n = ::readlinkat(p.fd(), "", lien.data(), lien.size());
                if (n < 0) echoue_errno(errno, chemin);
                if (static_cast<std::size_t>(n) < lien.size()) {
                    lien.resize(static_cast<std::size_t>(n));
                    break;
                }
                lien.resize(lien.size() * 2);
            }
            if (lien.empty()) echoue_errno(ENOENT, chemin);
            std::vector<std::string> suite = composants(lien);
            // The link names a folder, and more of the path follows: no "." needed then.
            if (!dernier && !suite.empty() && suite.back() == ".") suite.pop_back();
            pile.insert(pile.end(), suite.rbegin(), suite.rend());
            if (lien[0] == '/') {
                tdescripteur racine(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!racine.ouvert()) echoue_errno(errno, chemin);
                courant = std::move(racine);
            }
            if (pile.empty()) echoue_errno(EISDIR, chemin);
            continue;
        }
        if (!dernier) {
            if (!S_ISDIR(st.st_mode)) echoue_errno(ENOTDIR, chemin);
            courant = std::move(p);
            continue;
        }
        if (S_ISDIR(st.st_mode)) echoue_errno(EISDIR, chemin);
        if (!S_ISREG(st.st_mode)) echoue(tcause_ecriture::pas_un_fichier, chemin);
        // Opened without O_CREAT, the file escapes the kernel's own rule for another user's
        // name that was there first: the save would write into a file he may read.
        if (refuse_dans(courant.fd(), st.st_uid, chemin)) echoue(tcause_ecriture::fichier_refuse, chemin);
        // The rename would replace a read-only file all the same: refuse as a direct write would.
        tdescripteur f(::openat(courant.fd(), nom.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat ouvert {};
        if (!f.ouvert() && errno != ELOOP) echoue_errno(errno, chemin);
        if (!f.ouvert() || ::fstat(f.fd(), &ouvert) != 0 || !meme_fichier(ouvert, st)) {
            // Changed between the two opens: that hop again.
            if (++sauts > 40) echoue(tcause_ecriture::remplace_ailleurs, chemin);
            pile.push_back(nom);
            continue;
        }
        dossier_ = courant.lache();
        nom_ = nom;
        fichier_ = f.lache();
        return;
    }
    echoue_errno(EISDIR, chemin);
}

tcible_ecriture::~tcible_ecriture() {
    if (fichier_ >= 0) ::close(fichier_);
    if (dossier_ >= 0) ::close(dossier_);
}

std::string tcible_ecriture::contenu(std::size_t maximum) const {
    if (fichier_ < 0) return {};
    struct stat st {};
    if (::fstat(fichier_, &st) != 0) echoue_errno(errno, chemin_);
    if (static_cast<std::size_t>(st.st_size) > maximum) echoue_errno(EFBIG, chemin_);
    // The size told by fstat is only a first guess, the file may grow or shrink.
    std::string octets(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t lu = 0;
    for (;;) {
        if (lu == octets.size()) {
            if (octets.size() > maximum) echoue_errno(EFBIG, chemin_);
            octets.resize(std::min(2 * octets.size(), maximum + 1));
        }
        const ssize_t n = ::pread(fichier_, octets.data() + lu, octets.size() - lu, static_cast<off_t>(lu));
        if (n < 0) {
            if (errno == EINTR) continue;
            echoue_errno(errno, chemin_);
        }
        if (n == 0) break;
        lu += static_cast<std::size_t>(n);
    }
    if (lu > maximum) echoue_errno(EFBIG, chemin_);
    octets.resize(lu);
    return octets;
}

tecriture tcible_ecriture::ecrit(std::string_view octets) {
    struct stat st {};
    if (fichier_ >= 0 && ::fstat(fichier_, &st) != 0) echoue_errno(errno, chemin_);
    retire_temporaires_abandonnes(dossier_);
    examine_copies(false);
    const tremplacement r = remplace(dossier_, nom_, fichier_, fichier_ >= 0 ? &st : nullptr, octets);
    switch (r.issue) {
    case tremplacement::fait: return {tmethode_ecriture::remplacement, r.version};
    case tremplacement::echec: echoue(r.erreur, chemin_);
    case tremplacement::sur_place: break;
    }
    return ecrit_sur_place(chemin_, dossier_, nom_, fichier_, st, octets);
}

tecriture ecrit_fichier(const std::string& chemin, std::string_view octets) {
    tcible_ecriture cible(chemin);
    return cible.ecrit(octets);
}

}  // namespace virol

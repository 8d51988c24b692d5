// Writing a file so that a failure or a crash loses nothing and no one else sees the content
// before the file's own permissions apply; and telling whether a file changed since we knew it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct stat;

namespace virol {

// What tells one version of a file from another without reading it.
struct tversion_fichier {
    bool existe = false;
    std::uint64_t peripherique = 0;
    std::uint64_t inode = 0;
    std::int64_t taille = 0;
    std::int64_t modification_s = 0;
    std::int64_t modification_ns = 0;
    // Set by every write, chmod or rename, and by no program at will: a time set back shows here.
    std::int64_t changement_s = 0;
    std::int64_t changement_ns = 0;
    bool operator==(const tversion_fichier&) const = default;
};

// The version of the file a path names, links followed; existe is false when there is none.
tversion_fichier version_fichier(const std::string& chemin);
// The version a stat of the file gives.
tversion_fichier version_fichier(const struct stat& st);

// True when another program wrote, replaced, created or removed the file since that version.
bool modifie_depuis(const std::string& chemin, const tversion_fichier& connue);

// How the content got there.
enum class tmethode_ecriture {
    remplacement,  // a temporary file beside the target, renamed over it
    sur_place,     // the target itself rewritten, a copy of the old content kept until then
};

struct tecriture {
    tmethode_ecriture methode = tmethode_ecriture::remplacement;
    tversion_fichier version;  // of the file as written
};

// Causes of our own, beside the system's errno values.
enum class tcause_ecriture {
    lien_refuse = 1,    // a link another user planted in a shared sticky folder
    relu_different,     // the file read back does not hold what was written
    copie_impossible,   // no copy of the old content could be kept for an in-place save
    pas_un_fichier,     // a folder, a device, a pipe
    remplace_ailleurs,  // the name no longer leads to the file that was opened and read
    fichier_refuse,     // a file another user made first in a shared sticky folder
};
const std::error_category& categorie_ecriture();
std::error_code make_error_code(tcause_ecriture c);

// A failed write. The target holds its old content, except when copie_gardee is set: then an
// in-place write failed and could not put the old content back, which that file holds.
// precision: what the code alone does not say, in French (the copies folder and its fault).
class terreur_systeme_ecriture : public std::system_error {
public:
    terreur_systeme_ecriture(std::error_code code, const std::string& chemin, std::string copie_gardee = {},
                             std::string precision = {});
    const std::string& copie_gardee() const { return copie_gardee_; }
    const std::string& precision() const { return precision_; }

private:
    std::string copie_gardee_;
    std::string precision_;
};

// The reason of a failure as the user reads it, in French.
std::string raison_en_francais(const std::error_code& code);

// The file a save goes to, reached once: each symbolic link of the path is followed by hand, and
// refused when it lies in a sticky folder that others (its group or all) may write to and
// belongs neither to us nor to the folder's owner; the last hop is opened without following, and
// the file refused (fichier_refuse) on the same terms. The old content is read from
// that same open file and the write goes to it, so that another user swapping names meanwhile
// can neither get our content into his file nor make us replace another file of ours: the name
// is checked to still lead to the opened file before it is replaced, and the save refused
// (remplace_ailleurs) otherwise. Throws terreur_systeme_ecriture.
class tcible_ecriture {
public:
    explicit tcible_ecriture(const std::string& chemin);
    ~tcible_ecriture();
    tcible_ecriture(const tcible_ecriture&) = delete;
    tcible_ecriture& operator=(const tcible_ecriture&) = delete;

    bool existe() const { return fichier_ >= 0; }
    // The old content, read from the opened file; EFBIG past maximum bytes.
    std::string contenu(std::size_t maximum) const;
    // Puts octets in the file and reads them back before returning. The file is replaced by
    // rename when that keeps its owner, group, mode, extended attributes (ACL included), file
    // flags and hard links; otherwise, or when the folder refuses a new file, it is rewritten in
    // place after a complete copy of its old content has been synced in our own state folder
    // (XDG_STATE_HOME/virol/copies), removed once the new content is synced and read back.
    // Temporary files of ours beside the target whose writer no longer runs are removed first,
    // and so are the copies of earlier saves whose file is whole. Once only.
    tecriture ecrit(std::string_view octets);

private:
    std::string chemin_;  // as the caller named it, for messages
    int dossier_ = -1;    // the folder that holds the file (O_PATH)
    std::string nom_;     // the file's name there
    int fichier_ = -1;    // the file, read and write; -1 when there is none yet
};

// tcible_ecriture(chemin).ecrit(octets).
tecriture ecrit_fichier(const std::string& chemin, std::string_view octets);

// The folder where in-place writes keep their copies, created (0700) when missing. Throws
// terreur_systeme_ecriture (the precision names the folder and its fault) when there is no home
// folder, or the folder is a link, another user's or open to others.
std::string dossier_copies();

// A copy of an in-place save whose writer died before the file was whole again.
struct tcopie_gardee {
    std::string fichier;  // the file that was being written
    std::string copie;    // its old content, complete
};

// Removes the copies whose writer is gone and whose file holds whole content again (the old or
// the new), and returns the others, each once in this process: the caller tells the user
// ("Une copie de l'ancien contenu de %s est gardée dans %s."). Nothing when there is no copies
// folder.
std::vector<tcopie_gardee> range_copies();

}  // namespace virol

template <>
struct std::is_error_code_enum<virol::tcause_ecriture> : std::true_type {};

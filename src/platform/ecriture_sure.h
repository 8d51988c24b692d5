// Writing a file so that a failure or a crash loses nothing and no one else sees the content
// before the file's own permissions apply; and telling whether a file changed since we knew it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace virol {

// What tells one version of a file from another without reading it.
struct tversion_fichier {
    bool existe = false;
    std::uint64_t peripherique = 0;
    std::uint64_t inode = 0;
    std::int64_t taille = 0;
    std::int64_t modification_s = 0;
    std::int64_t modification_ns = 0;
    bool operator==(const tversion_fichier&) const = default;
};

// The version of the file a path names, links followed; existe is false when there is none.
tversion_fichier version_fichier(const std::string& chemin);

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
    lien_refuse = 1,   // a link another user planted in a shared sticky folder
    relu_different,    // the file read back does not hold what was written
    copie_impossible,  // no copy of the old content could be kept for an in-place save
    pas_un_fichier,    // a folder, a device, a pipe
};
const std::error_category& categorie_ecriture();
std::error_code make_error_code(tcause_ecriture c);

// A failed write. The target holds its old content, except when copie_gardee is set: then an
// in-place write failed and could not put the old content back, which that file holds.
class terreur_systeme_ecriture : public std::system_error {
public:
    terreur_systeme_ecriture(std::error_code code, const std::string& chemin, std::string copie_gardee = {});
    const std::string& copie_gardee() const { return copie_gardee_; }

private:
    std::string copie_gardee_;
};

// The reason of a failure as the user reads it, in French.
std::string raison_en_francais(const std::error_code& code);

// Puts octets in the file and reads them back before returning. A symbolic link is followed,
// so that the link stays, unless it lies in a sticky folder that others may write to and belongs
// neither to us nor to the folder's owner. The file is replaced by rename when that keeps its
// owner, group, mode, extended attributes (ACL included) and hard links; otherwise, or when the
// folder refuses a new file, it is rewritten in place after a complete copy of its old content
// has been synced in our own state folder (XDG_STATE_HOME/virol/copies), removed once the new
// content is synced and read back. Temporary files of ours beside the target whose writer no
// longer runs are removed first. Throws terreur_systeme_ecriture.
tecriture ecrit_fichier(const std::string& chemin, std::string_view octets);

// The folder where in-place writes keep their copies, created (0700) when missing. Throws
// std::system_error when there is no home folder or the folder is not ours.
std::string dossier_copies();

}  // namespace virol

template <>
struct std::is_error_code_enum<virol::tcause_ecriture> : std::true_type {};

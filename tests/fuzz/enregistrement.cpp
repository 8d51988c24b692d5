// Fuzz target: a model saved over an existing file of any content, then read back. Whatever
// the old file held, the save succeeds, the file reads back as the model, keeps its mode, a
// UTF-8 mark and its hard links, and nothing of ours is left beside it or among the copies.
#include "model/fichier_modele.h"
#include "platform/ecriture_sure.h"
#include "platform/fichier_ini.h"
#include "proprietes.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace virol;
using namespace virol::essai;

namespace {

namespace fs = std::filesystem;

struct tdossiers {
    std::string modeles;
    std::string copies;
};

// A folder per process on a memory file system when there is one, and our copies kept there.
const tdossiers& dossiers() {
    static const tdossiers d = [] {
        std::string modele =
            (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
            "/fuzz_enregistrement.XXXXXX";
        if (!::mkdtemp(modele.data())) viole("no temporary folder");
        static const std::string racine = modele;
        std::atexit([] { fs::remove_all(racine); });
        fs::create_directory(racine + "/m");
        ::setenv("XDG_STATE_HOME", (racine + "/etat").c_str(), 1);
        return tdossiers{racine + "/m", dossier_copies()};
    }();
    return d;
}

void ecrit(const std::string& chemin, std::string_view octets) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) viole("cannot write the input file");
    for (std::size_t fait = 0; fait < octets.size();) {
        const ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n <= 0) viole("cannot write the input file");
        fait += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string lit(const std::string& chemin) {
    const auto o = lit_fichier(chemin);
    if (!o) viole("a saved file is gone");
    return *o;
}

std::vector<tentree_modele> modele(std::size_t n) {
    static const tentree_modele table[] = {
        {"A-<<A+<<B-<<B+", {9, "AABB"}}, {"F-<=C-<<C+<<F+", {10, "FCCF"}},
        {"A-<<A+  B-<<B+", {0, "AB"}},   {"", {38, ""}},
        {"Z-==Y-<<Y+==Z+", {4, "ZYYZ"}},
    };
    return {table, table + n % std::size(table)};
}

std::size_t nombre_de_fichiers(const std::string& dossier) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view ancien(reinterpret_cast<const char*>(donnees), taille);
    const tdossiers& d = dossiers();
    const std::string chemin = d.modeles + "/m.mod";
    const std::string autre_nom = d.modeles + "/lien.mod";
    fs::remove(autre_nom);
    ecrit(chemin, ancien);
    ::chmod(chemin.c_str(), 0640);
    // Half the inputs have a second name, which only a save in place keeps.
    const bool lie = taille % 2 == 1;
    if (lie && ::link(chemin.c_str(), autre_nom.c_str()) != 0) viole("cannot make a hard link");

    const std::vector<tentree_modele> entrees = modele(taille / 2);
    try {
        enregistre_modele(chemin, entrees);
    } catch (const techec_ecriture&) {
        viole("a model cannot be saved over a writable file");
    }

    const std::vector<tentree_modele> relues = charge_modele(chemin);
    exige(relues.size() == entrees.size(), "a saved model reads back with another number of entries");
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        exige(relues[i].valeur == entrees[i].valeur, "a declaration string changes through a save");
        exige(relues[i].patron.numero == entrees[i].patron.numero, "a pattern number changes through a save");
        exige(relues[i].patron.libelles == entrees[i].patron.libelles, "labels change through a save");
    }

    const std::string nouveau = lit(chemin);
    const bool texte = ancien.find('\0') == std::string_view::npos;
    const bool marque = ancien.substr(0, 3) == "\xef\xbb\xbf";
    exige((texte && marque) == (nouveau.substr(0, 3) == "\xef\xbb\xbf"), "a UTF-8 mark is lost or added");
    if (!texte) {
        // Replaced whole: the same bytes as the model saved into a new file.
        const std::string neuf = d.modeles + "/neuf.mod";
        enregistre_modele(neuf, entrees);
        exige(lit(neuf) == nouveau, "a file that was no text leaves bytes in the saved model");
        fs::remove(neuf);
    }
    if (lie) exige(lit(autre_nom) == nouveau, "a hard link is split by a save");

    struct stat st {};
    exige(::stat(chemin.c_str(), &st) == 0 && (st.st_mode & 07777) == 0640, "a save changes the file's mode");
    exige(nombre_de_fichiers(d.modeles) == (lie ? 2u : 1u), "a save leaves a file beside the model");
    exige(nombre_de_fichiers(d.copies) == 0, "a save in place leaves its copy behind");
    return 0;
}

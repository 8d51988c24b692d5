// Fuzz target: the bytes of a model file, read as the program opens it, replayed, laid out as a
// graph and written as the checker's JSON; then saved over itself and read back.
// The section "Restrictions", key "lettres", lists the elements to hide, so inputs can restrict.
#include "check/rapport.h"
#include "json_strict.h"
#include "model/fichier_modele.h"
#include "platform/fichier_ini.h"
#include "proprietes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace virol;
using namespace virol::essai;

namespace {

// One folder per process, on a memory file system when there is one: the target writes
// the input to a file for every run.
const std::string& fichier_essai() {
    static const std::string chemin = [] {
        std::string modele = (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm")
                                                              : std::filesystem::temp_directory_path().string()) +
                             "/fuzz_modele.XXXXXX";
        if (!::mkdtemp(modele.data())) viole("no temporary folder");
        static const std::string dossier = modele;
        std::atexit([] { std::filesystem::remove_all(dossier); });
        return dossier + "/m.mod";
    }();
    return chemin;
}

void ecrit(const std::string& chemin, std::string_view octets) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) viole("cannot write the input file");
    for (std::size_t fait = 0; fait < octets.size();) {
        const ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n <= 0) viole("cannot write the input file");
        fait += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

bool memes_entrees(const std::vector<tentree_modele>& a, const std::vector<tentree_modele>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const tentree_modele& x, const tentree_modele& y) {
        return x.valeur == y.valeur && x.patron.numero == y.patron.numero && x.patron.libelles == y.patron.libelles;
    });
}

std::string sans_blancs_finaux(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

void verifie_bilan(const tbilan_reconstruction& bilan, std::size_t nb_entrees) {
    const std::size_t note = bilan.conflits_omis > 0 ? 2 : 0;
    exige(bilan.messages.size() == 2 * bilan.conflits.size() + note, "the message pane is not a sentence per record");
    exige(bilan.conflits_omis == 0 || bilan.conflits.size() == max_conflits_rapportes, "records left out too early");
    exige(bilan.graphe_construit == bilan.conflits.empty(), "a graph is built despite conflicts, or none without");
    int precedente = 1;
    for (std::size_t i = 0; i < bilan.conflits.size(); ++i) {
        const tconflit& c = bilan.conflits[i];
        exige(c.entree >= precedente && c.entree <= static_cast<int>(nb_entrees), "a conflict is charged out of order");
        precedente = c.entree;
        verifie_conflits(c.p + c.q + static_cast<char>(c.nouveau) + static_cast<char>(c.precedent));
        exige(bilan.messages[2 * i] == c.phrase && bilan.messages[2 * i + 1].empty(), "a sentence is out of place");
        exige(c.phrase.rfind("Patron n°" + std::to_string(c.entree) + " : ", 0) == 0, "a sentence names another entry");
    }
}

// The diagnosis agrees with the replay: a clean replay means no contradiction, and without "??"
// a contradiction is always reported; the cycle closes through the minimal set; every record's
// previous relation comes from entries up to its own.
void verifie_diagnostic(const tmodele& modele, bool propre, bool indetermine) {
    const tbilan_reconstruction& bilan = modele.bilan();
    const tdiagnostic& d = bilan.diagnostic;
    exige(!(propre && d.contradictoire), "a clean replay is diagnosed contradictory");
    exige(!d.contradictoire || indetermine || !bilan.conflits.empty(), "a contradiction is not reported");
    exige(d.contradictoire == !d.entrees.empty() && d.contradictoire == !d.cycle.empty(),
          "a verdict without its set and cycle");
    for (std::size_t i = 0; i < d.entrees.size(); ++i)
        exige(d.entrees[i] >= 1 && d.entrees[i] <= static_cast<int>(modele.nombre_entrees()) &&
                  (i == 0 || d.entrees[i - 1] < d.entrees[i]),
              "the minimal set is not ascending entry numbers");
    bool strict = false;
    for (std::size_t i = 0; i < d.cycle.size(); ++i) {
        const tetape_cycle& e = d.cycle[i];
        exige(e.q == d.cycle[(i + 1) % d.cycle.size()].p, "the cycle does not close");
        exige(e.entree == 0 || std::binary_search(d.entrees.begin(), d.entrees.end(), e.entree),
              "a step of the cycle comes from outside the set");
        strict = strict || e.marque == "<<";
    }
    exige(d.cycle.empty() || strict, "the cycle has no strict step");
    // The reasons of a few records: every record's cost is paid by the checker's JSON already.
    for (std::size_t i = 0; i < bilan.conflits.size() && i < 20; ++i) {
        const std::vector<int> r = modele.raisons(bilan.conflits[i]);
        exige(!r.empty() && r.back() <= bilan.conflits[i].entree, "a previous relation comes from nowhere");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const std::string& chemin = fichier_essai();
    ecrit(chemin, octets);

    tmodele modele;
    try {
        modele.lit(chemin);
    } catch (const techec_lecture&) {
        // Only a file that is no text file is refused.
        exige(octets.find('\0') != std::string_view::npos, "a readable text file is refused");
        return 0;
    }
    exige(octets.find('\0') == std::string_view::npos, "a file with NUL bytes is read");
    const std::vector<tentree_modele>& entrees = modele.entrees();
    exige(memes_entrees(entrees, entrees_par_les_cles(octets)), "the shortcut reads other entries than the keys give");

    std::array<bool, nb_elements> restrictions{};
    for (const char l : tfichier_ini(octets).lit_chaine("Restrictions", "lettres", ""))
        if (l >= 'A' && l <= 'Z') restrictions[static_cast<std::size_t>(l - 'A')] = true;
    for (int e = 0; e < nb_elements; ++e) modele.fixe_restriction(e, restrictions[static_cast<std::size_t>(e)]);

    const std::vector<std::string> valeurs = modele.valeurs();
    const tbilan_reconstruction& bilan = modele.reconstruit();
    const tgrille& grille = modele.grille();
    const tgraphe& graphe = modele.graphe();
    verifie_bilan(bilan, entrees.size());
    for (int e = 0; e < nb_elements; ++e)
        exige(grille.restreint(e) == restrictions[static_cast<std::size_t>(e)], "a restriction is lost");

    verifie_comme_rejeu_exact(grille, valeurs, bilan.conflits, bilan.conflits_omis);
    const bool propre = bilan.conflits.empty() && !pose_indetermine(valeurs);
    verifie_grille(grille, valeurs, propre);
    verifie_graphe(graphe, grille, bilan.graphe_construit, propre);
    verifie_diagnostic(modele, propre, pose_indetermine(valeurs));
    exige(json_valide(rapport_json(modele)), "the checker's JSON does not parse");
    (void)rapport_texte(modele);

    // Saved over the same file, which keeps its other sections, the model reads back the same.
    try {
        enregistre_modele(chemin, entrees);
    } catch (const techec_ecriture&) {
        viole("a model cannot be saved over a file it was read from");
    }
    const std::vector<tentree_modele> relues = charge_modele(chemin);
    const std::optional<std::string> enregistres = lit_fichier(chemin);
    exige(enregistres && memes_entrees(relues, entrees_par_les_cles(*enregistres)),
          "the shortcut reads a saved file otherwise than the keys give");
    exige(relues.size() == entrees.size(), "a saved model reads back with another number of entries");
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        exige(relues[i].valeur == entrees[i].valeur, "a declaration string changes through a save");
        exige(relues[i].patron.numero == entrees[i].patron.numero, "a pattern number changes through a save");
        exige(relues[i].patron.libelles == sans_blancs_finaux(entrees[i].patron.libelles),
              "labels change through a save");
    }
    return 0;
}

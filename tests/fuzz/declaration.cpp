// Fuzz target: one declaration string replayed into a fresh matrix, exactly and as the document
// replays it, then the graph built from it when the replay found no conflict.
#include "proprietes.h"

#include <cstdint>
#include <string>

using namespace virol;
using namespace virol::essai;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string declaration(reinterpret_cast<const char*>(donnees), taille);
    tgrille grille;
    grille.declare(declaration);

    verifie_conflits(grille.conflits());
    // A replay cut short must still show the model as contradictory.
    if (grille.interrompue()) exige(!grille.conflits().empty(), "a replay was cut short without a record");
    exige(grille.conflits().size() <= 6 * tgrille::max_conflits_par_declaration, "the replay went past its bound");

    const std::vector<std::string> valeurs{declaration};
    {
        // The same declaration replayed as the document replays it, on the closure first.
        tgrille rapide;
        const tbilan_rejeu bilan = rejoue(rapide, valeurs, {});
        verifie_comme_rejeu_exact(rapide, valeurs, bilan.conflits, bilan.conflits_omis);
    }
    const bool sans_conflit = grille.conflits().empty();
    const bool propre = sans_conflit && !pose_indetermine(valeurs);
    verifie_grille(grille, valeurs, propre);

    tgraphe graphe;
    if (sans_conflit) graphe.construit(grille);
    verifie_graphe(graphe, grille, sans_conflit, propre);
    return 0;
}

/*
 * Completes a replay with the graph of its matrix, and turns an entry's declaration into links
 * between the units its letters stand for.
 */
#include "model/reconstruction.h"

#include <utility>

namespace virol {

tbilan_reconstruction complete_par_graphe(const tgrille& grille, tgraphe& graphe, tbilan_rejeu rejeu, bool placement) {
    // Emptied first, so that a replay with messages leaves no graph from an earlier rebuild.
    graphe.vide();
    tbilan_reconstruction bilan;
    static_cast<tbilan_rejeu&>(bilan) = std::move(rejeu);
    if (bilan.messages.empty()) {
        graphe.construit(grille, placement);
        bilan.graphe_construit = true;
    }
    return bilan;
}

void liens_de_l_entree(const tentree_modele& entree, std::uint32_t numero, std::uint32_t nb_unites,
                       std::vector<tlien_ordre>& liens) {
    const std::size_t debut = liens.size();
    liens_de_declaration(entree.valeur, numero, liens);
    const std::vector<std::uint32_t>& unites = entree.unites;
    // The endpoint of unit unites[k] for the letter k's, or nb_unites * 2 for none.
    const auto borne = [&](std::uint32_t b) {
        // An endpoint is twice its letter or unit, plus its side: b = 3 is letter 1, side 1, and
        // with unites[1] = 40 it becomes 81.
        const std::uint32_t k = b / 2;
        return k < unites.size() && unites[k] < nb_unites ? 2 * unites[k] + b % 2 : 2 * nb_unites;
    };
    std::size_t fin = debut;
    for (std::size_t i = debut; i < liens.size(); ++i) {
        tlien_ordre l = liens[i];
        l.p = borne(l.p);
        l.q = borne(l.q);
        // Kept links are packed in place from debut, fin never passing i; a link with one unknown
        // end is dropped whole.
        if (l.p < 2 * nb_unites && l.q < 2 * nb_unites) liens[fin++] = l;
    }
    liens.resize(fin);
}

tbilan_reconstruction reconstruit(tgrille& grille, tgraphe& graphe, const std::vector<std::string>& valeurs,
                                  const std::array<bool, nb_elements>& restrictions) {
    graphe.vide();
    tbilan_rejeu rejeu = rejoue(grille, valeurs, restrictions);
    return complete_par_graphe(grille, graphe, std::move(rejeu));
}

}  // namespace virol

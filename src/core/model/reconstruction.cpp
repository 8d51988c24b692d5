#include "model/reconstruction.h"

#include <utility>

namespace virol {

tbilan_reconstruction complete_par_graphe(const tgrille& grille, tgraphe& graphe, tbilan_rejeu rejeu, bool placement) {
    graphe.vide();
    tbilan_reconstruction bilan;
    static_cast<tbilan_rejeu&>(bilan) = std::move(rejeu);
    if (bilan.messages.empty()) {
        graphe.construit(grille, placement);
        bilan.graphe_construit = true;
    }
    return bilan;
}

tbilan_reconstruction reconstruit(tgrille& grille, tgraphe& graphe, const std::vector<std::string>& valeurs,
                                  const std::array<bool, nb_elements>& restrictions) {
    graphe.vide();
    tbilan_rejeu rejeu = rejoue(grille, valeurs, restrictions);
    return complete_par_graphe(grille, graphe, std::move(rejeu));
}

}  // namespace virol

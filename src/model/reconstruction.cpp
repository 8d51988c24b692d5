/*
 * Replays the values into the matrix and, if no message results, builds the graph from it;
 * emptying the graph first keeps an older one from surviving.
 */
#include "model/reconstruction.h"

namespace virol {

tbilan_reconstruction reconstruit(tgrille& grille, tgraphe& graphe, const std::vector<std::string>& valeurs,
                                  const std::array<bool, nb_elements>& restrictions) {
    graphe.vide();
    tbilan_reconstruction bilan;
    static_cast<tbilan_rejeu&>(bilan) = rejoue(grille, valeurs, restrictions);
    if (bilan.messages.empty()) {
        graphe.construit(grille);
        bilan.graphe_construit = true;
    }
    return bilan;
}

}  // namespace virol

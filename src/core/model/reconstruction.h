// The model rebuild: the engine's replay, then the precedence graph when there is no conflict.
#pragma once

#include "engine/diagnostic.h"
#include "engine/rejeu.h"
#include "graph/graphe.h"

namespace virol {

struct tbilan_reconstruction : tbilan_rejeu {
    bool graphe_construit = false;  // no conflict: graphe.construit(grille) was called
    tdiagnostic diagnostic;         // the document's rebuild fills it; the order of the entries plays no part
};

// graphe.vide(), then graphe.construit(grille) when the replay met no conflict.
tbilan_reconstruction complete_par_graphe(const tgrille& grille, tgraphe& graphe, tbilan_rejeu rejeu,
                                          bool placement = true);

// graphe.vide(), the replay of every valeur, then graphe.construit(grille) when no conflict was met.
tbilan_reconstruction reconstruit(tgrille& grille, tgraphe& graphe, const std::vector<std::string>& valeurs,
                                  const std::array<bool, nb_elements>& restrictions);

}  // namespace virol

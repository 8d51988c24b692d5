// What the checker prints for a replayed model: the message pane's lines or the status text,
// or one JSON object with the entries, the conflicts, the relations, the flags and the graph.
#pragma once

#include "engine/reconstruction.h"
#include "model/entree_modele.h"

#include <string>
#include <vector>

namespace virol {

std::string rapport_texte(const tbilan_reconstruction& bilan, const tgraphe& graphe);
std::string rapport_json(const std::vector<tentree_modele>& entrees, const tbilan_reconstruction& bilan,
                         const tgrille& grille, const tgraphe& graphe);

}  // namespace virol

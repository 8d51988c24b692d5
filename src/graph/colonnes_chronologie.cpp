// Placeholder until the columns land.
#include "graph/colonnes_chronologie.h"

#include "graph/graphe.h"

namespace virol {

std::int32_t colonne(const tsommet&) { return 1; }
std::vector<tbarre> barres_chronologie(const tgraphe&, const tgrille&) { return {}; }

}  // namespace virol

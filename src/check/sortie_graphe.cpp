// Placeholder until the graph output lands.
#include "check/sortie_graphe.h"

namespace virol {

std::string graphe_json(const tgraphe&, const tgrille&, bool) { return "null"; }
std::string chronologie_json(const tgraphe&, const tgrille&, bool) { return "[]"; }

}  // namespace virol

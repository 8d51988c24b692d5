/*
 * Both functions ignore their arguments and return empty results: no messages, no conflicts, no
 * hidden lines, graphe_construit false.
 */
#include "engine/reconstruction.h"

namespace virol {

tbilan_reconstruction reconstruit(tgrille&, tgraphe&, const std::vector<std::string>&,
                                  const std::array<bool, nb_elements>&) {
    return {};
}

std::vector<std::string> rapporte_conflits(int, std::string_view) { return {}; }

}  // namespace virol

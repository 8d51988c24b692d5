/*
 * Hands every caller the same read-only settings, built at the first call.
 */
#include "graph/reglages_graphe.h"

namespace virol {

const treglages_graphe& reglages() {
    static const treglages_graphe r;
    return r;
}

}  // namespace virol

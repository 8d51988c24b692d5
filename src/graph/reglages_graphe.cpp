/*
 * Gives every caller the same settings object, created on first use.
 */
#include "graph/reglages_graphe.h"

namespace virol {

treglages_graphe& reglages() {
    static treglages_graphe r;
    return r;
}

}  // namespace virol

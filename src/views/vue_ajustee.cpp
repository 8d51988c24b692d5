/*
 * Gives a default projection and draws nothing, whatever the arguments.
 */
#include "views/vue_ajustee.h"

namespace virol {

tprojection projection_ajustee(trect, std::int32_t, std::int32_t) { return {}; }
void dessine_vue_ajustee(canvas&, const tgraphe*, bool, std::int32_t, std::int32_t) {}

}  // namespace virol

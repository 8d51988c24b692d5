/*
 * Entry point for drawing the chronology; it leaves the canvas untouched.
 */
#include "views/chronologie.h"

namespace virol {

void dessine_chronologie(canvas&, const tgraphe*, const tgrille*, std::int32_t, std::int32_t) {}

}  // namespace virol

// The chronology chart: one black bar per visible element on the columns of the
// precedence graph, drawn onto any canvas of a given size.
#pragma once

#include "platform/canvas.h"

#include <cstdint>

namespace virol {

class tgraphe;
class tgrille;

// Fills (0, 0, W, H) in white, then draws the chart unless the graph is missing, has fewer
// than two edges or no element is visible.
void dessine_chronologie(canvas& c, const tgraphe* graphe, const tgrille* grille, std::int32_t W, std::int32_t H);

}  // namespace virol

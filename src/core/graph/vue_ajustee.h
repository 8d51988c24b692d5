// The fit view of the graph: the graph's frame stretched over the visible area, each
// axis on its own.
#pragma once

#include "platform/canvas.h"

#include <cstdint>

namespace virol {

class tgraphe;

// Window origin (cadre.left, cadre.top) and extent (cadre.right, cadre.bottom) onto (0, 0, cw, ch).
tprojection projection_ajustee(trect cadre, std::int32_t cw, std::int32_t ch);

// White client area, then the stretched graph when there is one and the model is not empty
// (unstretched when its frame is empty). The canvas's mapping is the same afterwards.
void dessine_vue_ajustee(canvas& c, const tgraphe* graphe, bool modele_non_vide, std::int32_t cw, std::int32_t ch);

}  // namespace virol

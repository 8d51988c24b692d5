// The arrow shared by the graph's non-strict edges and the pattern pictures: a line
// ending in a filled pie head that opens backwards along it.
#pragma once

#include "platform/canvas.h"

#include <cstdint>
#include <utility>

namespace virol {

// The two corners of the head of an arrow from (x1, y1) to (x2, y2) with head radius s:
// s behind the tip along the line and s div 2 to either side, A first.
std::pair<tpoint, tpoint> coins_fleche(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                       std::int32_t s);

// Line, then the pie of radius s centred on the tip, from the radius through A counterclockwise
// to the radius through B, filled with the canvas's brush and outlined with its pen, both of
// which the caller sets. Nothing at all when the two points coincide.
void dessine_fleche(canvas& c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t s);

}  // namespace virol

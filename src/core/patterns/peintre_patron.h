// Draws the picture of one pattern into a rectangle of any canvas, in one colour,
// with an optional letter beside each of its four points.
#pragma once

#include "platform/canvas.h"

#include <cstdint>
#include <string_view>

namespace virol {

// Note the parameter order: top before left.
void dessine_patron(std::uint8_t numero, canvas& c, std::int32_t top, std::int32_t left, std::int32_t right,
                    std::int32_t bottom, std::string_view libelles, tcouleur couleur);

}  // namespace virol

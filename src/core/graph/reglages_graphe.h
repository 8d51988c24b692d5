// The five drawing settings of the precedence graph, shared by its layout, its view,
// the clipboard copy and the printout.
#pragma once

#include "platform/canvas.h"

#include <cstdint>

namespace virol {

struct treglages_graphe {
    std::int32_t rayon = 10;  // disk radius, letter size in points
    std::int32_t pas = 100;   // distance between two levels
    tcouleur couleur = noir;
    bool grands_libelles = true;  // off: letters at half size
    bool halo = true;             // off while copying: no white outline around letters
};

// The settings of the build. The copy commands draw with a copy in which halo is off.
const treglages_graphe& reglages();

}  // namespace virol

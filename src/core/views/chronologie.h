// The chronology chart: one black bar per visible element on the columns of the
// precedence graph, drawn onto any canvas of a given size.
#pragma once

#include "platform/canvas.h"

#include <cstdint>
#include <span>
#include <string>

namespace virol {

class tgraphe;
class tgrille;
class tcolonnes_chronologie;

// Fills (0, 0, W, H) in white, then draws the chart unless the graph is missing, has fewer
// than two edges or no element is visible.
void dessine_chronologie(canvas& c, const tgraphe* graphe, const tgrille* grille, std::int32_t W, std::int32_t H);

// The same chart for any number of units, over the rows a view shows: rows [premiere,
// premiere + nombre) of the visible units, as the chart of those rows alone on (0, 0, W, H),
// each labelled by its unit's name in noms (its number from 1, "#12", when missing or empty).
// Blank, as above, for a graph of fewer than two edges, and past the last row.
void dessine_chronologie(canvas& c, const tcolonnes_chronologie& colonnes, std::span<const std::string> noms,
                         std::uint32_t premiere, std::uint32_t nombre, std::int32_t W, std::int32_t H);

}  // namespace virol

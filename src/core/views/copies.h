// What the copy and print commands draw, independent of clipboard and printer: picture
// sizes, the whole grid with its gaps, and the printed page's mapping.
#pragma once

#include "platform/canvas.h"
#include "views/grille_precedences.h"

#include <cstdint>

namespace virol {

class tgraphe;
class trelations;

// (cadre.right, cadre.bottom): the picture keeps the margin above and left of the graph.
tpoint taille_copie_graphe(const tgraphe& g);
// The graph without the white outline of its letters, drawn with settings of its own.
void dessine_copie_graphe(canvas& c, const tgraphe& g);

// 1 + sum of (size + 1) over the visible lines: the grid's one-pixel lines become gaps.
tpoint taille_copie_precedences(const tdimensions_grille& d);
// Every cell at its place in the grid, the header row and column included.
void dessine_copie_precedences(canvas& c, const trelations* grille, const tdimensions_grille& d, tcouleur face_bouton);

// The graph's frame onto the page's width and its height, or half its height on a page
// that is not wider than high.
tprojection projection_impression(trect cadre, std::int32_t page_w, std::int32_t page_h);
// The graph on a page, in the screen's proportions, letters included, drawn with settings of
// its own; the canvas keeps the projection it had.
void dessine_impression(canvas& c, const tgraphe& g, std::int32_t page_w, std::int32_t page_h);

}  // namespace virol

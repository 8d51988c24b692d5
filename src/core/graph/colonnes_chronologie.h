// The instants of the chronology: the column of each vertex and, for every visible
// element, the columns of its start and of its end.
#pragma once

#include <cstdint>
#include <vector>

namespace virol {

class tgraphe;
class tgrille;
class tsommet;

// ((sortie(-1).x + entree().x) div 2) div pas + 1: a vertex of level L stands in column
// L + 1, so that column 1 stays empty.
std::int32_t colonne(const tsommet& v);

struct tbarre {
    char element;     // 'A' to 'Z'
    std::int32_t c1;  // column of the element's start, 0 when no vertex holds it
    std::int32_t c2;  // column of the element's end, 0 when no vertex holds it
};

// One bar per used and not restricted element, alphabetically; none when the chronology
// is blank (the graph has fewer than two edges).
std::vector<tbarre> barres_chronologie(const tgraphe& g, const tgrille& m);

}  // namespace virol

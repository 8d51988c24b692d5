// The instants of the chronology: the column of each vertex and, for every visible
// element, the columns of its start and of its end.
#pragma once

#include <cstdint>
#include <span>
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

// The chronology of a graph of any number of units, worked out once after each construction in
// time and memory that follow the graph: one row per visible unit (used and not restricted,
// which is to say present in the graph), in unit order, with the columns of its start and of its
// end. A view asks for the rows it shows. On a letter model, the same bars as barres_chronologie.
class tcolonnes_chronologie {
public:
    static constexpr std::uint32_t aucune_ligne = UINT32_MAX;

    struct tbarre_unite {
        std::uint32_t unite;  // 0 for A
        std::int32_t c1;      // column of the unit's start
        std::int32_t c2;      // column of its end
    };

    void calcule(const tgraphe& g);
    // Blank (no row) when the graph has fewer than two edges.
    std::uint32_t nb_lignes() const { return static_cast<std::uint32_t>(barres_.size()); }
    // The largest column of a vertex: the number of columns the chart divides its width by.
    std::int32_t nb_colonnes() const { return colonnes_; }
    // Rows [premiere, premiere + nombre), fewer at the end.
    std::span<const tbarre_unite> barres(std::uint32_t premiere, std::uint32_t nombre) const;
    // The row of a unit, aucune_ligne for one the chart does not show.
    std::uint32_t ligne_de(std::uint32_t unite) const;

private:
    std::vector<tbarre_unite> barres_;
    std::int32_t colonnes_ = 0;
};

}  // namespace virol

/*
 * Converts the horizontal positions of vertices into chart columns and pairs the columns of each
 * element's two endpoints into a bar. barres_chronologie looks endpoints up by name, while calcule
 * works by endpoint index and keeps its rows for barres and ligne_de. The spans that barres
 * returns point into those rows, so a later calcule invalidates them.
 */
#include "graph/colonnes_chronologie.h"

#include "engine/bornes.h"
#include "engine/grille.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"

#include <algorithm>
#include <string>

namespace virol {

std::int32_t colonne(const tsommet& v) {
    const std::int32_t pas = reglages().pas;
    // Avoids dividing by zero. With pas = 40 and x values of 90 and 70, the middle is 80 and the
    // column 80 / 40 + 1 = 3.
    if (pas == 0) return 1;
    return ((v.sortie(-1).x + v.entree().x) / 2) / pas + 1;
}

namespace {

std::int32_t colonne_de(const tgraphe& g, const std::string& nom) {
    for (int i = 0; i <= g.dernier_sommet(); ++i)
        if (g.sommet(i)->noms().find(nom) != std::string::npos) return colonne(*g.sommet(i));
    return 0;
}

}  // namespace

std::vector<tbarre> barres_chronologie(const tgraphe& g, const tgrille& m) {
    std::vector<tbarre> barres;
    // dernier_trait is the last edge's position, so 0 means a single edge.
    if (g.dernier_trait() <= 0) return barres;
    for (int e = 0; e < nb_elements; ++e) {
        if (!m.utilise(e) || m.restreint(e)) continue;
        const char lettre = static_cast<char>('A' + e);
        barres.push_back({lettre, colonne_de(g, std::string{lettre, '-'}), colonne_de(g, std::string{lettre, '+'})});
    }
    return barres;
}

void tcolonnes_chronologie::calcule(const tgraphe& g) {
    // Cleared before the early return, so a blank graph keeps no row of the previous one.
    barres_.clear();
    colonnes_ = 0;
    if (g.dernier_trait() <= 0) return;
    // Each endpoint's column, from the first vertex that holds it; 0 for none.
    std::uint32_t nb = 0;
    // The first pass sizes the table, rounding up to a whole unit: a highest index of 6 or 7 gives
    // nb = 8, so both endpoints of the last unit have a slot.
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        colonnes_ = std::max(colonnes_, colonne(s));
        for (int k = 0; k < s.nb_bornes(); ++k)
            if (s.borne(k)->indice != tborne::sans_indice) nb = std::max(nb, s.borne(k)->indice / 2 * 2 + 2);
    }
    std::vector<std::int32_t> de_la_borne(nb, 0);
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        const std::int32_t c = colonne(s);
        for (int k = 0; k < s.nb_bornes(); ++k) {
            const std::uint32_t e = s.borne(k)->indice;
            if (e != tborne::sans_indice && de_la_borne[e] == 0) de_la_borne[e] = c;
        }
    }
    // Rising u keeps barres_ sorted by unit, as the binary search in ligne_de requires.
    for (std::uint32_t u = 0; u < nb / 2; ++u)
        if (de_la_borne[2 * u + 1] != 0 || de_la_borne[2 * u] != 0)
            barres_.push_back({u, de_la_borne[2 * u + 1], de_la_borne[2 * u]});
}

std::span<const tcolonnes_chronologie::tbarre_unite> tcolonnes_chronologie::barres(std::uint32_t premiere,
                                                                                   std::uint32_t nombre) const {
    // Both bounds are clamped: of 10 rows, asking for 5 from row 8 gives 2, and from row 12 none.
    const std::size_t debut = std::min<std::size_t>(premiere, barres_.size());
    return std::span<const tbarre_unite>(barres_).subspan(debut, std::min<std::size_t>(nombre, barres_.size() - debut));
}

std::uint32_t tcolonnes_chronologie::ligne_de(std::uint32_t unite) const {
    const auto i = std::lower_bound(barres_.begin(), barres_.end(), unite,
                                    [](const tbarre_unite& b, std::uint32_t u) { return b.unite < u; });
    // The search stops at the first unit not below the one asked, so equality must be checked:
    // with units 0, 2 and 5, unit 2 gives row 1 and unit 3 gives aucune_ligne.
    return i != barres_.end() && i->unite == unite ? static_cast<std::uint32_t>(i - barres_.begin()) : aucune_ligne;
}

}  // namespace virol

// Models beyond the letters as a document holds them: the links of a site (modeles_site.h) cut
// back into entries, each with its own alphabet, and the units named "US 1", "US 2", ...
#pragma once

#include "engine/ordre.h"
#include "model/entree_modele.h"
#include "model/noms_elements.h"
#include "modeles_site.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace virol::essais {

struct tentrees_general {
    std::vector<tentree_modele> entrees;
    tnoms_elements noms;
};

// "US 1" for unit 0.
inline std::string nom_unite(std::uint32_t u) { return "US " + std::to_string(u + 1); }

// The entry stating these links (endpoints of the model's units): its units in order of first
// appearance, the letter 'A' + k for unites[k]; the links one chain where each starts at the last
// one's end, a blank mark between two that do not meet.
inline tentree_modele entree_des_liens(const std::vector<tlien_ordre>& liens) {
    tentree_modele e{{}, tpatron{9, "AABB"}};
    const auto borne = [&](std::uint32_t b) {
        const std::uint32_t u = b / 2;
        auto k = static_cast<std::size_t>(std::find(e.unites.begin(), e.unites.end(), u) - e.unites.begin());
        if (k == e.unites.size()) e.unites.push_back(u);
        return std::string{static_cast<char>('A' + k), b % 2 ? '-' : '+'};
    };
    std::string fin;
    for (const tlien_ordre& l : liens) {
        const std::string p = borne(l.p), q = borne(l.q);
        if (e.valeur.empty())
            e.valeur = p;
        else if (p != fin)
            e.valeur += "  " + p;
        e.valeur += marque_de_code(l.code) + q;
        fin = q;
    }
    return e;
}

// Every entry of m (its links share an entry number, numbered from 1 in order) and its units.
inline tentrees_general entrees_general(const tmodele_unites& m) {
    tentrees_general r{{}, tnoms_elements(m.unites)};
    for (std::uint32_t u = 0; u < m.unites; ++u) r.noms[u] = nom_unite(u);
    for (std::size_t i = 0; i < m.liens.size();) {
        std::size_t j = i;
        while (j < m.liens.size() && m.liens[j].entree == m.liens[i].entree) ++j;
        r.entrees.push_back(entree_des_liens(std::vector<tlien_ordre>(
            m.liens.begin() + static_cast<std::ptrdiff_t>(i), m.liens.begin() + static_cast<std::ptrdiff_t>(j))));
        i = j;
    }
    return r;
}

// The order of m's links as they stand, to hold a document's reading to.
inline void ordonne(tordre& o, const tmodele_unites& m) {
    o.recommence(m.unites, m.liens.size());
    for (const tlien_ordre& l : m.liens) o.ajoute(l);
    o.ordonne();
}

}  // namespace virol::essais

#include "graph/colonnes_chronologie.h"

#include "engine/bornes.h"
#include "engine/grille.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"

#include <string>

namespace virol {

std::int32_t colonne(const tsommet& v) {
    const std::int32_t pas = reglages().pas;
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
    if (g.dernier_trait() <= 0) return barres;
    for (int e = 0; e < nb_elements; ++e) {
        if (!m.utilise(e) || m.restreint(e)) continue;
        const char lettre = static_cast<char>('A' + e);
        barres.push_back({lettre, colonne_de(g, std::string{lettre, '-'}), colonne_de(g, std::string{lettre, '+'})});
    }
    return barres;
}

}  // namespace virol

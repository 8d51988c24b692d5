#include "views/chronologie.h"

#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"

#include <algorithm>
#include <string>

namespace virol {

void dessine_chronologie(canvas& c, const tgraphe* graphe, const tgrille* grille, std::int32_t W, std::int32_t H) {
    c.brosse = tbrosse{blanc, style_brosse::plein};
    c.remplit({0, 0, W, H});
    if (graphe == nullptr || grille == nullptr || graphe->dernier_trait() <= 0) return;

    std::int32_t N = 0;
    for (int i = 0; i <= graphe->dernier_sommet(); ++i) N = std::max(N, colonne(*graphe->sommet(i)));
    const std::vector<tbarre> barres = barres_chronologie(*graphe, *grille);
    const auto V = static_cast<std::int32_t>(barres.size());
    // N below 1 only comes from a graph not laid out by the construction; nothing to divide by.
    if (V == 0 || N < 1) return;

    const std::int32_t cw = W / N;
    const std::int32_t rh = H / (V + 1);
    const std::int32_t e = cw < rh ? cw / 10 : rh / 10;

    c.stylo.style = style_stylo::pointille;
    for (std::int32_t i = 1; i <= N + 2; ++i) c.ligne(i * cw, 0, i * cw, H);
    for (std::int32_t i = 1; i <= V + 2; ++i) c.ligne(0, i * rh, W, i * rh);

    std::int32_t y = 0;
    for (const tbarre& b : barres) {
        y += rh;
        c.brosse = tbrosse{blanc, style_brosse::plein};
        c.police.nom = "Arial";
        c.police.taille = 4 * e;
        const std::string lettre(1, b.element);
        const std::int32_t h = c.hauteur_texte(lettre);
        c.ecrit(0, y - h / 2, lettre);
        c.brosse = tbrosse{noir, style_brosse::plein};
        c.rectangle((b.c1 - 1) * cw, y - e, (b.c2 - 1) * cw, y + e);
    }
}

}  // namespace virol

/*
 * Both entry points whiten the whole picture before they test anything, so an early return leaves
 * a blank chart. They then work out the number of columns N and of rows V, and hand these to one
 * shared template with a callback that gives the label and the two columns of row k. The template
 * draws the dotted grid first and the bars over it.
 */
#include "views/chronologie.h"

#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"

#include <algorithm>
#include <string>

namespace virol {

namespace {

// The grid of N columns and V rows on W × H, then row k of the V (from 1) labelled and barred
// as barre(k - 1, libelle, c1, c2) says.
template <class Barre>
void dessine_grille_et_barres(canvas& c, std::int32_t N, std::int32_t V, std::int32_t W, std::int32_t H,
                              Barre&& barre) {
    // Bars sit on the horizontal lines, not between them, hence V + 1 bands for V rows: the last
    // bar keeps room below it. With W = 800, N = 8, H = 300 and V = 5, cw is 100, rh is 50 and e
    // is 5, so bars are 10 high.
    const std::int32_t cw = W / N;
    const std::int32_t rh = H / (V + 1);
    const std::int32_t e = cw < rh ? cw / 10 : rh / 10;

    c.stylo.style = style_stylo::pointille;
    for (std::int32_t i = 1; i <= N + 2; ++i) c.ligne(i * cw, 0, i * cw, H);
    for (std::int32_t i = 1; i <= V + 2; ++i) c.ligne(0, i * rh, W, i * rh);

    std::int32_t y = 0;
    std::string libelle;
    for (std::int32_t k = 0; k < V; ++k) {
        std::int32_t c1 = 0, c2 = 0;
        barre(k, libelle, c1, c2);
        y += rh;
        // The bar of the row before left the brush black; the label needs white behind it.
        c.brosse = tbrosse{blanc, style_brosse::plein};
        c.police.nom = "Arial";
        c.police.taille = 4 * e;
        const std::int32_t h = c.hauteur_texte(libelle);
        c.ecrit(0, y - h / 2, libelle);
        c.brosse = tbrosse{noir, style_brosse::plein};
        // Columns count from 1: c1 = 2 and c2 = 5 with cw = 100 cover x from 100 to 400.
        c.rectangle((c1 - 1) * cw, y - e, (c2 - 1) * cw, y + e);
    }
}

}  // namespace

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
    dessine_grille_et_barres(c, N, V, W, H,
                             [&](std::int32_t k, std::string& libelle, std::int32_t& c1, std::int32_t& c2) {
                                 const tbarre& b = barres[static_cast<std::size_t>(k)];
                                 libelle.assign(1, b.element);
                                 c1 = b.c1;
                                 c2 = b.c2;
                             });
}

void dessine_chronologie(canvas& c, const tcolonnes_chronologie& colonnes, std::span<const std::string> noms,
                         std::uint32_t premiere, std::uint32_t nombre, std::int32_t W, std::int32_t H) {
    c.brosse = tbrosse{blanc, style_brosse::plein};
    c.remplit({0, 0, W, H});
    const auto lignes = colonnes.barres(premiere, nombre);
    // Taken from the whole graph, not from the rows asked for, so that columns keep their width
    // while the view moves along the rows.
    const std::int32_t N = colonnes.nb_colonnes();
    if (lignes.empty() || N < 1) return;
    const auto V = static_cast<std::int32_t>(std::min<std::size_t>(lignes.size(), INT32_MAX - 2));
    dessine_grille_et_barres(c, N, V, W, H,
                             [&](std::int32_t k, std::string& libelle, std::int32_t& c1, std::int32_t& c2) {
                                 const auto& b = lignes[static_cast<std::size_t>(k)];
                                 // The number is widened before 1 is added, so that 4294967295
                                 // does not wrap to 0.
                                 if (b.unite < noms.size() && !noms[b.unite].empty())
                                     libelle = noms[b.unite];
                                 else
                                     libelle = '#' + std::to_string(std::uint64_t{b.unite} + 1);
                                 c1 = b.c1;
                                 c2 = b.c2;
                             });
}

}  // namespace virol

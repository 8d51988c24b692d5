#include "views/copies.h"

#include "graph/graphe.h"
#include "graph/reglages_graphe.h"

namespace virol {

namespace {

class tprojection_sauvee {
public:
    explicit tprojection_sauvee(canvas& c) : c_(c), sauvee_(c.projection) {}
    ~tprojection_sauvee() { c_.projection = sauvee_; }
    tprojection_sauvee(const tprojection_sauvee&) = delete;
    tprojection_sauvee& operator=(const tprojection_sauvee&) = delete;

private:
    canvas& c_;
    tprojection sauvee_;
};

}  // namespace

tpoint taille_copie_graphe(const tgraphe& g) {
    const trect r = g.cadre();
    return {r.right, r.bottom};
}

void dessine_copie_graphe(canvas& c, const tgraphe& g) {
    treglages_graphe sans_halo = reglages();
    sans_halo.halo = false;
    g.dessine(c, sans_halo);
}

tpoint taille_copie_precedences(const tdimensions_grille& d) {
    tpoint t{1, 1};
    for (std::int32_t l : d.largeurs)
        if (l >= 0) t.x += l + 1;
    for (std::int32_t h : d.hauteurs)
        if (h >= 0) t.y += h + 1;
    return t;
}

void dessine_copie_precedences(canvas& c, const trelations* grille, const tdimensions_grille& d, tcouleur face_bouton) {
    std::int32_t left = 0;
    for (int col = 0; col < nb_lignes_grille; ++col) {
        const std::int32_t largeur = d.largeurs[static_cast<std::size_t>(col)];
        if (largeur < 0) continue;
        const std::int32_t right = left + largeur;
        std::int32_t top = 0;
        for (int ligne = 0; ligne < nb_lignes_grille; ++ligne) {
            const std::int32_t hauteur = d.hauteurs[static_cast<std::size_t>(ligne)];
            if (hauteur < 0) continue;
            const std::int32_t bottom = top + hauteur;
            dessine_grille(c, grille, d, col, ligne, {left, top, right, bottom}, face_bouton);
            top = bottom + 1;
        }
        left = right + 1;
    }
}

tprojection projection_impression(trect cadre, std::int32_t page_w, std::int32_t page_h) {
    // A portrait or square page gets the graph on its upper half.
    const std::int32_t v = page_w > page_h ? page_h : page_h / 2;
    return tprojection{
        mode_projection::anisotrope, {cadre.left, cadre.top}, {cadre.right, cadre.bottom}, {0, 0}, {page_w, v}};
}

void dessine_impression(canvas& c, const tgraphe& g, std::int32_t page_w, std::int32_t page_h) {
    const trect r = g.cadre();
    if (r.right == 0 || r.bottom == 0) return;  // no edge: nothing to stretch onto the page
    tprojection_sauvee sauvee(c);
    c.projection = projection_impression(r, page_w, page_h);
    // The letters follow the page mapping like the disks, at their screen size: halved, as
    // for a font set in points at the printer's resolution, they came out half as large
    // beside the disks as on the screen.
    g.dessine(c, reglages());
}

}  // namespace virol

/*
 * Fills a record of grid sizes with one width for its columns and one height for its rows, so that
 * a grid starts uniform.
 */
#include "views/grille_precedences.h"

#include "engine/grille.h"

namespace virol {

tdimensions_grille dimensions_uniformes(std::int32_t largeur, std::int32_t hauteur) {
    tdimensions_grille d;
    d.largeurs.fill(largeur);
    d.hauteurs.fill(hauteur);
    return d;
}

std::string borne_de_ligne(int) { return {}; }
std::string signe_relation(std::uint8_t) { return {}; }
void dessine_grille(canvas&, const tgrille*, const tdimensions_grille&, std::int32_t, std::int32_t, trect, tcouleur) {}

}  // namespace virol

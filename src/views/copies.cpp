/*
 * Sizes, projection and drawing for graph and precedence copies and for printing; sizes and
 * projection are value-initialised, and the drawing functions leave the canvas untouched.
 */
#include "views/copies.h"

namespace virol {

tpoint taille_copie_graphe(const tgraphe&) { return {}; }
void dessine_copie_graphe(canvas&, const tgraphe&) {}
tpoint taille_copie_precedences(const tdimensions_grille&) { return {}; }
void dessine_copie_precedences(canvas&, const tgrille*, const tdimensions_grille&, tcouleur) {}
tprojection projection_impression(trect, std::int32_t, std::int32_t) { return {}; }
void dessine_impression(canvas&, const tgraphe&, std::int32_t, std::int32_t) {}

}  // namespace virol

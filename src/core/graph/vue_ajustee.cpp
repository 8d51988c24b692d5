#include "graph/vue_ajustee.h"

#include "graph/graphe.h"

namespace virol {

tprojection projection_ajustee(trect cadre, std::int32_t cw, std::int32_t ch) {
    // The extent is the frame's right and bottom, not its size: the margin the layout
    // leaves above and left of the graph comes back on the right and at the bottom.
    return tprojection{
        mode_projection::anisotrope, {cadre.left, cadre.top}, {cadre.right, cadre.bottom}, {0, 0}, {cw, ch}};
}

void dessine_vue_ajustee(canvas& c, const tgraphe* graphe, bool modele_non_vide, std::int32_t cw, std::int32_t ch) {
    if (cw <= 0 || ch <= 0) return;  // nothing visible, and no mapping onto an empty area
    const tprojection sauvee = c.projection;
    c.brosse = tbrosse{blanc, style_brosse::plein};
    c.projection = tprojection{mode_projection::isotrope, {0, 0}, {cw, ch}, {0, 0}, {cw, ch}};
    c.remplit({0, 0, cw, ch});
    if (graphe != nullptr && modele_non_vide) {
        const trect r = graphe->cadre();
        // A graph without edges has an empty frame, nothing to stretch: its vertices are
        // shown as in the normal view.
        if (r.right != 0 && r.bottom != 0) c.projection = projection_ajustee(r, cw, ch);
        graphe->dessine(c);
    }
    c.projection = sauvee;
}

}  // namespace virol

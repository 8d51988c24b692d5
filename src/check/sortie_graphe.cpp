/*
 * Appends the graph and its chronology bars to a growing string as JSON fragments, writing the
 * separator before each item but the first. The two functions are independent and keep no state
 * between calls. Until construit is true neither reads the graph: one gives null, the other an
 * empty array.
 */
#include "check/sortie_graphe.h"

#include "check/json.h"
#include "engine/grille.h"
#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"

namespace virol {

void ajoute_graphe_json(std::string& r, const tgraphe& g, const tgrille&, bool construit) {
    if (!construit) {
        r += "null";
        return;
    }
    // Taken once before the loops; entry i holds the two ends of edge i, so its order must stay
    // that of g.trait(i).
    const auto extremites = extremites_traits(g);
    r += "{\"vertices\": [";
    // The bound is the last index, not a count: 0 means one vertex, and -1 leaves the array empty.
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        // Without a first endpoint the vertex is written at 0, 0, so both keys are present.
        const tborne* b = s.borne(0);
        if (i) r += ", ";
        r += "{\"names\": ";
        ajoute_texte_json_latin1(r, s.noms());
        r += ", \"x\": ";
        ajoute_nombre_json(r, b ? b->x : 0);
        r += ", \"y\": ";
        ajoute_nombre_json(r, b ? b->y : 0);
        r += '}';
    }
    r += "], \"edges\": [";
    for (int i = 0; i <= g.dernier_trait(); ++i) {
        const ttrait& t = *g.trait(i);
        if (i) r += ", ";
        r += "{\"from\": ";
        ajoute_nombre_json(r, extremites[static_cast<std::size_t>(i)].first);
        r += ", \"to\": ";
        ajoute_nombre_json(r, extremites[static_cast<std::size_t>(i)].second);
        r += ", \"large\": ";
        r += t.large ? "true" : "false";
        r += '}';
    }
    const trect c = g.cadre();
    r += "], \"frame\": [";
    ajoute_nombre_json(r, c.left);
    r += ", ";
    ajoute_nombre_json(r, c.top);
    r += ", ";
    ajoute_nombre_json(r, c.right);
    r += ", ";
    ajoute_nombre_json(r, c.bottom);
    r += "], \"status\": ";
    ajoute_texte_json_latin1(r, g.statut());
    r += '}';
}

void ajoute_chronologie_json(std::string& r, const tgraphe& g, const tgrille& m, bool construit) {
    r += '[';
    if (construit) {
        bool premier = true;
        for (const tbarre& b : barres_chronologie(g, m)) {
            if (!premier) r += ", ";
            premier = false;
            r += "{\"element\": ";
            // Views the single character in place with length 1, since no terminator follows it.
            ajoute_texte_json_latin1(r, std::string_view(&b.element, 1));
            r += ", \"from\": ";
            ajoute_nombre_json(r, b.c1);
            r += ", \"to\": ";
            ajoute_nombre_json(r, b.c2);
            r += '}';
        }
    }
    r += ']';
}

}  // namespace virol

#include "check/sortie_graphe.h"

#include "check/json.h"
#include "engine/grille.h"
#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"

namespace virol {

namespace {

std::string nombre(std::int32_t n) { return std::to_string(n); }

int indice_de(const tgraphe& g, const tsommet* s) {
    for (int i = 0; i <= g.dernier_sommet(); ++i)
        if (g.sommet(i) == s) return i;
    return -1;
}

}  // namespace

std::string graphe_json(const tgraphe& g, const tgrille&, bool construit) {
    if (!construit) return "null";
    std::string r = "{\"vertices\": [";
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        const tborne* b = s.borne(0);
        if (i) r += ", ";
        r += "{\"names\": " + texte_json_latin1(s.noms()) + ", \"x\": " + nombre(b ? b->x : 0) +
             ", \"y\": " + nombre(b ? b->y : 0) + "}";
    }
    r += "], \"edges\": [";
    for (int i = 0; i <= g.dernier_trait(); ++i) {
        const ttrait& t = *g.trait(i);
        if (i) r += ", ";
        r += "{\"from\": " + nombre(indice_de(g, t.depart)) + ", \"to\": " + nombre(indice_de(g, t.arrivee)) +
             ", \"large\": " + (t.large ? "true" : "false") + "}";
    }
    const trect c = g.cadre();
    r += "], \"frame\": [" + nombre(c.left) + ", " + nombre(c.top) + ", " + nombre(c.right) + ", " + nombre(c.bottom) +
         "], \"status\": " + texte_json_latin1(g.statut()) + "}";
    return r;
}

std::string chronologie_json(const tgraphe& g, const tgrille& m, bool construit) {
    if (!construit) return "[]";
    std::string r = "[";
    bool premier = true;
    for (const tbarre& b : barres_chronologie(g, m)) {
        if (!premier) r += ", ";
        premier = false;
        r += "{\"element\": " + texte_json_latin1(std::string(1, b.element)) + ", \"from\": " + nombre(b.c1) +
             ", \"to\": " + nombre(b.c2) + "}";
    }
    return r + "]";
}

}  // namespace virol

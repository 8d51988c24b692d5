/*
 * Checks what a replay leaves behind (matrix, conflict records, log, graph) against rules worked
 * out afresh here, and stops the process at the first one broken. Callers hand in the declaration
 * strings that were replayed, and the checks cut them again with decoupe to know what the result
 * may contain. The flag propre selects how much is asked: without it the structural rules still
 * hold, with it the matrix must also be closed and the graph must match it exactly. Within a check
 * the order matters, since names and indices are validated before later steps use them. Nothing is
 * kept from one call to the next.
 */
#include "proprietes.h"

#include "graph/colonnes_chronologie.h"
#include "graph/reglages_graphe.h"
#include "platform/canvas_enregistreur.h"
#include "views/chronologie.h"

#include <array>
#include <cstdio>

namespace virol::essai {

namespace {

// The codes that can be chained through a third endpoint. Blank and indetermine are left out, so
// compose draws nothing from them.
bool propage_code(code_relation c) {
    return c == avant || c == simultane || c == apres || c == avant_ou_egal || c == apres_ou_egal;
}

// What (i, j) must imply when (i, k) = a and (k, j) = b; blank when nothing follows.
code_relation compose(code_relation a, code_relation b) {
    // A cell outside the propagating codes, such as the blank diagonal, gives no conclusion, so
    // callers may pass any cell as b.
    if (!propage_code(a) || !propage_code(b)) return blanc_rel;
    if (a == simultane) return b;
    if (b == simultane) return a;
    const bool a_tot = a == avant || a == avant_ou_egal, b_tot = b == avant || b == avant_ou_egal;
    // Opposite directions leave the pair open: i before k and k after j says nothing about i and
    // j.
    if (a_tot != b_tot) return blanc_rel;
    // One strict step makes the whole chain strict: avant then avant_ou_egal gives avant, while
    // avant_ou_egal twice stays avant_ou_egal.
    const bool strict = a == avant || a == apres || b == avant || b == apres;
    if (a_tot) return strict ? avant : avant_ou_egal;
    return strict ? apres : apres_ou_egal;
}

// The cell holds what is wanted, or the strict relation that implies it.
bool implique(code_relation cellule, code_relation voulu) {
    // Only the weak codes accept a second answer. A cell holding avant_ou_egal does not satisfy a
    // wanted avant, nor does simultane satisfy a weak code.
    return cellule == voulu || (voulu == avant_ou_egal && cellule == avant) ||
           (voulu == apres_ou_egal && cellule == apres);
}

bool triplet_pose(const triplet_declaration& t) {
    return (propage_code(t.code) || t.code == indetermine) && est_borne(t.p) && est_borne(t.q);
}

// Compares addresses, not contents. The bound is inclusive because dernier_sommet is the last
// index, -1 when the graph is empty; the same -1 is returned for a vertex that is not in the list.
int indice_sommet(const tgraphe& gr, const tsommet* s) {
    for (int i = 0; i <= gr.dernier_sommet(); ++i)
        if (gr.sommet(i) == s) return i;
    return -1;
}

// Rebuilds the graph as successor lists of indices, so that the verdict does not rest on the
// graph's own path searches. Parallel edges do no harm: each is counted once on arrival and taken
// off once.
void verifie_acyclique(const tgraphe& gr) {
    const int n = gr.dernier_sommet() + 1;
    std::vector<std::vector<int>> suivants(static_cast<std::size_t>(n));
    for (int t = 0; t <= gr.dernier_trait(); ++t) {
        const int d = indice_sommet(gr, gr.trait(t)->depart), a = indice_sommet(gr, gr.trait(t)->arrivee);
        exige(d >= 0 && a >= 0, "an edge points outside the vertex list");
        exige(d != a, "an edge leaves and reaches the same vertex");
        suivants[static_cast<std::size_t>(d)].push_back(a);
    }
    // Kahn's order: every vertex removed only when no edge reaches it any more.
    std::vector<int> entrants(static_cast<std::size_t>(n), 0);
    for (const auto& s : suivants)
        for (int a : s) ++entrants[static_cast<std::size_t>(a)];
    std::vector<int> prets;
    for (int v = 0; v < n; ++v)
        if (entrants[static_cast<std::size_t>(v)] == 0) prets.push_back(v);
    int retires = 0;
    while (!prets.empty()) {
        const int v = prets.back();
        prets.pop_back();
        ++retires;
        for (int a : suivants[static_cast<std::size_t>(v)])
            if (--entrants[static_cast<std::size_t>(a)] == 0) prets.push_back(a);
    }
    // Vertices on a cycle, and those reached from one, never drop to zero arrivals and so are
    // never removed. With edges 0 to 1, 1 to 2 and 2 to 1, only vertex 0 goes: 1 removed against
    // 3.
    exige(retires == n, "the graph has a cycle");
}

}  // namespace

void viole(const char* quoi) {
    std::fprintf(stderr, "violated: %s\n", quoi);
    // The trap ends the process without the normal exit steps, so the message is pushed out first.
    std::fflush(stderr);
    __builtin_trap();
}

bool pose_indetermine(const std::vector<std::string>& valeurs) {
    for (const std::string& v : valeurs)
        for (const triplet_declaration& t : decoupe(v))
            if (t.code == indetermine && est_borne(t.p) && est_borne(t.q)) return true;
    return false;
}

void verifie_conflits(std::string_view r) {
    // The loop below stops at fewer than six characters and would pass over a cut tail, so the
    // length is checked first.
    exige(r.size() % 6 == 0, "a conflict record is cut short");
    for (; r.size() >= 6; r.remove_prefix(6)) {
        exige(est_borne(r.substr(0, 2)) && est_borne(r.substr(2, 2)), "a conflict record names no endpoint");
        // A record is two endpoint names of two characters, then one character for the new code
        // and one for the code it met.
        const auto nouveau = static_cast<code_relation>(r[4]), precedent = static_cast<code_relation>(r[5]);
        exige(propage_code(nouveau) && propage_code(precedent), "a conflict record carries another code");
        exige(nouveau != precedent, "a conflict record changes nothing");
    }
}

void verifie_grille(const tgrille& g, const std::vector<std::string>& valeurs, bool propre) {
    for (int i = 0; i < nb_bornes; ++i)
        for (int j = 0; j < nb_bornes; ++j) exige(est_code_relation(g.case_(i, j)), "a cell holds no relation code");
    for (int i = 0; i < nb_bornes; ++i) exige(g.case_(i, i) == blanc_rel, "the diagonal is not blank");
    // Element x owns the indices 2x and 2x + 1. For x = 0, cell (1, 0) must hold avant and cell
    // (0, 1) apres, even after conflicts.
    for (int x = 0; x < nb_elements; ++x)
        exige(g.case_(2 * x + 1, 2 * x) == avant && g.case_(2 * x, 2 * x + 1) == apres,
              "an element's start is not before its end");

    std::array<bool, nb_elements> nomme{};
    for (const std::string& v : valeurs)
        for (const triplet_declaration& t : decoupe(v))
            if (triplet_pose(t)) {
                // est_borne has vouched for both names in triplet_pose, so the first letter gives
                // an index inside the array.
                nomme[static_cast<std::size_t>(t.p[0] - 'A')] = true;
                nomme[static_cast<std::size_t>(t.q[0] - 'A')] = true;
            }
    for (int e = 0; e < nb_elements; ++e) {
        // A declaration cut short by the bound may leave later triples unposed.
        exige(!g.utilise(e) || nomme[static_cast<std::size_t>(e)], "an element is used that nothing names");
        if (propre) exige(g.utilise(e) == nomme[static_cast<std::size_t>(e)], "a named element is not used");
    }
    if (!propre) return;

    for (int i = 0; i < nb_bornes; ++i)
        for (int j = 0; j < nb_bornes; ++j)
            exige(g.case_(j, i) == converse(g.case_(i, j)), "a clean replay left a pair that is not its converse");
    for (int i = 0; i < nb_bornes; ++i)
        for (int k = 0; k < nb_bornes; ++k) {
            const code_relation a = g.case_(i, k);
            if (!propage_code(a)) continue;
            for (int j = 0; j < nb_bornes; ++j) {
                // The diagonal stays blank, yet going from i to a simultaneous k and back composes
                // to simultane, which a blank cell could not satisfy.
                if (j == i) continue;
                const code_relation voulu = compose(a, g.case_(k, j));
                if (voulu != blanc_rel) exige(implique(g.case_(i, j), voulu), "a clean replay is not closed");
            }
        }
}

void verifie_graphe(const tgraphe& gr, const tgrille& g, bool construit, bool propre) {
    if (!construit) {
        exige(gr.dernier_sommet() == -1 && gr.dernier_trait() == -1, "a graph that was not built is not empty");
        return;
    }
    const std::int32_t pas = reglages().pas;

    // Vertices: visible endpoints only, each in one vertex, one column per vertex.
    std::array<int, nb_bornes> sommet_de{};
    // Maps each endpoint index to its vertex, -1 when it has none. It also catches an endpoint met
    // twice, and the link and grouping checks below read it.
    sommet_de.fill(-1);
    for (int v = 0; v <= gr.dernier_sommet(); ++v) {
        const tsommet& s = *gr.sommet(v);
        exige(s.nb_bornes() > 0, "an empty vertex is left");
        exige(s.borne(0)->x >= pas && s.borne(0)->x % pas == 0, "a vertex stands outside the columns");
        exige(s.borne(0)->y >= pas, "a first disk lies above the top row");
        for (int b = 0; b < s.nb_bornes(); ++b) {
            const tborne& borne = *s.borne(b);
            // Has to precede the uses of the name below, which turn its letter and sign into array
            // indices.
            exige(est_borne(borne.nom), "a vertex holds no endpoint name");
            const int e = borne.nom[0] - 'A';
            exige(g.utilise(e) && !g.restreint(e), "a vertex holds an unused or restricted endpoint");
            exige(borne.x == s.borne(0)->x && borne.y == s.borne(0)->y, "a vertex's endpoints are apart");
            auto& ou = sommet_de[static_cast<std::size_t>(indice_de_borne(borne.nom))];
            exige(ou == -1, "an endpoint is in two vertices");
            ou = v;
        }
    }
    verifie_acyclique(gr);

    for (int t = 0; t <= gr.dernier_trait(); ++t) {
        const ttrait& e = *gr.trait(t);
        exige(!gr.chemin_indirect(e.depart, e.arrivee), "an edge that a longer path gives is left");
        for (int u = t + 1; u <= gr.dernier_trait(); ++u) {
            const ttrait& f = *gr.trait(u);
            // Two edges with the same ends may stay when large differs: one strict and one weak
            // link are not duplicates.
            exige(f.depart != e.depart || f.arrivee != e.arrivee || f.large != e.large, "a duplicate edge is left");
        }
        if (propre) exige(e.depart->borne(0)->x < e.arrivee->borne(0)->x, "an edge runs against time");
    }

    // Every declared forward link between visible endpoints of two vertices is still a path;
    // each declaration of the log is cut on its own windows. The two-blank separator comes only
    // after a non-empty log, so a declaration that starts where the next one does is empty.
    std::vector<triplet_declaration> liens;
    const auto& debuts = g.debuts_declarations();
    for (std::size_t i = 0; i < debuts.size(); ++i) {
        // With starts 0 and 8 in a log of 14 characters, the windows are 0 to 6 and 8 to 14. For
        // equal starts, taking two off would make the length wrap around, and substr would then
        // return the rest of the log.
        const std::size_t fin = i + 1 == debuts.size()       ? g.declarations().size()
                                : debuts[i + 1] == debuts[i] ? debuts[i]
                                                             : debuts[i + 1] - 2;
        for (auto& t : decoupe(std::string_view(g.declarations()).substr(debuts[i], fin - debuts[i])))
            liens.push_back(std::move(t));
    }
    for (const triplet_declaration& t : liens) {
        if (!est_borne(t.p) || !est_borne(t.q)) continue;
        // Backward links are turned round, so that tot is the earlier endpoint from here on;
        // simultaneous and other codes make no edge and are passed over.
        std::string_view tot = t.p, tard = t.q;
        if (t.code == apres || t.code == apres_ou_egal)
            std::swap(tot, tard);
        else if (t.code != avant && t.code != avant_ou_egal)
            continue;
        // After a conflict the matrix may no longer hold what the declaration said. Such a link is
        // not expected in the graph: a declared avant whose cell is now avant_ou_egal is skipped.
        if (!implique(g.relation(tot, tard), t.code == apres || t.code == avant ? avant : avant_ou_egal)) continue;
        const int d = sommet_de[static_cast<std::size_t>(indice_de_borne(tot))];
        const int a = sommet_de[static_cast<std::size_t>(indice_de_borne(tard))];
        // No path is due when an endpoint is hidden or unused, or when both share one vertex.
        if (d < 0 || a < 0 || d == a) continue;
        exige(gr.atteint(gr.sommet(d), gr.sommet(a)), "a declared link is lost from the graph");
    }

    if (propre) {
        for (int i = 0; i < nb_bornes; ++i) {
            const int e = i / 2;
            const bool visible = g.utilise(e) && !g.restreint(e);
            exige(visible == (sommet_de[static_cast<std::size_t>(i)] >= 0), "a visible endpoint has no vertex");
            // Checked both ways: simultaneous endpoints share a vertex, and sharing a vertex means
            // simultaneous. The test i != j is needed because the diagonal is blank, not
            // simultane.
            for (int j = 0; j < nb_bornes; ++j)
                if (visible && sommet_de[static_cast<std::size_t>(j)] >= 0)
                    exige((g.case_(i, j) == simultane) == (i != j && sommet_de[static_cast<std::size_t>(i)] ==
                                                                         sommet_de[static_cast<std::size_t>(j)]),
                          "a vertex is not one group of simultaneous endpoints");
        }
        for (const tbarre& b : barres_chronologie(gr, g))
            exige(b.c1 >= 1 && b.c1 < b.c2, "a chronology bar does not run forward");

        // Replaying it could still record a conflict: a weak link stated before the strict path
        // that implies it counts as one. So each of its links is checked against the matrix.
        for (const triplet_declaration& t : decoupe(gr.statut())) {
            exige(est_borne(t.p) && est_borne(t.q), "the status text names no endpoint");
            exige(t.code == avant || t.code == avant_ou_egal || t.code == simultane,
                  "the status text has another mark");
            exige(implique(g.relation(t.p, t.q), t.code), "the status text says what the model does not");
        }
    }

    // No result is compared here; the calls are made for any graph that was built, clean replay or
    // not, so that their arithmetic runs on it.
    canvas_enregistreur c;
    gr.dessine(c);
    (void)gr.cadre();
    dessine_chronologie(c, &gr, &g, 800, 600);
}

void verifie_comme_rejeu_exact(const tgrille& g, const std::vector<std::string>& valeurs,
                               const std::vector<tconflit>& conflits, std::size_t omis) {
    // A fresh grid fed the same strings one at a time. No restriction is set on it, so restreint
    // is not compared.
    tgrille exacte;
    exacte.initialise();
    std::size_t vus = 0, omis_exacts = 0;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        exacte.declare(valeurs[i]);
        const std::string& r = exacte.conflits();
        for (std::size_t k = 0; k + 6 <= r.size(); k += 6) {
            // Once the kept records are used up, the further ones are only counted. With 2 kept
            // and 5 made by the exact replay, omis must be 3.
            if (vus == conflits.size()) {
                ++omis_exacts;
                continue;
            }
            const tconflit& c = conflits[vus++];
            exige(c.entree == static_cast<int>(i) + 1 && c.p == r.substr(k, 2) && c.q == r.substr(k + 2, 2) &&
                      c.nouveau == static_cast<code_relation>(r[k + 4]) &&
                      c.precedent == static_cast<code_relation>(r[k + 5]),
                  "a record differs from the exact replay's");
        }
        // Emptied after each declaration, so that the records read in the next turn belong to that
        // entry alone and its number can be checked.
        exacte.vide_conflits();
    }
    // Both halves are needed: the first catches kept records that the exact replay never made, the
    // second a wrong count of those left out.
    exige(vus == conflits.size() && omis_exacts == omis, "the exact replay makes another number of records");
    for (int i = 0; i < nb_bornes; ++i)
        for (int j = 0; j < nb_bornes; ++j)
            exige(g.case_(i, j) == exacte.case_(i, j), "a cell differs from the exact replay's");
    for (int x = 0; x < nb_elements; ++x)
        exige(g.utilise(x) == exacte.utilise(x), "a used flag differs from the exact replay's");
    exige(g.declarations() == exacte.declarations() && g.debuts_declarations() == exacte.debuts_declarations(),
          "the log differs from the exact replay's");
    const auto& t = g.triplets_distincts();
    const auto& te = exacte.triplets_distincts();
    exige(t.size() == te.size(), "the exact replay notes another number of triples");
    for (std::size_t k = 0; k < t.size(); ++k)
        exige(t[k].p == te[k].p && t[k].q == te[k].q && t[k].code == te[k].code,
              "a triple differs from the exact replay's");
}

}  // namespace virol::essai

// The precedence graph: vertices of simultaneous endpoints in columns of time, the
// reduced edges between them, their vertical layout and the status text.
#pragma once

#include "graph/noeuds.h"
#include "platform/canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace virol {

class tgrille;

class tgraphe {
public:
    tgraphe() = default;
    tgraphe(const tgraphe&) = delete;
    tgraphe& operator=(const tgraphe&) = delete;

    void vide();
    // Without placement the vertices keep y = 0: for a reader of the status alone, which the
    // vertical layout does not change.
    void construit(const tgrille& m, bool placement = true);
    void dessine(canvas& c, const treglages_graphe& r = reglages()) const;
    trect cadre() const;

    const tsommet* sommet(int i) const;
    tsommet* sommet(int i);
    int dernier_sommet() const { return static_cast<int>(sommets_.size()) - 1; }
    ttrait* trait(int i) const;
    int dernier_trait() const { return static_cast<int>(traits_.size()) - 1; }
    void ajoute_trait(std::unique_ptr<ttrait> t);
    // The first vertex whose noms holds the endpoint name (its first two characters), and the
    // name's index inside it; none and -1 when no vertex holds it or it names no endpoint.
    const tsommet* sommet_de(std::string_view nom, int& indice) const;
    tsommet* sommet_de(std::string_view nom, int& indice);
    // Vertex i moved down by dy (up when negative); false for no such vertex. Throws tdepassement
    // and moves nothing when its drawing would leave the 32-bit range.
    bool deplace_sommet(int i, std::int32_t dy);
    // w can be reached from v along one or more edges; ends on any edge list, cycles too.
    bool atteint(const tsommet* v, const tsommet* w) const;
    // Some edge leaves v for a vertex other than w from which w can be reached.
    bool chemin_indirect(const tsommet* v, const tsommet* w) const;
    const std::string& statut() const { return statut_; }

private:
    void cree_sommets(const tgrille& m);
    bool place_en_colonnes(const tgrille& m);
    // False when the edges close a cycle.
    bool cree_traits(const tgrille& m);
    void reduit();
    void retire_doublons();
    void retire_restreints(const tgrille& m);
    void retire_sommet_joint(std::size_t j);
    void place_verticalement();
    struct tplacement {
        std::vector<trect> cadres;
        std::vector<std::int32_t> entrees;                    // y of each vertex's entry
        std::vector<std::vector<std::size_t>> predecesseurs;  // by edge order
        std::vector<bool> en_cours;
        std::vector<std::vector<std::size_t>> voisins;  // same column, in list order
    };
    std::int32_t decalage(std::size_t v, tplacement& placement);
    void ecrit_statut();
    // Appends v's description to texte.
    void decrit(tsommet* v, std::string& texte);
    void abandonne();

    struct tbouts {
        int depart, arrivee;
    };
    // The vertex indices of every edge's ends, in edge order.
    std::vector<tbouts> bouts() const;
    // For each vertex, the vertices it reaches along one or more edges, as bits of their index.
    std::vector<std::uint64_t> accessibles(const std::vector<tbouts>& bouts) const;

    std::vector<std::unique_ptr<tsommet>> sommets_;
    std::vector<std::unique_ptr<ttrait>> traits_;
    std::string statut_;
};

// Each edge's two ends as vertex positions, in edge order (-1 for an end that is no vertex):
// how the checker's JSON and the exported graphs name them.
std::vector<std::pair<int, int>> extremites_traits(const tgraphe& g);

}  // namespace virol

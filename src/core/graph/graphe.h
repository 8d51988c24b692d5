// The precedence graph: vertices of simultaneous endpoints in columns of time, the
// reduced edges between them, their vertical layout and the status text.
#pragma once

#include "engine/bornes.h"
#include "graph/noeuds.h"
#include "platform/canvas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace virol {

class tgrille;
class tordre;

class tgraphe {
public:
    tgraphe() = default;
    tgraphe(const tgraphe&) = delete;
    tgraphe& operator=(const tgraphe&) = delete;

    void vide();
    // Without placement the vertices keep y = 0: for a reader of the status alone, which the
    // vertical layout does not change.
    void construit(const tgrille& m, bool placement = true);
    // The same construction for any number of units, from an order that ordonne has read and
    // that is not contradictory (else the graph stays empty): a vertex per class of used
    // endpoints, its level the class's, the declared edges, their reduction, the units whose
    // restreintes[u] is not 0 taken out (past its end, none), the layout and the status. Up to 26
    // units the endpoints carry their letters and the status is the letters' one; beyond, nom is
    // empty and the status names each endpoint by its unit's name in noms (its number from 1,
    // "#12", when that is missing or empty) and its sign, "US 12+ << US 14-", with equal
    // endpoints "US 3- == US 9-" and one chain per line. Every step's cost follows the graph's
    // size. Throws tdepassement, the graph left empty, when a coordinate would leave 32 bits.
    void construit(const tordre& o, std::span<const std::uint8_t> restreintes, std::span<const std::string> noms,
                   bool placement = true);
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
    // An edge while the construction works it out: its ends as vertex positions.
    struct tarete {
        std::uint8_t depart, arrivee;
        bool large;
    };

    void cree_sommets(const tgrille& m);
    bool place_en_colonnes(const tgrille& m);
    // False when the edges close a cycle.
    bool cree_traits(const tgrille& m);
    // True when a vertex went, its paths joined into edges.
    bool retire_restreints(const tgrille& m);
    void retire_sommet_joint(std::size_t j);
    void retire_doublons();
    void reduit();
    void fait_traits();
    void place_verticalement();
    struct tplacement {
        std::array<trect, nb_bornes> cadres;
        std::array<std::int32_t, nb_bornes> entrees;      // y of each vertex's entry
        std::array<std::int32_t, nb_bornes> decalages;    // -1: not placed yet
        std::array<std::uint64_t, nb_bornes> voisins;     // same column
        std::array<std::uint32_t, nb_bornes + 1> debuts;  // of each vertex's predecessors
        const std::uint8_t* predecesseurs = nullptr;      // by edge order
        std::uint64_t en_cours = 0;
    };
    std::int32_t decalage(std::size_t v, tplacement& placement);
    void ecrit_statut();
    void abandonne();
    // The steps at size, with their working tables.
    struct tconstruction_ordre;
    void cree_sommets(const tordre& o, tconstruction_ordre& t);
    void retire_restreints(const tordre& o, std::span<const std::uint8_t> restreintes, tconstruction_ordre& t);
    void fait_traits(const tconstruction_ordre& t);
    void place_verticalement(tconstruction_ordre& t);
    void ecrit_statut(const tconstruction_ordre& t, std::span<const std::string> noms, bool lettres);

    // Vertices and edges stay from one build to the next, with their storage, so that a small
    // model builds without allocating. No vertex moves: there are never more than nb_bornes.
    std::vector<tsommet> reserve_sommets_;
    std::vector<ttrait> reserve_traits_;
    std::vector<tsommet*> sommets_;
    std::vector<ttrait*> traits_;
    std::vector<std::unique_ptr<ttrait>> traits_ajoutes_;  // by ajoute_trait
    std::string statut_;

    // Working tables of the construction, kept for their storage.
    std::array<std::uint8_t, nb_bornes> premiere_{};  // each vertex's first endpoint
    std::array<int, nb_bornes> sommet_de_borne_{};    // -1: in no vertex
    std::vector<tarete> aretes_;
    std::vector<std::uint8_t> liste_;     // the layout's predecessors; the status's edge ends, kinds, marks
    std::vector<std::uint32_t> indices_;  // the status's edges, by start vertex
};

// Each edge's two ends as vertex positions, in edge order (-1 for an end that is no vertex):
// how the checker's JSON and the exported graphs name them.
std::vector<std::pair<int, int>> extremites_traits(const tgraphe& g);

}  // namespace virol

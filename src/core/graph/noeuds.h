// Graph nodes: a vertex is a stack of simultaneous endpoints, an edge a known precedence
// from one vertex to another. Both measure, draw, move and connect through tnoeud.
#pragma once

#include "graph/reglages_graphe.h"
#include "platform/canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

class tnoeud {
public:
    virtual ~tnoeud() = default;
    virtual trect cadre() const { return {}; }
    virtual void dessine(canvas&, const treglages_graphe&) const {}
    virtual void deplace(std::int32_t /*dx*/, std::int32_t /*dy*/) {}
    virtual tpoint entree() const { return {}; }
    virtual tpoint sortie(std::int32_t /*indice*/) const { return {}; }
};

struct tborne {
    // The index of an endpoint that names none: a vertex made from a name that is no endpoint's.
    static constexpr std::uint32_t sans_indice = UINT32_MAX;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string nom;  // at most 2 characters, "A-"; empty beyond the 26 letters
    // In the order of the units: the end of unit u at 2u, its start at 2u + 1 (for a letter,
    // u = letter - 'A'). How a reader names the endpoint by its unit when there is no letter.
    std::uint32_t indice = sans_indice;
};

class tsommet final : public tnoeud {
public:
    std::int32_t marque = -1;

    tsommet(std::int32_t x, std::int32_t y, std::string_view nom);

    int ajoute_borne(std::int32_t x, std::int32_t y, std::string_view nom);
    void retire_borne(int indice);
    int indice_borne(std::string_view nom) const;
    const tborne* borne(int indice) const {
        return indice >= 0 && indice < nb_bornes() ? &bornes_[static_cast<std::size_t>(indice)] : nullptr;
    }
    int nb_bornes() const { return static_cast<int>(bornes_.size()); }
    std::string noms() const;

    trect cadre() const override;
    void dessine(canvas& c, const treglages_graphe& r) const override;
    void deplace(std::int32_t dx, std::int32_t dy) override;
    tpoint entree() const override;
    // -1: the vertex as a whole, where every edge of the graph leaves; a valid index: that disk's centre.
    tpoint sortie(std::int32_t indice) const override;

private:
    friend class tgraphe;
    // The vertex made again with the one endpoint nom (upper case) at 0, 0, keeping its
    // storage: the graph reuses its vertices from one build to the next.
    void recommence(std::string_view nom, std::uint32_t indice);
    void ajoute_borne_indice(std::string_view nom, std::uint32_t indice) {
        bornes_.push_back({0, 0, std::string(nom.substr(0, 2)), indice});
    }
    // Height of the middle of the stack, where edges meet a group.
    std::int32_t milieu_y() const;

    std::vector<tborne> bornes_;
};

class ttrait final : public tnoeud {
public:
    std::int32_t marque = 0;
    tsommet* depart = nullptr;   // not owned
    tsommet* arrivee = nullptr;  // not owned
    std::int32_t indice_depart = -1;
    bool large = false;  // non-strict ("<=")

    ttrait(tsommet* depart, tsommet* arrivee, std::int32_t indice_depart, bool large);

    trect cadre() const override;
    void dessine(canvas& c, const treglages_graphe& r) const override;
    void deplace(std::int32_t dx, std::int32_t dy) override;
    tpoint entree() const override;
    tpoint sortie(std::int32_t indice) const override;
};

}  // namespace virol

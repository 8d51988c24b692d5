// Models of the size of an excavation, as links between endpoint indices: the units of a site
// in the strata of several sequences, related as a stratigraphic record relates them, and the
// bad cases of an order (a random sparse graph, one long chain).
#pragma once

#include "engine/ordre.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace virol::essais {

// Each relation one entry, numbered from 1, written as the labelling dialog writes a pattern:
// "U-<<U+<<V-<<V+" for U below V, each unit's start before its end among the links.
struct tmodele_unites {
    std::uint32_t unites = 0;
    std::vector<tlien_ordre> liens;
    std::uint32_t relations = 0;
};

namespace detail_site {

inline std::uint32_t fin(std::uint32_t u) { return 2 * u; }
inline std::uint32_t debut(std::uint32_t u) { return 2 * u + 1; }

// U-<<U+ c V-<<V+, one entry.
inline void dessous(std::vector<tlien_ordre>& liens, std::uint32_t u, code_relation c, std::uint32_t v,
                    std::uint32_t entree) {
    liens.push_back({debut(u), fin(u), avant, entree});
    liens.push_back({fin(u), debut(v), c, entree});
    liens.push_back({debut(v), fin(v), avant, entree});
}

// Unit numbers in no order of depth, as a site numbers its units as they are found.
inline std::vector<std::uint32_t> melange(std::mt19937& alea, std::uint32_t n) {
    std::vector<std::uint32_t> p(n);
    std::iota(p.begin(), p.end(), 0);
    std::shuffle(p.begin(), p.end(), alea);
    return p;
}

}  // namespace detail_site

// A site: `sequences` stacks (by default one per 300 units), each a succession of phases of one
// to three units on a timeline shared by all stacks, a unit ending before the next phase of its
// stack begins. Every unit but the lowest lies on one of the phase below it; the other
// relations are mostly more of those, then relations skipping a phase or two (the redundant
// ones that a record repeats), between neighbouring stacks, "same as" between units of one time
// (both ends equal), weak ones ("<=") and a few that span much of the site. Each relation is
// true of the timeline, so the model is consistent.
inline tmodele_unites modele_site(std::mt19937& alea, std::uint32_t unites, std::uint32_t relations,
                                  std::uint32_t sequences = 0) {
    using namespace detail_site;
    tmodele_unites m;
    m.unites = unites;
    if (unites < 2) return m;
    if (sequences == 0) sequences = std::max<std::uint32_t>(2, unites / 300);
    sequences = std::min(sequences, unites);
    const std::vector<std::uint32_t> numero = melange(alea, unites);
    struct tphase {
        std::uint32_t temps;
        std::vector<std::uint32_t> unites;
    };
    std::vector<std::vector<tphase>> piles(sequences);
    struct tplace {
        std::uint32_t pile, phase;
    };
    std::vector<tplace> place(unites);
    std::uint32_t u = 0;
    for (std::uint32_t s = 0; s < sequences; ++s) {
        const std::uint32_t jusqua = unites * (s + 1) / sequences;
        std::uint32_t temps = alea() % 6;
        while (u < jusqua) {
            static constexpr std::uint32_t largeurs[] = {1, 1, 1, 2, 2, 3};
            tphase ph{temps, {}};
            for (std::uint32_t k = largeurs[alea() % 6]; k > 0 && u < jusqua; --k, ++u) {
                place[numero[u]] = {s, static_cast<std::uint32_t>(piles[s].size())};
                ph.unites.push_back(numero[u]);
            }
            piles[s].push_back(std::move(ph));
            temps += 1 + alea() % 3;
        }
    }
    const auto au_hasard = [&](const std::vector<std::uint32_t>& v) { return v[alea() % v.size()]; };
    const auto temps_de = [&](std::uint32_t x) { return piles[place[x].pile][place[x].phase].temps; };
    // The first phase of stack s at a time after t, or none.
    const auto phase_apres = [&](std::uint32_t s, std::uint32_t t) -> const tphase* {
        const auto& p = piles[s];
        const auto i =
            std::upper_bound(p.begin(), p.end(), t, [](std::uint32_t x, const tphase& ph) { return x < ph.temps; });
        return i == p.end() ? nullptr : &*i;
    };
    const auto phase_a = [&](std::uint32_t s, std::uint32_t t) -> const tphase* {
        const tphase* ph = t == 0 ? (piles[s].front().temps == 0 ? &piles[s].front() : nullptr) : phase_apres(s, t - 1);
        return ph != nullptr && ph->temps == t ? ph : nullptr;
    };
    std::uint32_t entree = 0;
    const auto relie = [&](std::uint32_t p, code_relation c, std::uint32_t q) { m.liens.push_back({p, q, c, entree}); };
    const auto dessus = [&](std::uint32_t bas, std::uint32_t haut, code_relation c) {
        dessous(m.liens, bas, c, haut, ++entree);
    };
    // Each unit on one of the phase below.
    for (std::uint32_t s = 0; s < sequences && entree < relations; ++s)
        for (std::size_t i = 1; i < piles[s].size() && entree < relations; ++i)
            for (const std::uint32_t h : piles[s][i].unites) {
                if (entree >= relations) break;
                dessus(au_hasard(piles[s][i - 1].unites), h, avant);
            }
    for (std::uint32_t essais = 0; entree < relations && essais < 100 * relations; ++essais) {
        const std::uint32_t x = static_cast<std::uint32_t>(alea() % unites);
        const auto [s, i] = place[x];
        const auto& pile = piles[s];
        const std::uint32_t sorte = alea() % 100;
        if (sorte < 55 || (sorte >= 90 && sorte < 97)) {  // on the phase above, strict or weak
            if (i + 1 >= pile.size()) continue;
            dessus(x, au_hasard(pile[i + 1].unites), sorte < 55 ? avant : avant_ou_egal);
        } else if (sorte < 70) {  // two or three phases up
            const std::uint32_t saut = 2 + alea() % 2;
            if (i + saut >= pile.size()) continue;
            dessus(x, au_hasard(pile[i + saut].unites), avant);
        } else if (sorte < 80) {  // the next phase of another stack
            const std::uint32_t autre = alea() % sequences;
            const tphase* ph = phase_apres(autre, temps_de(x));
            if (autre == s || ph == nullptr || ph->temps > temps_de(x) + 4) continue;
            dessus(x, au_hasard(ph->unites), avant);
        } else if (sorte < 90) {  // the same time elsewhere, or in its own phase
            const std::uint32_t autre = alea() % sequences;
            const tphase* ph = autre == s ? &pile[i] : phase_a(autre, temps_de(x));
            if (ph == nullptr) continue;
            const std::uint32_t y = au_hasard(ph->unites);
            if (y == x) continue;
            // X-==Y-<<X+==Y+
            ++entree;
            relie(debut(x), simultane, debut(y));
            relie(debut(y), avant, fin(x));
            relie(fin(x), simultane, fin(y));
        } else {  // far up, anywhere
            const std::uint32_t autre = alea() % sequences;
            const tphase* ph = phase_apres(autre, temps_de(x) + 10 + alea() % 200);
            if (ph == nullptr) continue;
            dessus(x, au_hasard(ph->unites), avant);
        }
    }
    m.relations = entree;
    return m;
}

// Strict relations between units drawn at random, each oriented by a hidden order: every unit
// reaches most of those after it, and nothing is local.
inline tmodele_unites modele_aleatoire(std::mt19937& alea, std::uint32_t unites, std::uint32_t relations) {
    using namespace detail_site;
    tmodele_unites m;
    m.unites = unites;
    if (unites < 2) return m;
    const std::vector<std::uint32_t> rang = melange(alea, unites);
    for (std::uint32_t e = 1; e <= relations; ++e) {
        std::uint32_t a = alea() % unites, b = alea() % unites;
        while (b == a) b = alea() % unites;
        if (rang[a] > rang[b]) std::swap(a, b);
        dessous(m.liens, a, avant, b, e);
    }
    m.relations = relations;
    return m;
}

// One chain through every unit, in an order of its own, and `sauts` relations from a unit to
// one far after it: a graph as deep as it is long.
inline tmodele_unites modele_chaine_longue(std::mt19937& alea, std::uint32_t unites, std::uint32_t sauts) {
    using namespace detail_site;
    tmodele_unites m;
    m.unites = unites;
    const std::vector<std::uint32_t> ordre = melange(alea, unites);
    std::uint32_t e = 0;
    for (std::uint32_t i = 0; i + 1 < unites; ++i) dessous(m.liens, ordre[i], avant, ordre[i + 1], ++e);
    for (std::uint32_t k = 0; k < sauts && unites > 2; ++k) {
        const std::uint32_t i = alea() % (unites - 2);
        const std::uint32_t j = i + 2 + alea() % (unites - i - 2);
        dessous(m.liens, ordre[i], avant, ordre[j], ++e);
    }
    m.relations = e;
    return m;
}

// The endpoint graph as DOT, each arc once: each link from the earlier endpoint to the later,
// "==" both ways or, without deux_sens, one way only (then a graph without cycle).
inline std::string graphe_dot(const tmodele_unites& m, bool deux_sens = true) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> arcs;
    for (const tlien_ordre& l : m.liens) {
        if (l.code == avant || l.code == avant_ou_egal) arcs.emplace_back(l.p, l.q);
        if (l.code == apres || l.code == apres_ou_egal) arcs.emplace_back(l.q, l.p);
        if (l.code == simultane) {
            arcs.emplace_back(l.p, l.q);
            if (deux_sens) arcs.emplace_back(l.q, l.p);
        }
    }
    std::sort(arcs.begin(), arcs.end());
    arcs.erase(std::unique(arcs.begin(), arcs.end()), arcs.end());
    std::string t = "digraph G {\n";
    for (const auto& [a, b] : arcs) {
        t += std::to_string(a);
        t += "->";
        t += std::to_string(b);
        t += ";\n";
    }
    t += "}\n";
    return t;
}

}  // namespace virol::essais

// Contradictions planted in a consistent model of units, each in a part of the order of its own:
// for a unit lying on another (an entry U-<<U+<<V-<<V+ of the site generator), one entry more
// that turns them round (V+<<U-), makes them the same (U-==V-<<U+==V+) or puts the upper one's
// start no later than the lower one's end (V-<=U+).
#pragma once

#include "engine/ordre.h"
#include "modeles_site.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace virol::essais {

// The entries planted, numbered after the model's own; fewer than asked when the model has too
// few units lying on another whose contradictions stay apart.
inline std::vector<std::uint32_t> plante_contradictions(tmodele_unites& m, std::mt19937& alea, std::uint32_t nombre) {
    struct tpaire {
        std::uint32_t bas, haut;
    };
    // An entry of three links whose middle one is U+ << V-.
    std::vector<tpaire> paires;
    for (std::size_t i = 0; i + 2 < m.liens.size(); ++i) {
        const tlien_ordre& l = m.liens[i + 1];
        if (m.liens[i].entree == l.entree && m.liens[i + 2].entree == l.entree && l.code == avant && l.p % 2 == 0 &&
            l.q % 2 == 1 && (i == 0 || m.liens[i - 1].entree != l.entree))
            paires.push_back({l.p / 2, l.q / 2});
    }
    std::shuffle(paires.begin(), paires.end(), alea);
    std::vector<std::uint8_t> prise(m.unites, 0);
    std::vector<std::uint32_t> plantees;
    const std::size_t liens_du_modele = m.liens.size();
    std::size_t suivante = 0;
    // Planted a round at a time; a round's entries that share their part with another planted
    // entry are taken out again, and the model's own links end the list.
    for (int tour = 0; tour < 20 && plantees.size() < nombre && suivante < paires.size(); ++tour) {
        std::vector<std::uint32_t> essai = plantees;
        while (essai.size() < nombre && suivante < paires.size()) {
            const tpaire p = paires[suivante++];
            if (prise[p.bas] || prise[p.haut]) continue;
            prise[p.bas] = prise[p.haut] = 1;
            const std::uint32_t e = m.relations + 1 + static_cast<std::uint32_t>(essai.size());
            const std::uint32_t bas_debut = 2 * p.bas + 1, bas_fin = 2 * p.bas, haut_debut = 2 * p.haut + 1,
                                haut_fin = 2 * p.haut;
            switch (essai.size() % 3) {
            case 0: m.liens.push_back({haut_fin, bas_debut, avant, e}); break;
            case 1:
                m.liens.push_back({bas_debut, haut_debut, simultane, e});
                m.liens.push_back({haut_debut, bas_fin, avant, e});
                m.liens.push_back({bas_fin, haut_fin, simultane, e});
                break;
            default: m.liens.push_back({haut_debut, bas_fin, avant_ou_egal, e}); break;
            }
            essai.push_back(e);
        }
        tordre o;
        o.recommence(m.unites, m.liens.size());
        for (const tlien_ordre& l : m.liens) o.ajoute(l);
        o.ordonne();
        // How many planted entries have a link within each contradictory class.
        std::vector<std::uint32_t> dans(o.nb_classes(), 0), classe_de(essai.size(), 0);
        for (std::size_t i = liens_du_modele; i < m.liens.size(); ++i) {
            const tlien_ordre& l = m.liens[i];
            const std::size_t k = l.entree - m.relations - 1;
            if (o.classe(l.p) == o.classe(l.q)) classe_de[k] = o.classe(l.p) + 1;
        }
        for (const std::uint32_t c : classe_de)
            if (c != 0) ++dans[c - 1];
        std::vector<tlien_ordre> gardes(m.liens.begin(),
                                        m.liens.begin() + static_cast<std::ptrdiff_t>(liens_du_modele));
        plantees.clear();
        for (std::size_t k = 0; k < essai.size(); ++k) {
            if (classe_de[k] == 0 || dans[classe_de[k] - 1] != 1) continue;
            const std::uint32_t e = m.relations + 1 + static_cast<std::uint32_t>(plantees.size());
            for (std::size_t i = liens_du_modele; i < m.liens.size(); ++i)
                if (m.liens[i].entree == essai[k]) {
                    gardes.push_back(m.liens[i]);
                    gardes.back().entree = e;
                }
            plantees.push_back(e);
        }
        m.liens = std::move(gardes);
    }
    m.relations += static_cast<std::uint32_t>(plantees.size());
    return plantees;
}

}  // namespace virol::essais

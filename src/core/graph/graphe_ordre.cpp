// The graph of a model of any number of units, built from its order by the rules the matrix's
// construction follows: every step on arrays sized by the graph, walked with explicit stacks
// (a chain of units is as deep as it is long), with no mask and no table of pairs.
#include "engine/ordre.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"
#include "platform/calcul_controle.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <unordered_set>

namespace virol {

namespace {

constexpr std::uint32_t aucun = std::numeric_limits<std::uint32_t>::max();

// Counts in debut[1..n] become the starts of n lists.
void cumule(std::vector<std::uint32_t>& debut) {
    for (std::size_t i = 1; i < debut.size(); ++i) debut[i] += debut[i - 1];
}

}  // namespace

struct tgraphe::tconstruction_ordre {
    struct tarete {
        std::uint32_t depart, arrivee;  // vertex numbers
        bool large;
    };
    // By vertex, in list order: its class in the order and its level.
    std::vector<std::uint32_t> classe_de_sommet, niveau;
    // The vertex of each class of used endpoints, before any restriction.
    std::vector<std::uint32_t> sommet_de_classe;
    // In list order.
    std::vector<tarete> aretes;
};

void tgraphe::construit(const tordre& o, std::span<const std::uint8_t> restreintes, std::span<const std::string> noms,
                        bool placement) {
    vide();
    // An order not read yet has no class for its endpoints.
    if (o.contradictoire() || (o.nb_classes() == 0 && o.nb_unites() != 0)) return abandonne();
    tconstruction_ordre t;
    try {
        cree_sommets(o, t);
        retire_restreints(o, restreintes, t);
        fait_traits(t);
        if (placement) place_verticalement(t);
    } catch (const tdepassement&) {
        abandonne();
        throw;
    }
    ecrit_statut(t, noms, o.nb_unites() <= static_cast<std::uint32_t>(nb_elements));
}

// A vertex per class of used endpoints, in order of its first endpoint (units in order, start
// before end), holding them in that order; in the column of its class's level; and the declared
// edges that no longer path gives.
void tgraphe::cree_sommets(const tordre& o, tconstruction_ordre& t) {
    const std::uint32_t unites = o.nb_unites();
    const bool lettres = unites <= static_cast<std::uint32_t>(nb_elements);
    t.sommet_de_classe.assign(o.nb_classes(), aucun);
    for (std::uint32_t u = 0; u < unites; ++u) {
        if (!o.utilisee(u)) continue;
        for (const std::uint32_t e : {2 * u + 1, 2 * u}) {
            std::uint32_t& v = t.sommet_de_classe[o.classe(e)];
            if (v != aucun) continue;
            v = static_cast<std::uint32_t>(t.classe_de_sommet.size());
            t.classe_de_sommet.push_back(o.classe(e));
        }
    }
    const std::size_t n = t.classe_de_sommet.size();
    // Grown before any vertex is pointed to.
    reserve_sommets_.reserve(n);
    while (reserve_sommets_.size() < n) reserve_sommets_.emplace_back(0, 0, std::string_view{});
    std::vector<std::uint8_t> commence(n, 0);
    for (std::uint32_t u = 0; u < unites; ++u) {
        if (!o.utilisee(u)) continue;
        for (const std::uint32_t e : {2 * u + 1, 2 * u}) {
            const char lettre[2] = {static_cast<char>('A' + u), e % 2 ? '-' : '+'};
            const std::string_view nom = lettres ? std::string_view(lettre, 2) : std::string_view{};
            const std::uint32_t v = t.sommet_de_classe[o.classe(e)];
            if (commence[v]) {
                reserve_sommets_[v].ajoute_borne_indice(nom, e);
            } else {
                reserve_sommets_[v].recommence(nom, e);
                commence[v] = 1;
            }
        }
    }

    const std::int64_t pas = reglages().pas;
    t.niveau.resize(n);
    sommets_.reserve(n);
    for (std::size_t v = 0; v < n; ++v) {
        t.niveau[v] = o.niveau(t.classe_de_sommet[v]);
        // The column and the frame's right side, in 32 bits.
        en_32_bits(t.niveau[v] * pas + pas);
        reserve_sommets_[v].deplace(static_cast<std::int32_t>(t.niveau[v] * pas), 0);
        sommets_.push_back(&reserve_sommets_[v]);
    }

    t.aretes.reserve(o.aretes().size());
    for (const tordre::tarete& a : o.aretes()) {
        if (a.indirecte) continue;
        const std::uint32_t d = t.sommet_de_classe[a.depart], f = t.sommet_de_classe[a.arrivee];
        if (d != aucun && f != aucun) t.aretes.push_back({d, f, a.large});
    }
}

// Restricted endpoints leave their vertex; a vertex left empty goes when its last endpoint does
// (units in order, start before end), every path through it joined into one edge, strict unless
// both halves are weak; of the same edge the first stays. Then the edges that a longer path
// gives go. The joins are made exactly, one vertex after the other, since a path joined first can
// decide the kind of a later join.
void tgraphe::retire_restreints(const tordre& o, std::span<const std::uint8_t> restreintes, tconstruction_ordre& t) {
    const std::size_t n = sommets_.size();
    const auto jusqua = static_cast<std::uint32_t>(std::min<std::size_t>(o.nb_unites(), restreintes.size()));
    std::vector<std::uint32_t> reste(n), quand(n, 0);
    for (std::size_t v = 0; v < n; ++v) reste[v] = static_cast<std::uint32_t>(sommets_[v]->nb_bornes());
    std::vector<std::uint8_t> cachee;
    bool restreint = false;
    for (std::uint32_t u = 0; u < jusqua; ++u) {
        if (restreintes[u] == 0 || !o.utilisee(u)) continue;
        if (!restreint) cachee.assign(2 * std::size_t{jusqua}, 0);
        restreint = true;
        for (const std::uint32_t e : {2 * u + 1, 2 * u}) {
            const std::uint32_t v = t.sommet_de_classe[o.classe(e)];
            --reste[v];
            quand[v] = e ^ 1U;  // the start first, then the end
            cachee[e] = 1;
        }
    }
    if (!restreint) return;
    std::vector<std::uint32_t> vides;
    for (std::size_t v = 0; v < n; ++v) {
        auto& bornes = sommets_[v]->bornes_;
        if (reste[v] == bornes.size()) continue;
        std::erase_if(bornes, [&](const tborne& b) { return b.indice < cachee.size() && cachee[b.indice] != 0; });
        if (reste[v] == 0) vides.push_back(static_cast<std::uint32_t>(v));
    }
    if (vides.empty()) return;
    std::sort(vides.begin(), vides.end(), [&](std::uint32_t a, std::uint32_t b) { return quand[a] < quand[b]; });

    // The edges in list order, each vertex's outgoing and incoming ones as lists in that order;
    // the edges that go stay in the lists, marked.
    using tarete = tconstruction_ordre::tarete;
    std::vector<tarete>& aretes = t.aretes;
    std::vector<std::uint8_t> vivante;
    std::vector<std::uint32_t> apres_sortante, apres_entrante;
    std::vector<std::uint32_t> premiere_sortante(n, aucun), derniere_sortante(n, aucun);
    std::vector<std::uint32_t> premiere_entrante(n, aucun), derniere_entrante(n, aucun);
    const auto cle = [](const tarete& a) {
        return ((std::uint64_t{a.depart} << 32 | a.arrivee) << 1) | (a.large ? 1U : 0U);
    };
    std::unordered_set<std::uint64_t> cles;
    cles.reserve(2 * aretes.size());
    const auto relie = [&](std::uint32_t i) {
        const tarete a = aretes[i];
        vivante.push_back(1);
        apres_sortante.push_back(aucun);
        apres_entrante.push_back(aucun);
        (derniere_sortante[a.depart] == aucun ? premiere_sortante[a.depart]
                                              : apres_sortante[derniere_sortante[a.depart]]) = i;
        derniere_sortante[a.depart] = i;
        (derniere_entrante[a.arrivee] == aucun ? premiere_entrante[a.arrivee]
                                               : apres_entrante[derniere_entrante[a.arrivee]]) = i;
        derniere_entrante[a.arrivee] = i;
    };
    for (std::uint32_t i = 0; i < aretes.size(); ++i) {
        relie(i);
        cles.insert(cle(aretes[i]));
    }
    std::vector<std::uint8_t> parti(n, 0);
    std::vector<std::uint32_t> entrantes;
    for (const std::uint32_t j : vides) {
        // Read once, without the edges gone: each join costs one step.
        entrantes.clear();
        for (std::uint32_t e = premiere_entrante[j]; e != aucun; e = apres_entrante[e])
            if (vivante[e]) entrantes.push_back(e);
        for (std::uint32_t s = premiere_sortante[j]; s != aucun; s = apres_sortante[s]) {
            if (!vivante[s]) continue;
            for (const std::uint32_t e : entrantes) {
                const tarete jointe{aretes[e].depart, aretes[s].arrivee, aretes[s].large && aretes[e].large};
                if (!cles.insert(cle(jointe)).second) continue;
                aretes.push_back(jointe);
                relie(static_cast<std::uint32_t>(aretes.size() - 1));
            }
        }
        for (std::uint32_t s = premiere_sortante[j]; s != aucun; s = apres_sortante[s])
            if (vivante[s]) {
                vivante[s] = 0;
                cles.erase(cle(aretes[s]));
            }
        for (const std::uint32_t e : entrantes) {
            vivante[e] = 0;
            cles.erase(cle(aretes[e]));
        }
        parti[j] = 1;
    }

    // The reduction again, on the classes' numbers, which run with the levels.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paires;
    std::vector<std::uint32_t> quelle;
    for (std::uint32_t i = 0; i < aretes.size(); ++i)
        if (vivante[i]) {
            paires.emplace_back(t.classe_de_sommet[aretes[i].depart], t.classe_de_sommet[aretes[i].arrivee]);
            quelle.push_back(i);
        }
    std::vector<std::uint8_t> indirectes;
    chemins_indirects(o.nb_classes(), paires, indirectes);

    std::vector<std::uint32_t> nouveau(n, aucun);
    std::size_t garde = 0;
    for (std::size_t v = 0; v < n; ++v) {
        if (parti[v]) continue;
        nouveau[v] = static_cast<std::uint32_t>(garde);
        sommets_[garde] = sommets_[v];
        t.classe_de_sommet[garde] = t.classe_de_sommet[v];
        t.niveau[garde] = t.niveau[v];
        ++garde;
    }
    sommets_.resize(garde);
    t.classe_de_sommet.resize(garde);
    t.niveau.resize(garde);
    std::vector<tarete> restantes;
    restantes.reserve(quelle.size());
    for (std::size_t k = 0; k < quelle.size(); ++k)
        if (!indirectes[k]) {
            const tarete& a = aretes[quelle[k]];
            restantes.push_back({nouveau[a.depart], nouveau[a.arrivee], a.large});
        }
    aretes = std::move(restantes);
}

void tgraphe::fait_traits(const tconstruction_ordre& t) {
    const std::size_t m = t.aretes.size();
    reserve_traits_.reserve(m);
    while (reserve_traits_.size() < m) reserve_traits_.emplace_back(nullptr, nullptr, -1, false);
    traits_.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        ttrait& a = reserve_traits_[i];
        a.depart = sommets_[t.aretes[i].depart];
        a.arrivee = sommets_[t.aretes[i].arrivee];
        a.indice_depart = -1;
        a.large = t.aretes[i].large;
        a.marque = 0;
        traits_.push_back(&a);
    }
}

// As the matrix's layout: each vertex, predecessors first, at the middle of its highest and lowest
// predecessor's middle, then pushed down in steps of pas / 10 until its top is below the bottom of
// every placed vertex of its column. Only the lowest bottom of each column matters, kept as the
// vertices are placed, so the push is one division. An offset of -1 marks a vertex not placed.
void tgraphe::place_verticalement(tconstruction_ordre& t) {
    const std::size_t n = sommets_.size();
    const std::int64_t pas = reglages().pas, demi = pas / 2, marche = std::max<std::int64_t>(pas / 10, 1);
    std::vector<std::int64_t> haut(n), bas(n), entree(n);
    std::uint32_t niveau_max = 0;
    for (std::size_t v = 0; v < n; ++v) {
        // The frame and the entry of the vertex at y = 0.
        const std::int64_t k = sommets_[v]->nb_bornes();
        haut[v] = -demi + 1;
        bas[v] = (k - 1) * demi + demi - 1;
        entree[v] = k == 1 ? 0 : (demi * (k - 1)) / 2;
        niveau_max = std::max(niveau_max, t.niveau[v]);
    }
    std::vector<std::uint32_t> debut(n + 1, 0), predecesseurs(t.aretes.size());
    for (const auto& a : t.aretes) ++debut[a.arrivee + 1];
    cumule(debut);
    {
        std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
        for (const auto& a : t.aretes) predecesseurs[place[a.arrivee]++] = a.depart;
    }
    // Frames meet across only within a column (pas of 2 or more, as the build's).
    constexpr std::int64_t rien = std::numeric_limits<std::int64_t>::min();
    std::vector<std::int64_t> bas_colonne(std::size_t{niveau_max} + 1, rien);

    std::vector<std::int64_t> decalage(n, -1);
    std::vector<std::uint8_t> en_cours(n, 0);
    struct tappel {
        std::uint32_t v, k;
        std::uint32_t nb = 0;
        std::int64_t bas = 0, haut = 0;
        void voit(std::int64_t d) {
            bas = nb == 0 ? d : std::min(bas, d);
            haut = nb == 0 ? d : std::max(haut, d);
            ++nb;
        }
    };
    std::vector<tappel> pile;
    for (std::uint32_t r = 0; r < n; ++r) {
        if (decalage[r] != -1) continue;
        en_cours[r] = 1;
        pile.push_back({r, debut[r]});
        while (!pile.empty()) {
            tappel& f = pile.back();
            if (f.k < debut[f.v + 1]) {
                const std::uint32_t p = predecesseurs[f.k++];
                if (decalage[p] != -1)
                    f.voit(decalage[p] + entree[p]);
                else if (en_cours[p])  // only a cycle leads back to it
                    f.voit(demi + entree[p]);
                else {
                    en_cours[p] = 1;
                    pile.push_back({p, debut[p]});
                }
                continue;
            }
            const std::uint32_t v = f.v;
            std::int64_t d = (f.nb == 0 ? demi : (f.bas + f.haut) / 2) - entree[v];
            std::int64_t& plus_bas = bas_colonne[t.niveau[v]];
            if (plus_bas != rien && haut[v] + d <= plus_bas) d += ((plus_bas - (haut[v] + d)) / marche + 1) * marche;
            decalage[v] = d;
            if (d != -1) plus_bas = std::max(plus_bas, bas[v] + d);
            en_cours[v] = 0;
            pile.pop_back();
            if (!pile.empty()) pile.back().voit(d + entree[v]);
        }
    }

    std::int64_t plus_haut = 0;
    for (std::size_t v = 0; v < n; ++v) plus_haut = std::min(plus_haut, decalage[v] - pas);
    // Every vertex's drawing, a step beyond its frame, stays in 32 bits.
    for (std::size_t v = 0; v < n; ++v) {
        const std::int64_t y = decalage[v] - plus_haut;
        en_32_bits(y - pas);
        en_32_bits(y + bas[v] + pas);
    }
    for (std::size_t v = 0; v < n; ++v) sommets_[v]->deplace(0, static_cast<std::int32_t>(decalage[v] - plus_haut));
}

// As the matrix's status: level by level, each level's vertices in list order, every vertex not
// yet described written with the chains that leave it, each edge followed once.
void tgraphe::ecrit_statut(const tconstruction_ordre& t, std::span<const std::string> noms, bool lettres) {
    const std::size_t n = sommets_.size(), m = t.aretes.size();
    std::vector<std::uint32_t> debut(n + 1, 0), sortantes(m);
    for (const auto& a : t.aretes) ++debut[a.depart + 1];
    cumule(debut);
    {
        std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
        for (std::uint32_t i = 0; i < m; ++i) sortantes[place[t.aretes[i].depart]++] = i;
    }
    std::uint32_t niveau_max = 0;
    for (const std::uint32_t l : t.niveau) niveau_max = std::max(niveau_max, l);
    std::vector<std::uint32_t> debut_niveau(std::size_t{niveau_max} + 2, 0), par_niveau(n);
    for (const std::uint32_t l : t.niveau) ++debut_niveau[l + 1];
    cumule(debut_niveau);
    {
        std::vector<std::uint32_t> place(debut_niveau.begin(), debut_niveau.end() - 1);
        for (std::uint32_t v = 0; v < n; ++v) par_niveau[place[t.niveau[v]]++] = v;
    }

    const std::string_view separation = lettres ? "  " : "\n";
    const std::string_view egal = lettres ? "==" : " == ", strict = lettres ? "<<" : " << ",
                           faible = lettres ? "<=" : " <= ";
    std::string& s = statut_;
    s.clear();
    const auto nom = [&](const tsommet& v, int i) {
        const tborne& b = *v.borne(i);
        if (lettres) {
            s += b.nom;
            return;
        }
        const std::uint32_t u = b.indice / 2;
        if (u < noms.size() && !noms[u].empty()) {
            s += noms[u];
        } else {
            char chiffres[12] = {'#'};
            s.append(chiffres,
                     static_cast<std::size_t>(std::to_chars(chiffres + 1, chiffres + 12, u + 1ULL).ptr - chiffres));
        }
        s += b.indice % 2 ? '-' : '+';
    };
    std::vector<std::uint8_t> decrit(n, 0), suivie(m, 0);
    struct tappel {
        std::uint32_t v, k;
        bool premier;
    };
    std::vector<tappel> pile;
    // Writes v, and enters it unless it was described already.
    const auto entre = [&](std::uint32_t v) {
        const tsommet& sv = *sommets_[v];
        if (decrit[v]) return nom(sv, 0);
        for (int i = 0; i < sv.nb_bornes(); ++i) {
            if (i > 0) s += egal;
            nom(sv, i);
        }
        pile.push_back({v, debut[v], true});
    };
    for (std::uint32_t l = 1; l <= niveau_max; ++l)
        for (std::uint32_t k = debut_niveau[l]; k < debut_niveau[l + 1]; ++k) {
            const std::uint32_t r = par_niveau[k];
            if (decrit[r]) continue;
            if (!s.empty()) s += separation;
            entre(r);
            while (!pile.empty()) {
                tappel& f = pile.back();
                while (f.k < debut[f.v + 1] && suivie[sortantes[f.k]]) ++f.k;
                if (f.k == debut[f.v + 1]) {
                    decrit[f.v] = 1;
                    pile.pop_back();
                    continue;
                }
                const std::uint32_t e = sortantes[f.k++];
                suivie[e] = 1;
                if (!f.premier) {
                    s += separation;
                    nom(*sommets_[f.v], sommets_[f.v]->nb_bornes() - 1);
                }
                f.premier = false;
                s += t.aretes[e].large ? faible : strict;
                entre(t.aretes[e].arrivee);  // may move the stack: f is not used after
            }
        }

    for (std::size_t v = 0; v < n; ++v) sommets_[v]->marque = decrit[v] ? 0 : -1;
    for (std::size_t i = 0; i < m; ++i) traits_[i]->marque = suivie[i] ? 0 : -1;
}

}  // namespace virol

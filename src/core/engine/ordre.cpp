#include "engine/ordre.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace virol {

namespace {

constexpr std::uint32_t aucun = std::numeric_limits<std::uint32_t>::max();

bool se_pose(code_relation c) {
    return c == avant || c == simultane || c == apres || c == avant_ou_egal || c == apres_ou_egal || c == indetermine;
}

bool precedence(code_relation c) { return c == avant || c == apres || c == avant_ou_egal || c == apres_ou_egal; }

// Counts in debut[1..n] become the starts of n lists: debut[i] the first place of list i.
void cumule(std::vector<std::uint32_t>& debut) {
    for (std::size_t i = 1; i < debut.size(); ++i) debut[i] += debut[i - 1];
}

}  // namespace

void liens_de_declaration(std::string_view declaration, std::uint32_t entree, std::vector<tlien_ordre>& liens) {
    for (std::string_view t = declaration; t.size() >= 6; t.remove_prefix(4)) {
        const code_relation c = code_de_marque(t[2], t[3]);
        if (c == blanc_rel || !est_borne(t.substr(0, 2)) || !est_borne(t.substr(4, 2))) continue;
        liens.push_back({static_cast<std::uint32_t>(indice_de_borne(t.substr(0, 2))),
                         static_cast<std::uint32_t>(indice_de_borne(t.substr(4, 2))), c, entree});
    }
}

bool tordre::recommence(std::uint32_t nb_unites, std::size_t nb_liens) {
    const bool admis = nb_unites <= max_unites;
    unites_ = admis ? nb_unites : 0;
    liens_.clear();
    liens_.reserve(nb_liens);
    utilisees_.clear();
    classes_contradictoires_.clear();
    classes_.clear();
    niveaux_.clear();
    aretes_.clear();
    debut_membres_.assign(1, 0);
    debut_succ_.assign(1, 0);
    debut_pred_.assign(1, 0);
    debut_indet_.clear();
    return admis;
}

// The endpoints' arcs: every start before its end, then each link as the order reads it. A
// link within one unit says start before end whatever its code; "?" orders nothing.
void tordre::ordonne() {
    const std::uint32_t nb = nb_bornes_ordre();
    utilisees_.assign(unites_, 0);
    debut_arcs_.assign(nb + 1, 0);
    const auto pour_chaque_arc = [&](auto&& arc) {
        for (std::uint32_t u = 0; u < unites_; ++u) arc(2 * u + 1, 2 * u | bit_strict);
        for (const tlien_ordre& l : liens_) {
            if (!se_pose(l.code) || l.p >= nb || l.q >= nb || l.p / 2 == l.q / 2) continue;
            switch (l.code) {
            case avant: arc(l.p, l.q | bit_strict); break;
            case apres: arc(l.q, l.p | bit_strict); break;
            case avant_ou_egal: arc(l.p, l.q); break;
            case apres_ou_egal: arc(l.q, l.p); break;
            case simultane:
                arc(l.p, l.q);
                arc(l.q, l.p);
                break;
            default: break;
            }
        }
    };
    for (const tlien_ordre& l : liens_)
        if (se_pose(l.code) && l.p < nb && l.q < nb) utilisees_[l.p / 2] = utilisees_[l.q / 2] = 1;
    pour_chaque_arc([&](std::uint32_t a, std::uint32_t) { ++debut_arcs_[a + 1]; });
    cumule(debut_arcs_);
    arcs_.resize(debut_arcs_[nb]);
    travail_.assign(debut_arcs_.begin(), debut_arcs_.end() - 1);
    pour_chaque_arc([&](std::uint32_t a, std::uint32_t b) { arcs_[travail_[a]++] = b; });

    classe_les_bornes();
    relie_les_classes();
    note_indetermines();
    fait_aretes();
}

// The strongly connected parts in one depth-first walk (Tarjan's, with explicit stacks: a
// chain of units nests as deep as it is long), then their levels, then their numbers.
void tordre::classe_les_bornes() {
    const std::uint32_t nb = nb_bornes_ordre();
    rang_.assign(nb, 0);
    bas_.assign(nb, 0);
    classes_.assign(nb, aucun);
    pile_.clear();
    appels_.clear();
    // The endpoints as their parts close: the parts' numbers ascending, each part's arcs
    // leading only to lower ones.
    travail_.clear();
    std::uint32_t compteur = 0, parties = 0;
    const auto entre = [&](std::uint32_t v) {
        rang_[v] = bas_[v] = ++compteur;
        pile_.push_back(v);
        appels_.emplace_back(v, debut_arcs_[v]);
    };
    for (std::uint32_t r = 0; r < nb; ++r) {
        if (rang_[r] != 0) continue;
        entre(r);
        while (!appels_.empty()) {
            const std::uint32_t v = appels_.back().first;
            std::uint32_t& suivant = appels_.back().second;
            if (suivant < debut_arcs_[v + 1]) {
                const std::uint32_t w = arcs_[suivant++] & masque_classe;
                if (rang_[w] == 0)
                    entre(w);
                else if (classes_[w] == aucun)
                    bas_[v] = std::min(bas_[v], rang_[w]);
                continue;
            }
            appels_.pop_back();
            if (!appels_.empty()) bas_[appels_.back().first] = std::min(bas_[appels_.back().first], bas_[v]);
            if (bas_[v] != rang_[v]) continue;
            std::uint32_t w = 0;
            do {
                w = pile_.back();
                pile_.pop_back();
                classes_[w] = parties;
                travail_.push_back(w);
            } while (w != v);
            ++parties;
        }
    }

    // Levels, the parts taken from the last closed: each one's after all that lead to it.
    std::vector<std::uint32_t>& niveau = rang_;
    niveau.assign(parties, 1);
    std::vector<std::uint32_t> contradictoires;
    for (std::uint32_t i = nb; i-- > 0;) {
        const std::uint32_t e = travail_[i], c = classes_[e];
        for (std::uint32_t k = debut_arcs_[e]; k < debut_arcs_[e + 1]; ++k) {
            const std::uint32_t d = classes_[arcs_[k] & masque_classe];
            if (d != c)
                niveau[d] = std::max(niveau[d], niveau[c] + 1);
            else if (arcs_[k] & bit_strict)
                contradictoires.push_back(c);
        }
    }

    // Numbers by level, then by first endpoint in unit order: the parts in that order of first
    // endpoint, then sorted by level, stably.
    std::vector<std::uint32_t>& vu = bas_;
    vu.assign(parties, 0);
    pile_.clear();
    for (std::uint32_t u = 0; u < unites_; ++u)
        for (const std::uint32_t e : {2 * u + 1, 2 * u})
            if (!vu[classes_[e]]) {
                vu[classes_[e]] = 1;
                pile_.push_back(classes_[e]);
            }
    std::uint32_t niveau_max = 0;
    for (const std::uint32_t l : niveau) niveau_max = std::max(niveau_max, l);
    compte_.assign(niveau_max + 2, 0);
    for (const std::uint32_t l : niveau) ++compte_[l + 1];
    cumule(compte_);
    std::vector<std::uint32_t>& numero = vu;
    niveaux_.resize(parties);
    for (const std::uint32_t c : pile_) {
        const std::uint32_t n = compte_[niveau[c]]++;
        numero[c] = n;
        niveaux_[n] = niveau[c];
    }
    for (std::uint32_t& c : classes_) c = numero[c];
    for (std::uint32_t& c : contradictoires) c = numero[c];
    std::sort(contradictoires.begin(), contradictoires.end());
    contradictoires.erase(std::unique(contradictoires.begin(), contradictoires.end()), contradictoires.end());
    classes_contradictoires_ = std::move(contradictoires);

    debut_membres_.assign(parties + 1, 0);
    for (const std::uint32_t c : classes_) ++debut_membres_[c + 1];
    cumule(debut_membres_);
    membres_.resize(nb);
    travail_.assign(debut_membres_.begin(), debut_membres_.end() - 1);
    for (std::uint32_t u = 0; u < unites_; ++u)
        for (const std::uint32_t e : {2 * u + 1, 2 * u}) membres_[travail_[classes_[e]]++] = e;
}

// The arcs between classes, one per ordered pair, strict when one of its links is; both
// directions, each list ascending, so that a walk bounded by a level stops at the first
// class beyond it.
void tordre::relie_les_classes() {
    const std::uint32_t k = nb_classes();
    std::vector<std::uint32_t>& marque = travail_;
    std::vector<std::uint32_t>& place = rang_;
    marque.assign(k, aucun);
    place.resize(k);
    std::vector<std::uint32_t>& arcs = pile_;
    arcs.clear();
    debut_succ_.assign(k + 1, 0);
    for (std::uint32_t c = 0; c < k; ++c) {
        debut_succ_[c] = static_cast<std::uint32_t>(arcs.size());
        for (const std::uint32_t e : membres(c))
            for (std::uint32_t i = debut_arcs_[e]; i < debut_arcs_[e + 1]; ++i) {
                const std::uint32_t d = classes_[arcs_[i] & masque_classe], strict = arcs_[i] & bit_strict;
                if (d == c) continue;
                if (marque[d] != c) {
                    marque[d] = c;
                    place[d] = static_cast<std::uint32_t>(arcs.size());
                    arcs.push_back(d | strict);
                } else {
                    arcs[place[d]] |= strict;
                }
            }
    }
    debut_succ_[k] = static_cast<std::uint32_t>(arcs.size());
    // Sources ascending give each class's predecessors ascending; those, read target by target,
    // give each class's successors ascending.
    debut_pred_.assign(k + 1, 0);
    for (const std::uint32_t a : arcs) ++debut_pred_[(a & masque_classe) + 1];
    cumule(debut_pred_);
    pred_.resize(arcs.size());
    place.assign(debut_pred_.begin(), debut_pred_.end() - 1);
    for (std::uint32_t c = 0; c < k; ++c)
        for (std::uint32_t i = debut_succ_[c]; i < debut_succ_[c + 1]; ++i)
            pred_[place[arcs[i] & masque_classe]++] = c | (arcs[i] & bit_strict);
    succ_.resize(arcs.size());
    place.assign(debut_succ_.begin(), debut_succ_.end() - 1);
    for (std::uint32_t d = 0; d < k; ++d)
        for (std::uint32_t i = debut_pred_[d]; i < debut_pred_[d + 1]; ++i)
            succ_[place[pred_[i] & masque_classe]++] = d | (pred_[i] & bit_strict);
}

// Each endpoint's "?" partners, once each, ascending. Within one unit "?" is start before end.
void tordre::note_indetermines() {
    const std::uint32_t nb = nb_bornes_ordre();
    debut_indet_.assign(nb + 1, 0);
    const auto valide = [&](const tlien_ordre& l) {
        return l.code == indetermine && l.p < nb && l.q < nb && l.p / 2 != l.q / 2;
    };
    for (const tlien_ordre& l : liens_)
        if (valide(l)) {
            ++debut_indet_[l.p + 1];
            ++debut_indet_[l.q + 1];
        }
    cumule(debut_indet_);
    indet_.resize(debut_indet_[nb]);
    if (indet_.empty()) return;
    travail_.assign(debut_indet_.begin(), debut_indet_.end() - 1);
    for (const tlien_ordre& l : liens_)
        if (valide(l)) {
            indet_[travail_[l.p]++] = l.q;
            indet_[travail_[l.q]++] = l.p;
        }
    std::uint32_t fin = 0;
    for (std::uint32_t e = 0; e < nb; ++e) {
        const auto debut = indet_.begin() + debut_indet_[e], bout = indet_.begin() + debut_indet_[e + 1];
        std::sort(debut, bout);
        const auto sans_doubles = std::unique(debut, bout);
        debut_indet_[e] = fin;
        fin = static_cast<std::uint32_t>(std::copy(debut, sans_doubles, indet_.begin() + fin) - indet_.begin());
    }
    debut_indet_[nb] = fin;
    indet_.resize(fin);
}

// The declared precedence links between classes, the first of each (ends, kind) kept in link
// order, with the reduction's answer.
void tordre::fait_aretes() {
    const std::uint32_t nb = nb_bornes_ordre(), k = nb_classes();
    aretes_.clear();
    // Most links within a unit repeat its start before its end, as every pattern states it:
    // only the first of each kind goes on, with a mark per unit (1 strict, 2 weak).
    std::vector<std::uint8_t>& propres = indirects_;
    propres.assign(unites_, 0);
    const auto pour_chaque_arete = [&](auto&& arete) {
        for (std::uint32_t i = 0; i < liens_.size(); ++i) {
            const tlien_ordre& l = liens_[i];
            if (!precedence(l.code) || l.p >= nb || l.q >= nb || l.p == l.q) continue;
            const bool inverse = l.code == apres || l.code == apres_ou_egal;
            const bool large = l.code == avant_ou_egal || l.code == apres_ou_egal;
            const std::uint32_t tot = inverse ? l.q : l.p, tard = inverse ? l.p : l.q;
            if (tot / 2 == tard / 2) {
                // Within a unit the order only ever holds start before end.
                const std::uint8_t sorte = large ? 2 : 1;
                if (tot % 2 == 0 || (propres[tot / 2] & sorte) != 0) continue;
                propres[tot / 2] |= sorte;
            }
            const std::uint32_t d = classes_[tot], a = classes_[tard];
            if (d != a) arete(tarete{d, a, large, false, i});
        }
    };
    std::size_t compte = 0;
    pour_chaque_arete([&](const tarete&) { ++compte; });
    aretes_.reserve(compte);
    propres.assign(unites_, 0);
    pour_chaque_arete([&](const tarete& t) { aretes_.push_back(t); });
    // Grouped by start, stably, the repeats of each end and kind found with one mark per kind.
    std::vector<std::uint32_t>& debut = compte_;
    debut.assign(k + 1, 0);
    for (const tarete& t : aretes_) ++debut[t.depart + 1];
    cumule(debut);
    std::vector<std::uint32_t>& par_depart = pile_;
    par_depart.resize(aretes_.size());
    for (std::uint32_t i = 0; i < aretes_.size(); ++i) par_depart[debut[aretes_[i].depart]++] = i;
    std::vector<std::uint32_t>&vu_strict = travail_, &vu_large = rang_;
    vu_strict.assign(k, aucun);
    vu_large.assign(k, aucun);
    indirects_.assign(aretes_.size(), 0);
    for (const std::uint32_t i : par_depart) {
        const tarete& t = aretes_[i];
        std::uint32_t& vu = t.large ? vu_large[t.arrivee] : vu_strict[t.arrivee];
        if (vu == t.depart) indirects_[i] = 1;  // a repeat, to go
        vu = t.depart;
    }
    std::size_t garde = 0;
    for (std::size_t i = 0; i < aretes_.size(); ++i)
        if (!indirects_[i]) aretes_[garde++] = aretes_[i];
    aretes_.resize(garde);

    paires_.resize(aretes_.size());
    for (std::size_t i = 0; i < aretes_.size(); ++i) paires_[i] = {aretes_[i].depart, aretes_[i].arrivee};
    chemins_indirects(k, paires_, indirects_);
    for (std::size_t i = 0; i < aretes_.size(); ++i) aretes_[i].indirecte = indirects_[i] != 0;
}

void tordre::garde_generations(std::uint32_t n) const {
    if (marques_.size() != niveaux_.size() || generation_ >= std::numeric_limits<std::uint32_t>::max() / 2 - n) {
        marques_.assign(niveaux_.size(), 0);
        generation_ = 0;
    }
}

std::uint32_t tordre::parcourt(std::uint32_t de, bool en_avant, std::uint32_t limite, std::uint32_t cible) const {
    garde_generations(1);
    const std::uint32_t g = ++generation_, faible = 2 * g, strict = 2 * g + 1;
    // Each class goes on the list when its mark rises, with the mark it rose to: a class is
    // walked on at most twice, weakly then strictly.
    a_voir_.clear();
    marques_[de] = faible;
    a_voir_.push_back(de);
    const std::vector<std::uint32_t>& debut = en_avant ? debut_succ_ : debut_pred_;
    const std::vector<std::uint32_t>& arcs = en_avant ? succ_ : pred_;
    while (!a_voir_.empty()) {
        const std::uint32_t x = a_voir_.back() & masque_classe;
        const bool par_strict = (a_voir_.back() & bit_strict) != 0;
        a_voir_.pop_back();
        if (!par_strict && marques_[x] == strict) continue;  // walked on strictly already
        const auto visite = [&](std::uint32_t arc) {
            const std::uint32_t y = arc & masque_classe;
            const std::uint32_t m = par_strict || (arc & bit_strict) ? strict : faible;
            if (marques_[y] >= m) return;
            marques_[y] = m;
            if (en_avant ? niveaux_[y] < limite : niveaux_[y] > limite)
                a_voir_.push_back(y | (m == strict ? bit_strict : 0));
        };
        // Lists ascending, numbers by level: the first class beyond the limit ends the list.
        if (en_avant) {
            for (std::uint32_t i = debut[x]; i < debut[x + 1] && niveaux_[arcs[i] & masque_classe] <= limite; ++i)
                visite(arcs[i]);
        } else {
            for (std::uint32_t i = debut[x + 1]; i-- > debut[x] && niveaux_[arcs[i] & masque_classe] >= limite;)
                visite(arcs[i]);
        }
        if (cible != aucun && marques_[cible] == strict) break;
    }
    return g;
}

code_relation tordre::atteint(std::uint32_t de, std::uint32_t vers) const {
    if (de >= nb_classes() || vers >= nb_classes() || niveaux_[de] >= niveaux_[vers]) return blanc_rel;
    const std::uint32_t g = parcourt(de, true, niveaux_[vers], vers);
    return marques_[vers] == 2 * g + 1 ? avant : marques_[vers] == 2 * g ? avant_ou_egal : blanc_rel;
}

bool tordre::declare_indetermine(std::uint32_t p, std::uint32_t q) const {
    if (indet_.empty()) return false;
    const auto debut = indet_.begin() + debut_indet_[p], fin = indet_.begin() + debut_indet_[p + 1];
    return std::binary_search(debut, fin, q);
}

code_relation tordre::relation(std::uint32_t p, std::uint32_t q) const {
    const auto nb = static_cast<std::uint32_t>(classes_.size());
    if (p >= nb || q >= nb || p == q) return blanc_rel;
    const std::uint32_t cp = classes_[p], cq = classes_[q];
    if (cp == cq) return simultane;
    const code_relation r = niveaux_[cp] < niveaux_[cq] ? atteint(cp, cq) : converse(atteint(cq, cp));
    if (r != blanc_rel) return r;
    return declare_indetermine(p, q) ? indetermine : blanc_rel;
}

void tordre::ligne(std::uint32_t p, std::uint32_t debut, std::span<code_relation> sortie) const {
    std::fill(sortie.begin(), sortie.end(), blanc_rel);
    const auto nb = static_cast<std::uint32_t>(classes_.size());
    if (p >= nb || debut >= nb) return;
    const std::uint32_t fin = static_cast<std::uint32_t>(std::min<std::uint64_t>(nb, debut + sortie.size()));
    const std::uint32_t cp = classes_[p], lp = niveaux_[cp];
    std::uint32_t bas = lp, haut = lp;
    for (std::uint32_t q = debut; q < fin; ++q) {
        bas = std::min(bas, niveaux_[classes_[q]]);
        haut = std::max(haut, niveaux_[classes_[q]]);
    }
    // No class is reached both ways: after the backward walk the forward marks still hold.
    garde_generations(2);
    const std::uint32_t avant_g = haut > lp ? parcourt(cp, true, haut, aucun) : 0;
    const std::uint32_t arriere_g = bas < lp ? parcourt(cp, false, bas, aucun) : 0;
    for (std::uint32_t q = debut; q < fin; ++q) {
        const std::uint32_t cq = classes_[q];
        code_relation& r = sortie[q - debut];
        if (q == p) continue;
        if (cq == cp) {
            r = simultane;
            continue;
        }
        const std::uint32_t m = marques_[cq];
        if (avant_g != 0 && m / 2 == avant_g) r = m % 2 ? avant : avant_ou_egal;
        if (arriere_g != 0 && m / 2 == arriere_g) r = m % 2 ? apres : apres_ou_egal;
    }
    if (indet_.empty()) return;
    const auto fin_p = indet_.begin() + debut_indet_[p + 1];
    for (auto i = std::lower_bound(indet_.begin() + debut_indet_[p], fin_p, debut); i != fin_p && *i < fin; ++i)
        if (sortie[*i - debut] == blanc_rel) sortie[*i - debut] = indetermine;
}

namespace {

// A graph whose edges run from lower numbers to higher ones: each vertex's distinct
// successors ascending, the vertices' levels in it, and the answer for each successor.
struct treseau_reduction {
    std::uint32_t n;
    std::vector<std::uint32_t> debut, succ, niveau;
    std::vector<std::uint8_t> indirect;
};

// Successors farther than this many levels from their vertex are left to the rows.
constexpr std::uint32_t portee_voisins = 8;

// From each vertex v, one walk from all its successors up to the highest level among those
// within `portee` levels of v answers those: a successor is joined by a longer path when the
// walk meets it, and every vertex on such a path lies below its level. Where links are local, as
// a site's are, the walks are a few levels deep. The successors beyond go to `lointaines`, for
// the rows. False once the walks have followed `budget` edges.
bool parcourt_voisins(treseau_reduction& g, std::uint32_t portee, std::uint64_t budget,
                      std::vector<std::uint32_t>& lointaines) {
    const std::uint32_t n = g.n;
    std::vector<std::uint32_t> atteint_par(n, aucun), parti_de(n, aucun), pile;
    std::uint64_t fait = 0;
    for (std::uint32_t v = 0; v < n; ++v) {
        const std::uint32_t s0 = g.debut[v], s1 = g.debut[v + 1];
        if (s1 - s0 < 2) continue;
        const std::uint32_t proche = portee == aucun ? aucun : g.niveau[v] + portee;
        std::uint32_t haut = 0;
        for (std::uint32_t k = s0; k < s1; ++k) {
            const std::uint32_t l = g.niveau[g.succ[k]];
            if (l <= proche)
                haut = std::max(haut, l);
            else
                lointaines.push_back(g.succ[k]);
        }
        pile.clear();
        for (std::uint32_t k = s0; k < s1; ++k)
            if (g.niveau[g.succ[k]] < haut) {
                parti_de[g.succ[k]] = v;
                pile.push_back(g.succ[k]);
            }
        while (!pile.empty()) {
            const std::uint32_t x = pile.back();
            pile.pop_back();
            fait += g.debut[x + 1] - g.debut[x] + 1;
            for (std::uint32_t k = g.debut[x]; k < g.debut[x + 1]; ++k) {
                const std::uint32_t y = g.succ[k];
                if (g.niveau[y] > haut) continue;
                atteint_par[y] = v;
                if (g.niveau[y] < haut && parti_de[y] != v) {
                    parti_de[y] = v;
                    pile.push_back(y);
                }
            }
        }
        if (fait > budget) return false;
        for (std::uint32_t k = s0; k < s1; ++k)
            if (g.niveau[g.succ[k]] <= proche) g.indirect[k] = atteint_par[g.succ[k]] == v ? 1 : 0;
    }
    return true;
}

// About the words the rows over nb_cibles ends go through.
std::uint64_t cout_rangees(const treseau_reduction& g, std::uint64_t nb_cibles) {
    const std::uint64_t mots = (nb_cibles + 63) / 64;
    return (g.succ.size() + g.n) * mots / 2;
}

// Bit rows over the ends `cibles` (ascending; all vertices when empty), by blocks: row v holds
// the ends of the block that v reaches along one edge or more, and answers each of v's
// successors in the block. Only vertices numbered below the block's highest end reach it.
void rangees(treseau_reduction& g, std::vector<std::uint32_t> cibles) {
    const std::uint32_t n = g.n;
    if (cibles.empty()) {
        cibles.resize(n);
        std::iota(cibles.begin(), cibles.end(), 0);
    }
    const auto nb = static_cast<std::uint32_t>(cibles.size());
    // Rows of a few words, as much memory as the graph's own four times over.
    const std::uint64_t par_sommet = 4 * (std::uint64_t{n} + g.succ.size()) / n;
    const auto mots = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(par_sommet, 1, (nb + 63) / 64));
    std::vector<std::uint64_t> rangs(static_cast<std::size_t>(n) * mots);
    std::vector<std::uint32_t> bit_de(n, aucun);
    // The vertices that reach none of the block: their rows are neither written nor read.
    std::vector<std::uint8_t> vide(n);
    for (std::uint32_t b0 = 0; b0 < nb; b0 += 64 * mots) {
        const std::uint32_t b1 = std::min<std::uint32_t>(nb, b0 + 64 * mots);
        const std::uint32_t w = (b1 - b0 + 63) / 64, haute = cibles[b1 - 1];
        for (std::uint32_t b = b0; b < b1; ++b) bit_de[cibles[b]] = b - b0;
        for (std::uint32_t v = haute; v-- > 0;) {
            const std::uint32_t s0 = g.debut[v], s1 = g.debut[v + 1];
            std::uint64_t* rv = &rangs[static_cast<std::size_t>(v) * mots];
            bool rien = true;
            std::uint32_t k = s0;
            for (; k < s1 && g.succ[k] < haute; ++k) {
                if (vide[g.succ[k]]) continue;
                const std::uint64_t* r = &rangs[static_cast<std::size_t>(g.succ[k]) * mots];
                if (rien)
                    std::copy_n(r, w, rv);
                else
                    for (std::uint32_t j = 0; j < w; ++j) rv[j] |= r[j];
                rien = false;
            }
            if (rien) std::fill_n(rv, w, 0);
            bool direct = false;
            for (std::uint32_t j = s0; j < s1 && g.succ[j] <= haute; ++j) {
                const std::uint32_t b = bit_de[g.succ[j]];
                if (b == aucun) continue;
                g.indirect[j] = (rv[b / 64] >> (b % 64)) & 1;
                direct = true;
            }
            for (std::uint32_t j = s0; direct && j < s1 && g.succ[j] <= haute; ++j) {
                const std::uint32_t b = bit_de[g.succ[j]];
                if (b != aucun) rv[b / 64] |= std::uint64_t{1} << (b % 64);
            }
            vide[v] = rien && !direct ? 1 : 0;
        }
        for (std::uint32_t b = b0; b < b1; ++b) bit_de[cibles[b]] = aucun;
    }
}

}  // namespace

bool chemins_indirects(std::uint32_t nb_sommets, std::span<const std::pair<std::uint32_t, std::uint32_t>> aretes,
                       std::vector<std::uint8_t>& indirects, tmethode_reduction methode) {
    indirects.assign(aretes.size(), 0);
    for (const auto& [d, a] : aretes)
        if (d >= a || a >= nb_sommets) return false;
    if (aretes.size() < 2) return true;
    const std::uint32_t n = nb_sommets;
    const auto m = static_cast<std::uint32_t>(aretes.size());

    // Each vertex's distinct successors, ascending: sorted by end, then placed by start.
    std::vector<std::uint32_t> debut(n + 1, 0), par_arrivee(m), place(n + 1, 0);
    for (const auto& [d, a] : aretes) ++place[a + 1];
    cumule(place);
    for (std::uint32_t i = 0; i < m; ++i) par_arrivee[place[aretes[i].second]++] = i;
    for (const auto& [d, a] : aretes) ++debut[d + 1];
    cumule(debut);
    std::vector<std::uint32_t> par_depart(m);
    place.assign(debut.begin(), debut.end() - 1);
    for (const std::uint32_t i : par_arrivee) par_depart[place[aretes[i].first]++] = i;
    // Repeats share one successor, whose answer is theirs.
    std::vector<std::uint32_t> succ, debut_succ(n + 1, 0), successeur_de(m);
    succ.reserve(m);
    for (std::uint32_t v = 0; v < n; ++v) {
        debut_succ[v] = static_cast<std::uint32_t>(succ.size());
        for (std::uint32_t k = debut[v]; k < debut[v + 1]; ++k) {
            const std::uint32_t i = par_depart[k], a = aretes[i].second;
            if (succ.size() == debut_succ[v] || succ.back() != a) succ.push_back(a);
            successeur_de[i] = static_cast<std::uint32_t>(succ.size() - 1);
        }
    }
    debut_succ[n] = static_cast<std::uint32_t>(succ.size());
    std::vector<std::uint8_t> indirect(succ.size(), 0);

    // The graph's own levels: a vertex reaches another only from a lower level.
    std::vector<std::uint32_t> niveau(n, 0);
    for (std::uint32_t v = 0; v < n; ++v)
        for (std::uint32_t k = debut_succ[v]; k < debut_succ[v + 1]; ++k)
            niveau[succ[k]] = std::max(niveau[succ[k]], niveau[v] + 1);

    treseau_reduction g{n, std::move(debut_succ), std::move(succ), std::move(niveau), std::move(indirect)};
    std::vector<std::uint32_t> lointaines;
    if (methode == tmethode_reduction::parcours) {
        parcourt_voisins(g, aucun, std::numeric_limits<std::uint64_t>::max(), lointaines);
    } else if (methode == tmethode_reduction::rangees_de_bits ||
               !parcourt_voisins(g, portee_voisins, cout_rangees(g, n) / 4, lointaines)) {
        // All rows: the walks would cost more than they, as on a random graph.
        rangees(g, {});
    } else if (!lointaines.empty()) {
        std::sort(lointaines.begin(), lointaines.end());
        lointaines.erase(std::unique(lointaines.begin(), lointaines.end()), lointaines.end());
        rangees(g, std::move(lointaines));
    }
    for (std::uint32_t i = 0; i < m; ++i) indirects[i] = g.indirect[successeur_de[i]];
    return true;
}

}  // namespace virol

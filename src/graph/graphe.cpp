#include "graph/graphe.h"

#include "engine/bornes.h"
#include "engine/grille.h"
#include "graph/reglages_graphe.h"
#include "platform/calcul_controle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

namespace virol {

namespace {

using bits = std::uint64_t;

constexpr bits bit(int i) { return bits{1} << i; }

trect reunion(const trect& a, const trect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool precede(code_relation c) { return c == avant || c == avant_ou_egal; }

// Some other edge leaving t's start reaches t's end: a longer path gives the edge.
bool implique_ailleurs(const std::vector<bits>& suivants, const std::vector<bits>& acc, int depart, int arrivee) {
    for (bits s = suivants[static_cast<std::size_t>(depart)] & ~bit(arrivee); s != 0; s &= s - 1)
        if (acc[static_cast<std::size_t>(std::countr_zero(s))] & bit(arrivee)) return true;
    return false;
}

// Removes the edges for which retire(i) holds, i their position before any removal.
template <class F>
void retire_traits(std::vector<std::unique_ptr<ttrait>>& traits, F&& retire) {
    std::size_t garde = 0;
    for (std::size_t i = 0; i < traits.size(); ++i)
        if (!retire(i)) traits[garde++] = std::move(traits[i]);
    traits.resize(garde);
}

}  // namespace

void tgraphe::vide() {
    // Edges point into the vertices, so they go first.
    traits_.clear();
    sommets_.clear();
}

void tgraphe::abandonne() {
    vide();
    statut_.clear();
}

// The construction, step by step. A matrix whose order has a cycle (only a hand-edited "??"
// can make one without a conflict) has no time order to lay out: the graph stays empty.
void tgraphe::construit(const tgrille& m, bool placement) {
    vide();
    cree_sommets(m);
    if (!place_en_colonnes(m)) return abandonne();
    if (!cree_traits(m)) return abandonne();
    retire_restreints(m);
    reduit();
    if (placement) place_verticalement();
    ecrit_statut();
}

void tgraphe::dessine(canvas& c, const treglages_graphe& r) const {
    for (const auto& t : traits_) t->dessine(c, r);
    for (const auto& s : sommets_) s->dessine(c, r);
}

trect tgraphe::cadre() const {
    if (traits_.empty()) return {};
    trect r = traits_.front()->cadre();
    for (const auto& t : traits_) r = reunion(r, t->cadre());
    return r;
}

const tsommet* tgraphe::sommet(int i) const {
    return i >= 0 && i < static_cast<int>(sommets_.size()) ? sommets_[static_cast<std::size_t>(i)].get() : nullptr;
}

tsommet* tgraphe::sommet(int i) { return const_cast<tsommet*>(std::as_const(*this).sommet(i)); }

tsommet* tgraphe::sommet_de(std::string_view nom, int& indice) {
    return const_cast<tsommet*>(std::as_const(*this).sommet_de(nom, indice));
}

namespace {

// A vertex's frame, letters and ring reach less than a step above its first disk and below its
// last one: a move that leaves that room keeps every coordinate of its drawing in 32 bits.
bool deplacement_sur(const tsommet& s, std::int32_t dy) {
    const std::int64_t pas = reglages().pas;
    for (int i = 0; i < s.nb_bornes(); ++i) {
        const std::int64_t y = static_cast<std::int64_t>(s.borne(i)->y) + dy;
        if (y - pas < std::numeric_limits<std::int32_t>::min() ||
            y + s.nb_bornes() * (pas / 2) + pas > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    return true;
}

}  // namespace

bool tgraphe::deplace_sommet(int i, std::int32_t dy) {
    tsommet* s = sommet(i);
    if (s == nullptr) return false;
    if (!deplacement_sur(*s, dy)) throw tdepassement();
    s->deplace(0, dy);
    return true;
}

ttrait* tgraphe::trait(int i) const {
    return i >= 0 && i < static_cast<int>(traits_.size()) ? traits_[static_cast<std::size_t>(i)].get() : nullptr;
}

void tgraphe::ajoute_trait(std::unique_ptr<ttrait> t) { traits_.push_back(std::move(t)); }

const tsommet* tgraphe::sommet_de(std::string_view nom, int& indice) const {
    indice = -1;
    if (!est_borne(nom)) return nullptr;
    const std::string_view cherche = nom.substr(0, 2);
    for (const auto& s : sommets_) {
        // Names are two characters each, so a valid name can only match on a boundary.
        const std::size_t position = s->noms().find(cherche);
        if (position != std::string::npos) {
            indice = static_cast<int>(position / 2);
            return s.get();
        }
    }
    return nullptr;
}

bool tgraphe::atteint(const tsommet* v, const tsommet* w) const {
    // Breadth first with a visited list, so that a cycle cannot keep the search going.
    std::vector<const tsommet*> vus;
    std::vector<const tsommet*> a_suivre{v};
    while (!a_suivre.empty()) {
        const tsommet* u = a_suivre.back();
        a_suivre.pop_back();
        for (const auto& t : traits_) {
            if (t->depart != u) continue;
            if (t->arrivee == w) return true;
            if (std::find(vus.begin(), vus.end(), t->arrivee) == vus.end()) {
                vus.push_back(t->arrivee);
                a_suivre.push_back(t->arrivee);
            }
        }
    }
    return false;
}

bool tgraphe::chemin_indirect(const tsommet* v, const tsommet* w) const {
    for (const auto& t : traits_)
        if (t->depart == v && t->arrivee != w && atteint(t->arrivee, w)) return true;
    return false;
}

std::vector<tgraphe::tbouts> tgraphe::bouts() const {
    // Every endpoint lies in one vertex only, so a vertex is known by its first one.
    std::array<int, nb_bornes> par_borne{};
    for (std::size_t i = 0; i < sommets_.size(); ++i)
        par_borne[static_cast<std::size_t>(indice_de_borne(sommets_[i]->borne(0)->nom))] = static_cast<int>(i);
    const auto indice = [&](const tsommet* v) {
        return par_borne[static_cast<std::size_t>(indice_de_borne(v->borne(0)->nom))];
    };
    std::vector<tbouts> r;
    r.reserve(traits_.size());
    for (const auto& t : traits_) r.push_back({indice(t->depart), indice(t->arrivee)});
    return r;
}

std::vector<bits> tgraphe::accessibles(const std::vector<tbouts>& b) const {
    std::vector<bits> r(sommets_.size(), 0);
    for (const tbouts& t : b)
        if (t.depart >= 0 && t.arrivee >= 0) r[static_cast<std::size_t>(t.depart)] |= bit(t.arrivee);
    // Warshall's closure: after step k, every path whose inner vertices are below k is known.
    for (std::size_t k = 0; k < r.size(); ++k) {
        const bits rk = r[k];
        for (bits& v : r) v |= rk & (bits{0} - ((v >> k) & 1));
    }
    return r;
}

// One vertex per group of simultaneous endpoints, in alphabetical order of first appearance.
void tgraphe::cree_sommets(const tgrille& m) {
    for (int e = 0; e < nb_elements; ++e) {
        if (!m.utilise(e)) continue;
        for (const char signe : {'-', '+'}) {
            const std::string nom{static_cast<char>('A' + e), signe};
            const int b = indice_de_borne(nom);
            tsommet* groupe = nullptr;
            for (const auto& s : sommets_) {
                for (int i = 0; i < s->nb_bornes() && !groupe; ++i)
                    if (m.case_(b, indice_de_borne(s->borne(i)->nom)) == simultane) groupe = s.get();
                if (groupe) break;
            }
            if (groupe)
                groupe->ajoute_borne(0, 0, nom);
            else
                sommets_.push_back(std::make_unique<tsommet>(0, 0, nom));
        }
    }
}

// Each vertex one column right of the longest chain of vertices before it.
// False when that chain has no end.
bool tgraphe::place_en_colonnes(const tgrille& m) {
    const std::size_t n = sommets_.size();
    std::vector<int> premiere(n);
    for (std::size_t v = 0; v < n; ++v) premiere[v] = indice_de_borne(sommets_[v]->borne(0)->nom);
    std::vector<bits> avant_lui(n, 0);
    for (std::size_t v = 0; v < n; ++v)
        for (std::size_t u = 0; u < n; ++u) {
            const code_relation c = m.case_(premiere[v], premiere[u]);
            if (c == apres || c == apres_ou_egal) avant_lui[v] |= bit(static_cast<int>(u));
        }

    enum : std::uint8_t { inconnu, en_cours, connu };
    std::vector<std::uint8_t> etat(n, inconnu);
    bool circuit = false;
    // Depth is bounded by the number of vertices: a vertex in progress is never entered again.
    auto niveau = [&](auto&& soi, std::size_t v) -> std::int32_t {
        if (etat[v] == connu) return sommets_[v]->marque;
        if (etat[v] == en_cours) {
            circuit = true;
            return 1;
        }
        etat[v] = en_cours;
        std::int32_t l = 1;
        for (bits b = avant_lui[v]; b != 0; b &= b - 1)
            l = std::max(l, 1 + soi(soi, static_cast<std::size_t>(std::countr_zero(b))));
        sommets_[v]->marque = l;
        etat[v] = connu;
        return l;
    };
    for (std::size_t v = 0; v < n; ++v) niveau(niveau, v);
    if (circuit) return false;

    const std::int32_t pas = reglages().pas;
    for (const auto& s : sommets_) {
        s->deplace(s->marque * pas, 0);
        s->marque = -1;
    }
    return true;
}

// An edge for every link of the declaration log that runs forward in the matrix's order, from
// the earlier endpoint's vertex to the later one's. Repeats of a triple give the edge of its first
// appearance, and identical edges are dropped at once (the first stays): the reduction removes
// edges by their ends only, so the result is the same and a long model does not pile up copies.
bool tgraphe::cree_traits(const tgrille& m) {
    const std::size_t n = sommets_.size();
    std::array<int, nb_bornes> sommet_de_borne{};
    sommet_de_borne.fill(-1);
    for (std::size_t s = 0; s < n; ++s)
        for (int i = sommets_[s]->nb_bornes() - 1; i >= 0; --i) {
            const std::string_view nom = sommets_[s]->borne(i)->nom;
            auto& v = sommet_de_borne[static_cast<std::size_t>(indice_de_borne(nom))];
            if (v == -1) v = static_cast<int>(s);
        }
    std::vector<std::uint8_t> deja(n * n * 2, 0);
    std::vector<tbouts> bouts;
    std::vector<bool> larges;

    for (const tgrille::ttriplet& t : m.triplets_distincts()) {
        int tot = t.p, tard = t.q;
        if (t.code == apres || t.code == apres_ou_egal) std::swap(tot, tard);
        // A hand-edited mark can state a link the matrix never got: no edge may claim more.
        const code_relation r = m.case_(tot, tard);
        const bool large = t.code == avant_ou_egal || t.code == apres_ou_egal;
        if (large ? !precede(r) : r != avant) continue;
        const int d = sommet_de_borne[static_cast<std::size_t>(tot)];
        const int a = sommet_de_borne[static_cast<std::size_t>(tard)];
        if (d < 0 || a < 0) continue;
        auto& vu = deja[(static_cast<std::size_t>(d) * n + static_cast<std::size_t>(a)) * 2 + (large ? 1 : 0)];
        if (vu) continue;
        vu = 1;
        bouts.push_back({d, a});
        larges.push_back(large);
    }

    // The cycle test and the first reduction work on the ends alone; only the edges that stay
    // are made.
    const auto acc = accessibles(bouts);
    for (std::size_t v = 0; v < acc.size(); ++v)
        if (acc[v] & bit(static_cast<int>(v))) return false;
    std::vector<bits> suivants(n, 0);
    for (const tbouts& t : bouts) suivants[static_cast<std::size_t>(t.depart)] |= bit(t.arrivee);
    for (std::size_t i = 0; i < bouts.size(); ++i) {
        const tbouts t = bouts[i];
        if (implique_ailleurs(suivants, acc, t.depart, t.arrivee)) continue;
        traits_.push_back(std::make_unique<ttrait>(sommets_[static_cast<std::size_t>(t.depart)].get(),
                                                   sommets_[static_cast<std::size_t>(t.arrivee)].get(), -1, larges[i]));
    }
    return true;
}

void tgraphe::reduit() {
    const auto b = bouts();
    const auto acc = accessibles(b);
    const std::size_t n = sommets_.size();
    std::vector<bits> suivants(n, 0);
    for (const tbouts& t : b) suivants[static_cast<std::size_t>(t.depart)] |= bit(t.arrivee);

    retire_traits(traits_, [&](std::size_t i) { return implique_ailleurs(suivants, acc, b[i].depart, b[i].arrivee); });
}

// Of edges with the same ends and kind, the first in list order stays.
void tgraphe::retire_doublons() {
    const std::size_t n = sommets_.size();
    const auto b = bouts();
    std::vector<std::uint8_t> deja(n * n * 2, 0);
    retire_traits(traits_, [&](std::size_t i) {
        const auto d = static_cast<std::size_t>(b[i].depart);
        const auto a = static_cast<std::size_t>(b[i].arrivee);
        auto& vu = deja[(d * n + a) * 2 + (traits_[i]->large ? 1 : 0)];
        if (vu) return true;
        vu = 1;
        return false;
    });
}

// Restricted endpoints leave their vertex; a vertex left empty goes, and every path
// through it becomes one edge.
void tgraphe::retire_restreints(const tgrille& m) {
    for (int e = 0; e < nb_elements; ++e) {
        if (!m.restreint(e)) continue;
        for (const char signe : {'-', '+'}) {
            const std::string nom{static_cast<char>('A' + e), signe};
            for (std::size_t j = 0; j < sommets_.size(); ++j) {
                const int k = sommets_[j]->indice_borne(nom);
                if (k == -1) continue;
                sommets_[j]->retire_borne(k);
                if (sommets_[j]->nb_bornes() == 0) retire_sommet_joint(j);
                break;
            }
        }
    }
}

void tgraphe::retire_sommet_joint(std::size_t j) {
    const tsommet* retire = sommets_[j].get();
    std::vector<const ttrait*> sortants, entrants;
    for (const auto& t : traits_) {
        if (t->depart == retire) sortants.push_back(t.get());
        if (t->arrivee == retire) entrants.push_back(t.get());
    }
    std::vector<std::unique_ptr<ttrait>> joints;
    for (const ttrait* o : sortants)
        for (const ttrait* i : entrants)
            joints.push_back(std::make_unique<ttrait>(i->depart, o->arrivee, i->indice_depart, o->large && i->large));
    for (auto& t : joints) traits_.push_back(std::move(t));
    std::erase_if(traits_,
                  [&](const std::unique_ptr<ttrait>& t) { return t->depart == retire || t->arrivee == retire; });
    sommets_.erase(sommets_.begin() + static_cast<std::ptrdiff_t>(j));
    // Joins repeat edges that exist already; dropping them now keeps later joins small.
    retire_doublons();
}

// Offsets in vertex order, then every vertex moved, the whole graph lowered when a
// first disk would lie above y = pas.
void tgraphe::place_verticalement() {
    const std::int32_t pas = reglages().pas;
    // Every vertex keeps y = 0 and its column while the offsets are worked out, so its frame,
    // its entry and its predecessors are known once for all.
    tplacement pl;
    const std::size_t n = sommets_.size();
    pl.cadres.reserve(n);
    pl.entrees.reserve(n);
    for (const auto& s : sommets_) {
        pl.cadres.push_back(s->cadre());
        pl.entrees.push_back(s->entree().y);
    }
    pl.predecesseurs.resize(n);
    for (const tbouts& t : bouts())
        pl.predecesseurs[static_cast<std::size_t>(t.arrivee)].push_back(static_cast<std::size_t>(t.depart));
    pl.en_cours.assign(n, false);
    // Only vertices whose frames overlap across can meet: those of the same column.
    pl.voisins.resize(n);
    for (std::size_t v = 0; v < n; ++v)
        for (std::size_t j = 0; j < n; ++j)
            if (j != v && !(pl.cadres[v].left > pl.cadres[j].right || pl.cadres[v].right < pl.cadres[j].left))
                pl.voisins[v].push_back(j);

    for (std::size_t i = 0; i < n; ++i) sommets_[i]->marque = decalage(i, pl);
    std::int32_t haut = 0;
    for (const auto& s : sommets_) {
        haut = std::min(haut, s->marque - pas);
        s->deplace(0, s->marque);
        s->marque = -1;
    }
    if (haut != 0)
        for (const auto& s : sommets_) s->deplace(0, -haut);
}

// The middle of v halfway between its highest and lowest predecessor's middle, then pushed down
// until its top is below the bottom of every vertex of its column placed before it. -1 means
// "not placed yet".
std::int32_t tgraphe::decalage(std::size_t v, tplacement& pl) {
    tsommet& sv = *sommets_[v];
    if (sv.marque != -1) return sv.marque;
    const std::int32_t pas = reglages().pas;
    if (pl.en_cours[v]) return pas / 2;
    pl.en_cours[v] = true;

    std::int32_t bas = 1'000'000, haut = -1'000'000, n = 0;
    for (const std::size_t p : pl.predecesseurs[v]) {
        const std::int32_t d = decalage(p, pl) + pl.entrees[p];
        ++n;
        bas = std::min(bas, d);
        haut = std::max(haut, d);
    }
    const std::int32_t c = pl.entrees[v];
    sv.marque = n == 0 ? pas / 2 - c : (bas + haut) / 2 - c;

    const std::int32_t marche = std::max(pas / 10, 1);
    const std::int32_t haut_v = pl.cadres[v].top;
    for (bool bouge = true; bouge;) {
        bouge = false;
        for (const std::size_t j : pl.voisins[v]) {
            const tsommet& sj = *sommets_[j];
            if (sj.marque == -1) continue;
            // Steps of `marche` while v's top is not below j's bottom, taken in one jump. A vertex
            // lying strictly inside v's span is no exception: it would be drawn over.
            const std::int32_t bas_j = pl.cadres[j].bottom + sj.marque;
            const std::int32_t haut_b = haut_v + sv.marque;
            if (haut_b <= bas_j) {
                sv.marque += ((bas_j - haut_b) / marche + 1) * marche;
                bouge = true;
            }
        }
    }
    pl.en_cours[v] = false;
    return sv.marque;
}

// The graph described as declaration strings, level by level.
void tgraphe::ecrit_statut() {
    for (const auto& t : traits_) t->marque = -1;
    statut_.clear();
    const std::int32_t pas = reglages().pas;
    std::int32_t niveau_max = 0;
    for (const auto& s : sommets_) niveau_max = std::max(niveau_max, s->borne(0)->x / pas);
    for (std::int32_t l = 1; l <= niveau_max; ++l)
        for (const auto& s : sommets_) {
            if (s->marque != -1 || s->borne(0)->x / pas != l) continue;
            if (!statut_.empty()) statut_ += "  ";
            decrit(s.get(), statut_);
        }
}

// Each edge is followed once (its mark), so the walk ends on any graph. Written in place: what
// follows an edge only marks edges and vertices, so it can come after the edge's own text.
void tgraphe::decrit(tsommet* v, std::string& texte) {
    if (v->marque != -1) {
        texte += v->borne(0)->nom;
        return;
    }
    for (int i = 0; i < v->nb_bornes(); ++i) {
        if (i > 0) texte += "==";
        texte += v->borne(i)->nom;
    }
    bool premier = true;
    for (std::size_t i = 0; i < traits_.size(); ++i) {
        ttrait* e = traits_[i].get();
        if (e->depart != v || e->marque != -1) continue;
        e->marque = 0;
        if (!premier) {
            texte += "  ";
            texte += v->borne(v->nb_bornes() - 1)->nom;
        }
        texte += e->large ? "<=" : "<<";
        decrit(e->arrivee, texte);
        premier = false;
    }
    v->marque = 0;
}

std::vector<std::pair<int, int>> extremites_traits(const tgraphe& g) {
    std::vector<std::pair<const tsommet*, int>> indices;
    indices.reserve(static_cast<std::size_t>(g.dernier_sommet() + 1));
    for (int i = 0; i <= g.dernier_sommet(); ++i) indices.emplace_back(g.sommet(i), i);
    const auto indice_de = [&](const tsommet* s) {
        for (const auto& [v, i] : indices)
            if (v == s) return i;
        return -1;
    };
    std::vector<std::pair<int, int>> r;
    r.reserve(static_cast<std::size_t>(g.dernier_trait() + 1));
    for (int i = 0; i <= g.dernier_trait(); ++i)
        r.emplace_back(indice_de(g.trait(i)->depart), indice_de(g.trait(i)->arrivee));
    return r;
}

}  // namespace virol

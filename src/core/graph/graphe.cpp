#include "graph/graphe.h"

#include "engine/bornes.h"
#include "engine/grille.h"
#include "graph/reglages_graphe.h"
#include "platform/calcul_controle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace virol {

namespace {

using bits = std::uint64_t;

constexpr bits bit(int i) { return bits{1} << i; }

trect reunion(const trect& a, const trect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool precede(code_relation c) { return c == avant || c == avant_ou_egal; }

// Some other edge leaving t's start reaches t's end: a longer path gives the edge.
bool implique_ailleurs(const std::array<bits, nb_bornes>& suivants, const std::array<bits, nb_bornes>& acc, int depart,
                       int arrivee) {
    for (bits s = suivants[static_cast<std::size_t>(depart)] & ~bit(arrivee); s != 0; s &= s - 1)
        if (acc[static_cast<std::size_t>(std::countr_zero(s))] & bit(arrivee)) return true;
    return false;
}

// Removes the elements for which retire(i) holds, i their position before any removal.
template <class T, class F>
void retire_si(std::vector<T>& v, F&& retire) {
    std::size_t garde = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!retire(i)) v[garde++] = v[i];
    v.resize(garde);
}

}  // namespace

void tgraphe::vide() {
    // The objects stay in their reserves for the next build.
    traits_.clear();
    traits_ajoutes_.clear();
    sommets_.clear();
}

void tgraphe::abandonne() {
    vide();
    statut_.clear();
}

// The construction, step by step, on vertex positions; the edge objects are made once the
// edges are known. A matrix whose order has a cycle (only a hand-edited "??" can make one
// without a conflict) has no time order to lay out: the graph stays empty.
void tgraphe::construit(const tgrille& m, bool placement) {
    vide();
    cree_sommets(m);
    if (!place_en_colonnes(m)) return abandonne();
    if (!cree_traits(m)) return abandonne();
    // The first reduction keeps every path, so only joins can leave an edge a path gives.
    if (retire_restreints(m)) reduit();
    fait_traits();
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
    return i >= 0 && i < static_cast<int>(sommets_.size()) ? sommets_[static_cast<std::size_t>(i)] : nullptr;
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
    return i >= 0 && i < static_cast<int>(traits_.size()) ? traits_[static_cast<std::size_t>(i)] : nullptr;
}

void tgraphe::ajoute_trait(std::unique_ptr<ttrait> t) {
    traits_.push_back(t.get());
    traits_ajoutes_.push_back(std::move(t));
}

const tsommet* tgraphe::sommet_de(std::string_view nom, int& indice) const {
    indice = -1;
    if (!est_borne(nom)) return nullptr;
    const std::string_view cherche = nom.substr(0, 2);
    for (const tsommet* s : sommets_) {
        // Names are two characters each, so a valid name can only match on a boundary.
        const std::size_t position = s->noms().find(cherche);
        if (position != std::string::npos) {
            indice = static_cast<int>(position / 2);
            return s;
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
        for (const ttrait* t : traits_) {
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
    for (const ttrait* t : traits_)
        if (t->depart == v && t->arrivee != w && atteint(t->arrivee, w)) return true;
    return false;
}

namespace {

// For each of the first n vertices, the vertices it reaches along one or more edges, as bits
// of their index; false when some vertex reaches itself. Depth first, each set known once.
bool accessibles(const std::array<bits, nb_bornes>& suivants, std::size_t n, std::array<bits, nb_bornes>& acc) {
    enum : std::uint8_t { inconnu, en_cours, connu };
    std::array<std::uint8_t, nb_bornes> etat{};
    bool circuit = false;
    // Depth is bounded by the number of vertices: a vertex in progress is never entered again.
    auto visite = [&](auto&& soi, std::size_t v) -> void {
        etat[v] = en_cours;
        bits r = suivants[v];
        for (bits s = suivants[v]; s != 0; s &= s - 1) {
            const auto w = static_cast<std::size_t>(std::countr_zero(s));
            if (etat[w] == en_cours) {
                circuit = true;
                continue;
            }
            if (etat[w] == inconnu) soi(soi, w);
            r |= acc[w];
        }
        acc[v] = r;
        etat[v] = connu;
    };
    for (std::size_t v = 0; v < n; ++v)
        if (etat[v] == inconnu) visite(visite, v);
    return !circuit;
}

}  // namespace

namespace {

// The bits of the endpoints whose cell in row i of m holds code c or d.
bits ligne(const tgrille& m, int i, code_relation c, code_relation d) {
    // The row copied whole, then compared sixteen cells at a time where the processor can.
    std::array<code_relation, 64> cellules{};
    for (int j = 0; j < nb_bornes; ++j) cellules[static_cast<std::size_t>(j)] = m.case_(i, j);
    bits r = 0;
#if defined(__SSE2__)
    const __m128i vc = _mm_set1_epi8(static_cast<char>(c)), vd = _mm_set1_epi8(static_cast<char>(d));
    for (std::size_t k = 0; k < cellules.size(); k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cellules.data() + k));
        const int egaux = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        r |= static_cast<bits>(static_cast<unsigned>(egaux)) << k;
    }
#else
    for (int j = 0; j < nb_bornes; ++j) {
        const code_relation x = cellules[static_cast<std::size_t>(j)];
        r |= static_cast<bits>(x == c || x == d) << j;
    }
#endif
    return r;
}

}  // namespace

// One vertex per group of simultaneous endpoints, in alphabetical order of first appearance.
// An endpoint joins the first vertex holding one it is simultaneous with.
void tgraphe::cree_sommets(const tgrille& m) {
    // Reserved once: the vertices never move, whatever the build.
    reserve_sommets_.reserve(nb_bornes);
    sommet_de_borne_.fill(-1);
    std::size_t n = 0;
    bits places = 0;
    for (int e = 0; e < nb_elements; ++e) {
        if (!m.utilise(e)) continue;
        for (const char signe : {'-', '+'}) {
            const char nom[2] = {static_cast<char>('A' + e), signe};
            const int b = 2 * e + (signe == '-' ? 1 : 0);
            // Vertex positions follow the order of their first endpoint, as places do.
            int v = static_cast<int>(n);
            for (bits s = ligne(m, b, simultane, simultane) & places; s != 0; s &= s - 1)
                v = std::min(v, sommet_de_borne_[static_cast<std::size_t>(std::countr_zero(s))]);
            places |= bit(b);
            sommet_de_borne_[static_cast<std::size_t>(b)] = v;
            const auto indice = static_cast<std::uint32_t>(b);
            if (v < static_cast<int>(n)) {
                reserve_sommets_[static_cast<std::size_t>(v)].ajoute_borne_indice(std::string_view(nom, 2), indice);
                continue;
            }
            if (n < reserve_sommets_.size())
                reserve_sommets_[n].recommence(std::string_view(nom, 2), indice);
            else
                reserve_sommets_.emplace_back(0, 0, std::string_view(nom, 2));
            premiere_[n] = static_cast<std::uint8_t>(b);
            ++n;
        }
    }
    sommets_.reserve(nb_bornes);
    for (std::size_t v = 0; v < n; ++v) sommets_.push_back(&reserve_sommets_[v]);
}

// Each vertex one column right of the longest chain of vertices before it.
// False when that chain has no end.
bool tgraphe::place_en_colonnes(const tgrille& m) {
    // Worked out on each vertex's first endpoint.
    const std::size_t n = sommets_.size();
    bits premieres = 0;
    for (std::size_t v = 0; v < n; ++v) premieres |= bit(premiere_[v]);
    std::array<bits, nb_bornes> avant_lui{};
    for (std::size_t v = 0; v < n; ++v) {
        const int p = premiere_[v];
        avant_lui[static_cast<std::size_t>(p)] = ligne(m, p, apres, apres_ou_egal) & premieres;
    }

    enum : std::uint8_t { inconnu, en_cours, connu };
    std::array<std::uint8_t, nb_bornes> etat{};
    std::array<std::int32_t, nb_bornes> niveaux{};
    bool circuit = false;
    // Depth is bounded by the number of vertices: a vertex in progress is never entered again.
    auto niveau = [&](auto&& soi, std::size_t p) -> std::int32_t {
        if (etat[p] == connu) return niveaux[p];
        if (etat[p] == en_cours) {
            circuit = true;
            return 1;
        }
        etat[p] = en_cours;
        std::int32_t l = 1;
        for (bits b = avant_lui[p]; b != 0; b &= b - 1)
            l = std::max(l, 1 + soi(soi, static_cast<std::size_t>(std::countr_zero(b))));
        niveaux[p] = l;
        etat[p] = connu;
        return l;
    };
    for (std::size_t v = 0; v < n; ++v) niveau(niveau, premiere_[v]);
    if (circuit) return false;

    const std::int32_t pas = reglages().pas;
    for (std::size_t v = 0; v < n; ++v) sommets_[v]->deplace(niveaux[premiere_[v]] * pas, 0);
    return true;
}

// An edge for every link of the declaration log that runs forward in the matrix's order, from
// the earlier endpoint's vertex to the later one's. Repeats of a triple give the edge of its first
// appearance, and identical edges are dropped at once (the first stays): the reduction removes
// edges by their ends only, so the result is the same and a long model does not pile up copies.
bool tgraphe::cree_traits(const tgrille& m) {
    // By start and kind, the ends that have an edge already.
    std::array<bits, 2 * nb_bornes> deja{};
    aretes_.clear();
    for (const tgrille::ttriplet& t : m.triplets_distincts()) {
        int tot = t.p, tard = t.q;
        if (t.code == apres || t.code == apres_ou_egal) std::swap(tot, tard);
        // A hand-edited mark can state a link the matrix never got: no edge may claim more.
        const code_relation r = m.case_(tot, tard);
        const bool large = t.code == avant_ou_egal || t.code == apres_ou_egal;
        if (large ? !precede(r) : r != avant) continue;
        const int d = sommet_de_borne_[static_cast<std::size_t>(tot)];
        const int a = sommet_de_borne_[static_cast<std::size_t>(tard)];
        if (d < 0 || a < 0) continue;
        bits& vu = deja[static_cast<std::size_t>(2 * d + (large ? 1 : 0))];
        if (vu & bit(a)) continue;
        vu |= bit(a);
        aretes_.push_back({static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(a), large});
    }

    // The cycle test and the first reduction.
    std::array<bits, nb_bornes> suivants{};
    for (const tarete& t : aretes_) suivants[t.depart] |= bit(t.arrivee);
    std::array<bits, nb_bornes> acc{};
    if (!accessibles(suivants, sommets_.size(), acc)) return false;
    retire_si(aretes_,
              [&](std::size_t i) { return implique_ailleurs(suivants, acc, aretes_[i].depart, aretes_[i].arrivee); });
    return true;
}

void tgraphe::reduit() {
    std::array<bits, nb_bornes> suivants{};
    for (const tarete& t : aretes_) suivants[t.depart] |= bit(t.arrivee);
    std::array<bits, nb_bornes> acc{};
    accessibles(suivants, sommets_.size(), acc);
    retire_si(aretes_,
              [&](std::size_t i) { return implique_ailleurs(suivants, acc, aretes_[i].depart, aretes_[i].arrivee); });
}

// Of edges with the same ends and kind, the first in list order stays.
void tgraphe::retire_doublons() {
    std::array<bits, 2 * nb_bornes> deja{};
    retire_si(aretes_, [&](std::size_t i) {
        const tarete t = aretes_[i];
        bits& vu = deja[static_cast<std::size_t>(2 * t.depart + (t.large ? 1 : 0))];
        if (vu & bit(t.arrivee)) return true;
        vu |= bit(t.arrivee);
        return false;
    });
}

// Restricted endpoints leave their vertex; a vertex left empty goes, and every path
// through it becomes one edge.
bool tgraphe::retire_restreints(const tgrille& m) {
    bool joint = false;
    for (int e = 0; e < nb_elements; ++e) {
        if (!m.restreint(e)) continue;
        for (const char signe : {'-', '+'}) {
            const std::string nom{static_cast<char>('A' + e), signe};
            for (std::size_t j = 0; j < sommets_.size(); ++j) {
                const int k = sommets_[j]->indice_borne(nom);
                if (k == -1) continue;
                sommets_[j]->retire_borne(k);
                if (sommets_[j]->nb_bornes() == 0) {
                    retire_sommet_joint(j);
                    joint = true;
                }
                break;
            }
        }
    }
    return joint;
}

void tgraphe::retire_sommet_joint(std::size_t j) {
    const std::size_t nb = aretes_.size();
    for (std::size_t o = 0; o < nb; ++o) {
        if (aretes_[o].depart != j) continue;
        for (std::size_t i = 0; i < nb; ++i) {
            if (aretes_[i].arrivee != j) continue;
            const tarete joint{aretes_[i].depart, aretes_[o].arrivee, aretes_[o].large && aretes_[i].large};
            aretes_.push_back(joint);
        }
    }
    retire_si(aretes_, [&](std::size_t i) { return aretes_[i].depart == j || aretes_[i].arrivee == j; });
    for (tarete& t : aretes_) {
        if (t.depart > j) --t.depart;
        if (t.arrivee > j) --t.arrivee;
    }
    sommets_.erase(sommets_.begin() + static_cast<std::ptrdiff_t>(j));
    // Joins repeat edges that exist already; dropping them now keeps later joins small.
    retire_doublons();
}

void tgraphe::fait_traits() {
    // Before any edge of this build is pointed to, so the reserve may still move.
    reserve_traits_.reserve(aretes_.size());
    while (reserve_traits_.size() < aretes_.size()) reserve_traits_.emplace_back(nullptr, nullptr, -1, false);
    traits_.reserve(aretes_.size());
    for (std::size_t i = 0; i < aretes_.size(); ++i) {
        ttrait& t = reserve_traits_[i];
        t.depart = sommets_[aretes_[i].depart];
        t.arrivee = sommets_[aretes_[i].arrivee];
        t.indice_depart = -1;
        t.large = aretes_[i].large;
        t.marque = 0;
        traits_.push_back(&t);
    }
}

// Offsets in vertex order, then every vertex moved, the whole graph lowered when a
// first disk would lie above y = pas.
void tgraphe::place_verticalement() {
    const std::int32_t pas = reglages().pas;
    // Every vertex keeps y = 0 and its column while the offsets are worked out, so its frame,
    // its entry and its predecessors are known once for all.
    tplacement pl;
    const std::size_t n = sommets_.size();
    for (std::size_t v = 0; v < n; ++v) {
        pl.cadres[v] = sommets_[v]->cadre();
        pl.entrees[v] = sommets_[v]->entree().y;
        pl.decalages[v] = -1;
    }
    std::fill_n(pl.debuts.begin(), n + 1, 0);
    for (const tarete& t : aretes_) ++pl.debuts[t.arrivee + 1U];
    for (std::size_t v = 0; v < n; ++v) pl.debuts[v + 1] += pl.debuts[v];
    std::array<std::uint32_t, nb_bornes> suivant{};
    std::copy_n(pl.debuts.begin(), n, suivant.begin());
    liste_.resize(aretes_.size());
    for (const tarete& t : aretes_) liste_[suivant[t.arrivee]++] = t.depart;
    pl.predecesseurs = liste_.data();
    // Only vertices whose frames overlap across can meet: those of the same column. A frame's
    // span across follows from its column alone, so columns are compared, not vertices.
    std::array<bits, nb_bornes + 1> par_colonne{};
    std::array<std::size_t, nb_bornes + 1> premier{};
    bits colonnes = 0;
    for (std::size_t v = 0; v < n; ++v) {
        const auto c = static_cast<std::size_t>(sommets_[v]->borne(0)->x / pas);
        if (!(colonnes & bit(static_cast<int>(c)))) premier[c] = v;
        colonnes |= bit(static_cast<int>(c));
        par_colonne[c] |= bit(static_cast<int>(v));
    }
    for (bits a = colonnes; a != 0; a &= a - 1) {
        const auto ca = static_cast<std::size_t>(std::countr_zero(a));
        const trect& ra = pl.cadres[premier[ca]];
        bits b = 0;
        for (bits o = colonnes; o != 0; o &= o - 1) {
            const auto co = static_cast<std::size_t>(std::countr_zero(o));
            const trect& ro = pl.cadres[premier[co]];
            if (!(ra.left > ro.right || ra.right < ro.left)) b |= par_colonne[co];
        }
        for (bits v = par_colonne[ca]; v != 0; v &= v - 1) {
            const int i = std::countr_zero(v);
            pl.voisins[static_cast<std::size_t>(i)] = b & ~bit(i);
        }
    }

    for (std::size_t i = 0; i < n; ++i) decalage(i, pl);
    std::int32_t haut = 0;
    for (std::size_t v = 0; v < n; ++v) {
        haut = std::min(haut, pl.decalages[v] - pas);
        sommets_[v]->deplace(0, pl.decalages[v]);
    }
    if (haut != 0)
        for (tsommet* s : sommets_) s->deplace(0, -haut);
}

// The middle of v halfway between its highest and lowest predecessor's middle, then pushed down
// until its top is below the bottom of every vertex of its column placed before it. An offset of
// -1 stands for "not placed yet".
std::int32_t tgraphe::decalage(std::size_t v, tplacement& pl) {
    std::int32_t& dv = pl.decalages[v];
    if (dv != -1) return dv;
    const std::int32_t pas = reglages().pas;
    if (pl.en_cours & bit(static_cast<int>(v))) return pas / 2;
    pl.en_cours |= bit(static_cast<int>(v));

    std::int32_t bas = 1'000'000, haut = -1'000'000, n = 0;
    for (std::uint32_t k = pl.debuts[v]; k < pl.debuts[v + 1]; ++k) {
        const std::size_t p = pl.predecesseurs[k];
        const std::int32_t d = decalage(p, pl) + pl.entrees[p];
        ++n;
        bas = std::min(bas, d);
        haut = std::max(haut, d);
    }
    const std::int32_t c = pl.entrees[v];
    dv = n == 0 ? pas / 2 - c : (bas + haut) / 2 - c;

    const std::int32_t marche = std::max(pas / 10, 1);
    const std::int32_t haut_v = pl.cadres[v].top;
    for (bool bouge = true; bouge;) {
        bouge = false;
        for (bits b = pl.voisins[v]; b != 0; b &= b - 1) {
            const auto j = static_cast<std::size_t>(std::countr_zero(b));
            if (pl.decalages[j] == -1) continue;
            // Steps of `marche` while v's top is not below j's bottom, taken in one jump. A vertex
            // lying strictly inside v's span is no exception: it would be drawn over.
            const std::int32_t bas_j = pl.cadres[j].bottom + pl.decalages[j];
            const std::int32_t haut_b = haut_v + dv;
            if (haut_b <= bas_j) {
                dv += ((bas_j - haut_b) / marche + 1) * marche;
                bouge = true;
            }
        }
    }
    pl.en_cours &= ~bit(static_cast<int>(v));
    return dv;
}

namespace {

// The status text written straight into a buffer long enough for it. Each edge is followed once
// (its mark), so the walk ends on any graph; the vertex is marked after its edges.
struct tecriture {
    const std::vector<tsommet*>& sommets;
    const std::array<std::uint32_t, nb_bornes + 1>& debuts;  // of each vertex's edges
    const std::uint32_t* traits;                             // edge positions, by vertex
    const std::uint8_t* arrivees;                            // by edge position
    const std::uint8_t* larges;                              // by edge position
    std::uint8_t* suivis;                                    // by edge position
    bits decrits = 0;
    char* p;

    // Names are the two characters cree_sommets gave them.
    void nom(const tsommet& s, int i) {
        const std::string& t = s.borne(i)->nom;
        p[0] = t[0];
        p[1] = t[1];
        p += 2;
    }
    void ecrit(const char* deux) {
        p[0] = deux[0];
        p[1] = deux[1];
        p += 2;
    }
    void decrit(std::size_t v) {
        const tsommet& s = *sommets[v];
        if (decrits & bit(static_cast<int>(v))) return nom(s, 0);
        for (int i = 0; i < s.nb_bornes(); ++i) {
            if (i > 0) ecrit("==");
            nom(s, i);
        }
        bool premier = true;
        for (std::uint32_t k = debuts[v]; k < debuts[v + 1]; ++k) {
            const std::uint32_t e = traits[k];
            if (suivis[e]) continue;
            suivis[e] = 1;
            if (!premier) {
                ecrit("  ");
                nom(s, s.nb_bornes() - 1);
            }
            ecrit(larges[e] ? "<=" : "<<");
            decrit(arrivees[e]);
            premier = false;
        }
        decrits |= bit(static_cast<int>(v));
    }
};

}  // namespace

// The graph described as declaration strings, level by level, each level in vertex order.
void tgraphe::ecrit_statut() {
    const std::int32_t pas = reglages().pas;
    const std::size_t n = sommets_.size(), ne = aretes_.size();
    std::array<std::uint32_t, nb_bornes + 1> debuts{};
    for (const tarete& t : aretes_) ++debuts[t.depart + 1U];
    for (std::size_t v = 0; v < n; ++v) debuts[v + 1] += debuts[v];
    std::array<std::uint32_t, nb_bornes> suivant{};
    std::copy_n(debuts.begin(), n, suivant.begin());
    indices_.resize(ne);
    // arrivees, larges and suivis side by side in liste_.
    liste_.assign(3 * ne, 0);
    for (std::size_t i = 0; i < ne; ++i) {
        indices_[suivant[aretes_[i].depart]++] = static_cast<std::uint32_t>(i);
        liste_[i] = aretes_[i].arrivee;
        liste_[ne + i] = aretes_[i].large ? 1 : 0;
    }

    // Levels run from 1 to at most one per vertex.
    std::array<bits, nb_bornes + 1> par_niveau{};
    std::int32_t niveau_max = 0;
    std::size_t nb_noms = 0;
    for (std::size_t v = 0; v < n; ++v) {
        const std::int32_t l = sommets_[v]->borne(0)->x / pas;
        niveau_max = std::max(niveau_max, l);
        if (l >= 1 && l <= nb_bornes) par_niveau[static_cast<std::size_t>(l)] |= bit(static_cast<int>(v));
        nb_noms += static_cast<std::size_t>(sommets_[v]->nb_bornes());
    }
    // Each vertex in full once (names and "=="), each edge at most "  ", a name, a mark and a
    // name, each level's vertex after "  ".
    statut_.resize(4 * nb_noms + 8 * ne + 2 * n);
    tecriture w{sommets_, debuts,        indices_.data(), liste_.data(), liste_.data() + ne, liste_.data() + 2 * ne,
                0,        statut_.data()};
    for (std::int32_t l = 1; l <= std::min<std::int32_t>(niveau_max, nb_bornes); ++l)
        for (bits b = par_niveau[static_cast<std::size_t>(l)]; b != 0; b &= b - 1) {
            const auto v = static_cast<std::size_t>(std::countr_zero(b));
            if (w.decrits & bit(static_cast<int>(v))) continue;
            if (w.p != statut_.data()) w.ecrit("  ");
            w.decrit(v);
        }
    statut_.resize(static_cast<std::size_t>(w.p - statut_.data()));

    for (std::size_t v = 0; v < n; ++v) sommets_[v]->marque = (w.decrits & bit(static_cast<int>(v))) ? 0 : -1;
    for (std::size_t i = 0; i < ne; ++i) traits_[i]->marque = w.suivis[i] ? 0 : -1;
}

std::vector<std::pair<int, int>> extremites_traits(const tgraphe& g) {
    // Sorted by address and searched, so that a graph of any size costs its edges' logarithm.
    std::vector<std::pair<const tsommet*, int>> indices;
    indices.reserve(static_cast<std::size_t>(g.dernier_sommet() + 1));
    for (int i = 0; i <= g.dernier_sommet(); ++i) indices.emplace_back(g.sommet(i), i);
    std::sort(indices.begin(), indices.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    const auto indice_de = [&](const tsommet* s) {
        const auto i = std::lower_bound(indices.begin(), indices.end(), s,
                                        [](const auto& a, const tsommet* v) { return std::less<>()(a.first, v); });
        return i != indices.end() && i->first == s ? i->second : -1;
    };
    std::vector<std::pair<int, int>> r;
    r.reserve(static_cast<std::size_t>(g.dernier_trait() + 1));
    for (int i = 0; i <= g.dernier_trait(); ++i)
        r.emplace_back(indice_de(g.trait(i)->depart), indice_de(g.trait(i)->arrivee));
    return r;
}

}  // namespace virol

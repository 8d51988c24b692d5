#include "engine/diagnostic.h"

#include "engine/grille.h"

#include <algorithm>
#include <bit>

namespace virol {

namespace {

constexpr std::size_t nb_cases = nb_bornes * nb_bornes;
constexpr std::uint8_t m_avant = 0, m_avant_ou_egal = 1, m_simultane = 2;
constexpr std::string_view marques_pas[] = {"<<", "<=", "=="};

constexpr std::uint64_t bit(int i) { return std::uint64_t{1} << i; }

using tpas = tanalyse::tpas;

void ajoute_pas(std::vector<tpas>& pas, int a, int b, std::uint8_t marque) {
    pas.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), marque});
}

// An endpoint's index as its letter's entry plus its sign's: 2 * (letter - 'A'), and 1 for "-";
// negative for what is no endpoint. Two loads per name instead of est_borne and indice_de_borne.
constexpr auto lettres = [] {
    std::array<std::int8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = c >= 'A' && c <= 'Z' ? 2 * (c - 'A') : -128;
    return t;
}();
constexpr auto signes = [] {
    std::array<std::int8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = c == '-' ? 1 : c == '+' ? 0 : -128;
    return t;
}();

int borne_de(const char* c) {
    return lettres[static_cast<unsigned char>(c[0])] + signes[static_cast<unsigned char>(c[1])];
}

// The cutting rule of decoupe, without its copies: each valid triple as steps a -> b. A triple
// within one element says start before end, which entry 0 already does; one of an endpoint
// with itself says nothing; "??" and what is no relation code state nothing.
void coupe_en_pas(std::string_view declaration, std::vector<tpas>& pas) {
    const char* t = declaration.data();
    for (std::size_t k = 0; k + 6 <= declaration.size(); k += 4) {
        const int i = borne_de(t + k), j = borne_de(t + k + 4);
        // Not two endpoints, or two of one element: indices that differ in their last bit at most.
        if ((i | j) < 0 || (i ^ j) < 2) continue;
        // The mark as code_de_marque reads it.
        const char m1 = t[k + 2], m2 = t[k + 3];
        const code_relation c = m1 == m2                 ? static_cast<code_relation>(m1)
                                : m2 == '=' && m1 == '<' ? avant_ou_egal
                                : m2 == '=' && m1 == '>' ? apres_ou_egal
                                                         : blanc_rel;
        switch (c) {
        case avant: ajoute_pas(pas, i, j, m_avant); break;
        case apres: ajoute_pas(pas, j, i, m_avant); break;
        case avant_ou_egal: ajoute_pas(pas, i, j, m_avant_ou_egal); break;
        case apres_ou_egal: ajoute_pas(pas, j, i, m_avant_ou_egal); break;
        case simultane:
            ajoute_pas(pas, i, j, m_simultane);
            ajoute_pas(pas, j, i, m_simultane);
            break;
        default: break;
        }
    }
}

// Successors of each endpoint by any step, and by strict steps.
struct tmasques {
    std::array<std::uint64_t, nb_bornes> succ{};
    std::array<std::uint64_t, nb_bornes> strict{};

    tmasques() {
        for (int x = 0; x < nb_elements; ++x)
            ajoute({static_cast<std::uint8_t>(2 * x + 1), static_cast<std::uint8_t>(2 * x), m_avant});
    }
    void ajoute(const tpas& s) {
        succ[s.a] |= bit(s.b);
        if (s.marque == m_avant) strict[s.a] |= bit(s.b);
    }
};

// Endpoints reachable in one step or more. Without a branch, so that each k is a few vector
// operations over the 52 rows.
std::array<std::uint64_t, nb_bornes> fermeture(const tmasques& m) {
    std::array<std::uint64_t, nb_bornes> r = m.succ;
    for (int k = 0; k < nb_bornes; ++k) {
        const std::uint64_t rk = r[static_cast<std::size_t>(k)];
        for (int i = 0; i < nb_bornes; ++i)
            r[static_cast<std::size_t>(i)] |= (std::uint64_t{0} - ((r[static_cast<std::size_t>(i)] >> k) & 1)) & rk;
    }
    return r;
}

// A strict step a -> b with a path back from b to a.
bool cycle_strict(const tmasques& m, const std::array<std::uint64_t, nb_bornes>& r) {
    for (int a = 0; a < nb_bornes; ++a)
        for (std::uint64_t s = m.strict[static_cast<std::size_t>(a)]; s; s &= s - 1)
            if (r[static_cast<std::size_t>(std::countr_zero(s))] & bit(a)) return true;
    return false;
}

// The same without the closure: a strict step inside a strongly connected component, the
// components found in one depth-first walk over the masks, each checked as it closes.
bool cycle_strict(const tmasques& m) {
    std::array<std::uint8_t, nb_bornes> rang, bas;  // order of discovery; lowest reached on the stack
    std::array<std::uint8_t, nb_bornes> pile;       // endpoints of the components not closed yet
    struct tappel {
        int v;
        std::uint64_t reste;  // successors still to walk
    };
    std::array<tappel, nb_bornes> appels;
    // Only an endpoint with a step in and a step out can be on a cycle: that leaves out the
    // elements no entry uses, and the ends of the chains.
    std::uint64_t avec_entree = 0, avec_sortie = 0;
    for (int a = 0; a < nb_bornes; ++a) {
        avec_entree |= m.succ[static_cast<std::size_t>(a)];
        avec_sortie |= m.succ[static_cast<std::size_t>(a)] ? bit(a) : 0;
    }
    const std::uint64_t candidats = avec_entree & avec_sortie;
    std::uint64_t vus = ~candidats, empiles = 0;
    int nb_vus = 0, haut = 0, profondeur = 0;
    const auto entre = [&](int v) {
        vus |= bit(v);
        empiles |= bit(v);
        rang[static_cast<std::size_t>(v)] = bas[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(nb_vus++);
        pile[static_cast<std::size_t>(haut++)] = static_cast<std::uint8_t>(v);
        appels[static_cast<std::size_t>(profondeur++)] = {v, m.succ[static_cast<std::size_t>(v)] & candidats};
    };
    while (~vus) {
        entre(std::countr_zero(~vus));
        while (profondeur > 0) {
            tappel& c = appels[static_cast<std::size_t>(profondeur - 1)];
            // An endpoint of a closed component leads back to none on the stack.
            c.reste &= ~vus | empiles;
            if (c.reste) {
                const int w = std::countr_zero(c.reste);
                c.reste &= c.reste - 1;
                if (!(vus & bit(w)))
                    entre(w);
                else
                    bas[static_cast<std::size_t>(c.v)] =
                        std::min(bas[static_cast<std::size_t>(c.v)], rang[static_cast<std::size_t>(w)]);
                continue;
            }
            const int v = c.v;
            --profondeur;
            if (profondeur > 0) {
                std::uint8_t& b = bas[static_cast<std::size_t>(appels[static_cast<std::size_t>(profondeur - 1)].v)];
                b = std::min(b, bas[static_cast<std::size_t>(v)]);
            }
            if (bas[static_cast<std::size_t>(v)] != rang[static_cast<std::size_t>(v)]) continue;
            std::uint64_t composante = 0;
            int w = 0;
            do {
                w = pile[static_cast<std::size_t>(--haut)];
                composante |= bit(w);
            } while (w != v);
            empiles &= ~composante;
            for (std::uint64_t s = composante & (composante - 1) ? composante : 0; s; s &= s - 1)
                if (m.strict[static_cast<std::size_t>(std::countr_zero(s))] & composante) return true;
        }
    }
    return false;
}

// Whether the steps say "p code q" (or contradict each other, which implies anything).
bool implique(const tmasques& m, int p, int q, code_relation code) {
    const auto r = fermeture(m);
    if (cycle_strict(m, r)) return true;
    auto chemin = [&](int de, int vers) { return (r[static_cast<std::size_t>(de)] & bit(vers)) != 0; };
    auto chemin_strict = [&](int de, int vers) {
        const std::uint64_t depuis = r[static_cast<std::size_t>(de)] | bit(de);
        for (int a = 0; a < nb_bornes; ++a) {
            if (!(depuis & bit(a))) continue;
            for (std::uint64_t s = m.strict[static_cast<std::size_t>(a)]; s; s &= s - 1) {
                const int b = std::countr_zero(s);
                if (b == vers || chemin(b, vers)) return true;
            }
        }
        return false;
    };
    switch (code) {
    case avant: return chemin_strict(p, q);
    case apres: return chemin_strict(q, p);
    case avant_ou_egal: return chemin(p, q);
    case apres_ou_egal: return chemin(q, p);
    case simultane: return chemin(p, q) && chemin(q, p);
    default: return false;
    }
}

// The pairs that steps state, ranked row by row as the bits of their masks, with the first
// entry stating each (0 for the start-before-end steps), its mark, and the first stating a strict
// one. Sized by the pairs stated rather than by all 52 x 52.
struct tpremiers {
    struct tpremier {
        std::int32_t entree, entree_strict;  // entree_strict is read for strict pairs only
        std::uint8_t marque;
    };
    tmasques m;
    std::array<std::uint16_t, nb_bornes + 1> debut;  // rank of each row's first pair
    std::vector<tpremier> premiers;

    // Only for a pair of m.
    const tpremier& de(int a, int b) const {
        const auto ligne = m.succ[static_cast<std::size_t>(a)] & (bit(b) - 1);
        return premiers[debut[static_cast<std::size_t>(a)] + static_cast<unsigned>(std::popcount(ligne))];
    }

    // m set, the steps given last to first with their entry by pas_a_rebours(note): the last
    // note of a pair is its first statement, so nothing is cleared or tested before.
    template <typename F>
    void classe(F&& pas_a_rebours) {
        std::array<std::uint16_t, nb_cases> rang;  // written and read for the pairs of m only
        std::uint16_t k = 0;
        for (int a = 0; a < nb_bornes; ++a) {
            debut[static_cast<std::size_t>(a)] = k;
            for (std::uint64_t s = m.succ[static_cast<std::size_t>(a)]; s; s &= s - 1)
                rang[static_cast<std::size_t>(a * nb_bornes + std::countr_zero(s))] = k++;
        }
        debut[nb_bornes] = k;
        premiers.resize(k);
        const auto note = [&](const tpas& s, int entree) {
            tpremier& p = premiers[rang[static_cast<std::size_t>(s.a * nb_bornes + s.b)]];
            p.entree = entree;
            p.marque = s.marque;
            if (s.marque == m_avant) p.entree_strict = entree;
        };
        pas_a_rebours(note);
        for (int x = 0; x < nb_elements; ++x)
            note({static_cast<std::uint8_t>(2 * x + 1), static_cast<std::uint8_t>(2 * x), m_avant}, 0);
    }
};

// The steps of a set of entries, with the first of them stating each pair, for the search of
// the paths and cycles that are shown. The pairs of m are among those of premiers.
struct treseau {
    tmasques m;
    const tpremiers* premiers;
};

// One step of a path found, (a, b) by entry with its mark.
struct tlien {
    int a, b, entree;
    std::uint8_t marque;
};

// Shortest path from p, with at least one strict step when `strict` is set, to q; empty
// when there is none. States are (endpoint, strict step met); neighbours in index order,
// strict steps tried first when strictness is asked, the first entry of each pair otherwise,
// so the path found is always the same.
std::vector<tlien> plus_court_chemin(const treseau& g, int p, int q, bool strict) {
    constexpr int nb_etats = 2 * nb_bornes;
    std::array<std::int16_t, nb_etats> parent;
    std::array<tlien, nb_etats> par;
    parent.fill(-1);
    std::array<std::int16_t, nb_etats> file{};
    int tete = 0, queue = 0;
    const int depart = 2 * p;
    parent[static_cast<std::size_t>(depart)] = static_cast<std::int16_t>(depart);
    file[static_cast<std::size_t>(queue++)] = static_cast<std::int16_t>(depart);
    const int but = 2 * q + (strict ? 1 : 0);
    bool trouve = false;
    while (tete < queue && !trouve) {
        const int e = file[static_cast<std::size_t>(tete++)];
        const int a = e / 2, f = e % 2;
        for (std::uint64_t s = g.m.succ[static_cast<std::size_t>(a)]; s && !trouve; s &= s - 1) {
            const int b = std::countr_zero(s);
            auto visite = [&](int etat, tlien l) {
                if (parent[static_cast<std::size_t>(etat)] >= 0) return;
                parent[static_cast<std::size_t>(etat)] = static_cast<std::int16_t>(e);
                par[static_cast<std::size_t>(etat)] = l;
                file[static_cast<std::size_t>(queue++)] = static_cast<std::int16_t>(etat);
                // Without strictness asked, reaching q in either state will do.
                if (etat == but || (!strict && etat / 2 == q)) trouve = true;
            };
            // The first entries are looked up only for a state not reached yet.
            const bool vu_strict = parent[static_cast<std::size_t>(2 * b + 1)] >= 0;
            if (strict && !vu_strict && (g.m.strict[static_cast<std::size_t>(a)] & bit(b)))
                visite(2 * b + 1, {a, b, g.premiers->de(a, b).entree_strict, m_avant});
            if (trouve) break;
            if (vu_strict && (f == 1 || parent[static_cast<std::size_t>(2 * b)] >= 0)) continue;
            const auto& premier = g.premiers->de(a, b);
            visite(2 * b + (f | (premier.marque == m_avant ? 1 : 0)), {a, b, premier.entree, premier.marque});
        }
    }
    if (!trouve) return {};
    // The state reached last is the goal; the goal of a cycle, (p, strict), is not the start.
    std::vector<tlien> chemin;
    for (int e = file[static_cast<std::size_t>(queue - 1)]; e != depart; e = parent[static_cast<std::size_t>(e)])
        chemin.push_back(par[static_cast<std::size_t>(e)]);
    std::reverse(chemin.begin(), chemin.end());
    return chemin;
}

// Length of the shortest cycle through p with a strict step, by layers of bit masks; 0 when
// there is none.
int longueur_cycle_strict(const tmasques& m, int p) {
    std::uint64_t f0 = bit(p), f1 = 0, vu0 = f0, vu1 = 0;
    for (int l = 1; l <= 2 * nb_bornes && (f0 | f1); ++l) {
        std::uint64_t n0 = 0, n1 = 0;
        for (std::uint64_t s = f0; s; s &= s - 1) {
            const auto a = static_cast<std::size_t>(std::countr_zero(s));
            n0 |= m.succ[a] & ~m.strict[a];
            n1 |= m.strict[a];
        }
        for (std::uint64_t s = f1; s; s &= s - 1) n1 |= m.succ[static_cast<std::size_t>(std::countr_zero(s))];
        if (n1 & bit(p)) return l;
        f0 = n0 & ~vu0;
        f1 = n1 & ~vu1;
        vu0 |= f0;
        vu1 |= f1;
    }
    return 0;
}

std::vector<tetape_cycle> etapes(const std::vector<tlien>& liens) {
    std::vector<tetape_cycle> r;
    r.reserve(liens.size());
    for (const tlien& l : liens)
        r.push_back({borne_de_indice(l.a), std::string(marques_pas[l.marque]), borne_de_indice(l.b), l.entree});
    return r;
}

// The shortest cycle with a strict step, through the lowest endpoint among the shortest.
std::vector<tlien> plus_court_cycle(const treseau& g) {
    int meilleur = 0, longueur = 0;
    for (int p = 0; p < nb_bornes; ++p) {
        const int l = longueur_cycle_strict(g.m, p);
        if (l > 0 && (longueur == 0 || l < longueur)) {
            longueur = l;
            meilleur = p;
        }
    }
    if (longueur == 0) return {};
    return plus_court_chemin(g, meilleur, meilleur, true);
}

std::vector<int> entrees_de(const std::vector<tlien>& liens) {
    std::vector<int> r;
    for (const tlien& l : liens)
        if (l.entree > 0) r.push_back(l.entree);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

tmasques masques(const std::vector<tpas>& pas, const std::vector<std::uint32_t>& debuts,
                 const std::vector<int>& entrees) {
    tmasques m;
    for (int e : entrees)
        for (std::uint32_t s = debuts[static_cast<std::size_t>(e - 1)]; s < debuts[static_cast<std::size_t>(e)]; ++s)
            m.ajoute(pas[s]);
    return m;
}

// Drops, last first, every entry without which the property still holds: what is left is
// minimal, since the property only gets harder to meet on a smaller set.
template <typename F>
std::vector<int> elague(std::vector<int> entrees, F&& tient) {
    for (std::size_t i = entrees.size(); i-- > 0;) {
        std::vector<int> sans = entrees;
        sans.erase(sans.begin() + static_cast<std::ptrdiff_t>(i));
        if (tient(sans)) entrees = std::move(sans);
    }
    return entrees;
}

}  // namespace

tgenre_conflit genre_conflit(code_relation nouveau, code_relation precedent) {
    // Each code as the set of the orders it allows: before 1, simultaneous 2, after 4.
    auto ordres = [](code_relation c) -> unsigned {
        switch (c) {
        case avant: return 1;
        case simultane: return 2;
        case apres: return 4;
        case avant_ou_egal: return 3;
        case apres_ou_egal: return 6;
        default: return 7;
        }
    };
    return (ordres(nouveau) & ordres(precedent)) ? tgenre_conflit::raffinement : tgenre_conflit::contradiction;
}

std::string_view nom_genre(tgenre_conflit genre) {
    return genre == tgenre_conflit::raffinement ? "refinement" : "contradiction";
}

struct tanalyse::tdonnees {
    std::vector<tpas> pas;
    std::vector<std::uint32_t> debuts;  // the steps of entry i (1-based) are [debuts[i-1], debuts[i])
    tpremiers tout;                     // the steps of all entries

    int nb_entrees() const { return static_cast<int>(debuts.size()) - 1; }

    // The steps of the entries 1..n. The masks are those of the steps themselves: a pair is
    // first stated by an entry up to n just when one of them states it.
    treseau prefixe(int n) const {
        treseau g{tout.m, &tout};
        if (n < nb_entrees()) {
            g.m = tmasques{};
            for (std::uint32_t s = 0; s < debuts[static_cast<std::size_t>(n)]; ++s) g.m.ajoute(pas[s]);
        }
        return g;
    }
};

namespace {

// Steps of these entries only, lowest entry first for each pair.
tpremiers premiers_de(const std::vector<tpas>& pas, const std::vector<std::uint32_t>& debuts,
                      const std::vector<int>& entrees) {
    tpremiers t;
    t.m = masques(pas, debuts, entrees);
    t.classe([&](const auto& note) {
        for (auto e = entrees.rbegin(); e != entrees.rend(); ++e)
            for (std::uint32_t s = debuts[static_cast<std::size_t>(*e)];
                 s-- > debuts[static_cast<std::size_t>(*e - 1)];)
                note(pas[s], *e);
    });
    return t;
}

}  // namespace

tanalyse::tanalyse(const std::vector<std::string>& declarations) : d_(std::make_unique<tdonnees>()) {
    refait(declarations);
}

tanalyse::tanalyse(const tanalyse& autre) : d_(autre.d_ ? std::make_unique<tdonnees>(*autre.d_) : nullptr) {}
tanalyse::tanalyse(tanalyse&& autre) noexcept = default;
tanalyse& tanalyse::operator=(const tanalyse& autre) {
    if (this != &autre) d_ = autre.d_ ? std::make_unique<tdonnees>(*autre.d_) : nullptr;
    return *this;
}
tanalyse& tanalyse::operator=(tanalyse&& autre) noexcept = default;
tanalyse::~tanalyse() = default;

void tanalyse::refait(const std::vector<std::string>& declarations) {
    if (!d_) d_ = std::make_unique<tdonnees>();
    tdonnees& d = *d_;
    d.pas.clear();
    d.debuts.clear();
    // At most two steps per four characters, "==" giving two.
    std::size_t octets = 0;
    for (const std::string& v : declarations) octets += v.size();
    d.pas.reserve(octets / 2);
    d.debuts.reserve(declarations.size() + 1);
    d.debuts.push_back(0);
    for (const std::string& v : declarations) {
        coupe_en_pas(v, d.pas);
        d.debuts.push_back(static_cast<std::uint32_t>(d.pas.size()));
    }
    d.tout.m = tmasques{};
    for (const tpas& s : d.pas) d.tout.m.ajoute(s);
    d.tout.classe([&](const auto& note) {
        for (std::size_t e = declarations.size(); e > 0; --e)
            for (std::uint32_t s = d.debuts[e]; s-- > d.debuts[e - 1];) note(d.pas[s], static_cast<int>(e));
    });
}

int tanalyse::nb_entrees() const { return d_ ? d_->nb_entrees() : 0; }

bool tanalyse::contradictoire() const { return d_ && cycle_strict(d_->tout.m); }

std::vector<int> tanalyse::minimal_contradictoire(int n) const {
    const treseau g = d_->prefixe(n);
    if (!cycle_strict(g.m)) return {};
    return elague(entrees_de(plus_court_cycle(g)),
                  [&](const std::vector<int>& e) { return cycle_strict(masques(d_->pas, d_->debuts, e)); });
}

tdiagnostic tanalyse::diagnostic() const {
    tdiagnostic d;
    // Most models are not contradictory: the walk over the kept masks tells at once.
    if (!contradictoire()) return d;
    d.entrees = minimal_contradictoire(nb_entrees());
    d.contradictoire = !d.entrees.empty();
    if (d.contradictoire) {
        const tpremiers s = premiers_de(d_->pas, d_->debuts, d.entrees);
        d.cycle = etapes(plus_court_cycle(treseau{s.m, &s}));
    }
    return d;
}

std::vector<int> tanalyse::raisons(int n, std::string_view p, std::string_view q, code_relation precedent) const {
    if (!d_ || !est_borne(p) || !est_borne(q)) return {};
    n = std::clamp(n, 0, nb_entrees());
    const int i = indice_de_borne(p), j = indice_de_borne(q);
    const treseau g = d_->prefixe(n);
    std::vector<tlien> liens;
    bool trouve = false;
    auto suit = [&](int de, int vers, bool strict) {
        auto c = plus_court_chemin(g, de, vers, strict);
        if (c.empty()) return false;
        liens.insert(liens.end(), c.begin(), c.end());
        return true;
    };
    switch (precedent) {
    case avant: trouve = suit(i, j, true); break;
    case apres: trouve = suit(j, i, true); break;
    case avant_ou_egal: trouve = suit(i, j, false); break;
    case apres_ou_egal: trouve = suit(j, i, false); break;
    case simultane: trouve = suit(i, j, false) && suit(j, i, false); break;
    default: return {};
    }
    std::vector<int> candidats;
    if (trouve) {
        candidats = entrees_de(liens);
    } else {
        // No chain of steps gives it: only a contradiction among 1..n can.
        candidats = minimal_contradictoire(n);
        if (candidats.empty()) return {};
    }
    return elague(std::move(candidats), [&](const std::vector<int>& e) {
        return implique(masques(d_->pas, d_->debuts, e), i, j, precedent);
    });
}

std::optional<std::vector<int>> entrees_redondantes(const std::vector<std::string>& declarations) {
    const std::size_t n = declarations.size();
    std::vector<tpas> pas;
    std::vector<std::uint32_t> debuts{0};
    std::vector<std::uint32_t> elements(n, 0);  // used by each entry, as the matrix marks them
    std::vector<bool> indetermine_garde(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        coupe_en_pas(declarations[i], pas);
        debuts.push_back(static_cast<std::uint32_t>(pas.size()));
        for (std::string_view t = declarations[i]; t.size() >= 6; t.remove_prefix(4)) {
            const code_relation c = code_de_marque(t[2], t[3]);
            if (c != avant && c != simultane && c != apres && c != avant_ou_egal && c != apres_ou_egal &&
                c != indetermine)
                continue;
            const std::string_view p = t.substr(0, 2), q = t.substr(4, 2);
            if (!est_borne(p) || !est_borne(q)) continue;
            const int a = indice_de_borne(p) / 2, b = indice_de_borne(q) / 2;
            elements[i] |= (1u << a) | (1u << b);
            if (c == indetermine && a != b) indetermine_garde[i] = true;
        }
    }
    std::vector<int> toutes(n);
    for (std::size_t i = 0; i < n; ++i) toutes[i] = static_cast<int>(i) + 1;
    if (cycle_strict(masques(pas, debuts, toutes))) return std::nullopt;
    std::array<int, nb_elements> usages{};
    for (std::size_t i = 0; i < n; ++i)
        for (int e = 0; e < nb_elements; ++e)
            if (elements[i] & (1u << e)) ++usages[static_cast<std::size_t>(e)];
    // How many kept entries state each step (a, b, strict or not), and the masks of the steps
    // that some kept entry states: an entry is tested with its own steps taken out of them.
    std::vector<std::uint32_t> compte(nb_cases * 2, 0);
    const auto cle = [](const tpas& p) {
        return static_cast<std::size_t>(p.a * nb_bornes + p.b) * 2 + (p.marque == m_avant ? 1 : 0);
    };
    tmasques m;
    const auto compte_pas = [&](const tpas& p, int delta) {
        std::uint32_t& c = compte[cle(p)];
        c = static_cast<std::uint32_t>(static_cast<int>(c) + delta);
        const std::size_t k = cle(p) & ~std::size_t{1};
        const bool large = compte[k] > 0, strict = compte[k + 1] > 0;
        // The start-before-end steps are always there.
        const bool propre = p.a / 2 == p.b / 2 && p.a % 2 == 1;
        m.succ[p.a] = (m.succ[p.a] & ~bit(p.b)) | ((large || strict || propre) ? bit(p.b) : 0);
        m.strict[p.a] = (m.strict[p.a] & ~bit(p.b)) | ((strict || propre) ? bit(p.b) : 0);
    };
    for (const tpas& p : pas) compte_pas(p, 1);
    // Endpoints after those of depart by one step or more.
    const auto atteints = [&](std::uint64_t depart) {
        std::uint64_t vus = 0, a_voir = depart;
        while (a_voir) {
            const int k = std::countr_zero(a_voir);
            a_voir &= a_voir - 1;
            const std::uint64_t nouveaux = m.succ[static_cast<std::size_t>(k)] & ~vus;
            vus |= nouveaux;
            a_voir |= nouveaux;
        }
        return vus;
    };
    const auto implique = [&](const tpas& p) {
        const std::uint64_t depuis = atteints(bit(p.a)) | bit(p.a);
        if (p.marque != m_avant) return (depuis & bit(p.b)) != 0;
        std::uint64_t premiers = 0;
        for (std::uint64_t d = depuis; d; d &= d - 1)
            premiers |= m.strict[static_cast<std::size_t>(std::countr_zero(d))];
        return ((premiers | atteints(premiers)) & bit(p.b)) != 0;
    };
    std::vector<int> retirees;
    for (std::size_t i = n; i-- > 0;) {
        if (indetermine_garde[i]) continue;
        bool seul_usage = false;
        for (int e = 0; e < nb_elements; ++e)
            if ((elements[i] & (1u << e)) && usages[static_cast<std::size_t>(e)] == 1) seul_usage = true;
        if (seul_usage) continue;
        for (std::uint32_t s = debuts[i]; s < debuts[i + 1]; ++s) compte_pas(pas[s], -1);
        bool implique_tout = true;
        for (std::uint32_t s = debuts[i]; s < debuts[i + 1] && implique_tout; ++s)
            implique_tout = compte[cle(pas[s])] > 0 || implique(pas[s]);
        if (!implique_tout) {
            for (std::uint32_t s = debuts[i]; s < debuts[i + 1]; ++s) compte_pas(pas[s], 1);
            continue;
        }
        retirees.push_back(static_cast<int>(i) + 1);
        for (int e = 0; e < nb_elements; ++e)
            if (elements[i] & (1u << e)) --usages[static_cast<std::size_t>(e)];
    }
    std::reverse(retirees.begin(), retirees.end());
    return retirees;
}

tdiagnostic diagnostique(const std::vector<std::string>& declarations) { return tanalyse(declarations).diagnostic(); }

bool ordre_inverse_sans_conflit(const std::vector<std::string>& declarations) {
    tgrille g;
    for (auto it = declarations.rbegin(); it != declarations.rend(); ++it) {
        g.declare(*it);
        if (!g.conflits().empty()) return false;
    }
    return true;
}

}  // namespace virol

#include "engine/grille.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace virol {

namespace {

// Small ranks for the codes that propagate; 0 for blank, undetermined and anything else.
enum rang : std::uint8_t { r_aucun, r_avant, r_simultane, r_apres, r_avant_ou_egal, r_apres_ou_egal };

constexpr std::array<std::uint8_t, 256> rangs = [] {
    std::array<std::uint8_t, 256> r{};
    r[avant] = r_avant;
    r[simultane] = r_simultane;
    r[apres] = r_apres;
    r[avant_ou_egal] = r_avant_ou_egal;
    r[apres_ou_egal] = r_apres_ou_egal;
    return r;
}();

constexpr code_relation rien = 0;
constexpr code_relation A = avant, S = simultane, P = apres, AE = avant_ou_egal, PE = apres_ou_egal;

// [rank of c][rank of s]: what pass 1 poses from k to Q when s = (k, P), for P c Q.
// For k = Q the simultaneous row would pose Q with itself, which stops at once.
// clang-format off
constexpr code_relation passe1[6][6] = {
    //          -     <     =     >     <=    >=
    /* -  */ {rien, rien, rien, rien, rien, rien},
    /* <  */ {rien, A,    A,    rien, A,    rien},
    /* =  */ {rien, A,    S,    P,    AE,   PE},
    /* >  */ {rien, rien, P,    P,    rien, P},
    /* <= */ {rien, A,    AE,   rien, AE,   rien},
    /* >= */ {rien, rien, PE,   P,    rien, PE},
};

// [rank of c][rank of s]: what pass 2 poses from k to P when s = (k, Q), for P c Q.
constexpr code_relation passe2[6][6] = {
    //          -     <     =     >     <=    >=
    /* -  */ {rien, rien, rien, rien, rien, rien},
    /* <  */ {rien, rien, P,    P,    rien, P},
    /* =  */ {rien, A,    S,    P,    AE,   PE},
    /* >  */ {rien, A,    A,    rien, A,    rien},
    /* <= */ {rien, rien, PE,   P,    rien, PE},
    /* >= */ {rien, A,    AE,   rien, AE,   rien},
};
// clang-format on

bool se_pose(code_relation c) { return rangs[c] != r_aucun || c == indetermine; }

enum etape : std::uint8_t { e_converse, e_passe1, e_passe2 };

constexpr std::uint64_t bit(int i) { return std::uint64_t{1} << i; }

template <typename F>
void pour_chaque_bit(std::uint64_t m, F&& f) {
    for (; m != 0; m &= m - 1) f(std::countr_zero(m));
}

// The matrix of a model with no entry: each element's start before its end, as the replay of
// those root poses leaves it; copied in, so that a grid costs no replay to make.
constexpr auto cases_vides = [] {
    std::array<code_relation, nb_bornes * nb_bornes> c{};
    c.fill(blanc_rel);
    for (int x = 0; x < nb_elements; ++x) {
        c[static_cast<std::size_t>((2 * x + 1) * nb_bornes + 2 * x)] = avant;
        c[static_cast<std::size_t>(2 * x * nb_bornes + 2 * x + 1)] = apres;
    }
    return c;
}();

constexpr auto colonnes_vides = [] {
    std::array<std::array<std::uint64_t, 6>, nb_bornes> c{};
    for (int x = 0; x < nb_elements; ++x) {
        c[static_cast<std::size_t>(2 * x)][r_avant] = bit(2 * x + 1);
        c[static_cast<std::size_t>(2 * x + 1)][r_apres] = bit(2 * x);
    }
    return c;
}();

}  // namespace

tgrille::tgrille() : cases_(cases_vides), colonnes_(colonnes_vides) {}

void tgrille::initialise(bool rapide) {
    rapide_ = false;
    prevues_ = 0;
    declarees_ = 0;
    conflits_en_cours_ = 0;
    interrompue_ = false;
    pile_.clear();
    // On the closure the matrix is written from it before anything reads it.
    if (!rapide) {
        cases_ = cases_vides;
        colonnes_ = colonnes_vides;
    }
    utilise_.fill(0);
    restreint_.fill(0);
    declarations_.clear();
    debuts_.clear();
    triplets_.clear();
    for (auto& l : triplets_vus_) l.fill(0);
    conflits_.clear();
    if (rapide) {
        rapide_ = true;
        inf_.fill(0);
        sup_.fill(0);
        for (int x = 0; x < nb_elements; ++x) {
            inf_[static_cast<std::size_t>(2 * x + 1)] = bit(2 * x);
            sup_[static_cast<std::size_t>(2 * x)] = bit(2 * x + 1);
        }
        infeg_ = inf_;
        supeg_ = sup_;
        avec_faibles_ = false;
    }
}

namespace {

// An endpoint name's letter and sign, as numbers whose sum 2 * letter + sign is its index and
// is negative for any other two characters.
constexpr auto lettres = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-64);
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A');
    return t;
}();
constexpr auto signes = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-64);
    t['-'] = 1;
    t['+'] = 0;
    return t;
}();

// est_borne and indice_de_borne in one look: the index, or a negative number.
int borne(const char* n) {
    return 2 * lettres[static_cast<unsigned char>(n[0])] + signes[static_cast<unsigned char>(n[1])];
}

// The column of a precedence code in triplets_vus_, or -1 for another code.
constexpr auto rangs_precedence = [] {
    std::array<std::int8_t, 256> r{};
    r.fill(-1);
    r[avant] = 0;
    r[avant_ou_egal] = 1;
    r[apres] = 2;
    r[apres_ou_egal] = 3;
    return r;
}();

// code_de_marque, in line.
code_relation code_vite(char c1, char c2) {
    if (c1 == c2) return static_cast<code_relation>(c1);
    if (c2 == '=' && c1 == '<') return avant_ou_egal;
    if (c2 == '=' && c1 == '>') return apres_ou_egal;
    return blanc_rel;
}

// What a window's code does to the closure. The four precedence kinds are 1 + their column in
// triplets_vus_.
enum genre : std::uint8_t { g_rien, g_avant, g_faible_avant, g_apres, g_faible_apres, g_egal, g_indetermine };

constexpr auto genres = [] {
    std::array<genre, 256> g{};
    g[avant] = g_avant;
    g[avant_ou_egal] = g_faible_avant;
    g[apres] = g_apres;
    g[apres_ou_egal] = g_faible_apres;
    g[simultane] = g_egal;
    g[indetermine] = g_indetermine;
    return g;
}();

constexpr code_relation codes_precedence[4] = {avant, avant_ou_egal, apres, apres_ou_egal};

using lignes = std::array<std::uint64_t, nb_bornes>;

// The links closed, or false when some pair of endpoints could be posed twice with different
// values. In: inf[i] and faible[i] hold bit j for a link i < j and i <= j, egal[i] for i = j
// (symmetric, on the endpoints of avec_egal), indet[i] for a "??" between i and j (symmetric).
// Out: inf[i] holds the j that a chain of links from i reaches with a strict step, faible[i]
// those that one reaches with weak and equal steps only, classe[i] i's class of equal
// endpoints, i included. Each pair must have one kind of chain at most, in one direction,
// and no "??" pair any: then every pose of a cell gives it the value it already has.
// The classes are merged, then the graph between them is walked depth first: the cost
// follows the links, not the square of the endpoints.
bool ferme(lignes& inf, lignes& faible, const lignes& egal, std::uint64_t avec_egal, const lignes& indet,
           lignes& classe) {
    std::array<std::uint8_t, nb_bornes> rep;
    for (int i = 0; i < nb_bornes; ++i) {
        rep[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        classe[static_cast<std::size_t>(i)] = bit(i);
    }
    std::uint64_t multiples = 0;  // endpoints of classes of two or more
    while (avec_egal != 0) {
        const int i = std::countr_zero(avec_egal);
        std::uint64_t c = bit(i), a_voir = egal[static_cast<std::size_t>(i)];
        while (a_voir != 0) {
            const int v = std::countr_zero(a_voir);
            c |= bit(v);
            a_voir = (a_voir | egal[static_cast<std::size_t>(v)]) & ~c;
        }
        avec_egal &= ~c;
        multiples |= c;
        pour_chaque_bit(c, [&](int m) {
            rep[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(i);
            classe[static_cast<std::size_t>(m)] = c;
        });
    }
    lignes succ{}, succ_faible{};
    if (multiples == 0) {
        succ = inf;
        succ_faible = faible;
    } else {
        const auto vers_classes = [&](std::uint64_t m) {
            std::uint64_t r = m & ~multiples;
            pour_chaque_bit(m & multiples, [&](int v) { r |= bit(rep[static_cast<std::size_t>(v)]); });
            return r;
        };
        for (std::size_t i = 0; i < nb_bornes; ++i) {
            // Before or up to an equal endpoint.
            if ((inf[i] | faible[i]) & classe[i]) return false;
            succ[rep[i]] |= vers_classes(inf[i]);
            succ_faible[rep[i]] |= vers_classes(faible[i]);
        }
    }
    std::uint64_t avec_faibles = 0;
    for (std::size_t r = 0; r < nb_bornes; ++r)
        if (succ_faible[r] != 0) avec_faibles |= bit(static_cast<int>(r));
    // Depth first from every class, an open class met again closing a cycle. For each class:
    // every class it reaches, those reached through a strict step, and through weak ones only.
    lignes atteint{}, strict{}, large{};
    std::uint64_t ouverts = 0, fermes = 0;
    std::array<std::uint8_t, nb_bornes> pile;
    lignes restes;
    for (std::size_t r = 0; r < nb_bornes; ++r) {
        if ((fermes >> r & 1) != 0 || (succ[r] | succ_faible[r]) == 0) continue;
        std::size_t h = 1;
        pile[0] = static_cast<std::uint8_t>(r);
        restes[0] = succ[r] | succ_faible[r];
        ouverts |= bit(static_cast<int>(r));
        while (h > 0) {
            const std::size_t u = pile[h - 1];
            // The closed successors are done; an open one closes a cycle.
            std::uint64_t& reste = restes[h - 1];
            reste &= ~fermes;
            if ((reste & ouverts) != 0) return false;
            if (reste != 0) {
                const auto v = static_cast<std::size_t>(std::countr_zero(reste));
                reste &= reste - 1;
                ouverts |= bit(static_cast<int>(v));
                pile[h] = static_cast<std::uint8_t>(v);
                restes[h] = succ[v] | succ_faible[v];
                ++h;
                continue;
            }
            ouverts &= ~bit(static_cast<int>(u));
            fermes |= bit(static_cast<int>(u));
            --h;
            if (avec_faibles == 0) {
                // Strict links only: a successor reached through an earlier one brings nothing more.
                std::uint64_t a = succ[u];
                for (std::uint64_t t = succ[u]; t != 0; t &= t - 1) {
                    const auto v = static_cast<std::size_t>(std::countr_zero(t));
                    a |= atteint[v];
                    t &= ~atteint[v];
                }
                atteint[u] = a;
                continue;
            }
            std::uint64_t a = succ[u] | succ_faible[u], st = succ[u], la = succ_faible[u];
            pour_chaque_bit(succ[u], [&](int v) { st |= atteint[static_cast<std::size_t>(v)]; });
            pour_chaque_bit(succ_faible[u], [&](int v) {
                st |= strict[static_cast<std::size_t>(v)];
                la |= large[static_cast<std::size_t>(v)];
            });
            if ((st & la) != 0) return false;  // a strict chain and a weak one to the same class
            a |= st | la;
            atteint[u] = a;
            strict[u] = st;
            large[u] = la;
        }
    }
    const lignes& strictes = avec_faibles == 0 ? atteint : strict;
    const auto vers_bornes = [&](std::uint64_t a) {
        std::uint64_t m = a & ~multiples;
        pour_chaque_bit(a & multiples, [&](int r) { m |= classe[static_cast<std::size_t>(r)]; });
        return m;
    };
    for (std::size_t i = 0; i < nb_bornes; ++i) {
        inf[i] = vers_bornes(strictes[rep[i]]);
        faible[i] = avec_faibles == 0 ? 0 : vers_bornes(large[rep[i]]);
        // A "??" stays only between endpoints that nothing relates.
        if ((indet[i] & (inf[i] | faible[i] | classe[i])) != 0) return false;
    }
    return true;
}

// Entries are mostly a few windows long: two overlapping moves of fixed size copy them in line.
void copie_courte(char* o, const std::string& v) {
    const std::size_t n = v.size();
    const char* s = v.data();
    if (n >= 8 && n <= 16) {
        std::memcpy(o, s, 8);
        std::memcpy(o + n - 8, s + n - 8, 8);
    } else {
        v.copy(o, n);
    }
}

// Bit j of row i becomes bit i of row j: halves, then quarters, and so on, swapped in place.
lignes transposee(const lignes& m) {
    std::array<std::uint64_t, 64> a{};
    std::copy(m.begin(), m.end(), a.begin());
    std::uint64_t masque = 0x00000000FFFFFFFFull;
    for (unsigned j = 32; j != 0; j >>= 1, masque ^= masque << j) {
        for (unsigned k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & masque;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
    }
    lignes r;
    std::copy(a.begin(), a.begin() + nb_bornes, r.begin());
    return r;
}

}  // namespace

void tgrille::prevoit(const std::vector<std::string>& valeurs) {
    if (!rapide_ || declarees_ != 0 || !debuts_.empty() || valeurs.empty()) return;
    // The log as the declares would write it, at once.
    std::size_t taille = 0;
    for (const std::string& v : valeurs) taille += v.size() + 2;
    declarations_.resize(taille);
    debuts_.resize(valeurs.size());
    std::size_t fin = 0;
    for (std::size_t n = 0; n < valeurs.size(); ++n) {
        if (fin != 0) {
            declarations_[fin] = ' ';
            declarations_[fin + 1] = ' ';
            fin += 2;
        }
        debuts_[n] = fin;
        copie_courte(declarations_.data() + fin, valeurs[n]);
        fin += valeurs[n].size();
    }
    declarations_.resize(fin);

    // The links of the entries up to fin_lue, start before end within each element, and each
    // entry's triples and used elements noted as its declare would note them.
    lignes inf, faible, egal, indet;
    std::uint64_t avec_egal = 0;
    std::uint32_t utilises = 0;
    // The first entry with a weak or "??" link: those within one element pose nothing.
    std::size_t premiere_hors_strict = valeurs.size();
    const auto lit = [&](std::size_t fin_lue) {
        inf = inf_;
        faible.fill(0);
        egal.fill(0);
        indet.fill(0);
        std::uint64_t internes = 0;  // endpoints of "==" and "??" windows within one element
        std::uint64_t* const liens = inf.data();
        for (std::size_t n = 0; n < fin_lue; ++n) {
            const std::string& v = valeurs[n];
            const char* s = v.data();
            const char* const fin_s = s + (v.size() >= 6 ? v.size() - 5 : 0);
            // A window's second endpoint is the next one's first.
            for (int qb = s < fin_s ? borne(s) : -1; s < fin_s; s += 4) {
                const int pb = qb;
                qb = borne(s + 4);
                if ((pb | qb) < 0) continue;
                auto p = static_cast<unsigned>(pb), q = static_cast<unsigned>(qb);
                const genre g = genres[code_vite(s[2], s[3])];
                if (g == g_rien) continue;
                if (g <= g_faible_apres) {
                    // Most triples repeat earlier ones: the look at their bit stays in line.
                    const unsigned rang = g - 1u;
                    std::uint64_t& mot = triplets_vus_[p][rang];
                    if ((mot >> q & 1) == 0) {
                        mot |= std::uint64_t{1} << q;
                        triplets_.push_back(
                            {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q), codes_precedence[rang]});
                    }
                    if ((p ^ q) < 2) continue;  // one element
                    if (rang >= 2) std::swap(p, q);
                    if ((rang & 1) == 0) {
                        liens[p] |= std::uint64_t{1} << q;
                    } else {
                        faible[p] |= std::uint64_t{1} << q;
                        premiere_hors_strict = std::min(premiere_hors_strict, n);
                    }
                    continue;
                }
                if ((p ^ q) < 2) {
                    internes |= std::uint64_t{1} << p | std::uint64_t{1} << q;
                    continue;
                }
                if (g != g_egal) premiere_hors_strict = std::min(premiere_hors_strict, n);
                lignes& l = g == g_egal ? egal : indet;
                l[p] |= std::uint64_t{1} << q;
                l[q] |= std::uint64_t{1} << p;
            }
        }
        // The used elements, from the endpoints of the triples and the links.
        std::uint64_t vues = internes;
        avec_egal = 0;
        for (std::size_t i = 0; i < nb_bornes; ++i) {
            const std::uint64_t l = triplets_vus_[i][0] | triplets_vus_[i][1] | triplets_vus_[i][2] |
                                    triplets_vus_[i][3] | egal[i] | indet[i];
            vues |= l | (l != 0 ? bit(static_cast<int>(i)) : 0);
            avec_egal |= egal[i] != 0 ? bit(static_cast<int>(i)) : 0;
        }
        utilises = 0;
        for (int x = 0; x < nb_elements; ++x)
            if ((vues >> (2 * x) & 3) != 0) utilises |= std::uint32_t{1} << x;
    };
    lignes classe;
    std::size_t n = valeurs.size();
    lit(n);
    bool ferme_tout = ferme(inf, faible, egal, avec_egal, indet, classe);
    if (!ferme_tout && premiere_hors_strict > 0 && premiere_hors_strict < valeurs.size()) {
        // The entries before the first weak or "??" mark may still be closed at once.
        triplets_.clear();
        for (auto& l : triplets_vus_) l.fill(0);
        n = premiere_hors_strict;
        lit(n);
        ferme_tout = ferme(inf, faible, egal, avec_egal, indet, classe);
    }
    if (!ferme_tout) {
        // Left to declare, entry by entry.
        triplets_.clear();
        for (auto& l : triplets_vus_) l.fill(0);
        return;
    }
    inf_ = inf;
    for (std::size_t i = 0; i < nb_bornes; ++i) infeg_[i] = inf[i] | classe[i];
    sup_ = transposee(inf_);
    avec_faibles_ = false;
    for (std::size_t i = 0; i < nb_bornes; ++i) avec_faibles_ = avec_faibles_ || (faible[i] | indet[i]) != 0;
    if (avec_faibles_) {
        faible_ = faible;
        indet_ = indet;
    }
    for (std::size_t x = 0; x < nb_elements; ++x) utilise_[x] = static_cast<std::uint8_t>(utilises >> x & 1);
    prevues_ = n;
}

void tgrille::rejoue_declaration(std::string_view declaration) {
    const std::size_t numero = declarees_++;
    if (numero >= debuts_.size()) {  // not laid out by prevoit
        if (!declarations_.empty()) declarations_ += "  ";
        debuts_.push_back(declarations_.size());
        declarations_ += declaration;
    }
    conflits_en_cours_ = 0;
    interrompue_ = false;
    if (rapide_ && prevues_ > 0) materialise();
    for (std::string_view t = declaration; t.size() >= 6; t.remove_prefix(4)) {
        const code_relation c = code_de_marque(t[2], t[3]);
        if (c == blanc_rel || !est_borne(t.substr(0, 2)) || !est_borne(t.substr(4, 2))) continue;
        const int p = indice_de_borne(t.substr(0, 2)), q = indice_de_borne(t.substr(4, 2));
        note_triplet(p, q, c);
        if (interrompue_ || !se_pose(c)) continue;
        if (rapide_ && pose_rapide(p, q, c)) continue;
        if (rapide_) materialise();
        pose_racine(p, q, c);
    }
}

// The root pose on the closure, or false, with nothing changed, when the exact replay could
// record something from it. Without a weak or undetermined code, the only records come from a
// cell posed with a value other than its own: a strict pair made equal or reversed, an equal
// one made strict. While none is possible every cell is written once, with the value of the
// paths that lead to it, which is the closure's.
bool tgrille::pose_rapide(int p, int q, code_relation c) {
    if (c != avant && c != apres && c != simultane) return false;
    utilise_[static_cast<std::size_t>(p / 2)] = 1;
    utilise_[static_cast<std::size_t>(q / 2)] = 1;
    // Within an element the pose finds start before end, as it always is.
    if (p / 2 == q / 2) return true;
    if (c == apres) std::swap(p, q);
    if (c != simultane) {
        if ((infeg_[static_cast<std::size_t>(q)] & bit(p)) != 0) return false;
        if ((inf_[static_cast<std::size_t>(p)] & bit(q)) == 0) ajoute_avant(p, q);
        return true;
    }
    const auto a = static_cast<std::size_t>(p), b = static_cast<std::size_t>(q);
    if (((inf_[a] & bit(q)) | (inf_[b] & bit(p))) != 0) return false;
    if ((infeg_[a] & bit(q)) != 0) return true;
    // i <= p = q <= j for every i up to one and j from the other, strict where either part is.
    const std::uint64_t avant_a = supeg_[a] | bit(p), apres_a = infeg_[a] | bit(p);
    const std::uint64_t avant_b = supeg_[b] | bit(q), apres_b = infeg_[b] | bit(q);
    const std::uint64_t strict_avant_a = sup_[a], strict_avant_b = sup_[b];
    const std::uint64_t strict_apres_a = inf_[a], strict_apres_b = inf_[b];
    pour_chaque_bit(avant_a, [&](int i) {
        infeg_[static_cast<std::size_t>(i)] |= apres_b;
        inf_[static_cast<std::size_t>(i)] |= (strict_avant_a & bit(i)) ? apres_b : strict_apres_b;
    });
    pour_chaque_bit(avant_b, [&](int i) {
        infeg_[static_cast<std::size_t>(i)] |= apres_a;
        inf_[static_cast<std::size_t>(i)] |= (strict_avant_b & bit(i)) ? apres_a : strict_apres_a;
    });
    pour_chaque_bit(apres_b, [&](int j) { supeg_[static_cast<std::size_t>(j)] |= avant_a; });
    pour_chaque_bit(apres_a, [&](int j) { supeg_[static_cast<std::size_t>(j)] |= avant_b; });
    pour_chaque_bit(apres_b, [&](int j) { sup_[static_cast<std::size_t>(j)] |= strict_avant_a; });
    pour_chaque_bit(strict_apres_b, [&](int j) { sup_[static_cast<std::size_t>(j)] |= avant_a; });
    pour_chaque_bit(apres_a, [&](int j) { sup_[static_cast<std::size_t>(j)] |= strict_avant_b; });
    pour_chaque_bit(strict_apres_a, [&](int j) { sup_[static_cast<std::size_t>(j)] |= avant_b; });
    return true;
}

// a < b, b not already after a nor up to it: every i up to a is before every j from b.
void tgrille::ajoute_avant(int a, int b) {
    const std::uint64_t avant = supeg_[static_cast<std::size_t>(a)] | bit(a);
    const std::uint64_t apres = infeg_[static_cast<std::size_t>(b)] | bit(b);
    pour_chaque_bit(avant, [&](int i) {
        inf_[static_cast<std::size_t>(i)] |= apres;
        infeg_[static_cast<std::size_t>(i)] |= apres;
    });
    pour_chaque_bit(apres, [&](int j) {
        sup_[static_cast<std::size_t>(j)] |= avant;
        supeg_[static_cast<std::size_t>(j)] |= avant;
    });
}

void tgrille::materialise() {
    rapide_ = false;
    prevues_ = 0;
    const lignes faible_t = avec_faibles_ ? transposee(faible_) : lignes{};
    // Eight cells at a time: each mask's byte spread to one 0 or 1 per cell, times the step
    // from blank to its code (no byte carries into the next).
    static constexpr auto etale = [] {
        std::array<std::uint64_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned k = 0; k < 8; ++k)
                if (b >> k & 1) t[b] |= std::uint64_t{1} << (8 * k);
        return t;
    }();
    constexpr std::uint64_t blancs = 0x0101010101010101ull * blanc_rel;
    for (std::size_t i = 0; i < nb_bornes; ++i) {
        const std::uint64_t lt = inf_[i], gt = sup_[i], eq = infeg_[i] & ~lt & ~gt & ~bit(static_cast<int>(i));
        const std::uint64_t le = avec_faibles_ ? faible_[i] : 0, ge = avec_faibles_ ? faible_t[i] : 0;
        const std::uint64_t ind = avec_faibles_ ? indet_[i] : 0;
        // The row of an endpoint that nothing relates is the empty model's.
        const std::uint64_t partenaire = bit(static_cast<int>(i ^ 1));
        if (lt == (i % 2 == 1 ? partenaire : 0) && gt == (i % 2 == 0 ? partenaire : 0) && (eq | le | ge | ind) == 0) {
            std::copy_n(&cases_vides[i * nb_bornes], nb_bornes, &cases_[i * nb_bornes]);
            colonnes_[i] = colonnes_vides[i];
            continue;
        }
        std::array<std::uint64_t, (nb_bornes + 7) / 8> octets;
        for (std::size_t k = 0; k < octets.size(); ++k) {
            const unsigned d = static_cast<unsigned>(8 * k);
            octets[k] =
                blancs + etale[(lt >> d) & 0xff] * (avant - blanc_rel) + etale[(gt >> d) & 0xff] * (apres - blanc_rel);
        }
        if (eq != 0)
            for (std::size_t k = 0; k < octets.size(); ++k)
                octets[k] += etale[(eq >> (8 * k)) & 0xff] * (simultane - blanc_rel);
        if ((le | ge | ind) != 0)
            for (std::size_t k = 0; k < octets.size(); ++k) {
                const unsigned d = static_cast<unsigned>(8 * k);
                octets[k] += etale[(le >> d) & 0xff] * (avant_ou_egal - blanc_rel) +
                             etale[(ge >> d) & 0xff] * (apres_ou_egal - blanc_rel) +
                             etale[(ind >> d) & 0xff] * (indetermine - blanc_rel);
            }
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&cases_[i * nb_bornes], octets.data(), nb_bornes);
        } else {
            for (std::size_t j = 0; j < nb_bornes; ++j)
                cases_[i * nb_bornes + j] = static_cast<code_relation>(octets[j / 8] >> (8 * (j % 8)));
        }
        auto& col = colonnes_[i];
        col.fill(0);
        col[r_avant] = gt;
        col[r_apres] = lt;
        col[r_simultane] = eq;
        col[r_avant_ou_egal] = ge;
        col[r_apres_ou_egal] = le;
    }
    avec_faibles_ = false;
}

void tgrille::acheve() {
    if (rapide_) materialise();
}

void tgrille::note_triplet(int p, int q, code_relation c) {
    const int k = rangs_precedence[c];
    if (k < 0) return;
    std::uint64_t& mot = triplets_vus_[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
    const std::uint64_t b = bit(q);
    if (mot & b) return;
    mot |= b;
    triplets_.push_back({static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q), c});
}

code_relation tgrille::relation(std::string_view p, std::string_view q) const {
    if (!est_borne(p) || !est_borne(q)) return blanc_rel;
    return case_(indice_de_borne(p), indice_de_borne(q));
}

void tgrille::pose_relation(std::string_view p, std::string_view q, code_relation c) {
    acheve();
    conflits_en_cours_ = 0;
    interrompue_ = false;
    if (!se_pose(c) || !est_borne(p) || !est_borne(q)) return;
    pose_racine(indice_de_borne(p), indice_de_borne(q), c);
}

void tgrille::pose_racine(int p, int q, code_relation c) {
    if (interrompue_) return;
    if (pile_.capacity() == 0) pile_.reserve(256);
    pose(p, q, c);
    propage();
}

// Everything of pose_relation up to the write of the cell; the rest is left on the stack.
void tgrille::pose(int p, int q, code_relation c) {
    if (!se_pose(c)) return;
    utilise_[static_cast<std::size_t>(p / 2)] = 1;
    utilise_[static_cast<std::size_t>(q / 2)] = 1;
    if (p / 2 == q / 2) {
        if (p == q) return;
        // An element's start is before its end, whatever was declared.
        c = p % 2 == 1 ? avant : apres;
    }
    const code_relation prev = case_(p, q);
    if (prev == c) return;
    // The strict relation already implies the weak one arriving.
    if ((c == avant_ou_egal && prev == avant) || (c == apres_ou_egal && prev == apres)) return;
    if (prev != blanc_rel && prev != indetermine && c != indetermine) {
        note_conflit(p, q, c, prev);
        if (interrompue_) {
            pile_.clear();
            return;
        }
    }
    ecrit(p, q, c);
    pile_.push_back({static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q), c, e_converse, 0});
}

void tgrille::ecrit(int i, int j, code_relation c) {
    code_relation& cellule = cases_[static_cast<std::size_t>(i * nb_bornes + j)];
    auto& col = colonnes_[static_cast<std::size_t>(j)];
    const std::uint64_t bit = std::uint64_t{1} << i;
    col[rangs[cellule]] &= ~bit;
    col[rangs[c]] |= bit;
    cellule = c;
}

namespace {

using colonne = std::array<std::uint64_t, 6>;

// The rows k whose pass step would pose something that changes the cell (k, cible): s read in
// column source, the code derived from it by the table, minus the rows where (k, cible) already
// holds that code or the strict one implying it, and minus cible's own element, where a pose
// always finds the start-before-end cell as it must be. The skipped rows' poses would stop at
// once with nothing to do (k's used flag is set: (k, source) was posed since initialise, or k
// shares source's element), so skipping them changes nothing. One instance per pass and code,
// so that the table folds away.
template <bool passe_1, int rc>
std::uint64_t derivables(const colonne& src, const colonne& dst, int cible) {
    constexpr const code_relation(&ligne)[6] = passe_1 ? passe1[rc] : passe2[rc];
    std::uint64_t m = 0;
    for (int r = r_avant; r <= r_apres_ou_egal; ++r) {
        const code_relation d = ligne[r];
        if (d == rien) continue;
        std::uint64_t deja = dst[rangs[d]];
        if (d == avant_ou_egal) deja |= dst[r_avant];
        if (d == apres_ou_egal) deja |= dst[r_apres];
        m |= src[static_cast<std::size_t>(r)] & ~deja;
    }
    return m & ~(std::uint64_t{3} << (cible & ~1));
}

using fonction_derivables = std::uint64_t (*)(const colonne&, const colonne&, int);

template <bool passe_1, std::size_t... rc>
constexpr std::array<fonction_derivables, 6> table_derivables(std::index_sequence<rc...>) {
    return {&derivables<passe_1, static_cast<int>(rc)>...};
}

constexpr auto derivables_passe1 = table_derivables<true>(std::make_index_sequence<6>{});
constexpr auto derivables_passe2 = table_derivables<false>(std::make_index_sequence<6>{});

}  // namespace

// Runs the stacked work depth first, in the order of the nested calls it stands for:
// the converse cell with its whole propagation, then pass 1, then pass 2, each pass
// re-reading the matrix at every k since the nested poses change it. A pass goes on in
// place until one of its poses writes, which puts new work on top.
void tgrille::propage() {
    while (!pile_.empty()) {
        const std::size_t haut = pile_.size();
        tcadre& f = pile_.back();
        const int p = f.p, q = f.q;
        const code_relation c = f.c;
        if (f.etape == e_converse) {
            f.etape = e_passe1;
            f.k = 0;
            if (case_(q, p) == blanc_rel) pose(q, p, converse(c));
            continue;
        }
        const bool passe_1 = f.etape == e_passe1;
        const int source = passe_1 ? p : q, cible = passe_1 ? q : p;
        const code_relation* ligne = passe_1 ? passe1[rangs[c]] : passe2[rangs[c]];
        const fonction_derivables derive = passe_1 ? derivables_passe1[rangs[c]] : derivables_passe2[rangs[c]];
        const colonne& src = colonnes_[static_cast<std::size_t>(source)];
        const colonne& dst = colonnes_[static_cast<std::size_t>(cible)];
        while (f.k < nb_bornes) {
            // Re-read after every pose: the nested work may have filled cells further on.
            const std::uint64_t m = derive(src, dst, cible) & (~std::uint64_t{0} << f.k);
            if (m == 0) break;
            const int k = std::countr_zero(m);
            f.k = static_cast<std::uint8_t>(k + 1);
            pose(k, cible, ligne[rangs[case_(k, source)]]);
            if (pile_.size() != haut) break;  // new work on top, or the bound was reached
        }
        if (pile_.size() != haut) continue;
        if (passe_1) {
            f.etape = e_passe2;
            f.k = 0;
        } else {
            pile_.pop_back();
        }
    }
}

void tgrille::note_conflit(int p, int q, code_relation nouveau, code_relation precedent) {
    const char enregistrement[6] = {static_cast<char>('A' + p / 2), p % 2 ? '-' : '+',
                                    static_cast<char>('A' + q / 2), q % 2 ? '-' : '+',
                                    static_cast<char>(nouveau),     static_cast<char>(precedent)};
    conflits_.append(enregistrement, 6);
    if (++conflits_en_cours_ >= max_conflits_par_declaration) interrompue_ = true;
}

}  // namespace virol

#include "model/table_relations.h"

#include "engine/grille.h"
#include "model/fichier_modele.h"
#include "patterns/table_patrons.h"
#include "platform/fichier_ini.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

namespace virol {

namespace {

constexpr std::string_view marque_utf8 = "\xef\xbb\xbf";

// ---- CSV records ----------------------------------------------------------------------------

struct tenregistrement {
    int ligne = 0;  // where the record starts
    std::vector<std::string> champs;
};

class tlecteur_csv {
public:
    tlecteur_csv(std::string_view octets, char separateur) : s_(octets), sep_(separateur) {}

    // The next record, or nothing at the end.
    std::optional<tenregistrement> suivant() {
        if (pos_ >= s_.size()) return std::nullopt;
        tenregistrement r;
        r.ligne = ligne_;
        std::string champ;
        bool guillemets = false, cite = false;
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (guillemets) {
                if (c == '"') {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
                        champ += '"';
                        pos_ += 2;
                        continue;
                    }
                    guillemets = false;
                    ++pos_;
                    continue;
                }
                if (c == '\n' || (c == '\r' && (pos_ + 1 >= s_.size() || s_[pos_ + 1] != '\n'))) ++ligne_;
                champ += c;
                ++pos_;
                continue;
            }
            if (c == '"' && !cite && champ.find_first_not_of(" \t") == std::string::npos) {
                champ.clear();
                guillemets = cite = true;
                ++pos_;
                continue;
            }
            if (c == sep_) {
                r.champs.push_back(std::move(champ));
                champ.clear();
                cite = false;
                ++pos_;
                continue;
            }
            if (c == '\r' || c == '\n') {
                pos_ += (c == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ? 2 : 1;
                ++ligne_;
                r.champs.push_back(std::move(champ));
                return r;
            }
            champ += c;
            ++pos_;
        }
        if (guillemets) throw techec_table(r.ligne, "guillemet ouvert jamais fermé");
        r.champs.push_back(std::move(champ));
        return r;
    }

private:
    std::string_view s_;
    char sep_;
    std::size_t pos_ = 0;
    int ligne_ = 1;
};

// ---- the text and its cells ----------------------------------------------------------------

// What a spreadsheet writes that no one sees: no-break spaces (U+00A0, U+2007, U+202F) and the
// zero-width ones (U+200B to U+200D, U+2060, U+FEFF, a mark of order among them), in UTF-8.
constexpr std::string_view espaces_insecables[] = {"\xc2\xa0", "\xe2\x80\x87", "\xe2\x80\xaf"};
constexpr std::string_view sans_largeur[] = {"\xe2\x80\x8b", "\xe2\x80\x8c", "\xe2\x80\x8d", "\xe2\x81\xa0",
                                             "\xef\xbb\xbf"};

// The length of the blank that s starts with (a_la_fin: ends with), or 0.
std::size_t blanc(std::string_view s, bool a_la_fin) {
    if (s.empty()) return 0;
    const char c = a_la_fin ? s.back() : s.front();
    if (c == ' ' || c == '\t') return 1;
    if (static_cast<unsigned char>(c) < 0x80) return 0;
    const auto est = [&](std::string_view b) { return a_la_fin ? s.ends_with(b) : s.starts_with(b); };
    for (const std::string_view b : espaces_insecables)
        if (est(b)) return b.size();
    for (const std::string_view b : sans_largeur)
        if (est(b)) return b.size();
    return 0;
}

// Without the blanks at its ends, the unseen ones included.
std::string rogne(std::string_view s) {
    while (const std::size_t n = blanc(s, false)) s.remove_prefix(n);
    while (const std::size_t n = blanc(s, true)) s.remove_suffix(n);
    return std::string(s);
}

// Spaces and tabs only: a name keeps what the export wrote of it.
std::string rogne_blancs(std::string_view s) {
    const std::size_t d = s.find_first_not_of(" \t");
    if (d == std::string_view::npos) return {};
    return std::string(s.substr(d, s.find_last_not_of(" \t") + 1 - d));
}

// A cell as written, less the blanks at its ends (of a name, only spaces and tabs) and the "'"
// the CSV export adds before what a spreadsheet would read as a formula.
std::string cellule(std::string_view brut, bool nom) {
    const auto bords = [nom](std::string_view c) { return nom ? rogne_blancs(c) : rogne(c); };
    std::string c = bords(brut);
    if (!c.empty() && c[0] == '\'' && cellule_a_proteger(std::string_view(c).substr(1))) c = bords(c.substr(1));
    return c;
}

// A unit's name as compared: a zero-width character inside it is dropped, a no-break space is a
// space, and it is taken in its canonical composition, so that units that look the same are one.
std::string unite_propre(std::string_view nom) {
    // Those characters are no ASCII.
    const auto non_ascii = [&](std::size_t de) {
        return static_cast<std::size_t>(std::find_if(nom.begin() + static_cast<std::ptrdiff_t>(de), nom.end(),
                                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
                                        nom.begin());
    };
    std::size_t i = non_ascii(0);
    if (i == nom.size()) return std::string(nom);
    std::string r(nom.substr(0, i));
    while (i < nom.size()) {
        const std::string_view reste = nom.substr(i);
        const auto debute = [&](const auto& liste) -> std::size_t {
            for (const std::string_view b : liste)
                if (reste.starts_with(b)) return b.size();
            return 0;
        };
        if (const std::size_t n = debute(sans_largeur)) {
            i += n;
        } else if (const std::size_t m = debute(espaces_insecables)) {
            r += ' ';
            i += m;
        } else {
            r += nom[i++];
        }
        const std::size_t j = non_ascii(i);
        r.append(nom.substr(i, j - i));
        i = j;
    }
    return forme_nfc(rogne(r));
}

// What Windows-1252 gives for 0x80 to 0x9F; U+FFFD for the five bytes it leaves unassigned.
constexpr char16_t windows_1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string depuis_windows_1252(std::string_view octets) {
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (const char ch : octets) {
        const auto c = static_cast<unsigned char>(ch);
        const char32_t u = c >= 0x80 && c < 0xA0 ? windows_1252[c - 0x80] : c;
        if (u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x800) {
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (u >> 12));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}

// "UTF-16" or "UTF-32" for a text in one of them, by its mark of order or, since a table starts
// with its header in ASCII, by the NUL bytes of its first two characters; else empty.
std::string_view encodage_large(std::string_view o) {
    const auto nuls = [&](std::size_t largeur, std::size_t place) {
        if (o.size() < 2 * largeur) return false;
        for (std::size_t k = 0; k < 2 * largeur; ++k)
            if ((o[k] == '\0') != (k % largeur != place)) return false;
        return true;
    };
    if (o.starts_with(std::string_view("\xff\xfe\0\0", 4)) || o.starts_with(std::string_view("\0\0\xfe\xff", 4)) ||
        nuls(4, 0) || nuls(4, 3))
        return "UTF-32";
    if (o.starts_with("\xff\xfe") || o.starts_with("\xfe\xff") || nuls(2, 0) || nuls(2, 1)) return "UTF-16";
    return {};
}

std::string minuscules(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The separator is the first comma or semicolon of the header line outside quotes, or a tab
// when the line has neither.
char separateur(std::string_view octets) {
    bool guillemets = false, tab = false;
    for (const char c : octets) {
        if (c == '"') guillemets = !guillemets;
        if (guillemets) continue;
        if (c == '\n' || c == '\r') break;
        if (c == ',' || c == ';') return c;
        tab = tab || c == '\t';
    }
    return tab ? '\t' : ',';
}

// ---- relations ------------------------------------------------------------------------------

// A constraint between endpoints, as an element's indices: 1 its start, 0 its end (the order
// of the matrix), p before q, or with it, or before or with it.
enum class tsorte : std::uint8_t { avant, egal, avant_ou_egal };
struct tatome {
    int u, cote_u;  // unit, 1 start / 0 end
    tsorte sorte;
    int v, cote_v;
};

constexpr int D = 1, F = 0;  // start, end

struct trelation {
    const char* noms[6];  // English, then French, nullptr-terminated
    // Atoms over x (0) and y (1): {side of x or y, ...}
    struct tpas {
        int gauche, cote_g;
        tsorte sorte;
        int droite, cote_d;
    } pas[3];
    int nb;
};

using S = tsorte;
const trelation relations[] = {
    {{"before", "avant", nullptr}, {{0, F, S::avant, 1, D}}, 1},
    {{"after", "après", nullptr}, {{1, F, S::avant, 0, D}}, 1},
    {{"meets", "rencontre", nullptr}, {{0, F, S::egal, 1, D}}, 1},
    {{"met-by", "rencontré-par", nullptr}, {{1, F, S::egal, 0, D}}, 1},
    {{"overlaps", "chevauche", nullptr}, {{0, D, S::avant, 1, D}, {1, D, S::avant, 0, F}, {0, F, S::avant, 1, F}}, 3},
    {{"overlapped-by", "chevauché-par", nullptr},
     {{1, D, S::avant, 0, D}, {0, D, S::avant, 1, F}, {1, F, S::avant, 0, F}},
     3},
    {{"starts", "commence", nullptr}, {{0, D, S::egal, 1, D}, {0, F, S::avant, 1, F}}, 2},
    {{"started-by", "commencé-par", nullptr}, {{0, D, S::egal, 1, D}, {1, F, S::avant, 0, F}}, 2},
    {{"during", "pendant", nullptr}, {{1, D, S::avant, 0, D}, {0, F, S::avant, 1, F}}, 2},
    {{"contains", "contient", nullptr}, {{0, D, S::avant, 1, D}, {1, F, S::avant, 0, F}}, 2},
    {{"finishes", "finit", nullptr}, {{0, F, S::egal, 1, F}, {1, D, S::avant, 0, D}}, 2},
    {{"finished-by", "fini-par", nullptr}, {{0, F, S::egal, 1, F}, {0, D, S::avant, 1, D}}, 2},
    {{"equals", "égale", "égal", nullptr}, {{0, D, S::egal, 1, D}, {0, F, S::egal, 1, F}}, 2},
    // x above, on, covering or cutting y: x is the later one.
    {{"above", "dessus", "sur", "recouvre", "coupe", nullptr}, {{1, F, S::avant_ou_egal, 0, D}}, 1},
    {{"below", "dessous", "sous", nullptr}, {{0, F, S::avant_ou_egal, 1, D}}, 1},
    {{"sameas", "identique", nullptr}, {{0, D, S::egal, 1, D}, {0, F, S::egal, 1, F}}, 2},
    {{"contemporary", "contemporain", "contemporaine", nullptr}, {{0, D, S::avant, 1, F}, {1, D, S::avant, 0, F}}, 2},
};

// Case, accents, hyphens, underscores and blanks aside: "Met_By" is "met-by", "apres" "après".
std::string cle_relation(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '-' || c == '_' || c == ' ' || c == '\t') continue;
        if (c >= 'A' && c <= 'Z') {
            r += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        // The accented letters of the French names, both cases, in UTF-8.
        if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            const char base = (d == 0xA9 || d == 0xA8 || d == 0x89 || d == 0x88) ? 'e'
                              : (d == 0xA0 || d == 0x80)                         ? 'a'
                                                                                 : 0;
            if (base) {
                r += base;
                ++i;
                continue;
            }
        }
        r += c;
    }
    return r;
}

const trelation* relation_nommee(std::string_view nom) {
    static const std::unordered_map<std::string, const trelation*> index = [] {
        std::unordered_map<std::string, const trelation*> m;
        for (const trelation& r : relations)
            for (const char* const* n = r.noms; *n; ++n) m.emplace(cle_relation(*n), &r);
        return m;
    }();
    const auto it = index.find(cle_relation(nom));
    return it == index.end() ? nullptr : it->second;
}

// What a refusal of an unknown relation lists: the words in English, then in French, then the marks.
const std::string& mots_reconnus() {
    static const std::string mots = [] {
        std::string r = " ; relations reconnues : ";
        for (int francais = 0; francais < 2; ++francais)
            for (const trelation& rel : relations)
                for (const char* const* n = rel.noms + francais; *n; ++n) {
                    if (r.back() != ' ') r += ", ";
                    r += *n;
                    if (!francais) break;
                }
        return r + " ; entre deux bornes : <<, <=, ==, >=, >>, ?? (ou <, =, >)";
    }();
    return mots;
}

// A mark between endpoints: "<", "<<", "<=", "=", "==", ">=", ">", ">>", "??".
std::optional<code_relation> marque_lue(std::string_view m) {
    if (m == "<" || m == "<<") return avant;
    if (m == ">" || m == ">>") return apres;
    if (m == "=" || m == "==") return simultane;
    if (m == "<=") return avant_ou_egal;
    if (m == ">=") return apres_ou_egal;
    if (m == "??") return indetermine;
    return std::nullopt;
}

// ---- closure over the 52 endpoints -----------------------------------------------------------

constexpr std::uint64_t bit(int i) { return std::uint64_t{1} << i; }

struct tfermeture {
    std::array<std::uint64_t, nb_bornes> atteint{};  // before or with, one step or more
    std::array<std::uint64_t, nb_bornes> strict{};   // strictly before
    bool coherente = true;

    // n endpoints; succ and stricts the steps.
    tfermeture(const std::array<std::uint64_t, nb_bornes>& succ, const std::array<std::uint64_t, nb_bornes>& stricts,
               int n) {
        atteint = succ;
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i)
                if (atteint[static_cast<std::size_t>(i)] & bit(k))
                    atteint[static_cast<std::size_t>(i)] |= atteint[static_cast<std::size_t>(k)];
        std::array<std::uint64_t, nb_bornes> t{};
        for (int a = 0; a < n; ++a)
            for (std::uint64_t s = stricts[static_cast<std::size_t>(a)]; s; s &= s - 1) {
                const int b = std::countr_zero(s);
                t[static_cast<std::size_t>(a)] |= bit(b) | atteint[static_cast<std::size_t>(b)];
            }
        for (int u = 0; u < n; ++u) {
            std::uint64_t r = t[static_cast<std::size_t>(u)];
            for (std::uint64_t s = atteint[static_cast<std::size_t>(u)]; s; s &= s - 1)
                r |= t[static_cast<std::size_t>(std::countr_zero(s))];
            strict[static_cast<std::size_t>(u)] = r;
            if (r & bit(u)) coherente = false;
        }
    }

    code_relation code(int p, int q) const {
        if (strict[static_cast<std::size_t>(p)] & bit(q)) return avant;
        if (strict[static_cast<std::size_t>(q)] & bit(p)) return apres;
        const bool pq = (atteint[static_cast<std::size_t>(p)] & bit(q)) != 0;
        const bool qp = (atteint[static_cast<std::size_t>(q)] & bit(p)) != 0;
        if (pq && qp) return simultane;
        if (pq) return avant_ou_egal;
        if (qp) return apres_ou_egal;
        return blanc_rel;
    }
};

void ajoute_pas(std::array<std::uint64_t, nb_bornes>& succ, std::array<std::uint64_t, nb_bornes>& stricts, int p, int q,
                code_relation c) {
    switch (c) {
    case avant:
        succ[static_cast<std::size_t>(p)] |= bit(q);
        stricts[static_cast<std::size_t>(p)] |= bit(q);
        break;
    case apres:
        succ[static_cast<std::size_t>(q)] |= bit(p);
        stricts[static_cast<std::size_t>(q)] |= bit(p);
        break;
    case avant_ou_egal: succ[static_cast<std::size_t>(p)] |= bit(q); break;
    case apres_ou_egal: succ[static_cast<std::size_t>(q)] |= bit(p); break;
    case simultane:
        succ[static_cast<std::size_t>(p)] |= bit(q);
        succ[static_cast<std::size_t>(q)] |= bit(p);
        break;
    default: break;
    }
}

// ---- what two elements' endpoints say of each other ------------------------------------------

// The codes of (a-, b-), (a-, b+), (a+, b-), (a+, b+), for elements a and b.
using tquadruple = std::array<code_relation, 4>;
constexpr int paires[4][2] = {{D, D}, {D, F}, {F, D}, {F, F}};

// Over the four endpoints of a and b only, as indices 2a + side with a = 0, b = 1.
tfermeture fermeture_de_deux(const tquadruple& q) {
    std::array<std::uint64_t, nb_bornes> succ{}, stricts{};
    ajoute_pas(succ, stricts, 1, 0, avant);
    ajoute_pas(succ, stricts, 3, 2, avant);
    for (int k = 0; k < 4; ++k)
        ajoute_pas(succ, stricts, paires[k][0], 2 + paires[k][1], q[static_cast<std::size_t>(k)]);
    return tfermeture(succ, stricts, 4);
}

tquadruple ferme(const tquadruple& q) {
    const tfermeture f = fermeture_de_deux(q);
    tquadruple r;
    for (int k = 0; k < 4; ++k) r[static_cast<std::size_t>(k)] = f.code(paires[k][0], 2 + paires[k][1]);
    return r;
}

bool faible(code_relation c) { return c == avant_ou_egal || c == apres_ou_egal; }

// A variant of the catalogue: which pattern, which of its variants, and whether a names the
// second unit of the pair.
struct tchoix_patron {
    int numero, variante;
    bool inverse;
};

std::string cle_quadruple(const tquadruple& q) { return std::string(q.begin(), q.end()); }

tquadruple inverse(const tquadruple& q) {
    // (b-, a-), (b-, a+), (b+, a-), (b+, a+) from (a-, b-), (a-, b+), (a+, b-), (a+, b+).
    return {converse(q[0]), converse(q[2]), converse(q[1]), converse(q[3])};
}

// Every quadruple one pattern variant says, with the first variant (in catalogue order) saying it.
const std::map<std::string, tchoix_patron>& catalogue_quadruples() {
    static const std::map<std::string, tchoix_patron> c = [] {
        std::map<std::string, tchoix_patron> m;
        for (int inv = 0; inv < 2; ++inv)
            for (int n = 1; n <= nb_patrons; ++n) {
                const auto& vs = variantes(n);
                for (std::size_t v = 0; v < vs.size(); ++v) {
                    const tvariante_lue l = lit_variante(vs[v], 'A', 'B');
                    std::array<std::uint64_t, nb_bornes> succ{}, stricts{};
                    ajoute_pas(succ, stricts, 1, 0, avant);
                    ajoute_pas(succ, stricts, 3, 2, avant);
                    for (const triplet_declaration& t : decoupe(l.declaration))
                        if (est_borne(t.p) && est_borne(t.q))
                            ajoute_pas(succ, stricts, indice_de_borne(t.p), indice_de_borne(t.q), t.code);
                    const tfermeture f(succ, stricts, 4);
                    tquadruple q;
                    for (int k = 0; k < 4; ++k) q[static_cast<std::size_t>(k)] = f.code(paires[k][0], 2 + paires[k][1]);
                    if (inv) q = inverse(q);
                    m.emplace(cle_quadruple(q), tchoix_patron{n, static_cast<int>(v), inv != 0});
                }
            }
        return m;
    }();
    return c;
}

tentree_modele entree_de(const tchoix_patron& c, char x, char y) {
    const tvariante_lue l =
        lit_variante(variantes(c.numero)[static_cast<std::size_t>(c.variante)], c.inverse ? y : x, c.inverse ? x : y);
    tentree_modele e;
    e.valeur = l.declaration;
    e.patron.numero = c.numero;
    e.patron.libelles = l.libelles;
    return e;
}

// Entries between x and y saying exactly q (closed): one pattern when one can, else one per
// relation that the others do not imply, the strict ones first.
std::vector<tentree_modele> entrees_pour(const tquadruple& q, char x, char y) {
    const auto& cat = catalogue_quadruples();
    if (const auto it = cat.find(cle_quadruple(q)); it != cat.end()) return {entree_de(it->second, x, y)};
    std::vector<int> gardes;
    for (int k = 0; k < 4; ++k)
        if (q[static_cast<std::size_t>(k)] != blanc_rel) gardes.push_back(k);
    // The weak ones go first when implied by the rest.
    std::stable_sort(gardes.begin(), gardes.end(), [&](int a, int b) {
        return faible(q[static_cast<std::size_t>(a)]) && !faible(q[static_cast<std::size_t>(b)]);
    });
    for (std::size_t i = 0; i < gardes.size();) {
        tquadruple reste{blanc_rel, blanc_rel, blanc_rel, blanc_rel};
        for (std::size_t j = 0; j < gardes.size(); ++j)
            if (j != i) reste[static_cast<std::size_t>(gardes[j])] = q[static_cast<std::size_t>(gardes[j])];
        if (ferme(reste) == q)
            gardes.erase(gardes.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    std::stable_sort(gardes.begin(), gardes.end(), [&](int a, int b) {
        return !faible(q[static_cast<std::size_t>(a)]) && faible(q[static_cast<std::size_t>(b)]);
    });
    std::vector<tentree_modele> r;
    for (int k : gardes) {
        tquadruple seul{blanc_rel, blanc_rel, blanc_rel, blanc_rel};
        seul[static_cast<std::size_t>(k)] = q[static_cast<std::size_t>(k)];
        const auto it = cat.find(cle_quadruple(ferme(seul)));
        // Every single relation between two elements has its pattern.
        if (it != cat.end()) r.push_back(entree_de(it->second, x, y));
    }
    return r;
}

// ---- ordering for the replay -----------------------------------------------------------------

// Past this many refused tries the next entry goes in anyway: the search stays linear.
constexpr int essais_max = 32;

// The weak entries after the strict ones, each taken, among the next few, as the first whose
// replay after those already placed records nothing. Returns the order of seconds and the
// first of them whose replay still records something (or seconds.size()).
std::pair<std::vector<std::size_t>, std::size_t> place_faibles(const tgrille& apres_premiers,
                                                               const std::vector<tentree_modele>& seconds) {
    tgrille g = apres_premiers;
    std::vector<std::size_t> ordre;
    std::vector<bool> pris(seconds.size(), false);
    std::size_t debut = 0, premier_note = seconds.size();
    for (std::size_t place = 0; place < seconds.size(); ++place) {
        while (pris[debut]) ++debut;
        std::size_t choisi = debut;
        bool sans_conflit = false;
        int essais = 0;
        for (std::size_t i = debut; i < seconds.size() && essais < essais_max; ++i) {
            if (pris[i]) continue;
            ++essais;
            tgrille essai = g;
            essai.declare(seconds[i].valeur);
            if (essai.conflits().size() == g.conflits().size()) {
                choisi = i;
                g = std::move(essai);
                sans_conflit = true;
                break;
            }
        }
        if (!sans_conflit) {
            g.declare(seconds[choisi].valeur);
            if (premier_note == seconds.size()) premier_note = choisi;
        }
        pris[choisi] = true;
        ordre.push_back(choisi);
    }
    return {ordre, premier_note};
}

// Past this many tries the last order tried stands.
constexpr int reprises_max = 8;

std::vector<tentree_modele> ordonne(std::vector<tentree_modele> premiers, std::vector<tentree_modele> seconds) {
    tgrille g;
    for (const tentree_modele& e : premiers) g.declare(e.valeur);
    // An entry that still records something makes strict what weaker ones said before it: it
    // is tried again first of the weak ones, and so on a few times.
    std::vector<std::size_t> ordre;
    for (int reprise = 0; reprise < reprises_max; ++reprise) {
        auto [o, note] = place_faibles(g, seconds);
        ordre = std::move(o);
        if (note == seconds.size() || note == 0) break;
        std::rotate(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(note),
                    seconds.begin() + static_cast<std::ptrdiff_t>(note) + 1);
    }
    std::vector<tentree_modele> r = std::move(premiers);
    for (std::size_t i : ordre) r.push_back(std::move(seconds[i]));
    return r;
}

// ---- the table -------------------------------------------------------------------------------

struct tligne_lue {
    int ligne;
    int x, y;  // units
    std::vector<tatome> atomes;
};

std::string guillemets(std::string_view s) { return "« " + std::string(s) + " »"; }

}  // namespace

techec_table::techec_table(int ligne, const std::string& raison)
    : std::runtime_error("ligne " + std::to_string(ligne) + " : " + raison), ligne_(ligne) {}

bool cellule_a_proteger(std::string_view cellule) {
    const std::size_t i = cellule.find_first_not_of('\'');
    return i != std::string_view::npos && std::string_view("=+-@\t\r").find(cellule[i]) != std::string_view::npos;
}

ttable_importee importe_table(std::string_view octets) {
    if (const std::string_view large = encodage_large(octets); !large.empty())
        throw techec_table(1, "table en " + std::string(large) + " ; enregistrez-la en UTF-8");
    if (octets.starts_with(marque_utf8)) octets.remove_prefix(marque_utf8.size());
    // What office suites here write unless told otherwise.
    std::string decodee;
    if (!est_utf8(octets)) {
        decodee = depuis_windows_1252(octets);
        octets = decodee;
    }
    {
        // The first line that holds a NUL byte.
        int ligne = 1;
        std::size_t debut = 0;
        for (std::size_t i = 0; i <= octets.size(); ++i) {
            if (i == octets.size() || octets[i] == '\n') {
                const std::string_view l = octets.substr(debut, i - debut);
                if (l.find('\0') != std::string_view::npos) throw techec_table(ligne, "caractère nul");
                ++ligne;
                debut = i + 1;
            }
        }
    }
    tlecteur_csv lecteur(octets, separateur(octets));

    std::optional<tenregistrement> entete = lecteur.suivant();
    const auto vide = [](const tenregistrement& r) {
        return std::all_of(r.champs.begin(), r.champs.end(), [](const std::string& c) { return rogne(c).empty(); });
    };
    while (entete && vide(*entete)) entete = lecteur.suivant();
    if (!entete) throw techec_table(1, "en-tête absent (colonnes x, relation, y)");
    int col_x = -1, col_r = -1, col_y = -1, col_nx = -1, col_ny = -1;
    for (std::size_t i = 0; i < entete->champs.size(); ++i) {
        const std::string nom = minuscules(rogne(entete->champs[i]));
        int* col = nom == "x"          ? &col_x
                   : nom == "relation" ? &col_r
                   : nom == "y"        ? &col_y
                   : nom == "x_name"   ? &col_nx
                   : nom == "y_name"   ? &col_ny
                                       : nullptr;
        if (!col) continue;
        if (*col >= 0) throw techec_table(entete->ligne, "colonne " + guillemets(nom) + " en double");
        *col = static_cast<int>(i);
    }
    for (const auto& [col, nom] : {std::pair{col_x, "x"}, {col_r, "relation"}, {col_y, "y"}})
        if (col < 0) throw techec_table(entete->ligne, "colonne " + guillemets(nom) + " absente");

    std::vector<std::string> unites;  // in order of first appearance
    std::vector<std::string> noms_donnes;
    std::unordered_map<std::string, int> index;
    std::vector<tligne_lue> lignes;

    while (const std::optional<tenregistrement> r = lecteur.suivant()) {
        if (vide(*r)) continue;
        const int n = r->ligne;
        const auto champ = [&](int col, bool nom = false) -> std::string {
            return static_cast<std::size_t>(col) < r->champs.size()
                       ? cellule(r->champs[static_cast<std::size_t>(col)], nom)
                       : std::string();
        };
        const std::string relation = champ(col_r);
        std::string x = champ(col_x), y = champ(col_y);
        for (const std::string* t : std::initializer_list<const std::string*>{&x, &y, &relation})
            if (t->find_first_of("\r\n") != std::string::npos)
                throw techec_table(n, "un nom ou une relation ne peut tenir sur plusieurs lignes");
        if (relation.empty()) throw techec_table(n, "relation vide");
        if (x.empty() || y.empty()) throw techec_table(n, "nom vide");

        tligne_lue l{n, 0, 0, {}};
        const std::string mot = unite_propre(relation);
        const trelation* rel = relation_nommee(mot);
        std::optional<code_relation> marque;
        int cote_x = 0, cote_y = 0;
        if (!rel) {
            marque = marque_lue(mot);
            if (!marque) throw techec_table(n, "relation inconnue " + guillemets(relation) + mots_reconnus());
            // Endpoints: the unit's name, then "-" for its start or "+" for its end.
            const auto borne = [&](std::string& t, int& cote) {
                if (t.size() < 2 || (t.back() != '-' && t.back() != '+'))
                    throw techec_table(n,
                                       guillemets(relation) + " relie deux bornes, comme A- et B+ : " + guillemets(t));
                cote = t.back() == '-' ? D : F;
                t = rogne(std::string_view(t).substr(0, t.size() - 1));
                if (t.empty()) throw techec_table(n, "nom vide");
            };
            borne(x, cote_x);
            borne(y, cote_y);
        }
        x = unite_propre(x);
        y = unite_propre(y);
        bool rien_de_plus = false;
        if (x == y) {
            // What the export writes of an element's own endpoints: start before end says
            // nothing more, yet the unit and its name are there.
            const bool debut_avant_fin =
                marque && ((cote_x == D && cote_y == F && (*marque == avant || *marque == avant_ou_egal)) ||
                           (cote_x == F && cote_y == D && (*marque == apres || *marque == apres_ou_egal)));
            if (!debut_avant_fin && !(marque && *marque == indetermine))
                throw techec_table(n, guillemets(x) + " est relié à lui-même");
            rien_de_plus = true;
        }
        const auto unite = [&](const std::string& nom, int col_nom) {
            auto it = index.find(nom);
            if (it == index.end()) {
                if (unites.size() == static_cast<std::size_t>(nb_elements))
                    throw techec_table(n, "plus de " + std::to_string(nb_elements) + " unités");
                it = index.emplace(nom, static_cast<int>(unites.size())).first;
                unites.push_back(nom);
                noms_donnes.emplace_back();
            }
            if (col_nom >= 0 && noms_donnes[static_cast<std::size_t>(it->second)].empty())
                noms_donnes[static_cast<std::size_t>(it->second)] = champ(col_nom, true);
            return it->second;
        };
        l.x = unite(x, col_nx);
        l.y = unite(y, col_ny);
        if (rien_de_plus) continue;
        if (rel) {
            for (int k = 0; k < rel->nb; ++k) {
                const auto& p = rel->pas[k];
                l.atomes.push_back({p.gauche ? l.y : l.x, p.cote_g, p.sorte, p.droite ? l.y : l.x, p.cote_d});
            }
        } else if (*marque != indetermine) {
            int u = l.x, cu = cote_x, v = l.y, cv = cote_y;
            tsorte s = tsorte::avant;
            if (*marque == apres || *marque == apres_ou_egal) {
                std::swap(u, v);
                std::swap(cu, cv);
            }
            if (*marque == simultane) s = tsorte::egal;
            if (*marque == avant_ou_egal || *marque == apres_ou_egal) s = tsorte::avant_ou_egal;
            l.atomes.push_back({u, cu, s, v, cv});
        }
        lignes.push_back(std::move(l));
    }

    // Letters: a unit named by a capital letter keeps it, whatever the others are called; they
    // take the letters left, in order of first appearance. There are never more than 26 units.
    const auto lettre_propre = [](const std::string& u) { return u.size() == 1 && u[0] >= 'A' && u[0] <= 'Z'; };
    std::uint32_t prises = 0;
    for (const std::string& u : unites)
        if (lettre_propre(u)) prises |= 1u << (u[0] - 'A');
    std::vector<int> element(unites.size());
    ttable_importee r;
    int libre = 0;
    for (std::size_t i = 0; i < unites.size(); ++i) {
        if (lettre_propre(unites[i])) {
            element[i] = unites[i][0] - 'A';
        } else {
            while (prises & (1u << libre)) ++libre;
            element[i] = libre++;
        }
        std::string nom = nom_propre(noms_donnes[i]);
        if (nom.empty() && !lettre_propre(unites[i])) nom = nom_propre(unites[i]);
        r.noms[static_cast<std::size_t>(element[i])] = nom;
    }
    const auto borne = [&](int unite, int cote) { return 2 * element[static_cast<std::size_t>(unite)] + cote; };
    const auto lettre = [&](int unite) { return static_cast<char>('A' + element[static_cast<std::size_t>(unite)]); };

    std::array<std::uint64_t, nb_bornes> succ{}, stricts{};
    for (int e = 0; e < nb_elements; ++e) ajoute_pas(succ, stricts, 2 * e + D, 2 * e + F, avant);
    const auto code_de = [](tsorte s) {
        return s == tsorte::avant ? avant : s == tsorte::egal ? simultane : avant_ou_egal;
    };
    for (const tligne_lue& l : lignes)
        for (const tatome& a : l.atomes)
            ajoute_pas(succ, stricts, borne(a.u, a.cote_u), borne(a.v, a.cote_v), code_de(a.sorte));
    const tfermeture f(succ, stricts, nb_bornes);

    std::vector<tentree_modele> premiers, seconds;
    // The model must stay one that a save can write, and the table is refused at the row that
    // would take it past that; the order the entries take below changes nothing to the size.
    ttaille_modele taille(r.noms);
    const auto ajoute = [&](std::vector<tentree_modele>& v, const tquadruple& q, const tligne_lue& l) {
        for (tentree_modele& e : entrees_pour(q, lettre(l.x), lettre(l.y))) {
            taille.ajoute(e);
            if (taille.octets() > taille_fichier_maximale)
                throw techec_table(l.ligne, "la table donnerait un modèle de plus de " +
                                                std::to_string(taille_fichier_maximale >> 20) +
                                                " Mo, qui ne pourrait pas être enregistré");
            v.push_back(std::move(e));
        }
    };
    std::vector<std::uint8_t> paire_vue(static_cast<std::size_t>(nb_elements * nb_elements), 0);
    for (const tligne_lue& l : lignes) {
        if (l.atomes.empty()) continue;
        const int a = element[static_cast<std::size_t>(l.x)], b = element[static_cast<std::size_t>(l.y)];
        tquadruple q;
        if (f.coherente) {
            // Once per pair: what the whole table gives between the two.
            auto& vue = paire_vue[static_cast<std::size_t>(std::min(a, b) * nb_elements + std::max(a, b))];
            if (vue) continue;
            vue = 1;
            for (int k = 0; k < 4; ++k)
                q[static_cast<std::size_t>(k)] = f.code(borne(l.x, paires[k][0]), borne(l.y, paires[k][1]));
        } else {
            // A contradictory table: each row as it stands, in its order, for the replay to report.
            q = {blanc_rel, blanc_rel, blanc_rel, blanc_rel};
            std::array<std::uint64_t, nb_bornes> s2{}, st2{};
            ajoute_pas(s2, st2, 1, 0, avant);
            ajoute_pas(s2, st2, 3, 2, avant);
            for (const tatome& t : l.atomes)
                ajoute_pas(s2, st2, 2 * (t.u == l.x ? 0 : 1) + t.cote_u, 2 * (t.v == l.x ? 0 : 1) + t.cote_v,
                           code_de(t.sorte));
            const tfermeture f2(s2, st2, 4);
            for (int k = 0; k < 4; ++k) q[static_cast<std::size_t>(k)] = f2.code(paires[k][0], 2 + paires[k][1]);
            ajoute(premiers, q, l);
            continue;
        }
        const bool a_faible = std::any_of(q.begin(), q.end(), faible);
        if (!a_faible) {
            ajoute(premiers, q, l);
            continue;
        }
        // The strict part first with the others' strict parts, the weak after all of them.
        tquadruple fort = q;
        for (code_relation& c : fort)
            if (faible(c)) c = blanc_rel;
        fort = ferme(fort);
        if (std::any_of(fort.begin(), fort.end(), [](code_relation c) { return c != blanc_rel; }))
            ajoute(premiers, fort, l);
        ajoute(seconds, q, l);
    }
    r.entrees = f.coherente ? ordonne(std::move(premiers), std::move(seconds)) : std::move(premiers);
    return r;
}

}  // namespace virol

/*
 * Holds the catalogue of patterns as text and turns it into variant strings, menu labels and
 * declarations. The rows are written with a and b; on first use catalogue() rewrites them with "."
 * and ":" and sorts them into one list per pattern, which variantes hands out by reference.
 * lit_variante goes the other way and puts two chosen letters into such a string. Three small
 * arrays link pattern numbers to groups and must agree with one another.
 */
#include "patterns/table_patrons.h"

namespace virol {

namespace {

// forme tells which element each of the four points belongs to: in pattern 9, "baab" goes with b-,
// a-, a+, b+ in that order. It must be exactly four letters, because lit_variante cuts the variant
// after the fourth character. In modele, two spaces separate independent chains.
struct tligne {
    int numero;
    const char* forme;  // a and b name the first and the second element
    const char* modele;
};

// One row per variant, in the order the labelling dialog lists them.
constexpr tligne table[] = {
    {1, "abab", "a-==b-<<a+==b+"},
    {2, "abab", "a-==b-<<a+<<b+"},
    {2, "abba", "a-==b-<<b+<<a+"},
    {3, "abab", "a-==b-<<a+<=b+"},
    {3, "abba", "a-==b-<<b+<=a+"},
    {4, "abab", "a-<<b-<<a+==b+"},
    {4, "baab", "b-<<a-<<a+==b+"},
    {5, "abab", "a-<=b-<<a+==b+"},
    {5, "baab", "b-<=a-<<a+==b+"},
    {6, "abab", "a-==b-<<a+  b-<<b+"},
    {7, "abab", "a-<<a+==b+  b-<<b+"},
    {8, "aabb", "a-<<a+==b-<<b+"},
    {8, "baba", "b-<<a-==b+<<a+"},
    {9, "aabb", "a-<<a+<<b-<<b+"},
    {9, "abab", "a-<<b-<<a+<<b+"},
    {9, "baab", "b-<<a-<<a+<<b+"},
    {9, "abba", "a-<<b-<<b+<<a+"},
    {9, "baba", "b-<<a-<<b+<<a+"},
    {9, "bbaa", "b-<<b+<<a-<<a+"},
    {10, "abab", "a-<=b-<<a+<<b+"},
    {10, "baab", "b-<=a-<<a+<<b+"},
    {10, "abba", "a-<=b-<<b+<<a+"},
    {10, "baba", "b-<=a-<<b+<<a+"},
    {11, "aabb", "a-<<a+<=b-<<b+"},
    {11, "abab", "a-<<b-<=a+<<b+"},
    {11, "baba", "b-<<a-<=b+<<a+"},
    {11, "bbaa", "b-<<b+<=a-<<a+"},
    {12, "abab", "a-<<b-<<a+<=b+"},
    {12, "baab", "b-<<a-<<a+<=b+"},
    {12, "abba", "a-<<b-<<b+<=a+"},
    {12, "baba", "b-<<a-<<b+<=a+"},
    {13, "abab", "a-<=b-<=a+<<b+"},
    {13, "baba", "b-<=a-<=b+<<a+"},
    {14, "abab", "a-<=b-<<a+<=b+"},
    {14, "baab", "b-<=a-<<a+<=b+"},
    {14, "abba", "a-<=b-<<b+<=a+"},
    {14, "baba", "b-<=a-<<b+<=a+"},
    {15, "abab", "a-<<b-<=a+<=b+"},
    {15, "baba", "b-<<a-<=b+<=a+"},
    {16, "abab", "a-<=b-<=a+<=b+  a-<<a+  b-<<b+"},
    {16, "baba", "b-<=a-<=b+<=a+  b-<<b+  a-<<a+"},
    {17, "abab", "a-<<a+  b-<<b+"},
    {18, "abab", "a-<<a+  b-<<b+  a-<<b+"},
    {18, "baba", "b-<<b+  a-<<a+  b-<<a+"},
    {19, "abab", "a-<<a+  b-<<b+  a-<=b+"},
    {19, "baba", "b-<<b+  a-<<a+  b-<=a+"},
    {20, "aabb", "a-<<a+  a-<<b-<<b+"},
    {20, "bbaa", "b-<<b+  b-<<a-<<a+"},
    {21, "aabb", "a-<<a+  a-<=b-<<b+"},
    {21, "bbaa", "b-<<b+  b-<=a-<<a+"},
    {22, "aabb", "a-<<a+<<b+  b-<<b+"},
    {22, "bbaa", "b-<<b+<<a+  a-<<a+"},
    {23, "aabb", "a-<<a+<=b+  b-<<b+"},
    {23, "bbaa", "b-<<b+<=a+  a-<<a+"},
    {24, "aabb", "a-<<a+<<b+  a-<<b-<<b+"},
    {24, "bbaa", "b-<<b+<<a+  b-<<a-<<a+"},
    {25, "aabb", "a-<<a+<<b+  a-<=b-<<b+"},
    {25, "bbaa", "b-<<b+<<a+  b-<=a-<<a+"},
    {26, "aabb", "a-<<a+<=b+  a-<<b-<<b+"},
    {26, "bbaa", "b-<<b+<=a+  b-<<a-<<a+"},
    {27, "aabb", "a-<<a+<=b+  a-<=b-<<b+"},
    {27, "bbaa", "b-<<b+<=a+  b-<=a-<<a+"},
    {28, "abab", "a-<<a+  b-<<b+  a-<<b+  b-<<a+"},
    {29, "abab", "a-<<a+  b-<<b+  a-<=b+  b-<<a+"},
    {29, "baba", "b-<<b+  a-<<a+  b-<=a+  a-<<b+"},
    {30, "abab", "a-<<a+  b-<<b+  a-<=b+  b-<=a+"},
    {31, "abba", "a-<<b-<<a+  b-<<b+"},
    {31, "baab", "b-<<a-<<b+  a-<<a+"},
    {32, "abba", "a-<=b-<<a+  b-<<b+"},
    {32, "baab", "b-<=a-<<b+  a-<<a+"},
    {33, "abba", "a-<<b-<=a+  b-<<b+"},
    {33, "baab", "b-<<a-<=b+  a-<<a+"},
    {34, "abba", "a-<=b-<=a+  b-<<b+  a-<<a+"},
    {34, "baab", "b-<=a-<=b+  a-<<a+  b-<<b+"},
    {35, "baba", "a-<<b+<<a+  b-<<b+"},
    {35, "abab", "b-<<a+<<b+  a-<<a+"},
    {36, "baba", "a-<<b+<=a+  b-<<b+"},
    {36, "abab", "b-<<a+<=b+  a-<<a+"},
    {37, "baba", "a-<=b+<<a+  b-<<b+"},
    {37, "abab", "b-<=a+<<b+  a-<<a+"},
    {38, "baba", "a-<=b+<=a+  b-<<b+  a-<<a+"},
    {38, "abab", "b-<=a+<=b+  a-<<a+  b-<<b+"},
};

// Without the strict-interval option these patterns drop the parts that restate an
// element's own order, so that the pictures without arcs say no more than the text.
struct tlache {
    int numero;
    // Index 0 replaces the pattern's first row in the table and index 1 its second, so swapping
    // those rows there means swapping these too.
    const char* modele[2];
};
constexpr tlache modeles_laches[] = {
    {16, {"a-<=b-<=a+<=b+", "b-<=a-<=b+<=a+"}},
    {34, {"a-<=b-<=a+  b-<<b+", "b-<=a-<=b+  a-<<a+"}},
    {38, {"a-<=b+<=a+  b-<<b+", "b-<=a+<=b+  a-<<a+"}},
};

// First pattern and number of patterns for each group. The groups are consecutive runs, so a
// group's first number plus its count is the next group's first: group 7 starts at 9 and has 8
// patterns, and group 8 starts at 17.
constexpr std::uint8_t premiers[nb_groupes] = {1, 2, 4, 6, 7, 8, 9, 17, 18, 20, 22, 24, 28, 31, 35};
constexpr std::uint8_t nombres[nb_groupes] = {1, 2, 2, 1, 1, 1, 8, 1, 2, 2, 2, 4, 3, 4, 4};
// The reverse lookup, from pattern to group; it must change together with the two arrays above.
constexpr std::uint8_t groupes[nb_patrons] = {1,  2,  2,  3,  3,  4,  5,  6,  7,  7,  7,  7,  7,
                                              7,  7,  7,  8,  9,  9,  10, 10, 11, 11, 12, 12, 12,
                                              12, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15};

// rang is the row's place among the rows of its own pattern, from 0. It serves as an index only
// for the patterns in modeles_laches, which have two rows each, so longer lists do not run past
// modele[1].
const char* modele_retenu(const tligne& l, int rang) {
    if (!intervalle_strict)
        for (const auto& m : modeles_laches)
            if (m.numero == l.numero) return m.modele[rang];
    return l.modele;
}

// The first row of pattern 1 becomes ".:.:.-==:-<<.+==:+": the shape first, then the declaration,
// with no separator. Signs, relations and spaces are copied as they are.
std::string variante_de(const char* forme, const char* modele) {
    std::string v;
    for (const char* p = forme; *p; ++p) v += *p == 'a' ? '.' : ':';
    for (const char* p = modele; *p; ++p) v += *p == 'a' ? '.' : *p == 'b' ? ':' : *p;
    return v;
}

using tcatalogue = std::array<std::vector<std::string>, nb_patrons>;

// The local static is filled by the first call and not changed afterwards, so the references that
// variantes returns stay valid while the program runs.
const tcatalogue& catalogue() {
    static const tcatalogue c = [] {
        tcatalogue r;
        for (const auto& l : table) {
            auto& liste = r[static_cast<std::size_t>(l.numero - 1)];
            // The size of the list before the insertion is the rank of this row within its
            // pattern, so the order of the rows in the table decides both the order of the
            // variants and which loose model is taken.
            liste.push_back(variante_de(l.forme, modele_retenu(l, static_cast<int>(liste.size()))));
        }
        return r;
    }();
    return c;
}

}  // namespace

const std::vector<std::string>& variantes(int numero) {
    // An out-of-range number needs a list that outlives the call, since the result is a reference.
    static const std::vector<std::string> aucune;
    if (numero < 1 || numero > nb_patrons) return aucune;
    return catalogue()[static_cast<std::size_t>(numero - 1)];
}

int premier_patron(int groupe) { return groupe >= 1 && groupe <= nb_groupes ? premiers[groupe - 1] : 0; }

int nombre_patrons(int groupe) { return groupe >= 1 && groupe <= nb_groupes ? nombres[groupe - 1] : 0; }

int groupe_patron(int numero) { return numero >= 1 && numero <= nb_patrons ? groupes[numero - 1] : 0; }

// Pattern 13 is in group 7, which starts at 9, so its label is "G" followed by 13 - 9 + 1, "G5".
// Pattern 17 is alone in group 8 and gives "H". A number outside the catalogue gives an empty
// text.
std::string libelle_menu(int numero) {
    const int g = groupe_patron(numero);
    if (g == 0) return {};
    std::string s(1, static_cast<char>('A' + g - 1));
    // A group of one pattern shows its letter alone.
    if (nombre_patrons(g) > 1) s += std::to_string(numero - premier_patron(g) + 1);
    return s;
}

// With the letters A and B, ".:.:.-==:-<<.+==:+" gives "ABAB" and "A-==B-<<A+==B+". Each character
// is replaced at most once, so a letter just put in is not taken for a placeholder.
tvariante_lue lit_variante(std::string_view variante, char premier, char second) {
    auto remplace = [&](std::string_view morceau) {
        std::string s(morceau);
        for (char& ch : s) {
            if (ch == '.')
                ch = premier;
            else if (ch == ':')
                ch = second;
        }
        return s;
    };
    // A text shorter than four characters goes whole into libelles and leaves declaration empty;
    // without the limit, substr(4) would throw on it.
    const std::size_t n = variante.size() < 4 ? variante.size() : 4;
    return {remplace(variante.substr(0, n)), remplace(variante.substr(n))};
}

}  // namespace virol

/*
 * Checks UTF-8 text, brings it to one canonical spelling, and cleans and compares the names of
 * units. The byte rules are all in sequence_utf8: est_utf8 walks a text with it, and forme_nfc
 * decodes only a text that passed that walk. forme_nfc then decomposes each character, sorts the
 * marks and recomposes them, in that order. Names are compared as nom_propre leaves them. The one
 * state kept between calls is the sorted table of pairs inside composee.
 */
#include "model/noms_elements.h"

#include "model/donnees_nfc.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace virol {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0.
std::size_t sequence_utf8(std::string_view s, std::size_t i) {
    // A plain char may be signed, and a byte such as 0xC3 would then compare as negative.
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = o(i);
    if (c < 0x80) return 1;
    std::size_t n;
    // The second byte's range narrows for four lead bytes. After E0, anything under A0 is overlong
    // (E0 9F BF would be U+07FF), as is anything under 90 after F0; after ED, A0 would begin the
    // surrogates, and after F4, 90 would pass U+10FFFF.
    unsigned min_second = 0x80, max_second = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) min_second = 0xA0;
        if (c == 0xED) max_second = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) min_second = 0x90;
        if (c == 0xF4) max_second = 0x8F;
    } else {
        return 0;
    }
    // Tested before any following byte is read, so a sequence cut off by the end of the text gives
    // 0.
    if (i + n > s.size()) return 0;
    if (o(i + 1) < min_second || o(i + 1) > max_second) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (o(i + k) < 0x80 || o(i + k) > 0xBF) return 0;
    return n;
}

// ---- canonical composition ------------------------------------------------------------------

// Hangul syllables are made of their jamo by arithmetic, not by the tables.
constexpr char32_t s0 = 0xAC00, l0 = 0x1100, v0 = 0x1161, t0 = 0x11A7;
constexpr char32_t nl = 19, nv = 21, nt = 28, ns = nl * nv * nt;

// The canonical class of c, 0 for a starter. The ranges must be sorted and disjoint: the last one
// that begins at or before c is then the only one that can hold it.
int classe(char32_t c) {
    if (c < 0x300) return 0;
    const auto* fin = std::end(nfc::classes);
    const auto* it = std::upper_bound(std::begin(nfc::classes), fin, c,
                                      [](char32_t v, const nfc::tclasse& k) { return v < k.premier; });
    if (it == std::begin(nfc::classes)) return 0;
    --it;
    return c <= it->dernier ? it->classe : 0;
}

const nfc::tdecomposition* decomposition(char32_t c) {
    const auto* fin = std::end(nfc::decompositions);
    const auto* it = std::lower_bound(std::begin(nfc::decompositions), fin, c,
                                      [](const nfc::tdecomposition& d, char32_t v) { return d.point < v; });
    return it != fin && it->point == c ? it : nullptr;
}

// Appends c fully decomposed. The tables nest at most a few levels deep.
void decompose(char32_t c, std::vector<char32_t>& r) {
    // U+AC01 has i = 1, giving U+1100, U+1161 and U+11A8; U+AC00 has i = 0, and its zero remainder
    // means no final jamo.
    if (c >= s0 && c < s0 + ns) {
        const char32_t i = c - s0;
        r.push_back(l0 + i / (nv * nt));
        r.push_back(v0 + (i % (nv * nt)) / nt);
        if (i % nt) r.push_back(t0 + i % nt);
        return;
    }
    if (const nfc::tdecomposition* d = decomposition(c)) {
        decompose(d->premier, r);
        // A zero second marks a character that decomposes to a single other one.
        if (d->second) decompose(d->second, r);
        return;
    }
    r.push_back(c);
}

// The primary composite of a and b, or 0.
char32_t composee(char32_t a, char32_t b) {
    if (a >= l0 && a < l0 + nl && b >= v0 && b < v0 + nv) return s0 + ((a - l0) * nv + (b - v0)) * nt;
    // Only a syllable still without a final takes one; t0 itself stands for no final, hence the
    // strict b > t0.
    if (a >= s0 && a < s0 + ns && (a - s0) % nt == 0 && b > t0 && b < t0 + nt) return a + (b - t0);
    struct tpaire {
        char32_t premier, second, point;
    };
    // The decompositions are sorted by the composed character, so the search by pair needs its own
    // index, built once at the first call.
    static const std::vector<tpaire> paires = [] {
        std::vector<tpaire> v;
        for (const nfc::tdecomposition& d : nfc::decompositions)
            if (d.compose) v.push_back({d.premier, d.second, d.point});
        std::sort(v.begin(), v.end(), [](const tpaire& x, const tpaire& y) {
            return x.premier != y.premier ? x.premier < y.premier : x.second < y.second;
        });
        return v;
    }();
    const auto it =
        std::lower_bound(paires.begin(), paires.end(), tpaire{a, b, 0}, [](const tpaire& x, const tpaire& y) {
            return x.premier != y.premier ? x.premier < y.premier : x.second < y.second;
        });
    return it != paires.end() && it->premier == a && it->second == b ? it->point : 0;
}

// Writes the shortest form, the only one sequence_utf8 accepts: U+20AC becomes E2 82 AC.
void ajoute_utf8(std::string& r, char32_t c) {
    if (c < 0x80) {
        r += static_cast<char>(c);
    } else if (c < 0x800) {
        r += static_cast<char>(0xC0 | (c >> 6));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        r += static_cast<char>(0xE0 | (c >> 12));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (c >> 18));
        r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string forme_nfc(std::string_view texte) {
    // Below U+0300 (0xCC starts its UTF-8) every character is its own composition and none
    // composes with the next: tools/genere_nfc.py checks it.
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return static_cast<unsigned char>(c) < 0xCC; }) ||
        !est_utf8(texte))
        return std::string(texte);
    std::vector<char32_t> d;
    for (std::size_t i = 0; i < texte.size();) {
        // est_utf8 has accepted the whole text, so n is 1 to 4: the loop advances and reads no
        // byte past the end.
        const std::size_t n = sequence_utf8(texte, i);
        const auto o = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(texte[i + k])); };
        const char32_t c = n == 1   ? o(0)
                           : n == 2 ? (o(0) & 0x1F) << 6 | (o(1) & 0x3F)
                           : n == 3 ? (o(0) & 0x0F) << 12 | (o(1) & 0x3F) << 6 | (o(2) & 0x3F)
                                    : (o(0) & 0x07) << 18 | (o(1) & 0x3F) << 12 | (o(2) & 0x3F) << 6 | (o(3) & 0x3F);
        decompose(c, d);
        i += n;
    }
    // Canonical order: the marks between two starters sorted by class, keeping their order within one.
    for (std::size_t i = 0; i < d.size();) {
        std::size_t j = i;
        while (j < d.size() && classe(d[j]) != 0) ++j;
        if (j > i) {
            // The sort must be stable, since the order of two marks of one class is part of the
            // text. U+0301 (class 230) before U+0327 (class 202) is swapped.
            std::stable_sort(d.begin() + static_cast<std::ptrdiff_t>(i), d.begin() + static_cast<std::ptrdiff_t>(j),
                             [](char32_t a, char32_t b) { return classe(a) < classe(b); });
            i = j;
        } else {
            ++i;
        }
    }
    // Each mark joins the last starter unless a mark of its class or a starter stands between.
    std::vector<char32_t> c;
    c.reserve(d.size());
    std::size_t starter = 0;
    bool a_starter = false;
    int derniere = 256;
    for (const char32_t x : d) {
        const int k = classe(x);
        // derniere is the class of the last character kept. At 0 nothing stands between the
        // starter and x, so two starters can join too, as the jamo do.
        if (a_starter && (derniere < k || derniere == 0))
            if (const char32_t p = composee(c[starter], x)) {
                c[starter] = p;
                // An absorbed mark leaves derniere alone, so the next one can still join: e,
                // U+0302, U+0301 become ê, then U+1EBF.
                continue;
            }
        if (k == 0) {
            starter = c.size();
            a_starter = true;
        }
        derniere = k;
        c.push_back(x);
    }
    std::string r;
    r.reserve(texte.size());
    for (const char32_t x : c) ajoute_utf8(r, x);
    return r;
}

std::string legende_noms(const tnoms_elements& noms, std::string_view texte) {
    std::string r;
    std::uint32_t vus = 0;
    // Written as i + 1 so that an empty text does not wrap size() - 1.
    for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
        const char l = texte[i];
        if (l < 'A' || l > 'Z' || (texte[i + 1] != '-' && texte[i + 1] != '+')) continue;
        const int e = l - 'A';
        if (vus & (1u << e) || static_cast<std::size_t>(e) >= noms.size()) continue;
        // One bit per letter, set even when the letter has no name; "A-B+A+" gives A one line at
        // most.
        vus |= 1u << e;
        const std::string& nom = noms[static_cast<std::size_t>(e)];
        if (nom.empty()) continue;
        if (!r.empty()) r += '\n';
        r += l;
        r += " : ";
        r += nom;
    }
    return r;
}

std::string defaut_noms_unites(const tnoms_elements& noms) {
    std::unordered_map<std::string, std::size_t> vus;
    vus.reserve(noms.size());
    for (std::size_t u = 0; u < noms.size(); ++u) {
        std::string nom = nom_propre(noms[u]);
        if (nom.empty()) return "l'unité n°" + std::to_string(u + 1) + " n'a pas de nom";
        // On a duplicate, place is the first bearer of the name; the message reads the name from
        // there because nom has been moved from.
        const auto [place, nouveau] = vus.emplace(std::move(nom), u);
        if (!nouveau)
            return "les unités n°" + std::to_string(place->second + 1) + " et n°" + std::to_string(u + 1) +
                   " portent le même nom : " + place->first;
    }
    return {};
}

bool est_utf8(std::string_view octets) {
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t n = sequence_utf8(octets, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string nom_propre(std::string_view nom) {
    // Decided once for the whole name: a single invalid byte makes every byte from 0x80 up read as
    // Latin-1.
    const bool utf8 = est_utf8(nom);
    std::string r;
    r.reserve(nom.size());
    for (const char ch : nom) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            r += ' ';
        } else if (c < 0x80 || utf8) {
            r += ch;
        } else {
            // Latin-1: U+0080..U+00FF in two bytes; the C1 controls become blanks.
            if (c < 0xA0) {
                r += ' ';
                continue;
            }
            // Byte E9 becomes C3 A9.
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    const auto blanc = [](char c) { return c == ' '; };
    // A name made only of blanks ends with fin and debut both 0 and comes back empty, which
    // defaut_noms_unites reports as unnamed.
    std::size_t fin = r.size();
    while (fin > 0 && blanc(r[fin - 1])) --fin;
    std::size_t debut = 0;
    while (debut < fin && blanc(r[debut])) ++debut;
    return r.substr(debut, fin - debut);
}

}  // namespace virol

/*
 * Checks octets for valid UTF-8, brings a raw name to the one-line form that is stored, and lists
 * the named elements a text mentions. nom_propre asks est_utf8 once about the whole name, and that
 * single answer decides how its bytes from 0x80 up are read. No state is kept between calls.
 */
#include "model/noms_elements.h"

#include <cstdint>

namespace virol {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0.
std::size_t sequence_utf8(std::string_view s, std::size_t i) {
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = o(i);
    if (c < 0x80) return 1;
    std::size_t n;
    // The second byte's range narrows after four lead bytes: E0 and F0 raise its start, which
    // shuts out overlong forms, ED lowers its end to shut out surrogates, and F4 lowers it to stop
    // at U+10FFFF.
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
    if (i + n > s.size()) return 0;
    if (o(i + 1) < min_second || o(i + 1) > max_second) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (o(i + k) < 0x80 || o(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string legende_noms(const tnoms_elements& noms, std::string_view texte) {
    std::string r;
    std::uint32_t vus = 0;
    for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
        const char l = texte[i];
        if (l < 'A' || l > 'Z' || (texte[i + 1] != '-' && texte[i + 1] != '+')) continue;
        const int e = l - 'A';
        // One bit per letter, set even for an element without a name: a later A- or A+ adds no
        // second line.
        if (vus & (1u << e)) continue;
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

bool est_utf8(std::string_view octets) {
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t n = sequence_utf8(octets, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string nom_propre(std::string_view nom) {
    // A single invalid byte makes the whole name Latin-1, its valid sequences included.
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
            // 0xE9 (é) gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    const auto blanc = [](char c) { return c == ' '; };
    std::size_t fin = r.size();
    while (fin > 0 && blanc(r[fin - 1])) --fin;
    std::size_t debut = 0;
    while (debut < fin && blanc(r[debut])) ++debut;
    return r.substr(debut, fin - debut);
}

}  // namespace virol

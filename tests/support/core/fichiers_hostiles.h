// Model files that are large or hostile, made in memory so that the tests and the benchmark
// build the same ones at any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace virol::essai {

// Every pair X < Y of letters: X-<<X+<<Y-<<Y+, 325 declarations over the 26 elements.
inline std::vector<std::string> declarations_chaine() {
    std::vector<std::string> d;
    for (char x = 'A'; x <= 'Z'; ++x)
        for (char y = static_cast<char>(x + 1); y <= 'Z'; ++y)
            d.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
    return d;
}

// The section "Modele" with n entries of the chain, in turn; keys in the case given by
// majuscules ("PATRON 0 NUMERO") or as the program writes them.
inline std::string section_chaine(std::size_t n, bool majuscules = false, std::size_t premier = 0) {
    const auto d = declarations_chaine();
    const std::string patron = majuscules ? "PATRON " : "Patron ";
    std::string r = majuscules ? "[MODELE]\r\n" : "[Modele]\r\n";
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& v = d[(premier + i) % d.size()];
        const std::string k = patron + std::to_string(i);
        r.append(k).append(majuscules ? " NUMERO=9\r\n" : " numero=9\r\n");
        r.append(k).append(majuscules ? " LIBELLES=" : " libelles=").append({v[0], v[0], v[8], v[8]}).append("\r\n");
        r.append(k).append(majuscules ? " VALEUR=" : " valeur=").append(v).append("\r\n");
    }
    return r;
}

// One entry whose declaration string is the whole chain joined, repeated to about that size.
inline std::string valeur_geante(std::size_t octets) {
    const auto d = declarations_chaine();
    std::string v;
    for (std::size_t i = 0; v.size() < octets; ++i) {
        if (!v.empty()) v += "  ";
        v += d[i % d.size()];
    }
    return "[Modele]\r\nPatron 0 numero=1\r\nPatron 0 libelles=ABAB\r\nPatron 0 valeur=" + v + "\r\n";
}

// Junk of every byte but NUL, lines of random length, then a real section of two entries.
inline std::string bruit(std::size_t octets, std::uint32_t graine = 1) {
    std::string r;
    r.reserve(octets + 200);
    std::uint32_t x = graine;
    while (r.size() < octets) {
        x = x * 1664525u + 1013904223u;  // same bytes on every machine
        r += static_cast<char>(1 + (x >> 24) % 255);
    }
    return r +
           "\n[Modele]\nPatron 0 numero=9\nPatron 0 valeur=A-<<A+<<B-<<B+\nPatron 1 numero=4\n"
           "Patron 1 valeur=C-<<A-<<A+==C+\n";
}

// What an editor saving "as Unicode" makes of a text: a byte order mark, then two bytes a character.
inline std::string utf16(const std::string& texte) {
    std::string r = "\xFF\xFE";
    for (const char c : texte) {
        r += c;
        r += '\0';
    }
    return r;
}

}  // namespace virol::essai

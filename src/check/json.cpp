/*
 * Appends strings and integers to a caller's buffer as JSON values; separators and structure are
 * left to the caller. Text comes in by two routes, one taking each byte as a Latin-1 code point,
 * the other decoding UTF-8 and falling back to Latin-1 for a byte that starts no well-formed
 * sequence. Both end in the same escaping and encoding step, so the output is valid UTF-8 whatever
 * the input bytes.
 */
#include "check/json.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace virol {

namespace {

// Does not check c: callers must pass at most 0x10FFFF and no surrogate, which decode_utf8 and
// single bytes both ensure.
void ajoute_point(std::string& r, std::uint32_t c) {
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"': r += "\\\""; return;
    case '\\': r += "\\\\"; return;
    case '\n': r += "\\n"; return;
    case '\r': r += "\\r"; return;
    case '\t': r += "\\t"; return;
    default: break;
    }
    if (c < 0x20) {
        r += "\\u00";
        r += hex[c >> 4];
        r += hex[c & 0xF];
    } else if (c < 0x80) {
        r += static_cast<char>(c);
    } else if (c < 0x800) {
        // 0xE9 becomes the bytes 0xC3 0xA9: the top bits, 3, go in the first and the low six,
        // 0x29, in the second.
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

// The code point of a well-formed UTF-8 sequence at the start of s and its length, or 0.
std::size_t decode_utf8(std::string_view s, std::uint32_t& c) {
    // s must not be empty, since its first byte is read at once. c may be overwritten even when
    // the result is 0.
    const auto o = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b = o(0);
    std::size_t n = 0;
    std::uint32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
        min = 0x10000;
    } else
        return 0;
    // Must come before the loop, which reads up to byte n - 1.
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((o(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (o(i) & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the last code point: E0 80 80 decodes to
    // 0, below the 0x800 that three bytes require.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

void ajoute_texte_json_latin1(std::string& r, std::string_view octets) {
    r += '"';
    // Runs of plain characters go in one append.
    while (!octets.empty()) {
        std::size_t n = 0;
        while (n < octets.size()) {
            const auto c = static_cast<std::uint8_t>(octets[n]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++n;
        }
        r.append(octets.data(), n);
        if (n == octets.size()) break;
        ajoute_point(r, static_cast<std::uint8_t>(octets[n]));
        // Drops the run and the one byte just written after it.
        octets.remove_prefix(n + 1);
    }
    r += '"';
}

void ajoute_texte_json_utf8(std::string& r, std::string_view octets) {
    r += '"';
    while (!octets.empty()) {
        std::uint32_t c = static_cast<std::uint8_t>(octets.front());
        std::size_t n = 1;
        std::uint32_t d = 0;
        if (c >= 0x80) {
            // On failure c and n keep the single byte, so decoding resumes at the very next one
            // and the loop always advances.
            if (const std::size_t m = decode_utf8(octets, d)) {
                c = d;
                n = m;
            }
        }
        ajoute_point(r, c);
        octets.remove_prefix(n);
    }
    r += '"';
}

std::string texte_json_latin1(std::string_view octets) {
    std::string r;
    r.reserve(octets.size() + 2);
    ajoute_texte_json_latin1(r, octets);
    return r;
}

std::string texte_json_utf8(std::string_view octets) {
    std::string r;
    r.reserve(octets.size() + 2);
    ajoute_texte_json_utf8(r, octets);
    return r;
}

void ajoute_nombre_json(std::string& r, std::int64_t n) {
    // The longest 64-bit value, with its sign, takes 20 characters, so to_chars cannot run out of
    // room.
    std::array<char, 24> t{};
    const auto fin = std::to_chars(t.data(), t.data() + t.size(), n).ptr;
    r.append(t.data(), static_cast<std::size_t>(fin - t.data()));
}

}  // namespace virol

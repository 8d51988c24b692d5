/*
 * Converts Latin-1 bytes to UTF-8: ASCII passes unchanged, and any other byte becomes two, so 0xE9
 * gives 0xC3 0xA9.
 */
#include "model/entree_modele.h"

namespace virol {

std::string texte_modele(std::string_view octets) {
    std::string r;
    r.reserve(octets.size());
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            r += c;
        } else {
            r += static_cast<char>(0xC0 | (b >> 6));
            r += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return r;
}

}  // namespace virol

// Endpoints, relation codes, relation marks and the cutting of declaration strings:
// the small vocabulary in which every model entry speaks about time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

using code_relation = std::uint8_t;

inline constexpr code_relation blanc_rel = 0x20;      // nothing known
inline constexpr code_relation avant = 0x3C;          // "<"
inline constexpr code_relation simultane = 0x3D;      // "="
inline constexpr code_relation apres = 0x3E;          // ">"
inline constexpr code_relation avant_ou_egal = 0x8B;  // "<="
inline constexpr code_relation apres_ou_egal = 0x9B;  // ">="
inline constexpr code_relation indetermine = 0x3F;    // "?"

inline constexpr int nb_elements = 26;
inline constexpr int nb_bornes = 52;

// "A-", "Z+": at least two characters, an upper-case letter then "-" or "+".
bool est_borne(std::string_view nom);
// 2 * (letter - 'A') + 1 for "-", + 0 for "+"; only for names that pass est_borne.
int indice_de_borne(std::string_view nom);
// The two-character name of index 0..51 (0 is A+, 1 is A-).
std::string borne_de_indice(int indice);

bool est_code_relation(code_relation c);
code_relation converse(code_relation c);
// The code of a two-character mark; a doubled character that is no relation code is returned as is.
code_relation code_de_marque(char c1, char c2);
// "<<", "==", ">>", "<=", ">=", "??", "  "; for another byte, that byte twice.
std::string marque_de_code(code_relation c);

struct triplet_declaration {
    std::string p;  // characters 1 and 2 of the window, not checked
    code_relation code;
    std::string q;  // characters 5 and 6 of the window
    friend bool operator==(const triplet_declaration&, const triplet_declaration&) = default;
};

// Windows of 6 characters stepping by 4; a window whose mark is blank gives nothing.
std::vector<triplet_declaration> decoupe(std::string_view declaration);

}  // namespace virol

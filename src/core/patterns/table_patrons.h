// The catalogue of the 38 patterns: their variant strings ("." first element, ":" second,
// four shape letters then the declaration template) and the 15 groups of the menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

inline constexpr int nb_patrons = 38;
inline constexpr int nb_groupes = 15;
inline constexpr bool intervalle_strict = true;

// Built once on first use, constant afterwards. numero 1 to 38; an empty list otherwise.
const std::vector<std::string>& variantes(int numero);

// Group tables, 1-based through the helpers below.
int premier_patron(int groupe);  // group 1..15
int nombre_patrons(int groupe);  // group 1..15
int groupe_patron(int numero);   // pattern 1..38, 0 outside

// Menu label of a pattern: "A", "B1", ..., "O4".
std::string libelle_menu(int numero);

// A variant string read with a first and a second element letter.
struct tvariante_lue {
    std::string libelles;     // the four shape characters with the letters put in
    std::string declaration;  // characters 5 to the end with the letters put in
};
tvariante_lue lit_variante(std::string_view variante, char premier, char second);

}  // namespace virol

// The names given to the elements A to Z: one line of UTF-8 each, empty for an element that has none.
#pragma once

#include "engine/bornes.h"

#include <array>
#include <string>
#include <string_view>

namespace virol {

using tnoms_elements = std::array<std::string, nb_elements>;

// What a name becomes once stored: bytes that are no UTF-8 read as Latin-1, line breaks and
// other control characters as blanks, no blanks at its ends; so that the model file, the JSON,
// the DOT and the GraphML files can all hold it as it is.
std::string nom_propre(std::string_view nom);

// "A : Règne d'Ælfred", one line per named element whose endpoint a text names ("A-", "B+" or
// a declaration string), in order of first appearance; empty when none is named.
std::string legende_noms(const tnoms_elements& noms, std::string_view texte);

// Valid UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool est_utf8(std::string_view octets);

// Unicode's canonical composition (NFC, the tables of Unicode 14.0.0 in donnees_nfc.h): the
// spellings of one text, "é" as one character or as "e" and a combining accent, become one.
// Text that is no UTF-8 is given back as it is.
std::string forme_nfc(std::string_view texte);

}  // namespace virol

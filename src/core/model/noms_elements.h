// The names of a model's units, one line of UTF-8 each. A model of 26 letters or fewer has the
// letters A to Z as its units, 26 slots each empty or naming its letter; a model beyond the
// letters has n units, each named, every name distinct: a unit's name is its identity there.
#pragma once

#include "engine/bornes.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

// One name per unit, in the model's order.
struct tnoms_elements : std::vector<std::string> {
    // A letter model's: 26 slots, none named.
    tnoms_elements() : std::vector<std::string>(nb_elements) {}
    // n slots, none named.
    explicit tnoms_elements(std::size_t n) : std::vector<std::string>(n) {}
    // These names; up to 26, those of the first letters, the others unnamed.
    tnoms_elements(std::initializer_list<std::string> noms) : std::vector<std::string>(noms) {
        if (size() < nb_elements) resize(nb_elements);
    }
};

// A letter model's names: 26 slots, none named.
inline tnoms_elements noms_lettres() { return {}; }

// Why these names cannot be the units of a model beyond the letters (more than 26 of them), in
// French, naming the unit by its number from 1: one without a name, or two with one name. Empty
// when they can. The names are taken as nom_propre leaves them.
std::string defaut_noms_unites(const tnoms_elements& noms);

// What a name becomes once stored: bytes that are no UTF-8 read as Latin-1, line breaks and
// other control characters as blanks, no blanks at its ends; so that the model file, the JSON,
// the DOT and the GraphML files can all hold it as it is.
std::string nom_propre(std::string_view nom);

// "A : Règne d'Ælfred", one line per named letter whose endpoint a text names ("A-", "B+" or
// a declaration string), in order of first appearance; empty when none is named.
std::string legende_noms(const tnoms_elements& noms, std::string_view texte);

// Valid UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool est_utf8(std::string_view octets);

// Unicode's canonical composition (NFC, the tables of Unicode 14.0.0 in donnees_nfc.h): the
// spellings of one text, "é" as one character or as "e" and a combining accent, become one.
// Text that is no UTF-8 is given back as it is.
std::string forme_nfc(std::string_view texte);

}  // namespace virol

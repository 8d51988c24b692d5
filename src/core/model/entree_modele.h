// A model entry: the declaration string shown as the history line, and its tpatron. Both
// strings keep the model file's bytes, which are Latin-1: the replay and the checker's reports
// work on those bytes, and what is shown takes them through texte_modele.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

struct tpatron {
    std::int32_t numero = 0;
    std::string libelles;  // at most 4 characters
};

struct tentree_modele {
    std::string valeur;  // the line's text, its declaration string
    tpatron patron;
    // Beyond the letters, the letter 'A' + k of valeur and of the labels stands for the model's
    // unit unites[k]: each entry has its own alphabet (a pattern's two units, a table row's).
    // A letter past the end names no endpoint. Empty in a letter model, whose letters are its
    // units.
    std::vector<std::uint32_t> unites{};
    // The line of the table row it was made from, counted from 1; 0 for none. Never saved.
    std::uint32_t ligne = 0;
};

// A value of the model file as the program's text (UTF-8), each byte one character.
std::string texte_modele(std::string_view octets);

}  // namespace virol

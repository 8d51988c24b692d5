// A model entry: the declaration string shown as the history line, and its tpatron.
#pragma once

#include <cstdint>
#include <string>

namespace virol {

struct tpatron {
    std::int32_t numero = 0;
    std::string libelles;  // at most 4 characters
};

struct tentree_modele {
    std::string valeur;  // the line's text, its declaration string
    tpatron patron;
};

}  // namespace virol

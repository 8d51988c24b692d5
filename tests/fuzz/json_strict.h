// A strict JSON reader that only says whether a text is one well-formed JSON value in valid
// UTF-8, so that the checker's output can be validated without any library.
#pragma once

#include <string_view>

namespace virol::essai {

bool json_valide(std::string_view texte);

}  // namespace virol::essai

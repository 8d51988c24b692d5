// What the program knows about the model as a whole: whether it changed since it was last
// saved or cleared, and the file it was last read from or written to.
#pragma once

#include <string>

namespace virol {

extern bool modifie;
extern std::string fichier_courant;  // UTF-8 path, empty for a model that has no file

}  // namespace virol

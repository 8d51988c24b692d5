// Why the system refused an operation, said in French: the checker and the messages of the
// program name the cause rather than an errno.
#pragma once

#include <string>

namespace virol {

std::string raison_systeme(int erreur);

}  // namespace virol

/*
 * Holds the start state: an unchanged model with no file.
 */
#include "shell/etat_modele.h"

namespace virol {

bool modifie = false;
std::string fichier_courant;

}  // namespace virol

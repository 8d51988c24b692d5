// The history line of one entry, as the history list, the explanation window and the pattern
// copy size it and the first two draw it: "Patron n°N:" and the pattern's picture.
#pragma once

#include "model/modele.h"
#include "platform/canvas.h"

#include <cstdint>

namespace virol {

// Two thirds of the width the line is drawn at.
std::int32_t hauteur_ligne_historique(std::int32_t largeur);

// Nothing for an index with no entry; highlighted when selectionne.
void dessine_ligne_historique(canvas& c, const tmodele& modele, int index, trect rect, bool selectionne);

}  // namespace virol

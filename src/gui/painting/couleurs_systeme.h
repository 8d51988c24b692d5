// The desktop's colours under the names the drawings use: highlight, menu, window text.
#pragma once

#include "platform/canvas.h"

namespace virol {

tcouleur couleur_surbrillance();
tcouleur couleur_texte_surbrillance();
tcouleur couleur_texte_fenetre();
tcouleur couleur_menu();
tcouleur couleur_texte_menu();
tcouleur couleur_face_bouton();
tcouleur couleur_fond_liste();

// The desktop's default font, which the drawings call "MS Sans Serif", at its point size.
tpolice police_bureau(tcouleur couleur);

}  // namespace virol

/*
 * Sizes and draws one history line: background and caption first, then the pattern's picture in
 * the same rectangle.
 */
#include "widgets/ligne_historique.h"

#include "painting/couleurs_systeme.h"
#include "patterns/peintre_patron.h"
#include "platform/calcul_controle.h"

#include <string>

namespace virol {

// Multiplying first loses less to rounding: 101 gives 202 / 3 = 67, not 33 * 2 = 66.
std::int32_t hauteur_ligne_historique(std::int32_t largeur) { return produit_controle(largeur, 2) / 3; }

void dessine_ligne_historique(canvas& c, const tmodele& modele, int index, trect rect, bool selectionne) {
    if (index < 0 || static_cast<std::size_t>(index) >= modele.nombre_entrees()) return;
    const tpatron& patron = modele.entree(static_cast<std::size_t>(index)).patron;
    c.police.couleur = couleur_texte_fenetre();
    // Unselected, the fill uses the brush the caller left in the canvas.
    if (selectionne) {
        c.brosse.couleur = couleur_surbrillance();
        c.police.couleur = couleur_texte_surbrillance();
    }
    c.remplit(rect);
    c.ecrit(rect.left, rect.top, "Patron n°" + std::to_string(somme_controlee(index, 1)) + ":");
    const std::int32_t numero = patron.numero;
    // A number outside 1 to 38 is drawn as 0; a bare cast would turn 257 into 1.
    dessine_patron(numero >= 1 && numero <= 38 ? static_cast<std::uint8_t>(numero) : 0, c, rect.top, rect.left,
                   rect.right, rect.bottom, texte_modele(patron.libelles.substr(0, 4)),
                   selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
}

}  // namespace virol

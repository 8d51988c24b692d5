/*
 * Draws a single cell per call: the cases that draw nothing are sorted out first, then the
 * diagonal, then one text, an endpoint name or a relation sign, centred in the cell. Brush and
 * font live in the canvas and pass from one cell to the next: a text cell sets its font but takes
 * the brush as it finds it.
 */
#include "views/grille_precedences.h"

#include "engine/bornes.h"
#include "engine/relations.h"

namespace virol {

tdimensions_grille dimensions_uniformes(std::int32_t largeur, std::int32_t hauteur) {
    tdimensions_grille d;
    d.largeurs.fill(largeur);
    d.hauteurs.fill(hauteur);
    return d;
}

std::string borne_de_ligne(int ligne) {
    if (ligne < 1 || ligne > nb_bornes) return {};
    const int k = ligne - 1;
    return {static_cast<char>('A' + k / 2), k % 2 == 0 ? '-' : '+'};
}

std::string signe_relation(std::uint8_t code) {
    switch (code) {
    case avant_ou_egal: return "\u2264";
    case apres_ou_egal: return "\u2265";
    default: break;
    }
    if (code < 0x20) return " ";
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    // Any other byte shows as its Latin-1 character, as a one-byte font would.
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

namespace {

// The endpoint index of grid line 1..52: A- (index 1) on line 1, A+ (index 0) on line 2.
std::uint32_t indice_de_ligne(std::int32_t ligne) {
    const auto k = static_cast<std::uint32_t>(ligne - 1);
    return 2 * (k / 2) + (k % 2 == 0 ? 1 : 0);
}

}  // namespace

void dessine_grille(canvas& c, const trelations* grille, const tdimensions_grille& d, std::int32_t ACol,
                    std::int32_t ARow, trect Rect, tcouleur face_bouton) {
    if (grille == nullptr) return;
    // Tested before the sizes below are read at these indices.
    if (ACol < 0 || ARow < 0 || ACol >= nb_lignes_grille || ARow >= nb_lignes_grille) return;
    if (ACol == 0 && ARow == 0) return;
    if (d.largeurs[static_cast<std::size_t>(ACol)] <= 0 || d.hauteurs[static_cast<std::size_t>(ARow)] <= 0) return;

    if (ACol == ARow) {
        c.brosse.style = style_brosse::plein;
        c.brosse.couleur = face_bouton;
        c.remplit(Rect);
        // The header and relation cells drawn after take this colour as their background.
        c.brosse.couleur = blanc;
        return;
    }

    std::string texte;
    if (ACol == 0 || ARow == 0) {
        c.police.nom = "Arial";
        c.police.taille = 9;
        texte = borne_de_ligne(ACol == 0 ? ARow : ACol);
    } else {
        c.police.taille = 13;
        // The row is the left-hand endpoint: row 1, column 4 shows how A- stands to B+.
        texte = signe_relation(grille->relation_bornes(indice_de_ligne(ARow), indice_de_ligne(ACol)));
        c.police.nom = "Arial";
    }
    c.police.couleur = noir;
    const std::int32_t h = c.hauteur_texte(texte);
    const std::int32_t w = c.largeur_texte(texte);
    const std::int32_t x = Rect.left + ((Rect.right - Rect.left) - w) / 2;
    const std::int32_t y = Rect.top + ((Rect.bottom - Rect.top) - h) / 2;
    c.ecrit_dans(Rect, x, y, texte);
}

}  // namespace virol

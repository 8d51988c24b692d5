// The cell renderer of the precedence grid: one cell of the 53 x 53 grid of relation signs,
// drawn onto any canvas (the grid on screen, the clipboard picture).
#pragma once

#include "platform/canvas.h"

#include <array>
#include <cstdint>
#include <string>

namespace virol {

class trelations;

inline constexpr int nb_lignes_grille = 53;

// Column widths and row heights of the grid control; -1 removes a hidden line.
struct tdimensions_grille {
    std::array<std::int32_t, nb_lignes_grille> largeurs{}, hauteurs{};
};

// Every column of one width, every row of one height.
tdimensions_grille dimensions_uniformes(std::int32_t largeur, std::int32_t hauteur);

// The endpoint a grid line 1..52 stands for: "A-", "A+", "B-", ...
std::string borne_de_ligne(int ligne);

// The sign a relation code shows as, UTF-8; a blank for the blank code, so that the cell is still filled.
std::string signe_relation(std::uint8_t code);

// Draws cell (ACol, ARow) into Rect, its relation read from grille (the matrix of the letters).
// A missing matrix, the corner and the cells of hidden lines draw nothing; the diagonal leaves
// the brush white behind it.
void dessine_grille(canvas& c, const trelations* grille, const tdimensions_grille& d, std::int32_t ACol,
                    std::int32_t ARow, trect Rect, tcouleur face_bouton);

}  // namespace virol

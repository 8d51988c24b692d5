/*
 * Keeps the grid a scroll area is to show, with column widths and row heights that start uniform
 * and are then changed one by one.
 */
#include "views/grille_precedences_qt.h"

namespace virol {

tgrille_precedences::tgrille_precedences(QWidget* parent)
    : QAbstractScrollArea(parent), dimensions_(dimensions_uniformes(largeur_defaut, hauteur_defaut)) {}

// Only the pointer is kept, so the grid must outlive its use here. The update queues a repaint
// instead of painting at once.
void tgrille_precedences::fixe_grille(const tgrille* g) { grille_ = g; viewport()->update(); }
void tgrille_precedences::fixe_largeur_colonne(int col, int largeur) {
    // An index outside 0 to nb_lignes_grille - 1 is ignored, which keeps the array access in
    // range.
    if (col >= 0 && col < nb_lignes_grille) dimensions_.largeurs[static_cast<std::size_t>(col)] = largeur;
}
void tgrille_precedences::fixe_hauteur_ligne(int ligne, int hauteur) {
    if (ligne >= 0 && ligne < nb_lignes_grille) dimensions_.hauteurs[static_cast<std::size_t>(ligne)] = hauteur;
}
QRect tgrille_precedences::rect_cellule(int, int) const { return {}; }
void tgrille_precedences::paintEvent(QPaintEvent*) {}
void tgrille_precedences::resizeEvent(QResizeEvent*) {}
void tgrille_precedences::scrollContentsBy(int, int) {}
void tgrille_precedences::DrawGrid1DrawCell(canvas&, int, int, trect) {}
void tgrille_precedences::ajuste_barres() {}
int tgrille_precedences::position_colonne(int) const { return 0; }
int tgrille_precedences::position_ligne(int) const { return 0; }

}  // namespace virol

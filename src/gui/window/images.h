// The program's own pictures, drawn in code: the three tab pictures, the program's icon
// and the splash screen's background.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace virol {

// 0 the graph, 1 the precedence grid, 2 the chronology.
QIcon image_onglet(int indice);
// Three interval bars over a time axis.
QPixmap image_programme(QSize taille);
// A pale timeline under the splash screen's texts.
QPixmap image_accueil(QSize taille);

}  // namespace virol

// The Restrictions menu: one item per element, A to Z; a ticked item hides its element
// from the grid, the graph and the chronology without changing the model.
#pragma once

#include "engine/bornes.h"

#include <QAction>
#include <QPointer>

#include <array>

namespace virol {

inline constexpr int tag_restriction = 1000;  // tags 1000 to 1025

inline bool est_tag_restriction(int tag) { return tag >= tag_restriction && tag < tag_restriction + nb_elements; }

// Empty until the menu is built, and again once the main window is gone.
extern std::array<QPointer<QAction>, nb_elements> Restriction_items;

}  // namespace virol

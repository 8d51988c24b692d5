// Start-up: the forms created in their order, and their removal at the end.
#pragma once

#include "shell/choix_qt.h"

#include <memory>

namespace virol {


// The main window (whose creation runs FormCreate), then the labelling dialog, the base
// dialog and the about box, each kept in its process-wide pointer.
void cree_fiches(std::unique_ptr<tchoix> choix = nullptr);
void detruit_fiches();

// The whole start-up before the event loop: hourglass, splash screen, catalogue, forms.
void demarre();

}  // namespace virol

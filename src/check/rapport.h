// What the checker prints for a replayed model: the message pane's lines or the status text,
// or one JSON object with the entries, the conflicts, the relations, the flags and the graph.
#pragma once

#include "model/modele.h"

#include <string>

namespace virol {

// Both read the document's last rebuild.
std::string rapport_texte(const tmodele& modele);
std::string rapport_json(const tmodele& modele);

}  // namespace virol

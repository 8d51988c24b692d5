// What the checker prints for a replayed model: the message pane's lines or the status text,
// or one JSON object with the entries, the conflicts, the relations, the flags and the graph.
#pragma once

#include "model/modele.h"

#include <string>
#include <string_view>

namespace virol {

// Both read the document's last rebuild.
std::string rapport_texte(const tmodele& modele);
std::string rapport_json(const tmodele& modele);

// The same reports appended to r, which grows as one buffer.
void ajoute_rapport_texte(std::string& r, const tmodele& modele);
void ajoute_rapport_json(std::string& r, const tmodele& modele);
// The JSON object on one line, "file" first (a JSON Lines record), then the keys above.
void ajoute_ligne_json(std::string& r, const tmodele& modele, std::string_view fichier);

// A path as the text output writes it: as it is, unless a control character (a line break that
// could fake a "== " header) makes it ambiguous; then quoted as ls quotes it, 'a'$'\n''b.mod'.
std::string nom_en_texte(std::string_view chemin);

}  // namespace virol

// The checker's JSON view of the precedence graph and of the chronology bars.
#pragma once

#include <string>

namespace virol {

class tgraphe;
class tgrille;

// JSON of the graph and the chronology for the checker, appended to r; null / [] until the
// graph is built.
void ajoute_graphe_json(std::string& r, const tgraphe& g, const tgrille& m, bool construit);
void ajoute_chronologie_json(std::string& r, const tgraphe& g, const tgrille& m, bool construit);

}  // namespace virol

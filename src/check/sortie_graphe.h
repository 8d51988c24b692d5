// The checker's JSON view of the precedence graph and of the chronology bars.
#pragma once

#include <string>

namespace virol {

class tgraphe;
class tgrille;

// JSON of the graph and the chronology for the checker; null / [] until the graph is built.
std::string graphe_json(const tgraphe& g, const tgrille& m, bool construit);
std::string chronologie_json(const tgraphe& g, const tgrille& m, bool construit);

}  // namespace virol

// The model's data for other programs: the precedence graph as DOT or GraphML, the relations
// as a CSV table. Each says what the checker's JSON says, in its order.
#pragma once

#include <string>

namespace virol {

class tmodele;

// Both need the graph of the last rebuild (none when it met conflicts): check
// modele.bilan().graphe_construit first.
std::string texte_dot(const tmodele& modele);
std::string texte_graphml(const tmodele& modele);

// RFC 4180, UTF-8, CRLF: x,relation,y,x_name,y_name, one row per known relation between two
// distinct endpoints, the names empty for the elements that have none. Beyond the letters an
// endpoint is its unit's name and sign ("US 12-"), and the rows grow with the square of the
// units (1.5 GB for 3,280): the caller decides whether to ask.
std::string texte_csv(const tmodele& modele);

}  // namespace virol

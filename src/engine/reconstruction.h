// The model rebuild: replays every entry into the matrix, turns the conflict records into
// the message pane's sentences and says which grid lines to hide and whether the graph was built.
#pragma once

#include "engine/grille.h"
#include "graph/graphe.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

struct tconflit {
    int entree = 0;  // 1-based position of the entry whose replay found it
    std::string p, q;
    code_relation nouveau = blanc_rel, precedent = blanc_rel;
    std::string phrase;
};

// A contradictory model can rewrite hundreds of cells per entry again and again, so a file of a
// few thousand entries would make millions of sentences: past this many records the rest are
// only counted, and the message pane ends with one sentence that says how many.
inline constexpr std::size_t max_conflits_rapportes = 10000;

struct tbilan_reconstruction {
    std::vector<std::string> messages;          // message pane lines: each sentence, then an empty line
    std::vector<tconflit> conflits;             // the records, in report order, max_conflits_rapportes at most
    std::size_t conflits_omis = 0;              // records past that bound
    std::array<bool, nb_elements> cache{};      // grid rows/columns of element i hidden (unused or restricted)
    bool graphe_construit = false;              // no conflict: graphe.construit(grille) was called
};

// initialise, hidden flags from restrictions, graphe.vide(), replay each valeur (declare, report,
// empty the log), hidden lines; without conflict graphe.construit(grille).
tbilan_reconstruction reconstruit(tgrille& grille, tgraphe& graphe, const std::vector<std::string>& valeurs,
                                  const std::array<bool, nb_elements>& restrictions);

// One sentence then one empty line per 6-byte record of the conflict log.
std::vector<std::string> rapporte_conflits(int n, std::string_view enregistrements);

}  // namespace virol

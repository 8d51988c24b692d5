// The replay of a model: every entry's declaration string into the matrix, the conflict records
// turned into the message pane's sentences, and the grid lines to hide.
#pragma once

#include "engine/grille.h"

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

struct tbilan_rejeu {
    std::vector<std::string> messages;      // message pane lines: each sentence, then an empty line
    std::vector<tconflit> conflits;         // the records, in report order, max_conflits_rapportes at most
    std::size_t conflits_omis = 0;          // records past that bound
    std::array<bool, nb_elements> cache{};  // grid rows/columns of element i hidden (unused or restricted)
};

// initialise (on the closure while it can stand for the matrix), hidden flags from
// restrictions, replay each valeur (declare, report, empty the log), hidden lines.
tbilan_rejeu rejoue(tgrille& grille, const std::vector<std::string>& valeurs,
                    const std::array<bool, nb_elements>& restrictions);

// One sentence then one empty line per 6-byte record of the conflict log.
std::vector<std::string> rapporte_conflits(int n, std::string_view enregistrements);

}  // namespace virol

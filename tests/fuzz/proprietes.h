// What must hold after any replay, whatever the input: the fuzz targets call these checks and
// a violation stops the run at once with a trap, so the fuzzer keeps the input.
#pragma once

#include "engine/grille.h"
#include "engine/rejeu.h"
#include "graph/graphe.h"

#include <string>
#include <string_view>
#include <vector>

namespace virol::essai {

[[noreturn]] void viole(const char* quoi);
inline void exige(bool ok, const char* quoi) {
    if (!ok) viole(quoi);
}

// Some declaration poses "??" between two endpoints: the converse rule no longer holds then.
bool pose_indetermine(const std::vector<std::string>& valeurs);

// Records whole, of valid endpoints, each a change between two of the five propagating codes.
void verifie_conflits(std::string_view r);

// Codes, diagonal and element order always; with a clean replay (no conflict, no "??") also
// the converse of every cell, closure under composition and the exact used flags.
void verifie_grille(const tgrille& g, const std::vector<std::string>& valeurs, bool propre);

// The replay as the document does it (on the closure while it can stand for the matrix) gives
// what the exact replay, cell by cell from the first entry, gives: every record with its entry,
// the count of those left out, every cell and used flag, the log and the triples.
void verifie_comme_rejeu_exact(const tgrille& g, const std::vector<std::string>& valeurs,
                               const std::vector<tconflit>& conflits, std::size_t omis);

// A graph that was not built is empty. A built one is acyclic, reduced, without duplicate edges,
// keeps every declared link as a path; with a clean replay its vertices are exactly the groups of
// simultaneous visible endpoints, every edge runs to a later column, the chronology bars run
// forward and every link of the status text is one the matrix implies.
// Drawing it and its chronology must not overflow.
void verifie_graphe(const tgraphe& gr, const tgrille& g, bool construit, bool propre);

}  // namespace virol::essai

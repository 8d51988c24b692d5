// The checker's work on any number of files: folders expanded to their model files, each file
// read and replayed on its own, the reports handed out in argument order from a few threads.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/bornes.h"

namespace virol {

// What one file alone can also be written as, in place of the report.
enum class tsortie_fichier { rapport, dot, graphml, csv, mod };

struct toptions_verification {
    bool json = false;
    std::array<bool, nb_elements> restrictions{};
    // Several files: each text report under "== <path>", each JSON one on a line of its own.
    bool plusieurs = false;
    tsortie_fichier sortie = tsortie_fichier::rapport;
};

// A file named "*.csv" (in any case) is a relation table, read as an imported model.
bool est_table_relations(const std::string& chemin);

// A file to check, or an argument that gave none: a folder that cannot be listed.
struct tcible {
    std::string chemin;
    std::string erreur;  // why the folder could not be listed, in French; empty for a file
};

// Every argument in order; a folder stands for every "*.mod" file under it, in sorted path order
// (folders reached through a symbolic link are not entered, so no loop can keep the walk going).
std::vector<tcible> cibles(const std::vector<std::string>& arguments);

struct tverification {
    std::string sortie;  // for standard output
    std::string erreur;  // for standard error, one line, empty when the file was read
    int statut = 0;      // 0 without conflict, 1 with, 2 unreadable
};

class tmodele;

// Reads and replays one file (a model file, or a relation table) on the given document, as the single-file checker
// does.
tverification verifie(const std::string& chemin, const toptions_verification& options, tmodele& modele);
tverification verifie(const tcible& cible, const toptions_verification& options, tmodele& modele);

// Checks the targets on threads (at least one, no more than the work can keep busy nor one per
// core), handing each result to ecrit in target order; only the results that wait for their turn
// are held, a few batches of at most 16 per thread. Stops handing out work when ecrit returns
// false. The largest statut, or 2 when ecrit failed.
int verifie_lot(const std::vector<tcible>& cibles, const toptions_verification& options, unsigned fils,
                const std::function<bool(const tverification&)>& ecrit);

}  // namespace virol

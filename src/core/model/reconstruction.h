// The model rebuild: the engine's replay, then the precedence graph when there is no conflict.
#pragma once

#include "engine/diagnostic.h"
#include "engine/ordre.h"
#include "engine/rejeu.h"
#include "graph/graphe.h"
#include "model/entree_modele.h"

#include <string_view>

namespace virol {

// Which engine a rebuild took: the letters' replay into the matrix, with its conflict records
// (a model of 26 letters or fewer), or the order of the units (a model beyond the letters),
// which has no records: its verdict is whether the order has a strict cycle.
enum class tchemin_reconstruction { lettres, ordre };

struct tbilan_reconstruction : tbilan_rejeu {
    bool graphe_construit = false;  // no conflict: graphe.construit(grille) was called
    tdiagnostic diagnostic;         // the document's rebuild fills it; the order of the entries plays no part
    tchemin_reconstruction chemin = tchemin_reconstruction::lettres;
};

// The message pane's line for a contradictory model beyond the letters, the whole report until
// its contradictions are told one by one.
inline constexpr std::string_view phrase_modele_contradictoire = "Le modèle est contradictoire.";

// The links of one entry of a model beyond the letters, numbered `numero`, appended to liens:
// each letter through the entry's units; a letter past them, or a unit past nb_unites, names
// no endpoint, and its triple gives nothing, as a name that is no endpoint's.
void liens_de_l_entree(const tentree_modele& entree, std::uint32_t numero, std::uint32_t nb_unites,
                       std::vector<tlien_ordre>& liens);

// graphe.vide(), then graphe.construit(grille) when the replay met no conflict.
tbilan_reconstruction complete_par_graphe(const tgrille& grille, tgraphe& graphe, tbilan_rejeu rejeu,
                                          bool placement = true);

// graphe.vide(), the replay of every valeur, then graphe.construit(grille) when no conflict was met.
tbilan_reconstruction reconstruit(tgrille& grille, tgraphe& graphe, const std::vector<std::string>& valeurs,
                                  const std::array<bool, nb_elements>& restrictions);

}  // namespace virol

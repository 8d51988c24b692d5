// The diagnosis told in French, in the style of the conflict report's sentences: for the
// "Explication des conflits" window and the checker's last line.
#pragma once

#include "engine/diagnostic.h"
#include "engine/diagnostic_ordre.h"

#include <string>
#include <vector>

namespace virol {

// "n°3", "n°3 et n°5", "n°3, n°5 et n°7".
std::string liste_patrons(const std::vector<int>& entrees);

// "Les patrons n°3, n°5 et n°7 sont contradictoires :" ("Le patron n°3 est contradictoire :").
std::string phrase_contradictoires(const std::vector<int>& entrees);

// One line per step, "A- est antérieur à B- (patron n°3)", then "donc A- serait antérieur à lui-même.".
std::vector<std::string> phrases_cycle(const std::vector<tetape_cycle>& cycle);

// For entries that are not contradictory although the replay reported conflicts; the second
// line only when the reverse order was replayed and found none.
std::vector<std::string> phrases_sans_contradiction(bool ordre_inverse_sans_conflit);

// The kind of a record, then where its previous relation comes from.
std::string phrase_genre(tgenre_conflit genre);
std::string phrase_raisons(const std::vector<int>& raisons);

// The checker's last line: the verdict and the minimal set.
std::string ligne_verdict(const tdiagnostic& d);

// The same at any size, units named by their names (UTF-8): an endpoint of the order, 2u + 1
// the start of unit u and 2u its end, as "le début de Fosse 3" or "la fin d'US 1042".
std::string nom_de_borne(std::uint32_t borne, std::string_view nom_unite);

// One contradiction: phrase_contradictoires, one line per step, "la fin de Fosse 7 est antérieure
// au début de Fosse 9 (patron n°3)", then "donc la fin de Fosse 7 serait antérieure à elle-même.".
// A unit beyond `noms` is named by its number from 1.
std::vector<std::string> phrases_contradiction(const tcontradiction& c, const std::vector<std::string>& noms);

// The last line at any size: none, the one set as ligne_verdict names it, or how many.
std::string ligne_verdict(const std::vector<tcontradiction>& contradictions);

}  // namespace virol

// Placeholder until the nodes land.
#include "graph/noeuds.h"

namespace virol {

// At most two characters of nom are kept, enough for the letter and sign that tgraphe passes, such
// as "A-". The new vertex holds this endpoint at index 0.
tsommet::tsommet(std::int32_t x, std::int32_t y, std::string_view nom) { bornes_.push_back({x, y, std::string(nom.substr(0, 2))}); }
// Appending leaves the earlier indices unchanged; on a vertex with one endpoint the call returns
// 1.
int tsommet::ajoute_borne(std::int32_t x, std::int32_t y, std::string_view nom) { bornes_.push_back({x, y, std::string(nom.substr(0, 2))}); return nb_bornes() - 1; }
void tsommet::retire_borne(int) {}
int tsommet::indice_borne(std::string_view) const { return -1; }
const tborne* tsommet::borne(int) const { return nullptr; }
std::string tsommet::noms() const { return {}; }
trect tsommet::cadre() const { return {}; }
void tsommet::dessine(canvas&) const {}
void tsommet::deplace(std::int32_t, std::int32_t) {}
tpoint tsommet::entree() const { return {}; }
tpoint tsommet::sortie(std::int32_t) const { return {}; }

// The edge does not own its vertices: both must outlive it.
ttrait::ttrait(tsommet* d, tsommet* a, std::int32_t i, bool l) : depart(d), arrivee(a), indice_depart(i), large(l) {}
trect ttrait::cadre() const { return {}; }
void ttrait::dessine(canvas&) const {}
void ttrait::deplace(std::int32_t, std::int32_t) {}
tpoint ttrait::entree() const { return {}; }
tpoint ttrait::sortie(std::int32_t) const { return {}; }

}  // namespace virol

// Placeholder until the construction lands: an empty graph.
#include "graph/graphe.h"

namespace virol {

void tgraphe::vide() {
    traits_.clear();
    sommets_.clear();
}
void tgraphe::construit(const tgrille&) {}
void tgraphe::dessine(canvas&) const {}
trect tgraphe::cadre() const { return {}; }
tsommet* tgraphe::sommet(int i) const { return i >= 0 && i < static_cast<int>(sommets_.size()) ? sommets_[static_cast<std::size_t>(i)].get() : nullptr; }
ttrait* tgraphe::trait(int i) const { return i >= 0 && i < static_cast<int>(traits_.size()) ? traits_[static_cast<std::size_t>(i)].get() : nullptr; }
void tgraphe::ajoute_trait(std::unique_ptr<ttrait> t) { traits_.push_back(std::move(t)); }
tsommet* tgraphe::sommet_de(std::string_view, int& indice) const { indice = -1; return nullptr; }
bool tgraphe::atteint(const tsommet*, const tsommet*) const { return false; }
bool tgraphe::chemin_indirect(const tsommet*, const tsommet*) const { return false; }

}  // namespace virol

/*
 * Answers relation queries, cell by cell in the base class's default row, or by forwarding to the
 * order in trelations_ordre.
 */
#include "engine/relations.h"

#include "engine/ordre.h"

namespace virol {

void trelations::ligne_bornes(std::uint32_t p, std::uint32_t debut, std::span<code_relation> sortie) const {
    // With 6 endpoints, debut = 4 and four cells asked, two get relations and two get blanks.
    for (std::size_t k = 0; k < sortie.size(); ++k)
        sortie[k] = debut + k < nombre_bornes() ? relation_bornes(p, static_cast<std::uint32_t>(debut + k)) : blanc_rel;
}

std::uint32_t trelations_ordre::nombre_unites() const { return ordre_->nb_unites(); }

code_relation trelations_ordre::relation_bornes(std::uint32_t p, std::uint32_t q) const {
    return ordre_->relation(p, q);
}

void trelations_ordre::ligne_bornes(std::uint32_t p, std::uint32_t debut, std::span<code_relation> sortie) const {
    ordre_->ligne(p, debut, sortie);
}

bool trelations_ordre::unite_utilisee(std::uint32_t unite) const { return ordre_->utilisee(unite); }

bool trelations_ordre::unite_cachee(std::uint32_t unite) const {
    // A unit beyond the vector counts as visible, so cachees_ may be shorter than the unit count.
    return unite < cachees_->size() && (*cachees_)[unite] != 0;
}

}  // namespace virol

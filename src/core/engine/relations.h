// What a reader of the relations between endpoints asks of a model, whatever its size: the
// matrix answers for a model of the letters, the order for any number of units. A view asks
// for the cells it shows, a writer for the rows it writes; nothing here lists every pair.
#pragma once

#include "engine/bornes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace virol {

class tordre;

// Endpoint indices as everywhere: the end of unit u at 2u, its start at 2u + 1.
class trelations {
public:
    trelations() = default;
    trelations(const trelations&) = default;
    trelations(trelations&&) = default;
    trelations& operator=(const trelations&) = default;
    trelations& operator=(trelations&&) = default;
    virtual ~trelations() = default;

    virtual std::uint32_t nombre_unites() const = 0;
    std::uint32_t nombre_bornes() const { return 2 * nombre_unites(); }
    // The relation of p to q; blank for an index past the end.
    virtual code_relation relation_bornes(std::uint32_t p, std::uint32_t q) const = 0;
    // relation_bornes(p, debut + k) into sortie[k] for every k, blank past the end.
    virtual void ligne_bornes(std::uint32_t p, std::uint32_t debut, std::span<code_relation> sortie) const;
    // Named by some relation of the model.
    virtual bool unite_utilisee(std::uint32_t unite) const = 0;
    // Restricted: the views leave it out.
    virtual bool unite_cachee(std::uint32_t unite) const = 0;
};

// The order's answers, with the units that the model's restrictions hide (cachees[u] not 0).
// Both are read where they stand: they must outlive it, and the order must have been ordered.
class trelations_ordre final : public trelations {
public:
    trelations_ordre(const tordre& ordre, const std::vector<std::uint8_t>& cachees)
        : ordre_(&ordre), cachees_(&cachees) {}

    std::uint32_t nombre_unites() const override;
    code_relation relation_bornes(std::uint32_t p, std::uint32_t q) const override;
    void ligne_bornes(std::uint32_t p, std::uint32_t debut, std::span<code_relation> sortie) const override;
    bool unite_utilisee(std::uint32_t unite) const override;
    bool unite_cachee(std::uint32_t unite) const override;

private:
    const tordre* ordre_;
    const std::vector<std::uint8_t>* cachees_;
};

}  // namespace virol

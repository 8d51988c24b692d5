// The diagnosis of a model of any size, read from its order: every independent contradiction,
// one minimal contradictory set of entries for each part of the order that contradicts itself,
// and the redundant entries. Each cost follows what it looks at: one pass over the links, then
// the contradictory parts and the sets found in them for the first; the model's links and a
// reduction of its classes for the second; never the whole model once per entry.
#pragma once

#include "engine/diagnostic.h"
#include "engine/ordre.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace virol {

// One step of a cycle: p marque q, with marque "<<", "<=" or "==", between endpoints as tordre
// numbers them (the end of unit u at 2u, its start at 2u + 1), stated by the entry `entree`, or
// 0 for a unit's start before its end.
struct tetape_ordre {
    std::uint32_t p = 0, q = 0;
    std::string marque;
    int entree = 0;
    friend bool operator==(const tetape_ordre&, const tetape_ordre&) = default;
};

struct tcontradiction {
    std::vector<int> entrees;         // minimal, ascending, entry 0 never listed
    std::vector<tetape_ordre> cycle;  // closes on itself, its first step strict
    friend bool operator==(const tcontradiction&, const tcontradiction&) = default;
};

// A letter diagnosis's cycle in the order's numbering, and back.
std::vector<tetape_ordre> etapes_ordre(const std::vector<tetape_cycle>& cycle);
std::vector<tetape_cycle> etapes_lettres(const std::vector<tetape_ordre>& cycle);

// One contradiction for each class of the order holding a strict link, by the class's first
// endpoint in unit order; a set already given for an earlier class is not given again. Minimal
// within its class: without any one of its entries, the links of the others close no strict
// cycle there (a set that is minimal in the whole model is so too, but one class's cycle may
// need entries that close a cycle in another class as well). The set comes from a shortest
// cycle with a strict step through the class's first endpoint, cut down on the class's links.
// Links of entry 0 are no entry's and take no part. `lettres`, when given and contradictory, is
// the diagnosis of the same entries read as letters (tanalyse): it comes first, for the class
// its cycle lies in, so that a letter model keeps its one set as before.
std::vector<tcontradiction> contradictions(const tordre& ordre, const tdiagnostic* lettres = nullptr);

// The contract of entrees_redondantes over the order of entries 1..nb_entrees: entries that can
// all be removed together without changing any relation between endpoints nor which units are
// used, every entry kept needed, the later of two saying the same going first, an entry with a
// "?" link between two units kept; nothing when the order is contradictory. Links of entry 0 or
// beyond nb_entrees stay whatever goes.
std::optional<std::vector<int>> entrees_redondantes(const tordre& ordre, std::uint32_t nb_entrees);

}  // namespace virol

// Which entries contradict each other, and why: the entries read as order constraints over the
// 52 endpoints, independently of the replay's order, to name a minimal contradictory set with
// a cycle that shows it, and the entries behind the previous relation of a conflict record.
#pragma once

#include "engine/bornes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

// One step of a cycle: p marque q, with marque "<<", "<=" or "==", stated by the entry
// `entree` (1-based), or 0 for an element's start before its end.
struct tetape_cycle {
    std::string p;
    std::string marque;
    std::string q;
    int entree = 0;
    friend bool operator==(const tetape_cycle&, const tetape_cycle&) = default;
};

struct tdiagnostic {
    bool contradictoire = false;
    std::vector<int> entrees;         // a minimal contradictory set, ascending; empty when consistent
    std::vector<tetape_cycle> cycle;  // closes on itself, its first step strict
};

enum class tgenre_conflit { contradiction, raffinement };

// Whether the new and the previous code of a conflict record can hold together.
tgenre_conflit genre_conflit(code_relation nouveau, code_relation precedent);
// "contradiction" or "refinement", as the checker writes them.
std::string_view nom_genre(tgenre_conflit genre);

// The entries cut once into order steps between endpoints, with for each ordered pair the
// first entry that states it, so that the whole model and every prefix 1..n are read alike.
// Its tables are sized by the steps and pairs the entries state and live on the heap: a move
// hands them over, and refait reads new entries into the same storage.
class tanalyse {
public:
    explicit tanalyse(const std::vector<std::string>& declarations);
    tanalyse(const tanalyse& autre);
    tanalyse(tanalyse&& autre) noexcept;
    tanalyse& operator=(const tanalyse& autre);
    tanalyse& operator=(tanalyse&& autre) noexcept;
    ~tanalyse();

    // The analysis of these entries instead, in the storage of the previous ones.
    void refait(const std::vector<std::string>& declarations);

    int nb_entrees() const;

    // Are all entries together contradictory (cheap); and the full answer with set and cycle.
    bool contradictoire() const;
    tdiagnostic diagnostic() const;

    // A minimal set among the entries 1..n that implies "p precedent q", ascending; empty when
    // none does. Entry n is included: the relation may come from the entry's own earlier steps.
    std::vector<int> raisons(int n, std::string_view p, std::string_view q, code_relation precedent) const;

    // An order step a -> b (a before b, or with b when not strict).
    struct tpas {
        std::uint8_t a, b;
        std::uint8_t marque;  // index in marques_pas: "<<", "<=", "=="
    };

    struct tdonnees;  // the steps and tables, defined with the code that reads them

private:
    std::vector<int> minimal_contradictoire(int n) const;

    std::unique_ptr<tdonnees> d_;  // null once moved from, read as no entry
};

// Entries (1-based, ascending) that can all be removed together without changing any relation
// between endpoints that the entries give, nor which elements they use, and such that every entry
// kept is needed: the later of two entries saying the same goes. Nothing when the entries are
// contradictory. An entry with an undetermined "??" relation between two elements is kept: the
// matrix stores what it says, and no other entry says it.
std::optional<std::vector<int>> entrees_redondantes(const std::vector<std::string>& declarations);

// Convenience for a single answer.
tdiagnostic diagnostique(const std::vector<std::string>& declarations);

// The same entries replayed last to first record no conflict.
bool ordre_inverse_sans_conflit(const std::vector<std::string>& declarations);

}  // namespace virol

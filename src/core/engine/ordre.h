// The order of the endpoints of any number of units, read from the entries' links as a whole,
// independently of the order of the entries: the classes of equal endpoints and their levels,
// whether a strict cycle makes the model contradictory, the relation between two endpoints on
// demand, and the declared links with the reduction the graph keeps. Every cost follows the
// model's links, not the square of its endpoints: nothing is stored per pair.
#pragma once

#include "engine/bornes.h"

#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace virol {

// p code q between endpoint indices: the end of unit u at 2u, its start at 2u + 1, as for the
// letters (u = letter - 'A'). `entree` is the caller's number of the entry stating it.
struct tlien_ordre {
    std::uint32_t p = 0, q = 0;
    code_relation code = blanc_rel;
    std::uint32_t entree = 0;
    friend bool operator==(const tlien_ordre&, const tlien_ordre&) = default;
};

// The triples of a declaration string over the letters, cut as decoupe cuts them, appended as
// links of `entree`; a triple naming anything but two endpoints gives none.
void liens_de_declaration(std::string_view declaration, std::uint32_t entree, std::vector<tlien_ordre>& liens);

// Give it the number of units, every link, then ordonne; the answers hold until recommence.
// The storage stays from one model to the next. The queries share a work area: one thread at a
// time per instance.
class tordre {
public:
    // Two endpoints per unit and a bit to spare in every stored arc; two arcs per link at most.
    static constexpr std::uint32_t max_unites = std::uint32_t{1} << 29;
    static constexpr std::size_t max_liens = std::size_t{1} << 30;

    // A declared precedence link between two classes, from the earlier to the later one.
    struct tarete {
        std::uint32_t depart = 0, arrivee = 0;  // classes
        bool large = false;                     // "<=" or ">=" rather than "<<" or ">>"
        bool indirecte = false;                 // a path of two declared links or more joins them
        std::uint32_t lien = 0;                 // the first link stating it, in liens()
    };

    // False, with no unit, beyond max_unites. Room is made for nb_liens links at once.
    bool recommence(std::uint32_t nb_unites, std::size_t nb_liens = 0);
    // False, and the link left out, beyond max_liens.
    bool ajoute(const tlien_ordre& lien) {
        if (liens_.size() >= max_liens) return false;
        liens_.push_back(lien);
        return true;
    }
    void ordonne();

    std::uint32_t nb_unites() const { return unites_; }
    std::uint32_t nb_bornes_ordre() const { return 2 * unites_; }
    const std::vector<tlien_ordre>& liens() const { return liens_; }
    // Named by a link with a relation code, as the matrix's used flags are set.
    bool utilisee(std::uint32_t unite) const { return unite < utilisees_.size() && utilisees_[unite] != 0; }

    // A strict link inside a class: some endpoint would come strictly before itself.
    bool contradictoire() const { return !classes_contradictoires_.empty(); }
    // The classes holding such a link, ascending: where the strict cycles are.
    const std::vector<std::uint32_t>& classes_contradictoires() const { return classes_contradictoires_; }

    // The strongly connected parts of the links, "==" and "<=" both ways making one class:
    // numbered by level, then by their first endpoint in unit order (start before end), so
    // that every precedence runs from a lower number to a higher one.
    std::uint32_t nb_classes() const { return static_cast<std::uint32_t>(niveaux_.size()); }
    std::uint32_t classe(std::uint32_t borne) const {
        assert(borne < classes_.size());
        return classes_[borne];
    }
    // In unit order, start before end.
    std::span<const std::uint32_t> membres(std::uint32_t classe) const {
        assert(classe < nb_classes());
        return {membres_.data() + debut_membres_[classe], debut_membres_[classe + 1] - debut_membres_[classe]};
    }
    // 1 + the longest chain of classes before it, strict or not: the graph's column.
    std::uint32_t niveau(std::uint32_t classe) const {
        assert(classe < nb_classes());
        return niveaux_[classe];
    }

    // "<" when a chain from de to vers has a strict step, "<=" when chains join them and all are
    // weak, blank otherwise (de itself included).
    code_relation atteint(std::uint32_t de, std::uint32_t vers) const;
    // The matrix's cell for any size: "<", "<=", "=" for one class, the converses, "?" for a
    // declared undetermined pair that nothing orders, blank otherwise and on the diagonal.
    code_relation relation(std::uint32_t p, std::uint32_t q) const;
    // relation(p, debut + k) into sortie[k] for every k: one walk each way, however wide.
    void ligne(std::uint32_t p, std::uint32_t debut, std::span<code_relation> sortie) const;

    // The distinct declared links between two classes, by ends and kind, in order of first
    // statement: the graph's edges before restrictions. A link within one unit counts only
    // from start to end; a link between two endpoints of one class gives none.
    const std::vector<tarete>& aretes() const { return aretes_; }

private:
    static constexpr std::uint32_t bit_strict = std::uint32_t{1} << 31;
    static constexpr std::uint32_t masque_classe = bit_strict - 1;

    void classe_les_bornes();
    void relie_les_classes();
    void note_indetermines();
    void fait_aretes();
    // Room for n more walks in marques_, cleared when the numbers would run out.
    void garde_generations(std::uint32_t n) const;
    // Marks, in a fresh generation returned, the classes that a walk from `de` reaches, forward
    // along succ or backward along pred, up to level `limite` (forward) or down to it
    // (backward); it stops once `cible` is reached strictly.
    std::uint32_t parcourt(std::uint32_t de, bool en_avant, std::uint32_t limite, std::uint32_t cible) const;
    bool declare_indetermine(std::uint32_t p, std::uint32_t q) const;

    std::uint32_t unites_ = 0;
    std::vector<tlien_ordre> liens_;
    std::vector<std::uint8_t> utilisees_;
    std::vector<std::uint32_t> classes_contradictoires_;

    // The endpoints' arcs, target | bit_strict, by source.
    std::vector<std::uint32_t> debut_arcs_, arcs_;
    std::vector<std::uint32_t> classes_, debut_membres_, membres_, niveaux_;
    // The classes' arcs, each list ascending: class | bit_strict.
    std::vector<std::uint32_t> debut_succ_, succ_, debut_pred_, pred_;
    // The "?" partners of each endpoint, ascending.
    std::vector<std::uint32_t> debut_indet_, indet_;
    std::vector<tarete> aretes_;

    // Work areas of ordonne.
    std::vector<std::uint32_t> rang_, bas_, pile_, travail_, compte_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> appels_, paires_;
    std::vector<std::uint8_t> indirects_;

    // Of the queries: marques_[c] is 2 g + 1 when walk g reached c through a strict step, 2 g
    // through weak ones only.
    mutable std::vector<std::uint32_t> marques_;
    mutable std::uint32_t generation_ = 0;
    mutable std::vector<std::uint32_t> a_voir_;
};

// How chemins_indirects works. parcours: from each vertex one walk from its successors, up to
// their highest level, cheap where links are local and costly for a long one. rangees_de_bits:
// bit rows over blocks of ends, in memory of the graph's own size, costing the edges times the
// ends over 64 whatever the graph. choisie, the one to use: the walks for the successors within
// a few levels of their vertex and the rows over the farther ones' ends; the rows for all when
// the walks cost more than those would, as on a random graph.
enum class tmethode_reduction { choisie, parcours, rangees_de_bits };

// For each edge (depart, arrivee) of a graph whose edges all run from a lower vertex number to
// a higher one, 1 when a path of two edges or more joins its ends, else 0: the edges that the
// transitive reduction drops. False, with every answer 0, when some edge runs otherwise.
bool chemins_indirects(std::uint32_t nb_sommets, std::span<const std::pair<std::uint32_t, std::uint32_t>> aretes,
                       std::vector<std::uint8_t>& indirects, tmethode_reduction methode = tmethode_reduction::choisie);

}  // namespace virol

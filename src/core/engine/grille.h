// The endpoint relation matrix: what is known between every two of the 52 endpoints,
// with the propagation that derives it and the conflict log that records contradictions.
#pragma once

#include "engine/bornes.h"
#include "engine/relations.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

class tgrille : public trelations {
public:
    // A declaration whose replay appends this many conflict records stops there, so that
    // contradictory models, which can keep rewriting each other, still end.
    static constexpr std::size_t max_conflits_par_declaration = 1000;

    // As initialise() leaves it: the empty model's matrix, copied in rather than replayed.
    tgrille();

    // With rapide, declare keeps a bit-mask closure in place of the matrix while no root pose
    // could raise a record (only "<<", ">>" and "==" that close no cycle and equal no strict
    // pair), and replays exactly from the first one that could. The cells are those of the
    // exact replay once acheve has been called; until then, only declare may be called.
    void initialise(bool rapide = false);
    // After initialise(true), before the first declare, which must then be given these entries
    // in order: writes their log, and closes them all at once when no pair of endpoints could
    // be posed twice with different values (each pair related one way by one kind of chain,
    // strict, weak or equal, and "??" only between pairs nothing relates), else the entries
    // before the first weak or "??" mark when no root pose among them can raise a record.
    // The declares of the entries closed only count them.
    void prevoit(const std::vector<std::string>& valeurs);
    void declare(std::string_view declaration) {
        if (declarees_ < prevues_) {  // its log, triples, flags and links are in already
            ++declarees_;
            conflits_en_cours_ = 0;
            interrompue_ = false;
            return;
        }
        rejoue_declaration(declaration);
    }
    // The matrix written from the closure, when declare had not already left it.
    void acheve();
    code_relation relation(std::string_view p, std::string_view q) const;
    void pose_relation(std::string_view p, std::string_view q, code_relation c);

    // Index access, the same cells as relation(borne_de_indice(i), borne_de_indice(j)).
    code_relation case_(int i, int j) const {
        assert(!rapide_);
        return cases_[static_cast<std::size_t>(i * nb_bornes + j)];
    }

    // The same cells, flags and restrictions read as any model's relations.
    std::uint32_t nombre_unites() const override { return nb_elements; }
    code_relation relation_bornes(std::uint32_t p, std::uint32_t q) const override {
        return p < nb_bornes && q < nb_bornes ? case_(static_cast<int>(p), static_cast<int>(q)) : blanc_rel;
    }
    bool unite_utilisee(std::uint32_t unite) const override {
        return unite < nb_elements && utilise(static_cast<int>(unite));
    }
    bool unite_cachee(std::uint32_t unite) const override {
        return unite < nb_elements && restreint(static_cast<int>(unite));
    }

    const std::string& declarations() const { return declarations_; }
    // Where each declaration of the log begins, in declaration order: each is cut on its own
    // windows, so a hand-edited string of odd length cannot shift those of the next ones.
    const std::vector<std::size_t>& debuts_declarations() const { return debuts_; }

    // A precedence triple of the log, endpoints as indices, code "<<", "<=", ">>" or ">=".
    struct ttriplet {
        std::uint8_t p, q;
        code_relation code;
    };
    // The distinct precedence triples of the log between two endpoint names, in order of first
    // appearance: what the graph turns into edges, without re-cutting thousands of repeats.
    const std::vector<ttriplet>& triplets_distincts() const { return triplets_; }
    // Records of 6 bytes: P (2), Q (2), new code, previous code.
    const std::string& conflits() const { return conflits_; }
    void vide_conflits() { conflits_.clear(); }

    bool utilise(int element) const { return utilise_[static_cast<std::size_t>(element)] != 0; }
    bool restreint(int element) const { return restreint_[static_cast<std::size_t>(element)] != 0; }
    void restreint(int element, bool valeur) { restreint_[static_cast<std::size_t>(element)] = valeur ? 1 : 0; }

    // The last declare or pose_relation stopped at max_conflits_par_declaration records.
    bool interrompue() const { return interrompue_; }

private:
    // One pending pose_relation that wrote its cell: what remains of it is the converse
    // step, then pass 1 and pass 2 of its propagation, resumed at endpoint k.
    struct tcadre {
        std::uint8_t p, q;
        code_relation c;
        std::uint8_t etape;
        std::uint8_t k;
    };

    void rejoue_declaration(std::string_view declaration);
    void pose_racine(int p, int q, code_relation c);
    void pose(int p, int q, code_relation c);
    void propage();
    void note_conflit(int p, int q, code_relation nouveau, code_relation precedent);
    void ecrit(int i, int j, code_relation c);

    void note_triplet(int p, int q, code_relation c);

    bool pose_rapide(int p, int q, code_relation c);
    void ajoute_avant(int a, int b);
    void materialise();

    std::string declarations_;
    std::vector<std::size_t> debuts_;
    std::vector<ttriplet> triplets_;
    // Bit q of [p][code] for each (p, q, precedence code) already in triplets_, the codes
    // "<<", "<=", ">>", ">=" in that order.
    std::array<std::array<std::uint64_t, 4>, nb_bornes> triplets_vus_{};
    std::string conflits_;
    std::array<code_relation, nb_bornes * nb_bornes> cases_;
    // For column j and each propagating code, the rows holding it: the passes jump straight
    // to the endpoints whose pose would change something.
    std::array<std::array<std::uint64_t, 6>, nb_bornes> colonnes_;
    std::array<std::uint8_t, nb_elements> utilise_{};
    std::array<std::uint8_t, nb_elements> restreint_{};
    // An explicit stack rather than recursion: contradictory models nest thousands deep.
    std::vector<tcadre> pile_;
    // The closure while rapide_: bit j of inf_[i] when i < j follows from the poses, of
    // infeg_[i] when i < j or i = j does; sup_ and supeg_ are their transposes.
    bool rapide_ = false;
    std::size_t prevues_ = 0;    // entries already in the closure by prevoit
    std::size_t declarees_ = 0;  // declares since initialise
    std::array<std::uint64_t, nb_bornes> inf_{}, infeg_{}, sup_{}, supeg_{};
    // Left by prevoit when its entries have weak or "??" marks: bit j of faible_[i] when i <= j
    // follows from weak and equal steps only, of indet_[i] for a "??" between unrelated i and j.
    bool avec_faibles_ = false;
    std::array<std::uint64_t, nb_bornes> faible_{}, indet_{};
    std::size_t conflits_en_cours_ = 0;  // records appended by the current declaration
    bool interrompue_ = false;           // the current declaration reached max_conflits_par_declaration
};

}  // namespace virol

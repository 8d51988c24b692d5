// The endpoint relation matrix: what is known between every two of the 52 endpoints,
// with the propagation that derives it and the conflict log that records contradictions.
#pragma once

#include "engine/bornes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace virol {

class tgrille {
public:
    // A declaration whose replay appends this many conflict records stops there, so that
    // contradictory models, which can keep rewriting each other, still end.
    static constexpr std::size_t max_conflits_par_declaration = 1000;

    tgrille();

    void initialise();
    void declare(std::string_view declaration);
    code_relation relation(std::string_view p, std::string_view q) const;
    void pose_relation(std::string_view p, std::string_view q, code_relation c);

    // Index access, the same cells as relation(borne_de_indice(i), borne_de_indice(j)).
    code_relation case_(int i, int j) const { return cases_[static_cast<std::size_t>(i * nb_bornes + j)]; }

    const std::string& declarations() const { return declarations_; }
    // Records of 6 bytes: P (2), Q (2), new code, previous code.
    const std::string& conflits() const { return conflits_; }
    void vide_conflits() { conflits_.clear(); }

    bool utilise(int element) const { return utilise_[static_cast<std::size_t>(element)] != 0; }
    bool restreint(int element) const { return restreint_[static_cast<std::size_t>(element)] != 0; }
    void restreint(int element, bool valeur) { restreint_[static_cast<std::size_t>(element)] = valeur ? 1 : 0; }

private:
    void pose(int p, int q, code_relation c);
    void propage(int p, code_relation c, int q);
    void note_conflit(int p, int q, code_relation nouveau, code_relation precedent);

    std::string declarations_;
    std::string conflits_;
    std::array<code_relation, nb_bornes * nb_bornes> cases_{};
    std::array<std::uint8_t, nb_elements> utilise_{};
    std::array<std::uint8_t, nb_elements> restreint_{};
    bool interrompue_ = false;  // the current declaration reached max_conflits_par_declaration
};

}  // namespace virol

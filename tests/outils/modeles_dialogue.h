// Random models of the kind a user makes through the labelling dialog: each entry a variant of
// a catalogue pattern on two distinct letters, as the dialog writes it.
#pragma once

#include "model/entree_modele.h"
#include "patterns/table_patrons.h"

#include <random>
#include <string>
#include <vector>

namespace virol::essais {

inline std::vector<tentree_modele> modele_du_dialogue(std::mt19937& alea, int entrees, int lettres) {
    std::vector<tentree_modele> m;
    for (int i = 0; i < entrees; ++i) {
        const int numero = 1 + static_cast<int>(alea() % nb_patrons);
        const auto& v = variantes(numero);
        const std::string& variante = v[alea() % v.size()];
        const char a = static_cast<char>('A' + alea() % static_cast<unsigned>(lettres));
        char b = a;
        while (b == a) b = static_cast<char>('A' + alea() % static_cast<unsigned>(lettres));
        const tvariante_lue lue = lit_variante(variante, a, b);
        m.push_back({lue.declaration, {numero, lue.libelles}});
    }
    return m;
}

}  // namespace virol::essais

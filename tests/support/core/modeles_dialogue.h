// Random models of the kind a user makes through the labelling dialog: each entry a variant of
// a catalogue pattern on two distinct letters, as the dialog writes it.
#pragma once

#include "model/entree_modele.h"
#include "patterns/table_patrons.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace virol::essais {

// Every pair X < Y of the 26 elements, X-<<X+<<Y-<<Y+ (325 entries), repeated up to n entries.
inline std::vector<std::string> modele_chaine(std::size_t n = 325) {
    std::vector<std::string> paires;
    for (char x = 'A'; x <= 'Z'; ++x)
        for (char y = static_cast<char>(x + 1); y <= 'Z'; ++y)
            paires.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
    std::vector<std::string> valeurs;
    valeurs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) valeurs.push_back(paires[i % paires.size()]);
    return valeurs;
}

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

// The same, but true of one timeline, as a user describing real intervals makes them: every
// element gets a start and a later end, and only declarations that hold on them are kept. Weak
// links are left out unless faibles: a "<=" that a later entry makes strict counts as a
// conflict, and these models are meant to replay without one.
inline std::vector<tentree_modele> modele_coherent_du_dialogue(std::mt19937& alea, int entrees, int lettres,
                                                               bool faibles = false) {
    std::array<int, 52> instant{};
    for (int e = 0; e < lettres; ++e) {
        instant[static_cast<std::size_t>(2 * e)] = static_cast<int>(alea() % 8);
        instant[static_cast<std::size_t>(2 * e + 1)] =
            instant[static_cast<std::size_t>(2 * e)] + 1 + static_cast<int>(alea() % 4);
    }
    const auto tient = [&](const std::string& d) {
        for (std::size_t i = 0; i + 6 <= d.size(); i += 4) {
            if (d[i] == ' ' || d[i + 4] == ' ' || d[i + 2] == ' ') continue;
            const int p = instant[static_cast<std::size_t>(2 * (d[i] - 'A') + (d[i + 1] == '+'))];
            const int q = instant[static_cast<std::size_t>(2 * (d[i + 4] - 'A') + (d[i + 5] == '+'))];
            const std::string m = d.substr(i + 2, 2);
            if (faibles ? (m == "<<" && p >= q) || (m == ">>" && p <= q) || (m == "<=" && p > q) ||
                              (m == ">=" && p < q) || (m == "==" && p != q)
                        : (m == "<<" && !(p < q)) || m == "<=" || (m == "==" && p != q))
                return false;
        }
        return true;
    };
    std::vector<tentree_modele> m;
    for (int essai = 0; static_cast<int>(m.size()) < entrees && essai < 100 * entrees; ++essai) {
        auto e = modele_du_dialogue(alea, 1, lettres).front();
        if (tient(e.valeur)) m.push_back(std::move(e));
    }
    return m;
}

}  // namespace virol::essais

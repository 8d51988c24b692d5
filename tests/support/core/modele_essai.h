// A model document made of declaration strings alone, rebuilt, for the tests of the views.
#pragma once

#include "model/modele.h"

#include <string>
#include <vector>

namespace outils {

struct tmodele_essai : virol::tmodele {
    explicit tmodele_essai(const std::vector<std::string>& valeurs, const std::string& restreints = {}) {
        for (const std::string& v : valeurs) ajoute_entree({v, virol::tpatron{}});
        for (const char x : restreints) fixe_restriction(x - 'A', true);
        reconstruit();
    }
};

}  // namespace outils

// The GUI tests' fixture: a model document and the program's forms, made fresh for each test,
// and the one way the tests read the history.
#pragma once

#include "model/modele.h"
#include "window/fenetre_principale.h"
#include "window/fiches.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace outils {

class tbanc {
public:
    explicit tbanc(std::unique_ptr<virol::tchoix> choix = nullptr)
        : fiches(std::make_unique<virol::tfiches>(modele, std::move(choix))) {}
    ~tbanc() { fiches.reset(); }

    virol::TForm1* fenetre() const { return fiches->Form1.get(); }

    // Entries put at the end as a read file puts them: the modified flag as it was, no step.
    void pose(const virol::tentree_modele& e) { pose_tout({e}); }
    void pose_tout(std::vector<virol::tentree_modele> entrees) {
        const bool m = modele.modifie();
        modele.insere_entrees(modele.nombre_entrees(), std::move(entrees));
        modele.fixe_modifie(m);
    }

    // The declaration strings of the history, first to last; their bytes are Latin-1.
    QStringList historique() const {
        QStringList l;
        for (const virol::tentree_modele& e : modele.entrees()) l << QString::fromLatin1(e.valeur);
        return l;
    }

    virol::tmodele modele;
    std::unique_ptr<virol::tfiches> fiches;
};

}  // namespace outils

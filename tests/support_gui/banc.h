// The GUI tests' fixture: a model document and the program's forms, made fresh for each test,
// and the one way the tests read the history.
#pragma once

#include "model/modele.h"
#include "shell/fenetre_principale_qt.h"
#include "shell/fiches_qt.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace outils {

class tbanc {
public:
    explicit tbanc(std::unique_ptr<virol::tchoix> choix = nullptr)
        : fiches(std::make_unique<virol::tfiches>(modele, std::move(choix))) {}
    ~tbanc() { fiches.reset(); }

    virol::TForm1* fenetre() const { return fiches->Form1.get(); }

    // An entry put at the end as a read file puts it: no rebuild, the modified flag as it was.
    void pose(const virol::tentree_modele& e) {
        const bool m = modele.modifie();
        modele.ajoute_entree(e);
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

// The undo stack of the model's edits. Every entry added to or removed from the document is a
// step, whoever made it; clearing or reading a model starts a fresh stack; the document counts
// as modified exactly when the stack is away from the state last saved or read.
#pragma once

#include "model/modele.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class QAction;

namespace virol {

class tannulation final : public QObject, public tobservateur_modele {
    Q_OBJECT
public:
    // apres_pas runs after every undo and redo: the rebuild and what the window shows of it.
    tannulation(tmodele& modele, std::function<void()> apres_pas, QObject* parent = nullptr);
    ~tannulation() override;

    // "Annu&ler ..." and "Réta&blir ...", each followed by the name of its step and disabled
    // when there is none.
    QAction* cree_annuler(QObject* parent);
    QAction* cree_retablir(QObject* parent);
    // What those items do; nothing when there is no step to take back or make again.
    void annule();
    void retablit();

    void entree_ajoutee(std::size_t indice) override;
    void entree_retiree(std::size_t indice, const tentree_modele& retiree) override;
    void entrees_remplacees() override;
    void etat_change() override;

private:
    class tpas;

    QAction* cree_action(QObject* parent, const QString& verbe, bool arriere);
    void rejoue(bool insere, std::size_t indice, const tentree_modele& entree);
    void pile_vers_modele();

    tmodele& modele_;
    std::function<void()> apres_pas_;
    QUndoStack pile_;
    // While a step replays, the document's notices are its own doing, not new steps.
    bool rejoue_ = false;
    // While the stack and the modified flag are brought together, neither answers the other.
    bool accorde_ = false;
};

}  // namespace virol

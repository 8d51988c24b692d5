// The undo stack of the model's edits. The handlers push their steps here; the stack makes
// them, and the document counts as modified exactly when the stack is away from the state last
// saved or read. The stack tells the document, never the other way round.
#pragma once

#include "model/modele.h"

#include <QObject>
#include <QUndoStack>

class QAction;
class QUndoCommand;

namespace virol {

class tannulation final : public QObject {
    Q_OBJECT
public:
    explicit tannulation(tmodele& modele, QObject* parent = nullptr);
    ~tannulation() override;

    // Makes the step (its redo) and keeps it, unless the document refused it.
    void pousse(QUndoCommand* etape);

    // "Annu&ler ..." and "Réta&blir ...", each followed by the name of its step and disabled
    // when there is none.
    QAction* cree_annuler(QObject* parent);
    QAction* cree_retablir(QObject* parent);
    // What those items do; nothing when there is no step to take back or make again.
    void annule();
    void retablit();

    // A model cleared or read: no step left, and the present state is the file's.
    void vide();
    // Saved: the present state is the one to come back to.
    void marque_enregistre();
    // A change the stack has no step for: every state on it differs from the file.
    void marque_modifie();

signals:
    // After an undo or a redo, once the document is rebuilt.
    void pas_rejoue();

private:
    QAction* cree_action(QObject* parent, const QString& verbe, bool arriere);
    void vers_modele();

    tmodele& modele_;
    QUndoStack pile_;
};

}  // namespace virol

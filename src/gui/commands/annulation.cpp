/*
 * Ties a QUndoStack to the model's modified flag and to the menu actions that drive it. Pushing a
 * step makes its edit at once; the stack's signals then reach the model through vers_modele and
 * refresh the text and state of the actions. Both actions lead to annule or retablit, which move
 * the stack first and emit pas_rejoue after it.
 */
#include "commands/annulation.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoCommand>

#include <memory>

namespace virol {

tannulation::tannulation(tmodele& modele, QObject* parent) : QObject(parent), modele_(modele) {
    // cleanChanged covers setClean, which moves no index; indexChanged covers a move between two
    // modified states, which emits no cleanChanged.
    connect(&pile_, &QUndoStack::cleanChanged, this, &tannulation::vers_modele);
    connect(&pile_, &QUndoStack::indexChanged, this, &tannulation::vers_modele);
}

tannulation::~tannulation() {
    // The stack empties itself as it goes: that is no change of the model, and the menu items
    // may outlive it.
    pile_.disconnect();
}

void tannulation::pousse(QUndoCommand* etape) {
    // A redo that throws (a rebuild out of the 32-bit range) leaves the step to nobody.
    std::unique_ptr<QUndoCommand> garde(etape);
    // push runs the step's redo, then keeps the step or deletes it if it became obsolete, so etape
    // must not be used after this call.
    pile_.push(etape);
    (void)garde.release();
}

QAction* tannulation::cree_annuler(QObject* parent) {
    QAction* a = cree_action(parent, QStringLiteral("Annu&ler"), true);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    return a;
}

QAction* tannulation::cree_retablir(QObject* parent) {
    QAction* a = cree_action(parent, QStringLiteral("Réta&blir"), false);
    a->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    return a;
}

QAction* tannulation::cree_action(QObject* parent, const QString& verbe, bool arriere) {
    auto* a = new QAction(parent);
    const auto suit = [this, a, verbe, arriere] {
        const QString pas = arriere ? pile_.undoText() : pile_.redoText();
        // With a step to undo, the text becomes "Annu&ler l'ajout du patron n°1"; without one, the
        // bare verb.
        a->setText(pas.isEmpty() ? verbe : verbe + QLatin1Char(' ') + pas);
        a->setEnabled(arriere ? pile_.canUndo() : pile_.canRedo());
    };
    // The action is the context object, so these connections end with it and suit never runs on a
    // deleted action.
    connect(&pile_, &QUndoStack::indexChanged, a, suit);
    connect(&pile_, &QUndoStack::cleanChanged, a, suit);
    connect(a, &QAction::triggered, this, arriere ? &tannulation::annule : &tannulation::retablit);
    suit();
    return a;
}

void tannulation::annule() {
    // Without this test pas_rejoue would be emitted although nothing was undone.
    if (!pile_.canUndo()) return;
    pile_.undo();
    emit pas_rejoue();
}

void tannulation::retablit() {
    if (!pile_.canRedo()) return;
    pile_.redo();
    emit pas_rejoue();
}

void tannulation::vide() {
    pile_.clear();
    vers_modele();
}

void tannulation::marque_enregistre() {
    pile_.setClean();
    // setClean is silent when the stack was already clean, so the flag is passed on here in either
    // case.
    vers_modele();
}

void tannulation::marque_modifie() {
    // After resetClean, undoing or redoing alone never brings the clean state back.
    pile_.resetClean();
    vers_modele();
}

void tannulation::vers_modele() { modele_.fixe_modifie(!pile_.isClean()); }

}  // namespace virol

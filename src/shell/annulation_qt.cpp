#include "shell/annulation_qt.h"

#include <QAction>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QUndoCommand>

#include <utility>

namespace virol {

namespace {

QString nom_pas(bool ajout, std::size_t indice) {
    return (ajout ? QStringLiteral("l'ajout du patron n°") : QStringLiteral("le retrait du patron n°")) +
           QString::number(static_cast<qulonglong>(indice) + 1);
}

}  // namespace

// One entry added or removed at its place. The edit is already made when the step is pushed,
// so its first redo has nothing to do.
class tannulation::tpas final : public QUndoCommand {
public:
    tpas(tannulation& annulation, bool ajout, std::size_t indice, tentree_modele entree)
        : QUndoCommand(nom_pas(ajout, indice)), annulation_(annulation), ajout_(ajout), indice_(indice),
          entree_(std::move(entree)) {}

    void redo() override {
        if (deja_fait_) {
            deja_fait_ = false;
            return;
        }
        annulation_.rejoue(ajout_, indice_, entree_);
    }

    void undo() override { annulation_.rejoue(!ajout_, indice_, entree_); }

private:
    tannulation& annulation_;
    bool ajout_;
    std::size_t indice_;
    tentree_modele entree_;
    bool deja_fait_ = true;
};

tannulation::tannulation(tmodele& modele, std::function<void()> apres_pas, QObject* parent)
    : QObject(parent), modele_(modele), apres_pas_(std::move(apres_pas)) {
    connect(&pile_, &QUndoStack::indexChanged, this, &tannulation::pile_vers_modele);
    connect(&pile_, &QUndoStack::cleanChanged, this, &tannulation::pile_vers_modele);
    modele_.ajoute_observateur(this);
    etat_change();
}

tannulation::~tannulation() {
    // The stack empties itself as it goes: that is no change of the model, and the menu items
    // may outlive it.
    pile_.disconnect();
    modele_.retire_observateur(this);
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
        a->setText(pas.isEmpty() ? verbe : verbe + QLatin1Char(' ') + pas);
        a->setEnabled(arriere ? pile_.canUndo() : pile_.canRedo());
    };
    // The action is the connection's context, so deleting it also ends these updates.
    connect(&pile_, &QUndoStack::indexChanged, a, suit);
    connect(&pile_, &QUndoStack::cleanChanged, a, suit);
    connect(a, &QAction::triggered, this, arriere ? &tannulation::annule : &tannulation::retablit);
    // No signal has come yet, so this sets the first caption and enabled state.
    suit();
    return a;
}

void tannulation::annule() {
    if (!pile_.canUndo()) return;
    pile_.undo();
    // Once the stack has moved: a rebuild that fails leaves it in step with the document.
    if (apres_pas_) apres_pas_();
}

void tannulation::retablit() {
    if (!pile_.canRedo()) return;
    pile_.redo();
    if (apres_pas_) apres_pas_();
}

void tannulation::entree_ajoutee(std::size_t indice) {
    if (rejoue_ || indice >= modele_.nombre_entrees()) return;
    pile_.push(new tpas(*this, true, indice, modele_.entree(indice)));
}

void tannulation::entree_retiree(std::size_t indice, const tentree_modele& retiree) {
    if (rejoue_) return;
    pile_.push(new tpas(*this, false, indice, retiree));
}

void tannulation::entrees_remplacees() {
    {
        const QScopedValueRollback<bool> pendant(accorde_, true);
        pile_.clear();
    }
    etat_change();
}

void tannulation::etat_change() {
    if (accorde_ || rejoue_ || modele_.modifie() == !pile_.isClean()) return;
    const QScopedValueRollback<bool> pendant(accorde_, true);
    // A save makes the present state the one to come back to; a change the stack does not know
    // of makes every state on it differ from the file.
    if (modele_.modifie())
        pile_.resetClean();
    else
        pile_.setClean();
}

void tannulation::rejoue(bool insere, std::size_t indice, const tentree_modele& entree) {
    const QScopedValueRollback<bool> pendant(rejoue_, true);
    if (insere)
        modele_.insere_entree(indice, entree);
    else
        modele_.retire_entree(indice);
}

void tannulation::pile_vers_modele() {
    if (accorde_) return;
    const QScopedValueRollback<bool> pendant(accorde_, true);
    modele_.fixe_modifie(!pile_.isClean());
}

}  // namespace virol

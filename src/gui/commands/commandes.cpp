/*
 * Carries out the model's edits as undo steps. The base class opens a group on the model, calls
 * the edit supplied by the derived class and runs the child steps, in that order for redo and in
 * the opposite order for undo. A derived step keeps what its reversal needs, and takes any former
 * value from the model at the moment the edit is made.
 */
#include "commands/commandes.h"

#include <utility>

namespace virol {

// The index is 0-based and the text 1-based: "le retrait" with 2 gives "le retrait du patron n°3".
QString nom_etape(const char* quoi, std::size_t indice) {
    return QString::fromUtf8(quoi) + QStringLiteral(" du patron n°") +
           QString::number(static_cast<qulonglong>(indice) + 1);
}

tcommande_modele::tcommande_modele(tmodele& modele, const QString& nom, QUndoCommand* parent)
    : QUndoCommand(nom, parent), modele_(modele) {}

void tcommande_modele::redo() {
    // Held until the function returns, so that the children's edits fall inside it; each child
    // opens its own group within this one.
    const tmodele::tgroupe groupe(modele_);
    // A refusal returns before the children have run, so there is nothing of theirs to revert.
    if (!fait()) {
        setObsolete(true);
        return;
    }
    QUndoCommand::redo();
}

void tcommande_modele::undo() {
    const tmodele::tgroupe groupe(modele_);
    // The children were made last, so they are undone first, from the last to the first.
    QUndoCommand::undo();
    if (!defait()) setObsolete(true);
}

tajout_entree::tajout_entree(tmodele& modele, std::size_t indice, tentree_modele entree, QUndoCommand* parent)
    : tcommande_modele(modele, nom_etape("l'ajout", indice), parent), indice_(indice), entree_(std::move(entree)) {}

// entree_ is passed as it is and not moved from, because the step may be made again after an undo.
bool tajout_entree::fait() { return modele_.insere_entree(indice_, entree_); }
bool tajout_entree::defait() { return modele_.retire_entree(indice_); }

tretrait_entree::tretrait_entree(tmodele& modele, std::size_t indice, QUndoCommand* parent)
    : tcommande_modele(modele, nom_etape("le retrait", indice), parent), indice_(indice) {}

bool tretrait_entree::fait() {
    if (indice_ >= modele_.nombre_entrees()) return false;
    // Read at each redo, not at construction: earlier siblings of a composite step have shifted
    // the entries by then. To take out entries 3 and 5, the children need indices 3 then 4, or 5
    // then 3.
    entree_ = modele_.entree(indice_);
    return modele_.retire_entree(indice_);
}

bool tretrait_entree::defait() { return modele_.insere_entree(indice_, entree_); }

tremplacement_entree::tremplacement_entree(tmodele& modele, std::size_t indice, tentree_modele entree,
                                           QUndoCommand* parent)
    : tcommande_modele(modele, nom_etape("le remplacement", indice), parent), indice_(indice),
      nouvelle_(std::move(entree)) {}

bool tremplacement_entree::fait() {
    if (indice_ >= modele_.nombre_entrees()) return false;
    // The former entry has to be saved before the replacement overwrites it.
    ancienne_ = modele_.entree(indice_);
    return modele_.remplace_entree(indice_, nouvelle_);
}

bool tremplacement_entree::defait() { return modele_.remplace_entree(indice_, ancienne_); }

tdeplacement_entree::tdeplacement_entree(tmodele& modele, std::size_t de, std::size_t vers, QUndoCommand* parent)
    : tcommande_modele(modele, nom_etape("le déplacement", de), parent), de_(de), vers_(vers) {}

// A move onto itself counts as refused, so it leaves no step on the stack.
bool tdeplacement_entree::fait() { return de_ != vers_ && modele_.deplace_entree(de_, vers_); }
bool tdeplacement_entree::defait() { return modele_.deplace_entree(vers_, de_); }

tnommage_elements::tnommage_elements(tmodele& modele, tnoms_elements noms, QUndoCommand* parent)
    : tcommande_modele(modele, QStringLiteral("le nommage des éléments"), parent), nouveaux_(std::move(noms)) {}

bool tnommage_elements::fait() {
    // The names are never refused: even an identical set makes a step.
    anciens_ = modele_.noms();
    modele_.fixe_noms(nouveaux_);
    return true;
}

bool tnommage_elements::defait() {
    modele_.fixe_noms(anciens_);
    return true;
}

}  // namespace virol

// The edits of the model as undoable steps. A command's redo makes its edit through the
// document's API and its undo reverts it; the document rebuilds itself, once per step however
// many edits the step makes. A step of several edits is a tcommande_modele with its edits as
// children: new tretrait_entree(modele, 3, etape) ... then the parent is pushed.
#pragma once

#include "model/modele.h"

#include <QString>
#include <QUndoCommand>

#include <cstddef>

namespace virol {

class tcommande_modele : public QUndoCommand {
public:
    // nom follows "Annuler" and "Rétablir" in the menu: "l'ajout du patron n°1".
    tcommande_modele(tmodele& modele, const QString& nom, QUndoCommand* parent = nullptr);

    // The edit, then the children's; undone in the reverse order. A refused edit makes the
    // step obsolete, so that the stack drops it.
    void redo() final;
    void undo() final;

protected:
    // Both false when the document refused the edit.
    virtual bool fait() { return true; }
    virtual bool defait() { return true; }

    tmodele& modele_;
};

// The entry put at indice (the end when indice is the number of entries).
class tajout_entree final : public tcommande_modele {
public:
    tajout_entree(tmodele& modele, std::size_t indice, tentree_modele entree, QUndoCommand* parent = nullptr);

private:
    bool fait() override;
    bool defait() override;
    std::size_t indice_;
    tentree_modele entree_;
};

// The entry at indice taken out; undone, it is put back at its place.
class tretrait_entree final : public tcommande_modele {
public:
    tretrait_entree(tmodele& modele, std::size_t indice, QUndoCommand* parent = nullptr);

private:
    bool fait() override;
    bool defait() override;
    std::size_t indice_;
    tentree_modele entree_;  // read when the step is made
};

// The entry at indice replaced by another in place.
class tremplacement_entree final : public tcommande_modele {
public:
    tremplacement_entree(tmodele& modele, std::size_t indice, tentree_modele entree, QUndoCommand* parent = nullptr);

private:
    bool fait() override;
    bool defait() override;
    std::size_t indice_;
    tentree_modele nouvelle_;
    tentree_modele ancienne_;
};

// The entry at de moved to vers, the entries between them one place closer to de.
class tdeplacement_entree final : public tcommande_modele {
public:
    tdeplacement_entree(tmodele& modele, std::size_t de, std::size_t vers, QUndoCommand* parent = nullptr);

private:
    bool fait() override;
    bool defait() override;
    std::size_t de_, vers_;
};

// The elements' names replaced; undone, the former names come back.
class tnommage_elements final : public tcommande_modele {
public:
    tnommage_elements(tmodele& modele, tnoms_elements noms, QUndoCommand* parent = nullptr);

private:
    bool fait() override;
    bool defait() override;
    tnoms_elements nouveaux_;
    tnoms_elements anciens_;
};

// "le retrait du patron n°k" and the like: the step's name with the entry's 1-based number.
QString nom_etape(const char* quoi, std::size_t indice);

}  // namespace virol

// The history list Liste_historique: one line per entry of the model document, in replay
// order, each line the entry's history line ("Patron n°N:" and the pattern's picture).
#pragma once

#include "model/modele.h"
#include "platform/canvas.h"

#include <QAbstractListModel>
#include <QListView>

#include <cstdint>
#include <vector>

namespace virol {

// The document's entries as the rows of a list; the row count follows the document's notices.
class tlignes_historique final : public QAbstractListModel, public tobservateur_modele {
    Q_OBJECT
public:
    tlignes_historique(const tmodele& modele, QObject* parent = nullptr);
    ~tlignes_historique() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the declaration string.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void entree_ajoutee(std::size_t indice) override;
    void entree_retiree(std::size_t indice, const tentree_modele& retiree) override;
    void entree_remplacee(std::size_t indice) override;
    void entree_deplacee(std::size_t de, std::size_t vers) override;
    void entrees_remplacees() override;

private:
    const tmodele& modele_;
    int lignes_ = 0;
};

class tliste_historique final : public QListView {
    Q_OBJECT
public:
    tliste_historique(const tmodele& modele, QWidget* parent = nullptr);

    const tmodele& modele() const { return modele_; }

    int nombre_lignes() const;
    // The selected line, -1 when none: a current line that is not selected does not count.
    int ligne_choisie() const;
    // Makes line I current and selected; -1 leaves no line current.
    void choisit_ligne(int i);
    // The line under a viewport point, -1 when none.
    int ligne_en(int x, int y) const;
    QRect rect_ligne(int i) const;
    // Makes the list measure every line again.
    void remesure();

    // While the last rebuild found conflicts: the lines (0-based) that the selected sentences of
    // the message pane are charged to, marked beside the minimal contradictory set's.
    void fixe_lignes_imputees(std::vector<int> lignes);
    bool est_imputee(int ligne) const;

signals:
    void entree();
    void sortie();
    void souris_deplacee(int x, int y);
    void selection_changee();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int debut, int fin) override;

private:
    const tmodele& modele_;
    tlignes_historique* lignes_;
    std::vector<int> imputees_;
};

}  // namespace virol

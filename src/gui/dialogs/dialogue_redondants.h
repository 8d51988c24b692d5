// "Patrons redondants": the entries that can all go without changing any relation, each with
// its picture and a "Retirer le patron n°k" button, and "Retirer les patrons redondants". The
// removals are the window's (steps of its undo stack); the list follows the document.
#pragma once

#include "dialogs/dialogue_fixe.h"
#include "model/modele.h"

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace virol {

class tdialogue_redondants final : public tdialogue_fixe, private tobservateur_modele {
    Q_OBJECT
public:
    tdialogue_redondants(const tmodele& modele, QWidget* parent = nullptr);
    ~tdialogue_redondants() override;

    // indice: 0-based. Both set by the window before the dialog is shown.
    std::function<void(std::size_t indice)> retire_un;
    std::function<void(const std::vector<std::size_t>& indices)> retire_tous;

    // The entries listed, 1-based as the buttons say.
    const std::vector<int>& listees() const { return listees_; }
    QPushButton* bouton_retrait(int numero) const;
    QPushButton* bouton_tous() const { return tous_; }
    QLabel* etat() const { return etat_; }

private:
    void modele_reconstruit() override;
    void entrees_remplacees() override;
    void remplit();

    const tmodele& modele_;
    std::vector<int> listees_;
    std::vector<QPushButton*> boutons_;
    QWidget* lignes_ = nullptr;
    QVBoxLayout* disposition_ = nullptr;
    QLabel* etat_ = nullptr;
    QPushButton* tous_ = nullptr;
};

}  // namespace virol

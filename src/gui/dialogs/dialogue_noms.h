// "Noms des éléments": a line edit for each of the 26 letters, OK and Annuler. A name is one
// line: OK refuses a name that holds a line break.
#pragma once

#include "dialogs/dialogue_fixe.h"
#include "model/noms_elements.h"

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace virol {

class tdialogue_noms final : public tdialogue_fixe {
    Q_OBJECT
public:
    explicit tdialogue_noms(QWidget* parent = nullptr);

    void fixe_noms(const tnoms_elements& noms);
    tnoms_elements noms() const;

    // The names the user accepted, or nothing after Annuler.
    static std::optional<tnoms_elements> demande(QWidget* parent, const tnoms_elements& actuels);

    QLineEdit* ligne(int element) const { return lignes_.at(static_cast<std::size_t>(element)); }
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void OKBtnClick();

    std::array<QLineEdit*, nb_elements> lignes_{};
};

}  // namespace virol

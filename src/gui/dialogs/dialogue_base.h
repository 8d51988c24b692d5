// The plain modal dialog OKBottomDlg: a framed bevel, "OK" and "Annuler".
#pragma once

#include "dialogs/dialogue_fixe.h"

class QFrame;
class QPushButton;

namespace virol {

// The controls of TOKBottomDlg; its own and its heirs' (see controles()).
struct tcontroles_base {
    QFrame* Bevel1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

class TOKBottomDlg : public tdialogue_fixe, protected tcontroles_base {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);
    // The controls, for the tests only.
    const tcontroles_base& controles() const { return *this; }

protected:
    // Centres the dialog on the screen at its current size.
    void centre();
};

}  // namespace virol

// The plain modal dialog OKBottomDlg: a framed bevel, "OK" and "Annuler".
#pragma once

#include "platform/dialogue_fixe_qt.h"

class QFrame;
class QPushButton;

namespace virol {

class TOKBottomDlg : public tdialogue_fixe {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    // Centres the dialog on the screen at its current size.
    void centre();
};

}  // namespace virol

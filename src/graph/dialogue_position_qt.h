// The vertex position dialog OKRightDlg: how far to move the clicked vertex up or down.
#pragma once

#include "platform/dialogue_fixe_qt.h"

class QFrame;
class QPushButton;
class QSpinBox;

namespace virol {

class TOKRightDlg : public tdialogue_fixe {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);

    // The typed distance; text that is not a whole number reads as 0.
    int valeur() const;

    QFrame* Bevel1;
    QSpinBox* Position;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace virol

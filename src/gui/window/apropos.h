// The about box AboutBox: the program's icon, name and version.
#pragma once

#include "dialogs/dialogue_fixe.h"

class QFrame;
class QLabel;
class QPushButton;

namespace virol {

// The controls of TAboutBox; private to it (see controles()).
struct tcontroles_apropos {
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QPushButton* OKButton = nullptr;
};

class TAboutBox : public tdialogue_fixe, private tcontroles_apropos {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // The controls, for the tests only.
    const tcontroles_apropos& controles() const { return *this; }
};

}  // namespace virol

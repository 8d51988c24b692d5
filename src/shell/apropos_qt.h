// The about box AboutBox: the program's icon, name and version.
#pragma once

#include "platform/dialogue_fixe_qt.h"

class QFrame;
class QLabel;
class QPushButton;

namespace virol {

class TAboutBox : public tdialogue_fixe {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QPushButton* OKButton;
};

}  // namespace virol

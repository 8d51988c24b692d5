// The about box AboutBox: the program's icon, name and version.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace virol {

class TAboutBox : public QDialog {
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

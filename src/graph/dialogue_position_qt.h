// The vertex position dialog OKRightDlg: how far to move the clicked vertex up or down.
#pragma once

#include <QDialog>

class QSpinBox;
class QPushButton;

namespace virol {

class TOKRightDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);

    QSpinBox* Position;
    QPushButton* OKBtn;
};

}  // namespace virol

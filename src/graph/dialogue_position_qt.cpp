#include "graph/dialogue_position_qt.h"

#include <QPushButton>
#include <QSpinBox>

namespace virol {

TOKRightDlg::TOKRightDlg(QWidget* parent)
    : QDialog(parent), Position(new QSpinBox(this)), OKBtn(new QPushButton(QStringLiteral("OK"), this)) {}

}  // namespace virol

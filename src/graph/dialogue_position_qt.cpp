/*
 * Lays out a fixed-size dialog around one integer spin box, with an OK button whose click accepts
 * it. Each show centres the window and selects the number, so typing replaces it at once. valeur()
 * then gets the distance from the text itself.
 */
#include "graph/dialogue_position_qt.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <limits>

namespace virol {

TOKRightDlg::TOKRightDlg(QWidget* parent)
    : tdialogue_fixe(parent, boutons_titre::aucun), Bevel1(new QFrame(this)), Position(new QSpinBox(this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("Dialogue"));
    setFixedSize(140, 73);

    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 84, 58);

    // A vertex may be moved as far as the user likes, either way.
    Position->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    Position->setSingleStep(1);
    Position->setValue(0);
    Position->setGeometry(26, 20, 53, 22);

    OKBtn->setGeometry(98, 8, 33, 58);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

int TOKRightDlg::valeur() const {
    // Parses the displayed text, not the spin box's value: an empty field or a lone "-" fails
    // toInt and gives 0, while "-12" gives -12.
    bool ok = false;
    const int v = Position->cleanText().trimmed().toInt(&ok);
    return ok ? v : 0;
}

void TOKRightDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        // The frame includes the title bar, and move() places the frame's corner, so the whole
        // window ends up centred.
        QRect cadre = frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }
    Position->setFocus();
    Position->selectAll();
}

}  // namespace virol

/*
 * Builds a fixed-size dialog with a frame and two buttons wired to accept and reject, then centres
 * it. A derived dialog can move or rewire the controls, but must call centre again once it has
 * changed the size.
 */
#include "dialogs/dialogue_base.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace virol {

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : tdialogue_fixe(parent) {
    setWindowTitle(QStringLiteral("Dialogue"));
    setFixedSize(313, 214);
    // The controls are placed for the desktop font at 8 points.
    QFont f = font();
    // At 96 dpi, 8 points are 8 * 96 / 72 = 10.67, hence 11 pixels.
    f.setPixelSize(11);
    setFont(f);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 297, 161);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(79, 180, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setGeometry(159, 180, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    centre();
}

void TOKBottomDlg::centre() {
    // On a 1920 by 1080 screen at the origin, a 313 by 214 dialog goes to (959 - 156, 539 - 106) =
    // (803, 433).
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) move(ecran->geometry().center() - rect().center());
}

}  // namespace virol

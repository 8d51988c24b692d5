/*
 * Builds the about box at fixed pixel positions, all in its constructor: a bevelled panel holding
 * the icon and the texts, and below it an OK button that accepts the dialog.
 */
#include "window/apropos.h"

#include "painting/panneaux.h"
#include "window/images.h"
#include "window/splash.h"

#include <qdrawutil.h>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace virol {

namespace {

// A raised inner bevel inside a lowered outer one.
class tpanneau_apropos final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The sunken line takes the outermost pixel and the raised one starts a pixel further in,
        // so the second does not paint over the first.
        qDrawShadePanel(&p, rect(), palette(), true, 1);
        qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : tdialogue_fixe(parent) {
    setWindowTitle(QStringLiteral("A propos"));
    setFixedSize(367, 262);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);

    Panel1 = new tpanneau_apropos(this);
    Panel1->setGeometry(10, 10, 346, 198);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(10, 10, 80, 70);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(image_programme(QSize(80, 70)));

    ProductName = etiquette(Panel1, QStringLiteral("V.I.R.O.L."), 108, 20);
    ProductName->setWordWrap(true);
    Version = etiquette(Panel1, QStringLiteral("Version 1.0 Beta"), 116, 105);
    Copyright = etiquette(Panel1, ligne_auteur(), 82, 146);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(137, 222, 92, 30);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // move() takes the top left corner, hence the subtraction: on a 1920 x 1080 screen at the
    // origin, (959, 539) less (183, 130) gives (776, 409).
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) move(ecran->geometry().center() - rect().center());
}

}  // namespace virol

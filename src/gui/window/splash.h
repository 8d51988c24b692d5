// The splash screen Splash, shown while the catalogue and the main window are being built.
#pragma once

#include <QString>
#include <QWidget>

namespace virol {

// The line under the acronym, on the splash screen and in the about box.
QString ligne_auteur();

class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);
    // Shown and painted on the screen before returning: under a window manager the window is
    // exposed some time after it is mapped, and the start-up that follows runs no event loop.
    void montre();

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace virol

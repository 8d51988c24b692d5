/*
 * Chooses a dialog's title-bar buttons through window flags and undoes the minimising of a modal
 * dialog with a zero-delay timer, which fires from the event loop.
 */
#include "platform/dialogue_fixe_qt.h"

#include <QEvent>
#include <QTimer>

namespace virol {

namespace {

Qt::WindowFlags drapeaux(boutons_titre boutons) {
    // CustomizeWindowHint drops the default title-bar hints, so what is listed here is what is
    // asked for.
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (boutons == boutons_titre::fermeture) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return f;
}

}  // namespace

tdialogue_fixe::tdialogue_fixe(QWidget* parent, boutons_titre boutons) : QDialog(parent, drapeaux(boutons)) {}

void tdialogue_fixe::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized) || !isModal()) return;
    // After the state change has been handled, not inside it.
    QTimer::singleShot(0, this, [this] {
        // The window may have been restored before the timer fired.
        if (!(windowState() & Qt::WindowMinimized)) return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

}  // namespace virol

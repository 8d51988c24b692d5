/*
 * Keeps a dialog to the title bar buttons it asks for, on three levels. Qt's window flags are set
 * at construction, the Motif property is written on the X window just before it is shown, and the
 * event handlers deal with a window manager that follows neither. The button choice given to the
 * constructor is stored because both the property and the close handling depend on it.
 */
#include "dialogs/dialogue_fixe.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace virol {

namespace {

Qt::WindowFlags drapeaux(boutons_titre boutons) {
    // CustomizeWindowHint turns off Qt's default title bar hints, so that those named here are the
    // ones asked for.
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (boutons == boutons_titre::fermeture) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return f;
}

// The Motif values.
constexpr std::uint32_t avec_fonctions = 1, avec_decorations = 2;
constexpr std::uint32_t fonction_deplacer = 4, fonction_fermer = 32;
constexpr std::uint32_t decor_bord = 2, decor_titre = 8, decor_menu = 16;

void pose_indications(const QWidget& fenetre, boutons_titre boutons) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // On a platform other than X11 there is no such interface, and the Qt flags stand alone.
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    static const char nom[] = "_MOTIF_WM_HINTS";
    // The 0 makes the server create the atom if it does not exist yet. The reply is allocated by
    // xcb and belongs to the caller, hence the free below.
    xcb_intern_atom_reply_t* atome =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
    if (!atome) return;
    const auto valeurs = indications_motif(boutons);
    // winId creates the native window if there is none yet, which lets the property be set before
    // the first show.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fenetre.winId()), atome->atom, atome->atom,
                        32, static_cast<std::uint32_t>(valeurs.size()), valeurs.data());
    std::free(atome);
    // xcb only queues the request; the flush sends it.
    xcb_flush(c);
}

}  // namespace

std::array<std::uint32_t, 5> indications_motif(boutons_titre boutons) {
    // Fixed size: no resizing, no minimising, no maximising, whatever the frame.
    if (boutons == boutons_titre::aucun)
        return {avec_fonctions | avec_decorations, fonction_deplacer, decor_bord | decor_titre, 0, 0};
    // With a close button the fields are 3, 4 + 32 = 36 and 2 + 8 + 16 = 26; without one they are
    // 3, 4 and 10.
    return {avec_fonctions | avec_decorations, fonction_deplacer | fonction_fermer,
            decor_bord | decor_titre | decor_menu, 0, 0};
}

tdialogue_fixe::tdialogue_fixe(QWidget* parent, boutons_titre boutons)
    : QDialog(parent, drapeaux(boutons)), boutons_(boutons) {}

void tdialogue_fixe::setVisible(bool visible) {
    if (visible && !isVisible()) pose_indications(*this, boutons_);
    QDialog::setVisible(visible);
}

void tdialogue_fixe::closeEvent(QCloseEvent* e) {
    // A spontaneous close comes from the window system; a close() called by the program is not
    // spontaneous and goes through.
    if (boutons_ == boutons_titre::aucun && e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void tdialogue_fixe::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized) || !isModal()) return;
    // After the state change has been handled, not inside it; at the place it had, which a
    // manager mapping it anew would not keep.
    const QPoint place = pos();
    // With this as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, place] {
        // The window may have been restored before the timer fired.
        if (!(windowState() & Qt::WindowMinimized)) return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        move(place);
        raise();
        activateWindow();
    });
}

}  // namespace virol

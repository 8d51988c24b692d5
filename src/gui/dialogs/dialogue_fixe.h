// A modal dialog of fixed size whose title bar asks for no minimise or maximise button: a
// dialog frame (title and close button), or a bare title for the position dialog.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

namespace virol {

enum class boutons_titre { fermeture, aucun };

// The window's Motif hints (flags, functions, decorations, input mode, status), which X window
// managers read for the frame's buttons. Qt's own leave the decorations out when the title has
// no button, and a manager then draws them all: the dialog states both fields itself.
std::array<std::uint32_t, 5> indications_motif(boutons_titre boutons);

class tdialogue_fixe : public QDialog {
    Q_OBJECT
public:
    explicit tdialogue_fixe(QWidget* parent, boutons_titre boutons = boutons_titre::fermeture);

    // The hints go on the X window before it is mapped, each time: the manager reads them then.
    void setVisible(bool visible) override;

protected:
    // A dialog that asks for no close button ignores a manager that draws one anyway; Escape
    // still closes it.
    void closeEvent(QCloseEvent* e) override;
    // Some window managers offer to minimise any window: a minimised modal dialog would leave
    // its blocked owner with nothing to answer, so it is brought back at once.
    void changeEvent(QEvent* e) override;

private:
    boutons_titre boutons_;
};

}  // namespace virol

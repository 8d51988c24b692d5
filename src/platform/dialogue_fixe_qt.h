// A modal dialog of fixed size whose title bar asks for no minimise or maximise button: a
// dialog frame (title and close button), or a bare title for the position dialog.
#pragma once

#include <QDialog>

namespace virol {

enum class boutons_titre { fermeture, aucun };

class tdialogue_fixe : public QDialog {
    Q_OBJECT
public:
    explicit tdialogue_fixe(QWidget* parent, boutons_titre boutons = boutons_titre::fermeture);

protected:
    // Some window managers offer to minimise any window: a minimised modal dialog would leave
    // its blocked owner with nothing to answer, so it is brought back at once.
    void changeEvent(QEvent* e) override;
};

}  // namespace virol

// The vertex position dialog OKRightDlg: how far to move the clicked vertex up or down.
#pragma once

#include "dialogs/dialogue_fixe.h"

#include <QAbstractSpinBox>

#include <cstdint>
#include <optional>

class QFrame;
class QPushButton;

namespace virol {

// A spin edit without limits: the text stays as typed (a number of any length, or no number),
// and the arrows step through the 32-bit range.
class tsaisie_entiere final : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit tsaisie_entiere(QWidget* parent = nullptr);

    // The whole number typed, however large; nothing when the text is not a whole number.
    std::optional<std::int64_t> nombre() const;
    // The typed number when it is a 32-bit one, 0 otherwise.
    int value() const;
    void setValue(int v);

    void stepBy(int pas) override;

protected:
    StepEnabled stepEnabled() const override;
};

// The controls of TOKRightDlg; private to it (see controles()).
struct tcontroles_position {
    QFrame* Bevel1 = nullptr;
    tsaisie_entiere* Position = nullptr;
    QPushButton* OKBtn = nullptr;
};

class TOKRightDlg : public tdialogue_fixe, private tcontroles_position {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);
    // The controls, for the tests only.
    const tcontroles_position& controles() const { return *this; }

    // The typed distance; text that is not a whole number reads as 0. A whole number outside
    // the 32-bit range throws tdepassement.
    int valeur() const;
    // Before the dialog opens on a vertex: a distance of 0.
    void remet_a_zero();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace virol

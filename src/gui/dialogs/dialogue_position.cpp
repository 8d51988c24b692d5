/*
 * Asks for a signed distance in a free-text field and returns it as an int. nombre parses the text
 * into 64 bits; value, valeur and the arrow steps build on it and differ in how they treat a
 * number outside the 32-bit range. The dialog resets its place, focus and selection on each show,
 * while the number stays until setValue or remet_a_zero changes it.
 */
#include "dialogs/dialogue_position.h"

#include "platform/calcul_controle.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace virol {

namespace {

// Held in 64 bits so that comparing and stepping past either end cannot overflow.
constexpr std::int64_t plus_petit = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t plus_grand = std::numeric_limits<std::int32_t>::max();

}  // namespace

tsaisie_entiere::tsaisie_entiere(QWidget* parent) : QAbstractSpinBox(parent) { setValue(0); }

// Surrounding blanks and one leading sign are accepted: " -7 " gives -7 and "+12" gives 12, while
// an empty text, a lone sign or "1 2" gives nothing.
std::optional<std::int64_t> tsaisie_entiere::nombre() const {
    const QString t = text().trimmed();
    qsizetype i = 0;
    const bool negatif = t.startsWith(QLatin1Char('-'));
    if (negatif || t.startsWith(QLatin1Char('+'))) i = 1;
    if (i == t.size()) return std::nullopt;
    // Past the 32-bit range the exact value no longer matters: it is held just beyond it.
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // The cap is 2147483649, not 2147483648, because the negated value must also be out of
        // range: -2147483648 is a valid int. The loop goes on after the cap, so a stray character
        // further on still makes the text no number.
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - '0'), plus_grand + 2);
    }
    return negatif ? -v : v;
}

int tsaisie_entiere::value() const {
    const std::optional<std::int64_t> n = nombre();
    return n && *n >= plus_petit && *n <= plus_grand ? static_cast<int>(*n) : 0;
}

void tsaisie_entiere::setValue(int v) { lineEdit()->setText(QString::number(v)); }

void tsaisie_entiere::stepBy(int pas) {
    // Text that is no number counts as 0. A step down from 99999999999 starts at the capped
    // 2147483649 and ends clamped at 2147483647.
    const std::int64_t v = std::clamp<std::int64_t>(nombre().value_or(0) + pas, plus_petit, plus_grand);
    setValue(static_cast<int>(v));
    selectAll();
}

QAbstractSpinBox::StepEnabled tsaisie_entiere::stepEnabled() const {
    // A number typed beyond one end leaves only the arrow that leads back.
    const std::int64_t v = nombre().value_or(0);
    StepEnabled e = StepNone;
    if (v < plus_grand) e |= StepUpEnabled;
    if (v > plus_petit) e |= StepDownEnabled;
    return e;
}

// The dialog base is initialised first, so it can already be the parent of the controls. The frame
// is created before the field and therefore lies beneath it.
TOKRightDlg::TOKRightDlg(QWidget* parent)
    : tdialogue_fixe(parent, boutons_titre::aucun), tcontroles_position{new QFrame(this), new tsaisie_entiere(this),
                                                                        new QPushButton(QStringLiteral("OK"), this)} {
    setWindowTitle(QStringLiteral("Dialogue"));
    setFixedSize(140, 73);

    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 84, 58);

    Position->setValue(0);
    Position->setGeometry(26, 20, 53, 22);

    OKBtn->setGeometry(98, 8, 33, 58);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TOKRightDlg::remet_a_zero() { Position->setValue(0); }

int TOKRightDlg::valeur() const {
    const std::optional<std::int64_t> n = Position->nombre();
    if (!n) return 0;
    // Unlike value(), which turns such a number into 0, this reports it to the caller.
    if (*n < plus_petit || *n > plus_grand) throw tdepassement();
    return static_cast<int>(*n);
}

void TOKRightDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        // The frame's rectangle includes the title bar, and move places the frame's corner, so the
        // whole window is centred.
        QRect cadre = frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }
    Position->setFocus();
    // With the number selected, typing replaces it.
    Position->selectAll();
}

}  // namespace virol

/*
 * Lets the user edit the names of the elements, one line edit per letter, and hands back the whole
 * set. demande runs the full exchange: it fills the lines, blocks in exec and reads the lines back
 * if the dialog was accepted. OK goes through OKBtnClick, which checks the texts before it closes
 * the dialog. The array of line edits is indexed by element, and filling, reading and tab order
 * all rely on that.
 */
#include "dialogs/dialogue_noms.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace virol {

namespace {

// Two columns of 13 rows: the letter, its accelerator to the line, the line.
constexpr int rangs = 13, hauteur_rang = 26, marge = 8, lettre = 24, largeur_ligne = 200,
              colonne = lettre + largeur_ligne + 16;

}  // namespace

tdialogue_noms::tdialogue_noms(QWidget* parent) : tdialogue_fixe(parent) {
    setWindowTitle(QStringLiteral("Noms des éléments"));
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    const int bas = marge + rangs * hauteur_rang;
    // One column takes 24 + 200 + 16 = 240 pixels; the 16 taken off is the gap after the second
    // column. The dialog is thus 16 + 480 - 16 = 480 wide and 8 + 13 * 26 + 41 = 387 high.
    setFixedSize(2 * marge + 2 * colonne - 16, bas + 41);
    for (int e = 0; e < nb_elements; ++e) {
        // Elements run down the first column, then the second: element 15 (P) is in column 1, row
        // 2, at x = 8 + 240 = 248 and y = 8 + 52 = 60.
        const int x = marge + (e / rangs) * colonne, y = marge + (e % rangs) * hauteur_rang;
        auto* l = new QLabel(QStringLiteral("&") + QChar('A' + e), this);
        l->setGeometry(x, y + 3, lettre, 17);
        auto* edit = new QLineEdit(this);
        edit->setGeometry(x + lettre, y, largeur_ligne, 21);
        edit->setObjectName(QStringLiteral("Nom") + QChar('A' + e));
        // A label takes no input, so Alt and its letter send the focus to the buddy.
        l->setBuddy(edit);
        lignes_[static_cast<std::size_t>(e)] = edit;
    }
    for (int e = 1; e < nb_elements; ++e)
        setTabOrder(lignes_[static_cast<std::size_t>(e - 1)], lignes_[static_cast<std::size_t>(e)]);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(width() / 2 - 79, bas + 8, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &tdialogue_noms::OKBtnClick);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setGeometry(width() / 2 + 4, bas + 8, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(lignes_.back(), OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void tdialogue_noms::fixe_noms(const tnoms_elements& noms) {
    // Names are UTF-8 on the model's side, here and in noms().
    for (std::size_t e = 0; e < lignes_.size(); ++e) lignes_[e]->setText(QString::fromStdString(noms[e]));
}

tnoms_elements tdialogue_noms::noms() const {
    tnoms_elements r;
    for (std::size_t e = 0; e < lignes_.size(); ++e) r[e] = lignes_[e]->text().toStdString();
    return r;
}

void tdialogue_noms::OKBtnClick() {
    // A pasted text can bring a line break that the model file could not keep.
    for (QLineEdit* l : lignes_)
        if (l->text().contains(QLatin1Char('\n')) || l->text().contains(QLatin1Char('\r'))) {
            // The first offending name ends the check: its line gets the focus and the dialog
            // stays open, since accept is not reached.
            QMessageBox boite(QMessageBox::Warning, windowTitle(),
                              QStringLiteral("Un nom ne peut pas tenir sur plusieurs lignes."), QMessageBox::Ok, this);
            boite.exec();
            l->setFocus();
            return;
        }
    accept();
}

std::optional<tnoms_elements> tdialogue_noms::demande(QWidget* parent, const tnoms_elements& actuels) {
    tdialogue_noms d(parent);
    d.fixe_noms(actuels);
    // Escape and the title bar's close button end here too, like Annuler.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.noms();
}

}  // namespace virol

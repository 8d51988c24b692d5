// The labelling dialog Dlgetiquettage: the two elements of a new pattern instance and the
// variant meant, each alternative drawn with the letters chosen so far.
#pragma once

#include "dialogs/dialogue_base.h"
#include "model/entree_modele.h"
#include "platform/canvas.h"

#include <QValidator>

#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace virol {

// One letter A to Z; a lower-case letter is taken in upper case and a letter typed into a
// filled box replaces the one there.
class tvalidateur_lettre final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& texte, int& position) const override;
};

// The controls of TDlgetiquettage; private to it (see controles()).
struct tcontroles_etiquetage {
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* ListBox1 = nullptr;
};

// What the tests see of it: the base dialog's controls and its own.
struct tcontroles_etiquetage_tous : tcontroles_base, tcontroles_etiquetage {};

class TDlgetiquettage : public TOKBottomDlg, private tcontroles_etiquetage {
    Q_OBJECT
public:
    explicit TDlgetiquettage(QWidget* parent = nullptr);
    // The controls, for the tests only.
    tcontroles_etiquetage_tous controles() const { return {{*this}, {*this}}; }

    int Tag = 0;           // the pattern being labelled, set by the caller before each showing
    std::string valeur;    // declaration string of the last accepted OK
    std::string libelles;  // labels of the last accepted OK, at most 4 characters

    // Shows the dialog for pattern numero; the new entry once OK has accepted a choice.
    std::optional<tentree_modele> etiquette_patron(int numero);
    // The same on an entry's pattern, its two letters and its variant chosen already; an entry
    // that no variant of its pattern writes (a hand-edited file) starts with none chosen.
    std::optional<tentree_modele> modifie_patron(const tentree_modele& entree);

    void FormShow();
    void ComboBox1Change();
    void ListBox1DrawItem(canvas& c, int I, trect R, bool S);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct tchoix_initial {
        char premier, second;
        int variante;
    };
    std::optional<tchoix_initial> initial_;
    // The box's letter: the first character of a text that is neither empty nor a blank.
    static std::optional<char> lettre(const QComboBox* boite);
};

// The dialog's message boxes: caption "Domaine", one OK button, no icon.
void message_domaine(QWidget* parent, const QString& texte);

}  // namespace virol

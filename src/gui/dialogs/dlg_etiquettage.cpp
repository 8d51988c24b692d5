/*
 * Lets the user label a pattern: two element letters and one of the pattern's variants, drawn live
 * with those letters. The public calls set Tag, and possibly initial_, then run exec; the show
 * event passes through FormShow, which fills the controls from them. A change of letter repaints
 * the list, whose delegate calls back into the dialog for the drawing. OKBtnClick checks the
 * choice and stores valeur and libelles before accepting, and the public calls build their result
 * from these two.
 */
#include "dialogs/dlg_etiquettage.h"

#include "painting/ligne_proprietaire.h"

#include "painting/canvas_qt.h"
#include "painting/couleurs_systeme.h"
#include "painting/panneaux.h"
#include "patterns/peintre_patron.h"
#include "patterns/table_patrons.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <utility>

namespace virol {

namespace {

constexpr int hauteur_alternative = 96;

// Painting goes back to the dialog because a line depends on its current letters and pattern
// number, not on the item's text alone.
class tdelegue_alternatives final : public QStyledItemDelegate {
public:
    tdelegue_alternatives(TDlgetiquettage* dialogue, QListWidget* liste)
        : QStyledItemDelegate(liste), dialogue_(dialogue) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, hauteur_alternative);  // the list widens every line to its viewport
    }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        dessine_ligne_proprietaire(peintre, option, [&](canvas& c, const trect& r, bool choisie) {
            dialogue_->ListBox1DrawItem(c, index.row(), r, choisie);
        });
    }

private:
    TDlgetiquettage* dialogue_;
};

// With no alternative chosen, the first arrow key chooses the line under the cursor, which
// the list makes its first line on taking the focus, instead of moving past it unseen.
class tliste_alternatives final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const bool fleche = e->key() == Qt::Key_Down || e->key() == Qt::Key_Up;
        if (fleche && count() > 0 && selectedItems().isEmpty()) {
            // In single selection mode this also selects the line. The key is not passed on, or
            // the base class would move one line further.
            setCurrentRow(currentRow() < 0 ? 0 : currentRow());
            return;
        }
        QListWidget::keyPressEvent(e);
    }
};

// The 26 items stay in alphabetical order, and NoInsert keeps typed text out of them, so that an
// item's index is its letter minus 'A', as FormShow assumes.
QComboBox* boite_element(QWidget* parent, int x) {
    auto* b = new QComboBox(parent);
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setCompleter(nullptr);
    for (char l = 'A'; l <= 'Z'; ++l) b->addItem(QString(QChar(l)));
    b->lineEdit()->setValidator(new tvalidateur_lettre(b));
    b->setGeometry(x, 12, 41, 21);
    return b;
}

}  // namespace

QValidator::State tvalidateur_lettre::validate(QString& texte, int& position) const {
    // Empty is acceptable so that a box can be cleared; OKBtnClick is what requires a letter.
    if (texte.isEmpty()) return Acceptable;
    if (texte.size() > 1) {
        // Keep the letter just typed, wherever the cursor stood.
        const qsizetype i = position > 0 && position <= texte.size() ? position - 1 : texte.size() - 1;
        // The letter just typed stands before the cursor: "b" typed after "A" gives "Ab" at
        // position 2, and before it "bA" at position 1; both become "B". If the position is
        // unusable, the last character is kept.
        texte = texte.mid(i, 1);
    }
    texte = texte.toUpper();
    position = 1;
    const QChar c = texte.front();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? Acceptable : Invalid;
}

void message_domaine(QWidget* parent, const QString& texte) {
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Domaine"), texte, QMessageBox::Ok, parent);
    boite.exec();
}

TDlgetiquettage::TDlgetiquettage(QWidget* parent) : TOKBottomDlg(parent) {
    setWindowTitle(QStringLiteral("Etiquettage de patron"));
    setFixedSize(313, 264);
    Bevel1->setGeometry(8, 8, 297, 225);

    // The dialog closes only when OKBtnClick accepts the choice.
    disconnect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The base class connected this button straight to accept, and with both connections a refused
    // choice would still close the dialog.
    connect(OKBtn, &QPushButton::clicked, this, &TDlgetiquettage::OKBtnClick);
    OKBtn->move(70, 236);
    CancelBtn->move(150, 236);

    GroupBox1 = new tcadre_groupe(QStringLiteral("Domaine : "), this);
    GroupBox1->setGeometry(16, 16, 281, 41);
    Label1 = etiquette(GroupBox1, QStringLiteral("Element n°1 :"), 8, 16);
    ComboBox1 = boite_element(GroupBox1, 83);
    Label2 = etiquette(GroupBox1, QStringLiteral("Element n°2 :"), 157, 16);
    ComboBox2 = boite_element(GroupBox1, 232);
    // Both boxes share one slot, since the check compares the two letters whichever changed.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TDlgetiquettage::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentTextChanged, this, &TDlgetiquettage::ComboBox1Change);

    GroupBox2 = new tcadre_groupe(QStringLiteral("Alternatives : "), this);
    GroupBox2->setGeometry(16, 64, 281, 161);
    ListBox1 = new tliste_alternatives(GroupBox2);
    ListBox1->setGeometry(8, 16, 265, 137);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setItemDelegate(new tdelegue_alternatives(this, ListBox1));
    GroupBox2->setFocusProxy(ListBox1);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, ListBox1);
    setTabOrder(ListBox1, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    // The base constructor centred the dialog at a height of 214; it is now 264.
    centre();
}

std::optional<tentree_modele> TDlgetiquettage::etiquette_patron(int numero) {
    // Set before exec, because FormShow reads Tag when the dialog is shown.
    Tag = numero;
    initial_.reset();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return tentree_modele{valeur, tpatron{numero, libelles.substr(0, 4)}};
}

std::optional<tentree_modele> TDlgetiquettage::modifie_patron(const tentree_modele& entree) {
    const int numero = entree.patron.numero;
    // A number outside the table returns nothing without opening the dialog.
    if (numero < 1 || numero > nb_patrons) return std::nullopt;
    Tag = numero;
    initial_.reset();
    // The letters are those of the labels; the variant and their order, those that write the
    // entry's declaration again.
    std::string lettres;
    // Collects the distinct capitals in order of appearance: "BAAB" gives "BA".
    for (const char l : entree.patron.libelles)
        if (l >= 'A' && l <= 'Z' && lettres.find(l) == std::string::npos) lettres += l;
    const auto& v = variantes(numero);
    // Each variant is tried with the letters in both orders, and the first that reproduces the
    // entry's declaration exactly is kept. Unless there are exactly two letters, or if nothing
    // matches, initial_ stays empty and the dialog opens as for a new label.
    for (std::size_t i = 0; i < v.size() && !initial_ && lettres.size() == 2; ++i)
        for (const auto& [a, b] : {std::pair{lettres[0], lettres[1]}, std::pair{lettres[1], lettres[0]}})
            if (!initial_ && lit_variante(v[i], a, b).declaration == entree.valeur)
                initial_ = tchoix_initial{a, b, static_cast<int>(i)};
    const bool accepte = exec() == QDialog::Accepted;
    // The preselection serves this one opening.
    initial_.reset();
    if (!accepte) return std::nullopt;
    return tentree_modele{valeur, tpatron{numero, libelles.substr(0, 4)}};
}

std::optional<char> TDlgetiquettage::lettre(const QComboBox* boite) {
    const QString t = boite->currentText();
    // A single blank counts as no letter, like an empty box.
    if (t.isEmpty() || t == QLatin1String(" ")) return std::nullopt;
    return t.front().toLatin1();
}

void TDlgetiquettage::showEvent(QShowEvent* e) {
    // A spontaneous show, such as a window restored by the window system, must not wipe what the
    // user has entered.
    if (!e->spontaneous()) FormShow();
    TOKBottomDlg::showEvent(e);
}

void TDlgetiquettage::FormShow() {
    valeur.clear();
    // Both boxes are emptied before initial_ is applied. If they still held A and B, setting the
    // first to B for a new choice of B and A would make them equal for a moment and bring up the
    // message about the same element.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    ListBox1->clear();
    for (const std::string& v : variantes(Tag)) ListBox1->addItem(QString::fromLatin1(v));
    // With a single variant there is nothing to choose, so it is selected at once.
    if (ListBox1->count() == 1) ListBox1->setCurrentRow(0);
    if (initial_) {
        ComboBox1->setCurrentIndex(initial_->premier - 'A');
        ComboBox2->setCurrentIndex(initial_->second - 'A');
        // The variant is a row number, so the list has to be filled before this.
        ListBox1->setCurrentRow(initial_->variante);
    }
    ComboBox1->setFocus();
}

void TDlgetiquettage::ComboBox1Change() {
    const auto l1 = lettre(ComboBox1), l2 = lettre(ComboBox2);
    // This only warns: the letters stay as they are, and OKBtnClick refuses them again. A missing
    // letter is no error while the user is still filling in the boxes.
    if (l1 && l2 && *l1 == *l2)
        message_domaine(this, QStringLiteral("Vous ne pouvez pas spécifier 2 fois le même élément."));
    // The text of the items has not changed, so the list would not redraw by itself; its labels
    // come from the two boxes.
    ListBox1->viewport()->repaint();
}

void TDlgetiquettage::ListBox1DrawItem(canvas& c, int I, trect R, bool S) {
    const QListWidgetItem* ligne = ListBox1->item(I);
    if (!ligne) return;
    const std::string variante = ligne->text().toStdString();
    const std::string etiquettes =
        lit_variante(variante, lettre(ComboBox1).value_or(' '), lettre(ComboBox2).value_or(' ')).libelles;
    if (S) {
        c.brosse.couleur = couleur_surbrillance();
        c.police.couleur = couleur_texte_surbrillance();
    }
    c.remplit(R);
    // The bounds go in as top, left, right, bottom, which is not Qt's usual order.
    dessine_patron(static_cast<std::uint8_t>(Tag), c, R.top, R.left, R.right, R.bottom, etiquettes,
                   S ? couleur_texte_surbrillance() : couleur_texte_menu());
}

void TDlgetiquettage::OKBtnClick() {
    const auto l1 = lettre(ComboBox1), l2 = lettre(ComboBox2);
    // The letters are checked before the variant; each refusal shows one message and leaves the
    // dialog open.
    if (!l1 || !l2) {
        message_domaine(this, QStringLiteral("Vous devez spécifier les deux éléments d'étiquettage."));
        return;
    }
    if (*l1 == *l2) {
        message_domaine(this, QStringLiteral("Vous ne pouvez pas spécifier 2 fois le même élément."));
        return;
    }
    // The selection is read rather than the current row, because the list can have a current row
    // on taking the focus with nothing selected.
    const QList<QListWidgetItem*> choisies = ListBox1->selectedItems();
    if (choisies.isEmpty()) {
        message_domaine(this, QStringLiteral("Vous devez indiquer la variante retenue."));
        return;
    }
    const tvariante_lue lue = lit_variante(choisies.front()->text().toStdString(), *l1, *l2);
    // Both results come from the same reading of the variant, so the labels and the declaration
    // agree. They are stored before accept, as the callers read them once exec returns.
    libelles = lue.libelles;
    valeur = lue.declaration;
    accept();
}

}  // namespace virol

// The "Explication des conflits" window: whether the entries really contradict each other, the
// few to blame with the cycle of relations that shows it, and for one conflict record its kind
// and the entries behind its previous relation. It observes the document's rebuilds while it
// is shown; its removal buttons push the same step as "Retirer un patron".
#pragma once

#include "model/modele.h"
#include "platform/canvas.h"

#include <QDialog>
#include <QFrame>

#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace virol {

class tannulation;

// One entry of the minimal set, drawn as its history line; focus or a click chooses it.
class tvignette_patron final : public QFrame {
    Q_OBJECT
public:
    tvignette_patron(const tmodele& modele, int indice, QWidget* parent);
    int indice() const { return indice_; }
    QSize sizeHint() const override;

signals:
    void choisie(int indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    const tmodele& modele_;
    int indice_;
};

// The explanation window's controls; private to it (see texplication::controles).
struct tcontroles_explication {
    QLabel* Verdict = nullptr;
    QLabel* Cycle = nullptr;
    QLabel* Libelle_conflit = nullptr;
    QSpinBox* Choix_conflit = nullptr;
    QLabel* Conflit = nullptr;
    // The names of the elements the window speaks of, one line each; hidden when none is named.
    QLabel* Legende = nullptr;
    QPushButton* Fermer = nullptr;
    // One per entry of the minimal set, in the set's order.
    std::vector<tvignette_patron*> vignettes;
    std::vector<QPushButton*> boutons_retrait;
};

class texplication final : public QDialog, public tobservateur_modele, private tcontroles_explication {
    Q_OBJECT
public:
    texplication(tmodele& modele, tannulation& annulation, QWidget* parent = nullptr);
    ~texplication() override;

    // Shows the last rebuild on the record at this 0-based place in the report.
    void montre(int conflit);
    // The document was rebuilt: the same window on the new result, the chosen record kept in range.
    void actualise();
    void modele_reconstruit() override;
    void noms_changes() override;

    // The controls, for the tests only.
    const tcontroles_explication& controles() const { return *this; }

signals:
    // An entry's picture took the focus, or its removal was asked: that line (0-based) of the
    // history list is the chosen one.
    void entree_choisie(int indice);

private:
    void remplit_patrons(const std::vector<int>& entrees);
    void montre_conflit();
    void montre_legende();
    // On each opening: as tall as its texts need, within the screen.
    void prend_premiere_taille();

    tmodele& modele_;
    tannulation& annulation_;
    QScrollArea* defilement_ = nullptr;
    // Holds the cycle, the record and the names: scrolled when the window cannot show them whole.
    QScrollArea* defilement_textes_ = nullptr;
    QWidget* patrons_ = nullptr;
    QVBoxLayout* lignes_patrons_ = nullptr;
};

}  // namespace virol

// The "Explication des conflits" window: whether the entries really contradict each other, the
// few to blame with the cycle of relations that shows it, and for one conflict record its kind
// and the entries behind its previous relation. It reads the document's last rebuild; what it
// does to the model goes through the main window.
#pragma once

#include "model/modele.h"
#include "platform/canvas.h"

#include <QDialog>
#include <QFrame>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace virol {

// One entry of the minimal set, drawn as its history line; focus or a click chooses it.
class tvignette_patron final : public QFrame {
    Q_OBJECT
public:
    tvignette_patron(int indice, QWidget* parent);
    int indice() const { return indice_; }
    std::function<void(canvas&, int, trect, bool)> dessine;
    QSize sizeHint() const override;

signals:
    void choisie(int indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int indice_;
};

class texplication final : public QDialog {
    Q_OBJECT
public:
    texplication(const tmodele& modele, QWidget* parent = nullptr);

    // From the main window: the history line's painter, the choice of a line (0-based) in the
    // history list, and the normal removal of one.
    std::function<void(canvas&, int, trect, bool)> dessine_entree;
    std::function<void(int)> choisit_entree;
    std::function<void(int)> retire_entree;

    // Shows the last rebuild on the record at this 0-based place in the report.
    void montre(int conflit);
    // The document was rebuilt: the same window on the new result, the chosen record kept in range.
    void actualise();

    QLabel* Verdict;
    QLabel* Cycle;
    QLabel* Libelle_conflit;
    QSpinBox* Choix_conflit;
    QLabel* Conflit;
    QPushButton* Fermer;
    // One per entry of the minimal set, in the set's order.
    std::vector<tvignette_patron*> vignettes;
    std::vector<QPushButton*> boutons_retrait;

private:
    void remplit_patrons(const std::vector<int>& entrees);
    void montre_conflit();

    const tmodele& modele_;
    QScrollArea* defilement_;
    QWidget* patrons_;
    QVBoxLayout* lignes_patrons_;
};

}  // namespace virol

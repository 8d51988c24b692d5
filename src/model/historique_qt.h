// The history list Liste_historique: one line per model entry, in replay order, each line
// owning its tpatron and drawn by the main window as "Patron n°N:" with the pattern's picture.
#pragma once

#include "model/entree_modele.h"
#include "platform/canvas.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QStyledItemDelegate>

#include <functional>

namespace virol {

class tligne_historique final : public QListWidgetItem {
public:
    tligne_historique(const QString& texte, tpatron patron);
    tpatron patron;
};

class tliste_historique final : public QListWidget {
    Q_OBJECT
public:
    explicit tliste_historique(QWidget* parent = nullptr);

    // The main window's handlers: the height of line I, and its painting.
    std::function<std::int32_t(int)> mesure_ligne;
    std::function<void(canvas&, int, trect, bool)> dessine_ligne;

    tligne_historique* ligne(int i) const;
    // The selected line, -1 when none: a current line that is not selected does not count.
    int ligne_choisie() const;
    // Makes the list measure every line again.
    void remesure();

signals:
    void entree();
    void sortie();
    void souris_deplacee(int x, int y);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
};

}  // namespace virol

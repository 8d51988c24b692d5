// The precedence grid control DrawGrid1: 53 x 53 cells with a fixed header row and column,
// one-pixel lines between cells, every cell painted by the cell renderer. Observing a document,
// it shows its matrix, hiding the lines of the elements that play no part.
#pragma once

#include "model/modele.h"
#include "views/grille_precedences.h"

#include <QAbstractScrollArea>

namespace virol {

class trelations;

class tgrille_precedences : public QAbstractScrollArea, public tobservateur_modele {
    Q_OBJECT
public:
    static constexpr int largeur_defaut = 20, hauteur_defaut = 24;

    explicit tgrille_precedences(QWidget* parent = nullptr);
    ~tgrille_precedences() override;

    // Shows the document's matrix from now on, and follows its rebuilds.
    void observe(const tmodele& modele);
    void modele_reconstruit() override;

    void fixe_grille(const trelations* g);
    const trelations* grille() const { return grille_; }
    // -1 removes the line, its grid line included.
    void fixe_largeur_colonne(int col, int largeur);
    void fixe_hauteur_ligne(int ligne, int hauteur);
    const tdimensions_grille& dimensions() const { return dimensions_; }

    // The cell's rectangle in viewport coordinates, as painted now (empty for a hidden line).
    QRect rect_cellule(int col, int ligne) const;
    // The tooltip of a header cell at a point of the viewport: the endpoint, then its element's
    // name; empty elsewhere and for an unnamed element.
    QString bulle_en(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void DrawGrid1DrawCell(canvas& c, int ACol, int ARow, trect Rect);
    void ajuste_barres();
    int position_colonne(int col) const;
    int position_ligne(int ligne) const;

    const trelations* grille_ = nullptr;
    const tmodele* modele_ = nullptr;
    tdimensions_grille dimensions_;
};

}  // namespace virol

// The graph view: the white scroll box Surface_dessin with program-set scroll ranges, the
// 2000 x 2000 view Tgraphique inside it, the fit view and the vertex click. It observes the
// document: redrawn after each rebuild that built a graph and after each vertex moved, which it
// asks of the document.
#pragma once

#include "model/modele.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace virol {

class tsurface_dessin;
class TOKRightDlg;

class Tgraphique : public QWidget {
    Q_OBJECT
public:
    explicit Tgraphique(tsurface_dessin* surface);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    tsurface_dessin* surface_;
};

class tsurface_dessin : public QAbstractScrollArea, public tobservateur_modele {
    Q_OBJECT
public:
    static constexpr int cote_vue = 2000;

    tsurface_dessin(QWidget* parent, tmodele& modele);
    ~tsurface_dessin() override;

    Tgraphique* vue() const { return vue_; }
    // The position dialog, made after the view; without it a click moves nothing.
    void fixe_dialogue(TOKRightDlg* d) { dialogue_ = d; }
    TOKRightDlg* dialogue() const { return dialogue_; }
    const tgraphe& graphe() const { return modele_.graphe(); }
    const tgrille& grille() const { return modele_.grille(); }
    bool vue_ajustee() const { return vue_ajustee_; }

    // Total content sizes, as opposed to Qt's scroll bar maxima.
    void fixe_etendues(int horizontale, int verticale);
    int etendue_horizontale() const { return etendue_h_; }
    int etendue_verticale() const { return etendue_v_; }
    int largeur_client() const;
    int hauteur_client() const;

    // Toggles the fit view and sets the scroll ranges; returns the new state.
    bool bascule_vue_ajustee();
    // After a rebuild: the client size in fit view, else the graph's right and bottom.
    void etendues_apres_construction();

    // Vertex positioning at a point of the view (graph units in normal view); does nothing
    // in fit view or off every vertex. A move that would overflow the graph's arithmetic
    // throws tdepassement and moves nothing.
    void Surface_dessinClick(QPoint point_vue);
    // The tooltip of the vertex at a point of the view: its endpoints, then the names of its
    // elements; empty off every vertex and in fit view.
    QString bulle_en(QPoint point_vue) const;

    void modele_reconstruit() override;
    void sommet_deplace(int indice) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void ajuste_barres();
    void place_vue();

    // Read, and asked to move a vertex: nothing else.
    tmodele& modele_;
    Tgraphique* vue_;
    TOKRightDlg* dialogue_ = nullptr;
    bool vue_ajustee_ = false;
    // The vertex under a view point (graph units), -1 for none and in the fit view.
    int sommet_en(QPoint point_vue) const;

    bool appui_gauche_ = false;
    // A press on a vertex: where, and how far it has been dragged since.
    bool glisse_ = false;
    int sommet_saisi_ = -1;
    QPoint depart_;
    int deja_deplace_ = 0;
    int etendue_h_ = 0, etendue_v_ = 0;
};

}  // namespace virol

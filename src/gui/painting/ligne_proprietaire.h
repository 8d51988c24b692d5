// Runs an owner-drawn list line's handler: a canvas on the list's painter, set to the list's
// background and the desktop font, and the line's rectangle with its right and bottom edges
// excluded, as the handlers expect.
#pragma once

#include "painting/canvas_qt.h"
#include "painting/couleurs_systeme.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace virol {

template <class F>
void dessine_ligne_proprietaire(QPainter* peintre, const QStyleOptionViewItem& option, F&& dessine) {
    peintre->save();
    canvas_qt c(*peintre);
    c.brosse.couleur = couleur_fond_liste();
    c.police = police_bureau(couleur_texte_fenetre());
    const QRect& r = option.rect;
    dessine(c, trect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, (option.state & QStyle::State_Selected) != 0);
    peintre->restore();
}

}  // namespace virol

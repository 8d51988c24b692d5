// Owner-drawn menu lines: a style that hands the lines whose action carries a tag to the
// owner's measure and draw handlers; everything else, the keyboard and the accelerators
// included, stays Qt's. A menu too tall for the screen runs over several columns: the style
// paints the whole face in the menu colour and opens a submenu of any column but the last on
// the menu's free left side, so that it covers no other column.
#pragma once

#include "platform/canvas.h"

#include <QProxyStyle>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace virol {

class tstyle_menus final : public QProxyStyle {
    Q_OBJECT
public:
    // mesure starts from Qt's own width and height; dessine gets the canvas set to the line's
    // colours and the desktop font, and the line's rectangle without its right and bottom edges.
    using tmesure = std::function<void(QAction*, canvas&, std::int32_t& largeur, std::int32_t& hauteur)>;
    using tdessin = std::function<void(QAction*, canvas&, trect, bool selectionne)>;

    tstyle_menus(QObject* proprietaire, tmesure mesure, tdessin dessin);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    tmesure mesure_;
    tdessin dessin_;
};

// The action's tag, 0 for a line Qt draws.
int tag_de(const QAction* item);

// Where the submenu of `sous_menu` (of size `taille`) opens when its line stands in a column
// that has another column at its right: beside the menu on the left when the screen leaves
// room, past the menu's right edge otherwise; Qt's place `defaut` for the last column.
QPoint place_sous_menu(const QMenu& menu, QAction& ligne, QSize taille, QPoint defaut, const QRect& ecran);

}  // namespace virol

// Owner-drawn menu lines: a style that hands the lines whose action carries a tag to the
// owner's measure and draw handlers; everything else, the keyboard and the accelerators
// included, stays Qt's.
#pragma once

#include "platform/canvas.h"

#include <QProxyStyle>

#include <cstdint>
#include <functional>

class QAction;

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

private:
    tmesure mesure_;
    tdessin dessin_;
};

// The action's tag, 0 for a line Qt draws.
int tag_de(const QAction* item);

}  // namespace virol

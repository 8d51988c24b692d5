// The Add-pattern menu under "Patrons", and the style that hands the menu lines carrying a
// tag to the main window's owner-draw handlers (shared with the Restrictions menu).
#pragma once

#include <QProxyStyle>

class QAction;

namespace virol {

class TForm1;

// Menu lines whose action carries a non-zero tag in its data are measured and painted by
// the window; everything else, the keyboard and the accelerators included, stays Qt's.
class tstyle_menus final : public QProxyStyle {
    Q_OBJECT
public:
    explicit tstyle_menus(TForm1* fenetre);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* widget) const override;

private:
    TForm1* fenetre_;
};

// The action's tag: a pattern number 1 to 38, 1000 to 1025 for a Restrictions item, 0 otherwise.
int tag_de(const QAction* item);

}  // namespace virol

/*
 * Qt asks the style for the size of each menu line and then to paint it; both paths look up the
 * action behind the line and pass it to the owner's handler when its tag is not 0, or to the base
 * style otherwise. Handlers work on a canvas already set to the menu's font and colours.
 * Separately, an event filter that polish() puts on each menu moves a submenu as it is shown, so
 * that it does not hide columns to the right of its line.
 */
#include "painting/menus_proprietaires.h"

#include "painting/canvas_qt.h"
#include "painting/couleurs_systeme.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <utility>

namespace virol {

namespace {

// The option carries no action: the line is found by its rectangle when painted and by
// its caption when measured, the captions of one menu being all different.
QAction* action_de(const QStyleOptionMenuItem* option, const QWidget* widget, bool par_rectangle) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (!menu) return nullptr;
    const QList<QAction*> actions = menu->actions();
    // A painted line whose rectangle matches no action falls through to the search by caption.
    if (par_rectangle)
        for (QAction* a : actions)
            if (menu->actionGeometry(a) == option->rect) return a;
    for (QAction* a : actions)
        if (a->text() == option->text) return a;
    return nullptr;
}

}  // namespace

// A null action, an action without data and data that is no number all give 0, the value that
// leaves the line to Qt.
int tag_de(const QAction* item) { return item ? item->data().toInt() : 0; }

QPoint place_sous_menu(const QMenu& menu, QAction& ligne, QSize taille, QPoint defaut, const QRect& ecran) {
    const QRect r = menu.actionGeometry(&ligne);
    bool colonne_a_droite = false;
    // Another column exists when some visible line starts beyond the right edge of this one.
    for (QAction* a : menu.actions())
        if (a->isVisible() && menu.actionGeometry(a).left() > r.right()) colonne_a_droite = true;
    if (!colonne_a_droite) return defaut;
    const QRect face(menu.mapToGlobal(QPoint(0, 0)), menu.size());
    // With the menu's left edge at 300, a submenu 200 wide opens at 100 on a screen starting at 0;
    // with that edge at 150 it would start at -50, so it goes just past the right edge instead.
    // Only x changes, the height being Qt's choice.
    const int x = face.left() - taille.width() >= ecran.left() ? face.left() - taille.width() : face.right() + 1;
    return {x, defaut.y()};
}

tstyle_menus::tstyle_menus(QObject* proprietaire, tmesure mesure, tdessin dessin)
    : mesure_(std::move(mesure)), dessin_(std::move(dessin)) {
    // The owner deletes the style with its other children.
    setParent(proprietaire);
}

QSize tstyle_menus::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                                     const QWidget* widget) const {
    const QSize defaut = QProxyStyle::sizeFromContents(type, option, taille, widget);
    if (type != CT_MenuItem) return defaut;
    const auto* o = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    QAction* item = o ? action_de(o, widget, false) : nullptr;
    if (tag_de(item) == 0) return defaut;

    // Nothing is drawn here: the one-pixel image only gives the canvas a device on which to
    // measure text.
    QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&mesure);
    canvas_qt c(peintre);
    c.police = police_bureau(couleur_texte_menu());
    std::int32_t largeur = defaut.width(), hauteur = defaut.height();
    // Both sizes go in by reference holding Qt's values, so a dimension the handler leaves alone
    // stays Qt's.
    mesure_(item, c, largeur, hauteur);
    return QSize(largeur, hauteur);
}

void tstyle_menus::drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                               const QWidget* widget) const {
    if (element == CE_MenuEmptyArea) {
        // The part of a last column that no line fills, which Qt leaves in the base colour.
        peintre->fillRect(option->rect, vers_qcolor(couleur_menu()));
        return;
    }
    // Any other element leaves both pointers null and goes to Qt through the tag test; beyond that
    // test, o is never null.
    const auto* o = element == CE_MenuItem ? qstyleoption_cast<const QStyleOptionMenuItem*>(option) : nullptr;
    QAction* item = o ? action_de(o, widget, true) : nullptr;
    if (tag_de(item) == 0) {
        QProxyStyle::drawControl(element, option, peintre, widget);
        return;
    }
    // A disabled line keeps the plain menu colours even when it is the current one.
    const bool selectionne = (o->state & State_Selected) && (o->state & State_Enabled);
    peintre->save();
    {
        // The inner block ends the canvas before restore(), so that its destructor puts the
        // smoothing hint back within the saved state.
        canvas_qt c(*peintre);
        c.brosse.couleur = selectionne ? couleur_surbrillance() : couleur_menu();
        c.police = police_bureau(selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
        const QRect& r = o->rect;
        // QRect's right() is the last pixel inside: a line at 0 and 100 wide gives 99, passed on
        // as the excluded edge 100.
        dessin_(item, c, trect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, selectionne);
    }
    peintre->restore();
    if (o->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow of a line that opens a submenu, over the right end of its picture.
        QStyleOption fleche = *o;
        const int cote = proxy()->pixelMetric(PM_MenuButtonIndicator, o, widget);
        fleche.rect = QRect(o->rect.right() - cote, o->rect.center().y() - cote / 2, cote, cote);
        const QColor couleur = vers_qcolor(selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
        // Whichever of these three roles the base style reads for its arrow, it finds the colour
        // of the line's text.
        fleche.palette.setColor(QPalette::ButtonText, couleur);
        fleche.palette.setColor(QPalette::WindowText, couleur);
        fleche.palette.setColor(QPalette::Text, couleur);
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &fleche, peintre, widget);
    }
}

void tstyle_menus::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QMenu*>(widget)) widget->installEventFilter(this);
}

void tstyle_menus::unpolish(QWidget* widget) {
    if (qobject_cast<QMenu*>(widget)) widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

// A submenu is placed by its parent just before it is shown; the show comes before the window
// is mapped, so a move here is where it appears.
bool tstyle_menus::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::Show) return QProxyStyle::eventFilter(objet, evenement);
    auto* sous_menu = qobject_cast<QMenu*>(objet);
    auto* menu = sous_menu ? qobject_cast<QMenu*>(sous_menu->parentWidget()) : nullptr;
    // Only a submenu of a menu now on screen is moved. Returning false in every case lets the show
    // event go on to the submenu.
    if (!menu || !menu->isVisible()) return false;
    const QScreen* ecran = menu->screen();
    if (!ecran) return false;
    for (QAction* a : menu->actions())
        if (a->menu() == sous_menu) {
            sous_menu->move(
                place_sous_menu(*menu, *a, sous_menu->size(), sous_menu->pos(), ecran->availableGeometry()));
            break;
        }
    return false;
}

}  // namespace virol

/*
 * Builds the pattern menu and lets the main window measure and paint tagged menu lines in place of
 * Qt. The integer stored in an action's data steers it all: 0 leaves the line to the base style, a
 * restriction tag gets a caption with room for a mark, and other values are drawn as pattern
 * pictures. The style recovers the action from the style option, wraps a painter in a canvas and
 * calls the window's handlers, so the measuring and drawing formulas must agree. A click on a
 * pattern runs the labelling dialog and, once accepted, adds an entry and rebuilds the model.
 */
#include "patterns/menu_patrons_qt.h"

#include "model/dlg_etiquettage_qt.h"
#include "model/historique_qt.h"
#include "model/restrictions_qt.h"
#include "patterns/peintre_patron.h"
#include "patterns/table_patrons.h"
#include "platform/canvas_qt.h"
#include "shell/calcul_controle.h"
#include "shell/couleurs_systeme_qt.h"
#include "shell/etat_modele.h"
#include "shell/fenetre_principale_qt.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace virol {

namespace {

constexpr std::int32_t hauteur_ligne_patron = 96;
constexpr std::int32_t largeur_image_patron = 160;

// The option carries no action: the line is found by its rectangle when painted and by
// its caption when measured, the captions of one menu being all different.
QAction* action_de(const QStyleOptionMenuItem* option, const QWidget* widget, bool par_rectangle) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (!menu) return nullptr;
    const QList<QAction*> actions = menu->actions();
    // When no rectangle matches, the search still falls through to the caption.
    if (par_rectangle)
        for (QAction* a : actions)
            if (menu->actionGeometry(a) == option->rect) return a;
    for (QAction* a : actions)
        if (a->text() == option->text) return a;
    return nullptr;
}

std::string en_utf8(const QString& s) { return s.toStdString(); }

}  // namespace

// A null action and an action without data both give 0, so the result of a failed lookup can be
// passed straight in.
int tag_de(const QAction* item) { return item ? item->data().toInt() : 0; }

// The parent link ties the style's lifetime to the window, which also keeps fenetre_ valid while
// the style exists.
tstyle_menus::tstyle_menus(TForm1* fenetre) : fenetre_(fenetre) { setParent(fenetre); }

QSize tstyle_menus::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                                     const QWidget* widget) const {
    const QSize defaut = QProxyStyle::sizeFromContents(type, option, taille, widget);
    if (type != CT_MenuItem) return defaut;
    const auto* o = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    QAction* item = o ? action_de(o, widget, false) : nullptr;
    if (tag_de(item) == 0) return defaut;

    // Text can only be measured through a painter on some device, hence this one-pixel image. It
    // is declared before the painter so that it is destroyed after it.
    QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&mesure);
    canvas_qt c(peintre);
    c.police = police_bureau(couleur_texte_menu());
    // Qt's own size goes in as the starting value: the handler builds on it for restriction lines
    // and overwrites it for patterns.
    std::int32_t largeur = defaut.width(), hauteur = defaut.height();
    fenetre_->Menu_PatronsMeasureItem(item, c, largeur, hauteur);
    return QSize(largeur, hauteur);
}

void tstyle_menus::drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                               const QWidget* widget) const {
    const auto* o = element == CE_MenuItem ? qstyleoption_cast<const QStyleOptionMenuItem*>(option) : nullptr;
    QAction* item = o ? action_de(o, widget, true) : nullptr;
    if (tag_de(item) == 0) {
        QProxyStyle::drawControl(element, option, peintre, widget);
        return;
    }
    // A disabled line under the cursor keeps the normal colours.
    const bool selectionne = (o->state & State_Selected) && (o->state & State_Enabled);
    peintre->save();
    {
        // The canvas lives only inside this block, so it is gone before restore() puts the
        // painter's state back.
        canvas_qt c(*peintre);
        c.brosse.couleur = selectionne ? couleur_surbrillance() : couleur_menu();
        c.police = police_bureau(selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
        const QRect& r = o->rect;
        fenetre_->Menu_PatronsDrawItem(item, c, trect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, selectionne);
    }
    peintre->restore();
    if (o->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow of a line that opens a submenu, over the right end of its picture.
        QStyleOption fleche = *o;
        const int cote = proxy()->pixelMetric(PM_MenuButtonIndicator, o, widget);
        fleche.rect = QRect(o->rect.right() - cote, o->rect.center().y() - cote / 2, cote, cote);
        const QColor couleur = vers_qcolor(selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
        // Which palette role colours an arrow depends on the base style, so all three get the
        // caption's colour.
        fleche.palette.setColor(QPalette::ButtonText, couleur);
        fleche.palette.setColor(QPalette::WindowText, couleur);
        fleche.palette.setColor(QPalette::Text, couleur);
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &fleche, peintre, widget);
    }
}

void TForm1::construit_menu_patrons() {
    Retirerunpatron->setEnabled(false);
    dessine_soi_meme(Ajouterunpatron);
    for (int g = 1; g <= nb_groupes; ++g) {
        const QString lettre(QChar(64 + g));
        // A group of one pattern is a clickable line by itself; larger groups open a submenu whose
        // own line carries the first pattern's number, so it shows that picture.
        if (nombre_patrons(g) == 1) {
            auto* item = new QAction(QStringLiteral("&") + lettre, Ajouterunpatron);
            item->setData(premier_patron(g));
            connect(item, &QAction::triggered, this, [this, item] { Menu_PatronsClick(item); });
            Ajouterunpatron->addAction(item);
            continue;
        }
        auto* groupe = new QMenu(QStringLiteral("&") + lettre, Ajouterunpatron);
        groupe->menuAction()->setData(premier_patron(g));
        dessine_soi_meme(groupe);
        int j = 0;
        for (int k = 1; k <= nb_patrons; ++k) {
            if (groupe_patron(k) != g) continue;
            // 49 is the code of '1': the third pattern of group 4 reads D3. The captions must stay
            // distinct within a menu, since measuring finds the action by its text.
            auto* item = new QAction(QStringLiteral(" ") + lettre + QChar(49 + j), groupe);
            item->setData(k);
            connect(item, &QAction::triggered, this, [this, item] { Menu_PatronsClick(item); });
            groupe->addAction(item);
            ++j;
        }
        Ajouterunpatron->addMenu(groupe);
    }
}

void TForm1::Menu_PatronsMeasureItem(QAction* item, canvas& c, std::int32_t& largeur, std::int32_t& hauteur) {
    const std::string libelle = en_utf8(libelle_affiche(item->text()));
    if (!est_tag_restriction(tag_de(item))) {
        largeur = somme_controlee(c.largeur_texte(libelle), largeur_image_patron);
        hauteur = std::max(hauteur_ligne_patron, c.hauteur_texte(libelle));
    } else {
        // The height is added as the width of the square kept for the mark, plus one pixel of gap,
        // matching where the caption is drawn. A default of 120 by 24 with a 50-pixel caption
        // gives 120 + 24 + 1 + 50 = 195.
        largeur = somme_controlee(somme_controlee(somme_controlee(largeur, hauteur), 1), c.largeur_texte(libelle));
    }
}

// The caller must have set the font and the normal menu colours; only the highlighted colours are
// set here.
void TForm1::Menu_PatronsDrawItem(QAction* item, canvas& c, trect r, bool selectionne) {
    const int tag = tag_de(item);
    if (tag == 0) return;
    if (selectionne) {
        c.brosse.couleur = couleur_surbrillance();
        c.police.couleur = couleur_texte_surbrillance();
    }
    c.remplit(r);
    const QString affiche = libelle_affiche(item->text());
    const std::string libelle = en_utf8(affiche);
    const std::int32_t h = difference_controlee(r.bottom, r.top);
    // Centres the caption by the height of its first character: with top 100, height 96 and text
    // 16 high, y is 100 + 80 / 2 = 140.
    const std::int32_t y =
        somme_controlee(r.top, difference_controlee(h, c.hauteur_texte(en_utf8(affiche.left(1)))) / 2);

    if (!est_tag_restriction(tag)) {
        c.ecrit(r.left, y, libelle);
        // The picture takes what remains to the right of the caption, at least the image width
        // reserved when measuring if the line is as wide as asked.
        r.left = somme_controlee(r.left, c.largeur_texte(libelle));
        dessine_patron(static_cast<std::uint8_t>(tag), c, r.top, r.left, r.right, r.bottom, "",
                       selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
        return;
    }
    if (item->isChecked()) {
        const tcouleur fond = c.brosse.couleur;
        c.brosse.style = style_brosse::plein;
        c.brosse.couleur = rouge;
        c.ellipse(somme_controlee(r.left, 1), somme_controlee(r.top, 1), difference_controlee(somme_controlee(r.left, h), 1),
                  difference_controlee(r.bottom, 1));
        c.brosse.couleur = blanc;
        c.rectangle(somme_controlee(r.left, 4), difference_controlee(somme_controlee(r.top, h / 2), 2),
                    difference_controlee(somme_controlee(r.left, h), 4),
                    somme_controlee(difference_controlee(r.bottom, h / 2), 2));
        // The background colour comes back, but the brush stays hollow for the caption written
        // next.
        c.brosse.style = style_brosse::vide;
        c.brosse.couleur = fond;
    }
    c.ecrit(somme_controlee(somme_controlee(r.left, h), 1), y, libelle);
}

void TForm1::Menu_PatronsClick(QAction* item) {
    const int tag = tag_de(item);
    if (tag == 0 || !Dlgetiquettage) return;
    // The tag is set before exec() so that the dialog runs for the chosen pattern. Cancelling
    // returns before the model is touched.
    Dlgetiquettage->Tag = tag;
    if (Dlgetiquettage->exec() != QDialog::Accepted) return;
    // At most four bytes of the labels are kept; a shorter string is taken whole.
    tpatron patron{tag, Dlgetiquettage->libelles.substr(0, 4)};
    // The entry goes in first, so that the history repaint and the rebuild below both take it into
    // account.
    ajoute_entree({Dlgetiquettage->valeur, patron});
    Liste_historique->viewport()->update();
    fixe_texte_statut(QString::fromLatin1(Dlgetiquettage->valeur));
    reconstruit();
    modifie = true;
}

}  // namespace virol

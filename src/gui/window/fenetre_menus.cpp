// The main window's Add-pattern and Restrictions menus: their lines, drawn by the owner, and
// their clicks.

#include "commands/annulation.h"
#include "commands/commandes.h"
#include "dialogs/dlg_etiquettage.h"
#include "painting/couleurs_systeme.h"
#include "painting/menus_proprietaires.h"
#include "patterns/peintre_patron.h"
#include "patterns/table_patrons.h"
#include "platform/calcul_controle.h"
#include "window/fenetre_principale.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <optional>

namespace virol {

namespace {

constexpr std::int32_t hauteur_ligne_patron = 96;
constexpr std::int32_t largeur_image_patron = 160;

std::string en_utf8(const QString& s) { return s.toStdString(); }

}  // namespace

// A group with a single pattern gets a line of its own, a larger one a submenu with a line per
// pattern. Each line carries a pattern number as its data, which the drawing and the click get
// back through tag_de.
void TForm1::construit_menu_patrons() {
    Retirerunpatron->setEnabled(false);
    dessine_soi_meme(Ajouterunpatron);
    for (int g = 1; g <= nb_groupes; ++g) {
        // Group 1 gives 64 + 1 = 65, "A"; group 2 gives "B".
        const QString lettre(QChar(64 + g));
        if (nombre_patrons(g) == 1) {
            auto* item = new QAction(QStringLiteral("&") + lettre, Ajouterunpatron);
            item->setData(premier_patron(g));
            connect(item, &QAction::triggered, this, [this, item] { Menu_PatronsClick(item); });
            Ajouterunpatron->addAction(item);
            continue;
        }
        auto* groupe = new QMenu(QStringLiteral("&") + lettre, Ajouterunpatron);
        // The submenu's own line has a number too, so it is drawn with the picture of the group's
        // first pattern.
        groupe->menuAction()->setData(premier_patron(g));
        // Qt does not hand a widget's style down to its children, so the parent menu's style would
        // not reach this submenu.
        dessine_soi_meme(groupe);
        int j = 0;
        for (int k = 1; k <= nb_patrons; ++k) {
            if (groupe_patron(k) != g) continue;
            // The space stands where the other captions have "&", since libelle_affiche drops the
            // first character. The digit starts at 49, "1", and j counts this group's patterns
            // alone: the third line of group B reads "B3". One digit is enough for nine patterns.
            auto* item = new QAction(QStringLiteral(" ") + lettre + QChar(49 + j), groupe);
            item->setData(k);
            connect(item, &QAction::triggered, this, [this, item] { Menu_PatronsClick(item); });
            groupe->addAction(item);
            ++j;
        }
        Ajouterunpatron->addMenu(groupe);
    }
}

// For a restriction, largeur and hauteur are inputs as well: 20 and 18 on entry with a label 9
// wide give 20 + 18 + 1 + 9 = 48, the height staying 18. The added 18 + 1 is the room
// Menu_PatronsDrawItem leaves for the sign before the label.
void TForm1::Menu_PatronsMeasureItem(QAction* item, canvas& c, std::int32_t& largeur, std::int32_t& hauteur) {
    const std::string libelle = en_utf8(libelle_affiche(item->text()));
    if (!est_tag_restriction(tag_de(item))) {
        largeur = somme_controlee(c.largeur_texte(libelle), largeur_image_patron);
        hauteur = std::max(hauteur_ligne_patron, c.hauteur_texte(libelle));
    } else {
        largeur = somme_controlee(somme_controlee(somme_controlee(largeur, hauteur), 1), c.largeur_texte(libelle));
    }
}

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
    // Centred by the height of the first character: a line from 0 to 96 with a character 16 high
    // gives 0 + (96 - 16) / 2 = 40.
    const std::int32_t y =
        somme_controlee(r.top, difference_controlee(h, c.hauteur_texte(en_utf8(affiche.left(1)))) / 2);

    if (!est_tag_restriction(tag)) {
        c.ecrit(r.left, y, libelle);
        r.left = somme_controlee(r.left, c.largeur_texte(libelle));
        dessine_patron(static_cast<std::uint8_t>(tag), c, r.top, r.left, r.right, r.bottom, "",
                       selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
        return;
    }
    // The tick is a red disc with a white bar, in a square of side h at the left. With h = 20 at
    // the origin the disc spans 1 to 19 both ways, the bar 4 to 16 across and 8 to 12 down.
    if (item->isChecked()) {
        const tcouleur fond = c.brosse.couleur;
        c.brosse.style = style_brosse::plein;
        c.brosse.couleur = rouge;
        c.ellipse(somme_controlee(r.left, 1), somme_controlee(r.top, 1),
                  difference_controlee(somme_controlee(r.left, h), 1), difference_controlee(r.bottom, 1));
        c.brosse.couleur = blanc;
        c.rectangle(somme_controlee(r.left, 4), difference_controlee(somme_controlee(r.top, h / 2), 2),
                    difference_controlee(somme_controlee(r.left, h), 4),
                    somme_controlee(difference_controlee(r.bottom, h / 2), 2));
        c.brosse.style = style_brosse::vide;
        c.brosse.couleur = fond;
    }
    c.ecrit(somme_controlee(somme_controlee(r.left, h), 1), y, libelle);
}

// Without a labelling dialog, or when it returns no entry, neither the status text nor the undo
// stack is touched.
void TForm1::Menu_PatronsClick(QAction* item) {
    const int tag = tag_de(item);
    if (tag == 0 || !etiquetage_) return;
    const std::optional<tentree_modele> entree = etiquetage_->etiquette_patron(tag);
    if (!entree) return;
    // Before the step: a rebuild that builds a graph puts the graph's status in its place.
    fixe_texte_statut(QString::fromStdString(texte_modele(entree->valeur)));
    // The position is the present count, so the entry goes to the end: with 3 entries it becomes
    // entry 3, counted from 0.
    annulation_->pousse(new tajout_entree(modele_, modele_.nombre_entrees(), *entree));
}

void TForm1::construit_menu_restrictions() {
    for (int i = 0; i < nb_elements; ++i) {
        auto* item = new QAction(QStringLiteral("&") + QChar('A' + i), this);
        // Element 2 is captioned "&C" and tagged 1002; A1Click subtracts the 1000 again to find
        // the element.
        item->setData(tag_restriction + i);
        item->setCheckable(true);
        item->setChecked(modele_.restriction(i));
        item->setVisible(true);
        connect(item, &QAction::triggered, this, [this, item] { A1Click(item); });
        // restriction_changee finds the item here by its element when the model changes a
        // restriction.
        Restriction_items[static_cast<std::size_t>(i)] = item;
        Menu_Restrictions->addAction(item);
    }
    dessine_soi_meme(Menu_Restrictions);
}

// The menu has already inverted the item's tick when the click arrives here.
void TForm1::A1Click(QAction* item) {
    const int tag = tag_de(item);
    if (est_tag_restriction(tag)) modele_.fixe_restriction(tag - tag_restriction, item->isChecked());
}

}  // namespace virol

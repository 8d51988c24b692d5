/*
 * Fills the Restrictions menu with one checkable action per element and calls the form's
 * reconstruit at a click on one of them.
 */
#include "model/restrictions_qt.h"

#include "shell/fenetre_principale_qt.h"

#include <QMenu>

namespace virol {

// A QPointer turns null by itself when its action is destroyed.
std::array<QPointer<QAction>, nb_elements> Restriction_items;

void TForm1::construit_menu_restrictions() {
    for (int i = 0; i < nb_elements; ++i) {
        auto* item = new QAction(QStringLiteral("&") + QChar('A' + i), this);
        // The tag carries the element: C, index 2, gets 1002.
        item->setData(tag_restriction + i);
        item->setCheckable(true);
        item->setChecked(false);
        item->setVisible(true);
        connect(item, &QAction::triggered, this, [this, item] { A1Click(item); });
        Restriction_items[static_cast<std::size_t>(i)] = item;
        Menu_Restrictions->addAction(item);
    }
    dessine_soi_meme(Menu_Restrictions);
}

// The menu has already inverted the item's tick when the click arrives here.
void TForm1::A1Click(QAction*) { reconstruit(); }

}  // namespace virol

// The main window's handlers of the history list and of "Retirer un patron".

#include "model/historique_qt.h"
#include "patterns/peintre_patron.h"
#include "platform/calcul_controle.h"
#include "platform/couleurs_systeme_qt.h"
#include "shell/fenetre_principale_qt.h"

#include <QAction>

namespace virol {

void TForm1::HistoriqueResize() { Liste_historique->remesure(); }

std::int32_t TForm1::Liste_historiqueMeasureItem(int) { return produit_controle(Liste_historique->width(), 2) / 3; }

void TForm1::Liste_historiqueDrawItem(canvas& c, int index, trect rect, bool selectionne) {
    if (index < 0 || static_cast<std::size_t>(index) >= modele_.nombre_entrees()) return;
    const tpatron& patron = modele_.entree(static_cast<std::size_t>(index)).patron;
    // Labels read from a file are Latin-1 bytes; the canvas writes UTF-8.
    const std::string libelles = QString::fromLatin1(patron.libelles.substr(0, 4)).toStdString();
    c.police.couleur = couleur_texte_fenetre();
    if (selectionne) {
        c.brosse.couleur = couleur_surbrillance();
        c.police.couleur = couleur_texte_surbrillance();
    }
    c.remplit(rect);
    c.ecrit(rect.left, rect.top, "Patron n°" + std::to_string(somme_controlee(index, 1)) + ":");
    const std::int32_t numero = patron.numero;
    dessine_patron(numero >= 1 && numero <= 38 ? static_cast<std::uint8_t>(numero) : 0, c, rect.top, rect.left,
                   rect.right, rect.bottom, libelles,
                   selectionne ? couleur_texte_surbrillance() : couleur_texte_menu());
}

void TForm1::regle_retrait() {
    Retirerunpatron->setEnabled(modele_.nombre_entrees() > 0 && Liste_historique->ligne_choisie() >= 0);
}

void TForm1::apres_pas() {
    reconstruit();
    // Only ever off: a step does not move the focus, on which the item also depends.
    if (Liste_historique->ligne_choisie() < 0 || modele_.nombre_entrees() == 0) Retirerunpatron->setEnabled(false);
}

void TForm1::Liste_historiqueEnter() { regle_retrait(); }

void TForm1::Liste_historiqueExit() { Retirerunpatron->setEnabled(false); }

void TForm1::Liste_historiqueClick() { regle_retrait(); }

void TForm1::Liste_historiqueMouseMove(int x, int y) {
    const int i = Liste_historique->ligne_en(x, y);
    Liste_historique->setToolTip(i >= 0 && static_cast<std::size_t>(i) < modele_.nombre_entrees()
                                     ? QString::fromLatin1(modele_.entree(static_cast<std::size_t>(i)).valeur)
                                     : QString());
}

void TForm1::RetirerunpatronClick() {
    const int i = Liste_historique->ligne_choisie();
    if (modele_.nombre_entrees() > 0 && i >= 0) {
        modele_.retire_entree(static_cast<std::size_t>(i));
        Liste_historique->clearSelection();
        Liste_historique->choisit_ligne(-1);
    }
    regle_retrait();
    reconstruit();
    // Even with nothing removed: the command counts as a change.
    modele_.fixe_modifie(true);
}

}  // namespace virol

// The main window's handlers of the history list and of "Retirer un patron".

#include "commands/annulation.h"
#include "commands/commandes.h"
#include "dialogs/dlg_etiquettage.h"
#include "painting/texte_bulle.h"
#include "widgets/historique.h"
#include "widgets/ligne_historique.h"
#include "window/fenetre_principale.h"

#include <QAction>

#include <optional>

namespace virol {

void TForm1::HistoriqueResize() { Liste_historique->remesure(); }

std::int32_t TForm1::Liste_historiqueMeasureItem(int) { return hauteur_ligne_historique(Liste_historique->width()); }

void TForm1::Liste_historiqueDrawItem(canvas& c, int index, trect rect, bool selectionne) {
    dessine_ligne_historique(c, modele_, index, rect, selectionne);
}

void TForm1::regle_retrait() {
    const int i = Liste_historique->ligne_choisie();
    const int n = static_cast<int>(modele_.nombre_entrees());
    const bool choisie = n > 0 && i >= 0 && i < n;
    Retirerunpatron->setEnabled(choisie);
    regle_edition(choisie);
}

// "Modifier le patron...", "Monter" and "Descendre" follow "Retirer un patron", each where it
// can act on the selected line.
void TForm1::regle_edition(bool choisie) {
    const int i = Liste_historique->ligne_choisie();
    const int n = static_cast<int>(modele_.nombre_entrees());
    Modifierlepatron1->setEnabled(choisie);
    Monter1->setEnabled(choisie && i > 0);
    Descendre1->setEnabled(choisie && i + 1 < n);
}

void TForm1::apres_pas() {
    // Only ever off: a step does not move the focus, on which the item also depends.
    if (Liste_historique->ligne_choisie() < 0 || modele_.nombre_entrees() == 0) {
        Retirerunpatron->setEnabled(false);
        regle_edition(false);
    } else if (Retirerunpatron->isEnabled()) {
        regle_edition(true);
    }
}

void TForm1::Liste_historiqueEnter() { regle_retrait(); }

void TForm1::Liste_historiqueExit() {
    Retirerunpatron->setEnabled(false);
    regle_edition(false);
}

void TForm1::Liste_historiqueClick() { regle_retrait(); }

void TForm1::Liste_historiqueMouseMove(int x, int y) {
    const int i = Liste_historique->ligne_en(x, y);
    QString bulle;
    if (i >= 0 && static_cast<std::size_t>(i) < modele_.nombre_entrees()) {
        const std::string& valeur = modele_.entree(static_cast<std::size_t>(i)).valeur;
        bulle = QString::fromStdString(texte_modele(valeur));
        // The names of its elements under the line's text.
        const std::string noms = legende_noms(modele_.noms(), valeur);
        if (!noms.empty()) bulle += QLatin1Char('\n') + QString::fromStdString(noms);
    }
    Liste_historique->setToolTip(texte_bulle(bulle, Liste_historique));
}

void TForm1::RetirerunpatronClick() {
    const int i = Liste_historique->ligne_choisie();
    if (modele_.nombre_entrees() > 0 && i >= 0) {
        annulation_->pousse(new tretrait_entree(modele_, static_cast<std::size_t>(i)));
        Liste_historique->clearSelection();
        Liste_historique->choisit_ligne(-1);
    } else {
        // Even with nothing removed: the command counts as a change.
        annulation_->marque_modifie();
    }
    regle_retrait();
}

void TForm1::Modifierlepatron1Click() {
    const int i = Liste_historique->ligne_choisie();
    if (i < 0 || static_cast<std::size_t>(i) >= modele_.nombre_entrees() || etiquetage_ == nullptr) return;
    const std::optional<tentree_modele> nouvelle =
        etiquetage_->modifie_patron(modele_.entree(static_cast<std::size_t>(i)));
    if (!nouvelle) return;
    // Before the step, as for an entry added.
    fixe_texte_statut(QString::fromStdString(texte_modele(nouvelle->valeur)));
    annulation_->pousse(new tremplacement_entree(modele_, static_cast<std::size_t>(i), *nouvelle));
    Liste_historique->choisit_ligne(i);
    regle_retrait();
}

void TForm1::deplace_ligne(int sens) {
    const int i = Liste_historique->ligne_choisie();
    const int vers = i + sens;
    const int n = static_cast<int>(modele_.nombre_entrees());
    if (i < 0 || i >= n || vers < 0 || vers >= n) return;
    annulation_->pousse(new tdeplacement_entree(modele_, static_cast<std::size_t>(i), static_cast<std::size_t>(vers)));
    Liste_historique->choisit_ligne(vers);
    regle_retrait();
}

}  // namespace virol

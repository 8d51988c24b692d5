/*
 * Holds the document's entries, restrictions, current file and latest rebuild, and tells
 * registered observers of each change. Reading and replaying are split in two: the "a_part"
 * functions produce a separate result, and adopte installs it and then notifies. Editing entries
 * does not rebuild anything: reconstruit has to be called for the grid, graph and report to
 * follow.
 */
#include "model/modele.h"

#include "model/fichier_modele.h"

#include <algorithm>
#include <utility>

namespace virol {

// The copy keeps the loop valid if the list changes. The second lookup skips an observer removed
// meanwhile, which may already be destroyed; one added meanwhile is not told this time.
template <class F>
void tmodele::previent(F&& f) {
    // An observer may come or go while it is told: walk a copy.
    const std::vector<tobservateur_modele*> observateurs = observateurs_;
    for (tobservateur_modele* o : observateurs)
        if (std::find(observateurs_.begin(), observateurs_.end(), o) != observateurs_.end()) f(*o);
}

void tmodele::ajoute_observateur(tobservateur_modele* o) {
    if (o && std::find(observateurs_.begin(), observateurs_.end(), o) == observateurs_.end())
        observateurs_.push_back(o);
}

void tmodele::retire_observateur(tobservateur_modele* o) {
    observateurs_.erase(std::remove(observateurs_.begin(), observateurs_.end(), o), observateurs_.end());
}

void tmodele::ajoute_entree(tentree_modele e) { insere_entree(entrees_.size(), std::move(e)); }

void tmodele::insere_entree(std::size_t indice, tentree_modele e) {
    // An index past the end means append: 9 in a list of 3 becomes 3.
    indice = std::min(indice, entrees_.size());
    entrees_.insert(entrees_.begin() + static_cast<std::ptrdiff_t>(indice), std::move(e));
    previent([&](tobservateur_modele& o) { o.entree_ajoutee(indice); });
    fixe_modifie(true);
}

void tmodele::retire_entree(std::size_t indice) {
    if (indice >= entrees_.size()) return;
    const auto place = entrees_.begin() + static_cast<std::ptrdiff_t>(indice);
    // Moved out before the erase so that observers can still be given the removed entry.
    const tentree_modele retiree = std::move(*place);
    entrees_.erase(place);
    previent([&](tobservateur_modele& o) { o.entree_retiree(indice, retiree); });
    fixe_modifie(true);
}

void tmodele::vide() {
    for (int i = 0; i < nb_elements; ++i) fixe_restriction(i, false);
    entrees_.clear();
    previent([](tobservateur_modele& o) { o.entrees_remplacees(); });
    fichier_courant_.clear();
    empreinte_ = {};
    // Set directly rather than through fixe_modifie, which stays silent when the flag does not
    // change; the file name has changed, so etat_change must go out anyway.
    modifie_ = false;
    previent([](tobservateur_modele& o) { o.etat_change(); });
}

void tmodele::fixe_restriction(int element, bool restreint) {
    // at() throws std::out_of_range for an element outside the table, negative ones included.
    bool& r = restrictions_.at(static_cast<std::size_t>(element));
    if (r == restreint) return;
    r = restreint;
    previent([&](tobservateur_modele& o) { o.restriction_changee(element); });
}

void tmodele::fixe_modifie(bool m) {
    if (modifie_ == m) return;
    modifie_ = m;
    previent([](tobservateur_modele& o) { o.etat_change(); });
}

tmodele::tlecture tmodele::lit_a_part(const std::string& chemin) {
    // Taken before the read: a change made meanwhile shows as one, never the other way round.
    tempreinte_fichier empreinte = empreinte_fichier(chemin);
    return {chemin, charge_modele(chemin), empreinte};
}

void tmodele::adopte(tlecture lecture) {
    // Appends to the entries already present, and leaves modifie_ as it was.
    entrees_.insert(entrees_.end(), std::make_move_iterator(lecture.entrees.begin()),
                    std::make_move_iterator(lecture.entrees.end()));
    previent([](tobservateur_modele& o) { o.entrees_remplacees(); });
    fichier_courant_ = std::move(lecture.chemin);
    empreinte_ = lecture.empreinte;
    previent([](tobservateur_modele& o) { o.etat_change(); });
}

// If the read throws, adopte is not reached and the model stays as it was.
void tmodele::lit(const std::string& chemin) { adopte(lit_a_part(chemin)); }

void tmodele::ecrit(const std::string& chemin) {
    // Comes first: if the save throws, the current file and the modified flag keep their values.
    empreinte_ = enregistre_modele(chemin, entrees_);
    fichier_courant_ = chemin;
    modifie_ = false;
    previent([](tobservateur_modele& o) { o.etat_change(); });
}

bool tmodele::fichier_modifie_ailleurs() const {
    return !fichier_courant_.empty() && modifie_depuis(fichier_courant_, empreinte_);
}

std::vector<std::string> tmodele::valeurs() const {
    std::vector<std::string> v;
    v.reserve(entrees_.size());
    for (const tentree_modele& e : entrees_) v.push_back(e.valeur);
    return v;
}

const tbilan_reconstruction& tmodele::reconstruit() { return adopte(rejoue_a_part(valeurs(), restrictions_)); }

tmodele::trejeu tmodele::rejoue_a_part(const std::vector<std::string>& valeurs,
                                       const std::array<bool, nb_elements>& restrictions) {
    trejeu r;
    r.bilan = rejoue(r.grille, valeurs, restrictions);
    r.analyse = tanalyse(valeurs);
    r.diagnostic = r.analyse.diagnostic();
    return r;
}

const tbilan_reconstruction& tmodele::adopte(trejeu rejeu) {
    grille_ = std::move(rejeu.grille);
    // Needs the new grid already in grille_.
    bilan_ = complete_par_graphe(grille_, graphe_, std::move(rejeu.bilan));
    analyse_ = std::move(rejeu.analyse);
    // Must follow the assignment of bilan_, which would overwrite it. Observers are told last,
    // once grid, graph, report and analysis agree.
    bilan_.diagnostic = std::move(rejeu.diagnostic);
    previent([](tobservateur_modele& o) { o.modele_reconstruit(); });
    return bilan_;
}

// Answers from the last adopted replay, so entries changed since then do not count until the next
// reconstruit.
std::vector<int> tmodele::raisons(const tconflit& c) const { return analyse_.raisons(c.entree, c.p, c.q, c.precedent); }

}  // namespace virol

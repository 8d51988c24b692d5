#include "model/modele.h"

#include "model/fichier_modele.h"

#include <algorithm>
#include <utility>

namespace virol {

template <class F>
void tmodele::previent(F&& f) {
    // An observer may come or go while it is told: walk a copy.
    const std::vector<tobservateur_modele*> observateurs = observateurs_;
    for (tobservateur_modele* o : observateurs)
        if (std::find(observateurs_.begin(), observateurs_.end(), o) != observateurs_.end()) f(*o);
}

void tmodele::ajoute_observateur(tobservateur_modele* o) const {
    if (o && std::find(observateurs_.begin(), observateurs_.end(), o) == observateurs_.end())
        observateurs_.push_back(o);
}

void tmodele::retire_observateur(tobservateur_modele* o) const {
    observateurs_.erase(std::remove(observateurs_.begin(), observateurs_.end(), o), observateurs_.end());
}

void tmodele::ajoute_entree(tentree_modele e) { insere_entree(entrees_.size(), std::move(e)); }

bool tmodele::insere_entree(std::size_t indice, tentree_modele e) {
    if (indice > entrees_.size()) return false;
    entrees_.insert(entrees_.begin() + static_cast<std::ptrdiff_t>(indice), std::move(e));
    previent([&](tobservateur_modele& o) { o.entree_ajoutee(indice); });
    fixe_modifie(true);
    apres_edition();
    return true;
}

bool tmodele::insere_entrees(std::size_t indice, std::vector<tentree_modele> entrees) {
    if (indice > entrees_.size()) return false;
    entrees_.insert(entrees_.begin() + static_cast<std::ptrdiff_t>(indice), std::make_move_iterator(entrees.begin()),
                    std::make_move_iterator(entrees.end()));
    previent([](tobservateur_modele& o) { o.entrees_remplacees(); });
    fixe_modifie(true);
    apres_edition();
    return true;
}

bool tmodele::retire_entree(std::size_t indice) {
    if (indice >= entrees_.size()) return false;
    const auto place = entrees_.begin() + static_cast<std::ptrdiff_t>(indice);
    const tentree_modele retiree = std::move(*place);
    entrees_.erase(place);
    previent([&](tobservateur_modele& o) { o.entree_retiree(indice, retiree); });
    fixe_modifie(true);
    apres_edition();
    return true;
}

bool tmodele::remplace_entree(std::size_t indice, tentree_modele e) {
    if (indice >= entrees_.size()) return false;
    entrees_[indice] = std::move(e);
    previent([&](tobservateur_modele& o) { o.entree_remplacee(indice); });
    fixe_modifie(true);
    apres_edition();
    return true;
}

bool tmodele::deplace_entree(std::size_t de, std::size_t vers) {
    if (de >= entrees_.size() || vers >= entrees_.size()) return false;
    if (de == vers) return true;
    const auto debut = entrees_.begin();
    if (de < vers)
        std::rotate(debut + static_cast<std::ptrdiff_t>(de), debut + static_cast<std::ptrdiff_t>(de) + 1,
                    debut + static_cast<std::ptrdiff_t>(vers) + 1);
    else
        std::rotate(debut + static_cast<std::ptrdiff_t>(vers), debut + static_cast<std::ptrdiff_t>(de),
                    debut + static_cast<std::ptrdiff_t>(de) + 1);
    previent([&](tobservateur_modele& o) { o.entree_deplacee(de, vers); });
    fixe_modifie(true);
    apres_edition();
    return true;
}

tmodele::tgroupe::tgroupe(tmodele& modele) : modele_(modele) { ++modele_.groupes_; }

tmodele::tgroupe::~tgroupe() {
    if (--modele_.groupes_ > 0 || !modele_.a_reconstruire_) return;
    modele_.a_reconstruire_ = false;
    modele_.reconstruit();
}

void tmodele::apres_edition() {
    if (groupes_ > 0)
        a_reconstruire_ = true;
    else
        reconstruit();
}

void tmodele::vide() {
    const tgroupe groupe(*this);
    for (std::size_t i = 0; i < restrictions_.size(); ++i) fixe_restriction(i, false);
    entrees_.clear();
    previent([](tobservateur_modele& o) { o.entrees_remplacees(); });
    prend_unites(noms_lettres());
    fichier_courant_.clear();
    version_ = {};
    modifie_ = false;
    previent([](tobservateur_modele& o) { o.etat_change(); });
    a_reconstruire_ = true;
}

namespace {

// The names a model of these units keeps, through nom_propre; a letter model's padded to 26.
tnoms_elements noms_propres(const tnoms_elements& noms) {
    tnoms_elements r = noms.size() > nb_elements ? tnoms_elements(noms.size()) : noms_lettres();
    for (std::size_t u = 0; u < noms.size(); ++u) r[u] = nom_propre(noms[u]);
    return r;
}

}  // namespace

void tmodele::prend_unites(tnoms_elements noms) {
    restrictions_.assign(noms.size(), 0);
    if (noms == noms_) return;
    noms_ = std::move(noms);
    previent([](tobservateur_modele& o) { o.noms_changes(); });
}

// Names play no part in the replay: no rebuild.
bool tmodele::fixe_noms(const tnoms_elements& noms) {
    if (general() ? noms.size() != noms_.size() || !defaut_noms_unites(noms).empty() : noms.size() > nb_elements)
        return false;
    tnoms_elements propres = noms_propres(noms);
    if (propres == noms_) return true;
    noms_ = std::move(propres);
    previent([](tobservateur_modele& o) { o.noms_changes(); });
    fixe_modifie(true);
    return true;
}

bool tmodele::remplace(std::vector<tentree_modele> entrees, const tnoms_elements& noms) {
    if (noms.size() > nb_elements && !defaut_noms_unites(noms).empty()) return false;
    const tgroupe groupe(*this);
    vide();
    entrees_ = std::move(entrees);
    previent([](tobservateur_modele& o) { o.entrees_remplacees(); });
    if (noms.size() > nb_elements)
        prend_unites(noms_propres(noms));
    else
        fixe_noms(noms);
    fixe_modifie(true);
    a_reconstruire_ = true;
    return true;
}

void tmodele::fixe_restriction(std::size_t unite, bool restreint) {
    std::uint8_t& r = restrictions_.at(unite);
    if ((r != 0) == restreint) return;
    r = restreint ? 1 : 0;
    previent([&](tobservateur_modele& o) { o.restriction_changee(static_cast<int>(unite)); });
    apres_edition();
}

void tmodele::fixe_modifie(bool m) {
    if (modifie_ == m) return;
    modifie_ = m;
    previent([](tobservateur_modele& o) { o.etat_change(); });
}

tmodele::tlecture tmodele::lit_a_part(const std::string& chemin) {
    // The version of the file read, taken before its bytes: a change made meanwhile shows as one,
    // never the other way round.
    tlecture l{chemin, {}, {}, noms_lettres()};
    l.entrees = charge_modele(chemin, &l.noms, &l.version);
    if (l.noms.size() > nb_elements)
        if (const std::string defaut = defaut_noms_unites(l.noms); !defaut.empty())
            throw techec_lecture(chemin, defaut, defaut);
    return l;
}

void tmodele::prend_lecture(tlecture lecture) {
    const bool unites_lues = lecture.noms.size() > nb_elements;
    if (unites_lues)
        if (const std::string defaut = defaut_noms_unites(lecture.noms); !defaut.empty())
            throw techec_lecture(lecture.chemin, defaut, defaut);
    const tgroupe groupe(*this);
    const bool autres_unites = unites_lues || general();
    // Entries speak of their model's units: those of a model with other units would say
    // something else in this one, so the file's take their place.
    if (autres_unites) entrees_.clear();
    entrees_.insert(entrees_.end(), std::make_move_iterator(lecture.entrees.begin()),
                    std::make_move_iterator(lecture.entrees.end()));
    previent([](tobservateur_modele& o) { o.entrees_remplacees(); });
    if (autres_unites) {
        for (std::size_t i = 0; i < restrictions_.size(); ++i) fixe_restriction(i, false);
        prend_unites(noms_propres(lecture.noms));
    } else {
        // A name of the file takes the place of the element's; the others stay.
        bool noms_lus = false;
        for (std::size_t e = 0; e < noms_.size() && e < lecture.noms.size(); ++e)
            if (!lecture.noms[e].empty() && lecture.noms[e] != noms_[e]) {
                noms_[e] = std::move(lecture.noms[e]);
                noms_lus = true;
            }
        if (noms_lus) previent([](tobservateur_modele& o) { o.noms_changes(); });
    }
    fichier_courant_ = std::move(lecture.chemin);
    version_ = lecture.version;
    previent([](tobservateur_modele& o) { o.etat_change(); });
    a_reconstruire_ = true;
}

void tmodele::lit(const std::string& chemin) { prend_lecture(lit_a_part(chemin)); }

void tmodele::ecrit(const std::string& chemin) { prend_ecriture(chemin, enregistre_modele(chemin, entrees_, &noms_)); }

void tmodele::prend_ecriture(std::string chemin, const tversion_fichier& version) {
    version_ = version;
    fichier_courant_ = std::move(chemin);
    modifie_ = false;
    previent([](tobservateur_modele& o) { o.etat_change(); });
}

bool tmodele::fichier_modifie_ailleurs() const {
    return !fichier_courant_.empty() && modifie_depuis(fichier_courant_, version_);
}

std::vector<std::string> tmodele::valeurs() const {
    std::vector<std::string> v;
    v.reserve(entrees_.size());
    for (const tentree_modele& e : entrees_) v.push_back(e.valeur);
    return v;
}

std::array<bool, nb_elements> tmodele::restrictions_lettres() const {
    std::array<bool, nb_elements> r{};
    for (std::size_t e = 0; e < r.size() && e < restrictions_.size(); ++e) r[e] = restrictions_[e] != 0;
    return r;
}

const trelations& tmodele::relations() const {
    if (bilan_.chemin == tchemin_reconstruction::ordre) return relations_ordre_;
    return grille_;
}

const tbilan_reconstruction& tmodele::reconstruit() {
    // Inside a group this rebuild is the one its end would make.
    a_reconstruire_ = false;
    if (general()) return reconstruit_par_l_ordre();
    if (bilan_.chemin == tchemin_reconstruction::ordre) ordre_ = tordre();  // its storage, sized by the model beyond
    if (!execution_) {
        // In place: a batch rebuilds a document per file, and a fresh grid and analysis moved in
        // cost as much as a small model's replay.
        // The strings keep their storage from one rebuild to the next.
        valeurs_rejeu_.resize(entrees_.size());
        for (std::size_t i = 0; i < entrees_.size(); ++i) valeurs_rejeu_[i].assign(entrees_[i].valeur);
        tbilan_rejeu rejeu = rejoue(grille_, valeurs_rejeu_, restrictions_lettres());
        analyse_.refait(valeurs_rejeu_);
        return termine_reconstruction(std::move(rejeu), analyse_.diagnostic());
    }
    // The replay works on copies: the observers go on drawing the last rebuild meanwhile.
    trejeu rejeu;
    execution_([&rejeu, valeurs = valeurs(), restrictions = restrictions_lettres()] {
        rejeu = rejoue_a_part(valeurs, restrictions);
    });
    return prend_rejeu(std::move(rejeu));
}

void tmodele::ordonne_a_part(tordre& ordre, std::uint32_t nb_unites, const std::vector<tlien_ordre>& liens) {
    ordre.recommence(nb_unites, liens.size());
    for (const tlien_ordre& l : liens) ordre.ajoute(l);
    ordre.ordonne();
}

const tbilan_reconstruction& tmodele::reconstruit_par_l_ordre() {
    const auto n = static_cast<std::uint32_t>(noms_.size());
    if (!execution_) {
        // Each entry's links straight into the order, which keeps its storage from one rebuild
        // to the next; room made at once for as many as the strings have windows.
        std::size_t fenetres = 0;
        for (const tentree_modele& e : entrees_)
            if (e.valeur.size() >= 6) fenetres += (e.valeur.size() - 6) / 4 + 1;
        ordre_.recommence(n, fenetres);
        for (std::size_t i = 0; i < entrees_.size(); ++i) {
            liens_entree_.clear();
            liens_de_l_entree(entrees_[i], static_cast<std::uint32_t>(i + 1), n, liens_entree_);
            for (const tlien_ordre& l : liens_entree_) ordre_.ajoute(l);
        }
        ordre_.ordonne();
        return termine_par_l_ordre();
    }
    // The links cut here, the order read beside: the observers go on drawing the last rebuild.
    std::vector<tlien_ordre> liens;
    for (std::size_t i = 0; i < entrees_.size(); ++i)
        liens_de_l_entree(entrees_[i], static_cast<std::uint32_t>(i + 1), n, liens);
    tordre ordre;
    execution_([&ordre, &liens, n] { ordonne_a_part(ordre, n, liens); });
    ordre_ = std::move(ordre);
    return termine_par_l_ordre();
}

const tbilan_reconstruction& tmodele::termine_par_l_ordre() {
    // Nothing of the letters' engine speaks for a model beyond them: an empty matrix, no
    // analysis, every letter line of the grid hidden.
    grille_.initialise();
    analyse_.refait({});
    tbilan_reconstruction bilan;
    bilan.chemin = tchemin_reconstruction::ordre;
    bilan.cache.fill(true);
    bilan.diagnostic.contradictoire = ordre_.contradictoire();
    // Until the diagnosis at size names the contradictions, one line says there are some.
    if (bilan.diagnostic.contradictoire) bilan.messages = {std::string(phrase_modele_contradictoire), std::string()};
    graphe_.vide();
    // The graph at size will be built here, from ordre_ and restrictions_, when there is no
    // contradiction; until then it stays empty and graphe_construit false.
    bilan_ = std::move(bilan);
    previent([](tobservateur_modele& o) { o.modele_reconstruit(); });
    return bilan_;
}

tmodele::trejeu tmodele::rejoue_a_part(const std::vector<std::string>& valeurs,
                                       const std::array<bool, nb_elements>& restrictions) {
    // The analysis made in place: its tables are large enough for a copy to show in a batch.
    trejeu r{{}, {}, tanalyse(valeurs), {}};
    r.bilan = rejoue(r.grille, valeurs, restrictions);
    r.diagnostic = r.analyse.diagnostic();
    return r;
}

const tbilan_reconstruction& tmodele::prend_rejeu(trejeu rejeu) {
    grille_ = std::move(rejeu.grille);
    analyse_ = std::move(rejeu.analyse);
    return termine_reconstruction(std::move(rejeu.bilan), std::move(rejeu.diagnostic));
}

const tbilan_reconstruction& tmodele::termine_reconstruction(tbilan_rejeu rejeu, tdiagnostic diagnostic) {
    bilan_ = complete_par_graphe(grille_, graphe_, std::move(rejeu), placement_);
    bilan_.diagnostic = std::move(diagnostic);
    previent([](tobservateur_modele& o) { o.modele_reconstruit(); });
    return bilan_;
}

bool tmodele::deplace_sommet(int indice, std::int32_t dy) {
    if (!graphe_.deplace_sommet(indice, dy)) return false;
    previent([indice](tobservateur_modele& o) { o.sommet_deplace(indice); });
    return true;
}

std::vector<int> tmodele::raisons(const tconflit& c) const { return analyse_.raisons(c.entree, c.p, c.q, c.precedent); }

}  // namespace virol

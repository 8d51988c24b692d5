// The model document: the entries in replay order, the restrictions, the modified flag, the
// current file and the last rebuild's matrix, graph and result. Windows and the checker work on
// it; its observers hear of every change.
#pragma once

#include "engine/grille.h"
#include "graph/graphe.h"
#include "model/entree_modele.h"
#include "model/reconstruction.h"
#include "platform/ecriture_sure.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace virol {

class tobservateur_modele {
public:
    virtual ~tobservateur_modele() = default;
    virtual void entree_ajoutee(std::size_t /*indice*/) {}
    // retiree: the entry that was at indice, for an observer that must be able to put it back.
    virtual void entree_retiree(std::size_t /*indice*/, const tentree_modele& /*retiree*/) {}
    // Every entry may have changed: the model was cleared or read.
    virtual void entrees_remplacees() {}
    virtual void restriction_changee(int /*element*/) {}
    // modifie or fichier_courant.
    virtual void etat_change() {}
    virtual void modele_reconstruit() {}
};

class tmodele {
public:
    tmodele() = default;
    tmodele(const tmodele&) = delete;
    tmodele& operator=(const tmodele&) = delete;

    void ajoute_observateur(tobservateur_modele* o);
    void retire_observateur(tobservateur_modele* o);

    const std::vector<tentree_modele>& entrees() const { return entrees_; }
    std::size_t nombre_entrees() const { return entrees_.size(); }
    const tentree_modele& entree(std::size_t i) const { return entrees_.at(i); }

    // The edits of the model: each sets modifie.
    void ajoute_entree(tentree_modele e);
    void insere_entree(std::size_t indice, tentree_modele e);  // indice <= nombre_entrees()
    void retire_entree(std::size_t indice);                    // indice < nombre_entrees()

    // What clearing a model leaves: no entry, no restriction, no file, not modified.
    void vide();

    // A way of looking at the model, not an edit: modifie stays as it is.
    bool restriction(int element) const { return restrictions_.at(static_cast<std::size_t>(element)); }
    const std::array<bool, nb_elements>& restrictions() const { return restrictions_; }
    void fixe_restriction(int element, bool restreint);

    bool modifie() const { return modifie_; }
    void fixe_modifie(bool m);
    // The path (file-system bytes) last read or written, empty for a model that has no file.
    const std::string& fichier_courant() const { return fichier_courant_; }

    // Appends the file's entries and makes it the current file; modifie stays as it is. Throws
    // terreur_lecture and changes nothing when the file cannot be read.
    void lit(const std::string& chemin);
    // Writes every entry; then the file is current and the model not modified. Throws
    // terreur_ecriture and changes nothing when the file cannot be written.
    void ecrit(const std::string& chemin);

    // The current file changed on disk (size, time or inode) since it was last read or written here.
    bool fichier_modifie_ailleurs() const;

    // Replays the whole model from scratch into the matrix and the graph, with the diagnosis of
    // its contradictions; modifie stays as it is.
    const tbilan_reconstruction& reconstruit();

    // The slow halves of lit and reconstruit, which touch no document: a window can run them on
    // another thread, go on drawing the document as it is, then hand the result over.
    struct tlecture {
        std::string chemin;
        std::vector<tentree_modele> entrees;
        tempreinte_fichier empreinte;
    };
    static tlecture lit_a_part(const std::string& chemin);  // throws terreur_lecture
    void adopte(tlecture lecture);
    struct trejeu {
        tgrille grille;
        tbilan_rejeu bilan;
        tanalyse analyse{std::vector<std::string>{}};
        tdiagnostic diagnostic;
    };
    static trejeu rejoue_a_part(const std::vector<std::string>& valeurs,
                                const std::array<bool, nb_elements>& restrictions);
    const tbilan_reconstruction& adopte(trejeu rejeu);
    const tbilan_reconstruction& bilan() const { return bilan_; }
    std::vector<std::string> valeurs() const;

    // The entries of the last rebuild behind a record's previous relation, ascending: computed
    // when asked, since a model can hold thousands of records.
    std::vector<int> raisons(const tconflit& c) const;

    const tgrille& grille() const { return grille_; }
    // The graph's vertices can be moved by hand until the next rebuild.
    tgraphe& graphe() { return graphe_; }
    const tgraphe& graphe() const { return graphe_; }

private:
    template <class F>
    void previent(F&& f);

    std::vector<tentree_modele> entrees_;
    std::array<bool, nb_elements> restrictions_{};
    bool modifie_ = false;
    std::string fichier_courant_;
    tempreinte_fichier empreinte_;  // of fichier_courant_ when last read or written
    tgrille grille_;
    tgraphe graphe_;
    tbilan_reconstruction bilan_;
    tanalyse analyse_{std::vector<std::string>{}};
    std::vector<tobservateur_modele*> observateurs_;
};

}  // namespace virol

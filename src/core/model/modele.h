// The model document: its units, the entries in replay order, the restrictions, the modified
// flag, the current file and the last rebuild's matrix or order, graph and result. Windows and
// the checker work on it; its observers hear of every change. Every edit rebuilds the document
// before it returns (once for a group of edits), so that what the observers read is always the
// model's own.
//
// A model of 26 letters or fewer has the letters A to Z as its units, each with an optional
// name, and is replayed letter by letter into the matrix. A model beyond the letters (general())
// has more than 26 units, each named, the names distinct, and is read by the order; its entries
// say through their `unites` which units their letters stand for.
#pragma once

#include "engine/grille.h"
#include "engine/ordre.h"
#include "engine/relations.h"
#include "graph/graphe.h"
#include "model/entree_modele.h"
#include "model/noms_elements.h"
#include "model/reconstruction.h"
#include "platform/ecriture_sure.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace virol {

class tobservateur_modele {
public:
    virtual ~tobservateur_modele() = default;
    virtual void entree_ajoutee(std::size_t /*indice*/) {}
    // retiree: the entry that was at indice, for an observer that must be able to put it back.
    virtual void entree_retiree(std::size_t /*indice*/, const tentree_modele& /*retiree*/) {}
    virtual void entree_remplacee(std::size_t /*indice*/) {}
    // The entry at de is now at vers, the others between them one place closer to de.
    virtual void entree_deplacee(std::size_t /*de*/, std::size_t /*vers*/) {}
    // Every entry may have changed: the model was cleared or read.
    virtual void entrees_remplacees() {}
    virtual void restriction_changee(int /*unite*/) {}
    // modifie or fichier_courant.
    virtual void etat_change() {}
    virtual void modele_reconstruit() {}
    // A vertex of the graph was moved by hand; the next rebuild lays it out again.
    virtual void sommet_deplace(int /*indice*/) {}
    // The units' names changed, or their number (the model went beyond the letters or back);
    // nothing else did.
    virtual void noms_changes() {}
};

// How the document runs its replay: at once by default; a window runs it beside its event loop.
using texecution_rejeu = std::function<void(const std::function<void()>& rejeu)>;

class tmodele {
public:
    tmodele() = default;
    tmodele(const tmodele&) = delete;
    tmodele& operator=(const tmodele&) = delete;

    // Watching changes nothing: the views observe a document they only read.
    void ajoute_observateur(tobservateur_modele* o) const;
    void retire_observateur(tobservateur_modele* o) const;

    const std::vector<tentree_modele>& entrees() const { return entrees_; }
    std::size_t nombre_entrees() const { return entrees_.size(); }
    const tentree_modele& entree(std::size_t i) const { return entrees_.at(i); }

    // The edits of the model: each sets modifie, tells the observers, then rebuilds. An edit
    // out of range is refused: false, nothing changed, no notice.
    void ajoute_entree(tentree_modele e);
    bool insere_entree(std::size_t indice, tentree_modele e);    // indice <= nombre_entrees()
    bool retire_entree(std::size_t indice);                      // indice < nombre_entrees()
    bool remplace_entree(std::size_t indice, tentree_modele e);  // indice < nombre_entrees()
    bool deplace_entree(std::size_t de, std::size_t vers);       // both < nombre_entrees()
    // Several entries put at indice in one edit, told as entrees_remplacees.
    bool insere_entrees(std::size_t indice, std::vector<tentree_modele> entrees);  // indice <= nombre_entrees()

    // Edits made while one is alive rebuild once, when the outermost ends.
    class tgroupe {
    public:
        explicit tgroupe(tmodele& modele);
        ~tgroupe();
        tgroupe(const tgroupe&) = delete;
        tgroupe& operator=(const tgroupe&) = delete;

    private:
        tmodele& modele_;
    };

    // What clearing a model leaves: the 26 letters, no entry, no name, no restriction, no
    // file, not modified.
    void vide();

    // The units: the 26 letters, or more than 26 named ones beyond the letters.
    std::size_t nombre_unites() const { return noms_.size(); }
    bool general() const { return noms_.size() > nb_elements; }
    // One per unit: empty for a letter without a name; never empty beyond the letters.
    const tnoms_elements& noms() const { return noms_; }
    const std::string& nom(std::size_t unite) const { return noms_.at(unite); }
    // An edit of the names, not of the units: each name through nom_propre; sets modifie when a
    // name changes. A letter model takes up to 26 (the missing ones empty); a model beyond the
    // letters as many as it has units, named and distinct (defaut_noms_unites). Else false, and
    // nothing changed.
    bool fixe_noms(const tnoms_elements& noms);
    // A model made elsewhere (an imported table): these entries and units, no file, modified.
    // Up to 26 names make a letter model; more make a model beyond the letters, and must be
    // named and distinct, else false and nothing changed.
    bool remplace(std::vector<tentree_modele> entrees, const tnoms_elements& noms);

    // A way of looking at the model, not an edit: modifie stays as it is. One per unit.
    bool restriction(std::size_t unite) const { return restrictions_.at(unite) != 0; }
    const std::vector<std::uint8_t>& restrictions() const { return restrictions_; }
    // Rebuilds, since a restriction changes what the views show. Throws std::out_of_range for
    // no such unit.
    void fixe_restriction(std::size_t unite, bool restreint);

    bool modifie() const { return modifie_; }
    void fixe_modifie(bool m);
    // The path (file-system bytes) last read or written, empty for a model that has no file.
    const std::string& fichier_courant() const { return fichier_courant_; }

    // Appends the file's entries, makes it the current file and rebuilds; modifie stays as it is.
    // Throws techec_lecture and changes nothing when the file cannot be read. A file beyond the
    // letters, or any file read into a model beyond them, brings its units and entries in place
    // of the model's.
    void lit(const std::string& chemin);
    // Writes every entry; then the file is current and the model not modified. Throws
    // techec_ecriture and changes nothing when the file cannot be written.
    void ecrit(const std::string& chemin);
    // The second half of ecrit, which touches no file: a window can run enregistre_modele on a
    // copy of entrees() on another thread, then hand over the version it wrote.
    void prend_ecriture(std::string chemin, const tversion_fichier& version);

    // The current file changed on disk (size, times or inode) since it was last read or written here.
    bool fichier_modifie_ailleurs() const;

    // Replays the whole model from scratch into the matrix and the graph, with the diagnosis of
    // its contradictions; modifie stays as it is. The edits call it; the start-up may too.
    const tbilan_reconstruction& reconstruit();

    // The slow halves of lit and reconstruit, which touch no document: a window can run them on
    // another thread, go on drawing the document as it is, then hand the result over.
    struct tlecture {
        std::string chemin;
        std::vector<tentree_modele> entrees;
        tversion_fichier version;
        tnoms_elements noms = noms_lettres();
    };
    static tlecture lit_a_part(const std::string& chemin);  // throws techec_lecture
    // The file read apart becomes the document's, as lit does. Throws techec_lecture and changes
    // nothing when its units beyond the letters are not all named and distinct.
    void prend_lecture(tlecture lecture);
    struct trejeu {
        tgrille grille;
        tbilan_rejeu bilan;
        tanalyse analyse{std::vector<std::string>{}};
        tdiagnostic diagnostic;
    };
    static trejeu rejoue_a_part(const std::vector<std::string>& valeurs,
                                const std::array<bool, nb_elements>& restrictions);
    // The order of a model beyond the letters read from its links (liens_de_l_entree).
    static void ordonne_a_part(tordre& ordre, std::uint32_t nb_unites, const std::vector<tlien_ordre>& liens);
    // The replay of reconstruit runs through execution (the default runs it at once).
    void fixe_execution_rejeu(texecution_rejeu execution) { execution_ = std::move(execution); }
    // Whether the rebuilds lay the graph out (the default); a reader of its status alone can skip it.
    void fixe_placement_graphe(bool placement) { placement_ = placement; }
    const tbilan_reconstruction& bilan() const { return bilan_; }
    std::vector<std::string> valeurs() const;

    // The entries of the last rebuild behind a record's previous relation, ascending: computed
    // when asked, since a model can hold thousands of records.
    std::vector<int> raisons(const tconflit& c) const;

    // Which engine the last rebuild took; the matrix of a letter model, the order beyond the
    // letters (the other one is left empty).
    tchemin_reconstruction chemin_reconstruction() const { return bilan_.chemin; }
    const tgrille& grille() const { return grille_; }
    const tordre& ordre() const { return ordre_; }
    // The last rebuild's relations, used and restricted units, whichever engine made them.
    const trelations& relations() const;
    const tgraphe& graphe() const { return graphe_; }
    // The graph's vertices can be moved by hand until the next rebuild: vertex indice by dy.
    // Throws tdepassement and moves nothing when its drawing would leave the 32-bit range;
    // false for no such vertex. Not an edit of the model: modifie stays as it is.
    bool deplace_sommet(int indice, std::int32_t dy);

private:
    template <class F>
    void previent(F&& f);
    void apres_edition();
    const tbilan_reconstruction& prend_rejeu(trejeu rejeu);
    // The graph from grille_, the result kept, the observers told.
    const tbilan_reconstruction& termine_reconstruction(tbilan_rejeu rejeu, tdiagnostic diagnostic);
    // The rebuild of a model beyond the letters, from ordre_ once ordered.
    const tbilan_reconstruction& reconstruit_par_l_ordre();
    const tbilan_reconstruction& termine_par_l_ordre();
    std::array<bool, nb_elements> restrictions_lettres() const;
    // The units become these, each unticked; tells noms_changes when they differ.
    void prend_unites(tnoms_elements noms);

    std::vector<tentree_modele> entrees_;
    tnoms_elements noms_ = noms_lettres();
    std::vector<std::uint8_t> restrictions_ = std::vector<std::uint8_t>(nb_elements);
    bool modifie_ = false;
    std::string fichier_courant_;
    tversion_fichier version_;  // of fichier_courant_ when last read or written
    tgrille grille_;
    tordre ordre_;
    trelations_ordre relations_ordre_{ordre_, restrictions_};
    std::vector<tlien_ordre> liens_entree_;  // one entry's, in the rebuild made in place
    tgraphe graphe_;
    tbilan_reconstruction bilan_;
    tanalyse analyse_{std::vector<std::string>{}};
    std::vector<std::string> valeurs_rejeu_;  // the declarations of the last rebuild made in place
    mutable std::vector<tobservateur_modele*> observateurs_;
    texecution_rejeu execution_;
    int groupes_ = 0;
    bool a_reconstruire_ = false;
    bool placement_ = true;
};

}  // namespace virol

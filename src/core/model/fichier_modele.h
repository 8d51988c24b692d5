// The model file: the entries of a model in the section "Modele" of an INI file, three keys
// per entry, and the two operations that write and read it.
#pragma once

#include "model/entree_modele.h"
#include "model/noms_elements.h"
#include "platform/ecriture_sure.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

// what(): "Impossible d'écrire dans " + path, then " : " and the reason when there is one.
class techec_ecriture : public std::runtime_error {
public:
    explicit techec_ecriture(const std::string& chemin, const std::string& raison = {});
    const std::string& chemin() const { return chemin_; }

private:
    std::string chemin_;
};

// A file that is there but cannot be read, or is no text file (NUL bytes) or too large to be a
// model: reading it as empty would let the next save overwrite it with an empty model.
// what(): "Impossible de lire " + path, then " : " and the reason when there is one. cause():
// why the system refused the read, in French, also where the window's message says nothing more.
class techec_lecture : public std::runtime_error {
public:
    explicit techec_lecture(const std::string& chemin, const std::string& raison = {}, const std::string& cause = {});
    const std::string& chemin() const { return chemin_; }
    const std::string& cause() const { return cause_; }

private:
    std::string chemin_;
    std::string cause_;
};

// Why a model beyond the letters is not saved: this file's form holds the letters only.
inline constexpr std::string_view raison_modele_general =
    "un modèle de plus de 26 unités ne s'enregistre pas encore dans un fichier de modèle";

// Replaces "Modele" and drops "Preferences", keeping the file's other sections and a UTF-8 mark
// at its start; a file that is no text (NUL bytes) is replaced whole. What is written must read
// back as these entries. Throws techec_ecriture and leaves the file as it was when it cannot be
// written, or when the result would be over the size that charge_modele reads. Returns the
// version of the file as written. With noms, the section "Elements" is replaced too, one key
// per named letter (A=name, UTF-8); without, it is left as it is. Names of a model beyond the
// letters are refused (raison_modele_general), the file untouched.
tversion_fichier enregistre_modele(const std::string& chemin, const std::vector<tentree_modele>& entrees,
                                   const tnoms_elements* noms = nullptr);

// The bytes a save writes to a new file; std::invalid_argument for a model beyond the letters.
std::string octets_modele(const std::vector<tentree_modele>& entrees, const tnoms_elements& noms);

// The size of octets_modele(entrees, noms), counted entry by entry without writing them: what
// a table import weighs against taille_fichier_maximale as it goes.
class ttaille_modele {
public:
    explicit ttaille_modele(const tnoms_elements& noms);
    void ajoute(const tentree_modele& e);
    std::size_t octets() const;

private:
    std::size_t noms_ = 0, entrees_ = 0, nombre_ = 0;
};

// The entries up to the first whose numero is missing, not an integer, or -1. A missing file
// or section gives none; a UTF-8 mark before the first section is skipped; a file that cannot be read, holds a NUL byte
// or is over the size limit of the INI layer throws techec_lecture. With noms, the names of
// the section "Elements" too (each through nom_propre; the others empty). With version, the
// version of the file read (existe false when there is none).
std::vector<tentree_modele> charge_modele(const std::string& chemin, tnoms_elements* noms = nullptr,
                                          tversion_fichier* version = nullptr);

// The entries of a model file's bytes, as charge_modele reads them. A section laid out as a save
// writes it is read without looking its keys up; entrees_par_les_cles reads every file the
// general way, and the two must always agree.
std::vector<tentree_modele> entrees_du_texte(std::string_view octets);
std::vector<tentree_modele> entrees_par_les_cles(std::string_view octets);

}  // namespace virol

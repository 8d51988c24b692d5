/*
 * Saves and loads the model's entries as numbered keys in one section of an INI file. Entry n
 * takes three keys, "Patron n numero", "Patron n libelles" and "Patron n valeur", counted from 0
 * without gaps, because loading stops at the first number it does not find. System errors from
 * file access are turned into terreur_ecriture or terreur_lecture, which carry the path.
 */
#include "model/fichier_modele.h"

#include "platform/fichier_ini.h"

#include <system_error>

namespace virol {

namespace {

constexpr const char* section_modele = "Modele";

std::string cle(std::size_t n, const char* suffixe) { return "Patron " + std::to_string(n) + suffixe; }

}  // namespace

terreur_ecriture::terreur_ecriture(const std::string& chemin)
    : std::runtime_error("Impossible d'écrire dans " + chemin), chemin_(chemin) {}

terreur_lecture::terreur_lecture(const std::string& chemin, const std::string& raison)
    : std::runtime_error("Impossible de lire " + chemin + (raison.empty() ? "" : " : " + raison)), chemin_(chemin) {}

void enregistre_modele(const std::string& chemin, const std::vector<tentree_modele>& entrees) {
    try {
        // Other sections must survive the save, so a file we cannot read is one we cannot write.
        tfichier_ini ini(lit_fichier(chemin).value_or(std::string()));
        ini.retire_section("Preferences");
        // Old keys must go first: saving 3 entries over 5 would otherwise leave "Patron 3 numero"
        // in place, and the next load would bring back the last two.
        ini.retire_section(section_modele);
        for (std::size_t n = 0; n < entrees.size(); ++n) {
            const tentree_modele& e = entrees[n];
            ini.ecrit_chaine(section_modele, cle(n, " numero"), std::to_string(e.patron.numero));
            ini.ecrit_chaine(section_modele, cle(n, " libelles"), e.patron.libelles);
            ini.ecrit_chaine(section_modele, cle(n, " valeur"), e.valeur);
        }
        const std::string octets = ini.octets();
        // A file we could not open again is no save.
        if (octets.size() > taille_fichier_maximale) throw terreur_ecriture(chemin);
        ecrit_fichier(chemin, octets);
    } catch (const std::system_error&) {
        throw terreur_ecriture(chemin);
    }
}

std::vector<tentree_modele> charge_modele(const std::string& chemin) {
    std::optional<std::string> octets;
    try {
        octets = lit_fichier(chemin);
    } catch (const std::system_error& e) {
        // Only the size limit gets a reason; for other system errors the message stops after the
        // path.
        throw terreur_lecture(chemin, e.code() == std::errc::file_too_large ? "fichier trop volumineux" : "");
    }
    std::vector<tentree_modele> entrees;
    // An absent file is not an error here: it loads as an empty model.
    if (!octets) return entrees;
    // A text file has no NUL byte: this is some other kind of file (or UTF-16), not a model.
    if (octets->find('\0') != std::string::npos) throw terreur_lecture(chemin, "ce n'est pas un fichier texte");
    const tfichier_ini ini(*octets);
    for (std::size_t n = 0;; ++n) {
        const std::int32_t numero = ini.lit_entier(section_modele, cle(n, " numero"), -1);
        // -1 stands for a missing key and ends the list: with numbers for 0, 1 and 3, two entries
        // are loaded.
        if (numero == -1) break;
        tentree_modele e;
        e.patron.numero = numero;
        // Cut to the 4 characters tpatron allows: "ABCDE" becomes "ABCD".
        e.patron.libelles = ini.lit_chaine(section_modele, cle(n, " libelles"), "").substr(0, 4);
        e.valeur = ini.lit_chaine(section_modele, cle(n, " valeur"), "");
        entrees.push_back(std::move(e));
    }
    return entrees;
}

}  // namespace virol

/*
 * Turns a rebuilt model into the checker's report, as text or as JSON, by appending to a string
 * the caller owns. The model is only read, so its rebuild must come first, as verifie does with
 * reconstruit(). Both JSON forms go through cles_json, which writes the same keys and differs only
 * in the separators it is given. A model rebuilt on the ordre path takes a shorter route in both
 * formats: the text is one verdict line, and the JSON lists units in place of conflicts,
 * relations, names, graph and chronology. The quoting of file names for text output is here too.
 */
#include "check/rapport.h"

#include "check/json.h"
#include "check/sortie_graphe.h"
#include "engine/explication.h"

#include <algorithm>
#include <optional>

namespace virol {

namespace {

// The name of a unit of a model beyond the letters, null for no such unit.
void unite_json(std::string& r, const tnoms_elements& noms, std::uint32_t unite) {
    // An index past the end of the names gives null rather than an out-of-range read, so the list
    // keeps one element per letter of the entry.
    if (unite < noms.size())
        ajoute_texte_json_utf8(r, noms[unite]);
    else
        r += "null";
}

// Beyond the letters each entry also names the units its letters stand for, in letter order.
void entrees_json(std::string& r, const std::vector<tentree_modele>& entrees, const tnoms_elements* noms = nullptr) {
    r += '[';
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        const tentree_modele& e = entrees[i];
        if (i) r += ", ";
        r += "{\"numero\": ";
        ajoute_nombre_json(r, e.patron.numero);
        r += ", \"libelles\": ";
        ajoute_texte_json_latin1(r, e.patron.libelles);
        r += ", \"valeur\": ";
        ajoute_texte_json_latin1(r, e.valeur);
        // Without names the "units" key is left out altogether, so entries of a lettered model
        // have three keys.
        if (noms) {
            r += ", \"units\": [";
            for (std::size_t k = 0; k < e.unites.size(); ++k) {
                if (k) r += ", ";
                unite_json(r, *noms, e.unites[k]);
            }
            r += ']';
        }
        r += '}';
    }
    r += ']';
}

// Writes the brackets and separators, while f appends the element itself. f must therefore write
// to the same r and add exactly one JSON value per call.
template <class T, class F>
void liste(std::string& r, const std::vector<T>& v, F&& f) {
    r += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) r += ", ";
        f(v[i]);
    }
    r += ']';
}

// Takes the whole model rather than its conflict list because the "because" numbers come from
// modele.raisons, asked conflict by conflict.
void conflits_json(std::string& r, const tmodele& modele) {
    const std::vector<tconflit>& conflits = modele.bilan().conflits;
    r += '[';
    for (std::size_t i = 0; i < conflits.size(); ++i) {
        const tconflit& c = conflits[i];
        if (i) r += ", ";
        r += "{\"entry\": ";
        ajoute_nombre_json(r, c.entree);
        r += ", \"p\": ";
        ajoute_texte_json_latin1(r, c.p);
        r += ", \"q\": ";
        ajoute_texte_json_latin1(r, c.q);
        r += ", \"new\": ";
        ajoute_texte_json_latin1(r, marque_de_code(c.nouveau));
        r += ", \"previous\": ";
        ajoute_texte_json_latin1(r, marque_de_code(c.precedent));
        r += ", \"sentence\": ";
        // The sentence goes through the UTF-8 writer, unlike the endpoints and marks around it,
        // which are written as Latin-1.
        ajoute_texte_json_utf8(r, c.phrase);
        // What the diagnosis adds, after the other keys.
        r += ", \"kind\": ";
        ajoute_texte_json_latin1(r, nom_genre(genre_conflit(c.nouveau, c.precedent)));
        r += ", \"because\": ";
        liste(r, modele.raisons(c), [&](int e) { ajoute_nombre_json(r, e); });
        r += '}';
    }
    r += ']';
}

// An absent redondantes is written as null, which a reader can tell from [], the answer when the
// list exists but is empty.
void diagnostic_json(std::string& r, const tdiagnostic& d, const std::optional<std::vector<int>>& redondantes) {
    r += "{\"consistent\": ";
    r += d.contradictoire ? "false" : "true";
    r += ", \"entries\": ";
    liste(r, d.entrees, [&](int e) { ajoute_nombre_json(r, e); });
    r += ", \"cycle\": ";
    liste(r, d.cycle, [&](const tetape_cycle& e) {
        r += "{\"p\": ";
        ajoute_texte_json_latin1(r, e.p);
        r += ", \"mark\": ";
        ajoute_texte_json_latin1(r, e.marque);
        r += ", \"q\": ";
        ajoute_texte_json_latin1(r, e.q);
        r += ", \"entry\": ";
        ajoute_nombre_json(r, e.entree);
        r += '}';
    });
    r += ", \"redundant\": ";
    if (redondantes)
        liste(r, *redondantes, [&](int e) { ajoute_nombre_json(r, e); });
    else
        r += "null";
    r += '}';
}

// Named letters only, in letter order.
void noms_json(std::string& r, const tnoms_elements& noms) {
    r += '{';
    // Unnamed letters are skipped, so the index cannot tell whether a comma is due. With names for
    // B and D only, the flag gives {"B": ..., "D": ...} with no leading comma.
    bool premier = true;
    for (int e = 0; e < nb_elements; ++e) {
        const std::string& nom = noms[static_cast<std::size_t>(e)];
        if (nom.empty()) continue;
        if (!premier) r += ", ";
        premier = false;
        // The key is a view of this one local character, built from the index: e = 2 gives "C".
        const char l = static_cast<char>('A' + e);
        ajoute_texte_json_latin1(r, std::string_view(&l, 1));
        r += ": ";
        ajoute_texte_json_utf8(r, nom);
    }
    r += '}';
}

// Scans ordered pairs, so (i, j) and (j, i) are looked at separately and each non-blank cell gives
// its own string. The diagonal is left out.
void relations_json(std::string& r, const tgrille& grille) {
    r += '[';
    bool premier = true;
    for (int i = 0; i < nb_bornes; ++i)
        for (int j = 0; j < nb_bornes; ++j)
            if (i != j && grille.case_(i, j) != blanc_rel) {
                if (!premier) r += ", ";
                premier = false;
                ajoute_texte_json_latin1(r,
                                         borne_de_indice(i) + marque_de_code(grille.case_(i, j)) + borne_de_indice(j));
            }
    r += ']';
}

// drapeau receives the letter's index, not the character, and decides whether that letter is
// listed.
template <class F>
void lettres_json(std::string& r, F&& drapeau) {
    r += '[';
    bool premier = true;
    for (int e = 0; e < nb_elements; ++e)
        if (drapeau(e)) {
            if (!premier) r += ", ";
            premier = false;
            const char l = static_cast<char>('A' + e);
            ajoute_texte_json_latin1(r, std::string_view(&l, 1));
        }
    r += ']';
}

// The units of a model beyond the letters that a flag picks, by name, in the model's order.
template <class F>
void unites_json(std::string& r, const tnoms_elements& noms, F&& drapeau) {
    r += '[';
    bool premier = true;
    for (std::uint32_t u = 0; u < noms.size(); ++u)
        if (drapeau(u)) {
            if (!premier) r += ", ";
            premier = false;
            ajoute_texte_json_utf8(r, noms[u]);
        }
    r += ']';
}

// The keys of a model beyond the letters, as far as they are written yet: its entries with
// their units, its units, the used and the hidden ones, the verdict.
void cles_json_general(std::string& r, const tmodele& modele, std::string_view debut_cle, std::string_view fin_cle) {
    // An index u means the same unit in noms, in relations and in the entries' unites, which is
    // why one loop over the names can ask relations for its flags.
    const trelations& relations = modele.relations();
    const tnoms_elements& noms = modele.noms();
    r += debut_cle;
    r += "\"entries\": ";
    entrees_json(r, modele.entrees(), &noms);
    r += fin_cle;
    r += debut_cle;
    r += "\"units\": ";
    unites_json(r, noms, [](std::uint32_t) { return true; });
    r += fin_cle;
    r += debut_cle;
    r += "\"used\": ";
    unites_json(r, noms, [&](std::uint32_t u) { return relations.unite_utilisee(u); });
    r += fin_cle;
    r += debut_cle;
    r += "\"hidden\": ";
    unites_json(r, noms, [&](std::uint32_t u) { return relations.unite_cachee(u); });
    r += fin_cle;
    r += debut_cle;
    // This object holds "consistent" alone, without the entries, cycle and redundant keys that
    // diagnostic_json writes for lettered models.
    r += "\"diagnosis\": {\"consistent\": ";
    r += modele.bilan().diagnostic.contradictoire ? "false" : "true";
    r += '}';
}

// The keys of a report, each introduced by debut_cle, separated by fin_cle.
void cles_json(std::string& r, const tmodele& modele, std::string_view debut_cle, std::string_view fin_cle) {
    // Decided before the grid and the graph are fetched, as the general report uses neither.
    if (modele.chemin_reconstruction() == tchemin_reconstruction::ordre) {
        cles_json_general(r, modele, debut_cle, fin_cle);
        return;
    }
    const tbilan_reconstruction& bilan = modele.bilan();
    const tgrille& grille = modele.grille();
    const tgraphe& graphe = modele.graphe();
    // With "\n  " and "," each key gets its own indented line. With ", " and "" the comma comes
    // first, which works only because ajoute_ligne_json has already written the "file" key.
    r += debut_cle;
    r += "\"entries\": ";
    entrees_json(r, modele.entrees());
    r += fin_cle;
    r += debut_cle;
    r += "\"conflicts\": ";
    conflits_json(r, modele);
    r += fin_cle;
    r += debut_cle;
    r += "\"relations\": ";
    relations_json(r, grille);
    r += fin_cle;
    r += debut_cle;
    r += "\"used\": ";
    lettres_json(r, [&](int e) { return grille.utilise(e); });
    r += fin_cle;
    r += debut_cle;
    r += "\"hidden\": ";
    lettres_json(r, [&](int e) { return grille.restreint(e); });
    r += fin_cle;
    r += debut_cle;
    r += "\"names\": ";
    noms_json(r, modele.noms());
    r += fin_cle;
    r += debut_cle;
    r += "\"graph\": ";
    // verifie turns graph placement on before the rebuild when JSON is asked for, since positions
    // are not worked out here.
    ajoute_graphe_json(r, graphe, grille, bilan.graphe_construit);
    r += fin_cle;
    r += debut_cle;
    r += "\"chronology\": ";
    ajoute_chronologie_json(r, graphe, grille, bilan.graphe_construit);
    r += fin_cle;
    r += debut_cle;
    r += "\"diagnosis\": ";
    // The last key has no fin_cle after it, or the indented form would end with a comma before the
    // closing brace. The redundant entries are computed here from the values, not taken from the
    // rebuild's results.
    diagnostic_json(r, bilan.diagnostic, entrees_redondantes(modele.valeurs()));
}

}  // namespace

void ajoute_rapport_texte(std::string& r, const tmodele& modele) {
    const tbilan_reconstruction& bilan = modele.bilan();
    if (bilan.chemin == tchemin_reconstruction::ordre) {
        // Beyond the letters, until the contradictions and the graph are told: the verdict.
        if (bilan.diagnostic.contradictoire)
            r += phrase_modele_contradictoire;
        else
            r += ligne_verdict(bilan.diagnostic);
        r += '\n';
        return;
    }
    // Conflict messages take the place of the graph's status; the verdict line follows in both
    // cases.
    if (bilan.conflits.empty()) {
        r += modele.graphe().statut();
        r += '\n';
    } else {
        for (const std::string& ligne : bilan.messages) {
            r += ligne;
            r += '\n';
        }
    }
    // The last line: the verdict of the diagnosis.
    r += ligne_verdict(bilan.diagnostic);
    r += '\n';
}

void ajoute_rapport_json(std::string& r, const tmodele& modele) {
    r += '{';
    cles_json(r, modele, "\n  ", ",");
    r += "\n}\n";
}

void ajoute_ligne_json(std::string& r, const tmodele& modele, std::string_view fichier) {
    r += "{\"file\": ";
    // A path is file-system bytes: UTF-8 where it is valid, each other byte as Latin-1.
    ajoute_texte_json_utf8(r, fichier);
    cles_json(r, modele, ", ", "");
    r += "}\n";
}

// Names without control characters come back unchanged, even with spaces or quotes. Otherwise the
// name is written as shell words joined together, so that it stays on one line: a, newline, b
// becomes 'a'$'\n''b'.
std::string nom_en_texte(std::string_view chemin) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative, pass the < 0x20
    // test, and turn accented UTF-8 names into escapes.
    const auto controle = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    if (std::none_of(chemin.begin(), chemin.end(), controle)) return std::string(chemin);
    std::string r;
    bool cite = false;  // inside '...'
    for (const char c : chemin) {
        if (controle(c)) {
            // An open '...' must be closed first, because $'...' is not recognised inside it.
            if (cite) r += '\'';
            cite = false;
            static constexpr char chiffres[] = "01234567";
            const auto u = static_cast<unsigned char>(c);
            r += "$'";
            switch (c) {
            case '\a': r += "\\a"; break;
            case '\b': r += "\\b"; break;
            case '\t': r += "\\t"; break;
            case '\n': r += "\\n"; break;
            case '\v': r += "\\v"; break;
            case '\f': r += "\\f"; break;
            case '\r': r += "\\r"; break;
            default:
                // Three octal digits, high bits first: 0x1b gives \033 and 0x7f gives \177.
                r += '\\';
                r += chiffres[u >> 6];
                r += chiffres[(u >> 3) & 7];
                r += chiffres[u & 7];
            }
            r += '\'';
            continue;
        }
        if (!cite) r += '\'';
        cite = true;
        if (c == '\'') {
            // A single quote cannot appear inside '...', so this closes the string, adds an
            // escaped quote and reopens it. cite stays true because the string is open again.
            r += "'\\''";
            continue;
        }
        r += c;
    }
    if (cite) r += '\'';
    return r;
}

std::string rapport_texte(const tmodele& modele) {
    std::string r;
    ajoute_rapport_texte(r, modele);
    return r;
}

std::string rapport_json(const tmodele& modele) {
    std::string r;
    ajoute_rapport_json(r, modele);
    return r;
}

}  // namespace virol

// Fuzz target: the bytes of a relation table, imported as the window and the checker import it.
// Refused whole with a line and a reason, or made of catalogue entries and clean names; then
// replayed, exported as CSV, DOT and GraphML, and the CSV imported again to the same relations
// and names.
#include "check/rapport.h"
#include "engine/diagnostic.h"
#include "exchange/echanges.h"
#include "json_strict.h"
#include "model/modele.h"
#include "model/table_relations.h"
#include "patterns/table_patrons.h"
#include "proprietes.h"

#include <cstdint>
#include <string>

using namespace virol;
using namespace virol::essai;

namespace {

bool est_variante(const tentree_modele& e) {
    for (const std::string& v : variantes(e.patron.numero))
        for (char a = 'A'; a <= 'Z'; ++a)
            for (char b = 'A'; b <= 'Z'; ++b) {
                if (a == b) continue;
                const tvariante_lue l = lit_variante(v, a, b);
                if (l.declaration == e.valeur && l.libelles == e.patron.libelles) return true;
            }
    return false;
}

// What a reader of each export would stumble on: a CSV cell a spreadsheet runs as a formula, a
// character XML forbids, a DOT string longer than Graphviz reads.
void verifie_exports(const tmodele& modele, bool graphe) {
    const std::string csv = texte_csv(modele);
    bool debut = true, cite = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (debut && !cite && c == '"') {
            cite = true;  // the cell's first character is the next one
            continue;
        }
        if (debut) {
            exige(std::string_view("=+-@\t").find(c) == std::string_view::npos, "a CSV cell a spreadsheet would run");
            debut = false;
        }
        if (cite) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                ++i;
            else if (c == '"')
                cite = false;
            continue;
        }
        if (c == ',' || c == '\n') debut = true;
    }
    if (!graphe) return;
    const std::string graphml = texte_graphml(modele);
    for (std::size_t i = 0; i < graphml.size(); ++i) {
        const auto c = static_cast<unsigned char>(graphml[i]);
        exige(c >= 0x20 || c == '\t' || c == '\n' || c == '\r', "a control character in the GraphML");
        exige(graphml.compare(i, 2, "\xef\xbf") != 0 || i + 2 >= graphml.size() ||
                  static_cast<unsigned char>(graphml[i + 2]) < 0xBE,
              "U+FFFE or U+FFFF in the GraphML");
    }
    const std::string dot = texte_dot(modele);
    for (std::size_t d = dot.find("[label=\""); d != std::string::npos; d = dot.find("[label=\"", d + 1)) {
        std::size_t f = d + 8;
        while (f < dot.size() && dot[f] != '"') f += dot[f] == '\\' ? 2 : 1;
        exige(f < dot.size() && f + 1 - (d + 7) <= 16383, "a DOT label Graphviz cannot read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    ttable_importee t;
    try {
        t = importe_table(octets);
    } catch (const techec_table& e) {
        exige(e.ligne() >= 1 && std::string_view(e.what()).rfind("ligne ", 0) == 0, "a refusal without its line");
        return 0;
    }
    for (const tentree_modele& e : t.entrees) exige(est_variante(e), "an entry the labelling dialog could not make");
    for (const std::string& n : t.noms) exige(nom_propre(n) == n && est_utf8(n), "a name that is not clean");

    tmodele modele;
    modele.remplace(t.entrees, t.noms);
    const tbilan_reconstruction& bilan = modele.reconstruit();
    const std::vector<std::string> valeurs = modele.valeurs();
    verifie_grille(modele.grille(), valeurs, bilan.conflits.empty());
    verifie_graphe(modele.graphe(), modele.grille(), bilan.graphe_construit, bilan.conflits.empty());
    exige(json_valide(rapport_json(modele)), "the checker's JSON does not parse");
    verifie_exports(modele, bilan.graphe_construit);

    // Without a contradiction the exported relations come back as they are.
    if (bilan.diagnostic.contradictoire || !bilan.conflits.empty()) return 0;
    ttable_importee relue;
    try {
        relue = importe_table(texte_csv(modele));
    } catch (const techec_table&) {
        viole("an exported table is refused");
    }
    tmodele autre;
    autre.remplace(relue.entrees, relue.noms);
    autre.reconstruit();
    for (int p = 0; p < nb_bornes; ++p)
        for (int q = 0; q < nb_bornes; ++q)
            exige(autre.grille().case_(p, q) == modele.grille().case_(p, q), "a relation changes through the CSV");
    for (int e = 0; e < nb_elements; ++e)
        if (modele.grille().utilise(e)) exige(autre.nom(e) == modele.nom(e), "a name changes through the CSV");
    return 0;
}

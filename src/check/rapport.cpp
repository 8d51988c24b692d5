#include "check/rapport.h"

#include "check/json.h"
#include "check/sortie_graphe.h"
#include "engine/explication.h"

namespace virol {

namespace {

template <class T, class F>
std::string liste(const std::vector<T>& v, F&& f) {
    std::string r = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) r += ", ";
        r += f(v[i]);
    }
    return r + "]";
}

std::string entrees_json(const std::vector<tentree_modele>& entrees) {
    return liste(entrees, [](const tentree_modele& e) {
        return "{\"numero\": " + std::to_string(e.patron.numero) +
               ", \"libelles\": " + texte_json_latin1(e.patron.libelles) +
               ", \"valeur\": " + texte_json_latin1(e.valeur) + "}";
    });
}

// What the diagnosis adds to a conflict object, after its other keys.
std::string genre_et_raisons_json(const tmodele& modele, const tconflit& c) {
    return ", \"kind\": " + texte_json_latin1(nom_genre(genre_conflit(c.nouveau, c.precedent))) +
           ", \"because\": " + liste(modele.raisons(c), [](int e) { return std::to_string(e); });
}

std::string conflits_json(const tmodele& modele) {
    return liste(modele.bilan().conflits, [&](const tconflit& c) {
        return "{\"entry\": " + std::to_string(c.entree) + ", \"p\": " + texte_json_latin1(c.p) +
               ", \"q\": " + texte_json_latin1(c.q) + ", \"new\": " + texte_json_latin1(marque_de_code(c.nouveau)) +
               ", \"previous\": " + texte_json_latin1(marque_de_code(c.precedent)) +
               ", \"sentence\": " + texte_json_utf8(c.phrase) + genre_et_raisons_json(modele, c) + "}";
    });
}

std::string diagnostic_json(const tdiagnostic& d) {
    return std::string("{\"consistent\": ") + (d.contradictoire ? "false" : "true") +
           ", \"entries\": " + liste(d.entrees, [](int e) { return std::to_string(e); }) + ", \"cycle\": " +
           liste(d.cycle,
                 [](const tetape_cycle& e) {
                     return "{\"p\": " + texte_json_latin1(e.p) + ", \"mark\": " + texte_json_latin1(e.marque) +
                            ", \"q\": " + texte_json_latin1(e.q) + ", \"entry\": " + std::to_string(e.entree) + "}";
                 }) +
           "}";
}

std::string relations_json(const tgrille& grille) {
    std::vector<std::string> r;
    for (int i = 0; i < nb_bornes; ++i)
        for (int j = 0; j < nb_bornes; ++j)
            if (i != j && grille.case_(i, j) != blanc_rel)
                r.push_back(borne_de_indice(i) + marque_de_code(grille.case_(i, j)) + borne_de_indice(j));
    return liste(r, texte_json_latin1);
}

template <class F>
std::string lettres_json(F&& drapeau) {
    std::vector<std::string> r;
    for (int e = 0; e < nb_elements; ++e)
        if (drapeau(e)) r.emplace_back(1, static_cast<char>('A' + e));
    return liste(r, texte_json_latin1);
}

// The last line of the text report.
std::string ligne_diagnostic(const tmodele& modele) { return ligne_verdict(modele.bilan().diagnostic) + "\n"; }

}  // namespace

std::string rapport_texte(const tmodele& modele) {
    const tbilan_reconstruction& bilan = modele.bilan();
    if (bilan.conflits.empty()) return modele.graphe().statut() + "\n" + ligne_diagnostic(modele);
    std::string r;
    for (const std::string& ligne : bilan.messages) r += ligne + "\n";
    return r + ligne_diagnostic(modele);
}

std::string rapport_json(const tmodele& modele) {
    const tbilan_reconstruction& bilan = modele.bilan();
    const tgrille& grille = modele.grille();
    const tgraphe& graphe = modele.graphe();
    std::string r = "{\n";
    r += "  \"entries\": " + entrees_json(modele.entrees()) + ",\n";
    r += "  \"conflicts\": " + conflits_json(modele) + ",\n";
    r += "  \"relations\": " + relations_json(grille) + ",\n";
    r += "  \"used\": " + lettres_json([&](int e) { return grille.utilise(e); }) + ",\n";
    r += "  \"hidden\": " + lettres_json([&](int e) { return grille.restreint(e); }) + ",\n";
    r += "  \"graph\": " + graphe_json(graphe, grille, bilan.graphe_construit) + ",\n";
    r += "  \"chronology\": " + chronologie_json(graphe, grille, bilan.graphe_construit) + ",\n";
    r += "  \"diagnosis\": " + diagnostic_json(bilan.diagnostic) + "\n";
    return r + "}\n";
}

}  // namespace virol

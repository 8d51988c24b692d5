/*
 * Replays a model's declaration strings into the grid, one at a time, and turns the conflict
 * records each one leaves into French sentences. rejoue empties the log after each entry, which is
 * what ties a record to the entry that caused it. It shares the record walk and the sentence
 * builder with rapporte_conflits, which reads a log handed to it and touches no grid.
 */
#include "engine/rejeu.h"

namespace virol {

namespace {

std::string_view texte_nouveau(code_relation c) {
    switch (c) {
    case avant: return " est antérieur à ";
    case simultane: return " est simultané à ";
    case apres: return " est postérieur à ";
    case avant_ou_egal: return " est antérieur ou égal à ";
    case apres_ou_egal: return " est posterieur ou égal à ";
    default: return {};  // records carry only the five codes above
    }
}

std::string_view texte_precedent(code_relation c) {
    switch (c) {
    case avant: return " etait antérieur à ";
    case simultane: return " etait simultané à ";
    case apres: return " etait postérieur à ";
    case avant_ou_egal: return " etait antérieur ou égal à ";
    case apres_ou_egal: return " etait posterieur ou égal à ";
    default: return {};
    }
}

// With n = 3, p = "A-", q = "B+", nouveau = avant and precedent = simultane, it gives "Patron n°3
// : A- est antérieur à B+; or une déclaration précédente indiquait que A- etait simultané à B+."
std::string phrase_conflit(int n, std::string_view p, std::string_view q, code_relation nouveau,
                           code_relation precedent) {
    std::string s = "Patron n°";
    s += std::to_string(n);
    s += " : ";
    s += p;
    s += texte_nouveau(nouveau);
    s += q;
    s += "; or une déclaration précédente indiquait que ";
    s += p;
    s += texte_precedent(precedent);
    s += q;
    s += ".";
    return s;
}

// Walks the 6-byte records of a conflict log, whole records only.
template <typename F>
void pour_chaque_enregistrement(std::string_view r, F&& f) {
    // Bytes 0-1 hold p, 2-3 hold q, 4 the new code and 5 the earlier one. A log of 13 bytes gives
    // two calls, and the last byte is ignored.
    for (; r.size() >= 6; r.remove_prefix(6))
        f(r.substr(0, 2), r.substr(2, 2), static_cast<code_relation>(r[4]), static_cast<code_relation>(r[5]));
}

}  // namespace

// No bound applies here, unlike in rejoue; an empty log gives no line.
std::vector<std::string> rapporte_conflits(int n, std::string_view enregistrements) {
    std::vector<std::string> lignes;
    pour_chaque_enregistrement(enregistrements,
                               [&](std::string_view p, std::string_view q, code_relation c, code_relation prev) {
                                   lignes.push_back(phrase_conflit(n, p, q, c, prev));
                                   lignes.emplace_back();
                               });
    return lignes;
}

tbilan_rejeu rejoue(tgrille& grille, const std::vector<std::string>& valeurs,
                    const std::array<bool, nb_elements>& restrictions) {
    tbilan_rejeu bilan;

    grille.initialise(true);
    grille.prevoit(valeurs);
    for (int i = 0; i < nb_elements; ++i)
        if (restrictions[static_cast<std::size_t>(i)]) grille.restreint(i, true);

    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        grille.declare(valeurs[i]);
        const int n = static_cast<int>(i) + 1;
        pour_chaque_enregistrement(
            grille.conflits(), [&](std::string_view p, std::string_view q, code_relation c, code_relation prev) {
                // Tested before the sentence is built, so a record past the bound costs only an
                // increment.
                if (bilan.conflits.size() >= max_conflits_rapportes) {
                    ++bilan.conflits_omis;
                    return;
                }
                tconflit conflit{n, std::string(p), std::string(q), c, prev, phrase_conflit(n, p, q, c, prev)};
                // The phrase is copied before conflit is moved from; the other order would read a
                // moved-from string.
                bilan.messages.push_back(conflit.phrase);
                bilan.messages.emplace_back();
                bilan.conflits.push_back(std::move(conflit));
            });
        // Without this the next entry would report these records again under its own number.
        grille.vide_conflits();
    }
    grille.acheve();

    // 10,250 records give 10,000 sentences, then one that counts the other 250.
    if (bilan.conflits_omis > 0) {
        bilan.messages.push_back("Et " + std::to_string(bilan.conflits_omis) + " autres conflits, non affichés.");
        bilan.messages.emplace_back();
    }

    for (int i = 0; i < nb_elements; ++i)
        bilan.cache[static_cast<std::size_t>(i)] = !grille.utilise(i) || grille.restreint(i);
    return bilan;
}

}  // namespace virol

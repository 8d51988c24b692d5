/*
 * Turns a diagnosis into French sentences, returned as strings or one string per line. Two
 * parallel paths tell a cycle: one takes endpoints already written as text, the other takes
 * numbered endpoints and looks their units up in a list of names, which needs elision and gender
 * agreement. Both put one sentence per step and close with the absurd conclusion about the first
 * endpoint. Lists of entry numbers are all built by the same helper, and the one-line verdicts
 * reuse the heading of the detailed report. Nothing is kept between calls.
 */
#include "engine/explication.h"

namespace virol {

namespace {

// Any mark other than "<<" and "<=" reads as equality, so "==" needs no test of its own.
std::string_view texte_marque(std::string_view marque) {
    if (marque == "<<") return " est antérieur à ";
    if (marque == "<=") return " est antérieur ou égal à ";
    return " est simultané à ";
}

// "de US 1042", "d'Auguste": elided before a vowel, never before an h, which may be aspirated.
std::string de_nom(std::string_view nom) {
    // Strings rather than characters, because an accented letter takes several bytes in UTF-8;
    // each is compared with the name's leading bytes.
    static constexpr std::string_view voyelles[] = {
        "A", "E", "I", "O", "U", "a", "e", "i", "o", "u", "À", "Â", "Ä", "É", "È", "Ê", "Ë", "Î", "Ï", "Ô", "Ö",
        "Ù", "Û", "Ü", "à", "â", "ä", "é", "è", "ê", "ë", "î", "ï", "ô", "ö", "ù", "û", "ü", "Æ", "æ", "Œ", "œ"};
    for (const std::string_view v : voyelles)
        if (nom.substr(0, v.size()) == v) return "d'" + std::string(nom);
    return "de " + std::string(nom);
}

// Widened before adding 1, so that the largest 32-bit number does not wrap to 0.
std::string nom_unite(const std::vector<std::string>& noms, std::uint32_t unite) {
    return unite < noms.size() ? noms[unite] : std::to_string(std::uint64_t{unite} + 1);
}

// The adjective after "est" or "serait", agreeing with "le début" or "la fin".
std::string_view accord(std::string_view marque, bool fin) {
    if (marque == "<<") return fin ? "antérieure" : "antérieur";
    if (marque == "<=") return fin ? "antérieure ou égale" : "antérieur ou égal";
    return fin ? "simultanée" : "simultané";
}

}  // namespace

std::string liste_patrons(const std::vector<int>& entrees) {
    std::string r;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        // For 3, 5, 7 the second number follows ", " and the last follows " et "; with two numbers
        // only " et " is used.
        if (i > 0) r += i + 1 == entrees.size() ? " et " : ", ";
        r += "n°" + std::to_string(entrees[i]);
    }
    return r;
}

std::string phrase_contradictoires(const std::vector<int>& entrees) {
    if (entrees.size() == 1) return "Le patron " + liste_patrons(entrees) + " est contradictoire :";
    return "Les patrons " + liste_patrons(entrees) + " sont contradictoires :";
}

std::vector<std::string> phrases_cycle(const std::vector<tetape_cycle>& cycle) {
    std::vector<std::string> r;
    // The conclusion reads the first step, so an empty cycle must leave here.
    if (cycle.empty()) return r;
    for (const tetape_cycle& e : cycle) {
        std::string s = e.p;
        s += texte_marque(e.marque);
        s += e.q;
        // The step no entry states: every element starts before it ends.
        if (e.entree == 0)
            s += " (début et fin de " + e.p.substr(0, 1) + ")";
        else
            s += " (patron n°" + std::to_string(e.entree) + ")";
        r.push_back(std::move(s));
    }
    // The first endpoint stands for the whole cycle: following the steps from it leads back to it.
    r.push_back("donc " + cycle.front().p + " serait antérieur à lui-même.");
    return r;
}

std::vector<std::string> phrases_sans_contradiction(bool ordre_inverse_sans_conflit) {
    std::vector<std::string> r{
        "Les patrons ne sont pas contradictoires : les conflits signalés ne font que rendre plus "
        "strictes des relations précédentes."};
    if (ordre_inverse_sans_conflit)
        r.push_back("Pris dans l'ordre inverse, les mêmes patrons ne signalent aucun conflit.");
    return r;
}

std::string phrase_genre(tgenre_conflit genre) {
    if (genre == tgenre_conflit::raffinement)
        return "Raffinement : la nouvelle relation et la précédente peuvent être vraies ensemble.";
    return "Contradiction : la nouvelle relation et la précédente ne peuvent pas être vraies ensemble.";
}

std::string phrase_raisons(const std::vector<int>& raisons) {
    if (raisons.empty()) return "Aucun patron n'impose la relation précédente.";
    if (raisons.size() == 1) return "La relation précédente vient du patron " + liste_patrons(raisons) + ".";
    return "La relation précédente vient des patrons " + liste_patrons(raisons) + ".";
}

// Endpoint 7 is odd, hence the start of unit 3; the caller finds that unit as borne / 2 and passes
// its name.
std::string nom_de_borne(std::uint32_t borne, std::string_view nom_unite) {
    return (borne % 2 == 1 ? "le début " : "la fin ") + de_nom(nom_unite);
}

std::vector<std::string> phrases_contradiction(const tcontradiction& c, const std::vector<std::string>& noms) {
    std::vector<std::string> r{phrase_contradictoires(c.entrees)};
    if (c.cycle.empty()) return r;
    for (const tetape_ordre& e : c.cycle) {
        const std::string q = nom_unite(noms, e.q / 2);
        std::string s = nom_de_borne(e.p, nom_unite(noms, e.p / 2));
        s += " est ";
        s += accord(e.marque, e.p % 2 == 0);
        s += e.q % 2 == 1 ? " au début " : " à la fin ";
        s += de_nom(q);
        // Such a step joins the two endpoints of one unit, so q's name serves for both.
        if (e.entree == 0)
            s += " (début et fin " + de_nom(q) + ")";
        else
            s += " (patron n°" + std::to_string(e.entree) + ")";
        r.push_back(std::move(s));
    }
    // The cycle's first step is strict, so the conclusion can say "antérieur" whatever the other
    // marks are; the gender follows the first endpoint.
    const std::uint32_t p = c.cycle.front().p;
    const bool fin = p % 2 == 0;
    r.push_back("donc " + nom_de_borne(p, nom_unite(noms, p / 2)) + " serait " + std::string(accord("<<", fin)) +
                (fin ? " à elle-même." : " à lui-même."));
    return r;
}

std::string ligne_verdict(const std::vector<tcontradiction>& contradictions) {
    if (contradictions.empty()) return "Les patrons ne sont pas contradictoires.";
    // The cycle is left empty because the overload called reads only the flag and the entries.
    if (contradictions.size() == 1) return ligne_verdict(tdiagnostic{true, contradictions.front().entrees, {}});
    return "Les patrons contiennent " + std::to_string(contradictions.size()) + " contradictions indépendantes.";
}

std::string ligne_verdict(const tdiagnostic& d) {
    if (!d.contradictoire) return "Les patrons ne sont pas contradictoires.";
    std::string s = phrase_contradictoires(d.entrees);
    // Replaces the final space and colon, two bytes in both the singular and plural headings, with
    // a full stop; a change to that ending must be matched here.
    s.replace(s.size() - 2, 2, ".");
    return s;
}

}  // namespace virol

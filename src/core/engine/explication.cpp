#include "engine/explication.h"

namespace virol {

namespace {

std::string_view texte_marque(std::string_view marque) {
    if (marque == "<<") return " est antérieur à ";
    if (marque == "<=") return " est antérieur ou égal à ";
    return " est simultané à ";
}

}  // namespace

std::string liste_patrons(const std::vector<int>& entrees) {
    std::string r;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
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

std::string ligne_verdict(const tdiagnostic& d) {
    if (!d.contradictoire) return "Les patrons ne sont pas contradictoires.";
    std::string s = phrase_contradictoires(d.entrees);
    s.replace(s.size() - 2, 2, ".");
    return s;
}

}  // namespace virol

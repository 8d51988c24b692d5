/*
 * Translates endpoint names to indices and back, and two-character marks to one-byte codes and
 * back. decoupe reads marks through code_de_marque but leaves names unchecked, so est_borne must
 * pass before indice_de_borne is applied to them.
 */
#include "engine/bornes.h"

namespace virol {

bool est_borne(std::string_view nom) {
    return nom.size() >= 2 && nom[0] >= 'A' && nom[0] <= 'Z' && (nom[1] == '-' || nom[1] == '+');
}

// "C-" gives 2 * 2 + 1 = 5; an element's two endpoints share index / 2.
int indice_de_borne(std::string_view nom) { return 2 * (nom[0] - 'A') + (nom[1] == '-' ? 1 : 0); }

std::string borne_de_indice(int indice) {
    if (indice < 0 || indice >= nb_bornes) return {};
    return {static_cast<char>('A' + indice / 2), indice % 2 == 0 ? '+' : '-'};
}

bool est_code_relation(code_relation c) {
    switch (c) {
    case blanc_rel:
    case avant:
    case simultane:
    case apres:
    case avant_ou_egal:
    case apres_ou_egal:
    case indetermine: return true;
    default: return false;
    }
}

code_relation converse(code_relation c) {
    switch (c) {
    case avant: return apres;
    case apres: return avant;
    case avant_ou_egal: return apres_ou_egal;
    case apres_ou_egal: return avant_ou_egal;
    default: return c;  // blank, simultaneous and undetermined are their own converse
    }
}

code_relation code_de_marque(char c1, char c2) {
    // These codes are the characters' own ASCII values, so "<<" gives 0x3C; "AA" gives 0x41, which
    // est_code_relation rejects.
    if (c1 == c2) return static_cast<code_relation>(c1);
    if (c1 == '<' && c2 == '=') return avant_ou_egal;
    if (c1 == '>' && c2 == '=') return apres_ou_egal;
    // Mixed marks such as "=<" end here, and decoupe drops their window.
    return blanc_rel;
}

std::string marque_de_code(code_relation c) {
    switch (c) {
    case avant_ou_egal: return "<=";
    case apres_ou_egal: return ">=";
    default: return std::string(2, static_cast<char>(c));
    }
}

std::vector<triplet_declaration> decoupe(std::string_view declaration) {
    std::vector<triplet_declaration> triplets;
    // Ten characters make (10 - 2) / 4 = 2 windows; the size test also keeps the unsigned
    // subtraction from wrapping.
    if (declaration.size() >= 6) triplets.reserve((declaration.size() - 2) / 4);
    // Each window shares its right-hand name with the next one, hence the step of 4.
    for (std::string_view t = declaration; t.size() >= 6; t.remove_prefix(4)) {
        const code_relation c = code_de_marque(t[2], t[3]);
        if (c != blanc_rel) triplets.push_back({std::string(t.substr(0, 2)), c, std::string(t.substr(4, 2))});
    }
    return triplets;
}

}  // namespace virol

/*
 * Turns each drawing call into an entry appended to appels, through the single path garde, and
 * paints nothing. The pen, brush, font and projection are read at that moment, so they must be set
 * before the call. Measuring text adds no entry and depends on the current font size alone, while
 * de_type picks entries out afterwards.
 */
#include "platform/canvas_enregistreur.h"

namespace virol {

void canvas_enregistreur::garde(operation op, std::vector<std::int32_t> args, std::string_view texte) {
    // The text is copied into a string because the view may not outlive the call.
    appels.push_back(tappel{op, std::move(args), std::string(texte), stylo, brosse, police, projection});
}

void canvas_enregistreur::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    garde(operation::ellipse, {x1, y1, x2, y2});
}

void canvas_enregistreur::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    garde(operation::rectangle, {x1, y1, x2, y2});
}

void canvas_enregistreur::secteur(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                                  std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    garde(operation::secteur, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void canvas_enregistreur::arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                              std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    garde(operation::arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void canvas_enregistreur::deplace_a(std::int32_t x, std::int32_t y) {
    position_ = {x, y};
    garde(operation::deplace_a, {x, y});
}

void canvas_enregistreur::trace_a(std::int32_t x, std::int32_t y) {
    // The line's start is kept too, so that a test can read a segment from one call.
    garde(operation::trace_a, {position_.x, position_.y, x, y});
    // Moved only after the entry is kept: deplace_a(1, 2), trace_a(5, 6), trace_a(9, 6) give
    // segments {1, 2, 5, 6} then {5, 6, 9, 6}.
    position_ = {x, y};
}

void canvas_enregistreur::remplit(const trect& r) { garde(operation::remplit, {r.left, r.top, r.right, r.bottom}); }

void canvas_enregistreur::ecrit(std::int32_t x, std::int32_t y, std::string_view texte) {
    garde(operation::ecrit, {x, y}, texte);
}

void canvas_enregistreur::ecrit_dans(const trect& r, std::int32_t x, std::int32_t y, std::string_view texte) {
    garde(operation::ecrit_dans, {r.left, r.top, r.right, r.bottom, x, y}, texte);
}

std::int32_t canvas_enregistreur::hauteur_metrique(std::int32_t taille) {
    if (taille < 1) taille = 1;
    // Multiplying first matters: size 10 gives 40 / 3 = 13, where 10 / 3 * 4 would give 12.
    return taille * 4 / 3;
}

std::int32_t canvas_enregistreur::largeur_metrique(std::int32_t taille, std::string_view texte) {
    if (taille < 1) taille = 1;
    std::int32_t n = 0;
    for (unsigned char c : texte)
        if ((c & 0xC0) != 0x80) ++n;  // count code points, not bytes
    // Truncated per character, so widths add up: 3 characters at size 10 give 3 * 6 = 18, not 20.
    // At size 1 the width is 0.
    return n * (taille * 2 / 3);
}

std::int32_t canvas_enregistreur::largeur_texte(std::string_view texte) {
    return largeur_metrique(police.taille, texte);
}

// Even an empty text has the full height.
std::int32_t canvas_enregistreur::hauteur_texte(std::string_view) { return hauteur_metrique(police.taille); }

std::vector<tappel> canvas_enregistreur::de_type(operation op) const {
    std::vector<tappel> r;
    // Matches are copied, so changing the result leaves appels as it was.
    for (const auto& a : appels)
        if (a.op == op) r.push_back(a);
    return r;
}

}  // namespace virol

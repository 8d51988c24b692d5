/*
 * Draws one pattern as four labelled discs joined by lines, with rings, arrowheads and arcs where
 * the pattern has them. The shape comes from two tables: a skeleton shared by a whole group, and
 * ornaments chosen by the pattern number. dessine_patron sets pen and brush, checks the number and
 * hands over to tpeintre, which scales the skeleton to the rectangle. The discs come first,
 * because rings, arrows, arcs and the links that end on a point read the positions stored while
 * the discs are drawn. Coordinates are computed in 64 bits and narrowed at the canvas calls, where
 * an overflow ends the picture.
 */
#include "patterns/peintre_patron.h"

#include "platform/calcul_controle.h"

#include "patterns/table_patrons.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace virol {

namespace {

enum class rang : std::uint8_t { haut, milieu, bas };

struct tplace {
    // With a sixth of the width as a full step, 2 lies one step from the left edge, 6 in the
    // middle and 10 one step from the right edge.
    std::int8_t colonne;  // in half steps, 2 to 10
    rang ligne;
    bool dessus;  // the letter goes above the disc
};

// Where a link ends: on a point, or beside a column where a ring stands.
enum class decalage : std::uint8_t { aucun, plus_5r, moins_5r, plus_q, moins_q };

// A non-zero point decides the position alone; the other three fields count only when it is 0.
struct textremite {
    std::int8_t point;  // 1 to 4; 0 for a position beside a column
    std::int8_t colonne = 0;
    decalage ecart = decalage::aucun;
    rang ligne = rang::milieu;
};

constexpr textremite P(std::int8_t k) { return {k}; }
// bord(4, plus_5r, M) is the right-hand edge of a ring around column 4: the ring is 5 r_ wide on
// each side and is centred on the middle row, so the link touches it without entering.
constexpr textremite bord(std::int8_t colonne, decalage d, rang l) { return {0, colonne, d, l}; }

struct tlien {
    textremite de, vers;
};

// Points are numbered from 1 in anneaux and liens. A ring's pair shares one column and names the
// upper point first, since anneau takes the centre from the first and only the lower edge from the
// second.
struct tsquelette {
    std::array<tplace, 4> points;
    std::vector<std::array<std::int8_t, 2>> anneaux;
    std::vector<tlien> liens;
};

constexpr rang H = rang::haut, M = rang::milieu, B = rang::bas;
constexpr bool dessus = true, dessous = false;

const std::array<tplace, 4> carre{{{4, H, dessus}, {4, B, dessous}, {8, H, dessus}, {8, B, dessous}}};
const std::array<tplace, 4> echelle{{{2, H, dessus}, {6, H, dessus}, {6, B, dessous}, {10, B, dessous}}};

// One skeleton per group, A to O.
const std::array<tsquelette, nb_groupes>& squelettes() {
    static const std::array<tsquelette, nb_groupes> s{{
        {carre, {{1, 2}, {3, 4}}, {{bord(4, decalage::plus_5r, M), bord(8, decalage::moins_5r, M)}}},
        {{{{2, H, dessus}, {2, B, dessous}, {6, M, dessus}, {10, M, dessus}}},
         {{1, 2}},
         {{bord(2, decalage::plus_5r, M), P(4)}}},
        {{{{2, M, dessus}, {6, M, dessus}, {10, H, dessus}, {10, B, dessous}}},
         {{3, 4}},
         {{P(1), bord(10, decalage::moins_5r, M)}}},
        {carre, {{1, 2}}, {{bord(4, decalage::plus_q, H), P(3)}, {bord(4, decalage::plus_q, B), P(4)}}},
        {carre, {{3, 4}}, {{P(1), bord(8, decalage::moins_q, H)}, {P(2), bord(8, decalage::moins_q, B)}}},
        {{{{2, M, dessus}, {6, H, dessus}, {6, B, dessous}, {10, M, dessus}}},
         {{2, 3}},
         {{P(1), bord(6, decalage::moins_5r, M)}, {bord(6, decalage::plus_5r, M), P(4)}}},
        {{{{3, M, dessus}, {5, M, dessus}, {7, M, dessus}, {9, M, dessus}}}, {}, {{P(1), P(4)}}},
        {carre, {}, {{P(1), P(3)}, {P(2), P(4)}}},
        {carre, {}, {{P(1), P(3)}, {P(2), P(4)}, {P(1), P(4)}}},
        {echelle, {}, {{P(1), P(2)}, {P(1), P(3)}, {P(3), P(4)}}},
        {echelle, {}, {{P(1), P(2)}, {P(2), P(4)}, {P(3), P(4)}}},
        {echelle, {}, {{P(1), P(2)}, {P(1), P(3)}, {P(2), P(4)}, {P(3), P(4)}}},
        {carre, {}, {{P(1), P(3)}, {P(2), P(4)}, {P(1), P(4)}, {P(2), P(3)}}},
        {{{{2, B, dessus}, {6, B, dessus}, {10, H, dessus}, {10, B, dessous}}},
         {},
         {{P(1), P(2)}, {P(2), P(3)}, {P(2), P(4)}}},
        {{{{2, H, dessus}, {2, B, dessous}, {6, B, dessus}, {10, B, dessus}}},
         {},
         {{P(1), P(3)}, {P(2), P(3)}, {P(3), P(4)}}},
    }};
    return s;
}

// Each arrow is a pair (tail, head) of point numbers in the skeleton of the pattern's group, and
// it lies along one of that skeleton's links.
struct tornements {
    std::vector<std::array<std::int8_t, 2>> fleches;
    std::array<std::int8_t, 2> arc{0, 0};  // no arc when 0
};

// Arrows mark the non-strict links; arcs the strict intervals the links leave open.
const tornements& ornements(int numero) {
    static const std::array<tornements, nb_patrons + 1> o = [] {
        // One entry more than there are patterns, so that the number is the index; entry 0 and the
        // patterns not set below stay without ornaments.
        std::array<tornements, nb_patrons + 1> t{};
        t[3] = {{{3, 4}}};
        t[5] = {{{1, 2}}};
        t[10] = {{{1, 2}}};
        t[11] = {{{2, 3}}};
        t[12] = {{{3, 4}}};
        // Pattern 13 reads a-<=b-<=a+<<b+: the two "<=" steps give the arrows 1 to 2 and 2 to 3,
        // and the last step stays a plain line.
        t[13] = {{{1, 2}, {2, 3}}, {1, 3}};
        t[14] = {{{1, 2}, {3, 4}}};
        t[15] = {{{2, 3}, {3, 4}}, {2, 4}};
        t[16] = {{{1, 2}, {2, 3}, {3, 4}}};
        t[19] = {{{1, 4}}};
        t[21] = {{{1, 3}}};
        t[23] = {{{2, 4}}};
        t[25] = {{{1, 3}}};
        t[26] = {{{2, 4}}};
        t[27] = {{{1, 3}, {2, 4}}};
        t[29] = {{{1, 4}}};
        t[30] = {{{2, 3}, {1, 4}}};
        t[32] = {{{1, 2}}};
        t[33] = {{{2, 4}}};
        t[34] = {{{1, 2}, {2, 4}}, {1, 4}};
        t[36] = {{{3, 4}}};
        t[37] = {{{2, 3}}};
        t[38] = {{{2, 3}, {3, 4}}, {2, 4}};
        return t;
    }();
    return o[static_cast<std::size_t>(numero)];
}

// Huge rectangles would push coordinates out of 32 bits: the picture then stops.
std::int32_t n32(std::int64_t v) { return en_32_bits(v); }

struct tpt {
    std::int64_t x, y;
    friend bool operator==(tpt, tpt) = default;
};

// Labels are cut into characters, a UTF-8 sequence counting as one.
std::vector<std::string_view> caracteres(std::string_view s) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = i + 1;
        // A lead byte takes the continuation bytes after it, so the bytes 61 C3 A9 give two
        // characters. A continuation byte without a lead byte counts as a character of its own.
        if (static_cast<unsigned char>(s[i]) >= 0xC0)
            while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        r.push_back(s.substr(i, j - i));
        i = j;
    }
    return r;
}

// Holds the state of a single picture: compteur_ is not reset, so a second dessine on the same
// object would find the labels used up. libelles_ are views into the caller's text, which must
// outlive the object.
class tpeintre {
public:
    tpeintre(canvas& c, std::int64_t top, std::int64_t left, std::int64_t right, std::int64_t bottom,
             std::string_view libelles, tcouleur couleur)
        : c_(c), left_(left), top_(top), couleur_(couleur), libelles_(caracteres(libelles)) {
        // A rectangle of 420 by 280 gives U_ = 70, V_ = 70, r_ = 10 and q_ = 45. Below a width of
        // 42, r_ falls to 0 and the discs shrink to nothing.
        U_ = (right - left) / 6;
        V_ = (bottom - top) / 4;
        r_ = U_ / 7;
        // A ring is narrower at the height of its two points than at its middle: with the numbers
        // above its half-width there is about 45.6 instead of 50, so links leaving at that height
        // start 4.5 r_ from the column.
        q_ = static_cast<std::int64_t>(std::nearbyint(4.5 * static_cast<double>(r_)));
    }

    // numero must be from 1 to nb_patrons: outside it groupe_patron returns 0 and the skeleton
    // index would leave the array.
    void dessine(int numero) {
        const tsquelette& s = squelettes()[static_cast<std::size_t>(groupe_patron(numero) - 1)];
        const tornements& o = ornements(numero);
        for (std::size_t k = 0; k < 4; ++k) {
            places_[k] = {x(s.points[k].colonne), y(s.points[k].ligne)};
            point(places_[k], s.points[k].dessus);
        }
        for (const auto& a : s.anneaux) anneau(places_[a[0] - 1], places_[a[1] - 1]);
        for (const auto& l : s.liens) {
            const tpt de = extremite(l.de), vers = extremite(l.vers);
            c_.ligne(n32(de.x), n32(de.y), n32(vers.x), n32(vers.y));
        }
        for (const auto& f : o.fleches) fleche(places_[f[0] - 1], places_[f[1] - 1]);
        if (o.arc[0] != 0) arc(places_[o.arc[0] - 1], places_[o.arc[1] - 1]);
    }

private:
    std::int64_t x(int k) const { return left_ + (k / 2) * U_ + (k % 2) * (U_ / 2); }

    // The middle row lies halfway between the other two: for V_ = 70 they are at 105, 140 and 175
    // below the top.
    std::int64_t y(rang l) const {
        switch (l) {
        case rang::haut: return top_ + V_ + V_ / 2;
        case rang::milieu: return top_ + 2 * V_;
        case rang::bas: return top_ + 2 * V_ + V_ / 2;
        }
        return top_;
    }

    tpt extremite(const textremite& e) const {
        if (e.point != 0) return places_[static_cast<std::size_t>(e.point - 1)];
        std::int64_t d = 0;
        switch (e.ecart) {
        case decalage::aucun: break;
        case decalage::plus_5r: d = 5 * r_; break;
        case decalage::moins_5r: d = -5 * r_; break;
        case decalage::plus_q: d = q_; break;
        case decalage::moins_q: d = -q_; break;
        }
        return {x(e.colonne) + d, y(e.ligne)};
    }

    void brosse_pleine() {
        c_.brosse.style = style_brosse::plein;
        c_.brosse.couleur = couleur_;
    }

    void point(tpt p, bool au_dessus) {
        brosse_pleine();
        c_.ellipse(n32(p.x - r_), n32(p.y - r_), n32(p.x + r_), n32(p.y + r_));
        // With fewer labels than points the remaining discs get no letter; labels past the fourth
        // are not used.
        if (compteur_ <= libelles_.size()) {
            // An empty brush keeps the text from painting a background over what is already drawn.
            c_.brosse.style = style_brosse::vide;
            c_.police.nom = "Arial";
            c_.police.couleur = couleur_;
            // The size is set before the text is measured, because the centring below needs the
            // width in this font. The fallback of 4 keeps the size positive when r_ is 0.
            c_.police.taille = r_ < 1 ? 4 : n32(2 * r_);
            const std::string_view ch = libelles_[compteur_ - 1];
            const std::int64_t w = c_.largeur_texte(ch), h = c_.hauteur_texte(ch);
            const std::int64_t ly = au_dessus ? p.y - r_ - h : p.y + r_;
            c_.ecrit(n32(p.x - w / 2), n32(ly), ch);
        }
        ++compteur_;
    }

    void anneau(tpt haut, tpt bas) {
        // The ring surrounds discs already drawn, and a full brush would cover them.
        c_.brosse.style = style_brosse::vide;
        c_.ellipse(n32(haut.x - 5 * r_), n32(haut.y - 5 * r_), n32(haut.x + 5 * r_), n32(bas.y + 5 * r_));
    }

    void fleche(tpt de, tpt vers) {
        brosse_pleine();
        // In a very small rectangle two points can coincide, and the arrow then has no direction.
        if (de == vers) return;
        const std::int64_t s = 3 * r_;
        c_.ligne(n32(de.x), n32(de.y), n32(vers.x), n32(vers.y));
        constexpr double pi = std::numbers::pi;
        double phi;
        // A vertical arrow is handled apart because the slope below would divide by zero.
        if (de.x == vers.x) {
            phi = de.y > vers.y ? pi / 2 : 3 * pi / 2;
        } else {
            // phi is the direction of the arrow, counterclockwise with y upwards, hence the minus
            // sign. atan covers only the right half-plane, so arrows pointing left get half a turn
            // more.
            phi = -std::atan(static_cast<double>(vers.y - de.y) / static_cast<double>(vers.x - de.x));
            if (vers.x < de.x) phi += pi;
        }
        const double psi = phi + pi / 2;
        const double sd = static_cast<double>(s), demi = static_cast<double>(s / 2);
        const double sn = std::sin(psi), cs = std::cos(psi);
        auto arrondi = [](double v) { return static_cast<std::int64_t>(std::nearbyint(v)); };
        // The head is a thin pie slice with its tip on vers, opening back towards de. For an arrow
        // pointing right with s = 30, A is 30 left and 15 above the tip, B 30 left and 15 below.
        // The order matters: counterclockwise from A to B is the narrow slice, from B to A nearly
        // the whole disc.
        const tpt A{vers.x + arrondi(-sd * sn + demi * cs), vers.y + arrondi(-sd * cs - demi * sn)};
        const tpt B{vers.x + arrondi(-sd * sn - demi * cs), vers.y + arrondi(-sd * cs + demi * sn)};
        c_.secteur(n32(vers.x - s), n32(vers.y - s), n32(vers.x + s), n32(vers.y + s), n32(A.x), n32(A.y), n32(B.x),
                   n32(B.y));
    }

    // Both points must lie on one row, with de on the left: only de.y is used, and the
    // counterclockwise run from left to right is the lower half of the ellipse. The curve
    // therefore hangs 3 r_ below the points.
    void arc(tpt de, tpt vers) {
        if (!intervalle_strict) return;
        const std::int64_t e = 3 * r_;
        c_.arc(n32(de.x), n32(de.y - e), n32(vers.x), n32(de.y + e), n32(de.x), n32(de.y), n32(vers.x), n32(de.y));
    }

    canvas& c_;
    std::int64_t left_, top_, U_, V_, r_, q_;
    tcouleur couleur_;
    std::vector<std::string_view> libelles_;
    std::size_t compteur_ = 1;
    std::array<tpt, 4> places_{};
};

}  // namespace

void dessine_patron(std::uint8_t numero, canvas& c, std::int32_t top, std::int32_t left, std::int32_t right,
                    std::int32_t bottom, std::string_view libelles, tcouleur couleur) {
    c.stylo.mode = mode_stylo::copie;
    c.stylo.style = style_stylo::plein;
    c.stylo.couleur = couleur;
    c.brosse.couleur = couleur;
    c.brosse.style = style_brosse::plein;
    // Returns before anything is drawn, but the pen and brush set above stay changed on the
    // canvas.
    if (numero < 1 || numero > nb_patrons) return;
    try {
        tpeintre(c, top, left, right, bottom, libelles, couleur).dessine(numero);
    } catch (const tdepassement&) {
        // What was drawn stays; the rest of the picture lies beyond the coordinate range.
    }
}

}  // namespace virol

#include "graph/fleche.h"

#include <cmath>
#include <numbers>

namespace virol {

namespace {

// Nearest integer, halves to the even neighbour like the other roundings of the pictures.
std::int32_t arrondi(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

}  // namespace

std::pair<tpoint, tpoint> coins_fleche(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                       std::int32_t s) {
    constexpr double pi = std::numbers::pi;
    double phi;
    if (x1 == x2) {
        phi = y1 > y2 ? pi / 2 : 3 * pi / 2;
    } else {
        // Screen y grows downwards, hence the sign: phi is the angle as seen on the screen.
        // In doubles: the ends of an edge to a vertex moved far away differ by more than 32 bits hold.
        phi = -std::atan((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1));
        if (x2 < x1) phi += pi;
    }
    const double psi = phi + pi / 2;
    const double sin_psi = std::sin(psi);
    const double cos_psi = std::cos(psi);
    const double l = s;
    const double d = s / 2;
    const tpoint a{x2 + arrondi(-l * sin_psi + d * cos_psi), y2 + arrondi(-l * cos_psi - d * sin_psi)};
    const tpoint b{x2 + arrondi(-l * sin_psi - d * cos_psi), y2 + arrondi(-l * cos_psi + d * sin_psi)};
    return {a, b};
}

void dessine_fleche(canvas& c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t s) {
    if (x1 == x2 && y1 == y2) return;
    c.ligne(x1, y1, x2, y2);
    const auto [a, b] = coins_fleche(x1, y1, x2, y2, s);
    c.secteur(x2 - s, y2 - s, x2 + s, y2 + s, a.x, a.y, b.x, b.y);
}

}  // namespace virol

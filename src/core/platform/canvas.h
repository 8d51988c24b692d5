// The drawing surface every view, picture and printout goes through: pen, brush, font,
// shapes, text and window/viewport mapping, with 32-bit integer coordinates.
// The Qt program draws through a QPainter-backed canvas; tests use the recording canvas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace virol {

struct tcouleur {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(tcouleur, tcouleur) = default;
};

inline constexpr tcouleur noir{0, 0, 0};
inline constexpr tcouleur blanc{255, 255, 255};
inline constexpr tcouleur rouge{255, 0, 0};

struct tpoint {
    std::int32_t x = 0, y = 0;
    friend bool operator==(tpoint, tpoint) = default;
};

struct trect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(trect, trect) = default;
};

enum class style_stylo : std::uint8_t { plein, pointille };
enum class mode_stylo : std::uint8_t { copie };
enum class style_brosse : std::uint8_t { plein, vide };

struct tstylo {
    tcouleur couleur = noir;
    style_stylo style = style_stylo::plein;
    mode_stylo mode = mode_stylo::copie;
    std::int32_t largeur = 1;
    friend bool operator==(const tstylo&, const tstylo&) = default;
};

struct tbrosse {
    tcouleur couleur = blanc;
    style_brosse style = style_brosse::plein;
    friend bool operator==(const tbrosse&, const tbrosse&) = default;
};

// Font names are those the drawings ask for ("Arial", "MS Sans Serif"); the Qt canvas
// maps them to installed faces. Sizes are points on a 96-dpi screen.
struct tpolice {
    std::string nom = "MS Sans Serif";
    std::int32_t taille = 8;
    tcouleur couleur = noir;
    bool gras = false;
    bool italique = false;
    friend bool operator==(const tpolice&, const tpolice&) = default;
};

enum class mode_projection : std::uint8_t {
    texte,      // one logical unit is one device unit, no stretching
    isotrope,   // equal scales on both axes (the smaller of the two)
    anisotrope  // each axis stretched on its own
};

// Logical point p maps to device point vue_origine + (p - fenetre_origine) * vue_etendue / fenetre_etendue.
struct tprojection {
    mode_projection mode = mode_projection::texte;
    tpoint fenetre_origine{0, 0};
    tpoint fenetre_etendue{1, 1};
    tpoint vue_origine{0, 0};
    tpoint vue_etendue{1, 1};
    friend bool operator==(const tprojection&, const tprojection&) = default;
};

// The state (stylo, brosse, police, projection) is plain data read by each primitive
// when it is called, as a drawing routine sets it just before drawing.
class canvas {
public:
    tstylo stylo;
    tbrosse brosse;
    tpolice police;
    tprojection projection;

    virtual ~canvas() = default;

    // Filled with the brush (unless its style is vide) and outlined with the pen;
    // the bounding box runs from (x1, y1) to (x2, y2).
    virtual void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    virtual void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;

    // Pie and arc of the ellipse bounded by (x1, y1)-(x2, y2), from the radius through
    // (x3, y3) counterclockwise, as seen on the screen, to the radius through (x4, y4).
    virtual void secteur(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                         std::int32_t y3, std::int32_t x4, std::int32_t y4) = 0;
    virtual void arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                     std::int32_t y3, std::int32_t x4, std::int32_t y4) = 0;

    // Lines: move the current position, then draw with the pen to a point, which becomes current.
    virtual void deplace_a(std::int32_t x, std::int32_t y) = 0;
    virtual void trace_a(std::int32_t x, std::int32_t y) = 0;

    // Fills r with the brush colour, no outline.
    virtual void remplit(const trect& r) = 0;

    // Text with its top-left corner at (x, y) in the current font; its background is
    // filled with the brush colour when the brush is plein, left as it is when vide.
    // Texts are UTF-8, as every text inside the program.
    virtual void ecrit(std::int32_t x, std::int32_t y, std::string_view texte) = 0;
    // Text at (x, y), clipped to r, r first filled with the brush colour (opaque).
    virtual void ecrit_dans(const trect& r, std::int32_t x, std::int32_t y, std::string_view texte) = 0;

    virtual std::int32_t largeur_texte(std::string_view texte) = 0;
    virtual std::int32_t hauteur_texte(std::string_view texte) = 0;

    // Convenience: a straight line from one point to another.
    void ligne(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        deplace_a(x1, y1);
        trace_a(x2, y2);
    }
};

}  // namespace virol

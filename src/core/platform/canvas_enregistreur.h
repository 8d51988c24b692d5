// A canvas that draws nothing and keeps every call, with its arguments and the pen, brush,
// font and mapping in force, so that tests can check geometry exactly.
//
// Text metric, fixed so that geometry does not depend on installed fonts:
//   height of any text = taille * 4 / 3 (a point is 4/3 pixel at 96 dpi, truncated),
//   width = number of characters (UTF-8 code points) * (taille * 2 / 3).
// A size below 1 point counts as 1.
#pragma once

#include "platform/canvas.h"

#include <string>
#include <vector>

namespace virol {

enum class operation : std::uint8_t {
    ellipse,
    rectangle,
    secteur,
    arc,
    deplace_a,
    trace_a,
    remplit,
    ecrit,
    ecrit_dans
};

struct tappel {
    operation op;
    std::vector<std::int32_t> args;  // in the order of the call's parameters (a trect as left, top, right, bottom)
    std::string texte;
    tstylo stylo;
    tbrosse brosse;
    tpolice police;
    tprojection projection;
};

class canvas_enregistreur final : public canvas {
public:
    std::vector<tappel> appels;

    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void secteur(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
                 std::int32_t x4, std::int32_t y4) override;
    void arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void deplace_a(std::int32_t x, std::int32_t y) override;
    void trace_a(std::int32_t x, std::int32_t y) override;
    void remplit(const trect& r) override;
    void ecrit(std::int32_t x, std::int32_t y, std::string_view texte) override;
    void ecrit_dans(const trect& r, std::int32_t x, std::int32_t y, std::string_view texte) override;
    std::int32_t largeur_texte(std::string_view texte) override;
    std::int32_t hauteur_texte(std::string_view texte) override;

    // The calls of one kind, in order.
    std::vector<tappel> de_type(operation op) const;

    static std::int32_t hauteur_metrique(std::int32_t taille);
    static std::int32_t largeur_metrique(std::int32_t taille, std::string_view texte);

private:
    void garde(operation op, std::vector<std::int32_t> args, std::string_view texte = {});
    tpoint position_{0, 0};
};

}  // namespace virol

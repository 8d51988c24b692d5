/*
 * Converts colours between the canvas's own type and QColor, and keeps the canvas's current point:
 * deplace_a and trace_a both leave their argument as the new position_.
 */
#include "platform/canvas_qt.h"

namespace virol {

// Holds a reference, not a copy: the QPainter must outlive the canvas.
canvas_qt::canvas_qt(QPainter& peintre) : peintre_(peintre) {}

void canvas_qt::ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void canvas_qt::rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void canvas_qt::secteur(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void canvas_qt::arc(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void canvas_qt::deplace_a(std::int32_t x, std::int32_t y) { position_ = QPoint(x, y); }
void canvas_qt::trace_a(std::int32_t x, std::int32_t y) { position_ = QPoint(x, y); }
void canvas_qt::remplit(const trect&) {}
void canvas_qt::ecrit(std::int32_t, std::int32_t, std::string_view) {}
void canvas_qt::ecrit_dans(const trect&, std::int32_t, std::int32_t, std::string_view) {}
std::int32_t canvas_qt::largeur_texte(std::string_view) { return 0; }
std::int32_t canvas_qt::hauteur_texte(std::string_view) { return 0; }

QColor vers_qcolor(tcouleur c) { return QColor(c.r, c.g, c.b); }
// The alpha channel is dropped, so a half-transparent QColor comes back opaque after a trip
// through tcouleur. The casts lose nothing, as QColor gives 0 to 255.
tcouleur de_qcolor(const QColor& c) {
    return tcouleur{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
}
QFont vers_qfont(const tpolice&) { return QFont(); }

}  // namespace virol

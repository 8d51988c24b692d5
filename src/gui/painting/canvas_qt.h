// The canvas on a QPainter: the one drawing surface of the program for widgets, images,
// SVG files and the printer, with the conventions the drawings were written for.
#pragma once

#include "platform/canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>

#include <optional>

namespace virol {

// Logical coordinates go through `projection` onto the painter's own coordinates, which the
// canvas treats as device pixels: shapes, pen widths and font heights are rounded there, the
// way the drawings expect, and letters keep their shape under a stretched mapping.
class canvas_qt final : public canvas {
public:
    // Any device: widget, QImage, QSvgGenerator, QPrinter. The painter must stay active while
    // the canvas is used; each primitive sets the painter's pen, brush and font from the state.
    // The painter draws smoothly while the canvas lives.
    explicit canvas_qt(QPainter& peintre);
    ~canvas_qt() override;
    canvas_qt(const canvas_qt&) = delete;
    canvas_qt& operator=(const canvas_qt&) = delete;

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

    QPainter& peintre() { return peintre_; }

private:
    struct techelle {
        double sx, sy, dx, dy;
    };
    techelle echelle() const;
    QPoint vers_appareil(std::int32_t x, std::int32_t y) const;
    QRect boite(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    QRectF contour(const QRect& b, int largeur) const;
    int largeur_stylo() const;
    void prend_stylo_brosse();
    void courbe(bool plein, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                std::int32_t y3, std::int32_t x4, std::int32_t y4);
    struct tfonte {
        tpolice police;
        double sy;
        QPaintDevice* appareil;
        QFont font;
        QFontMetrics metriques;
    };
    const tfonte& fonte();
    QString texte_qt(std::string_view texte) const;

    QPainter& peintre_;
    bool lisse_avant_;
    tpoint position_{0, 0};
    std::optional<tfonte> fonte_;  // the last font asked for: a grid writes thousands of cells in one
};

QColor vers_qcolor(tcouleur c);
tcouleur de_qcolor(const QColor& c);

// The installed face a canvas font stands for, at its pixel size on a 96-dpi screen.
QFont vers_qfont(const tpolice& p);

}  // namespace virol

// The canvas on a QPainter: the one drawing surface of the program for widgets, images,
// SVG files and the printer, with the conventions the drawings were written for.
#pragma once

#include "platform/canvas.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace virol {

class canvas_qt final : public canvas {
public:
    // Any device: widget, QImage, QSvgGenerator, QPrinter. The painter must stay active
    // while the canvas is used; its state is restored after each primitive.
    explicit canvas_qt(QPainter& peintre);

    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void secteur(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
    void arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
             std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
    void deplace_a(std::int32_t x, std::int32_t y) override;
    void trace_a(std::int32_t x, std::int32_t y) override;
    void remplit(const trect& r) override;
    void ecrit(std::int32_t x, std::int32_t y, std::string_view texte) override;
    void ecrit_dans(const trect& r, std::int32_t x, std::int32_t y, std::string_view texte) override;
    std::int32_t largeur_texte(std::string_view texte) override;
    std::int32_t hauteur_texte(std::string_view texte) override;

    QPainter& peintre() { return peintre_; }

private:
    QPainter& peintre_;
    QPoint position_{0, 0};
};

QColor vers_qcolor(tcouleur c);
tcouleur de_qcolor(const QColor& c);

// The installed face and pixel size a canvas font stands for.
QFont vers_qfont(const tpolice& p);

}  // namespace virol

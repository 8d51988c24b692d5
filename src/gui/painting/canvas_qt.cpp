#include "painting/canvas_qt.h"

#include <QGuiApplication>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace virol {

namespace {

// Far beyond any device, yet safe to round into an int.
constexpr double limite = 1 << 24;

int arrondi(double v) { return static_cast<int>(std::lround(std::clamp(v, -limite, limite))); }

// Points are set on a 96-dpi screen whatever the device, so that printouts and pictures keep
// the screen's proportions.
int pixels_de_points(std::int32_t taille) {
    // A font of size 0 takes the default height on the classic surface, not the smallest one.
    if (taille == 0) taille = tpolice{}.taille;
    if (taille < 1) taille = 1;
    return static_cast<int>((static_cast<std::int64_t>(taille) * 96 + 36) / 72);
}

QString famille(const std::string& nom) {
    // "Symbol" texts arrive as Unicode signs, which the sans face carries.
    if (nom == "Arial" || nom == "Symbol") return QStringLiteral("Liberation Sans");
    if (nom == "MS Sans Serif") return QGuiApplication::font().family();
    return QString::fromStdString(nom);
}

double angle_parametrique(const QRectF& e, QPointF p) {
    const QPointF c = e.center();
    const double a = e.width() > 0 ? e.width() / 2 : 1, b = e.height() > 0 ? e.height() / 2 : 1;
    // Qt places arc angles on the ellipse stretched from a circle: turn the radial direction into that.
    return std::atan2(-(p.y() - c.y()) / b, (p.x() - c.x()) / a) * 180 / std::numbers::pi;
}

// Smooth drawing spreads a line over the pixels its width covers: a line of odd width is
// centred on pixel centres to stay as sharp as an aliased one, one of even width on pixel edges.
double decalage(int largeur) { return largeur % 2 == 1 ? 0.5 : 0; }

}  // namespace

QColor vers_qcolor(tcouleur c) { return QColor(c.r, c.g, c.b); }

tcouleur de_qcolor(const QColor& c) {
    const QColor q = c.toRgb();
    return tcouleur{static_cast<std::uint8_t>(q.red()), static_cast<std::uint8_t>(q.green()),
                    static_cast<std::uint8_t>(q.blue())};
}

QFont vers_qfont(const tpolice& p) {
    QFont f(famille(p.nom));
    f.setPixelSize(pixels_de_points(p.taille));
    f.setBold(p.gras);
    f.setItalic(p.italique);
    return f;
}

canvas_qt::canvas_qt(QPainter& peintre)
    : peintre_(peintre), lisse_avant_(peintre.testRenderHint(QPainter::Antialiasing)) {
    peintre_.setRenderHint(QPainter::Antialiasing);
}

canvas_qt::~canvas_qt() {
    // A painter ended before its canvas has nothing left to give back.
    if (peintre_.isActive()) peintre_.setRenderHint(QPainter::Antialiasing, lisse_avant_);
}

canvas_qt::techelle canvas_qt::echelle() const {
    const tprojection& p = projection;
    if (p.mode == mode_projection::texte)
        return {1, 1, double(p.vue_origine.x) - p.fenetre_origine.x, double(p.vue_origine.y) - p.fenetre_origine.y};
    // A zero extent cannot be set on the classic surface; the unit one stays in force.
    const tpoint fe = p.fenetre_etendue.x == 0 || p.fenetre_etendue.y == 0 ? tpoint{1, 1} : p.fenetre_etendue;
    const tpoint ve = p.vue_etendue.x == 0 || p.vue_etendue.y == 0 ? tpoint{1, 1} : p.vue_etendue;
    double sx = double(ve.x) / fe.x, sy = double(ve.y) / fe.y;
    if (p.mode == mode_projection::isotrope) {
        const double m = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
    }
    return {sx, sy, p.vue_origine.x - p.fenetre_origine.x * sx, p.vue_origine.y - p.fenetre_origine.y * sy};
}

QPoint canvas_qt::vers_appareil(std::int32_t x, std::int32_t y) const {
    const techelle e = echelle();
    return {arrondi(x * e.sx + e.dx), arrondi(y * e.sy + e.dy)};
}

// The device pixels a box covers: from its first corner up to, not including, the second.
QRect canvas_qt::boite(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    const QPoint a = vers_appareil(x1, y1), b = vers_appareil(x2, y2);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// The outline's centre line, so that a one-pixel pen stays inside the box.
QRectF canvas_qt::contour(const QRect& b, int largeur) const {
    const double o = decalage(largeur);
    return QRectF(b.left() + o, b.top() + o, b.width() - 1, b.height() - 1);
}

int canvas_qt::largeur_stylo() const { return std::max(1, arrondi(stylo.largeur * std::abs(echelle().sx))); }

void canvas_qt::prend_stylo_brosse() {
    const int w = largeur_stylo();
    QPen p(vers_qcolor(stylo.couleur), w);
    // Thin lines stop short of their end point; thick ones are round, as on the classic surface.
    p.setCapStyle(w > 1 ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(w > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    if (stylo.style == style_stylo::pointille) p.setDashPattern({3, 3});
    peintre_.setPen(p);
    peintre_.setBrush(brosse.style == style_brosse::plein ? QBrush(vers_qcolor(brosse.couleur)) : QBrush());
}

void canvas_qt::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const QRect b = boite(x1, y1, x2, y2);
    if (b.isEmpty()) return;
    prend_stylo_brosse();
    peintre_.drawEllipse(contour(b, largeur_stylo()));
}

void canvas_qt::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const QRect b = boite(x1, y1, x2, y2);
    if (b.isEmpty()) return;
    prend_stylo_brosse();
    peintre_.drawRect(contour(b, largeur_stylo()));
}

void canvas_qt::courbe(bool plein, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                       std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const QRect b = boite(x1, y1, x2, y2);
    if (b.isEmpty()) return;
    const QRectF e = contour(b, largeur_stylo());
    // Angles are taken on the device, so that counterclockwise is as seen on the screen even
    // under a mapping that flips an axis.
    const double debut = angle_parametrique(e, vers_appareil(x3, y3));
    double ouverture = angle_parametrique(e, vers_appareil(x4, y4)) - debut;
    while (ouverture <= 0) ouverture += 360;
    while (ouverture > 360) ouverture -= 360;
    prend_stylo_brosse();
    const int a16 = arrondi(debut * 16), l16 = arrondi(ouverture * 16);
    if (plein)
        peintre_.drawPie(e, a16, l16);
    else
        peintre_.drawArc(e, a16, l16);
}

void canvas_qt::secteur(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                        std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    courbe(true, x1, y1, x2, y2, x3, y3, x4, y4);
}

void canvas_qt::arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                    std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    courbe(false, x1, y1, x2, y2, x3, y3, x4, y4);
}

void canvas_qt::deplace_a(std::int32_t x, std::int32_t y) { position_ = {x, y}; }

void canvas_qt::trace_a(std::int32_t x, std::int32_t y) {
    const QPoint a = vers_appareil(position_.x, position_.y), b = vers_appareil(x, y);
    position_ = {x, y};
    prend_stylo_brosse();
    const double o = decalage(largeur_stylo());
    peintre_.drawLine(QLineF(a.x() + o, a.y() + o, b.x() + o, b.y() + o));
}

void canvas_qt::remplit(const trect& r) {
    const QRect b = boite(r.left, r.top, r.right, r.bottom);
    if (!b.isEmpty()) peintre_.fillRect(b, vers_qcolor(brosse.couleur));
}

// Letters keep their own proportions and follow the vertical scale of the mapping.
const canvas_qt::tfonte& canvas_qt::fonte() {
    const double sy = std::abs(echelle().sy);
    QPaintDevice* appareil = peintre_.device();
    if (!fonte_ || !(fonte_->police == police) || fonte_->sy != sy || fonte_->appareil != appareil) {
        QFont f = vers_qfont(police);
        f.setPixelSize(std::max(1, arrondi(f.pixelSize() * sy)));
        fonte_.reset();
        fonte_.emplace(tfonte{police, sy, appareil, f, QFontMetrics(f, appareil)});
    }
    return *fonte_;
}

QString canvas_qt::texte_qt(std::string_view texte) const {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

void canvas_qt::ecrit(std::int32_t x, std::int32_t y, std::string_view texte) {
    const QPoint p = vers_appareil(x, y);
    const QString s = texte_qt(texte);
    const tfonte& f = fonte();
    if (brosse.style == style_brosse::plein)
        peintre_.fillRect(QRect(p.x(), p.y(), f.metriques.horizontalAdvance(s), f.metriques.height()),
                          vers_qcolor(brosse.couleur));
    if (peintre_.font() != f.font) peintre_.setFont(f.font);
    peintre_.setPen(vers_qcolor(police.couleur));
    peintre_.drawText(QPoint(p.x(), p.y() + f.metriques.ascent()), s);
}

void canvas_qt::ecrit_dans(const trect& r, std::int32_t x, std::int32_t y, std::string_view texte) {
    const QRect b = boite(r.left, r.top, r.right, r.bottom);
    if (b.isEmpty()) return;
    const QPoint p = vers_appareil(x, y);
    const QString s = texte_qt(texte);
    const tfonte& f = fonte();
    const QPoint base(p.x(), p.y() + f.metriques.ascent());
    peintre_.fillRect(b, vers_qcolor(brosse.couleur));
    // Most texts fit their cell: a clip for each would give every cell of a picture a
    // clipping state of its own.
    const bool deborde = !b.contains(QRect(p, QSize(f.metriques.horizontalAdvance(s), f.metriques.height()))) ||
                         !b.contains(f.metriques.boundingRect(s).translated(base));
    if (deborde) {
        peintre_.save();
        peintre_.setClipRect(b, Qt::IntersectClip);
    }
    if (peintre_.font() != f.font) peintre_.setFont(f.font);
    peintre_.setPen(vers_qcolor(police.couleur));
    peintre_.drawText(base, s);
    if (deborde) peintre_.restore();
}

// Measured on the device, given back in logical units.
std::int32_t canvas_qt::largeur_texte(std::string_view texte) {
    return arrondi(fonte().metriques.horizontalAdvance(texte_qt(texte)) / std::abs(echelle().sx));
}

// One height for every text of a font, as on the classic surface.
std::int32_t canvas_qt::hauteur_texte(std::string_view) {
    return arrondi(fonte().metriques.height() / std::abs(echelle().sy));
}

}  // namespace virol

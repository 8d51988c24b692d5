/*
 * Turns a drawing routine into the bytes of a picture file and writes bytes to disk, with the
 * choice of format driven by one table. That table links a format to its dialog filter and its
 * extension; the lookups by filter and by name, and the completion of a typed name, all walk it.
 * For a picture, the format comes from the file name, the bytes are built whole in memory, and the
 * file is written last, so a failed rendering touches no file. Text exports arrive as finished
 * bytes and skip the rendering.
 */
#include "output/exportation.h"

#include "output/copie_impression.h"
#include "painting/canvas_qt.h"
#include "platform/fichier_ini.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <string>
#include <system_error>

namespace virol {

namespace {

// The filter text doubles as a key: format_du_filtre compares it whole, so what the dialog hands
// back must be the string that filtres_exportation gave out.
struct tdescription_format {
    tformat_image format;
    const char* filtre;
    const char* extension;
};

// The order here is the order of the filters in the dialog. A format missing from the table could
// be neither offered nor recognised from a name.
constexpr std::array<tdescription_format, 6> formats{{
    {tformat_image::svg, "Image SVG (*.svg)", "svg"},
    {tformat_image::png, "Image PNG (*.png)", "png"},
    {tformat_image::pdf, "Document PDF (*.pdf)", "pdf"},
    {tformat_image::dot, "Graphe DOT (*.dot)", "dot"},
    {tformat_image::graphml, "Graphe GraphML (*.graphml)", "graphml"},
    {tformat_image::csv, "Tables de relations (*.csv)", "csv"},
}};

// The graph's offer is defined by exclusion, so a format added to the enumeration is offered there
// unless it is ruled out here.
bool offert(tformat_image f, toffre_export offre) {
    switch (offre) {
    case toffre_export::images: return f == tformat_image::svg || f == tformat_image::png || f == tformat_image::pdf;
    case toffre_export::graphe: return f != tformat_image::csv;
    case toffre_export::relations: return f == tformat_image::csv;
    }
    return false;
}

// The views' sizes are screen pixels; the texts' point sizes assume this resolution.
constexpr int resolution_ecran = 96;

// Empty bytes stand for failure, whether the raster was refused for its size or the encoding
// failed.
QByteArray en_png(int largeur, int hauteur, const std::function<void(canvas&)>& dessin) {
    const QImage image = image_png(largeur, hauteur, dessin);
    if (image.isNull()) return {};
    QBuffer octets;
    octets.open(QIODevice::WriteOnly);
    if (!image.save(&octets, "PNG")) return {};
    return octets.data();
}

QByteArray en_pdf(int largeur, int hauteur, const std::function<void(canvas&)>& dessin) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter page(&pdf);
        page.setResolution(resolution_ecran);
        page.setCreator(QStringLiteral("V.I.R.O.L."));
        // Pixels become points at 72 to 96: a 960 x 480 picture gives a 720 x 360 point page.
        // ExactMatch keeps Qt from replacing that size with a standard sheet close to it.
        const QPageSize taille(QSizeF(largeur * 72.0 / resolution_ecran, hauteur * 72.0 / resolution_ecran),
                               QPageSize::Point, QString(), QPageSize::ExactMatch);
        // Without margins the drawing's origin falls on the page corner, and the page has room for
        // the full width and height.
        page.setPageLayout(QPageLayout(taille, QPageLayout::Portrait, QMarginsF()));
        QPainter p;
        if (!p.begin(&page)) return {};
        {
            canvas_qt c(p);
            dessin(c);
        }
        // Ending the painter completes the page, and leaving the block destroys the writer, so the
        // buffer is read once the document is finished.
        if (!p.end()) return {};
    }
    return pdf.data();
}

}  // namespace

// A std::system_error from the write becomes false; other exceptions pass through to the caller.
// Empty text is written like any other, whereas exporte_image refuses empty bytes.
bool exporte_texte(std::string_view octets, const QString& chemin) {
    try {
        ecrit_fichier(QFile::encodeName(chemin).toStdString(), octets);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool exporte_image(const timage_copie& image, const QString& chemin) {
    const std::optional<tformat_image> format = format_du_nom(chemin);
    // The name is looked up among the picture formats, so a path ending in .dot or .csv gives
    // false here.
    if (!format || image.vide()) return false;
    const QByteArray octets = octets_image(*format, image.largeur, image.hauteur, image.dessin);
    if (octets.isEmpty()) return false;
    try {
        ecrit_fichier(QFile::encodeName(chemin).toStdString(),
                      std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

QStringList filtres_exportation(toffre_export offre) {
    QStringList filtres;
    for (const tdescription_format& f : formats)
        if (offert(f.format, offre)) filtres << QString::fromUtf8(f.filtre);
    return filtres;
}

std::optional<tformat_image> format_du_filtre(const QString& filtre) {
    for (const tdescription_format& f : formats)
        if (filtre == QString::fromUtf8(f.filtre)) return f.format;
    return std::nullopt;
}

// The part after the last dot counts: "a.b.PNG" is a PNG, and a name without a suffix matches
// nothing. With the pictures offered, "g.dot" gives no format.
std::optional<tformat_image> format_du_nom(const QString& nom, toffre_export offre) {
    const QString suffixe = QFileInfo(nom).suffix();
    for (const tdescription_format& f : formats)
        if (offert(f.format, offre) && suffixe.compare(QLatin1String(f.extension), Qt::CaseInsensitive) == 0)
            return f.format;
    return std::nullopt;
}

// A recognised extension wins over the chosen filter: "g.png" stays as it is under the SVG filter.
// An unknown one is kept and extended, so "g.v2" becomes "g.v2.svg".
QString nom_exporte(const QString& nom, tformat_image filtre, toffre_export offre) {
    if (format_du_nom(nom, offre)) return nom;
    for (const tdescription_format& f : formats)
        if (f.format == filtre) return nom + QLatin1Char('.') + QLatin1String(f.extension);
    return nom;
}

// The text formats fall through to empty bytes, which exporte_image takes as failure.
QByteArray octets_image(tformat_image format, int largeur, int hauteur, const std::function<void(canvas&)>& dessin) {
    if (largeur <= 0 || hauteur <= 0) return {};
    switch (format) {
    case tformat_image::svg: return octets_svg(largeur, hauteur, dessin);
    case tformat_image::png: return en_png(largeur, hauteur, dessin);
    case tformat_image::pdf: return en_pdf(largeur, hauteur, dessin);
    case tformat_image::dot:
    case tformat_image::graphml:
    case tformat_image::csv: break;  // text, not a picture
    }
    return {};
}

}  // namespace virol

/*
 * Turns a size and a drawing routine into clipboard entries, and draws the graph on a page. The
 * image functions pair a width and height with a callback that runs later, so the objects the
 * callback captured by reference must still exist then. A copy command hands that pair to copie,
 * which renders it twice, as SVG and as raster, before the clipboard takes it. Printing goes
 * another way: a printer is picked, its sheet is set, then its orientation, and the page is
 * painted. No state is kept between calls.
 */
#include "output/copie_impression.h"

#include "graph/graphe.h"
#include "painting/canvas_qt.h"
#include "patterns/peintre_patron.h"
#include "views/copies.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLibrary>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>

namespace virol {

namespace {

// Beyond this the raster copy would take hundreds of megabytes; the SVG alone still goes.
constexpr qint64 max_pixels_png = 64LL * 1024 * 1024;

// Ownership passes to the clipboard through release(), so the entry must not be touched or freed
// afterwards.
void vers_presse_papiers(std::unique_ptr<QMimeData> image) {
    QClipboard* pp = QGuiApplication::clipboard();
    // An empty picture replaces the clipboard's contents all the same, so that an older
    // copy is not pasted by mistake.
    if (image == nullptr)
        pp->clear();
    else
        pp->setMimeData(image.release());
}

}  // namespace

QByteArray octets_svg(int largeur, int hauteur, const std::function<void(canvas&)>& dessin) {
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter, then the generator, before the buffer is read: the SVG
        // document is written out when painting ends, so reading earlier would give incomplete
        // bytes.
        QSvgGenerator generateur;
        generateur.setOutputDevice(&svg);
        // Size and view box carry the same numbers, so one drawing unit stays one unit of the
        // picture.
        generateur.setSize(QSize(largeur, hauteur));
        generateur.setViewBox(QRect(0, 0, largeur, hauteur));
        // Point sizes are those of a 96-dpi screen, as on the views.
        generateur.setResolution(96);
        generateur.setTitle(QStringLiteral("V.I.R.O.L."));
        QPainter p(&generateur);
        canvas_qt c(p);
        dessin(c);
    }
    return svg.data();
}

QImage image_png(int largeur, int hauteur, const std::function<void(canvas&)>& dessin) {
    // The cast comes before the product, which could overflow an int: 65536 x 65536 is 2^32. A
    // picture of 8192 x 8192 sits exactly on the limit and passes; 8192 x 8193 gives a null image.
    if (largeur <= 0 || hauteur <= 0 || static_cast<qint64>(largeur) * hauteur > max_pixels_png) return {};
    QImage png(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    // Qt returns a null image when the pixels cannot be allocated, and a painter cannot work on
    // one.
    if (png.isNull()) return png;
    // Programs that paste a raster drop its transparency, often to black.
    png.fill(Qt::white);
    {
        QPainter p(&png);
        canvas_qt c(p);
        dessin(c);
    }
    return png;
}

// dessin runs once for the SVG and again for the PNG, so it must draw the same picture on both
// calls and use nothing up. A null raster leaves the SVG as the whole entry.
std::unique_ptr<QMimeData> image_vectorielle(int largeur, int hauteur, const std::function<void(canvas&)>& dessin) {
    if (largeur <= 0 || hauteur <= 0) return nullptr;
    auto image = std::make_unique<QMimeData>();
    image->setData(QStringLiteral("image/svg+xml"), octets_svg(largeur, hauteur, dessin));
    const QImage png = image_png(largeur, hauteur, dessin);
    if (!png.isNull()) {
        QBuffer octets;
        octets.open(QIODevice::WriteOnly);
        png.save(&octets, "PNG");
        // The QImage lets Qt serve programs that ask for a general image; the encoded bytes below
        // serve those that ask for image/png by name.
        image->setImageData(png);
        image->setData(QStringLiteral("image/png"), octets.data());
    }
    return image;
}

// The size is measured now but g is drawn later through a reference, so g must neither change nor
// go away in between, or the drawing no longer fits its frame.
timage_copie image_graphe(const tgraphe& g) {
    const tpoint t = taille_copie_graphe(g);
    return {t.x, t.y, [&g](canvas& c) { dessine_copie_graphe(c, g); }};
}

// Everything is captured by value, so the picture outlives the caller's string. The number is
// narrowed to eight bits when drawn and therefore has to lie in 0 to 255.
timage_copie image_patron(std::int32_t numero, const std::string& libelles, int largeur, int hauteur) {
    return {largeur, hauteur, [=](canvas& c) {
                dessine_patron(static_cast<std::uint8_t>(numero), c, 0, 0, largeur, hauteur, libelles, noir);
            }};
}

// A null pointer gives the default picture, 0 x 0 without a routine, which vide() reports as
// empty. Otherwise the size is that of the widget at the time of the call.
timage_copie image_chronologie(const Tchronologie* chrono) {
    if (chrono == nullptr) return {};
    return {chrono->width(), chrono->height(), [chrono](canvas& c) { chrono->dessine(c); }};
}

// The face colour is read from the palette now and kept by value, while the grid itself is held by
// reference and read again at drawing time.
timage_copie image_precedences(const tgrille_precedences& grille) {
    const tpoint t = taille_copie_precedences(grille.dimensions());
    const tcouleur face = de_qcolor(grille.palette().color(QPalette::Button));
    return {t.x, t.y,
            [&grille, face](canvas& c) { dessine_copie_precedences(c, grille.grille(), grille.dimensions(), face); }};
}

namespace {

// An empty picture is passed on as null, which clears the clipboard.
void copie(const timage_copie& image) {
    vers_presse_papiers(image.vide() ? nullptr : image_vectorielle(image.largeur, image.hauteur, image.dessin));
}

}  // namespace

void copie_graphe(const tgraphe& g) { copie(image_graphe(g)); }

void copie_patron(std::int32_t numero, const std::string& libelles, int largeur, int hauteur) {
    copie(image_patron(numero, libelles, largeur, hauteur));
}

// Without a control the clipboard keeps its contents, unlike a control of zero size, whose empty
// picture clears it.
void copie_chronologie(Tchronologie* chrono) {
    if (chrono != nullptr) copie(image_chronologie(chrono));
}

void copie_precedences(const tgrille_precedences& grille) { copie(image_precedences(grille)); }

// Also false when ending the painting fails. The canvas lives in an inner block so that it is gone
// before the painter it draws through is ended.
bool imprime_graphe_sur(const tgraphe& g, QPagedPaintDevice& page) {
    QPainter p;
    if (!p.begin(&page)) return false;
    {
        canvas_qt c(p);
        dessine_impression(c, g, page.width(), page.height());
    }
    return p.end();
}

// The sheet is set first because the orientation depends on it; an invalid one leaves the
// printer's current sheet to be measured. With landscape asked, a 595 x 842 point sheet is turned,
// while an 842 x 595 one stays Portrait, since turning it would make it upright.
void prend_page_par_defaut(QPrinter& imprimante, const QPageSize& feuille, bool paysage) {
    if (feuille.isValid()) imprimante.setPageSize(feuille);
    const QSizeF t = imprimante.pageLayout().pageSize().size(QPageSize::Point);
    const bool large = t.width() > t.height();
    imprimante.setPageOrientation(paysage && !large ? QPageLayout::Landscape : QPageLayout::Portrait);
}

namespace {

// The print service's own structures, read from its library at run time: the toolkit keeps
// the printer's default orientation to itself, and the program needs no build dependency for it.
struct toption_cups {
    // Field order and types must match the CUPS library's option structure, as its memory is read
    // directly through this one.
    char* name;
    char* value;
};
// Same constraint as above: the options pointer and their count are read from memory that CUPS
// filled in.
struct tdestination_cups {
    char* name;
    char* instance;
    int is_default;
    int num_options;
    toption_cups* options;
};

}  // namespace

bool paysage_par_defaut(const QString& imprimante) {
    QLibrary cups(QStringLiteral("cups"), 2);
    using tcherche = tdestination_cups* (*)(void*, const char*, const char*);
    using tlit = const char* (*)(const char*, int, toption_cups*);
    using tlibere = void (*)(int, tdestination_cups*);
    const auto cherche = reinterpret_cast<tcherche>(cups.resolve("cupsGetNamedDest"));
    const auto lit = reinterpret_cast<tlit>(cups.resolve("cupsGetOption"));
    const auto libere = reinterpret_cast<tlibere>(cups.resolve("cupsFreeDests"));
    // All three functions are required before the first call, so a destination is never obtained
    // without the means to free it. A missing library ends here too, since resolve() then gives
    // null.
    if (cherche == nullptr || lit == nullptr || libere == nullptr) return false;
    tdestination_cups* d = cherche(nullptr, imprimante.toUtf8().constData(), nullptr);
    if (d == nullptr) return false;
    // 4 and 5 are the two landscapes; an older option says it in a word.
    const char* orientation = lit("orientation-requested", d->num_options, d->options);
    const char* paysage = lit("landscape", d->num_options, d->options);
    // Either option is enough: an orientation of "3" with landscape set to "true" still gives
    // true. The result is worked out before the destination is freed, because both strings belong
    // to it.
    const bool resultat =
        (orientation != nullptr && (qstrcmp(orientation, "4") == 0 || qstrcmp(orientation, "5") == 0)) ||
        (paysage != nullptr && qstrcmp(paysage, "false") != 0 && qstrcmp(paysage, "no") != 0);
    libere(1, d);
    return resultat;
}

// The result is null when the list of printers is empty as well, so callers test isNull() before
// preparing a printer.
QPrinterInfo imprimante_courante() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> imprimantes = QPrinterInfo::availablePrinters();
        if (!imprimantes.isEmpty()) info = imprimantes.first();
    }
    return info;
}

std::unique_ptr<QPrinter> imprimante_preparee(const QPrinterInfo& info) {
    auto imprimante = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    prend_page_par_defaut(*imprimante, info.defaultPageSize(), paysage_par_defaut(info.printerName()));
    return imprimante;
}

void imprime_graphe(const tgraphe& g, QWidget* parent) {
    const QPrinterInfo info = imprimante_courante();
    const QString titre = QStringLiteral("V.I.R.O.L. ");
    if (info.isNull()) {
        QMessageBox::warning(parent, titre, QStringLiteral("Aucune imprimante n'est disponible."));
        return;
    }
    const std::unique_ptr<QPrinter> imprimante = imprimante_preparee(info);
    // Reached with a printer that exists but could not be painted on; the box is modal and returns
    // nothing to the caller.
    if (!imprime_graphe_sur(g, *imprimante)) {
        QMessageBox boite(QMessageBox::Warning, titre,
                          QStringLiteral("Impossible d'imprimer sur ") + info.printerName() + QStringLiteral("."),
                          QMessageBox::Ok, parent);
        // The printer's name is the print service's, no markup.
        boite.setTextFormat(Qt::PlainText);
        boite.exec();
    }
}

}  // namespace virol

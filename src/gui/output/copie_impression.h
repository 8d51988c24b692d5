// The "Copier" pictures (SVG and PNG in one clipboard entry) and the printed graph.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QPrinterInfo>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QPageSize;
class QPagedPaintDevice;
class QPrinter;
class QString;
class QWidget;

namespace virol {

class canvas;
class tgraphe;
class Tchronologie;
class tgrille_precedences;

// A copy command's picture: its size and the routine that draws it, valid while what it draws
// lives. "Copier" puts it on the clipboard, "Exporter" writes it to a file.
struct timage_copie {
    int largeur = 0;
    int hauteur = 0;
    std::function<void(canvas&)> dessin;
    bool vide() const { return largeur <= 0 || hauteur <= 0 || !dessin; }
};

timage_copie image_graphe(const tgraphe& g);
timage_copie image_patron(std::int32_t numero, const std::string& libelles, int largeur, int hauteur);
// Empty without a chronology control.
timage_copie image_chronologie(const Tchronologie* chrono);
timage_copie image_precedences(const tgrille_precedences& grille);

void copie_graphe(const tgraphe& g);
void copie_patron(std::int32_t numero, const std::string& libelles, int largeur, int hauteur);
void copie_chronologie(Tchronologie* chrono);
void copie_precedences(const tgrille_precedences& grille);

// The printer "Imprimer" prints on: the default one, else the first there is; null when none.
QPrinterInfo imprimante_courante();
// That printer set to its own sheet and orientation, as "Imprimer" and its preview use it.
std::unique_ptr<QPrinter> imprimante_preparee(const QPrinterInfo& info);
// One page on the default printer, no dialog; a message box when there is no printer.
void imprime_graphe(const tgraphe& g, QWidget* parent);
// The same page on a given device (a printer or a PDF writer); false when it cannot be opened.
bool imprime_graphe_sur(const tgraphe& g, QPagedPaintDevice& page);

// Sets the printer to the sheet it is set up for and turns it as its default asks: a job
// starts on a portrait A4 sheet otherwise, which the printer then turns or shrinks.
// A sheet wider than high is kept as it is; landscape turns a higher one.
void prend_page_par_defaut(QPrinter& imprimante, const QPageSize& feuille, bool paysage);
// Whether the printer's own settings ask for landscape; false when they cannot be read.
bool paysage_par_defaut(const QString& imprimante);

// The clipboard entry of a W x H picture drawn by dessin: image/svg+xml plus a PNG image.
// Null when the picture would be empty.
std::unique_ptr<QMimeData> image_vectorielle(int largeur, int hauteur, const std::function<void(canvas&)>& dessin);
// Its two renderings: the SVG document; the raster on white, null when too large.
QByteArray octets_svg(int largeur, int hauteur, const std::function<void(canvas&)>& dessin);
QImage image_png(int largeur, int hauteur, const std::function<void(canvas&)>& dessin);

}  // namespace virol

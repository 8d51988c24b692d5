// The "Copier" pictures (SVG and PNG in one clipboard entry) and the printed graph.
#pragma once

#include <QMimeData>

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

void copie_graphe(const tgraphe& g);
void copie_patron(std::int32_t numero, const std::string& libelles, int largeur, int hauteur);
void copie_chronologie(Tchronologie* chrono);
void copie_precedences(const tgrille_precedences& grille);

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

}  // namespace virol

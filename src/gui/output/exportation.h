// The "Exporter" pictures: the copy commands' pictures written to SVG, PNG or PDF files; and
// the graph's DOT and GraphML files and the relation table, which are text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>

namespace virol {

class canvas;

enum class tformat_image { svg, png, pdf, dot, graphml, csv };

// What a save dialog offers: the pictures; the pictures then the graph's DOT and GraphML files
// ("Graphique"); the relation table alone.
enum class toffre_export { images, graphe, relations };

// The save dialog's filters, in the order of tformat_image.
QStringList filtres_exportation(toffre_export offre = toffre_export::images);
std::optional<tformat_image> format_du_filtre(const QString& filtre);
// The format a file name asks for by its extension, case ignored, among those offered.
std::optional<tformat_image> format_du_nom(const QString& nom, toffre_export offre = toffre_export::images);
// The name an export writes: the typed one when its extension names an offered format, else
// the typed one with the chosen filter's extension added.
QString nom_exporte(const QString& nom, tformat_image filtre, toffre_export offre = toffre_export::images);

// Writes the bytes atomically, as a picture is: false, with any old file left whole, when the
// file cannot be written.
bool exporte_texte(std::string_view octets, const QString& chemin);

// A W x H picture drawn by dessin, as the file's bytes: SVG with a W x H view box; PNG of
// W x H pixels on white; PDF of one vector page of W x H units at 96 to the inch. Empty when
// the picture cannot be made (a PNG too large for memory).
QByteArray octets_image(tformat_image format, int largeur, int hauteur, const std::function<void(canvas&)>& dessin);

struct timage_copie;

// Writes the picture to the file in the format its name's extension gives, atomically as a
// model file is saved: false, with any old file left whole, when it cannot be made or written.
bool exporte_image(const timage_copie& image, const QString& chemin);

}  // namespace virol

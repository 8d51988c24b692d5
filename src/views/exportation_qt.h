// The "Exporter" pictures: the copy commands' pictures written to SVG, PNG or PDF files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace virol {

class canvas;

enum class tformat_image { svg, png, pdf };

// The save dialog's filters, in the order of tformat_image.
QStringList filtres_exportation();
std::optional<tformat_image> format_du_filtre(const QString& filtre);
// The format a file name asks for by its extension, case ignored.
std::optional<tformat_image> format_du_nom(const QString& nom);
// The name an export writes: the typed one when its extension names a format, else the typed
// one with the chosen filter's extension added.
QString nom_exporte(const QString& nom, tformat_image filtre);

// A W x H picture drawn by dessin, as the file's bytes: SVG with a W x H view box; PNG of
// W x H pixels on white; PDF of one vector page of W x H units at 96 to the inch. Empty when
// the picture cannot be made (a PNG too large for memory).
QByteArray octets_image(tformat_image format, int largeur, int hauteur, const std::function<void(canvas&)>& dessin);

struct timage_copie;

// Writes the picture to the file in the format its name's extension gives, atomically as a
// model file is saved: false, with any old file left whole, when it cannot be made or written.
bool exporte_image(const timage_copie& image, const QString& chemin);

}  // namespace virol

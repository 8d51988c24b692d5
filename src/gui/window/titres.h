// The main window's titles, and paths as the file system's bytes.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace virol {

inline QString titre_programme() { return QStringLiteral("V.I.R.O.L. "); }
inline QString titre_avec_fichier(const QString& chemin) { return titre_programme() + QStringLiteral(" - ") + chemin; }

inline std::string octets_chemin(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }
inline QString chemin_de(const std::string& octets) { return QFile::decodeName(QByteArray::fromStdString(octets)); }

}  // namespace virol

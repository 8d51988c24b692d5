// Whole-file reads and writes for the GUI tests, and the window title a file gives.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace outils {

// The file's bytes; empty when it cannot be read.
inline QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Every name in the folder, hidden ones and leftovers of a save included.
inline QStringList fichiers(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

inline QString titre_de(const QString& chemin) { return QStringLiteral("V.I.R.O.L.  - ") + chemin; }

}  // namespace outils

/*
 * Derives the guide's path and the list of example models from one data folder, and marks menu
 * names with accelerators that do not clash.
 */
#include "window/donnees.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace virol {

QString dossier_donnees(const QString& dossier_programme) {
    const QString d = dossier_programme.isEmpty() ? QCoreApplication::applicationDirPath() : dossier_programme;
    // The ".." is resolved on the text alone, without reading the disk: "/opt/bin" gives
    // "/opt/share/virol".
    return QDir::cleanPath(d + QStringLiteral("/../share/virol"));
}

QString page_guide(const QString& donnees) { return donnees + QStringLiteral("/guide/index.html"); }

std::vector<texemple> exemples(const QString& donnees) {
    const QDir d(donnees + QStringLiteral("/exemples"));
    std::vector<texemple> r;
    // Only the last suffix is dropped, so "a.b.mod" is named "a.b".
    for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.mod")}, QDir::Files | QDir::Readable, QDir::Name))
        r.push_back({f.completeBaseName(), f.absoluteFilePath()});
    return r;
}

QStringList textes_avec_accelerateurs(const QStringList& noms, const QString& pris) {
    QString lettres = pris.toLower();
    QStringList r;
    for (const QString& nom : noms) {
        // A literal "&" in a name would otherwise be read as an accelerator.
        QString texte = nom;
        texte.replace(QLatin1Char('&'), QLatin1String("&&"));
        for (qsizetype i = 0; i < texte.size(); ++i) {
            const QChar c = texte[i].toLower();
            // Doubled ampersands are skipped here, not being letters. Case is ignored: "Abc" then
            // "Ace" give "&Abc" and "A&ce".
            if (!c.isLetterOrNumber() || lettres.contains(c)) continue;
            lettres += c;
            texte.insert(i, QLatin1Char('&'));
            break;
        }
        r << texte;
    }
    return r;
}

}  // namespace virol

// The program's data installed beside it: the user's guide and the example models.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace virol {

// share/virol beside the folder that holds the program, as an install lays it out (bin/virol,
// share/virol) and as the build tree does (src/virol, share/virol). The running program's
// folder unless another is given.
QString dossier_donnees(const QString& dossier_programme = {});

// The guide's first page in a data folder, whether it is there or not.
QString page_guide(const QString& donnees);

struct texemple {
    QString nom;     // the file's name without ".mod"
    QString chemin;  // absolute
};
// The example models of a data folder, in name order; none when the folder is missing.
std::vector<texemple> exemples(const QString& donnees);

// Menu texts for these names: each with an accelerator on its first letter that no earlier
// text took, after the letters in pris; none when every letter is taken.
QStringList textes_avec_accelerateurs(const QStringList& noms, const QString& pris = {});

}  // namespace virol

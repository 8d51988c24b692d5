// Draws the pictures of the user's guide from the example models, through the pictures that
// "Copier" and "Exporter" make, so that the guide shows what the program itself draws.
// Usage: generateur_images_guide DOSSIER EXEMPLE.mod[=LETTRES]...
// For each model: NOM-graphe.png and NOM-chronologie.png when it has a graph, NOM-precedences.png
// always; with =LETTRES those elements are restricted first and NOM becomes NOM-sans-LETTRES.
// Then patron-NN-V.png for every variant V of every pattern NN, labelled with A and B.
// An example whose entries the labelling dialog could not have made stops the build.
#include "model/modele.h"
#include "output/copie_impression.h"
#include "output/exportation.h"
#include "patterns/table_patrons.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace virol;

// The chronology's size in the pictures: about that of its tab in a window of the first size.
constexpr int largeur_chronologie = 420, hauteur_chronologie = 240;
// The history list's proportions, at the width the explanation window uses.
constexpr int largeur_patron = 180, hauteur_patron = 120;

// Some variant of the entry's pattern, read with two different letters, gives exactly its labels and string.
bool comme_le_dialogue(const tentree_modele& e) {
    for (const std::string& v : variantes(e.patron.numero))
        for (char p = 'A'; p <= 'Z'; ++p)
            for (char s = 'A'; s <= 'Z'; ++s) {
                if (p == s) continue;
                const tvariante_lue lue = lit_variante(v, p, s);
                if (lue.libelles == e.patron.libelles && lue.declaration == e.valeur) return true;
            }
    return false;
}

bool ecrit(const timage_copie& image, const QDir& dossier, const QString& nom) {
    const QString chemin = dossier.filePath(nom);
    if (image.vide() || !exporte_image(image, chemin)) {
        std::fprintf(stderr, "generateur_images_guide: cannot draw %s\n", qPrintable(chemin));
        return false;
    }
    return true;
}

bool images_exemple(const QString& argument, const QDir& dossier) {
    const QString fichier = argument.section(QLatin1Char('='), 0, 0);
    const QString lettres = argument.section(QLatin1Char('='), 1);
    QString nom = QFileInfo(fichier).completeBaseName();
    if (!lettres.isEmpty()) nom += QStringLiteral("-sans-") + lettres;

    tmodele modele;
    try {
        modele.lit(QFile::encodeName(fichier).toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generateur_images_guide: %s\n", e.what());
        return false;
    }
    if (modele.nombre_entrees() == 0) {
        std::fprintf(stderr, "generateur_images_guide: %s holds no entry\n", qPrintable(fichier));
        return false;
    }
    for (std::size_t i = 0; i < modele.nombre_entrees(); ++i)
        if (!comme_le_dialogue(modele.entree(i))) {
            std::fprintf(stderr, "generateur_images_guide: %s, entry %zu is no variant of pattern %d\n",
                         qPrintable(fichier), i + 1, modele.entree(i).patron.numero);
            return false;
        }
    for (const QChar l : lettres) {
        if (l < QLatin1Char('A') || l > QLatin1Char('Z')) {
            std::fprintf(stderr, "generateur_images_guide: %s: no element %s\n", qPrintable(argument),
                         qPrintable(QString(l)));
            return false;
        }
        modele.fixe_restriction(l.unicode() - 'A', true);
    }
    // The grid's lines as the window's grid sets them after a rebuild.
    tgrille_precedences grille;
    grille.observe(modele);
    Tchronologie chronologie(nullptr, modele);
    chronologie.resize(largeur_chronologie, hauteur_chronologie);
    const tbilan_reconstruction& bilan = modele.reconstruit();

    bool ok = ecrit(image_precedences(grille), dossier, nom + QStringLiteral("-precedences.png"));
    if (bilan.graphe_construit) {
        ok = ecrit(image_graphe(modele.graphe()), dossier, nom + QStringLiteral("-graphe.png")) && ok;
        ok = ecrit(image_chronologie(&chronologie), dossier, nom + QStringLiteral("-chronologie.png")) && ok;
    }
    return ok;
}

bool images_patrons(const QDir& dossier) {
    bool ok = true;
    for (int n = 1; n <= nb_patrons; ++n) {
        const auto& liste = variantes(n);
        for (std::size_t v = 0; v < liste.size(); ++v) {
            const std::string libelles = lit_variante(liste[v], 'A', 'B').libelles;
            const QString nom = QStringLiteral("patron-%1-%2.png").arg(n, 2, 10, QLatin1Char('0')).arg(v + 1);
            ok = ecrit(image_patron(n, libelles, largeur_patron, hauteur_patron), dossier, nom) && ok;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs at build time, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: generateur_images_guide DOSSIER EXEMPLE.mod[=LETTRES]...\n");
        return 2;
    }
    const QDir dossier(arguments.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "generateur_images_guide: cannot make %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    bool ok = images_patrons(dossier);
    for (qsizetype i = 2; i < arguments.size(); ++i) ok = images_exemple(arguments.at(i), dossier) && ok;
    return ok ? 0 : 1;
}

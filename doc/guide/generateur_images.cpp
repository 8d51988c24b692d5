// Draws the pictures of the user's guide from the example models and the guide's own files,
// through the pictures that "Copier" and "Exporter" make and through the program's own window
// and dialogs, so that the guide shows what the program itself draws.
// Usage: generateur_images_guide DOSSIER FICHIER[=LETTRES]...
// For each model (.mod) or relation table (.csv, read as "Importer des relations..." reads it):
// NOM-graphe.png and NOM-chronologie.png when it has a graph, NOM-precedences.png always; with
// =LETTRES those elements are restricted first and NOM becomes NOM-sans-LETTRES.
// Then patron-NN-V.png for every variant V of every pattern NN, labelled with A and B, and the
// window's and dialogs' pictures of the table below, from the files given by their names.
// An example whose entries the labelling dialog could not have made stops the build.
#include "dialogs/dialogue_noms.h"
#include "dialogs/dialogue_redondants.h"
#include "dialogs/dlg_etiquettage.h"
#include "model/modele.h"
#include "model/table_relations.h"
#include "output/copie_impression.h"
#include "output/exportation.h"
#include "patterns/table_patrons.h"
#include "platform/fichier_ini.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"
#include "window/application.h"
#include "window/choix.h"
#include "window/explication.h"
#include "window/fiches.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace virol;

// The chronology's size in the pictures: about that of its tab in a window of the first size.
constexpr int largeur_chronologie = 420, hauteur_chronologie = 240;
// The history list's proportions, at the width the explanation window uses.
constexpr int largeur_patron = 180, hauteur_patron = 120;
// The main window in the pictures: room for four lines of the history and the graph beside.
constexpr int largeur_fenetre = 760, hauteur_fenetre = 600;

void dit(const QString& message) { std::fprintf(stderr, "generateur_images_guide: %s\n", qPrintable(message)); }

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
        dit(QStringLiteral("cannot draw ") + chemin);
        return false;
    }
    return true;
}

bool ecrit(QWidget& w, const QDir& dossier, const QString& nom) {
    const QString chemin = dossier.filePath(nom);
    if (!w.grab().save(chemin, "PNG")) {
        dit(QStringLiteral("cannot write ") + chemin);
        return false;
    }
    return true;
}

bool est_table(const QString& fichier) { return fichier.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive); }

// The model a file gives, as the window would open or import it.
bool lit(tmodele& modele, const QString& fichier) {
    try {
        const std::string chemin = QFile::encodeName(fichier).toStdString();
        if (est_table(fichier)) {
            ttable_importee t = importe_table(lit_fichier(chemin).value_or(std::string()));
            modele.remplace(std::move(t.entrees), t.noms);
        } else {
            modele.lit(chemin);
        }
    } catch (const std::exception& e) {
        dit(fichier + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return false;
    }
    if (modele.nombre_entrees() == 0) {
        dit(fichier + QStringLiteral(" holds no entry"));
        return false;
    }
    for (std::size_t i = 0; i < modele.nombre_entrees(); ++i)
        if (!comme_le_dialogue(modele.entree(i))) {
            dit(QStringLiteral("%1, entry %2 is no variant of pattern %3")
                    .arg(fichier)
                    .arg(i + 1)
                    .arg(modele.entree(i).patron.numero));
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
    if (!lit(modele, fichier)) return false;
    for (const QChar l : lettres) {
        if (l < QLatin1Char('A') || l > QLatin1Char('Z')) {
            dit(argument + QStringLiteral(": no element ") + QString(l));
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

// The file dialogs of the window answered with one path, as a user would pick it.
class tchoix_fichier final : public tchoix {
public:
    explicit tchoix_fichier(QString chemin) : chemin_(std::move(chemin)) {}
    reponse question(QWidget*, const QString&, const QString&) override { return reponse::non; }
    std::optional<QString> fichier_a_ouvrir(QWidget*, const QString&) override { return chemin_; }
    std::optional<QString> fichier_a_enregistrer(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> table_a_importer(QWidget*) override { return chemin_; }

private:
    QString chemin_;
};

void attend_affichage() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program's main window with its forms, the file opened through its own command.
struct tfenetre {
    explicit tfenetre(const QString& fichier)
        : fiches(modele, std::make_unique<tchoix_fichier>(QFileInfo(fichier).absoluteFilePath())) {
        TForm1& f = *fiches.Form1;
        f.resize(largeur_fenetre, hauteur_fenetre);
        f.show();
        attend_affichage();
        commande(est_table(fichier) ? "Importerdesrelations1" : "Ouvrir1");
    }
    TForm1& form() { return *fiches.Form1; }
    // A menu item chosen, found by its form name as the user finds it by its text.
    void commande(const char* nom) {
        if (auto* item = fiches.Form1->findChild<QAction*>(QLatin1String(nom))) item->trigger();
        attend_affichage();
    }

    tmodele modele;
    tfiches fiches;
};

// The window on a model with conflicts: the message pane with its first sentence chosen, so
// that the history marks the entry it is charged to beside the contradictory set's bars.
bool fenetre_conflits(tfenetre& f, const QDir& dossier, const QString& nom) {
    auto* volet = f.form().findChild<QPlainTextEdit*>();
    if (volet == nullptr) return false;
    QTextCursor c(volet->document()->firstBlock());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    volet->setTextCursor(c);
    volet->setFocus();
    attend_affichage();
    return ecrit(f.form(), dossier, nom);
}

bool explication(tfenetre& f, const QDir& dossier, const QString& nom) {
    f.commande("Expliquerlesconflits");
    auto* e = f.form().findChild<texplication*>();
    return e != nullptr && ecrit(*e, dossier, nom);
}

bool noms(tfenetre& f, const QDir& dossier, const QString& nom) {
    tdialogue_noms d(&f.form());
    d.fixe_noms(f.modele.noms());
    d.show();
    attend_affichage();
    return ecrit(d, dossier, nom);
}

bool redondants(tfenetre& f, const QDir& dossier, const QString& nom) {
    tdialogue_redondants d(f.modele, &f.form());
    d.show();
    attend_affichage();
    return ecrit(d, dossier, nom);
}

// The labelling dialog of pattern 11 (G3) with B and C chosen and the first variant, as the
// first model's second step leaves it before OK.
bool etiquetage(const QDir& dossier, const QString& nom) {
    TDlgetiquettage d;
    d.Tag = 11;
    d.show();
    const auto c = d.controles();
    c.ComboBox1->setCurrentIndex('B' - 'A');
    c.ComboBox2->setCurrentIndex('C' - 'A');
    c.ListBox1->setCurrentRow(0);
    attend_affichage();
    return ecrit(d, dossier, nom);
}

struct timage_fenetre {
    const char* nom;     // the picture's file
    const char* source;  // the model or table it shows, by its file's name
    std::function<bool(tfenetre&, const QDir&, const QString&)> dessine;
};

bool images_fenetres(const std::map<QString, QString>& fichiers, const QDir& dossier) {
    const auto fenetre = [](tfenetre& f, const QDir& d, const QString& nom) { return ecrit(f.form(), d, nom); };
    const timage_fenetre images[] = {
        {"fenetre-stratigraphie.png", "stratigraphie.mod", fenetre},
        {"fenetre-contradiction.png", "contradiction.mod", fenetre_conflits},
        {"explication-contradiction.png", "contradiction.mod", explication},
        {"explication-raffinement.png", "raffinement.mod", explication},
        {"redondants-raffinement.png", "raffinement.mod", redondants},
        {"fenetre-harris.png", "harris.csv", fenetre},
        {"noms-harris.png", "harris.csv", noms},
    };
    bool ok = etiquetage(dossier, QStringLiteral("etiquetage-G3.png"));
    for (const timage_fenetre& i : images) {
        const auto f = fichiers.find(QString::fromLatin1(i.source));
        if (f == fichiers.end()) {
            dit(QStringLiteral("no file %1 for %2").arg(QLatin1String(i.source), QLatin1String(i.nom)));
            ok = false;
            continue;
        }
        tfenetre fenetre(f->second);
        ok = i.dessine(fenetre, dossier, QString::fromLatin1(i.nom)) && ok;
    }
    return ok;
}

// The offscreen platform says of every window shown what it cannot do with it: nothing the
// pictures need.
QtMessageHandler precedent = nullptr;
void trie_messages(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (precedent) precedent(type, contexte, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs at build time, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    precedent = qInstallMessageHandler(trie_messages);
    QApplication app(argc, argv);
    installe_francais(app);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: generateur_images_guide DOSSIER FICHIER[=LETTRES]...\n");
        return 2;
    }
    const QDir dossier(arguments.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        dit(QStringLiteral("cannot make ") + arguments.at(1));
        return 1;
    }
    bool ok = images_patrons(dossier);
    std::map<QString, QString> fichiers;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        ok = images_exemple(arguments.at(i), dossier) && ok;
        const QString fichier = arguments.at(i).section(QLatin1Char('='), 0, 0);
        fichiers.emplace(QFileInfo(fichier).fileName(), fichier);
    }
    return images_fenetres(fichiers, dossier) && ok ? 0 : 1;
}

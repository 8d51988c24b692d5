/*
 * Asks the user through modal Qt dialogs whether to save, which file to open and where to save.
 * Both file choosers follow the same path: build a tdialogue_fichier, let prepare set the common
 * options, set the file mode, then let execute run it. An empty optional means that no file was
 * chosen.
 */
#include "shell/choix_qt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace virol {

namespace {

const QStringList filtres{QStringLiteral("Fichiers modèles (*.mod)"), QStringLiteral("Tous les fichiers (*.*)")};

class tdialogue_fichier final : public QFileDialog {
public:
    tdialogue_fichier(QWidget* parent, const QString& titre) : QFileDialog(parent, titre) {}

    // Returning without the base call keeps the dialog open. So "*.mod" confirmed as it stands
    // does nothing, while an existing file whose name really holds a '*' is accepted.
    void accept() override {
        // "*.mod" left in the name box is a pattern to look through, not a file to create.
        const QStringList choisis = selectedFiles();
        if (!choisis.isEmpty()) {
            const QFileInfo choisi(choisis.front());
            if (!choisi.exists() && (choisi.fileName().contains(QLatin1Char('*')) ||
                                     choisi.fileName().contains(QLatin1Char('?'))))
                return;
        }
        QFileDialog::accept();
    }
};

void prepare(QFileDialog& d, QFileDialog::AcceptMode mode) {
    // Qt's own dialog, set before anything else: the same texts and behaviour on every desktop,
    // and under a bare X server.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(mode);
    d.setNameFilters(filtres);
    d.selectNameFilter(filtres.front());
    // Completes a name typed without an extension: "essai" gives "essai.mod".
    d.setDefaultSuffix(QStringLiteral("mod"));
    d.setSizeGripEnabled(true);
}

std::optional<QString> execute(QFileDialog& d, const QString& nom) {
    if (!nom.isEmpty()) d.selectFile(nom);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().front();
}

}  // namespace

reponse tchoix_standard::question(QWidget* parent, const QString& texte, const QString& titre) {
    QMessageBox boite(QMessageBox::NoIcon, titre, texte, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      parent);
    // Escape or closing the box counts as Cancel, so neither can be taken for a "No" that drops
    // the changes.
    boite.setEscapeButton(QMessageBox::Cancel);
    switch (boite.exec()) {
    case QMessageBox::Yes: return reponse::oui;
    case QMessageBox::No: return reponse::non;
    default: return reponse::annuler;
    }
}

std::optional<QString> tchoix_standard::fichier_a_ouvrir(QWidget* parent, const QString& nom) {
    tdialogue_fichier d(parent, QStringLiteral("Ouverture d'un modèle"));
    prepare(d, QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    return execute(d, nom);
}

std::optional<QString> tchoix_standard::fichier_a_enregistrer(QWidget* parent, const QString& nom) {
    tdialogue_fichier d(parent, QStringLiteral("Sauvegarde d'un modèle"));
    prepare(d, QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet; for one that does, Qt asks before replacing it.
    d.setFileMode(QFileDialog::AnyFile);
    return execute(d, nom);
}

}  // namespace virol

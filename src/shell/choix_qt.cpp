#include "shell/choix_qt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace virol {

namespace {

const QStringList filtres{QStringLiteral("Fichiers modèles (*.mod)"), QStringLiteral("Tous les fichiers (*.*)")};

std::optional<QString> execute(QFileDialog& d) {
    d.setNameFilters(filtres);
    d.selectNameFilter(filtres.front());
    d.setDefaultSuffix(QStringLiteral("mod"));
    d.setSizeGripEnabled(true);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().front();
}

}  // namespace

reponse tchoix_standard::question(QWidget* parent, const QString& texte, const QString& titre) {
    QMessageBox boite(QMessageBox::NoIcon, titre, texte, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      parent);
    boite.setEscapeButton(QMessageBox::Cancel);
    switch (boite.exec()) {
    case QMessageBox::Yes: return reponse::oui;
    case QMessageBox::No: return reponse::non;
    default: return reponse::annuler;
    }
}

std::optional<QString> tchoix_standard::fichier_a_ouvrir(QWidget* parent, const QString& nom) {
    QFileDialog d(parent, QStringLiteral("Ouverture d'un modèle"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    if (!nom.isEmpty()) d.selectFile(nom);
    return execute(d);
}

std::optional<QString> tchoix_standard::fichier_a_enregistrer(QWidget* parent, const QString& nom) {
    QFileDialog d(parent, QStringLiteral("Sauvegarde d'un modèle"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!nom.isEmpty()) d.selectFile(nom);
    return execute(d);
}

}  // namespace virol

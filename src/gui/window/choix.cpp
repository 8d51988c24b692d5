#include "window/choix.h"

#include "output/exportation.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>

namespace virol {

namespace {

const QStringList filtres{QStringLiteral("Fichiers modèles (*.mod)"), QStringLiteral("Tous les fichiers (*.*)")};

// The type column in French: Qt's translation lacks "Folder", and the desktop's file types take
// a model file for a piece of music.
class tfournisseur_types final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Dossier");
        if (info.suffix().compare(QLatin1String("mod"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Fichier modèle");
        return QFileIconProvider::type(info);
    }
};

// Sizes and dates in the program's French locale: the file system model writes them in the
// system's ("bytes", "Dec"), whatever language the program speaks.
class tcolonnes_francaises final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int colonne_taille = 1, colonne_date = 3;
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || fichiers == nullptr ||
            (index.column() != colonne_taille && index.column() != colonne_date))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = fichiers->fileInfo(mapToSource(index));
        const QLocale francais;
        if (index.column() == colonne_date) return francais.toString(info.lastModified(), QLocale::ShortFormat);
        return info.isDir() ? QString() : francais.formattedDataSize(info.size());
    }
};

// A base before QFileDialog, so that the types outlive the dialog's file gatherer thread.
struct ttypes_du_dialogue {
    tfournisseur_types types;
};

// A name left in the name box that is a pattern to look through, not a file to create.
bool est_motif(const QFileInfo& choisi) {
    return !choisi.exists() &&
           (choisi.fileName().contains(QLatin1Char('*')) || choisi.fileName().contains(QLatin1Char('?')));
}

class tdialogue_fichier final : private ttypes_du_dialogue, public QFileDialog {
public:
    tdialogue_fichier(QWidget* parent, const QString& titre, AcceptMode mode) : QFileDialog(parent, titre) {
        // Qt's own dialog, set before anything else: the same texts and behaviour on every
        // desktop, and under a bare X server.
        setOption(DontUseNativeDialog);
        setIconProvider(&types);
        setProxyModel(new tcolonnes_francaises(this));  // the dialog takes it as its child
        setAcceptMode(mode);
        setNameFilters(filtres);
        selectNameFilter(filtres.front());
        setDefaultSuffix(QStringLiteral("mod"));
        setSizeGripEnabled(true);
    }

    void accept() override {
        // "*.mod" left in the name box.
        const QStringList choisis = selectedFiles();
        if (!choisis.isEmpty() && est_motif(QFileInfo(choisis.front()))) return;
        QFileDialog::accept();
    }
};

class tdialogue_exportation final : private ttypes_du_dialogue, public QFileDialog {
public:
    tdialogue_exportation(QWidget* parent, toffre_export offre)
        : QFileDialog(parent, QStringLiteral("Exportation")), offre_(offre) {
        setOption(DontUseNativeDialog);
        setIconProvider(&types);
        setAcceptMode(AcceptSave);
        setFileMode(AnyFile);
        setNameFilters(filtres_exportation(offre));
        selectNameFilter(filtres_exportation(offre).front());
        setSizeGripEnabled(true);
    }

    tformat_image format_choisi() const {
        return format_du_filtre(selectedNameFilter())
            .value_or(offre_ == toffre_export::relations ? tformat_image::csv : tformat_image::svg);
    }
    toffre_export offre() const { return offre_; }

    // The path to write, once accepted.
    const QString& chemin() const { return chemin_; }

    void accept() override {
        const QStringList choisis = selectedFiles();
        if (choisis.isEmpty()) return QFileDialog::accept();
        const QFileInfo choisi(choisis.front());
        if (est_motif(choisi)) return;
        // A folder is entered, ".." goes up: the dialog's own ways.
        if (choisi.isDir()) return QFileDialog::accept();
        // A name without a format's extension ("graphe", "graphe.v2") gets the filter's. Whether
        // that name exists is asked of the disk: the dialog's listing may not have loaded yet (a
        // slow folder) or may predate the file, and would let it be overwritten unasked.
        const QFileInfo cible(nom_exporte(choisi.absoluteFilePath(), format_choisi(), offre_));
        if (cible.isDir()) {
            setDirectory(cible.absoluteFilePath());
            return;
        }
        if (cible.exists() || cible.isSymLink()) {
            QMessageBox ecraser(QMessageBox::Warning, windowTitle(), texte_ecrasement().arg(cible.fileName()),
                                QMessageBox::Yes | QMessageBox::No, this);
            ecraser.setTextFormat(Qt::PlainText);  // a file's name is no markup
            ecraser.setDefaultButton(QMessageBox::No);
            if (ecraser.exec() != QMessageBox::Yes) return;
        }
        chemin_ = cible.absoluteFilePath();
        // Not QFileDialog::accept(): it would ask a second time about a name typed whole.
        done(Accepted);
    }

private:
    toffre_export offre_;
    QString chemin_;
};

std::optional<QString> execute(QFileDialog& d, const QString& dossier, const QString& nom) {
    if (!dossier.isEmpty()) d.setDirectory(dossier);
    if (!nom.isEmpty()) d.selectFile(nom);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().front();
}

}  // namespace

QString texte_ecrasement() { return QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous l'écraser ?"); }

reponse tchoix_standard::question(QWidget* parent, const QString& texte, const QString& titre) {
    QMessageBox boite(QMessageBox::NoIcon, titre, texte, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      parent);
    boite.setTextFormat(Qt::PlainText);  // the questions quote file names
    boite.setEscapeButton(QMessageBox::Cancel);
    switch (boite.exec()) {
    case QMessageBox::Yes: return reponse::oui;
    case QMessageBox::No: return reponse::non;
    default: return reponse::annuler;
    }
}

bool tchoix_standard::oui_non(QWidget* parent, const QString& texte, const QString& titre) {
    QMessageBox boite(QMessageBox::NoIcon, titre, texte, QMessageBox::Yes | QMessageBox::No, parent);
    boite.setTextFormat(Qt::PlainText);
    boite.setEscapeButton(QMessageBox::No);
    return boite.exec() == QMessageBox::Yes;
}

std::optional<QString> tchoix_standard::fichier_a_ouvrir(QWidget* parent, const QString& nom) {
    tdialogue_fichier d(parent, QStringLiteral("Ouverture d'un modèle"), QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    return execute(d, dossier(), nom);
}

std::optional<QString> tchoix_standard::fichier_a_enregistrer(QWidget* parent, const QString& nom) {
    tdialogue_fichier d(parent, QStringLiteral("Sauvegarde d'un modèle"), QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    return execute(d, dossier(), nom);
}

std::optional<QString> tchoix::fichier_a_exporter(QWidget* parent, toffre_export offre) {
    tdialogue_exportation d(parent, offre);
    if (!dossier_.isEmpty()) d.setDirectory(dossier_);
    if (d.exec() != QDialog::Accepted || d.chemin().isEmpty()) return std::nullopt;
    return d.chemin();
}

std::optional<QString> tchoix::table_a_importer(QWidget* parent) {
    QFileDialog d(parent, QStringLiteral("Importation"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters({QStringLiteral("Tables de relations (*.csv)")});
    d.setSizeGripEnabled(true);
    if (!dossier_.isEmpty()) d.setDirectory(dossier_);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().front();
}

}  // namespace virol

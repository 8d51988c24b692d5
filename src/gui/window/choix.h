// What the file commands ask the user: the unsaved-changes question and the file dialogs.
// Tests put a scripted chooser in place of the real dialogs.
#pragma once

#include "output/exportation.h"

#include <QString>

#include <optional>

class QWidget;

namespace virol {

enum class reponse { oui, non, annuler };

// The file dialogs' question before overwriting, "%1" for the file's name.
QString texte_ecrasement();

class tchoix {
public:
    virtual ~tchoix() = default;
    // Yes, No, Cancel without an icon; closing the box answers annuler.
    virtual reponse question(QWidget* parent, const QString& texte, const QString& titre) = 0;
    // Yes, No without an icon; closing the box answers No, as does a chooser that cannot ask.
    virtual bool oui_non(QWidget* /*parent*/, const QString& /*texte*/, const QString& /*titre*/) { return false; }
    // OpenDialog1: an existing file, or nothing when cancelled.
    virtual std::optional<QString> fichier_a_ouvrir(QWidget* parent, const QString& nom) = 0;
    // SaveDialog1: the path to write, ".mod" added to a name typed without an extension.
    virtual std::optional<QString> fichier_a_enregistrer(QWidget* parent, const QString& nom) = 0;
    // "Exportation": the path to write, its extension naming an offered format, else the chosen
    // filter's added; asks before overwriting a file the disk holds under that name, also one
    // whose extension it added, and "Non" leaves the dialog open. The real dialog unless a
    // chooser answers for it.
    virtual std::optional<QString> fichier_a_exporter(QWidget* parent, toffre_export offre = toffre_export::images);
    // "Importation": an existing relation table, or nothing when cancelled. The real dialog
    // unless a chooser answers for it.
    virtual std::optional<QString> table_a_importer(QWidget* parent);

    // The folder the file dialogs start in: the current model's, set by the window; empty for
    // the dialogs' own choice.
    void fixe_dossier(const QString& dossier) { dossier_ = dossier; }
    const QString& dossier() const { return dossier_; }

private:
    QString dossier_;
};

class tchoix_standard final : public tchoix {
public:
    reponse question(QWidget* parent, const QString& texte, const QString& titre) override;
    bool oui_non(QWidget* parent, const QString& texte, const QString& titre) override;
    std::optional<QString> fichier_a_ouvrir(QWidget* parent, const QString& nom) override;
    std::optional<QString> fichier_a_enregistrer(QWidget* parent, const QString& nom) override;
};

}  // namespace virol

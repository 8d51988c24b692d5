// The main window's exchanges: the elements' names, the redundant entries, the relation table
// read as a new model and written as CSV, the graph exported as DOT or GraphML.

#include "commands/annulation.h"
#include "commands/commandes.h"
#include "dialogs/dialogue_noms.h"
#include "dialogs/dialogue_redondants.h"
#include "engine/diagnostic.h"
#include "exchange/echanges.h"
#include "model/fichier_modele.h"
#include "model/table_relations.h"
#include "output/copie_impression.h"
#include "output/exportation.h"
#include "platform/fichier_ini.h"
#include "platform/raison_systeme.h"
#include "window/application.h"
#include "window/fenetre_principale.h"
#include "window/titres.h"

#include <QMessageBox>

#include <algorithm>
#include <optional>
#include <system_error>

namespace virol {

namespace {

void rien_a_exporter(QWidget* parent) {
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Exportation"),
                      QStringLiteral("Il n'y a rien à exporter."), QMessageBox::Ok, parent);
    boite.exec();
}

}  // namespace

void TForm1::ExporterGraphique1Click() {
    const timage_copie image = image_graphe(modele_.graphe());
    // A model with conflicts has no graph, in any format.
    if (image.vide()) {
        rien_a_exporter(this);
        return;
    }
    const std::optional<QString> chemin = choix_->fichier_a_exporter(this, toffre_export::graphe);
    if (!chemin) return;
    const std::optional<tformat_image> format = format_du_nom(*chemin, toffre_export::graphe);
    bool ecrit = false;
    if (format == tformat_image::dot)
        ecrit = exporte_texte(texte_dot(modele_), *chemin);
    else if (format == tformat_image::graphml)
        ecrit = exporte_texte(texte_graphml(modele_), *chemin);
    else
        ecrit = exporte_image(image, *chemin);
    if (!ecrit) montre_erreur(QStringLiteral("Impossible d'écrire dans ") + *chemin);
}

void TForm1::ExporterRelations1Click() {
    if (modele_.nombre_entrees() == 0) {
        rien_a_exporter(this);
        return;
    }
    const std::optional<QString> chemin = choix_->fichier_a_exporter(this, toffre_export::relations);
    if (!chemin) return;
    if (!exporte_texte(texte_csv(modele_), *chemin))
        montre_erreur(QStringLiteral("Impossible d'écrire dans ") + *chemin);
}

void TForm1::Importerdesrelations1Click() {
    // The model goes only once the table is read whole: a cancel or a bad table keeps it.
    if (demande_enregistrement() != tresultat_fermeture::fermee) return;
    const std::optional<QString> chemin = choix_->table_a_importer(this);
    if (!chemin) return;
    ttable_importee table;
    try {
        const std::optional<std::string> octets = lit_fichier(octets_chemin(*chemin));
        table = importe_table(octets.value_or(std::string()));
    } catch (const techec_table& e) {
        QMessageBox boite(
            QMessageBox::Warning, QStringLiteral("Importation"),
            QStringLiteral("Impossible de lire ") + *chemin + QStringLiteral(" : ") + QString::fromUtf8(e.what()),
            QMessageBox::Ok, this);
        // The path and the table's own words are quoted as they are.
        boite.setTextFormat(Qt::PlainText);
        boite.exec();
        return;
    } catch (const std::system_error& e) {
        QMessageBox boite(QMessageBox::Warning, QStringLiteral("Importation"),
                          QStringLiteral("Impossible de lire ") + *chemin + QStringLiteral(" : ") +
                              QString::fromStdString(raison_systeme(e.code().value())),
                          QMessageBox::Ok, this);
        boite.setTextFormat(Qt::PlainText);
        boite.exec();
        return;
    }
    // A new model without a file: nothing to undo back to, and everything to save.
    modele_.remplace(std::move(table.entrees), table.noms);
    annulation_->vide();
    annulation_->marque_modifie();
    fixe_titre(titre_programme());
}

void TForm1::Nommerleslments1Click() {
    const std::optional<tnoms_elements> noms = tdialogue_noms::demande(this, modele_.noms());
    if (!noms) return;
    tnoms_elements propres;
    for (std::size_t e = 0; e < propres.size(); ++e) propres[e] = nom_propre((*noms)[e]);
    if (propres != modele_.noms()) annulation_->pousse(new tnommage_elements(modele_, propres));
}

void TForm1::Patronsredondants1Click() {
    tdialogue_redondants d(modele_, this);
    d.retire_un = [this](std::size_t i) { annulation_->pousse(new tretrait_entree(modele_, i)); };
    d.retire_tous = [this](const std::vector<std::size_t>& indices) {
        auto* etape = new tcommande_modele(modele_, QStringLiteral("le retrait des patrons redondants"));
        // From the last: the others keep their places.
        std::vector<std::size_t> v = indices;
        std::sort(v.rbegin(), v.rend());
        for (std::size_t i : v) new tretrait_entree(modele_, i, etape);
        annulation_->pousse(etape);
    };
    d.exec();
    regle_retrait();
}

}  // namespace virol

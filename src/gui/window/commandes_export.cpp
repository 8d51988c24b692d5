// The main window's "Exporter" items, which write the copy commands' pictures to files, and
// the print preview.

#include "output/apercu.h"
#include "output/copie_impression.h"
#include "output/exportation.h"
#include "widgets/historique.h"
#include "window/application.h"
#include "window/fenetre_principale.h"

#include <QMessageBox>

#include <optional>

namespace virol {

void TForm1::exporte(const timage_copie& image) {
    // What "Copier" would leave off the clipboard: no file, and no dialog for nothing.
    if (image.vide()) {
        QMessageBox boite(QMessageBox::Information, QStringLiteral("Exportation"),
                          QStringLiteral("Il n'y a rien à exporter."), QMessageBox::Ok, this);
        boite.exec();
        return;
    }
    const std::optional<QString> chemin = choix_->fichier_a_exporter(this);
    if (!chemin) return;
    if (!exporte_image(image, *chemin)) montre_erreur(QStringLiteral("Impossible d'écrire dans ") + *chemin);
}

void TForm1::ExporterPatron1Click() {
    const int i = Liste_historique->ligne_choisie();
    if (i < 0 || static_cast<std::size_t>(i) >= modele_.nombre_entrees()) {
        exporte({});
        return;
    }
    const tpatron& p = modele_.entree(static_cast<std::size_t>(i)).patron;
    exporte(
        image_patron(p.numero, texte_modele(p.libelles), Liste_historique->width(), Liste_historiqueMeasureItem(i)));
}

void TForm1::ExporterChronologie1Click() { exporte(image_chronologie(Chronologie_vue)); }

void TForm1::ExporterPrecedences1Click() { exporte(image_precedences(*DrawGrid1)); }

void TForm1::Apercu1Click() { apercu_impression(modele_.graphe(), this); }

}  // namespace virol

// The main window's file commands: Nouveau, Ouvrir, Enregistrer, Enregistrer Sous, Quitter,
// the closing of the window and of the desktop session, and the question that guards them.

#include "model/fichier_modele.h"
#include "shell/application_qt.h"
#include "shell/fenetre_principale_qt.h"
#include "shell/titres_qt.h"

#include <QCloseEvent>
#include <QSessionManager>

#include <optional>

namespace virol {

bool TForm1::ferme_modele() { return tente_fermeture() == tissue_fermeture::fermee; }

TForm1::tissue_fermeture TForm1::tente_fermeture() {
    if (modele_.modifie()) {
        switch (choix_->question(this,
                                 QStringLiteral("Les données du modèle courant seront perdues, désirez-vous les "
                                                "enregistrer au préalable ?"),
                                 titre_programme())) {
        case reponse::annuler: return tissue_fermeture::annulee;
        case reponse::oui: {
            const std::string& courant = modele_.fichier_courant();
            const std::optional<QString> chemin = courant.empty() ? choix_->fichier_a_enregistrer(this, QString())
                                                                  : std::optional<QString>(chemin_de(courant));
            // The user asked to keep the changes: without a file to put them in, nothing is lost.
            if (!chemin) return tissue_fermeture::annulee;
            if (!enregistre_modele(*chemin)) return tissue_fermeture::echouee;
            break;
        }
        case reponse::non: break;
        }
    }
    // Restrictions unticked, history emptied, no file, not modified.
    modele_.vide();
    fixe_titre(titre_programme());
    return tissue_fermeture::fermee;
}

bool TForm1::enregistre_modele(const QString& chemin) {
    try {
        modele_.ecrit(octets_chemin(chemin));
    } catch (const terreur_ecriture& e) {
        montre_erreur(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TForm1::charge_modele(const QString& chemin) {
    try {
        modele_.lit(octets_chemin(chemin));
    } catch (const terreur_lecture& e) {
        // No fichier_courant: a later save must not put an empty model over that file.
        montre_erreur(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TForm1::Nouveau1Click() {
    // A cancel rebuilds the unchanged model; a failed save ends the command there.
    if (tente_fermeture() != tissue_fermeture::echouee) reconstruit();
}

void TForm1::Ouvrir1Click() {
    if (!ferme_modele()) return;
    if (const std::optional<QString> chemin = choix_->fichier_a_ouvrir(this, QString())) charge_modele(*chemin);
    reconstruit();
}

void TForm1::Enregistrer1Click() {
    if (modele_.fichier_courant().empty())
        EnregistrerSous1Click();
    else
        enregistre_modele(chemin_de(modele_.fichier_courant()));
}

void TForm1::EnregistrerSous1Click() {
    if (const std::optional<QString> chemin = choix_->fichier_a_enregistrer(this, QStringLiteral("*.mod")))
        enregistre_modele(*chemin);
}

void TForm1::Quitter1Click() { close(); }

bool TForm1::FormCloseQuery() { return ferme_modele(); }

#if QT_CONFIG(sessionmanager)
void TForm1::fin_de_session(QSessionManager& session) {
    // Without leave to ask, the model is left as it is rather than saved or dropped unasked.
    if (!session.allowsInteraction()) return;
    const bool fermee = FormCloseQuery();
    session.release();
    if (!fermee) session.cancel();
}
#endif

void TForm1::closeEvent(QCloseEvent* e) {
    // Refused until the question says otherwise, so that a failed save keeps the window open.
    e->ignore();
    if (FormCloseQuery()) e->accept();
}

}  // namespace virol

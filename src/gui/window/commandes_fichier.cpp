// The main window's file commands: Nouveau, Ouvrir, Enregistrer, Enregistrer Sous, Quitter,
// the closing of the window and of the desktop session, and the question that guards them; a
// file opened from the command line or dropped on the window.

#include "commands/annulation.h"
#include "model/fichier_modele.h"
#include "window/application.h"
#include "window/attente.h"
#include "window/fenetre_principale.h"
#include "window/titres.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace virol {

bool TForm1::ferme_modele() { return tente_fermeture() == tresultat_fermeture::fermee; }

TForm1::tresultat_fermeture TForm1::tente_fermeture() {
    const tresultat_fermeture r = demande_enregistrement();
    if (r != tresultat_fermeture::fermee) return r;
    // Restrictions unticked, history emptied, no file, not modified, rebuilt; no step left.
    modele_.vide();
    annulation_->vide();
    fixe_titre(titre_programme());
    return tresultat_fermeture::fermee;
}

TForm1::tresultat_fermeture TForm1::demande_enregistrement() {
    if (modele_.modifie()) {
        switch (choix_->question(this,
                                 QStringLiteral("Les données du modèle courant seront perdues, désirez-vous les "
                                                "enregistrer au préalable ?"),
                                 titre_programme())) {
        case reponse::annuler: return tresultat_fermeture::annulee;
        case reponse::oui: {
            const std::string& courant = modele_.fichier_courant();
            const std::optional<QString> chemin = courant.empty() ? choix_->fichier_a_enregistrer(this, QString())
                                                                  : std::optional<QString>(chemin_de(courant));
            // The user asked to keep the changes: without a file to put them in, nothing is lost.
            if (!chemin) return tresultat_fermeture::annulee;
            switch (enregistre_modele(*chemin)) {
            case tresultat_enregistrement::enregistre: break;
            case tresultat_enregistrement::annule: return tresultat_fermeture::annulee;
            case tresultat_enregistrement::echoue: return tresultat_fermeture::echouee;
            }
            break;
        }
        case reponse::non: break;
        }
    }
    return tresultat_fermeture::fermee;
}

TForm1::tresultat_enregistrement TForm1::enregistre_modele(const QString& chemin) {
    const std::string octets = octets_chemin(chemin);
    // Another program's work would be lost without a word.
    if (octets == modele_.fichier_courant() && modele_.fichier_modifie_ailleurs() &&
        !choix_->oui_non(this,
                         QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis son ouverture. "
                                        "L'écraser ?")
                             .arg(chemin),
                         titre_programme()))
        return tresultat_enregistrement::annule;
    try {
        // A long save runs beside the window, as a slow read does.
        modele_.prend_ecriture(octets,
                               en_attendant(occupe_, [octets, entrees = modele_.entrees(), noms = modele_.noms()] {
                                   return virol::enregistre_modele(octets, entrees, &noms);
                               }));
    } catch (const techec_ecriture& e) {
        montre_erreur(QString::fromUtf8(e.what()));
        return tresultat_enregistrement::echoue;
    }
    annulation_->marque_enregistre();
    dit_copies_gardees();
    return tresultat_enregistrement::enregistre;
}

bool TForm1::charge_modele(const QString& chemin) {
    try {
        modele_.prend_lecture(
            en_attendant(occupe_, [fichier = octets_chemin(chemin)] { return tmodele::lit_a_part(fichier); }));
        annulation_->vide();
    } catch (const techec_lecture& e) {
        // No fichier_courant: a later save must not put an empty model over that file.
        montre_erreur(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TForm1::Nouveau1Click() { tente_fermeture(); }

void TForm1::Ouvrir1Click() {
    if (!ferme_modele()) return;
    if (const std::optional<QString> chemin = choix_->fichier_a_ouvrir(this, QString())) charge_modele(*chemin);
}

void TForm1::ouvre_fichier(const QString& chemin) {
    if (ferme_modele()) charge_modele(chemin);
}

namespace {

// The one local file a drag carries, if it carries exactly one and no folder.
std::optional<QString> fichier_depose(const QMimeData* donnees) {
    if (donnees == nullptr || !donnees->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = donnees->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString chemin = urls.front().toLocalFile();
    if (chemin.isEmpty() || QFileInfo(chemin).isDir()) return std::nullopt;
    return chemin;
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
    if (fichier_depose(e->mimeData())) e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
    const std::optional<QString> chemin = fichier_depose(e->mimeData());
    if (!chemin) return;
    e->acceptProposedAction();
    // The question is modal: ask it once the drop is over, not while the source waits for it.
    QTimer::singleShot(0, this, [this, c = *chemin] { ouvre_fichier(c); });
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
    // A read or a rebuild is running and will hand its result to this model: not now.
    if (occupe_) return;
    if (FormCloseQuery()) e->accept();
}

}  // namespace virol

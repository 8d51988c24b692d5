// The main window's ways into its installed data: the example models under "Fichier" and the
// user's guide under "?".

#include "commands/annulation.h"
#include "model/fichier_modele.h"
#include "window/application.h"
#include "window/attente.h"
#include "window/donnees.h"
#include "window/fenetre_principale.h"
#include "window/titres.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace virol {

void TForm1::fixe_dossier_donnees(const QString& dossier) {
    donnees_ = dossier;
    remplit_menu_exemples();
}

// Can be called again for another folder: clear() deletes the actions the menu owns, and their
// connections go with them.
void TForm1::remplit_menu_exemples() {
    Exemples1->clear();
    const std::vector<texemple> liste = exemples(donnees_);
    QStringList noms;
    for (const texemple& e : liste) noms << e.nom;
    const QStringList textes = textes_avec_accelerateurs(noms);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        QAction* item = Exemples1->addAction(textes[static_cast<qsizetype>(i)]);
        // The path is copied into the lambda, since liste ends with this function.
        connect(item, &QAction::triggered, this, [this, chemin = liste[i].chemin] { ouvre_exemple(chemin); });
    }
    Exemples1->menuAction()->setEnabled(!liste.empty());
}

void TForm1::ouvre_exemple(const QString& chemin) {
    if (!ferme_modele()) return;
    try {
        // The file name is converted here and captured by value, so the reading thread needs
        // nothing from the window. A failed read throws out of en_attendant(), before the document
        // is handed anything.
        tmodele::tlecture lecture =
            en_attendant(occupe_, [fichier = octets_chemin(chemin)] { return tmodele::lit_a_part(fichier); });
        // Emptied before the hand-over, so the document takes the example's content without the
        // path it was read from.
        lecture.chemin.clear();
        lecture.version = {};
        modele_.prend_lecture(std::move(lecture));
        // The steps on the undo stack were made for the model just replaced.
        annulation_->vide();
    } catch (const techec_lecture& e) {
        montre_erreur(QString::fromUtf8(e.what()));
    }
}

void TForm1::Guide1Click() {
    const QString page = page_guide(donnees_);
    // Kept for the message below, so that a missing guide and one that could not be opened are
    // told apart.
    const bool present = QFileInfo(page).isFile();
    if (present && QDesktopServices::openUrl(QUrl::fromLocalFile(page))) return;
    const QString ou = QDir::toNativeSeparators(page);
    const QString texte =
        present
            ? QStringLiteral(
                  "Le guide de l'utilisateur n'a pas pu être ouvert dans le navigateur. "
                  "Il se trouve dans %1.")
                  .arg(ou)
            : QStringLiteral("Le guide de l'utilisateur n'est pas installé. Il devrait se trouver dans %1.").arg(ou);
    QMessageBox boite(QMessageBox::Information, titre_programme(), texte, QMessageBox::Ok, this);
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

}  // namespace virol

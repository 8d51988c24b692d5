// Fills the real "Exportation" dialog as a user would, for the tests of the export commands.
#pragma once

#include "images.h"
#include "modales.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>

namespace outils {

// Follows the file dialogs' listings from its making on, the first folder a dialog lists before
// it shows included: the folders they have loaded. With `retient`, what they receive from their
// reading thread is dropped instead, as a slow folder (a network share, a large one) holds it
// back: they show no file.
class tlistes final : public QObject {
public:
    explicit tlistes(bool retient) : retient_(retient) { QApplication::instance()->installEventFilter(this); }
    ~tlistes() override { QApplication::instance()->removeEventFilter(this); }
    tlistes(const tlistes&) = delete;
    tlistes& operator=(const tlistes&) = delete;

    bool chargee(const QString& dossier) const { return chargees_.contains(QFileInfo(dossier).canonicalFilePath()); }
    // The answers dropped so far.
    int retenues() const { return retenues_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* modele = qobject_cast<QFileSystemModel*>(o);
        if (modele == nullptr) return false;
        // Followed from its first event: its listings all come as events.
        if (!modele->property(suivi).toBool()) {
            modele->setProperty(suivi, true);
            connect(modele, &QFileSystemModel::directoryLoaded, this,
                    [this](const QString& lu) { chargees_ << QFileInfo(lu).canonicalFilePath(); });
        }
        if (!retient_ || e->type() != QEvent::MetaCall) return false;
        ++retenues_;
        return true;
    }

private:
    static constexpr const char* suivi = "outils_liste_suivie";
    bool retient_;
    int retenues_ = 0;
    QStringList chargees_;
};

// The dialog's listing of the folder when Enter is pressed.
enum class tliste {
    chargee,  // loaded, as a user who waits sees it
    froide,   // not asked for yet: the name typed and Enter pressed as soon as the folder is set
    lente,    // read but held back on its way, the event loop turning meanwhile
};

// What the dialog showed, and the overwrite question it asked, if any.
struct tdialogue_vu {
    bool vu = false;
    QString titre;
    QStringList filtres;
    tboite_vue question;
    bool ouvert_apres_entree = false;
    std::shared_ptr<tlistes> listes;
};

// On the next file dialog: the folder, `bas` presses of the down arrow in the type box, the
// typed name once the listing is as `liste` says, then `avant_entree` (another program writing
// a file, say) and Enter; "Oui" (or "Non" when oui is false) to the overwrite question if one
// comes while the dialog is open, and a cancel of the dialog if it is still open then.
inline std::shared_ptr<tdialogue_vu> remplit_exportation(const QString& dossier, int bas, const QString& nom,
                                                         bool oui = true, tliste liste = tliste::chargee,
                                                         const std::function<void()>& avant_entree = {}) {
    auto vu = std::make_shared<tdialogue_vu>();
    // From now on: the dialog lists its first folder before it shows.
    vu->listes = std::make_shared<tlistes>(liste == tliste::lente);
    sur_modale<QFileDialog>([=](QFileDialog* dialogue) {
        QPointer<QFileDialog> d = dialogue;
        vu->vu = true;
        vu->titre = d->windowTitle();
        vu->filtres = d->nameFilters();
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* edition = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(types && edition, "the file dialog has no type box or name box");
        const int retenues_avant = vu->listes->retenues();
        d->setDirectory(dossier);

        const auto tape = [=] {
            if (!d) return;
            for (int i = 0; i < bas; ++i) QTest::keyClick(types, Qt::Key_Down);
            edition->setFocus();
            QTest::keyClicks(edition, nom);
            if (avant_entree) avant_entree();
            // The question comes inside the Enter, from the dialog's accept().
            const auto question = sur_modale<QMessageBox>([vu, oui](QMessageBox* boite) {
                releve(vu->question, boite);
                boite->button(oui ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            QTest::keyClick(edition, Qt::Key_Return);
            question->annule();
            vu->ouvert_apres_entree = d && d->isVisible();
            if (vu->ouvert_apres_entree) d->reject();
        };
        switch (liste) {
        case tliste::froide: tape(); break;
        case tliste::chargee:
            quand([=] { return !d || vu->listes->chargee(dossier); }, tape,
                  QStringLiteral("the listing of ") + dossier);
            break;
        case tliste::lente:
            quand([=] { return !d || vu->listes->retenues() > retenues_avant; }, tape,
                  QStringLiteral("the listing of ") + dossier + QStringLiteral(" held back"));
            break;
        }
    });
    return vu;
}

}  // namespace outils

// Fills the real "Exportation" dialog as a user would, for the tests of the export commands.
#pragma once

#include "images.h"
#include "modales.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace outils {

// What the dialog showed, and the overwrite question it asked, if any.
struct tdialogue_vu {
    bool vu = false;
    QString titre;
    QStringList filtres;
    tboite_vue question;
};

// On the next file dialog: the folder, `bas` presses of the down arrow in the type box, the
// typed name, Enter; then `reponse` (0 Yes, 1 No) to the overwrite question if one comes, and a
// cancel of the dialog if it is still open.
inline std::shared_ptr<tdialogue_vu> remplit_exportation(const QString& dossier, int bas, const QString& nom,
                                                         int reponse = 0) {
    auto vu = std::make_shared<tdialogue_vu>();
    sur_modale([=](QWidget* w) {
        QPointer<QFileDialog> d = qobject_cast<QFileDialog*>(w);
        if (!d) return;
        vu->vu = true;
        vu->titre = d->windowTitle();
        vu->filtres = d->nameFilters();
        d->setDirectory(dossier);
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* edition = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !edition) {
            d->reject();
            return;
        }
        for (int i = 0; i < bas; ++i) QTest::keyClick(types, Qt::Key_Down);
        edition->setFocus();
        QTest::keyClicks(edition, nom);
        // Only while the dialog is open: a box after it belongs to the command, not to the dialog.
        sur_modale([=](QWidget* q) {
            if (!d || !d->isVisible()) return;
            if (auto* boite = qobject_cast<QMessageBox*>(q)) {
                vu->question.vue = true;
                vu->question.texte = boite->text();
                QList<QAbstractButton*> boutons = boite->buttons();
                std::sort(boutons.begin(), boutons.end(),
                          [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
                boutons.at(reponse)->click();
            }
            QTimer::singleShot(200, d, [d] {
                if (d && d->isVisible()) d->reject();
            });
        });
        QTest::keyClick(edition, Qt::Key_Return);
    });
    return vu;
}

}  // namespace outils

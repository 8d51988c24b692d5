// Answers the labelling dialog of the next Add-pattern command as a user would.
#pragma once

#include "modales.h"

#include "dialogs/dlg_etiquettage.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace outils {

// On the next labelling dialog: the two elements, the variant row, then OK, or Cancel when
// accepte is false.
inline void etiquette(const QString& premier, const QString& second, int variante, bool accepte = true) {
    sur_modale<virol::TDlgetiquettage>([=](virol::TDlgetiquettage* d) {
        d->controles().ComboBox1->setEditText(premier);
        d->controles().ComboBox2->setEditText(second);
        d->controles().ListBox1->setCurrentRow(variante);
        QTest::mouseClick(accepte ? d->controles().OKBtn : d->controles().CancelBtn, Qt::LeftButton);
    });
}

}  // namespace outils

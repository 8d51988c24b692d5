#include "views/apercu_qt.h"

#include "views/copie_impression_qt.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace virol {

void apercu_impression(const tgraphe& g, QWidget* parent) {
    const QPrinterInfo info = imprimante_courante();
    auto imprimante = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution) : imprimante_preparee(info);
    QPrintPreviewDialog apercu(imprimante.get(), parent);
    // Called for the preview and again when the user prints from it, on the printer chosen then.
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu,
                     [&g](QPrinter* page) { imprime_graphe_sur(g, *page); });
    apercu.exec();
}

}  // namespace virol

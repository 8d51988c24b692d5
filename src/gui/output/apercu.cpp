#include "output/apercu.h"

#include "output/copie_impression.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <functional>
#include <memory>

namespace virol {

namespace {

// The preview's own print button, found by its text, gives way to `imprime`: Qt's would offer
// to write a PDF file where "Imprimer" says there is no printer.
void remplace_impression(QPrintPreviewDialog& apercu, const std::function<void()>& imprime) {
    const QString texte = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolBar* barre : apercu.findChildren<QToolBar*>())
        for (QAction* a : barre->actions()) {
            if (a->text() != texte) continue;
            auto* notre = new QAction(a->icon(), a->text(), barre);
            notre->setToolTip(a->toolTip());
            QObject::connect(notre, &QAction::triggered, barre, imprime);
            barre->insertAction(a, notre);
            barre->removeAction(a);
            return;
        }
}

}  // namespace

void apercu_impression(const tgraphe& g, QWidget* parent) {
    const QPrinterInfo info = imprimante_courante();
    auto imprimante = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution) : imprimante_preparee(info);
    QPrintPreviewDialog apercu(imprimante.get(), parent);
    // Called for the preview and again when the user prints from it, on the printer chosen then.
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu,
                     [&g](QPrinter* page) { imprime_graphe_sur(g, *page); });
    if (info.isNull()) remplace_impression(apercu, [&g, &apercu] { imprime_graphe(g, &apercu); });
    apercu.exec();
}

}  // namespace virol

// "Aperçu avant impression...": the page "Imprimer" prints, shown before it is printed.
#pragma once

class QWidget;

namespace virol {

class tgraphe;

// On the printer "Imprimer" uses, laid out by the same page routine; the user may print from
// there or choose another printer. Without any printer the page is that of a PDF file, and
// its print button says there is no printer, as "Imprimer" does.
void apercu_impression(const tgraphe& g, QWidget* parent);

}  // namespace virol

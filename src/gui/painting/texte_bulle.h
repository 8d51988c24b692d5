// Texts that come from a model or a table (element names, entries) as a tooltip shows them.
#pragma once

#include <QString>

class QWidget;

namespace virol {

// The text as typed, for a tooltip over w. A line wider than the screen ends in "…": a
// hand-edited name or entry can hold a million characters, which no screen shows and whose
// tooltip would take gigabytes. A tooltip has no text-format setting, and Qt reads it as markup
// as soon as it looks like some ("<img width=20000 height=20000>" as a 20000-pixel square): only
// such a text is escaped, so that every other keeps its look.
QString texte_bulle(const QString& texte, const QWidget* w);

}  // namespace virol

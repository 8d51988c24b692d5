/*
 * Empty bodies for the copy and print calls: nothing is drawn, imprime_graphe_sur answers false
 * and image_vectorielle null, whatever the arguments.
 */
#include "views/export_qt.h"

#include <QMimeData>

namespace virol {

void copie_graphe(const tgraphe&) {}
void copie_patron(std::int32_t, const std::string&, int, int) {}
void copie_chronologie(Tchronologie*) {}
void copie_precedences(const tgrille_precedences&) {}
void imprime_graphe(const tgraphe&, QWidget*) {}
bool imprime_graphe_sur(const tgraphe&, QPagedPaintDevice&) { return false; }
std::unique_ptr<QMimeData> image_vectorielle(int, int, const std::function<void(canvas&)>&) { return nullptr; }

}  // namespace virol

#include "window/volets.h"

#include <QStringList>

namespace virol {

tvolet_messages::tvolet_messages(const tmodele& modele, QWidget* parent) : QPlainTextEdit(parent), modele_(modele) {
    setReadOnly(true);
    modele_.ajoute_observateur(this);
}

tvolet_messages::~tvolet_messages() { modele_.retire_observateur(this); }

void tvolet_messages::modele_reconstruit() {
    const std::vector<std::string>& messages = modele_.bilan().messages;
    if (messages.empty()) {
        clear();
        return;
    }
    // One setPlainText: appending line by line costs a layout per line, seconds for a long report.
    QStringList lignes;
    lignes.reserve(static_cast<qsizetype>(messages.size()));
    for (const std::string& ligne : messages) lignes << QString::fromStdString(ligne);
    setPlainText(lignes.join(QLatin1Char('\n')));
}

ttexte_statut::ttexte_statut(const tmodele& modele, QWidget* parent) : QLabel(parent), modele_(modele) {
    setTextFormat(Qt::PlainText);
    modele_.ajoute_observateur(this);
}

ttexte_statut::~ttexte_statut() { modele_.retire_observateur(this); }

void ttexte_statut::modele_reconstruit() {
    // After a conflict the bar keeps what it said: the declaration that brought it.
    if (!modele_.bilan().messages.empty()) return;
    const QString statut = QString::fromStdString(modele_.graphe().statut());
    setText(statut);
    emit statut_change(statut);
}

void ttexte_statut::entrees_remplacees() {
    setText(QString());
    emit statut_change(QString());
}

}  // namespace virol

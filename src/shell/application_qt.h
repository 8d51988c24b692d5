// The application object: French texts and locale, the title shared with the main window,
// and the default error box for a failure that escapes an event handler.
#pragma once

#include <QApplication>
#include <QString>

namespace virol {

class tapplication : public QApplication {
    Q_OBJECT
public:
    tapplication(int& argc, char** argv);

    // The failure ends the event's handler only; the program goes on.
    bool notify(QObject* destinataire, QEvent* evenement) override;
};

// Qt's own French texts ("Oui", "Non", "Annuler") and the French locale.
void installe_francais(QCoreApplication& application);

// The box that reports a failure, captioned with the application's title.
void montre_erreur(const QString& message);

}  // namespace virol

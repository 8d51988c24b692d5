// The application object: French texts and locale, the default error box for a failure that
// escapes an event handler, and the program's model document and forms.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace virol {

class tfiches;
class tmodele;

class tapplication : public QApplication {
    Q_OBJECT
public:
    tapplication(int& argc, char** argv);
    ~tapplication() override;

    // The whole start-up before the event loop: hourglass, splash screen, catalogue, forms,
    // then the main window shown; then the model file named on the command line, if any.
    void demarre();
    tmodele& modele() { return *modele_; }
    tfiches* fiches() { return fiches_.get(); }

    // The failure ends the event's handler only; the program goes on.
    bool notify(QObject* destinataire, QEvent* evenement) override;

private:
    std::unique_ptr<tmodele> modele_;
    std::unique_ptr<tfiches> fiches_;
};

// The model file the command line names (after the program's name, Qt's own options removed):
// its absolute path when there is exactly one argument and it is no option. What is ignored is
// put into ignore, for the standard error.
std::optional<QString> fichier_en_argument(const QStringList& arguments, QString& ignore);

// Qt's own French texts ("Oui", "Non", "Annuler") and the French locale.
void installe_francais(QCoreApplication& application);

// The application's title, which captions the box below. It is kept apart from the toolkit's
// display name: the platform would append that name to the title of every window and dialog.
QString titre_application();
void fixe_titre_application(const QString& titre);

// The box that reports a failure, captioned with the application's title.
void montre_erreur(const QString& message);

// Each copy of an old content that a crashed in-place save kept beside a torn file, told once.
void dit_copies_gardees();

}  // namespace virol

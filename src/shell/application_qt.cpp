/*
 * Sets up the Qt application around one model: French texts, a title kept as a property of the
 * running application object, and a box for errors. The constructor creates the model and installs
 * the translators; demarre then builds the forms on that model. Later, notify passes each event
 * through and turns an escaping exception into a call to montre_erreur, which reads its caption
 * from the stored title.
 */
#include "shell/application_qt.h"

#include "model/modele.h"
#include "shell/fiches_qt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace virol {

namespace {

// Texts of Qt's French translation that read wrong.
class tcorrections_francais final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator without a loaded file counts as empty; this one holds its text in code, so it
    // has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* source, const char* desambiguation, int n) const override {
        Q_UNUSED(desambiguation);
        Q_UNUSED(n);
        if (qstrcmp(contexte, "QFileDialog") == 0 &&
            qstrcmp(source, "%1 already exists.\nDo you want to replace it?") == 0)
            return QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous l'écraser ?");
        // A null string means "no translation here", and Qt goes on to the next translator,
        // qtbase_fr if it loaded.
        return {};
    }
};

}  // namespace

void installe_francais(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new tcorrections_francais(&application));
}

namespace {

const QString nom_boite_erreur = QStringLiteral("boite_erreur");
const char* const propriete_titre = "titre_application";

}  // namespace

QString titre_application() {
    return QCoreApplication::instance() != nullptr ? QCoreApplication::instance()->property(propriete_titre).toString()
                                                   : QString();
}

void fixe_titre_application(const QString& titre) {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->setProperty(propriete_titre, titre);
}

// exec() runs its own event loop, so a failing repaint can come back here through notify while the
// box is open. That later message is dropped, not queued. The box is recognised by its object
// name, which must therefore be set before exec().
void montre_erreur(const QString& message) {
    // A view that fails on every repaint would otherwise stack one box on another.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nom_boite_erreur && w->isVisible()) return;
    QMessageBox boite(QMessageBox::Critical, titre_application(), message, QMessageBox::Ok,
                      QApplication::activeWindow());
    boite.setObjectName(nom_boite_erreur);
    boite.exec();
}

tapplication::tapplication(int& argc, char** argv) : QApplication(argc, argv), modele_(std::make_unique<tmodele>()) {
    installe_francais(*this);
}

// The forms go while the application still exists.
tapplication::~tapplication() { fiches_.reset(); }

void tapplication::demarre() { fiches_ = virol::demarre(*modele_); }

bool tapplication::notify(QObject* destinataire, QEvent* evenement) {
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        montre_erreur(QString::fromUtf8(e.what()));
    } catch (...) {
        montre_erreur(QStringLiteral("Erreur inattendue"));
    }
    return false;
}

}  // namespace virol

#include "shell/application_qt.h"

#include "model/modele.h"
#include "shell/fiches_qt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace virol {

void installe_francais(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
}

namespace {

const QString nom_boite_erreur = QStringLiteral("boite_erreur");

}  // namespace

void montre_erreur(const QString& message) {
    // A view that fails on every repaint would otherwise stack one box on another.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nom_boite_erreur && w->isVisible()) return;
    QMessageBox boite(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok,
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

#include "shell/application_qt.h"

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

void montre_erreur(const QString& message) {
    // A view that fails on every repaint would otherwise stack one box on another.
    static bool en_cours = false;
    if (en_cours) return;
    en_cours = true;
    QMessageBox boite(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                      QMessageBox::Ok, QApplication::activeWindow());
    boite.exec();
    en_cours = false;
}

tapplication::tapplication(int& argc, char** argv) : QApplication(argc, argv) {
    installe_francais(*this);
}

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

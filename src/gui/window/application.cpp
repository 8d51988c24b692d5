/*
 * Starts the program around its application object: French locale and translators, the error box
 * and the reading of the command line. The constructor makes the document and installs the
 * translators; demarre() must follow, since it makes the forms in which a file named on the
 * command line is opened. Exceptions that leave an event handler end in notify(), which shows them
 * through montre_erreur(). The caption of that box is a dynamic property of the application
 * object, so it is empty until set and lasts as long as that object.
 */
#include "window/application.h"

#include "model/modele.h"
#include "platform/ecriture_sure.h"
#include "window/choix.h"
#include "window/fiches.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <exception>

namespace virol {

namespace {

// Texts of Qt's French translation that read wrong.
class tcorrections_francais final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* source, const char* desambiguation, int n) const override {
        Q_UNUSED(desambiguation);
        Q_UNUSED(n);
        if (qstrcmp(contexte, "QFileDialog") == 0 &&
            qstrcmp(source, "%1 already exists.\nDo you want to replace it?") == 0)
            return texte_ecrasement();
        // A null string sends Qt on to the next translator, so only the overwrite question is
        // replaced.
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

void montre_erreur(const QString& message) {
    // A view that fails on every repaint would otherwise stack one box on another.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nom_boite_erreur && w->isVisible()) return;
    QMessageBox boite(QMessageBox::Critical, titre_application(), message, QMessageBox::Ok,
                      QApplication::activeWindow());
    // The name the loop above looks for: exec() below runs its own event loop, in which a failing
    // repaint can call this function again.
    boite.setObjectName(nom_boite_erreur);
    // File names and what a file holds are quoted as they are.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

void dit_copies_gardees() {
    // exec() returns before the next copy is told, so an earlier box from this loop is gone by
    // then and does not silence the later ones.
    for (const tcopie_gardee& c : range_copies())
        montre_erreur(QStringLiteral("Une copie de l'ancien contenu de %1 est gardée dans %2.")
                          .arg(QFile::decodeName(QByteArray::fromStdString(c.fichier)),
                               QFile::decodeName(QByteArray::fromStdString(c.copie))));
}

tapplication::tapplication(int& argc, char** argv) : QApplication(argc, argv), modele_(std::make_unique<tmodele>()) {
    // Past a file-size limit a save's write fails with EFBIG and the save is refused as on a full
    // disk, the old file whole, instead of the program dying.
    std::signal(SIGXFSZ, SIG_IGN);
    installe_francais(*this);
}

// The forms go while the application still exists.
tapplication::~tapplication() { fiches_.reset(); }

void tapplication::demarre() {
    // Qualified, because the plain name would find this member function.
    fiches_ = virol::demarre(*modele_);
    dit_copies_gardees();
    QString ignore;
    const std::optional<QString> fichier = fichier_en_argument(arguments(), ignore);
    if (!ignore.isEmpty()) std::fprintf(stderr, "%s\n", ignore.toLocal8Bit().constData());
    if (fichier) fiches_->Form1->ouvre_fichier(*fichier);
}

std::optional<QString> fichier_en_argument(const QStringList& arguments, QString& ignore) {
    ignore.clear();
    const QStringList reste = arguments.mid(1);
    if (reste.isEmpty()) return std::nullopt;
    const QString nom = QStringLiteral("virol : ");
    // Two names open neither: "virol a.mod b.mod" returns nullopt with both names in ignore. A
    // path with an unquoted space arrives this way too.
    if (reste.size() > 1) {
        ignore = nom + QStringLiteral("un seul fichier modèle est attendu, arguments ignorés : ") +
                 reste.join(QLatin1Char(' '));
        return std::nullopt;
    }
    const QString& argument = reste.front();
    // A file whose name starts with a dash can still be given as "./-a.mod".
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) {
        ignore = nom + QStringLiteral("argument ignoré : ") + argument;
        return std::nullopt;
    }
    // A relative name is resolved against the current folder; whether the file exists is not
    // checked here.
    return QFileInfo(argument).absoluteFilePath();
}

bool tapplication::notify(QObject* destinataire, QEvent* evenement) {
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        montre_erreur(QString::fromUtf8(e.what()));
    } catch (...) {
        montre_erreur(QStringLiteral("Erreur inattendue"));
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

}  // namespace virol

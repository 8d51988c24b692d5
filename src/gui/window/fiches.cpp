/*
 * Builds the main window and its dialogs and takes them down in a fixed order. demarre needs a
 * QApplication already in place: it shows the splash screen, builds the catalogue, passes the
 * model and the splash to the tfiches constructor, and shows the main window last.
 */
#include "window/fiches.h"

#include "dialogs/dialogue_base.h"
#include "dialogs/dialogue_position.h"
#include "dialogs/dlg_etiquettage.h"
#include "patterns/table_patrons.h"
#include "widgets/vue_graphe.h"
#include "window/apropos.h"
#include "window/fenetre_principale.h"
#include "window/splash.h"

#include <QApplication>

namespace virol {

tfiches::tfiches(tmodele& modele, std::unique_ptr<tchoix> choix, std::unique_ptr<TSplash> splash)
    : Splash(std::move(splash)) {
    Form1 = std::make_unique<TForm1>(modele, std::move(choix));
    if (Splash) Splash->close();
    Dlgetiquettage = std::make_unique<TDlgetiquettage>();
    OKBottomDlg = std::make_unique<TOKBottomDlg>();
    AboutBox = std::make_unique<TAboutBox>();
    // Takes the graph view from Form1, so the main window must exist first.
    OKRightDlg = std::make_unique<TOKRightDlg>(Form1->vue_graphe());
    // Only raw pointers are passed: the unique_ptr members keep ownership, and the destructor
    // frees these dialogs before the window that was given them.
    Form1->fixe_formulaires(Dlgetiquettage.get(), AboutBox.get(), OKRightDlg.get());
}

tfiches::~tfiches() {
    // The position dialog is a child of the graph view: it goes before the main window.
    OKRightDlg.reset();
    AboutBox.reset();
    OKBottomDlg.reset();
    Dlgetiquettage.reset();
    Form1.reset();
    Splash.reset();
}

std::unique_ptr<tfiches> demarre(tmodele& modele) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto splash = std::make_unique<TSplash>();
    splash->montre();

    variantes(1);  // builds the catalogue

    auto fiches = std::make_unique<tfiches>(modele, nullptr, std::move(splash));
    // FormCreate has closed the splash screen.
    fiches->Splash.reset();
    fiches->Form1->show();
    return fiches;
}

}  // namespace virol

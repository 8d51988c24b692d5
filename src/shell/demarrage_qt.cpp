/*
 * Puts a splash screen on display, builds the catalogue, then creates the forms and shows the main
 * one. The global form pointers are the shared state: creation fills them and removal empties them
 * in reverse order.
 */
#include "shell/demarrage_qt.h"

#include "model/dialogue_base_qt.h"
#include "model/dlg_etiquettage_qt.h"
#include "patterns/table_patrons.h"
#include "shell/apropos_qt.h"
#include "shell/choix_qt.h"
#include "shell/fenetre_principale_qt.h"
#include "shell/splash_qt.h"

#include <QApplication>

namespace virol {

void cree_fiches(std::unique_ptr<tchoix> choix) {
    Form1 = new TForm1(std::move(choix));
    Dlgetiquettage = new TDlgetiquettage;
    OKBottomDlg = new TOKBottomDlg;
    AboutBox = new TAboutBox;
}

void detruit_fiches() {
    delete AboutBox;
    AboutBox = nullptr;
    delete OKBottomDlg;
    OKBottomDlg = nullptr;
    delete Dlgetiquettage;
    Dlgetiquettage = nullptr;
    delete Form1;
    Form1 = nullptr;
}

void demarre() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Splash = new TSplash;
    Splash->show();
    // Painted at once, because the event loop is not yet running to do it.
    Splash->repaint();
    QApplication::processEvents();

    variantes(1);  // builds the catalogue

    cree_fiches();
    // FormCreate has closed the splash screen.
    delete Splash;
    Splash = nullptr;
    Form1->show();
}

}  // namespace virol

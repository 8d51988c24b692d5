// The program's single-instance forms, made in their order and kept until the program ends.
#pragma once

#include "dialogs/dialogue_base.h"
#include "dialogs/dialogue_position.h"
#include "dialogs/dlg_etiquettage.h"
#include "window/apropos.h"
#include "window/choix.h"
#include "window/fenetre_principale.h"
#include "window/splash.h"

#include <memory>

namespace virol {

class tmodele;

class tfiches {
public:
    // The main window (whose creation runs FormCreate), then the labelling dialog, the base
    // dialog, the about box and the vertex position dialog, handed to the main window; Splash
    // is closed once the main window is made.
    explicit tfiches(tmodele& modele, std::unique_ptr<tchoix> choix = nullptr,
                     std::unique_ptr<TSplash> splash = nullptr);
    ~tfiches();
    tfiches(const tfiches&) = delete;
    tfiches& operator=(const tfiches&) = delete;

    std::unique_ptr<TSplash> Splash;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TDlgetiquettage> Dlgetiquettage;
    // A form of the program's list that no command shows: made and kept like the others.
    std::unique_ptr<TOKBottomDlg> OKBottomDlg;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TOKRightDlg> OKRightDlg;
};

// The whole start-up before the event loop: hourglass, splash screen, catalogue, forms, then
// the main window shown.
std::unique_ptr<tfiches> demarre(tmodele& modele);

}  // namespace virol

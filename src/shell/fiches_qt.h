// The program's single-instance forms, made in their order and kept until the program ends.
#pragma once

#include "graph/dialogue_position_qt.h"
#include "model/dialogue_base_qt.h"
#include "model/dlg_etiquettage_qt.h"
#include "shell/apropos_qt.h"
#include "shell/choix_qt.h"
#include "shell/fenetre_principale_qt.h"
#include "shell/splash_qt.h"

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

// The program virol: start-up, then the event loop until the main window closes.
#include "shell/application_qt.h"
#include "shell/demarrage_qt.h"

int main(int argc, char** argv) {
    virol::tapplication application(argc, argv);
    virol::demarre();
    const int resultat = virol::tapplication::exec();
    virol::detruit_fiches();
    return resultat;
}

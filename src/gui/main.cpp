// The program virol: start-up, then the event loop until the main window closes.
#include "window/application.h"

int main(int argc, char** argv) {
    virol::tapplication application(argc, argv);
    application.demarre();
    return virol::tapplication::exec();
}

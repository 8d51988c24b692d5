// The yardstick of the window's start: a Qt program that shows one empty window with the title
// it is given, then waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    fenetre.resize(640, 480);
    fenetre.show();
    return QApplication::exec();
}

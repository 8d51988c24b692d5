// Start-up of the program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("V.I.R.O.L. "));
    fenetre.resize(623, 483);
    fenetre.show();
    return app.exec();
}

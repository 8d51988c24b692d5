// Holds the text given on its command line on the clipboard, for an end-to-end run to paste
// with Ctrl+V: a path pasted arrives whole, where keystrokes of non-ASCII characters can be lost.
// Prints "pret" once it owns the clipboard; ends when another program takes it, or when killed.
// Usage: presse_papiers TEXTE
#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QApplication::arguments().size() != 2) {
        std::fprintf(stderr, "usage: presse_papiers TEXTE\n");
        return 2;
    }
    QClipboard* presse_papiers = QApplication::clipboard();
    presse_papiers->setText(QApplication::arguments().at(1), QClipboard::Clipboard);
    QObject::connect(presse_papiers, &QClipboard::changed, &app, [presse_papiers](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !presse_papiers->ownsClipboard()) QApplication::quit();
    });
    QTimer::singleShot(0, &app, [presse_papiers] {
        if (!presse_papiers->ownsClipboard()) {
            std::fprintf(stderr, "presse_papiers: the clipboard was not taken\n");
            QApplication::exit(1);
            return;
        }
        std::printf("pret\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}

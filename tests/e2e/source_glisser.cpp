// A drag source for the end-to-end run: a small window that, pressed and dragged, carries the
// file given on its command line to wherever the pointer is released.
// Usage: source_glisser FICHIER
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

class tsource final : public QWidget {
public:
    explicit tsource(const QString& fichier) : fichier_(fichier) {
        setWindowTitle(QStringLiteral("source_glisser"));
        setFixedSize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { presse_ = true; }
    void mouseMoveEvent(QMouseEvent*) override {
        if (!presse_) return;
        presse_ = false;
        auto* donnees = new QMimeData;
        donnees->setUrls({QUrl::fromLocalFile(fichier_)});
        // On the heap, as Qt wants it: the data must outlive exec() until the target has read it.
        auto* glisser = new QDrag(this);
        glisser->setMimeData(donnees);
        // What the driving script waits for before it moves on: the drag begun, a target that
        // takes it under the pointer.
        connect(glisser, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            if (action == Qt::CopyAction) dit("accepted");
        });
        dit("started");
        const Qt::DropAction fait = glisser->exec(Qt::CopyAction);
        dit(fait == Qt::CopyAction ? "deposed" : "refused");
    }

private:
    static void dit(const char* etat) {
        std::printf("%s\n", etat);
        std::fflush(stdout);
    }
    QString fichier_;
    bool presse_ = false;
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QApplication::arguments().size() != 2) {
        std::fprintf(stderr, "usage: source_glisser FICHIER\n");
        return 2;
    }
    tsource source(QApplication::arguments().at(1));
    source.move(900, 50);
    source.show();
    return QApplication::exec();
}

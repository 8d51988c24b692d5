// Drives the modal dialogs and message boxes a GUI test opens: the action runs on the next
// modal widget to appear, from a timer, while the code under test waits in its exec().
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace outils {

// Waits (at most 5 s) for a modal widget other than the one active now, then runs action on it.
inline void sur_modale(const std::function<void(QWidget*)>& action) {
    QPointer<QWidget> avant = QApplication::activeModalWidget();
    auto* minuterie = new QTimer;
    auto depuis = std::make_shared<QElapsedTimer>();
    depuis->start();
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != avant && m->isVisible()) {
            minuterie->stop();
            minuterie->deleteLater();
            action(m);
        } else if (depuis->elapsed() > 5000) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(10);
}

// What a message box showed.
struct tboite_vue {
    bool vue = false;
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList boutons;
};

// Reads the next message box, then presses its button number `bouton` (in the box's order).
inline std::shared_ptr<tboite_vue> lit_message(int bouton = 0) {
    auto vue = std::make_shared<tboite_vue>();
    sur_modale([vue, bouton](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        if (!boite) return;
        vue->vue = true;
        vue->titre = boite->windowTitle();
        vue->texte = boite->text();
        vue->icone = boite->icon();
        QList<QAbstractButton*> boutons = boite->buttons();
        std::sort(boutons.begin(), boutons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : boutons) vue->boutons << b->text().remove(QLatin1Char('&'));
        if (bouton < boutons.size())
            boutons[bouton]->click();
        else
            boite->reject();
    });
    return vue;
}

// Closes every message box that opens while it lives, noting its title and text.
class tguetteur_boites final {
public:
    QStringList titres, textes;

    tguetteur_boites() {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible()) return;
            titres << boite->windowTitle();
            textes << boite->text();
            boite->done(QMessageBox::Ok);
        });
        minuterie_.start(10);
    }

private:
    QTimer minuterie_;
};

}  // namespace outils

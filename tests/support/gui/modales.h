// Drives the modal dialogs and message boxes a GUI test opens. Each helper waits, polling from
// the event loop while the code under test sits in its exec(), until the dialog shows the state
// its action needs; a state that never comes fails the test by name after a generous bound, and
// the dialog then open is closed so that the test ends instead of hanging.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

namespace outils {

// A loaded CI machine may take seconds to show a dialog.
constexpr int borne_attente_ms = 60000;

// The running test function and data row: a wait left over from one row never acts in another.
inline QByteArray essai_courant() {
    QByteArray essai = QTest::currentTestFunction();
    if (const char* ligne = QTest::currentDataTag()) essai.append('/').append(ligne);
    return essai;
}

// A widget ready for a test's keys and clicks: shown and exposed; a message box with its buttons
// laid out (their order is read from their places); a file dialog with its name box.
inline bool prete(QWidget* w) {
    if (w == nullptr || !w->isVisible()) return false;
    if (const QWindow* fenetre = w->windowHandle(); fenetre != nullptr && !fenetre->isExposed()) return false;
    if (const auto* boite = qobject_cast<QMessageBox*>(w)) {
        const QList<QAbstractButton*> boutons = boite->buttons();
        return std::all_of(boutons.begin(), boutons.end(),
                           [](const QAbstractButton* b) { return b->isVisible() && !b->geometry().isEmpty(); });
    }
    if (const auto* d = qobject_cast<QFileDialog*>(w)) {
        const auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return nom != nullptr && nom->isVisible();
    }
    return true;
}

inline void ferme(QWidget* m) {
    if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
    else
        m->close();
}

// Fails the running test, naming what was awaited and the modal widget shown instead, and
// closes that widget: the code under test leaves its exec() and the test goes on to its end.
inline void echec_attente(const QString& attendu) {
    QWidget* m = QApplication::activeModalWidget();
    const QString vu =
        m == nullptr
            ? QStringLiteral("none")
            : QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(m->metaObject()->className()), m->windowTitle());
    const QString message =
        QStringLiteral("waited %1 s for %2; modal widget shown: %3").arg(borne_attente_ms / 1000).arg(attendu, vu);
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    if (m != nullptr) ferme(m);
}

// A wait in progress; annule() drops it.
class tattente final {
public:
    void annule() { finie_ = true; }
    bool finie() const { return finie_; }

private:
    bool finie_ = false;
};

// Runs action once condition holds, polled every 10 ms; fails the test after the bound. Stops
// unseen when the test row that asked ends.
template <class C, class A>
std::shared_ptr<tattente> quand(C condition, A action, const QString& attendu) {
    auto attente = std::make_shared<tattente>();
    auto* minuterie = new QTimer;
    auto depuis = std::make_shared<QElapsedTimer>();
    depuis->start();
    const QByteArray essai = essai_courant();
    QObject::connect(minuterie, &QTimer::timeout, [=]() mutable {
        const auto arrete = [&] {
            attente->annule();
            minuterie->stop();
            minuterie->deleteLater();
        };
        if (attente->finie() || essai_courant() != essai) {
            arrete();
        } else if (condition()) {
            // Stopped first: the action may open a dialog and wait in its exec().
            arrete();
            action();
        } else if (depuis->elapsed() > borne_attente_ms) {
            arrete();
            echec_attente(attendu);
        }
    });
    minuterie->start(10);
    return attente;
}

// Runs action on the next modal widget of type T other than the one active now, once it is
// ready. A modal widget of another type is left alone and, if it stays, fails the test.
template <class T = QWidget>
std::shared_ptr<tattente> sur_modale(const std::type_identity_t<std::function<void(T*)>>& action) {
    QPointer<QWidget> avant = QApplication::activeModalWidget();
    return quand(
        [avant]() mutable {
            // Once closed, the dialog active at the start counts as new when it opens again.
            if (avant && !avant->isVisible()) avant = nullptr;
            QWidget* m = QApplication::activeModalWidget();
            return m != avant && qobject_cast<T*>(m) != nullptr && prete(m);
        },
        [action] {
            QPointer<QWidget> m = QApplication::activeModalWidget();
            action(qobject_cast<T*>(m.data()));
            // A check that failed inside the action left it early: the dialog would wait forever.
            if (QTest::currentTestFailed() && m && m->isVisible()) ferme(m);
        },
        QStringLiteral("a %1 ready for the test").arg(QString::fromLatin1(T::staticMetaObject.className())));
}

// What a message box showed.
struct tboite_vue {
    bool vue = false;
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList boutons;
};

// The box's buttons from left to right.
inline QList<QAbstractButton*> boutons_en_ordre(const QMessageBox* boite) {
    QList<QAbstractButton*> boutons = boite->buttons();
    std::sort(boutons.begin(), boutons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    return boutons;
}

inline void releve(tboite_vue& vue, const QMessageBox* boite) {
    vue.vue = true;
    vue.titre = boite->windowTitle();
    vue.texte = boite->text();
    vue.icone = boite->icon();
    for (const QAbstractButton* b : boutons_en_ordre(boite)) vue.boutons << b->text().remove(QLatin1Char('&'));
}

// Reads the next message box, then presses its button number `bouton` (from the left), or
// closes it when there is no such button.
inline std::shared_ptr<tboite_vue> lit_message(int bouton = 0) {
    auto vue = std::make_shared<tboite_vue>();
    sur_modale<QMessageBox>([vue, bouton](QMessageBox* boite) {
        releve(*vue, boite);
        const QList<QAbstractButton*> boutons = boutons_en_ordre(boite);
        if (bouton < boutons.size())
            boutons[bouton]->click();
        else
            boite->reject();
    });
    return vue;
}

// Closes every message box that opens while it lives, once it is ready, noting its title and text.
class tguetteur_boites final {
public:
    QStringList titres, textes;

    tguetteur_boites() {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!prete(boite)) return;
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

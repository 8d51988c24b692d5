// Scripted choosers that stand for the user in the GUI tests: they answer the unsaved-changes
// question and the file dialogs without opening anything.
#pragma once

#include "window/choix.h"

#include <QString>

#include <deque>
#include <optional>

namespace outils {

// Answers the question from a script and counts it; a question past the script's end is a
// cancel, and so is every file dialog unless a derived chooser answers it.
class tchoix_script : public virol::tchoix {
public:
    std::deque<virol::reponse> reponses;
    int questions = 0;

    virol::reponse question(QWidget*, const QString&, const QString&) override {
        ++questions;
        if (reponses.empty()) return virol::reponse::annuler;
        const virol::reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    std::optional<QString> fichier_a_ouvrir(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> fichier_a_enregistrer(QWidget*, const QString&) override { return std::nullopt; }
};

// Never asks to save; opens and saves the paths the test names. With vide_annule an empty path
// is a cancelled dialog, else it is handed to the command as it is.
class tchoix_fichier final : public virol::tchoix {
public:
    explicit tchoix_fichier(bool vide_annule) : vide_annule_(vide_annule) {}

    QString a_ouvrir, a_enregistrer;

    virol::reponse question(QWidget*, const QString&, const QString&) override { return virol::reponse::non; }
    std::optional<QString> fichier_a_ouvrir(QWidget*, const QString&) override { return chemin(a_ouvrir); }
    std::optional<QString> fichier_a_enregistrer(QWidget*, const QString&) override { return chemin(a_enregistrer); }

private:
    std::optional<QString> chemin(const QString& c) const {
        if (vide_annule_ && c.isEmpty()) return std::nullopt;
        return c;
    }
    bool vide_annule_;
};

}  // namespace outils

// The message pane Memo1 and the status bar's text, each observing the document: after a
// rebuild the pane holds the report's sentences, and the status text the graph's when the
// rebuild built one.
#pragma once

#include "model/modele.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace virol {

class tvolet_messages final : public QPlainTextEdit, public tobservateur_modele {
    Q_OBJECT
public:
    tvolet_messages(const tmodele& modele, QWidget* parent);
    ~tvolet_messages() override;
    void modele_reconstruit() override;

private:
    const tmodele& modele_;
};

class ttexte_statut final : public QLabel, public tobservateur_modele {
    Q_OBJECT
public:
    ttexte_statut(const tmodele& modele, QWidget* parent);
    ~ttexte_statut() override;
    void modele_reconstruit() override;
    // A model cleared or read: the text of the one closed goes with it.
    void entrees_remplacees() override;

signals:
    // The graph's status, for the bar's tooltip.
    void statut_change(const QString& statut);

private:
    const tmodele& modele_;
};

}  // namespace virol

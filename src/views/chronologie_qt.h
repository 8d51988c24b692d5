// The chronology control: paints the chronology chart of a document at its own size, again
// after each rebuild that built a graph.
#pragma once

#include "model/modele.h"
#include "platform/canvas.h"

#include <QWidget>

namespace virol {

class Tchronologie : public QWidget, public tobservateur_modele {
    Q_OBJECT
public:
    Tchronologie(QWidget* parent, const tmodele& modele);
    ~Tchronologie() override;
    void modele_reconstruit() override;

    // The chart at the control's width and height on any canvas (the clipboard's too).
    void dessine(canvas& c) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const tmodele& modele_;
};

}  // namespace virol

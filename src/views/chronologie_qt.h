// The chronology control: paints the chronology chart at its own size.
#pragma once

#include "platform/canvas.h"

#include <QWidget>

namespace virol {

class tgraphe;
class tgrille;

class Tchronologie : public QWidget {
    Q_OBJECT
public:
    Tchronologie(QWidget* parent, const tgraphe* graphe, const tgrille* grille);

    // The chart at the control's width and height on any canvas (the clipboard's too).
    void dessine(canvas& c) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const tgraphe* graphe_;
    const tgrille* grille_;
};

}  // namespace virol

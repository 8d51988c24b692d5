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
    // The tooltip of the bar on the row at a point: the element, then its name; empty off the
    // bars' rows and for an unnamed element.
    QString bulle_en(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    const tmodele& modele_;
};

}  // namespace virol

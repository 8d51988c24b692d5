// Form pieces shared by the windows: a panel with a lowered inner bevel inside a raised outer one,
// a child that fills its client area and an optional child docked to its bottom, labels, and a
// group box.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QWidget>

namespace virol {

class tpanneau : public QWidget {
    Q_OBJECT
public:
    static constexpr int bordure = 2;  // two one-pixel bevels

    explicit tpanneau(QWidget* parent = nullptr);

    void remplit_avec(QWidget* w);
    // The bottom child keeps its height when the panel is resized, as far as there is room.
    void ancre_en_bas(QWidget* w, int hauteur);
    void fixe_hauteur_bas(int hauteur);
    int hauteur_bas() const { return hauteur_bas_; }
    QRect client() const;

signals:
    void redimensionne();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();

    QWidget* remplissage_ = nullptr;
    QWidget* bas_ = nullptr;
    int hauteur_bas_ = 0;
};

// Swallows the tooltip events of a control whose own tooltip display is off, so that
// neither it nor its parent shows the text it carries.
class tsans_bulle final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};

// A group box whose etched frame runs through the middle of its caption, the caption written
// over it at x = 8: children placed at their design positions sit inside the frame, as they
// were laid out for, whatever the style's own group box looks like.
class tcadre_groupe final : public QGroupBox {
    Q_OBJECT
public:
    tcadre_groupe(const QString& titre, QWidget* parent);

    // The frame's top line, below the top of the box.
    int haut_du_cadre() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A label at its design position, sized to its text.
QLabel* etiquette(QWidget* parent, const QString& texte, int x, int y);

}  // namespace virol

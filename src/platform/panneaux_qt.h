// Form pieces shared by the windows: a panel with a lowered inner bevel inside a raised outer one,
// a child that fills its client area and an optional child docked to its bottom, and labels.
#pragma once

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

// A label at its design position, sized to its text.
QLabel* etiquette(QWidget* parent, const QString& texte, int x, int y);

}  // namespace virol

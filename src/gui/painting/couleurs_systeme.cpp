/*
 * Each call reads the application's current palette or font and converts it to the canvas types;
 * nothing is kept, so a changed desktop theme shows at the next drawing.
 */
#include "painting/couleurs_systeme.h"

#include "painting/canvas_qt.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>

#include <cmath>

namespace virol {

namespace {

// With no class name this is the general palette, otherwise the one set for that widget class.
tcouleur de(QPalette::ColorRole role, const char* classe = nullptr) {
    return de_qcolor(QApplication::palette(classe).color(QPalette::Active, role));
}

}  // namespace

tcouleur couleur_surbrillance() { return de(QPalette::Highlight); }
tcouleur couleur_texte_surbrillance() { return de(QPalette::HighlightedText); }
tcouleur couleur_texte_fenetre() { return de(QPalette::WindowText); }
tcouleur couleur_menu() { return de(QPalette::Window, "QMenu"); }
tcouleur couleur_texte_menu() { return de(QPalette::WindowText, "QMenu"); }
tcouleur couleur_face_bouton() { return de(QPalette::Button); }
tcouleur couleur_fond_liste() { return de(QPalette::Base); }

tpolice police_bureau(tcouleur couleur) {
    tpolice p;
    p.nom = "MS Sans Serif";
    const qreal points = QApplication::font().pointSizeF();
    // pointSizeF() is -1 for a font sized in pixels, hence the fallback to 8; 9.5 points rounds to
    // 10.
    p.taille = points > 0 ? static_cast<std::int32_t>(std::lround(points)) : 8;
    p.couleur = couleur;
    return p;
}

}  // namespace virol

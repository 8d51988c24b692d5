/*
 * Stacks endpoints into vertices, joins vertices with edges, and gives both their frame, drawing,
 * movement and connection points. A vertex is placed by its first endpoint: the other disks follow
 * downwards at half of pas, and frame, outline and edge ends are computed from that same spacing,
 * so a change to one must be made in the others. An edge has no coordinates; it asks its two
 * vertices for theirs each time, so moving a vertex moves its edges.
 */
#include "graph/noeuds.h"

#include "engine/bornes.h"
#include "graph/fleche.h"
#include "graph/reglages_graphe.h"
#include "platform/calcul_controle.h"

#include <algorithm>

namespace virol {

namespace {

std::string deux_premiers(std::string_view nom) { return std::string(nom.substr(0, 2)); }

// Vertex names are upper case; lower-case letters only come from loose callers.
std::string en_majuscule(std::string nom) {
    // Only the first character is raised, so "a-" becomes "A-"; the second is kept as given.
    if (!nom.empty() && nom[0] >= 'a' && nom[0] <= 'z') nom[0] = static_cast<char>(nom[0] - 'a' + 'A');
    return nom;
}

std::uint32_t indice_du_nom(std::string_view nom) {
    return est_borne(nom) ? static_cast<std::uint32_t>(indice_de_borne(nom)) : tborne::sans_indice;
}

trect reunion(const trect& a, const trect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

// ---- tsommet ----

tsommet::tsommet(std::int32_t x, std::int32_t y, std::string_view nom) {
    std::string n = en_majuscule(deux_premiers(nom));
    // Taken before the next line moves n into the endpoint.
    const std::uint32_t i = indice_du_nom(n);
    bornes_.push_back({x, y, std::move(n), i});
}

// Shrinking to one endpoint keeps the vector's capacity, so refilling the stack up to its former
// size allocates nothing. On an empty vertex, resize creates the endpoint that front() then needs.
void tsommet::recommence(std::string_view nom, std::uint32_t indice) {
    marque = -1;
    // The first endpoint's object is kept, its name rewritten in place.
    bornes_.resize(1);
    tborne& b = bornes_.front();
    b.x = 0;
    b.y = 0;
    b.indice = indice;
    if (nom.size() >= 2 && b.nom.size() == 2) {
        b.nom[0] = nom[0];
        b.nom[1] = nom[1];
    } else {
        b.nom.assign(nom.substr(0, 2));
    }
}

// The returned position is the one indice_borne, borne and sortie work with.
int tsommet::ajoute_borne(std::int32_t x, std::int32_t y, std::string_view nom) {
    bornes_.push_back({x, y, deux_premiers(nom), indice_du_nom(nom)});
    return nb_bornes() - 1;
}

// A position out of range is ignored. Later endpoints move down one place, so positions obtained
// earlier no longer hold for them.
void tsommet::retire_borne(int indice) {
    if (indice >= 0 && indice < nb_bornes()) bornes_.erase(bornes_.begin() + indice);
}

// The search normalises its argument as the constructor does: "a-" finds "A-". The first match
// wins, and -1 means none.
int tsommet::indice_borne(std::string_view nom) const {
    const std::string cherche = en_majuscule(deux_premiers(nom));
    for (int i = 0; i < nb_bornes(); ++i)
        if (bornes_[static_cast<std::size_t>(i)].nom == cherche) return i;
    return -1;
}

std::string tsommet::noms() const {
    std::string s;
    for (const auto& b : bornes_) s += b.nom;
    return s;
}

// The first and last disk centres are averaged: with pas 100, three endpoints from y = 0 lie at 0,
// 50 and 100, giving 50. The stack must not be empty, which entree and sortie check first.
std::int32_t tsommet::milieu_y() const {
    const std::int32_t pas = reglages().pas;
    // In 64 bits: a vertex moved near the end of the range would overflow 2y.
    return static_cast<std::int32_t>(
        (2 * static_cast<std::int64_t>(bornes_.front().y) + static_cast<std::int64_t>(pas / 2) * (nb_bornes() - 1)) /
        2);
}

trect tsommet::cadre() const {
    if (bornes_.empty()) return {};
    const std::int32_t demi = reglages().pas / 2;
    const auto& p = bornes_.front();
    // With pas 100, one endpoint at 0, 0 gives -49, -49, 49, 49; a second one only lowers the
    // bottom to 99.
    return {p.x - demi + 1, p.y - demi + 1, p.x + demi - 1, p.y + (nb_bornes() - 1) * demi + demi - 1};
}

void tsommet::dessine(canvas& c, const treglages_graphe& r) const {
    if (bornes_.empty()) return;
    const std::int32_t rayon = r.rayon;

    c.police.couleur = r.couleur;
    c.police.nom = "Arial";
    c.police.taille = rayon > 0 ? rayon : 4;
    if (!r.grands_libelles) c.police.taille /= 2;

    // In the fit view a letter can be millions of units high: a vertex moved near the end of
    // the range would wrap, so each sum is checked and the drawing abandoned instead.
    const auto plus = somme_controlee;
    const auto moins = difference_controlee;
    const std::int32_t x = bornes_.front().x;
    const std::int32_t y0 = bornes_.front().y;
    std::int32_t y = y0;
    for (const auto& b : bornes_) {
        c.brosse.couleur = r.couleur;
        c.brosse.style = style_brosse::plein;
        c.ellipse(moins(x, rayon), moins(y, rayon), plus(x, rayon), plus(y, rayon));

        // Only the first character is drawn, so "A-" shows as "A", centred above its disk.
        const std::string_view lettre = std::string_view(b.nom).substr(0, 1);
        const std::int32_t w = c.largeur_texte(lettre);
        const std::int32_t h = c.hauteur_texte(lettre);
        const std::int32_t lx = moins(x, w / 2);
        const std::int32_t ly = moins(moins(y, rayon), h);
        c.brosse.style = style_brosse::vide;
        if (r.halo) {
            // A white outline keeps the letter readable over the edges that cross it.
            c.police.couleur = blanc;
            for (std::int32_t dx = -1; dx <= 1; ++dx)
                for (std::int32_t dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0) c.ecrit(plus(lx, dx), plus(ly, dy), lettre);
            c.police.couleur = r.couleur;
        }
        c.ecrit(lx, ly, lettre);
        y = plus(y, r.pas / 2);
    }

    if (nb_bornes() > 1) {
        c.brosse.style = style_brosse::vide;
        // The outline reaches pas / 4 to each side, exactly where entree and sortie attach edges.
        // With pas 100, rayon 10 and two endpoints from y0 = 0 it runs from -30 to 80, centred on
        // 25 as milieu_y is.
        c.ellipse(moins(x, r.pas / 4), plus(moins(y0, r.pas / 2), produit_controle(2, rayon)), plus(x, r.pas / 4),
                  moins(plus(y0, produit_controle(nb_bornes(), r.pas / 2)), produit_controle(2, rayon)));
    }
}

void tsommet::deplace(std::int32_t dx, std::int32_t dy) {
    for (auto& b : bornes_) {
        b.x += dx;
        b.y += dy;
    }
}

tpoint tsommet::entree() const {
    if (bornes_.empty()) return {};
    const auto& p = bornes_.front();
    if (nb_bornes() == 1) return {p.x, p.y};
    return {p.x - reglages().pas / 4, milieu_y()};
}

tpoint tsommet::sortie(std::int32_t indice) const {
    if (bornes_.empty()) return {};
    const auto& p = bornes_.front();
    // Edges always leave a vertex as a whole; a given endpoint is its own disk.
    if (indice >= 0 && indice < nb_bornes()) {
        const auto& b = bornes_[static_cast<std::size_t>(indice)];
        // The stored y leaves out the place in the stack, so it is added here; this matches the
        // drawn disk as long as all endpoints store the same position.
        return {b.x, b.y + indice * (reglages().pas / 2)};
    }
    if (nb_bornes() == 1) return {p.x, p.y};
    return {p.x + reglages().pas / 4, milieu_y()};
}

// ---- ttrait ----

ttrait::ttrait(tsommet* d, tsommet* a, std::int32_t i, bool l) : depart(d), arrivee(a), indice_depart(i), large(l) {}

trect ttrait::cadre() const {
    // With one end missing the frame is that of the other, though dessine then draws nothing.
    if (depart && arrivee) return reunion(depart->cadre(), arrivee->cadre());
    if (depart) return depart->cadre();
    if (arrivee) return arrivee->cadre();
    return {};
}

void ttrait::dessine(canvas& c, const treglages_graphe& r) const {
    if (!depart || !arrivee) return;
    c.stylo.couleur = r.couleur;
    c.stylo.style = style_stylo::plein;
    c.stylo.mode = mode_stylo::copie;
    c.brosse.couleur = r.couleur;
    c.brosse.style = style_brosse::plein;

    const tpoint p = depart->sortie(indice_depart);
    const tpoint q = arrivee->entree();
    if (large)
        dessine_fleche(c, p.x, p.y, q.x, q.y, 3 * r.rayon);
    else
        c.ligne(p.x, p.y, q.x, q.y);
}

void ttrait::deplace(std::int32_t dx, std::int32_t dy) {
    if (depart) depart->deplace(dx, dy);
    if (arrivee) arrivee->deplace(dx, dy);
}

// An edge is entered where its departure vertex is, and left from its arrival vertex.
tpoint ttrait::entree() const { return depart ? depart->entree() : tpoint{}; }

tpoint ttrait::sortie(std::int32_t indice) const { return arrivee ? arrivee->sortie(indice) : tpoint{}; }

}  // namespace virol

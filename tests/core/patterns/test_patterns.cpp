// The pattern catalogue and its pictures, on the recording canvas: exact geometry, the
// catalogue's strings and groups, and the agreement of every picture with its templates.
#include "patterns/peintre_patron.h"
#include "patterns/table_patrons.h"
#include "platform/canvas_enregistreur.h"

#include <QtTest>

#include <array>
#include <map>
#include <set>
#include <vector>

using namespace virol;

namespace {

using targs = std::vector<std::int32_t>;

// Draws patterns on a canvas that records its calls, then judges the record: exact coordinates,
// fonts and colours in some tests, meaning in the last one. There lit_image turns the calls back
// into points, rings, links and arcs, relations_du_modele reads the matching template, and both
// fill a trelations that is closed before the two are compared, so different ways of saying the
// same thing agree. The remaining tests hold the catalogue's strings, groups and menu labels to
// expected values. Rectangles are written left, top, right, bottom, whereas dessine_patron takes
// top before left.
canvas_enregistreur dessin(int numero, trect r, std::string_view libelles = "", tcouleur couleur = noir) {
    canvas_enregistreur c;
    dessine_patron(static_cast<std::uint8_t>(numero), c, r.top, r.left, r.right, r.bottom, libelles, couleur);
    return c;
}

QList<int> liste(const targs& a) { return QList<int>(a.begin(), a.end()); }

// Keeps the coordinates of one kind of call, in drawing order, so that geometry can be compared
// apart from pens, brushes and fonts.
std::vector<targs> arguments(const canvas_enregistreur& c, operation op) {
    std::vector<targs> r;
    for (const auto& a : c.de_type(op)) r.push_back(a.args);
    return r;
}

// Relations between four endpoints, 0 = a-, 1 = a+, 2 = b-, 3 = b+: le for "before or at the
// same time", lt for "strictly before", closed under composition.
struct trelations {
    // Indexed [p][q] for p before q. A strict relation is entered in both tables, so lt stays a
    // part of le, and ferme relies on that when it combines them.
    std::array<std::array<bool, 4>, 4> le{}, lt{};

    void ajoute(int p, int q, std::string_view marque) {
        // Equality is held as "before or at the same time" in both directions, with nothing
        // strict.
        if (marque == "==") {
            le[p][q] = le[q][p] = true;
        } else {
            le[p][q] = true;
            if (marque == "<<") lt[p][q] = true;
        }
    }
    void ferme() {
        // Each endpoint is at the same time as itself. Setting this for both sides keeps a
        // diagonal filled through an equality on one side only from showing up as a difference.
        for (int i = 0; i < 4; ++i) le[i][i] = true;
        // One sweep may use a relation before another has been derived, so sweeps go on until
        // nothing changes. Flags only turn from false to true, so this must end.
        for (bool change = true; change;) {
            change = false;
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < 4; ++k)
                    for (int j = 0; j < 4; ++j) {
                        const bool le_ij = le[i][k] && le[k][j];
                        // One strict leg makes the whole strict: a-<<a+ with a+<=b- gives a-<<b-,
                        // while two weak legs give only a weak relation.
                        const bool lt_ij = (lt[i][k] && le[k][j]) || (le[i][k] && lt[k][j]);
                        if (le_ij && !le[i][j]) le[i][j] = change = true;
                        if (lt_ij && !lt[i][j]) lt[i][j] = change = true;
                    }
        }
    }
    // Lists the relations for a failure message, showing a pair as strict when it is in both
    // tables.
    QString texte() const {
        static const char* noms[] = {"a-", "a+", "b-", "b+"};
        QStringList s;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != j && le[i][j]) s << QString("%1%2%3").arg(noms[i], lt[i][j] ? "<<" : "<=", noms[j]);
        return s.join(' ');
    }
};

// Packs element and side: a gives 0, b gives 2, and + adds 1, so b+ is 3. Here a start is the even
// number and halving gives the element.
int borne(std::string_view nom) { return (nom[0] == 'a' ? 0 : 2) + (nom[1] == '+' ? 1 : 0); }

// A template's chains, read from the catalogue's own text with a and b put back.
trelations relations_du_modele(std::string_view modele) {
    trelations r;
    std::size_t i = 0;
    while (i + 2 <= modele.size()) {
        // Spaces separate chains, and the next endpoint read starts a new one unrelated to the
        // last.
        if (modele[i] == ' ') {
            ++i;
            continue;
        }
        int p = borne(modele.substr(i, 2));
        i += 2;
        // Each further link takes four characters, a mark and an endpoint. In "a-<<b-<=a+" the
        // first step, at index 2, reads "<<" and "b-", the second, at 6, reads "<=" and "a+".
        while (i + 4 <= modele.size() && modele[i] != ' ') {
            const int q = borne(modele.substr(i + 2, 2));
            r.ajoute(p, q, modele.substr(i, 2));
            // The end of this link begins the next one, so a chain relates neighbours and leaves
            // the rest to ferme.
            p = q;
            i += 4;
        }
    }
    return r;
}

// A lone disc holds one index and a ring the two points it surrounds, so a link can treat both
// alike and relate each point of one node to each of the next.
struct tnoeud_image {
    std::int32_t x;
    std::vector<int> points;  // indices 0..3 of the picture's points
};

// What a picture says, read back from the calls it made: discs are the points in drawing order,
// empty ellipses the rings, lines the links (with every point or ring they pass), and a pie
// closes an arrow drawn over the line just before it.
struct tlecture {
    std::array<tpoint, 4> points{};
    std::vector<std::array<int, 2>> anneaux;
    std::vector<std::array<int, 2>> strictes, larges;  // pairs of point indices, left to right
    std::vector<std::array<int, 2>> arcs;
    // Empty when the picture could be read. A later problem replaces an earlier one, and the other
    // fields mean nothing once it is set.
    QString erreur;
};

// Reads in two passes. Arrows and arcs are matched to points at once, so the discs must come
// before them in the record; plain lines and ring boxes are set aside until the points are known.
tlecture lit_image(const canvas_enregistreur& c) {
    tlecture l;
    int nb_points = 0;
    std::vector<trect> boites_anneaux;
    std::vector<std::array<tpoint, 2>> traits;
    std::set<std::pair<int, int>> fleches;
    auto point_en = [&](tpoint p) {
        for (int k = 0; k < 4; ++k)
            if (l.points[static_cast<std::size_t>(k)] == p) return k;
        return -1;
    };
    for (std::size_t i = 0; i < c.appels.size(); ++i) {
        const tappel& a = c.appels[i];
        // The brush tells the two uses of an ellipse apart: filled for a disc, hollow for a ring.
        if (a.op == operation::ellipse && a.brosse.style == style_brosse::plein) {
            if (nb_points == 4)
                l.erreur = "more than four discs";
            else
                l.points[static_cast<std::size_t>(nb_points++)] = {(a.args[0] + a.args[2]) / 2,
                                                                   (a.args[1] + a.args[3]) / 2};
        } else if (a.op == operation::ellipse) {
            boites_anneaux.push_back({a.args[0], a.args[1], a.args[2], a.args[3]});
        } else if (a.op == operation::trace_a) {
            // A line is an arrow's shaft only when the very next call is a pie; the bound stops
            // the look ahead at the last call.
            const bool fleche = i + 1 < c.appels.size() && c.appels[i + 1].op == operation::secteur;
            const tpoint de{a.args[0], a.args[1]}, vers{a.args[2], a.args[3]};
            if (!fleche) {
                traits.push_back({de, vers});
                continue;
            }
            const auto& s = c.appels[i + 1].args;
            // The pie's box is centred on the arrow's tip: for the box 63, 48, 87, 72 the centre
            // is (75, 60), which must be where the line ends.
            if (tpoint{(s[0] + s[2]) / 2, (s[1] + s[3]) / 2} != vers) l.erreur = "arrow head away from its line's end";
            const int p = point_en(de), q = point_en(vers);
            if (p < 0 || q < 0 || de.x >= vers.x)
                l.erreur = "arrow not from a point to a point further right";
            else
                fleches.insert({p, q});
        } else if (a.op == operation::arc) {
            // The first four arguments of an arc are its box; the last four are the points where
            // it starts and stops.
            const int p = point_en({a.args[4], a.args[5]}), q = point_en({a.args[6], a.args[7]});
            if (p < 0 || q < 0)
                l.erreur = "arc not between two points";
            else
                l.arcs.push_back({p, q});
        }
    }
    if (nb_points != 4) l.erreur = "fewer than four discs";
    // Rings hold the points inside their box.
    std::vector<tnoeud_image> anneaux;
    for (const trect& b : boites_anneaux) {
        tnoeud_image n{(b.left + b.right) / 2, {}};
        for (int k = 0; k < 4; ++k) {
            const tpoint p = l.points[static_cast<std::size_t>(k)];
            // For pattern 1 the ring 40, 25, 80, 95 has its centre at x = 60 and holds the discs
            // at (60, 45) and (60, 75), both strictly between top and bottom.
            if (p.x == n.x && p.y > b.top && p.y < b.bottom) n.points.push_back(k);
        }
        if (n.points.size() != 2)
            l.erreur = "a ring around other than two points";
        else
            l.anneaux.push_back({n.points[0], n.points[1]});
        // Added even after an error, so that anneaux[k] always belongs to boites_anneaux[k], which
        // the search for a link's ends relies on.
        anneaux.push_back(n);
    }
    // The edges count as inside, because a link stops on the ring's border: at x = 80 for a ring
    // from 40 to 80.
    auto dans = [](const trect& b, tpoint p) {
        return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
    };
    for (const auto& t : traits) {
        if (t[0].x >= t[1].x) l.erreur = "a link not drawn left to right";
        // The nodes along the line: its ends (a point or a ring's edge) and the points it passes.
        std::vector<tnoeud_image> noeuds;
        for (const tpoint& bout : t) {
            // An end lying on a disc is left to the loop over the points below, which would
            // otherwise enter it a second time.
            if (point_en(bout) >= 0) continue;
            bool trouve = false;
            for (std::size_t k = 0; k < boites_anneaux.size(); ++k)
                if (dans(boites_anneaux[k], bout)) {
                    noeuds.push_back(anneaux[k]);
                    trouve = true;
                }
            if (!trouve) l.erreur = "a link ending on nothing";
        }
        for (int k = 0; k < 4; ++k) {
            const tpoint p = l.points[static_cast<std::size_t>(k)];
            // The cross product is zero when the point lies on the line's direction. It is
            // computed in 64 bits since a product of two 32-bit differences may not fit in 32.
            const std::int64_t croix =
                std::int64_t(t[1].x - t[0].x) * (p.y - t[0].y) - std::int64_t(t[1].y - t[0].y) * (p.x - t[0].x);
            if (croix == 0 && p.x >= t[0].x && p.x <= t[1].x) noeuds.push_back({p.x, {k}});
        }
        // From left to right is from earlier to later, so after sorting each node comes before the
        // next in time.
        std::sort(noeuds.begin(), noeuds.end(), [](const auto& u, const auto& v) { return u.x < v.x; });
        // Only neighbouring nodes are related; longer relations follow when the result is closed.
        // Writing k + 1 < size also copes with an empty list, where size - 1 would wrap.
        for (std::size_t k = 0; k + 1 < noeuds.size(); ++k)
            for (int p : noeuds[k].points)
                for (int q : noeuds[k + 1].points) {
                    // An arrow over a link weakens it from "<<" to "<=". Erasing it marks it as
                    // used, so that what is left in the set lies over no link.
                    if (fleches.erase({p, q}))
                        l.larges.push_back({p, q});
                    else
                        l.strictes.push_back({p, q});
                }
    }
    // An arrow over no link still says what it says.
    for (const auto& [p, q] : fleches) l.larges.push_back({p, q});
    return l;
}

}  // namespace

class test_patterns : public QObject {
    Q_OBJECT
private slots:
    void catalogue_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("rang");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QString>("variante");
        // The first four characters say which element holds each of the picture's points: here "."
        // has points 0 and 2, ":" has 1 and 3. The chains of the template come after them.
        QTest::newRow("1, alone") << 1 << 0 << 1 << ".:.:.-==:-<<.+==:+";
        QTest::newRow("4, second") << 4 << 1 << 2 << ":..::-<<.-<<.+==:+";
        QTest::newRow("9, first") << 9 << 0 << 6 << "..::.-<<.+<<:-<<:+";
        QTest::newRow("9, last") << 9 << 5 << 6 << "::..:-<<:+<<.-<<.+";
        QTest::newRow("11, second") << 11 << 1 << 4 << ".:.:.-<<:-<=.+<<:+";
        QTest::newRow("16, strict") << 16 << 0 << 2 << ".:.:.-<=:-<=.+<=:+  .-<<.+  :-<<:+";
        QTest::newRow("35, baba first") << 35 << 0 << 2 << ":.:..-<<:+<<.+  :-<<:+";
        QTest::newRow("38, last") << 38 << 1 << 2 << ".:.::-<=.+<=:+  .-<<.+  :-<<:+";
        // A rank of -1 checks the number of variants and no text.
        for (int n : {6, 7, 17, 28, 30}) QTest::addRow("%d, alone", n) << n << -1 << 1 << "";
    }
    void catalogue() {
        QFETCH(int, numero);
        QFETCH(int, rang);
        QFETCH(int, nombre);
        QFETCH(QString, variante);
        const auto& v = variantes(numero);
        QCOMPARE(int(v.size()), nombre);
        if (rang >= 0) QCOMPARE(QString::fromStdString(v[static_cast<std::size_t>(rang)]), variante);
    }

    void ensemble_du_catalogue() {
        std::size_t total = 0;
        for (int n = 1; n <= nb_patrons; ++n) {
            const auto& v = variantes(n);
            // Two "." and two ":" can be placed on four points in 4! / (2! 2!) = 6 ways, and the
            // variants of a pattern must differ in placement, so six is the ceiling.
            QVERIFY(!v.empty() && v.size() <= 6);
            total += v.size();
            std::set<std::string> formes;
            for (const auto& s : v) {
                const std::string forme = s.substr(0, 4);
                QCOMPARE(std::count(forme.begin(), forme.end(), '.'), 2);
                QCOMPARE(std::count(forme.begin(), forme.end(), ':'), 2);
                formes.insert(forme);
            }
            QCOMPARE(formes.size(), v.size());  // each variant puts the elements elsewhere
        }
        QCOMPARE(total, std::size_t(82));
        // Numbers on either side of the table give an empty list, so callers can ask without
        // checking the range first.
        QVERIFY(variantes(0).empty());
        QVERIFY(variantes(39).empty());
        QVERIFY(&variantes(9) == &variantes(9));  // built once
    }

    void lecture_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("rang");
        QTest::addColumn<QString>("lettres");
        QTest::addColumn<QString>("libelles");
        QTest::addColumn<QString>("declaration");
        // The first letter replaces "." and the second ":". The variant ":..::-<<.-<<.+==:+" read
        // with C and F gives the labels FCCF and the declaration F-<<C-<<C+==F+.
        QTest::newRow("4") << 4 << 1 << "CF"
                           << "FCCF"
                           << "F-<<C-<<C+==F+";
        QTest::newRow("10") << 10 << 1 << "CF"
                            << "FCCF"
                            << "F-<=C-<<C+<<F+";
        QTest::newRow("11") << 11 << 1 << "AB"
                            << "ABAB"
                            << "A-<<B-<=A+<<B+";
        QTest::newRow("16") << 16 << 0 << "AB"
                            << "ABAB"
                            << "A-<=B-<=A+<=B+  A-<<A+  B-<<B+";
    }
    void lecture() {
        QFETCH(int, numero);
        QFETCH(int, rang);
        QFETCH(QString, lettres);
        QFETCH(QString, libelles);
        QFETCH(QString, declaration);
        const auto l = lit_variante(variantes(numero)[static_cast<std::size_t>(rang)], lettres[0].toLatin1(),
                                    lettres[1].toLatin1());
        QCOMPARE(QString::fromStdString(l.libelles), libelles);
        QCOMPARE(QString::fromStdString(l.declaration), declaration);
    }

    void lecture_courte() {
        // Shorter than the four placement characters: what is there is still turned into letters,
        // and the declaration is empty.
        const auto l = lit_variante(".:", 'A', 'B');
        QCOMPARE(l.libelles, std::string("AB"));
        QCOMPARE(l.declaration, std::string());
    }

    void groupes() {
        // attendu is the pattern the next group must begin with. Group 7 begins at 9 and has 8
        // patterns, so group 8 must begin at 17; ending on nb_patrons + 1 shows that the groups
        // cover the table without gap or overlap.
        int attendu = 1;
        for (int g = 1; g <= nb_groupes; ++g) {
            QCOMPARE(premier_patron(g), attendu);
            QVERIFY(nombre_patrons(g) >= 1);
            for (int n = premier_patron(g); n < premier_patron(g) + nombre_patrons(g); ++n)
                QCOMPARE(groupe_patron(n), g);
            attendu += nombre_patrons(g);
        }
        QCOMPARE(attendu, nb_patrons + 1);
        QCOMPARE(groupe_patron(0), 0);
        QCOMPARE(groupe_patron(39), 0);
        QCOMPARE(premier_patron(7), 9);
        QCOMPARE(nombre_patrons(7), 8);
        QCOMPARE(groupe_patron(12), 7);
    }

    void libelles_du_menu_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("libelle");
        // The letter stands for the group and the digit for the place in it, counted from 1:
        // pattern 12 in the group that starts at 9 is G4. A group of one pattern, such as A or H,
        // has no digit.
        const std::pair<int, const char*> t[] = {{1, "A"},   {2, "B1"},  {3, "B2"},  {6, "D"},  {8, "F"},
                                                 {9, "G1"},  {12, "G4"}, {16, "G8"}, {17, "H"}, {30, "M3"},
                                                 {35, "O1"}, {38, "O4"}, {0, ""},    {39, ""}};
        for (const auto& [n, s] : t) QTest::addRow("%d", n) << n << s;
    }
    void libelles_du_menu() {
        QFETCH(int, numero);
        QFETCH(QString, libelle);
        QCOMPARE(QString::fromStdString(libelle_menu(numero)), libelle);
    }

    // The picture of 180 x 120: U = V = 30, r = 4, rows at 45, 60 and 75.
    void image_du_patron_1() {
        const auto c = dessin(1, {0, 0, 180, 120}, "ABAB");
        const std::vector<targs> ellipses = arguments(c, operation::ellipse);
        // A disc centred on (60, 45) with r = 4 spans 56 to 64 and 41 to 49. The four discs come
        // first, then the two rings, and the link fills the gap between the rings, from 80 to 100.
        const std::vector<targs> attendues = {{56, 41, 64, 49},   {56, 71, 64, 79}, {116, 41, 124, 49},
                                              {116, 71, 124, 79}, {40, 25, 80, 95}, {100, 25, 140, 95}};
        QCOMPARE(ellipses, attendues);
        const auto e = c.de_type(operation::ellipse);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(e[static_cast<std::size_t>(k)].brosse.style, k < 4 ? style_brosse::plein : style_brosse::vide);
        QCOMPARE(arguments(c, operation::trace_a), (std::vector<targs>{{80, 60, 100, 60}}));
        // Letters of 8 points (5 wide, 10 high here): above the upper discs, below the lower ones.
        const auto lettres = c.de_type(operation::ecrit);
        QCOMPARE(int(lettres.size()), 4);
        // Half of the width 5 is 2 in whole numbers, so a letter over x = 60 starts at 58. The
        // upper one ends on its disc's top, 31 + 10 = 41, and the lower one starts on its disc's
        // bottom, 79.
        const std::vector<targs> places = {{58, 31}, {58, 79}, {118, 31}, {118, 79}};
        for (std::size_t k = 0; k < 4; ++k) {
            QCOMPARE(lettres[k].args, places[k]);
            QCOMPARE(lettres[k].texte, std::string(1, "ABAB"[k]));
            QCOMPARE(lettres[k].police.nom, std::string("Arial"));
            QCOMPARE(lettres[k].police.taille, 8);
            QCOMPARE(lettres[k].brosse.style, style_brosse::vide);
        }
    }

    // The lines of pattern 6 start q = 4.5 r, halves to even, right of column 4.
    void ecart_q_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        // Column 4 is at a third of the width: 60, 42 and 14 in these rows. Adding q gives 78, 56
        // and 18; the 13.5 of r = 3 goes up to 14 and the 4.5 of r = 1 down to 4, the even
        // neighbour each time.
        QTest::newRow("r = 4, q = 18") << 180 << 78 << 120;
        QTest::newRow("r = 3, q = 14") << 126 << 56 << 84;
        QTest::newRow("r = 1, q = 4") << 42 << 18 << 28;
    }
    void ecart_q() {
        QFETCH(int, largeur);
        QFETCH(int, debut);
        QFETCH(int, fin);
        const auto c = dessin(6, {0, 0, largeur, 120});
        const auto traits = arguments(c, operation::trace_a);
        QCOMPARE(traits, (std::vector<targs>{{debut, 45, fin, 45}, {debut, 75, fin, 75}}));
    }

    void unites_impaires() {
        // 90 x 60 at (10, 5): U = V = 15, r = 2; column 3 is 22 right of left, the upper row 22 below top.
        const auto g = arguments(dessin(9, {10, 5, 100, 65}), operation::ellipse);
        // The centre is (32, 35): 10 + 22 across, where one and a half units of 15 make 22.5 and
        // come out as 22, and 5 + 30 down, the middle row.
        QCOMPARE(g.front(), (targs{30, 33, 34, 37}));
        const auto a = arguments(dessin(1, {10, 5, 100, 65}), operation::ellipse);
        QCOMPARE(a.front(), (targs{38, 25, 42, 29}));
    }

    void rayon_nul() {
        // A width of 42 still gives r = 1, so 41 is just below it. Discs and heads shrink to a
        // single point, yet the labels are still written, at size 4.
        const auto c = dessin(13, {0, 0, 41, 120}, "ABAB");
        for (const auto& e : arguments(c, operation::ellipse)) {
            QCOMPARE(e[0], e[2]);
            QCOMPARE(e[1], e[3]);
        }
        for (const auto& s : arguments(c, operation::secteur)) QCOMPARE(s[0], s[2]);
        for (const auto& l : c.de_type(operation::ecrit)) QCOMPARE(l.police.taille, 4);
        QCOMPARE(int(c.de_type(operation::ecrit).size()), 4);
    }

    // Heads at r = 4 (s = 12): 12 back along the line, 6 to either side of it.
    void tetes_de_fleche_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QList<int>>("ligne");
        QTest::addColumn<QList<int>>("secteur");
        QTest::newRow("10, horizontal") << 10 << QList<int>{45, 60, 75, 60}
                                        << QList<int>{63, 48, 87, 72, 63, 54, 63, 66};
        // The line runs along (2, 1). Going 12 back from (120, 75) gives about (109.3, 69.6), and
        // 6 to either side gives (111.9, 64.3) and (106.6, 75), rounded to (112, 64) and (107,
        // 75).
        QTest::newRow("19, slanting") << 19 << QList<int>{60, 45, 120, 75}
                                      << QList<int>{108, 63, 132, 87, 112, 64, 107, 75};
        QTest::newRow("21, falling") << 21 << QList<int>{30, 45, 90, 75} << QList<int>{78, 63, 102, 87, 82, 64, 77, 75};
    }
    void tetes_de_fleche() {
        QFETCH(int, numero);
        QFETCH(QList<int>, ligne);
        QFETCH(QList<int>, secteur);
        const auto c = dessin(numero, {0, 0, 180, 120});
        const auto s = c.de_type(operation::secteur);
        QCOMPARE(int(s.size()), 1);
        QCOMPARE(liste(s[0].args), secteur);
        QCOMPARE(s[0].brosse.style, style_brosse::plein);
        // The shaft with the head must be the last line traced, after the plain links.
        QCOMPARE(liste(arguments(c, operation::trace_a).back()), ligne);
    }

    void arcs() {
        const auto a = arguments(dessin(13, {0, 0, 180, 120}), operation::arc);
        QCOMPARE(a, (std::vector<targs>{{45, 48, 105, 72, 45, 60, 105, 60}}));
        QVERIFY(arguments(dessin(16, {0, 0, 180, 120}), operation::arc).empty());
    }

    void libelles_data() {
        QTest::addColumn<QString>("libelles");
        QTest::addColumn<QStringList>("ecrits");
        QTest::newRow("two") << "AB" << QStringList{"A", "B"};
        // The picture has four points, so the fifth label and those after it are left out.
        QTest::newRow("beyond four unused") << "ABABAB" << QStringList{"A", "B", "A", "B"};
        QTest::newRow("blank") << "A BA" << QStringList{"A", " ", "B", "A"};
        // É takes two bytes in UTF-8. Four labels come out only if the string is cut by character
        // and not by byte.
        QTest::newRow("accented") << "ÉBÉB" << QStringList{"É", "B", "É", "B"};
        QTest::newRow("none") << "" << QStringList{};
    }
    void libelles() {
        QFETCH(QString, libelles);
        QFETCH(QStringList, ecrits);
        canvas_enregistreur c;
        // Unlike what the drawing sets, so the last check can tell that with no label to write the
        // font is left as it was.
        const tpolice avant{"Courier", 13, rouge, true, false};
        c.police = avant;
        const std::string l = libelles.toStdString();
        dessine_patron(9, c, 0, 0, 180, 120, l, tcouleur{0, 0, 255});
        QStringList vus;
        for (const auto& e : c.de_type(operation::ecrit)) {
            vus << QString::fromStdString(e.texte);
            QCOMPARE(e.brosse.style, style_brosse::vide);  // a blank shows nothing
            QCOMPARE(e.police.couleur, (tcouleur{0, 0, 255}));
        }
        QCOMPARE(vus, ecrits);
        if (ecrits.isEmpty()) QCOMPARE(c.police, avant);
    }

    void numeros_hors_table_data() {
        QTest::addColumn<int>("numero");
        QTest::newRow("0") << 0;
        QTest::newRow("39") << 39;
        QTest::newRow("255") << 255;
    }
    void numeros_hors_table() {
        QFETCH(int, numero);
        canvas_enregistreur c;
        // These values differ from what is expected afterwards: style and brush must be reset to
        // solid and the colour applied, while the width of 3 must survive, although nothing is
        // drawn.
        c.stylo.largeur = 3;
        c.stylo.style = style_stylo::pointille;
        c.brosse.style = style_brosse::vide;
        dessine_patron(static_cast<std::uint8_t>(numero), c, 0, 0, 180, 120, "ABAB", rouge);
        QVERIFY(c.appels.empty());
        QCOMPARE(c.stylo, (tstylo{rouge, style_stylo::plein, mode_stylo::copie, 3}));
        QCOMPARE(c.brosse, (tbrosse{rouge, style_brosse::plein}));
    }

    void couleur_partout() {
        const tcouleur bleu{0, 0, 255};
        for (int n = 1; n <= nb_patrons; ++n)
            for (const auto& a : dessin(n, {0, 0, 180, 120}, "ABAB", bleu).appels) {
                QCOMPARE(a.stylo.couleur, bleu);
                QCOMPARE(a.brosse.couleur, bleu);
                if (a.op == operation::ecrit) QCOMPARE(a.police.couleur, bleu);
            }
    }

    // A very wide and very flat rectangle puts its rings beyond 32 bits: the picture stops
    // there instead of wrapping round.
    void rectangle_immense() {
        // The width is 4,000,000,000, more than a signed 32-bit number holds, and the height is 4.
        // Pattern 1 normally makes six ellipses; four means the discs were drawn and the rings and
        // their link were not.
        const auto c = dessin(1, {-2000000000, -2000000000, 2000000000, -1999999996});
        QCOMPARE(int(c.de_type(operation::ellipse).size()), 4);
        QVERIFY(c.de_type(operation::trace_a).empty());
    }

    // With its shape naming the points, every picture shows exactly what each variant's template
    // says, given that every element starts before it ends.
    void images_et_modeles_data() {
        QTest::addColumn<int>("numero");
        for (int n = 1; n <= nb_patrons; ++n) QTest::addRow("%d %s", n, libelle_menu(n).c_str()) << n;
    }
    void images_et_modeles() {
        QFETCH(int, numero);
        const tlecture image = lit_image(dessin(numero, {0, 0, 180, 120}));
        QVERIFY2(image.erreur.isEmpty(), qPrintable(image.erreur));
        // One picture serves for all the variants of its number: the points stay where they are
        // and the shape decides which element each belongs to.
        for (const std::string& v : variantes(numero)) {
            // Points by column: of an element's two points the left one is its start.
            std::array<int, 4> bornes{};
            for (char e : {'.', ':'}) {
                std::vector<int> pts;
                for (int k = 0; k < 4; ++k)
                    if (v[static_cast<std::size_t>(k)] == e) pts.push_back(k);
                QCOMPARE(int(pts.size()), 2);
                const auto& a = image.points[static_cast<std::size_t>(pts[0])];
                const auto& b = image.points[static_cast<std::size_t>(pts[1])];
                // The two points must be in different columns, or the picture would not say which
                // is the start.
                QVERIFY(a.x != b.x);
                const int base = e == '.' ? 0 : 2;
                // Maps a picture point to an endpoint of trelations. For the shape ".:.:" of
                // pattern 1, points 0 to 3 become 0, 2, 1 and 3: a-, b-, a+ and b+.
                bornes[static_cast<std::size_t>(a.x < b.x ? pts[0] : pts[1])] = base;
                bornes[static_cast<std::size_t>(a.x < b.x ? pts[1] : pts[0])] = base + 1;
            }
            const auto B = [&](int k) { return bornes[static_cast<std::size_t>(k)]; };
            trelations montre, dit;
            for (const auto& a : image.anneaux) montre.ajoute(B(a[0]), B(a[1]), "==");
            for (const auto& s : image.strictes) montre.ajoute(B(s[0]), B(s[1]), "<<");
            for (const auto& s : image.larges) montre.ajoute(B(s[0]), B(s[1]), "<=");
            std::string modele = v.substr(4);
            // Puts back the letters that borne expects; marks, signs and spaces pass through
            // unchanged.
            for (char& ch : modele) ch = ch == '.' ? 'a' : ch == ':' ? 'b' : ch;
            dit = relations_du_modele(modele);
            // Arcs join an element's start to its end where the links alone leave them free to meet.
            for (const auto& a : image.arcs) {
                // Halving gives the element, so an arc must join two points of the same one.
                QCOMPARE(B(a[0]) / 2, B(a[1]) / 2);
                // The closure is made on a copy, so montre still holds just what was drawn when
                // the next arc is tested.
                trelations liens = montre;
                liens.ferme();
                QVERIFY2(!liens.lt[B(a[0])][B(a[1])], "an arc over an interval the links already make strict");
            }
            // Both sides get "start before end" before closing. A template that leaves it out and
            // a picture that implies it then reach the same tables, and only a real difference in
            // meaning remains.
            for (trelations* r : {&montre, &dit}) {
                r->ajoute(0, 1, "<<");
                r->ajoute(2, 3, "<<");
                r->ferme();
            }
            QVERIFY2(montre.le == dit.le && montre.lt == dit.lt,
                     qPrintable(QString("%1: picture %2, template %3")
                                    .arg(QString::fromStdString(v), montre.texte(), dit.texte())));
        }
    }
};

QTEST_GUILESS_MAIN(test_patterns)
#include "test_patterns.moc"

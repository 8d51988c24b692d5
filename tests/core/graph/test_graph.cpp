// The precedence graph: vertex and edge geometry and drawing, the construction from the
// relation matrix (levels, edges, reduction, restrictions, vertical layout, status text),
// the chronology's columns, and the checker's JSON of both.
#include "engine/grille.h"
#include "graph/colonnes_chronologie.h"
#include "graph/fleche.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"
#include "modeles_dialogue.h"
#include "platform/canvas_enregistreur.h"
#include "reference_graphe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace virol;

namespace {

// A matrix replayed from declaration strings, with some elements restricted, and its graph.
struct modele {
    // The graph is built from the matrix as it stands after the last declaration. Conflicts are
    // not checked here; a test that needs a clean replay has to look at grille.conflits() itself.
    tgrille grille;
    tgraphe graphe;

    explicit modele(const QStringList& valeurs, const QString& restreints = {}) {
        for (const QChar c : restreints) grille.restreint(c.toLatin1() - 'A', true);
        for (const QString& v : valeurs) grille.declare(v.toStdString());
        graphe.construit(grille);
    }
};

QString nom_sommet(const tsommet& s) {
    // Reads the first borne without a check, so the vertex must not be empty.
    const tborne* b = s.borne(0);
    return QString::fromStdString(s.noms()) + QStringLiteral("@%1,%2").arg(b->x).arg(b->y);
}

// "A-@100,100 A+@300,100": names and position of each vertex, in list order.
QString sommets_texte(const tgraphe& g) {
    // dernier_sommet is the last index and not a count: -1 on an empty graph, which gives an empty
    // string.
    QStringList r;
    for (int i = 0; i <= g.dernier_sommet(); ++i) r << nom_sommet(*g.sommet(i));
    return r.join(' ');
}

// Compares addresses, and -1 means that the vertex is not in the list. An edge left pointing at a
// removed vertex would thus show up as -1 in traits_texte.
int indice_de(const tgraphe& g, const tsommet* s) {
    for (int i = 0; i <= g.dernier_sommet(); ++i)
        if (g.sommet(i) == s) return i;
    return -1;
}

// "0<2 2<=1": vertex indices, "<" for a strict edge, "<=" for a non-strict one, in list order.
QString traits_texte(const tgraphe& g) {
    QStringList r;
    // The order of the edges is part of what is compared, so a construction that finds the same
    // edges in another order fails.
    for (int i = 0; i <= g.dernier_trait(); ++i) {
        const ttrait& t = *g.trait(i);
        r << QStringLiteral("%1%2%3")
                 .arg(indice_de(g, t.depart))
                 .arg(t.large ? "<=" : "<")
                 .arg(indice_de(g, t.arrivee));
    }
    return r.join(' ');
}

QString rect_texte(const trect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows.
class test_graph : public QObject {
    Q_OBJECT
private slots:

    void geometrie_sommet_data();
    void geometrie_sommet();
    void bornes_sommet();
    void dessin_sommet_data();
    void dessin_sommet();
    void coins_fleche_data();
    void coins_fleche();
    void dessin_trait_data();
    void dessin_trait();
    void dessin_graphe();

    void construction_data();
    void construction();
    void reconstruction_repetee();
    void reconstruction_sur_place();
    void atteint_et_chemin();
    void ordre_circulaire();
    void modeles_quelconques();
    void conforme_a_la_reference();
    void declarations_du_dialogue();
    void colonnes_sans_chevauchement();

    void chronologie_data();
    void chronologie();
    void sortie_verificateur();
};

// ---- nodes ----

void test_graph::geometrie_sommet_data() {
    // All rows place the first borne at (300, 150). The frame reaches 49 units around the outer
    // bornes and each extra borne adds 50 below: 199, 249, 299. A single borne is entered and left
    // at its centre, a ring 25 units left and right of its middle.
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("cadre");
    QTest::addColumn<QPoint>("entree");
    QTest::addColumn<QPoint>("sortie");
    QTest::newRow("une borne") << 1 << "251,101,349,199" << QPoint(300, 150) << QPoint(300, 150);
    QTest::newRow("deux bornes") << 2 << "251,101,349,249" << QPoint(275, 175) << QPoint(325, 175);
    QTest::newRow("trois bornes") << 3 << "251,101,349,299" << QPoint(275, 200) << QPoint(325, 200);
}

void test_graph::geometrie_sommet() {
    QFETCH(int, k);
    QFETCH(QString, cadre);
    QFETCH(QPoint, entree);
    QFETCH(QPoint, sortie);
    tsommet s(300, 150, "A-");
    // The added bornes are given the same y as the first; the stacking has to come from their
    // index.
    for (int i = 1; i < k; ++i) s.ajoute_borne(300, 150, std::string{char('A' + i), '-'});
    QCOMPARE(rect_texte(s.cadre()), cadre);
    QCOMPARE(QPoint(s.entree().x, s.entree().y), entree);
    QCOMPARE(QPoint(s.sortie(-1).x, s.sortie(-1).y), sortie);

    // Every endpoint moves, so everything derived from them moves too.
    s.deplace(0, 40);
    // All stored y are equal, 150 + 40, whatever the place in the stack.
    for (int i = 0; i < k; ++i) QCOMPARE(s.borne(i)->y, 190);
    QCOMPARE(s.cadre().top, 141);
    QCOMPARE(s.entree().y, entree.y() + 40);
    QCOMPARE(s.sortie(-1).y, sortie.y() + 40);
}

void test_graph::bornes_sommet() {
    // The name is cut to two characters and put in capitals.
    tsommet s(0, 0, "c+xyz");
    QCOMPARE(s.noms(), std::string("C+"));
    QCOMPARE(s.ajoute_borne(0, 0, "B-"), 1);
    QCOMPARE(s.noms(), std::string("C+B-"));
    // The lookup ignores case, unlike sommet_de of the graph, which does not find "b-".
    QCOMPARE(s.indice_borne("b-"), 1);
    QCOMPARE(s.indice_borne("A-"), -1);
    QVERIFY(s.borne(2) == nullptr);
    QVERIFY(s.borne(-1) == nullptr);

    // Removing at an index out of range changes nothing: both bornes are still there.
    s.retire_borne(2);
    s.retire_borne(-1);
    QCOMPARE(s.nb_bornes(), 2);
    // Removing the first borne moves the second to index 0, so the next removal at 0 empties the
    // vertex.
    s.retire_borne(0);
    QCOMPARE(s.noms(), std::string("B-"));
    s.retire_borne(0);
    QCOMPARE(s.nb_bornes(), 0);
    // An empty vertex still answers: a default frame, default points and no drawing call, rather
    // than reading a borne that is not there.
    QCOMPARE(s.cadre(), trect{});
    QCOMPARE(s.entree(), tpoint{});
    QCOMPARE(s.sortie(-1), tpoint{});
    canvas_enregistreur c;
    s.dessine(c, reglages());
    QVERIFY(c.appels.empty());
}

void test_graph::dessin_sommet_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("halo");
    QTest::addColumn<bool>("grands");
    QTest::addColumn<int>("taille");
    // The disk is centred on (200, 100) with radius 10. The letter is centred across and sits on
    // top of the disk: 200 - 3 = 197 and 100 - 10 - 13 = 77 at 10 points, and at 5 points 200 - 3
    // / 2 = 199 and 100 - 10 - 6 = 84.
    QTest::addColumn<QPoint>("lettre");  // where the first black letter goes
    // 10 points: letters 6 wide, 13 high; 5 points: 3 wide, 6 high.
    QTest::newRow("une borne") << 1 << true << true << 10 << QPoint(197, 77);
    QTest::newRow("deux bornes") << 2 << true << true << 10 << QPoint(197, 77);
    QTest::newRow("sans halo") << 2 << false << true << 10 << QPoint(197, 77);
    QTest::newRow("petits libelles") << 1 << true << false << 5 << QPoint(199, 84);
}

void test_graph::dessin_sommet() {
    QFETCH(int, k);
    QFETCH(bool, halo);
    QFETCH(bool, grands);
    QFETCH(int, taille);
    QFETCH(QPoint, lettre);
    treglages_graphe r;
    r.halo = halo;
    r.grands_libelles = grands;
    tsommet s(200, 100, "C+");
    if (k == 2) s.ajoute_borne(200, 100, "D-");
    canvas_enregistreur c;
    s.dessine(c, r);

    // Disks of radius 10, pas div 2 apart, filled black; sizes do not follow the letters.
    const auto ellipses = c.de_type(operation::ellipse);
    // A ring is drawn only around two bornes or more, so one borne gives one ellipse and two give
    // three.
    QCOMPARE(int(ellipses.size()), k == 1 ? 1 : k + 1);
    for (int i = 0; i < k; ++i) {
        const auto& e = ellipses[static_cast<std::size_t>(i)];
        QCOMPARE(e.args, (std::vector<std::int32_t>{190, 90 + 50 * i, 210, 110 + 50 * i}));
        QCOMPARE(e.brosse.style, style_brosse::plein);
        QCOMPARE(e.brosse.couleur, noir);
    }
    if (k == 2) {
        // The ring comes last, with an empty brush so that it does not cover the disks. It reaches
        // 25 units to each side of x = 200, and 30 above the first centre and below the second: 70
        // and 180.
        const auto& anneau = ellipses.back();
        QCOMPARE(anneau.args, (std::vector<std::int32_t>{175, 70, 225, 180}));
        QCOMPARE(anneau.brosse.style, style_brosse::vide);
    }

    // Per letter: eight white copies one unit around, then the black one, all unboxed.
    const auto textes = c.de_type(operation::ecrit);
    // Without a halo only the black copy is left, which is then both the first and the last of its
    // letter.
    const int par_lettre = halo ? 9 : 1;
    QCOMPARE(int(textes.size()), k * par_lettre);
    for (int i = 0; i < k; ++i) {
        const std::string attendu(1, i == 0 ? 'C' : 'D');
        QSet<QPair<int, int>> blancs;
        for (int j = 0; j < par_lettre; ++j) {
            const auto& t = textes[static_cast<std::size_t>(i * par_lettre + j)];
            QCOMPARE(t.texte, attendu);
            QCOMPARE(t.police.nom, std::string("Arial"));
            QCOMPARE(t.police.taille, taille);
            QCOMPARE(t.brosse.style, style_brosse::vide);
            // The black copy must come last, or a white one would be drawn over it.
            const bool noir_ = j == par_lettre - 1;
            QCOMPARE(t.police.couleur, noir_ ? noir : blanc);
            if (noir_)
                QCOMPARE(QPoint(t.args[0], t.args[1]), lettre + QPoint(0, 50 * i));
            else
                blancs.insert({t.args[0] - lettre.x(), t.args[1] - lettre.y() - 50 * i});
        }
        if (halo) {
            // Eight distinct offsets, none of them (0, 0) and none beyond one unit, can only be
            // the eight neighbours of the black letter. The set drops repeats, so a copy drawn
            // twice would lower the count.
            QCOMPARE(blancs.size(), 8);
            for (const auto& d : blancs)
                QVERIFY(std::abs(d.first) <= 1 && std::abs(d.second) <= 1 && d != qMakePair(0, 0));
        }
    }
}

void test_graph::coins_fleche_data() {
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QPoint>("q");
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    // The base of the head lies 30 units back from q, with a corner 15 units to each side: a tip
    // at (100, 0) gives (70, -15) and (70, 15). The order of the corners follows the direction, so
    // it swaps when the arrow turns round.
    QTest::newRow("vers la droite") << QPoint(0, 0) << QPoint(100, 0) << QPoint(70, -15) << QPoint(70, 15);
    QTest::newRow("vers la gauche") << QPoint(100, 0) << QPoint(0, 0) << QPoint(30, 15) << QPoint(30, -15);
    QTest::newRow("vers le bas") << QPoint(0, 0) << QPoint(0, 100) << QPoint(15, 70) << QPoint(-15, 70);
    QTest::newRow("vers le haut") << QPoint(0, 100) << QPoint(0, 0) << QPoint(-15, 30) << QPoint(15, 30);
    // A 3-4-5 slope keeps every bracket an exact integer.
    QTest::newRow("en pente") << QPoint(0, 0) << QPoint(40, 30) << QPoint(25, 0) << QPoint(7, 24);
}

void test_graph::coins_fleche() {
    QFETCH(QPoint, p);
    QFETCH(QPoint, q);
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    // The namespace is needed: inside the class, the plain name finds this test slot instead of
    // the function.
    const auto [ca, cb] = virol::coins_fleche(p.x(), p.y(), q.x(), q.y(), 30);
    QCOMPARE(QPoint(ca.x, ca.y), a);
    QCOMPARE(QPoint(cb.x, cb.y), b);
}

void test_graph::dessin_trait_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    QTest::addColumn<bool>("ligne");
    QTest::addColumn<bool>("pointe");
    QTest::newRow("strict") << false << QPoint(100, 100) << QPoint(200, 100) << true << false;
    QTest::newRow("large") << true << QPoint(100, 100) << QPoint(200, 100) << true << true;
    // With both ends at the same point there is no direction for a head, so even a non-strict edge
    // draws neither line nor head.
    QTest::newRow("large sur place") << true << QPoint(100, 100) << QPoint(100, 100) << false << false;
}

void test_graph::dessin_trait() {
    QFETCH(bool, large);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    QFETCH(bool, ligne);
    QFETCH(bool, pointe);
    treglages_graphe r;
    r.couleur = rouge;
    tsommet d(depart.x(), depart.y(), "A-");
    tsommet a(arrivee.x(), arrivee.y(), "B-");
    ttrait t(&d, &a, -1, large);
    canvas_enregistreur c;
    // A dotted pen is left on the canvas beforehand, to show that the edge sets its own solid
    // style.
    c.stylo.style = style_stylo::pointille;
    t.dessine(c, r);

    const auto traces = c.de_type(operation::trace_a);
    QCOMPARE(int(traces.size()), ligne ? 1 : 0);
    if (ligne) {
        QCOMPARE(traces[0].args, (std::vector<std::int32_t>{depart.x(), depart.y(), arrivee.x(), arrivee.y()}));
        QCOMPARE(traces[0].stylo.couleur, rouge);
        QCOMPARE(traces[0].stylo.style, style_stylo::plein);
    }
    const auto secteurs = c.de_type(operation::secteur);
    QCOMPARE(int(secteurs.size()), pointe ? 1 : 0);
    if (pointe) {
        // Radius 3R around the later vertex, opening back toward the earlier one.
        QCOMPARE(secteurs[0].args, (std::vector<std::int32_t>{170, 70, 230, 130, 170, 85, 170, 115}));
        QCOMPARE(secteurs[0].brosse, (tbrosse{rouge, style_brosse::plein}));
    }

    // An edge without both ends draws nothing.
    ttrait seul(&d, nullptr, -1, large);
    canvas_enregistreur vide;
    seul.dessine(vide, r);
    QVERIFY(vide.appels.empty());
}

void test_graph::dessin_graphe() {
    // Edges first, so that the disks and rings cover their ends, and in the edges' pen.
    modele m({"A-==B-<<A+==B+"});
    canvas_enregistreur c;
    // The dotted style must be gone by the time the disks are drawn, which the last check of this
    // test reads from the first ellipse.
    c.stylo.style = style_stylo::pointille;
    m.graphe.dessine(c);
    QVERIFY(!c.appels.empty());
    QCOMPARE(c.appels[0].op, operation::deplace_a);
    QCOMPARE(c.appels[1].op, operation::trace_a);
    // The line runs between the facing sides of the two rings: 100 + 25 to 200 - 25, at the middle
    // height 125.
    QCOMPARE(c.appels[1].args, (std::vector<std::int32_t>{125, 125, 175, 125}));
    const auto ellipses = c.de_type(operation::ellipse);
    // Each of the two vertices gives two disks and then its ring, so the rings are at indices 2
    // and 5.
    QCOMPARE(int(ellipses.size()), 6);
    QCOMPARE(ellipses[2].args, (std::vector<std::int32_t>{75, 70, 125, 180}));
    QCOMPARE(ellipses[5].args, (std::vector<std::int32_t>{175, 70, 225, 180}));
    QCOMPARE(ellipses[0].stylo.style, style_stylo::plein);
}

// ---- construction ----

void test_graph::construction_data() {
    // The expected texts use the formats of sommets_texte, traits_texte and rect_texte. Vertices
    // are listed by letter, '-' before '+', so an edge index refers to that order and not to the
    // columns.
    QTest::addColumn<QStringList>("valeurs");
    QTest::addColumn<QString>("restreints");
    QTest::addColumn<QString>("sommets");
    QTest::addColumn<QString>("traits");
    QTest::addColumn<QString>("cadre");
    QTest::addColumn<QString>("statut");

    // The levels run A- 1, B- 2, A+ 3, B+ 4 and give x = 100 to 400, while the list keeps A+
    // before B-. With one vertex per column, nothing is pushed down.
    QTest::newRow("chaine") << QStringList{"A-<<B-<<A+<<B+"} << ""
                            << "A-@100,100 A+@300,100 B-@200,100 B+@400,100"
                            << "0<2 2<1 1<3"
                            << "51,51,449,149"
                            << "A-<<B-<<A+<<B+";
    // Simultaneous bornes share a vertex. The two rings are 150 units high with frames from 51 to
    // 199, and one edge joins them.
    QTest::newRow("deux anneaux") << QStringList{"A-==B-<<A+==B+"} << ""
                                  << "A-B-@100,100 A+B+@200,100"
                                  << "0<1"
                                  << "51,51,249,199"
                                  << "A-==B-<<A+==B+";
    // The column of B- stays empty; its two edges become one.
    QTest::newRow("B restreint") << QStringList{"A-<<B-<<A+<<B+"} << "B"
                                 << "A-@100,100 A+@300,100"
                                 << "0<1"
                                 << "51,51,349,149"
                                 << "A-<<A+";
    // Both links through B- are non-strict, so the joined edge is too. B+ has no outgoing edge, so
    // its removal joins nothing.
    QTest::newRow("jonction large") << QStringList{"A-<=B-<=A+<<B+"} << "B"
                                    << "A-@100,100 A+@300,100"
                                    << "0<=1"
                                    << "51,51,349,149"
                                    << "A-<=A+";
    // One strict link on the way is enough to make the joined edge strict.
    QTest::newRow("jonction mixte") << QStringList{"A-<<B-<=A+<<B+"} << "B"
                                    << "A-@100,100 A+@300,100"
                                    << "0<1"
                                    << "51,51,349,149"
                                    << "A-<<A+";
    // Only the restricted disk goes: the vertex, placed afresh as a single one, keeps its edge.
    QTest::newRow("borne partagee restreinte") << QStringList{"A-==B-<<A+==B+"} << "B"
                                               << "A-@100,100 A+@200,100"
                                               << "0<1"
                                               << "51,51,249,149"
                                               << "A-<<A+";
    // The edge from A- to C- goes because B- lies between them. A+ and B- share column 2, and B-,
    // later in the list, is placed under A+ at 200.
    QTest::newRow("lien implique") << QStringList{"A-<<B-", "B-<<C-", "A-<<C-"} << ""
                                   << "A-@100,100 A+@200,100 B-@200,200 B+@300,100 C-@300,200 C+@400,100"
                                   << "0<2 2<4"
                                   << "51,51,349,249"
                                   << "A-<<B-<<C-  A+  B+  C+";
    // The same link declared twice leaves one edge.
    QTest::newRow("lien repete") << QStringList{"A-<<B-", "A-<<B-"} << ""
                                 << "A-@100,100 A+@200,100 B-@200,200 B+@300,100"
                                 << "0<2"
                                 << "51,51,249,249"
                                 << "A-<<B-  A+  B+";
    // The two edges differ in strictness, so both stay, and the text goes back to A- to write the
    // second.
    QTest::newRow("strict et large") << QStringList{"A-<<B-", "A-<=B-"} << ""
                                     << "A-@100,100 A+@200,100 B-@200,200 B+@300,100"
                                     << "0<2 0<=2"
                                     << "51,51,249,249"
                                     << "A-<<B-  A-<=B-  A+  B+";
    // Each root aims for the same height and is pushed below those already placed, giving 100, 200
    // and 300. The double spaces inside the declaration separate chains and give no edge.
    QTest::newRow("trois racines") << QStringList{"A-<<A+  B-<<B+  C-<<C+"} << ""
                                   << "A-@100,100 A+@200,100 B-@100,200 B+@200,200 C-@100,300 C+@200,300"
                                   << "0<1 2<3 4<5"
                                   << "51,51,249,349"
                                   << "A-<<A+  B-<<B+  C-<<C+";
    // Marks only a hand-edited file carries: after-marks run backwards, the rest gives nothing.
    QTest::newRow("marques inversees") << QStringList{"B->>A-", "B+>=A+", "A+<<A-", "A-<<b-", "A-<>B+"} << ""
                                       << "A-@100,100 A+@200,100 B-@200,200 B+@300,100"
                                       << "0<2 1<=3"
                                       << "51,51,349,249"
                                       << "A-<<B-  A+<=B+";
    // Hand-edited declarations whose length is not 2 + 4k: each declaration keeps its own windows.
    QTest::newRow("declaration d'une lettre") << QStringList{"A", "C-<<D-"} << ""
                                              << "C-@100,100 C+@200,100 D-@200,200 D+@300,100"
                                              << "0<2"
                                              << "51,51,249,249"
                                              << "C-<<D-  C+  D+";
    QTest::newRow("declaration vide") << QStringList{"", "C-<<D-"} << ""
                                      << "C-@100,100 C+@200,100 D-@200,200 D+@300,100"
                                      << "0<2"
                                      << "51,51,249,249"
                                      << "C-<<D-  C+  D+";
    // The lone '<' ends the first declaration without a window of its own. C-<<D- is read from its
    // own start, so the extra character does not shift it.
    QTest::newRow("lien inacheve") << QStringList{"A-<<B-<", "C-<<D-"} << ""
                                   << "A-@100,100 A+@200,100 B-@200,200 B+@300,100 C-@100,200 C+@200,300 "
                                      "D-@200,400 D+@300,200"
                                   << "0<2 4<6"
                                   << "51,51,249,449"
                                   << "A-<<B-  C-<<D-  A+  C+  B+  D+";
    QTest::newRow("modele vide") << QStringList{} << ""
                                 << ""
                                 << ""
                                 << "0,0,0,0"
                                 << "";
}

void test_graph::construction() {
    QFETCH(QStringList, valeurs);
    QFETCH(QString, restreints);
    QFETCH(QString, sommets);
    QFETCH(QString, traits);
    QFETCH(QString, cadre);
    QFETCH(QString, statut);
    modele m(valeurs, restreints);
    // A conflict would make the comparisons below meaningless, so the row has to replay cleanly
    // first.
    QVERIFY(m.grille.conflits().empty());
    QCOMPARE(sommets_texte(m.graphe), sommets);
    QCOMPARE(traits_texte(m.graphe), traits);
    QCOMPARE(rect_texte(m.graphe.cadre()), cadre);
    QCOMPARE(QString::fromStdString(m.graphe.statut()), statut);
    // The marks serve as working memory during the construction and must all be back at 0 when it
    // ends.
    for (int i = 0; i <= m.graphe.dernier_sommet(); ++i) QCOMPARE(m.graphe.sommet(i)->marque, 0);
    for (int i = 0; i <= m.graphe.dernier_trait(); ++i) QCOMPARE(m.graphe.trait(i)->marque, 0);
}

void test_graph::reconstruction_repetee() {
    // A second construction starts afresh; vide keeps the status text for a model with conflicts.
    modele m({"A-<<B-<<A+<<B+"});
    // Without a reset at the start, the vertices and edges would be there twice.
    m.graphe.construit(m.grille);
    QCOMPARE(sommets_texte(m.graphe), QString("A-@100,100 A+@300,100 B-@200,100 B+@400,100"));
    QCOMPARE(traits_texte(m.graphe), QString("0<2 2<1 1<3"));
    m.graphe.vide();
    QCOMPARE(m.graphe.dernier_sommet(), -1);
    QCOMPARE(m.graphe.dernier_trait(), -1);
    QCOMPARE(m.graphe.statut(), std::string("A-<<B-<<A+<<B+"));
}

void test_graph::reconstruction_sur_place() {
    // One graph rebuilt model after model, as the checker and the window keep theirs, is each
    // time the graph built afresh: large and small models in turn, restrictions that join edges,
    // hand-edited orders with a cycle, an edge added by hand in between.
    std::mt19937 alea(31);
    tgraphe sur_place;
    for (int essai = 0; essai < 600; ++essai) {
        QStringList valeurs;
        if (essai % 3 != 2) {
            for (const auto& e : essais::modele_du_dialogue(alea, 1 + int(alea() % 40), 2 + int(alea() % 25)))
                valeurs << QString::fromStdString(e.valeur);
        } else {
            const char* marques[] = {"<<", "<=", "==", ">>", "??"};
            for (int k = 1 + int(alea() % 6); k > 0; --k) {
                auto borne = [&] { return std::string{char('A' + alea() % 5), alea() % 2 ? '-' : '+'}; };
                std::string v = borne();
                for (int l = 1 + int(alea() % 3); l > 0; --l) v += marques[alea() % 5] + borne();
                valeurs << QString::fromStdString(v);
            }
        }
        QString restreints;
        for (char e = 'A'; e <= 'Z'; ++e)
            if (alea() % 8 == 0) restreints += QChar(e);
        modele m(valeurs, restreints);
        // Drawn once and given to both constructions, so that the variant without vertical layout
        // is compared with itself.
        const bool placement = alea() % 2 != 0;
        tgraphe frais;
        frais.construit(m.grille, placement);
        // A loop on the first vertex, which no construction would leave behind: it must be gone
        // after the rebuild, whether or not vide was called before.
        if (alea() % 4 == 0 && sur_place.dernier_sommet() >= 0)
            sur_place.ajoute_trait(std::make_unique<ttrait>(sur_place.sommet(0), sur_place.sommet(0), 0, true));
        if (alea() % 2) sur_place.vide();
        sur_place.construit(m.grille, placement);

        // Names the model in the failure message, as the round number alone would not show it.
        const QString cas = valeurs.join(" | ") + " / " + restreints;
        QVERIFY2(sommets_texte(sur_place) == sommets_texte(frais), qPrintable(cas));
        QVERIFY2(traits_texte(sur_place) == traits_texte(frais), qPrintable(cas));
        QVERIFY2(sur_place.statut() == frais.statut(), qPrintable(cas));
        QCOMPARE(rect_texte(sur_place.cadre()), rect_texte(frais.cadre()));
        // The texts do not show the marks, the borne counts or the stored start index, so these
        // are compared one by one. The equal texts above already ensure that both graphs have as
        // many vertices and edges.
        for (int i = 0; i <= frais.dernier_sommet(); ++i) {
            QCOMPARE(sur_place.sommet(i)->nb_bornes(), frais.sommet(i)->nb_bornes());
            QCOMPARE(sur_place.sommet(i)->marque, frais.sommet(i)->marque);
        }
        for (int i = 0; i <= frais.dernier_trait(); ++i) {
            QCOMPARE(sur_place.trait(i)->marque, frais.trait(i)->marque);
            QCOMPARE(sur_place.trait(i)->indice_depart, frais.trait(i)->indice_depart);
        }
    }
}

void test_graph::atteint_et_chemin() {
    modele m({"A-<<B-<<A+<<B+"});
    const tgraphe& g = m.graphe;
    // Receives the place of the name inside its vertex, and -1 when the name is not found.
    int i;
    const tsommet* am = g.sommet_de("A-", i);
    const tsommet* ap = g.sommet_de("A+", i);
    const tsommet* bm = g.sommet_de("B-", i);
    // Only the first two characters count here, so "B+xx" finds B+.
    const tsommet* bp = g.sommet_de("B+xx", i);
    QCOMPARE(i, 0);
    QVERIFY(g.atteint(am, bp));
    QVERIFY(!g.atteint(bp, am));
    // A path needs at least one edge: without a cycle, no vertex reaches itself.
    QVERIFY(!g.atteint(am, am));
    // A- reaches A+ by way of B-, but only the direct edge leads from A- to B-, so the second
    // search finds nothing.
    QVERIFY(g.chemin_indirect(am, ap));
    QVERIFY(!g.chemin_indirect(am, bm));
    QVERIFY(g.sommet_de("b-", i) == nullptr);
    QCOMPARE(i, -1);

    modele anneaux({"A-==B-<<A+==B+"});
    // B+ is the second borne of the second vertex, hence index 1 in both senses.
    QCOMPARE(anneaux.graphe.sommet_de("B+", i), anneaux.graphe.sommet(1));
    QCOMPARE(i, 1);
    // Not a name, though "-B" stands in "A-B-".
    QVERIFY(anneaux.graphe.sommet_de("-B", i) == nullptr);

    // A cycle added by hand: both searches still end.
    m.graphe.ajoute_trait(
        std::make_unique<ttrait>(m.graphe.sommet_de("B+", i), m.graphe.sommet_de("A-", i), -1, false));
    // g refers to the same graph and sees the added edge. A- now comes back to itself, and B- does
    // so through A+, B+ and A-.
    QVERIFY(g.atteint(am, am));
    QVERIFY(g.chemin_indirect(bm, bm));
}

void test_graph::ordre_circulaire() {
    // "??" erases a known relation without a conflict, so the file orders A- and B- both ways.
    modele m({"A-<<B-", "B-??A-", "B-<<A-"});
    QVERIFY(m.grille.conflits().empty());
    // An order that goes round gives no graph at all, rather than a partial one.
    QCOMPARE(m.graphe.dernier_sommet(), -1);
    QCOMPARE(m.graphe.dernier_trait(), -1);
    QCOMPARE(m.graphe.statut(), std::string());

    // Each of A- and B- after the other, which no edge says: the levels alone go round.
    modele n({"A-<<B-", "A-??B-", "A->>B-", "C-<<C+"});
    QVERIFY(n.grille.conflits().empty());
    QCOMPARE(n.grille.relation("A-", "B-"), apres);
    QCOMPARE(n.grille.relation("B-", "A-"), apres);
    QCOMPARE(n.graphe.dernier_sommet(), -1);
    QCOMPARE(n.graphe.statut(), std::string());
}

void test_graph::modeles_quelconques() {
    // Whatever a hand-edited file holds, a replay without conflict builds a graph that ends and
    // holds together: every edge between listed vertices, every mark back to 0, and the same
    // status without the vertical layout.
    std::mt19937 alea(7);
    // The list mixes marks that give links with some that give none, such as "--" and "<>"; the
    // two spaces begin a new chain. One letter in nine is lower case, which is no valid name.
    const char* marques[] = {"<<", "<=", "==", ">>", ">=", "??", "  ", "--", "<>"};
    int construits = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        QStringList valeurs;
        const int entrees = 1 + int(alea() % 8);
        for (int k = 0; k < entrees; ++k) {
            auto borne = [&] {
                const char l = char((alea() % 9 == 0 ? 'a' : 'A') + alea() % 5);
                return std::string{l, alea() % 2 ? '-' : '+'};
            };
            std::string s = borne();
            for (int l = 1 + int(alea() % 4); l > 0; --l) s += marques[alea() % 9] + borne();
            valeurs << QString::fromStdString(s);
        }
        QString restreints;
        for (char e = 'A'; e <= 'E'; ++e)
            if (alea() % 6 == 0) restreints += QChar(e);
        modele m(valeurs, restreints);
        // Only conflict-free replays are judged, and the count at the end makes sure that enough
        // of them remain.
        if (!m.grille.conflits().empty()) continue;
        ++construits;
        const tgraphe& g = m.graphe;
        for (int i = 0; i <= g.dernier_trait(); ++i) {
            // An index of -1 would mean an edge that still points to a vertex removed by a
            // restriction.
            QVERIFY(indice_de(g, g.trait(i)->depart) >= 0);
            QVERIFY(indice_de(g, g.trait(i)->arrivee) >= 0);
            QCOMPARE(g.trait(i)->marque, 0);
        }
        for (int i = 0; i <= g.dernier_sommet(); ++i) {
            QVERIFY(g.sommet(i)->nb_bornes() > 0);
            QCOMPARE(g.sommet(i)->marque, 0);
        }
        // Nothing is compared for the drawing and the bars: they only have to get through whatever
        // graph came out.
        canvas_enregistreur c;
        g.dessine(c);
        barres_chronologie(g, m.grille);
        // The checker's text report builds it without the vertical layout: the same status.
        tgraphe sans_placement;
        sans_placement.construit(m.grille, false);
        QCOMPARE(sans_placement.statut(), g.statut());
    }
    QVERIFY(construits > 500);
}

void test_graph::conforme_a_la_reference() {
    // Random models drawn from one timeline, so that most replay without conflict; every mark
    // of a model file but "??", and now and then restrictions.
    std::mt19937 alea(20240611);
    int compares = 0;
    for (int essai = 0; essai < 4000; ++essai) {
        const int n = 2 + int(alea() % 6);
        std::vector<int> debut(static_cast<std::size_t>(n)), fin(static_cast<std::size_t>(n));
        for (int e = 0; e < n; ++e) {
            debut[static_cast<std::size_t>(e)] = int(alea() % 5);
            // An element lasts at least one unit, so its '+' always comes after its '-'.
            fin[static_cast<std::size_t>(e)] = debut[static_cast<std::size_t>(e)] + 1 + int(alea() % 3);
        }
        auto instant = [&](const std::string& b) {
            const auto e = static_cast<std::size_t>(b[0] - 'A');
            return b[1] == '-' ? debut[e] : fin[e];
        };
        auto borne = [&] { return std::string{char('A' + alea() % n), alea() % 2 ? '-' : '+'}; };
        // Writes a mark that is true for the two instants: a strict order is written "<=" or ">="
        // one time in four, and equal instants get "==" half the time, otherwise "<=" or ">=".
        auto marque = [&](int t1, int t2) -> std::string {
            const unsigned r = alea() % 4;
            if (t1 < t2) return r == 0 ? "<=" : "<<";
            if (t1 > t2) return r == 0 ? ">=" : ">>";
            return r == 0 ? "<=" : r == 1 ? ">=" : "==";
        };
        QStringList valeurs;
        const int entrees = 1 + int(alea() % 7);
        for (int k = 0; k < entrees; ++k) {
            // An empty declaration, first or not, adds no separator to the log while it is empty.
            if (alea() % 8 == 0) {
                valeurs << QString();
                continue;
            }
            std::string s = borne();
            const int liens = 1 + int(alea() % 4);
            for (int l = 0; l < liens; ++l) {
                if (alea() % 6 == 0) {
                    // Starts a new chain inside the same declaration, with nothing said between
                    // the two bornes.
                    s += "  " + borne();
                    continue;
                }
                const std::string suivante = borne();
                // The last two characters of s are the borne that ends the chain so far, so the
                // mark compares it with the next one. This holds because s begins with a borne and
                // grows by whole links.
                s += marque(instant(s.substr(s.size() - 2)), instant(suivante)) + suivante;
            }
            // An unfinished link, as a hand-edited file holds: the next declarations are out of
            // step with the log's own windows.
            if (alea() % 8 == 0) s += '<';
            valeurs << QString::fromStdString(s);
        }
        QString restreints;
        for (int e = 0; e < n; ++e)
            if (alea() % 5 == 0) restreints += QChar('A' + e);

        modele m(valeurs, restreints);
        // Models with a conflict are skipped before the reference is built, and only the others
        // count towards the minimum below.
        if (!m.grille.conflits().empty()) continue;
        reference::graphe r;
        r.construit(m.grille);
        ++compares;

        const QString cas = valeurs.join(" | ") + " / " + restreints;
        // These lists repeat the formats of sommets_texte and traits_texte for the reference's own
        // types, so that plain text comparison covers names, positions, order and strictness.
        QStringList sommets, traits;
        for (const auto& s : r.sommets)
            sommets << QString::fromStdString(s->noms()) + QStringLiteral("@%1,%2").arg(s->x()).arg(s->y());
        auto indice = [&](const reference::sommet* s) {
            for (std::size_t i = 0; i < r.sommets.size(); ++i)
                if (r.sommets[i].get() == s) return int(i);
            return -1;
        };
        for (const auto& t : r.traits)
            traits
                << QStringLiteral("%1%2%3").arg(indice(t->depart)).arg(t->large ? "<=" : "<").arg(indice(t->arrivee));
        QVERIFY2(sommets_texte(m.graphe) == sommets.join(' '), qPrintable(cas));
        QVERIFY2(traits_texte(m.graphe) == traits.join(' '), qPrintable(cas));
        QVERIFY2(m.graphe.statut() == r.statut, qPrintable(cas));
    }
    // The generator must keep producing conflict-free models, or the comparison says nothing.
    QVERIFY(compares > 1000);
}

void test_graph::declarations_du_dialogue() {
    // The dialog's declarations all have the length 2 + 4k, so reading each on its own windows
    // gives exactly the edges, in the same order, that one run over the whole log gave.
    std::mt19937 alea(11);
    int compares = 0;
    for (int essai = 0; essai < 300; ++essai) {
        QStringList valeurs;
        // Up to 30 declarations over 4 to 26 letters, without restrictions, since only the reading
        // of the log is in question.
        for (const auto& e : essais::modele_du_dialogue(alea, 1 + int(alea() % 30), 4 + int(alea() % 23)))
            valeurs << QString::fromStdString(e.valeur);
        modele m(valeurs);
        if (!m.grille.conflits().empty()) continue;
        ++compares;
        reference::graphe r;
        // A declaration of 2 + 4k characters plus the two of the separator is a multiple of 4, so
        // a single run meets each declaration at its start. "A-<<B-" takes 8 with its separator,
        // and the third window opens the next declaration.
        r.journal_entier = true;
        r.construit(m.grille);
        QStringList traits;
        auto indice = [&](const reference::sommet* s) {
            for (std::size_t i = 0; i < r.sommets.size(); ++i)
                if (r.sommets[i].get() == s) return int(i);
            return -1;
        };
        for (const auto& t : r.traits)
            traits
                << QStringLiteral("%1%2%3").arg(indice(t->depart)).arg(t->large ? "<=" : "<").arg(indice(t->arrivee));
        QVERIFY2(traits_texte(m.graphe) == traits.join(' '), qPrintable(valeurs.join(" | ")));
        QCOMPARE(m.graphe.statut(), r.statut);
    }
    QVERIFY(compares > 50);
}

namespace {

// Two vertices of one column whose frames meet, named "F+/H-I-"; empty when none do.
template <class S, class Cadre>
QString chevauchement(const std::vector<S>& sommets, Cadre cadre) {
    // Works on any list of pointers to vertices, with cadre supplying the frame. The bounds are
    // inclusive, so frames sharing one coordinate count as meeting, while 149 against 151 do not.
    // Frames in neighbouring columns keep the same gap, so only one column at a time can clash.
    for (std::size_t i = 0; i < sommets.size(); ++i)
        for (std::size_t j = i + 1; j < sommets.size(); ++j) {
            const trect a = cadre(sommets[i]), b = cadre(sommets[j]);
            if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) continue;
            return QString::fromStdString(sommets[i]->noms() + "/" + sommets[j]->noms());
        }
    return {};
}

}  // namespace

void test_graph::colonnes_sans_chevauchement() {
    // No two vertices of a column are drawn over each other, and a layout the first rule drew
    // without overlap is unchanged.
    auto verifie = [](const QStringList& valeurs) -> QString {
        modele m(valeurs);
        if (!m.grille.conflits().empty()) return {};
        std::vector<const tsommet*> sommets;
        for (int i = 0; i <= m.graphe.dernier_sommet(); ++i) sommets.push_back(m.graphe.sommet(i));
        const QString cas = valeurs.join(" | ");
        // The overlap check on the current layout comes first, so "mended" also says that this
        // layout is free of overlaps.
        const QString c = chevauchement(sommets, [](const tsommet* s) { return s->cadre(); });
        if (!c.isEmpty()) return cas + ": " + c;
        reference::graphe avant;
        avant.exception_interieure = true;
        avant.construit(m.grille);
        // The reference has no frame function, so one is made from its four sides, with the same
        // 49-unit margin as the drawn vertices.
        const QString c_avant = chevauchement(avant.sommets, [](const auto& s) {
            return trect{s->gauche(), s->haut(), s->droite(), s->bas()};
        });
        // Positions may differ here, since this is the case the newer rule exists for, so they are
        // not compared.
        if (!c_avant.isEmpty()) return QStringLiteral("mended");
        QStringList positions;
        for (const auto& s : avant.sommets)
            positions << QString::fromStdString(s->noms()) + QStringLiteral("@%1,%2").arg(s->x()).arg(s->y());
        if (sommets_texte(m.graphe) != positions.join(' ')) return cas + ": moved";
        return {};
    };

    // F+ lay inside the ring of {H-, I-}.
    const QStringList cache{"F-<=C-<<C+<<F+", "A-<<B-<<A+<<B+", "B-<<C-<<B+==C+", "D-<<D+",
                            "E-<<E+",         "E-<<E+==G-<<G+", "H-==I-<<H+==I+", "B-<<B+<<H-<<H+"};
    // A fixed model, so the mended case is covered whatever the random draws below give.
    QCOMPARE(verifie(cache), QString("mended"));

    std::mt19937 alea(23);
    int repares = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        const int entrees = 1 + int(alea() % 20), lettres = 2 + int(alea() % 12);
        // Rounds alternate between the two generators, with 1 to 20 declarations over 2 to 13
        // letters.
        const auto m = essai % 2 ? essais::modele_du_dialogue(alea, entrees, lettres)
                                 : essais::modele_coherent_du_dialogue(alea, entrees, lettres);
        QStringList valeurs;
        for (const auto& e : m) valeurs << QString::fromStdString(e.valeur);
        const QString r = verifie(valeurs);
        if (r == "mended")
            ++repares;
        else
            QVERIFY2(r.isEmpty(), qPrintable(r));
    }
    // The generator must reach the mended case now and then, or the comparison says little.
    QVERIFY(repares > 0);
}

// ---- chronology ----

void test_graph::chronologie_data() {
    QTest::addColumn<QStringList>("valeurs");
    QTest::addColumn<QString>("restreints");
    QTest::addColumn<QString>("barres");
    // Each bar is written as the element, its start column and its end column. The columns run one
    // ahead of the levels: A- on level 1 and A+ on level 3 give A2-4.
    QTest::newRow("chaine") << QStringList{"A-<<B-<<A+<<B+"} << ""
                            << "A2-4 B3-5";
    // A graph with a single edge gives no bars; the next row adds one link to the same model and
    // gets them.
    QTest::newRow("un seul trait") << QStringList{"A-==B-<<A+==B+"} << ""
                                   << "";
    QTest::newRow("anneaux") << QStringList{"A-==B-<<A+==B+", "A+<<C-"} << ""
                             << "A2-3 B2-3 C4-5";
    // The restricted B gets no bar, and A and C, which nothing orders, begin in the same column.
    QTest::newRow("restreint") << QStringList{"A-<<A+  B-<<B+  C-<<C+"} << "B"
                               << "A2-3 C2-3";
}

void test_graph::chronologie() {
    QFETCH(QStringList, valeurs);
    QFETCH(QString, restreints);
    QFETCH(QString, barres);
    modele m(valeurs, restreints);
    QStringList r;
    for (const tbarre& b : barres_chronologie(m.graphe, m.grille))
        r << QStringLiteral("%1%2-%3").arg(QChar(b.element)).arg(b.c1).arg(b.c2);
    QCOMPARE(r.join(' '), barres);
}

void test_graph::sortie_verificateur() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // Writes the declarations as a model file, runs the checker on it and returns the JSON it
    // prints. A file that cannot be opened or output that cannot be parsed gives an empty object,
    // on which the comparisons below fail.
    auto lance = [&](const QStringList& valeurs) {
        QFile f(dossier.filePath("m.mod"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QJsonObject();
        QByteArray texte = "[Modele]\r\n";
        for (int i = 0; i < valeurs.size(); ++i)
            texte += QStringLiteral("Patron %1 numero=1\r\nPatron %1 libelles=AB\r\nPatron %1 valeur=%2\r\n")
                         .arg(i)
                         .arg(valeurs[i])
                         .toLatin1();
        f.write(texte);
        // Closed before the checker starts, so that the text is on disk and not still in the
        // buffer.
        f.close();
        QProcess p;
        p.start(VIROL_CHECK_BIN, {"--json", f.fileName()});
        // Waits up to a minute for the process to end before its output is read.
        p.waitForFinished(60000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    };

    const QJsonObject chaine = lance({"A-<<B-<<A+<<B+"});
    const QJsonObject g = chaine["graph"].toObject();
    QCOMPARE(g["vertices"].toArray().size(), 4);
    // The JSON lists keep the order of the graph, so B- is at index 2 as in the "chaine" row, and
    // the edge at index 1 goes from B- to A+.
    QCOMPARE(g["vertices"].toArray()[2].toObject(), (QJsonObject{{"names", "B-"}, {"x", 200}, {"y", 100}}));
    QCOMPARE(g["edges"].toArray()[1].toObject(), (QJsonObject{{"from", 2}, {"to", 1}, {"large", false}}));
    QCOMPARE(g["frame"].toArray(), (QJsonArray{51, 51, 449, 149}));
    QCOMPARE(g["status"].toString(), QString("A-<<B-<<A+<<B+"));
    QCOMPARE(chaine["chronology"].toArray(), (QJsonArray{QJsonObject{{"element", "A"}, {"from", 2}, {"to", 4}},
                                                         QJsonObject{{"element", "B"}, {"from", 3}, {"to", 5}}}));

    const QJsonObject conflit = lance({"A-<<B-", "B-<<A-"});
    // The key has to be present with a null value; isNull alone would not tell this from a missing
    // key.
    QVERIFY(conflit.contains("graph"));
    QVERIFY(conflit["graph"].isNull());
    QCOMPARE(conflit["chronology"].toArray(), QJsonArray());

    // An order with a cycle still gives a document, with an empty graph.
    const QJsonObject cycle = lance({"A-<<B-", "B-??A-", "B-<<A-"});
    QCOMPARE(cycle["graph"].toObject()["vertices"].toArray(), QJsonArray());
    QCOMPARE(cycle["graph"].toObject()["status"].toString(), QString());
}

// The GUI-less main is enough because the drawing goes to a recording canvas. The generated file
// included below is needed as the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(test_graph)
#include "test_graph.moc"

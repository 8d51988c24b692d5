// The drawing of the grid cells, the chronology, the fit view and the copy and print pages,
// read back from the recording canvas.
#include "engine/grille.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"
#include "graph/vue_ajustee.h"
#include "model/reconstruction.h"
#include "modele_essai.h"
#include "platform/canvas_enregistreur.h"
#include "views/chronologie.h"
#include "views/copies.h"
#include "views/grille_precedences.h"

#include <QtTest>

using namespace virol;

namespace {

// Passed to the drawing code as the colour of the diagonal fills. It must differ from white,
// because the diagonal test tells the two brushes apart by colour.
const tcouleur face{240, 240, 240};

// Visible lines of the elements named, the others hidden as the rebuild hides them.
tdimensions_grille dimensions_pour(const std::string& visibles) {
    tdimensions_grille d = dimensions_uniformes(20, 24);
    for (int i = 0; i < nb_elements; ++i) {
        if (visibles.find(static_cast<char>('A' + i)) != std::string::npos) continue;
        // Element i owns two consecutive lines after the header: A has 1 and 2, B has 3 and 4, Z
        // has 51 and 52.
        for (int l : {2 * i + 1, 2 * i + 2}) {
            // The size is -1 rather than 0 because a line advances by its size plus one pixel of
            // separator, so a hidden line takes no room at all in the copy sizes checked below.
            d.largeurs[static_cast<std::size_t>(l)] = -1;
            d.hauteurs[static_cast<std::size_t>(l)] = -1;
        }
    }
    return d;
}

// Gives the grid line of a bound, matching the numbering in `dimensions_pour`: "A-" is 1, "A+" is
// 2, "B-" is 3, "Z+" is 52. Any second character other than '-' counts as '+', and the letter must
// be a capital.
int ligne_de(const char* borne) { return 2 * (borne[0] - 'A') + (borne[1] == '-' ? 1 : 2); }

// Builds expected arguments in the order the canvas records them: left, top, right, bottom.
std::vector<std::int32_t> rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) { return {l, t, r, b}; }

}  // namespace

// QtTest runs the private slots in the order of declaration. A slot ending in `_data` is not a
// test itself: it fills the table of rows for the slot of the same name, which then runs once per
// row.
class test_views : public QObject {
    Q_OBJECT
private slots:
    void cellules_data();
    void cellules();
    void cellules_sans_dessin_data();
    void cellules_sans_dessin();
    void diagonale_laisse_le_fond_blanc();

    void chronologie_chaine();
    void chronologie_vide_data();
    void chronologie_vide();
    void chronologie_element_restreint();

    void vue_ajustee_data();
    void vue_ajustee();

    void taille_copie_precedences_data();
    void taille_copie_precedences();
    void copie_precedences_disposition();
    void copie_graphe_sans_halo();

    void projection_page_data();
    void projection_page();
    void impression_libelles_a_l_echelle();
};

void test_views::cellules_data() {
    QTest::addColumn<QString>("modele");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("taille");

    // One chain gives all three strict answers: A- comes before B-, B- before A+, and A+ coincides
    // with B+. Relations such as A- before A+ are not written, so they have to be deduced through
    // B-.
    const QString chaine = QStringLiteral("A-<<B-<<A+==B+");
    QTest::newRow("A- avant A+") << chaine << "A-"
                                 << "A+"
                                 << "<" << 13;
    QTest::newRow("A- avant B-") << chaine << "A-"
                                 << "B-"
                                 << "<" << 13;
    QTest::newRow("A+ simultane B+") << chaine << "A+"
                                     << "B+"
                                     << "=" << 13;
    QTest::newRow("B- apres A-") << chaine << "B-"
                                 << "A-"
                                 << ">" << 13;
    // Two separate chains leave A- and B- unordered. The cell is still drawn, with a single space
    // as its text, unlike the cells of `cellules_sans_dessin`, which record nothing.
    QTest::newRow("sans relation") << QStringLiteral("A-<<A+  B-<<B+") << "A-"
                                   << "B-"
                                   << " " << 13;
    QTest::newRow("avant ou egal") << QStringLiteral("A-<=B-<<A+<<B+") << "A-"
                                   << "B-"
                                   << "\u2264" << 13;
    QTest::newRow("apres ou egal") << QStringLiteral("A-<=B-<<A+<<B+") << "B-"
                                   << "A-"
                                   << "\u2265" << 13;
    QTest::newRow("en-tete de ligne") << chaine << "B+"
                                      << ""
                                      << "B+" << 9;
    QTest::newRow("en-tete de colonne") << chaine << ""
                                        << "A-"
                                        << "A-" << 9;
}

void test_views::cellules() {
    QFETCH(QString, modele);
    QFETCH(QString, ligne);
    QFETCH(QString, colonne);
    QFETCH(QString, texte);
    QFETCH(int, taille);

    outils::tmodele_essai m({modele.toStdString()});
    // The temporary from `toLatin1()` lives until the end of the full expression, so the pointer
    // is valid during the call to `ligne_de`. Storing it for later use would leave it dangling.
    const int ARow = ligne.isEmpty() ? 0 : ligne_de(ligne.toLatin1().constData());
    const int ACol = colonne.isEmpty() ? 0 : ligne_de(colonne.toLatin1().constData());
    canvas_enregistreur c;
    // Red is set first so that the check for black below proves the drawing picks its own text
    // colour instead of inheriting the canvas's.
    c.police.couleur = rouge;
    const trect r{100, 50, 120, 74};
    // The column comes before the row in this call. Swapping them would turn "<" into ">" for the
    // asymmetric cases.
    dessine_grille(c, &m.grille(), dimensions_pour("AB"), ACol, ARow, r, face);

    QCOMPARE(c.appels.size(), std::size_t{1});
    const tappel& a = c.appels[0];
    QCOMPARE(a.op, operation::ecrit_dans);
    QCOMPARE(QString::fromStdString(a.texte), texte);
    QCOMPARE(a.police.nom, std::string("Arial"));
    QCOMPARE(a.police.taille, taille);
    QVERIFY(a.police.couleur == noir);
    const std::int32_t w = canvas_enregistreur::largeur_metrique(taille, a.texte);
    const std::int32_t h = canvas_enregistreur::hauteur_metrique(taille);
    // The first four arguments are the cell's rectangle, the last two the point where the text
    // starts, centred with integer division. A text 8 wide would start at 100 + (20 - 8) / 2 =
    // 106.
    QCOMPARE(a.args, (std::vector<std::int32_t>{100, 50, 120, 74, 100 + (20 - w) / 2, 50 + (24 - h) / 2}));
}

void test_views::cellules_sans_dessin_data() {
    QTest::addColumn<bool>("avec_grille");
    QTest::addColumn<int>("ACol");
    QTest::addColumn<int>("ARow");
    QTest::newRow("coin") << true << 0 << 0;
    QTest::newRow("colonne cachee") << true << ligne_de("C-") << ligne_de("A-");
    QTest::newRow("ligne cachee") << true << ligne_de("A+") << ligne_de("Z+");
    QTest::newRow("en-tete d'une ligne cachee") << true << 0 << ligne_de("D-");
    QTest::newRow("pas de matrice") << false << ligne_de("A-") << ligne_de("B-");
}

void test_views::cellules_sans_dessin() {
    QFETCH(bool, avec_grille);
    QFETCH(int, ACol);
    QFETCH(int, ARow);
    outils::tmodele_essai m({"A-<<B-<<A+==B+"});
    canvas_enregistreur c;
    dessine_grille(c, avec_grille ? &m.grille() : nullptr, dimensions_pour("AB"), ACol, ARow, {0, 0, 20, 24}, face);
    QVERIFY(c.appels.empty());
}

void test_views::diagonale_laisse_le_fond_blanc() {
    outils::tmodele_essai m({"A-<<B-<<A+==B+"});
    canvas_enregistreur c;
    // A hollow red brush is left on the canvas, so the fill can only come out solid in `face` if
    // the drawing sets both the style and the colour.
    c.brosse = tbrosse{rouge, style_brosse::vide};
    const tdimensions_grille d = dimensions_pour("AB");
    dessine_grille(c, &m.grille(), d, 3, 3, {42, 75, 62, 99}, face);
    // Drawn on the same canvas just after the diagonal cell: the text of row B-, column A- must
    // have a white background, not the `face` brush used a moment earlier.
    dessine_grille(c, &m.grille(), d, 1, 3, {21, 75, 41, 99}, face);

    QCOMPARE(c.appels.size(), std::size_t{2});
    QCOMPARE(c.appels[0].op, operation::remplit);
    QCOMPARE(c.appels[0].args, rect(42, 75, 62, 99));
    QVERIFY(c.appels[0].brosse == (tbrosse{face, style_brosse::plein}));
    QCOMPARE(c.appels[1].op, operation::ecrit_dans);
    QVERIFY(c.appels[1].brosse.couleur == blanc);
}

void test_views::chronologie_chaine() {
    outils::tmodele_essai m({"A-<<B-<<A+<<B+"});
    canvas_enregistreur c;
    // Four successive bounds divide the width by 4 + 1, 415 / 5 = 83, and two elements divide the
    // height by 2 + 1, 295 / 3 = 98 rounded down. All the positions below are multiples of these
    // two steps.
    dessine_chronologie(c, &m.graphe(), &m.grille(), 415, 295);

    const auto fonds = c.de_type(operation::remplit);
    QCOMPARE(fonds.size(), std::size_t{1});
    QCOMPARE(fonds[0].args, rect(0, 0, 415, 295));
    QVERIFY(fonds[0].brosse == (tbrosse{blanc, style_brosse::plein}));

    std::vector<std::vector<std::int32_t>> lignes;
    for (const tappel& a : c.de_type(operation::trace_a)) {
        QCOMPARE(a.stylo.style, style_stylo::pointille);
        lignes.push_back(a.args);
    }
    // The comparison also fixes the order: seven verticals, then four horizontals. The last ones
    // fall outside the picture, at x = 498 and 581 and at y = 392, and are recorded all the same.
    const std::vector<std::vector<std::int32_t>> attendues{{83, 0, 83, 295},   {166, 0, 166, 295}, {249, 0, 249, 295},
                                                           {332, 0, 332, 295}, {415, 0, 415, 295}, {498, 0, 498, 295},
                                                           {581, 0, 581, 295}, {0, 98, 415, 98},   {0, 196, 415, 196},
                                                           {0, 294, 415, 294}, {0, 392, 415, 392}};
    QCOMPARE(lignes, attendues);

    const auto lettres = c.de_type(operation::ecrit);
    QCOMPARE(lettres.size(), std::size_t{2});
    const std::int32_t h = canvas_enregistreur::hauteur_metrique(32);
    for (int k = 0; k < 2; ++k) {
        QCOMPARE(lettres[k].texte, std::string(1, static_cast<char>('A' + k)));
        QCOMPARE(lettres[k].police.taille, 32);
        QCOMPARE(lettres[k].police.nom, std::string("Arial"));
        QVERIFY(lettres[k].brosse == (tbrosse{blanc, style_brosse::plein}));
        // Letters start at the left edge and are centred on their row's line, 98 for A and 196 for
        // B, by moving up half the text height.
        QCOMPARE(lettres[k].args, (std::vector<std::int32_t>{0, 98 * (k + 1) - h / 2}));
    }

    const auto barres = c.de_type(operation::rectangle);
    QCOMPARE(barres.size(), std::size_t{2});
    // A runs from the first step to the third, 83 to 249, and B from the second to the fourth, 166
    // to 332. Each bar reaches 8 above and below its line: 98 gives 90 to 106, 196 gives 188 to
    // 204.
    QCOMPARE(barres[0].args, rect(83, 90, 249, 106));
    QCOMPARE(barres[1].args, rect(166, 188, 332, 204));
    for (const tappel& b : barres) {
        QVERIFY(b.brosse == (tbrosse{noir, style_brosse::plein}));
        QCOMPARE(b.stylo.style, style_stylo::pointille);
    }
}

void test_views::chronologie_vide_data() {
    QTest::addColumn<QString>("modele");
    QTest::addColumn<QString>("restreints");
    QTest::addColumn<bool>("avec_graphe");
    // The equalities merge the four bounds into two groups, so only one edge is left between them.
    QTest::newRow("une seule arete") << "A-==B-<<A+==B+"
                                     << "" << true;
    QTest::newRow("modele vide") << ""
                                 << "" << true;
    // B+ before A- contradicts the chain, which puts A- first and B+ last.
    QTest::newRow("conflit") << "A-<<B-<<A+<<B+  B+<<A-"
                             << "" << true;
    QTest::newRow("tout restreint") << "A-<<B-<<A+<<B+  C-<<C+"
                                    << "ABC" << true;
    QTest::newRow("pas de graphe") << "A-<<B-<<A+<<B+"
                                   << "" << false;
}

void test_views::chronologie_vide() {
    QFETCH(QString, modele);
    QFETCH(QString, restreints);
    QFETCH(bool, avec_graphe);
    // An empty model is passed as no line at all, not as one blank line.
    outils::tmodele_essai m(
        modele.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{modele.toStdString()},
        restreints.toStdString());
    canvas_enregistreur c;
    dessine_chronologie(c, avec_graphe ? &m.graphe() : nullptr, &m.grille(), 415, 295);
    // The background is painted even when there is nothing to show, so the previous picture is
    // erased; no grid line, letter or bar may follow.
    QCOMPARE(c.appels.size(), std::size_t{1});
    QCOMPARE(c.appels[0].op, operation::remplit);
    QCOMPARE(c.appels[0].args, rect(0, 0, 415, 295));
}

void test_views::chronologie_element_restreint() {
    // B's row goes; C moves up into the second row.
    outils::tmodele_essai m({"A-<<B-<<A+<<B+", "B-<<C-<<B+<<C+"}, "B");
    canvas_enregistreur c;
    dessine_chronologie(c, &m.graphe(), &m.grille(), 600, 300);
    const auto lettres = c.de_type(operation::ecrit);
    QCOMPARE(lettres.size(), std::size_t{2});
    QCOMPARE(lettres[0].texte, std::string("A"));
    QCOMPARE(lettres[1].texte, std::string("C"));
    const auto barres = c.de_type(operation::rectangle);
    QCOMPARE(barres.size(), std::size_t{2});
    // The height is divided by the two elements still shown plus one, not by three plus one. The
    // bars are therefore centred on 100 for A and 200 for C.
    const std::int32_t rh = 300 / 3;
    QCOMPARE((barres[0].args[1] + barres[0].args[3]) / 2, rh);
    QCOMPARE((barres[1].args[1] + barres[1].args[3]) / 2, 2 * rh);
}

void test_views::vue_ajustee_data() {
    QTest::addColumn<QString>("modele");
    QTest::addColumn<bool>("modele_non_vide");
    QTest::addColumn<bool>("etiree");
    QTest::newRow("modele") << "A-<<B-<<A+<<B+" << true << true;
    // The graph is the same as in the row above; only the flag changes. It alone must be enough to
    // stop the drawing after the background.
    QTest::newRow("modele vide") << "A-<<B-<<A+<<B+" << false << false;
    // Hand-edited: vertices but no edge, so an empty frame.
    QTest::newRow("sans arete") << "A-==B-" << true << false;
}

void test_views::vue_ajustee() {
    QFETCH(QString, modele);
    QFETCH(bool, modele_non_vide);
    QFETCH(bool, etiree);
    outils::tmodele_essai m({modele.toStdString()});
    canvas_enregistreur c;
    const tprojection avant = c.projection;
    dessine_vue_ajustee(c, &m.graphe(), modele_non_vide, 600, 400);

    QVERIFY(!c.appels.empty());
    const tappel& fond = c.appels[0];
    QCOMPARE(fond.op, operation::remplit);
    QCOMPARE(fond.args, rect(0, 0, 600, 400));
    QVERIFY(fond.brosse == (tbrosse{blanc, style_brosse::plein}));
    // The background is painted under a one-to-one mapping, so that its rectangle covers the whole
    // 600 by 400 view whatever the graph's frame.
    const tprojection unite{mode_projection::isotrope, {0, 0}, {600, 400}, {0, 0}, {600, 400}};
    QVERIFY(fond.projection == unite);

    const tprojection etendue{mode_projection::anisotrope, {51, 51}, {449, 149}, {0, 0}, {600, 400}};
    QCOMPARE(c.appels.size() > 1, modele_non_vide);
    // Starts at 1 because call 0 is the background. Without an edge there is no frame to stretch,
    // so the vertices are drawn under the one-to-one mapping.
    for (std::size_t i = 1; i < c.appels.size(); ++i) QVERIFY(c.appels[i].projection == (etiree ? etendue : unite));
    // The caller's mapping must be back in place on every path, including the one that stops after
    // the background.
    QVERIFY(c.projection == avant);
}

void test_views::taille_copie_precedences_data() {
    QTest::addColumn<QString>("visibles");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    // Each visible line counts its size plus one, and one more pixel closes the grid. With 26
    // elements there are 53 lines: 53 * 21 + 1 = 1114 and 53 * 25 + 1 = 1326. Six elements leave
    // 13 lines: 274 by 326.
    QTest::newRow("toutes") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << 1114 << 1326;
    QTest::newRow("20 cachees") << "ABCDEF" << 274 << 326;
    QTest::newRow("en-tetes seuls") << "" << 22 << 26;
}

void test_views::taille_copie_precedences() {
    QFETCH(QString, visibles);
    QFETCH(int, W);
    QFETCH(int, H);
    // The `virol::` prefix is required: inside this class the unqualified name finds the test
    // slot, which hides the free function.
    QVERIFY(virol::taille_copie_precedences(dimensions_pour(visibles.toStdString())) == (tpoint{W, H}));
}

void test_views::copie_precedences_disposition() {
    outils::tmodele_essai m({"A-<<B-<<A+==B+"});
    canvas_enregistreur c;
    dessine_copie_precedences(c, &m.grille(), dimensions_pour("AB"), face);

    // 5 x 5 visible cells but the corner: 4 diagonal fills and 20 texts.
    QCOMPARE(c.de_type(operation::remplit).size(), std::size_t{4});
    const auto textes = c.de_type(operation::ecrit_dans);
    QCOMPARE(textes.size(), std::size_t{20});
    bool trouve = false;
    for (const tappel& a : textes) {
        const std::int32_t l = a.args[0], t = a.args[1];
        // With the hidden lines taking no room, every cell starts at a multiple of 21 across and
        // 25 down, one pixel more than its size.
        QCOMPARE(l % 21, 0);
        QCOMPARE(t % 25, 0);
        QCOMPARE(a.args[2], l + 20);
        QCOMPARE(a.args[3], t + 24);
        // Column B- (the third line shown) in row A+ (the second one).
        if (l == 3 * 21 && t == 2 * 25) {
            QCOMPARE(a.texte, std::string(">"));
            trouve = true;
        }
    }
    QVERIFY(trouve);
    QCOMPARE(c.de_type(operation::remplit)[0].args, rect(21, 25, 41, 49));
}

void test_views::copie_graphe_sans_halo() {
    outils::tmodele_essai m({"A-<<B-<<A+<<B+"});
    QVERIFY(taille_copie_graphe(m.graphe()) == (tpoint{449, 149}));

    canvas_enregistreur ecran;
    m.graphe().dessine(ecran);
    canvas_enregistreur copie;
    dessine_copie_graphe(copie, m.graphe());
    // The settings are shared by the whole program, so the halo must still be on after the copy
    // was drawn without it.
    QVERIFY(reglages().halo);

    auto lettres = [](const canvas_enregistreur& c, bool blanches) {
        std::size_t n = 0;
        // Comparing the two booleans lets one lambda count either kind: the white texts when
        // `blanches` is true, the others when it is false.
        for (const tappel& a : c.de_type(operation::ecrit)) n += (a.police.couleur == blanc) == blanches;
        return n;
    };
    QCOMPARE(lettres(copie, true), std::size_t{0});
    QCOMPARE(lettres(copie, false), std::size_t{4});
    // On screen the halo adds white texts around the labels: 32 for 4 labels, or 8 each. The copy
    // keeps just the 4 labels themselves.
    QCOMPARE(lettres(ecran, true), std::size_t{32});
}

void test_views::projection_page_data() {
    QTest::addColumn<int>("page_w");
    QTest::addColumn<int>("page_h");
    QTest::addColumn<int>("vue_w");
    QTest::addColumn<int>("vue_h");
    // A portrait page uses its full width but only half its height, 6600 / 2 = 3300, whereas a
    // landscape page is filled entirely.
    QTest::newRow("portrait") << 4800 << 6600 << 4800 << 3300;
    QTest::newRow("paysage") << 6600 << 4800 << 6600 << 4800;
    // A square page follows the portrait rule, and the odd height shows the rounding: 5001 / 2
    // gives 2500.
    QTest::newRow("carree") << 5001 << 5001 << 5001 << 2500;
}

void test_views::projection_page() {
    QFETCH(int, page_w);
    QFETCH(int, page_h);
    QFETCH(int, vue_w);
    QFETCH(int, vue_h);
    const tprojection p = projection_impression({51, 51, 449, 149}, page_w, page_h);
    QVERIFY(p == (tprojection{mode_projection::anisotrope, {51, 51}, {449, 149}, {0, 0}, {vue_w, vue_h}}));
}

void test_views::impression_libelles_a_l_echelle() {
    outils::tmodele_essai m({"A-<<B-<<A+<<B+"});
    canvas_enregistreur c;
    const tprojection avant = c.projection;
    dessine_impression(c, m.graphe(), 4800, 6600);

    QVERIFY(!c.appels.empty());
    const tprojection page{mode_projection::anisotrope, {51, 51}, {449, 149}, {0, 0}, {4800, 3300}};
    // Every call must be under the page's mapping, the very first included, since one drawn
    // outside it would land at a different scale.
    for (const tappel& a : c.appels) QVERIFY(a.projection == page);
    const auto lettres = c.de_type(operation::ecrit);
    // Without this check the loop below would pass on a print that has no labels at all.
    QVERIFY(!lettres.empty());
    // At the screen's size: the mapping scales them with the disks.
    for (const tappel& a : lettres) QCOMPARE(a.police.taille, 10);
    QVERIFY(c.projection == avant);
    // Also a shared setting: printing must leave it on, or the next drawing on screen would change
    // its labels.
    QVERIFY(reglages().grands_libelles);
}

// No GUI application is created: the recording canvas supplies its own text metrics, so these
// tests need no display.
QTEST_GUILESS_MAIN(test_views)
#include "test_views.moc"

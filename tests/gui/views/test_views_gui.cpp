// The graph view, the position dialog, the grid and chronology controls, the clipboard
// pictures and the printed page, through the real widgets.
#include "dialogs/dialogue_position.h"
#include "engine/grille.h"
#include "graph/graphe.h"
#include "images.h"
#include "modales.h"
#include "model/reconstruction.h"
#include "modele_essai.h"
#include "output/apercu.h"
#include "output/copie_impression.h"
#include "platform/calcul_controle.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"
#include "widgets/vue_graphe.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace virol;

namespace {

using outils::a_du_noir;

// Hides the grid lines the rebuild says to hide.
void applique(const tmodele& m, tgrille_precedences& g) {
    for (int i = 0; i < nb_elements; ++i) {
        const bool cache = m.bilan().cache[static_cast<std::size_t>(i)];
        for (int l : {2 * i + 1, 2 * i + 2}) {
            g.fixe_largeur_colonne(l, cache ? -1 : tgrille_precedences::largeur_defaut);
            g.fixe_hauteur_ligne(l, cache ? -1 : tgrille_precedences::hauteur_defaut);
        }
    }
}

// Its four vertices stand in one row at y 100: A- at x 100, B- at 200, A+ at 300 and B+ at 400.
// The coordinates in the graph tests below are worked out from these.
const std::vector<std::string> chaine{"A-<<B-<<A+<<B+"};

// Answers the next position dialog with the given action; notes the captions it saw. The click
// that opens the dialog waits in its exec(), so a click that opens none has left none behind.
class trepondeur {
public:
    // The action is copied into the handler, so a temporary lambda may be passed. What that lambda
    // captures by reference must still outlive this object.
    explicit trepondeur(const std::function<void(TOKRightDlg*)>& action)
        : attente_(outils::sur_modale<TOKRightDlg>([this, action](TOKRightDlg* d) {
              titres << d->windowTitle();
              action(d);
          })) {}
    // The handler holds this, and the action may refer to locals of the test. Declared after them,
    // this object goes first and calls off the wait while they still exist.
    ~trepondeur() { attente_->annule(); }
    // A copy would share the wait, but the handler would go on writing to the titres of the first
    // object.
    trepondeur(const trepondeur&) = delete;
    trepondeur& operator=(const trepondeur&) = delete;
    QStringList titres;

private:
    std::shared_ptr<outils::tattente> attente_;
};

// The picture's own size, from its viewBox; outils::taille_svg reads the declared one.
QSize taille_vue_svg(const QByteArray& svg) {
    // Matches only an origin of 0 0 and whole sizes. Anything else gives the invalid QSize(-1,
    // -1), which equals none of the expected sizes.
    const QRegularExpression vb(QStringLiteral("viewBox=\"0 0 (\\d+) (\\d+)\""));
    const auto m = vb.match(QString::fromUtf8(svg));
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

}  // namespace

// Qt Test runs the private slots in order of declaration and takes the rows of a test from the
// slot of the same name ending in _data. Models and widgets are local to each test, but the
// clipboard is the application's and keeps its content from one test to the next.
class test_views_gui : public QObject {
    Q_OBJECT
private slots:
    void clic_sur_sommet_data();
    void clic_sur_sommet();
    void deplacement_data();
    void deplacement();
    void deplacement_hors_limites_data();
    void deplacement_hors_limites();
    void pas_de_dialogue_en_vue_ajustee();
    void etendues_de_defilement();
    void vue_ajustee_remplit_la_zone();
    void dialogue_position();

    void grille_lignes_et_diagonale();
    void grille_en_tetes_fixes();
    void grille_sans_selection_visible();
    void chronologie_peinte();

    void presse_papiers_data();
    void presse_papiers();
    void copie_graphe_vide();

    void impression_pdf_data();
    void impression_pdf();
    void impression_sans_imprimante_data();
    void impression_sans_imprimante();
};

void test_views_gui::clic_sur_sommet_data() {
    QTest::addColumn<QPoint>("clic");
    QTest::addColumn<QString>("titre");
    // Vertex A- stands at (100, 100), its frame (51, 51, 149, 149).
    QTest::newRow("bord droit") << QPoint(149, 100) << "(A-)";
    // Both edges of a frame belong to it: x 149 is still on A-, while 150 falls in the one-pixel
    // gap before the next vertex.
    QTest::newRow("un au-dela") << QPoint(150, 100) << "";
    QTest::newRow("coin haut gauche") << QPoint(51, 51) << "(A-)";
    QTest::newRow("sommet B-") << QPoint(200, 60) << "(B-)";
    QTest::newRow("hors de la vue") << QPoint(2100, 100) << "";
}

void test_views_gui::clic_sur_sommet() {
    QFETCH(QPoint, clic);
    QFETCH(QString, titre);
    outils::tmodele_essai m(chaine);
    tsurface_dessin s(nullptr, m);
    // The dialog is a child of s yet lives on the stack, so it must be declared after s. It is
    // then destroyed first and leaves its parent's list; the other way round, s would try to
    // delete it.
    TOKRightDlg dialogue_s(&s);
    s.fixe_dialogue(&dialogue_s);
    // Wider than the 2000 units the view draws, so that the click at x 2100 falls inside the
    // viewport but outside the view.
    s.resize(2300, 400);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    trepondeur r([](TOKRightDlg* d) { d->reject(); });
    QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, clic);
    // An empty title in the table stands for no dialog at all, not for a dialog without a caption.
    QCOMPARE(r.titres, titre.isEmpty() ? QStringList() : QStringList{titre});
}

void test_views_gui::deplacement_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("dy");
    QTest::newRow("vers le haut") << "-30" << true << -30;
    QTest::newRow("vers le bas") << "45" << true << 45;
    QTest::newRow("ferme sans OK") << "-30" << false << 0;
    // A lone minus sign is only the beginning of a number: OK then leaves the value at 0 and the
    // vertex where it was.
    QTest::newRow("pas un nombre") << "-" << true << 0;
    QTest::newRow("au-dela de mille") << "1500" << true << 1500;
    // The smallest 32-bit number: the vertex lands just a step above the end of the range.
    QTest::newRow("le plus petit entier") << "-2147483648" << true << std::numeric_limits<int>::min();
}

void test_views_gui::deplacement() {
    QFETCH(QString, frappe);
    QFETCH(bool, ok);
    QFETCH(int, dy);
    outils::tmodele_essai m(chaine);
    tsurface_dessin s(nullptr, m);
    TOKRightDlg dialogue_s(&s);
    s.fixe_dialogue(&dialogue_s);
    s.resize(600, 400);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    // a points at the model's own vertex and is read again after the click, while avant is a copy
    // of the position before it.
    const tsommet* a = m.graphe().sommet(0);
    QCOMPARE(a->noms(), std::string("A-"));
    const tpoint avant = a->entree();
    trepondeur r([&](TOKRightDlg* d) {
        // The old 0 is not selected by the test, so the row -30 passes only if the dialog opens
        // with its number ready to be typed over.
        QCOMPARE(d->controles().Position->value(), 0);
        QTest::keyClicks(d->controles().Position, frappe);
        // Escape closes the dialog with -30 still typed in, which must not reach the vertex.
        if (ok)
            QTest::mouseClick(d->controles().OKBtn, Qt::LeftButton);
        else
            QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    // Without this check the rows expecting a shift of 0 would also pass if no dialog had opened.
    QCOMPARE(r.titres.size(), 1);
    QVERIFY(a->entree() == (tpoint{avant.x, avant.y + dy}));
    // The frame moves with the vertex. At the smallest integer the sums still fit: 100 -
    // 2147483648 = -2147483548 for the entry and 51 - 2147483648 = -2147483597 for the top.
    QCOMPARE(a->cadre().top, 51 + dy);
    // repaint() paints before it returns, so the drawing code does run with these coordinates;
    // update() would only ask for a later paint.
    s.vue()->repaint();  // drawn as far away as it went
}

void test_views_gui::deplacement_hors_limites_data() {
    QTest::addColumn<QString>("frappe");
    // The number is the largest 32-bit integer and is accepted as such, but 100 + 2147483647
    // exceeds the range. In the two other rows the number itself does not fit.
    QTest::newRow("un nombre qui tient, un sommet qui sortirait") << "2147483647";
    QTest::newRow("juste sous le plus petit entier") << "-2147483649";
    QTest::newRow("bien au-dela") << "123456789012345678901234567890";
}

// "Dépassement de capacité", as for the other overflows, and nothing moved.
void test_views_gui::deplacement_hors_limites() {
    QFETCH(QString, frappe);
    outils::tmodele_essai m(chaine);
    tsurface_dessin s(nullptr, m);
    TOKRightDlg dialogue_s(&s);
    s.fixe_dialogue(&dialogue_s);
    s.resize(600, 400);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const tsommet* a = m.graphe().sommet(0);
    trepondeur r([&](TOKRightDlg* d) {
        // Selecting first makes the typed digits replace the 0 instead of joining it.
        d->controles().Position->selectAll();
        QTest::keyClicks(d->controles().Position, frappe);
        d->accept();
    });
    // Stays empty if nothing is thrown, and the comparison below then fails.
    QString message;
    try {
        // Called directly rather than through a mouse click: an exception must not travel through
        // Qt's event dispatch, and here it reaches the catch below.
        s.Surface_dessinClick(QPoint(100, 100));
    } catch (const tdepassement& e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("Dépassement de capacité"));
    QCOMPARE(r.titres.size(), 1);
    // The overflow has to be found before the position is written, so y is still 100.
    QCOMPARE(a->entree().y, 100);
}

void test_views_gui::pas_de_dialogue_en_vue_ajustee() {
    outils::tmodele_essai m(chaine);
    tsurface_dessin s(nullptr, m);
    TOKRightDlg dialogue_s(&s);
    s.fixe_dialogue(&dialogue_s);
    s.resize(600, 400);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // The toggle returns the new state, true when the fitted view is on. Were it off, the clicks
    // below would open the dialog and prove nothing about this mode.
    QVERIFY(s.bascule_vue_ajustee());

    // No dialog is expected. The answer is there so that a wrongly opened one is closed and
    // counted instead of blocking the test in its exec().
    trepondeur r([](TOKRightDlg* d) { d->reject(); });
    // (100, 100) is on A- at one unit a pixel, and on the stretched graph too.
    for (QPoint p : {QPoint(100, 100), QPoint(65, 131)}) QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, p);
    // The second point is A- once stretched onto 600 x 400: 49 * 600 / 449 = 65 and 49 * 400 / 149
    // = 131.
    QVERIFY(r.titres.isEmpty());
}

void test_views_gui::etendues_de_defilement() {
    outils::tmodele_essai m(chaine);
    tsurface_dessin s(nullptr, m);
    TOKRightDlg dialogue_s(&s);
    s.fixe_dialogue(&dialogue_s);
    s.resize(300, 200);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    // A range is the whole content: the bar's maximum is what does not fit, never below 0.
    s.fixe_etendues(1000, 100);
    QCOMPARE(s.horizontalScrollBar()->maximum(), 1000 - s.largeur_client());
    // A height of 100 fits in the window, so the difference is negative and the maximum stops at
    // 0.
    QCOMPARE(s.verticalScrollBar()->maximum(), 0);

    // Scrolling moves the view widget itself the other way, hence its position of -250.
    s.horizontalScrollBar()->setValue(250);
    QCOMPARE(s.vue()->pos(), QPoint(-250, 0));
    // Nothing beyond 2000 units is drawn, however far the range goes.
    QCOMPARE(s.vue()->size(), QSize(2000, 2000));

    s.etendues_apres_construction();
    // The ranges are the right and bottom edges of the graph's frame, counted from 0 and not from
    // its left edge at 51, because the unscrolled view starts at 0.
    QCOMPARE(s.etendue_horizontale(), 449);
    QCOMPARE(s.etendue_verticale(), 149);

    QVERIFY(s.bascule_vue_ajustee());
    QCOMPARE(s.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(s.verticalScrollBar()->maximum(), 0);
    // In the fitted view the range equals the client width, which leaves nothing to scroll.
    // Leaving the mode has to bring back the graph's own 449.
    QCOMPARE(s.etendue_horizontale(), s.largeur_client());
    QVERIFY(!s.bascule_vue_ajustee());
    QCOMPARE(s.etendue_horizontale(), 449);
}

void test_views_gui::vue_ajustee_remplit_la_zone() {
    outils::tmodele_essai m(chaine);
    // Declared before the widget that refers to it, so that it outlives that widget.
    tmodele vide_m;
    tsurface_dessin s(nullptr, m);
    TOKRightDlg dialogue_s(&s);
    s.fixe_dialogue(&dialogue_s);
    s.resize(600, 400);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.bascule_vue_ajustee();
    const int cw = s.largeur_client(), ch = s.hauteur_client();
    QCOMPARE(cw, 600);

    const QImage img = s.viewport()->grab().toImage();
    // (51, 51) lands in the corner and (500, 200) in the opposite one: A- at (100, 100), B+ at (400, 100).
    auto ici = [&](int x, int y) { return QPoint((x - 51) * cw / 449, (y - 51) * ch / 149); };
    // A square of 5 x 5 pixels around the computed point absorbs the rounding of the integer
    // divisions.
    QVERIFY(a_du_noir(img, QRect(ici(100, 100) - QPoint(2, 2), QSize(5, 5))));
    QVERIFY(a_du_noir(img, QRect(ici(400, 100) - QPoint(2, 2), QSize(5, 5))));
    // B+ ends at x 449, so from 460 on, at pixel 409 * 600 / 449 = 546, the picture must be blank
    // down to the corner.
    QVERIFY(!a_du_noir(img, QRect(ici(460, 100), QPoint(cw - 1, ch - 1))));

    // A window that grows is fitted again.
    s.resize(800, 400);
    // Lets the resize and its repaint go through the event loop before the picture is taken.
    QTest::qWait(20);
    // B+ was at pixel 349 * 600 / 449 = 466 and must now be at 349 * 800 / 449 = 621. The height
    // has not changed, so ch still holds.
    const QImage large = s.viewport()->grab().toImage();
    QVERIFY(a_du_noir(large, QRect(QPoint((400 - 51) * 800 / 449, (100 - 51) * ch / 149) - QPoint(2, 2), QSize(5, 5))));

    // Nothing is drawn for an empty model.
    tsurface_dessin vide(nullptr, vide_m);
    TOKRightDlg dialogue_vide(&vide);
    vide.fixe_dialogue(&dialogue_vide);
    vide.resize(300, 200);
    vide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vide));
    vide.bascule_vue_ajustee();
    const QImage blanc = vide.viewport()->grab().toImage();
    QVERIFY(!a_du_noir(blanc, blanc.rect()));
    // The absence of dark pixels would also be true of a grey background; this pins it to white.
    QCOMPARE(blanc.pixelColor(150, 100), QColor(Qt::white));
}

void test_views_gui::dialogue_position() {
    TOKRightDlg d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Dialogue"));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(d.size(), QSize(140, 73));
    QCOMPARE(d.controles().Position->value(), 0);
    // The arrows step through the whole 32-bit range and stop at its ends.
    d.controles().Position->setValue(std::numeric_limits<int>::max() - 1);
    // From one below the maximum, the first step reaches it and the second must stay there rather
    // than wrap round to the negative end.
    d.controles().Position->stepUp();
    d.controles().Position->stepUp();
    QCOMPARE(d.controles().Position->value(), std::numeric_limits<int>::max());
    d.controles().Position->setValue(std::numeric_limits<int>::min());
    d.controles().Position->stepDown();
    QCOMPARE(d.controles().Position->value(), std::numeric_limits<int>::min());
    // The number is shown as plain digits, without group separators.
    QCOMPARE(d.controles().Position->text(), QStringLiteral("-2147483648"));
    // As the default button, OK answers the Enter key.
    QVERIFY(d.controles().OKBtn->isDefault());
}

void test_views_gui::grille_lignes_et_diagonale() {
    outils::tmodele_essai m({"A-<<A+<<C-<<C+"});  // B unused: its lines take no room
    tgrille_precedences g;
    g.fixe_grille(&m.grille());
    applique(m, g);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    // A column takes 20 pixels plus one for its grid line. The header, A- and A+ come before C-,
    // so it starts at 3 * 21 = 63: the hidden columns 3 and 4 give up their grid lines too.
    QCOMPARE(g.rect_cellule(5, 0), QRect(63, 0, 20, 24));  // C-, right after A+
    QVERIFY(g.rect_cellule(3, 0).isEmpty());

    const QImage img = g.viewport()->grab().toImage();
    const QColor face = g.palette().color(QPalette::Button);
    // Cells where a line meets itself are painted in the button colour of the palette, not in
    // white.
    QCOMPARE(img.pixelColor(g.rect_cellule(1, 1).center()), face);
    QCOMPARE(img.pixelColor(g.rect_cellule(5, 5).center()), face);
    // A grid line between two white cells, one pixel wide in its own colour.
    QCOMPARE(img.pixelColor(20, 30), QColor(192, 192, 192));
    // The header column covers x 0 to 19 and its grid line is x 20. Row 1 starts at y 25, so y 30
    // is well inside it.
    QCOMPARE(img.pixelColor(19, 30), QColor(Qt::white));
    QCOMPARE(img.pixelColor(g.rect_cellule(5, 1).topLeft() + QPoint(1, 1)), QColor(Qt::white));
    // The "<" of A- towards C-.
    QVERIFY(a_du_noir(img, g.rect_cellule(5, 1)));
    // Beyond the last line there is nothing.
    QVERIFY(!a_du_noir(img, QRect(5 * 21, 0, 200, 300)));
}

void test_views_gui::grille_en_tetes_fixes() {
    outils::tmodele_essai m({"A-<<A+  B-<<B+  C-<<C+  D-<<D+  E-<<E+  F-<<F+"});
    tgrille_precedences g;
    g.fixe_grille(&m.grille());
    applique(m, g);
    g.resize(150, 150);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    const QImage avant = g.viewport()->grab().toImage();
    // Exactly two columns (2 * 21) and two rows (2 * 25), so that whole cells line up and the two
    // pictures can be compared pixel by pixel.
    g.horizontalScrollBar()->setValue(42);
    g.verticalScrollBar()->setValue(50);
    QTest::qWait(20);
    const QImage apres = g.viewport()->grab().toImage();

    // rect_cellule takes the column, then the row. Header cells keep the coordinate that pins
    // them, and only the other one follows the scrolling.
    QCOMPARE(g.rect_cellule(0, 5).left(), 0);
    QCOMPARE(g.rect_cellule(5, 0).top(), 0);
    QCOMPARE(g.rect_cellule(5, 5).topLeft(), QPoint(5 * 21 - 42, 5 * 25 - 50));
    // The corner stays as it was; the header column now shows the rows scrolled into view.
    QCOMPARE(apres.copy(0, 0, 20, 24), avant.copy(0, 0, 20, 24));
    // Row 3 had its header at y 3 * 25 = 75 and now shows it at 75 - 50 = 25. Likewise column 3
    // goes from x 63 to 63 - 42 = 21.
    QCOMPARE(apres.copy(0, 25, 20, 24), avant.copy(0, 75, 20, 24));
    QCOMPARE(apres.copy(21, 0, 20, 24), avant.copy(63, 0, 20, 24));
}

void test_views_gui::grille_sans_selection_visible() {
    outils::tmodele_essai m({"A-<<B-<<A+==B+"});
    tgrille_precedences g;
    g.fixe_grille(&m.grille());
    applique(m, g);
    g.resize(200, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QImage avant = g.viewport()->grab().toImage();
    // The click and the arrow keys would each move a current cell; the whole picture must stay
    // identical, with no highlight or focus frame.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.rect_cellule(2, 3).center());
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Right);
    QTest::qWait(20);
    QCOMPARE(g.viewport()->grab().toImage(), avant);
}

void test_views_gui::chronologie_peinte() {
    outils::tmodele_essai m(chaine);
    Tchronologie c(nullptr, m);
    c.resize(415, 295);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    const QImage img = c.grab().toImage();
    QCOMPARE(img.pixelColor(160, 98), QColor(Qt::black));   // bar A
    QCOMPARE(img.pixelColor(300, 196), QColor(Qt::black));  // bar B
    // The bars are drawn around y 98 and 196, one and two thirds of the height of 295; a point
    // between them must be background.
    QCOMPARE(img.pixelColor(300, 150), QColor(Qt::white));
}

void test_views_gui::presse_papiers_data() {
    QTest::addColumn<QString>("vue");
    QTest::addColumn<QString>("visibles");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("graphe") << "graphe"
                            << "" << QSize(449, 149);
    QTest::newRow("patron") << "patron"
                            << "" << QSize(181, 120);
    QTest::newRow("chronologie") << "chronologie"
                                 << "" << QSize(415, 295);
    // 53 lines of 20 + 1 by 24 + 1 pixels and one closing line: 53 * 21 + 1 = 1114 and 53 * 25 + 1
    // = 1326.
    QTest::newRow("grille complete") << "grille"
                                     << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << QSize(1114, 1326);
    // Six letters leave 12 lines and the header: 13 * 21 + 1 = 274 and 13 * 25 + 1 = 326. Hidden
    // lines take no room in the copy either.
    QTest::newRow("grille, 20 elements caches") << "grille"
                                                << "ABCDEF" << QSize(274, 326);
}

void test_views_gui::presse_papiers() {
    QFETCH(QString, vue);
    QFETCH(QString, visibles);
    QFETCH(QSize, taille);
    outils::tmodele_essai m(chaine);
    // A marker left by an earlier copy: it must be gone afterwards, which shows that the clipboard
    // was really replaced.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));

    if (vue == "graphe") {
        copie_graphe(m.graphe());
    } else if (vue == "patron") {
        copie_patron(1, "ABAB", 181, 120);
    } else if (vue == "chronologie") {
        Tchronologie c(nullptr, m);
        c.resize(415, 295);
        copie_chronologie(&c);
    } else {
        // This grid is neither resized nor shown, so the expected size can only come from its line
        // sizes, not from a visible area.
        tgrille_precedences g;
        g.fixe_grille(&m.grille());
        for (int l = 1; l < nb_lignes_grille; ++l) {
            const bool cache = !visibles.contains(QChar('A' + (l - 1) / 2));
            g.fixe_largeur_colonne(l, cache ? -1 : 20);
            g.fixe_hauteur_ligne(l, cache ? -1 : 24);
        }
        copie_precedences(g);
    }

    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    QVERIFY(d != nullptr);
    QVERIFY(!d->hasText());
    const QByteArray svg = d->data(QStringLiteral("image/svg+xml"));
    // The viewBox and the declared size must agree, or a program that pastes the SVG would scale
    // it.
    QCOMPARE(taille_vue_svg(svg), taille);
    QCOMPARE(outils::taille_svg(svg), taille);
    const QImage png = QImage::fromData(d->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.size(), taille);
    // The same picture is also offered as a ready image, for programs that read neither PNG data
    // nor SVG.
    QCOMPARE(qvariant_cast<QImage>(d->imageData()).size(), taille);
    QVERIFY(a_du_noir(png, png.rect()));
}

void test_views_gui::copie_graphe_vide() {
    outils::tmodele_essai m({});
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    copie_graphe(m.graphe());
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    // An empty graph clears the clipboard instead of leaving the old text there. Either no data
    // object or one without formats counts as empty.
    QVERIFY(d == nullptr || d->formats().isEmpty());
}

void test_views_gui::impression_pdf_data() {
    QTest::addColumn<bool>("paysage");
    QTest::newRow("portrait") << false;
    QTest::newRow("paysage") << true;
}

void test_views_gui::impression_pdf() {
    QFETCH(bool, paysage);
    outils::tmodele_essai m(chaine);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString pdf = dossier.filePath(QStringLiteral("graphe.pdf"));
    {
        // The inner block destroys the printer before the file is read back, so that the PDF is
        // finished by then.
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
        QVERIFY(imprime_graphe_sur(m.graphe(), p));
    }
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // The character after the name is part of each pattern, so the page tree's "/Type /Pages" is
    // not counted as a page.
    QCOMPARE(octets.count(QByteArrayLiteral("/Type /Page\n")) + octets.count(QByteArrayLiteral("/Type /Page ")) +
                 octets.count(QByteArrayLiteral("/Type /Page/")) + octets.count(QByteArrayLiteral("/Type /Page>")),
             1);

    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    // The page count above has already been checked, even where Ghostscript is not installed.
    if (gs.isEmpty()) QSKIP("no PDF renderer to look at the page");
    const QString png = dossier.filePath(QStringLiteral("page.png"));
    QProcess r;
    r.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30", "-o", png, pdf});
    QVERIFY(r.waitForFinished(60000));
    QCOMPARE(r.exitCode(), 0);
    const QImage page(png);
    QVERIFY(!page.isNull());
    QCOMPARE(page.width() > page.height(), paysage);
    // The disks (y 90 to 110 of a frame reaching y 51 + 149) stand between 0.26 and 0.40 of
    // the stretched height: the whole page when landscape, its upper half when portrait.
    const int h = page.height();
    QVERIFY(a_du_noir(page, QRect(0, 0, page.width(), h / 4)));
    // In portrait the frame fills only the upper half, so this band of 28 to 38 % of the page is
    // 56 to 76 % of the frame, about y 134 to 164, below the disks.
    QCOMPARE(a_du_noir(page, QRect(0, h * 28 / 100, page.width(), h * 10 / 100)), paysage);
    // In landscape 45 % of the height is about y 118, already under the disks, which end at 110.
    QVERIFY(!a_du_noir(page, QRect(0, h * 45 / 100, page.width(), h)));
    // B+ at x = 400 lands at 349 / 449 of the width.
    QVERIFY(a_du_noir(page, QRect(page.width() * 349 / 449 - 3, 0, 7, h / 2)));
}

void test_views_gui::impression_sans_imprimante_data() {
    QTest::addColumn<bool>("apercu");
    QTest::newRow("Imprimer") << false;
    QTest::newRow("print button of the preview") << true;
}

// Both ways to print say there is no printer; neither offers a file instead.
void test_views_gui::impression_sans_imprimante() {
    QFETCH(bool, apercu);
    // The message appears only on a machine without printers, so the test means nothing elsewhere.
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed here");
    outils::tmodele_essai m(chaine);
    QStringList textes;
    bool fichier_propose = false;
    QTimer guet;
    // Both print calls block in the event loops of their dialogs. The timer keeps firing inside
    // those loops and is what answers each window in turn.
    QObject::connect(&guet, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Message boxes and the preview are QDialogs too, so they must be recognised before the
        // general case at the end.
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) {
            textes << b->text();
            b->accept();
        } else if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
            // Once the button has had its answer, the preview is closed; otherwise each tick would
            // press Print again.
            if (!textes.isEmpty() || fichier_propose) {
                d->reject();
                return;
            }
            // The button is found by its label in the language Qt has loaded, through Qt's own
            // translation context.
            const QString imprimer = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QToolBar* barre : d->findChildren<QToolBar*>())
                for (QAction* a : barre->actions())
                    if (a->text() == imprimer && a->isVisible()) {
                        // Triggered later: this timer must keep running while the action waits.
                        QTimer::singleShot(0, a, &QAction::trigger);
                        return;
                    }
            // Without a Print button the preview is closed all the same: the test then fails on
            // the missing message instead of hanging.
            d->reject();
        } else if (auto* autre = qobject_cast<QDialog*>(w); autre && autre->isVisible()) {
            // Qt's print or file dialog, which would write a PDF file.
            fichier_propose = true;
            autre->reject();
        }
    });
    // Must be running before the calls below, which do not return until their dialogs are closed.
    guet.start(10);
    if (apercu)
        apercu_impression(m.graphe(), nullptr);
    else
        imprime_graphe(m.graphe(), nullptr);
    QVERIFY(!fichier_propose);
    // Comparing the whole list also requires that the message was shown exactly once.
    QCOMPARE(textes, QStringList{QStringLiteral("Aucune imprimante n'est disponible.")});
}

QTEST_MAIN(test_views_gui)
#include "test_views_gui.moc"

// The pattern menu on a screen too low for its fifteen lines: Qt lays it out in columns; the
// whole face is in the menu colour and a group's submenu opens beside its own column, over
// no other.
#include "banc.h"
#include "painting/canvas_qt.h"
#include "painting/couleurs_systeme.h"
#include "window/fenetre_principale.h"

#include <QMenu>
#include <QScreen>
#include <QtTest>

using namespace virol;

class test_menus : public QObject {
    Q_OBJECT
private slots:
    void colonnes_du_menu_patrons_data();
    void colonnes_du_menu_patrons();
};

namespace {

// The face the lines of the other columns take, in global coordinates.
QRect colonnes_a_droite(const QMenu& m, const QRect& ligne) {
    QRect r;
    for (QAction* a : m.actions()) {
        const QRect g = m.actionGeometry(a);
        if (g.left() > ligne.right()) r |= QRect(m.mapToGlobal(g.topLeft()), g.size());
    }
    return r;
}

}  // namespace

void test_menus::colonnes_du_menu_patrons_data() {
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<bool>("premiere_colonne");
    QTest::newRow("B, first column") << "&B" << true;
    QTest::newRow("O, last column") << "&O" << false;
}

void test_menus::colonnes_du_menu_patrons() {
    QFETCH(QString, groupe);
    QFETCH(bool, premiere_colonne);
    outils::tbanc b;
    TForm1* f = b.fenetre();
    f->show();
    QMenu* m = f->controles().Ajouterunpatron;
    const QRect ecran = f->screen()->availableGeometry();
    m->popup(ecran.topLeft() + QPoint(ecran.width() / 3, 0));
    QVERIFY(QTest::qWaitForWindowExposed(m));
    QAction* ligne = nullptr;
    for (QAction* a : m->actions())
        if (a->text() == groupe) ligne = a;
    QVERIFY(ligne && ligne->menu());
    const QRect place = m->actionGeometry(ligne);
    const QRect autres = colonnes_a_droite(*m, place);
    if (premiere_colonne && autres.isEmpty()) QSKIP("the screen holds the menu in one column");

    // Below the last line of the last column: the menu colour, not the base colour.
    QAction* derniere = m->actions().back();
    const QRect bas = m->actionGeometry(derniere);
    const QImage face = m->grab().toImage();
    const QColor attendue = vers_qcolor(couleur_menu());
    const int y = (bas.bottom() + m->height()) / 2;
    if (y < m->height() - 3) QCOMPARE(face.pixelColor(bas.center().x(), y), attendue);

    m->setActiveAction(ligne);
    QTest::keyClick(m, Qt::Key_Right);
    QMenu* sous = ligne->menu();
    QTRY_VERIFY(sous->isVisible());
    const QRect g = sous->geometry();
    const QRect face_menu(m->mapToGlobal(QPoint(0, 0)), m->size());
    QVERIFY2(!g.intersects(autres),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QVERIFY(!g.intersects(face_menu.adjusted(2, 0, -2, 0)));
    QVERIFY(ecran.contains(g));
    sous->hide();
    m->hide();
}

QTEST_MAIN(test_menus)
#include "test_menus.moc"

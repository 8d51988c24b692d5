// Names and entries are text, never markup: what a model's [Elements], a hand-edited entry or
// a file's name holds reaches the tooltips, the labels, the explanation window and the message
// boxes as typed, and none of them grows past the screen.
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>
#include "banc.h"
#include "choix.h"
#include "dialogs/dialogue_redondants.h"
#include "graph/graphe.h"
#include "modales.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"
#include "widgets/historique.h"
#include "widgets/vue_graphe.h"
#include "window/explication.h"

using namespace virol;

namespace {

// What a text shows in that format: itself, or what its markup reads as.
QString vu(const QString& texte, Qt::TextFormat format) {
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(texte))) return texte;
    QTextDocument d;
    d.setHtml(texte);
    return d.toPlainText();
}
QString vu(const QLabel* l) { return vu(l->text(), l->textFormat()); }

// The tooltip that the mouse resting at p over w brings up; null when none.
QLabel* survole(QWidget* w, QPoint p) {
    QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
    QCoreApplication::sendEvent(w, &e);
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible()) return qobject_cast<QLabel*>(t);
    return nullptr;
}

QSize ecran() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

bool tient(QSize s) { return s.width() <= ecran().width() && s.height() <= ecran().height(); }

// Hovers a view and checks the tooltip: the text as shown (the start of its last line and "…"
// when that line is cut), and a size the screen holds.
void verifie_bulle(QWidget* w, QPoint p, const QString& attendu, bool coupe, const char* vue) {
    const QLabel* bulle = survole(w, p);
    QVERIFY2(bulle, vue);
    const QString texte = vu(bulle);
    if (coupe) {
        QVERIFY2(texte.endsWith(QChar(0x2026)) && attendu.startsWith(texte.chopped(1)) &&
                     texte.size() < attendu.size() &&
                     texte.count(QLatin1Char('\n')) == attendu.count(QLatin1Char('\n')),
                 qPrintable(texte));
    } else {
        QCOMPARE(texte, attendu);
    }
    QVERIFY2(tient(bulle->size()),
             qPrintable(QStringLiteral("%1: %2 x %3").arg(vue).arg(bulle->width()).arg(bulle->height())));
}

class tchoix_table final : public outils::tchoix_script {
public:
    QString table;
    std::optional<QString> table_a_importer(QWidget*) override { return table; }
};

}  // namespace

class test_markup : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QToolTip::hideText(); }

    // The name of A on every view that names it: the chronology's bar, the grid's header, the
    // graph's vertex, the history line, then the explanation window's legend.
    void noms_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("coupe");
        QTest::newRow("picture tag") << "<img width=20000 height=20000>" << false;
        QTest::newRow("bold tag") << "<b>x</b>" << false;
        QTest::newRow("entity") << "&amp;" << false;
        QTest::newRow("escaped tag") << "&lt;b&gt; et <br>" << false;
        QTest::newRow("ordinary") << "Règne d'Ælfred" << false;
        // No screen shows ten thousand characters on a line: the tooltip cuts the line, the
        // window scrolls.
        QTest::newRow("long word") << QString(10000, QLatin1Char('x')) << true;
        QTest::newRow("long text") << QStringList(1000, QStringLiteral("<b>Fosse</b>")).join(QLatin1Char(' ')) << true;
    }
    void noms() {
        QFETCH(QString, nom);
        QFETCH(bool, coupe);
        outils::tbanc banc;
        TForm1* f = banc.fenetre();
        f->resize(900, 700);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        banc.pose({"A-<<A+<<B-<<B+", {9, "AABB"}});
        tnoms_elements noms;
        noms[0] = nom.toStdString();
        banc.modele.fixe_noms(noms);
        const auto& c = f->controles();
        const QString legende = QStringLiteral("A : ") + nom;

        c.PageControl1->setCurrentWidget(c.Chronologie);
        verifie_bulle(c.Chronologie_vue, QPoint(5, c.Chronologie_vue->height() / 3), legende, coupe, "chronology");
        if (QTest::currentTestFailed()) return;
        c.PageControl1->setCurrentWidget(c.DrawGrid1->parentWidget());
        verifie_bulle(c.DrawGrid1->viewport(), c.DrawGrid1->rect_cellule(1, 0).center(), "A-\n" + legende, coupe,
                      "grid");
        if (QTest::currentTestFailed()) return;
        c.PageControl1->setCurrentWidget(c.Pagegraphique);
        const tsommet* s = banc.modele.graphe().sommet(0);
        QVERIFY(s && s->noms().find("A-") != std::string::npos);
        const trect r = s->cadre();
        const QPoint centre = c.Surface_dessin->vue()->mapTo(c.Surface_dessin->viewport(),
                                                             QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        verifie_bulle(c.Surface_dessin->viewport(), centre, QString::fromStdString(s->noms()) + "\n" + legende, coupe,
                      "graph");
        if (QTest::currentTestFailed()) return;
        const QPoint ligne = c.Liste_historique->rect_ligne(0).center();
        f->Liste_historiqueMouseMove(ligne.x(), ligne.y());
        verifie_bulle(c.Liste_historique->viewport(), ligne, "A-<<A+<<B-<<B+\n" + legende, coupe, "history");
        if (QTest::currentTestFailed()) return;
        // A name that looks like no markup keeps the plain tooltip it had, byte for byte.
        if (!coupe && !Qt::mightBeRichText(nom)) QCOMPARE(c.Liste_historique->toolTip(), "A-<<A+<<B-<<B+\n" + legende);

        banc.pose({"B+<<A-", {9, "BBAA"}});
        f->ExpliquerlesconflitsClick();
        texplication* x = c.Explication;
        QVERIFY(x && QTest::qWaitForWindowExposed(x));
        // A long word may wrap at invisible breaks; the other texts keep the window's width.
        QCOMPARE(vu(x->controles().Legende).remove(QChar(0x200B)), QStringLiteral("A : ") + nom);
        QVERIFY(x->controles().Conflit->width() < x->width());
        QVERIFY2(
            tient(x->frameGeometry().size()),
            qPrintable(QStringLiteral("%1 x %2").arg(x->frameGeometry().width()).arg(x->frameGeometry().height())));
    }

    // A hand-edited entry is no markup either: in its history line's tooltip and in the dialog
    // of redundant entries.
    void entree() {
        outils::tbanc banc;
        TForm1* f = banc.fenetre();
        f->resize(900, 700);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QString valeur = QStringLiteral("<img width=20000 height=20000>");
        banc.pose_tout({{"A-<<B-", {1, "ABAB"}}, {valeur.toStdString(), {1, "ABAB"}}});
        const auto& c = f->controles();
        const QPoint ligne = c.Liste_historique->rect_ligne(1).center();
        f->Liste_historiqueMouseMove(ligne.x(), ligne.y());
        verifie_bulle(c.Liste_historique->viewport(), ligne, valeur, false, "history");
        if (QTest::currentTestFailed()) return;

        QStringList lignes;
        outils::sur_modale<tdialogue_redondants>([&](tdialogue_redondants* d) {
            for (const QLabel* l : d->findChildren<QLabel*>())
                if (l->text().startsWith(QStringLiteral("Patron n°"))) lignes << vu(l);
            d->accept();
        });
        f->Patronsredondants1Click();
        QVERIFY(lignes.contains(QStringLiteral("Patron n°2 : ") + valeur));
    }

    // A file's name in the error boxes: a model that cannot be read, a table that cannot be imported.
    void noms_de_fichiers() {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString nom = QStringLiteral("<img width=20000 height=20000>");
        const QString modele = dossier.filePath(nom + ".mod"), table = dossier.filePath(nom + ".csv");
        for (const QString& chemin : {modele, table}) {
            QFile fichier(chemin);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            // No text file, and no table.
            fichier.write(QByteArray("[Modele]\0", 9));
        }
        auto* choix = new tchoix_table;
        choix->table = table;
        outils::tbanc banc{std::unique_ptr<tchoix>(choix)};
        TForm1* f = banc.fenetre();

        for (const QString& chemin : {modele, table}) {
            QString texte;
            QSize taille;
            outils::sur_modale<QMessageBox>([&](QMessageBox* boite) {
                texte = vu(boite->text(), boite->textFormat());
                taille = boite->frameGeometry().size();
                boite->accept();
            });
            if (chemin == modele)
                f->charge_modele(chemin);
            else
                f->Importerdesrelations1Click();
            QVERIFY2(texte.contains(chemin), qPrintable(texte));
            QVERIFY(tient(taille));
        }
    }

    // The questions that quote a file's name: the unsaved changes, a file changed elsewhere.
    void questions() {
        const QString texte = QStringLiteral("Le fichier <img width=20000 height=20000>.mod a été modifié.");
        for (const bool trois : {true, false}) {
            QString vue;
            outils::sur_modale<QMessageBox>([&](QMessageBox* boite) {
                vue = vu(boite->text(), boite->textFormat());
                boite->reject();
            });
            virol::tchoix_standard choix;
            if (trois)
                choix.question(nullptr, texte, QStringLiteral("V.I.R.O.L. "));
            else
                choix.oui_non(nullptr, texte, QStringLiteral("V.I.R.O.L. "));
            QCOMPARE(vue, texte);
        }
    }
};

QTEST_MAIN(test_markup)
#include "test_markup.moc"

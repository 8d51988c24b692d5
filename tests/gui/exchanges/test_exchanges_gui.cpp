// The window's side of names and redundant entries, through the real widgets: the dialog
// "Noms des éléments" and its refusal of a line break, the dialog "Patrons redondants" and
// what its buttons hand to the window.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include "banc.h"
#include "choix.h"
#include "commands/annulation.h"
#include "dialogs/dialogue_noms.h"
#include "dialogs/dialogue_redondants.h"
#include "exchange/echanges.h"
#include "graph/graphe.h"
#include "menus.h"
#include "modales.h"
#include "views/grille_precedences.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"
#include "widgets/historique.h"
#include "widgets/vue_graphe.h"
#include "window/explication.h"

using namespace virol;

namespace {

// Answers the question from its script, the import dialog and the export dialog with the
// paths the test names (an empty one a cancel), and counts the dialogs asked for.
class tchoix_echanges final : public outils::tchoix_script {
public:
    QString table, exporte;
    int importations = 0;
    // Each offer is recorded before the path is looked at, so a cancelled export counts too.
    // exportations relies on this: a size still at 3 proves that no export dialog was asked for.
    std::vector<toffre_export> offres;
    std::optional<QString> table_a_importer(QWidget*) override {
        ++importations;
        return table.isEmpty() ? std::nullopt : std::optional<QString>(table);
    }
    std::optional<QString> fichier_a_exporter(QWidget*, toffre_export offre) override {
        offres.push_back(offre);
        return exporte.isEmpty() ? std::nullopt : std::optional<QString>(exporte);
    }
};

// Finds a menu action by the exact title of its menu and the text of the action, accelerator marks
// included, so changing an "&" in the window breaks the search. If a menu bears the title but
// lacks the action, the search goes on to the next menu. Callers that trigger the result directly
// need the entry to exist, since null comes back otherwise.
QAction* item(TForm1* f, const QString& menu, const QString& texte) {
    for (QMenu* m : f->findChildren<QMenu*>())
        if (m->title() == menu)
            if (QAction* a = outils::action_nommee(m, texte)) return a;
    return nullptr;
}

// Writes the bytes as they are, without newline translation; the file is closed when f goes out of
// scope, before the caller goes on. A failed QVERIFY leaves this helper but not the test that
// called it, which then runs on without the file.
void ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// A file that cannot be opened reads as empty, so a missing export shows up as a failed
// comparison. The bytes are not translated, which lets enregistrement look for "\r\n" literally.
QByteArray lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each private slot is a test run by Qt Test, and importation_data supplies the rows of
// importation. The tests build their own bench, model or dialog, so none depends on what an
// earlier one left.
class test_exchanges_gui : public QObject {
    Q_OBJECT

private slots:
    // Typed names come back; a letter's accelerator reaches its line; Annuler gives nothing.
    void noms() {
        tnoms_elements actuels;
        actuels[1] = "Couche 12";
        std::optional<tnoms_elements> r;
        // Seen inside the dialog, checked once it is closed, so that a failure cannot leave it open.
        QString titre, ligne_b;
        QWidget* focus = nullptr;
        // Kept for its address alone: it is compared with focus after the dialog has closed, when
        // the widget may be gone, and must not be dereferenced there.
        QLineEdit* ligne_c = nullptr;
        // The handler is set up before demande is called, because demande does not return until
        // the dialog is closed; closing it is the handler's job.
        outils::sur_modale<tdialogue_noms>([&](tdialogue_noms* d) {
            titre = d->windowTitle();
            ligne_b = d->ligne(1)->text();
            ligne_c = d->ligne(2);
            // QApplication::focusWidget answers for the active window, so the dialog has to be
            // active before the accelerator is tried.
            d->activateWindow();
            QApplication::setActiveWindow(d);
            QTest::keyClick(d, Qt::Key_C, Qt::AltModifier);
            focus = QApplication::focusWidget();
            // Typed one key at a time: QTest's own typing knows only ASCII.
            for (const QChar c : QStringLiteral("Règne d'Ælfred"))
                QTest::sendKeyEvent(QTest::Click, d->ligne(2), Qt::Key_unknown, QString(c), Qt::NoModifier);
            // Erasing a name must be told apart from leaving it: B started as "Couche 12" and has
            // to come back as an empty string.
            d->ligne(1)->clear();
            QTest::keyClick(d->ligne(2), Qt::Key_Return);
        });
        r = tdialogue_noms::demande(nullptr, actuels);
        QCOMPARE(titre, QStringLiteral("Noms des éléments"));
        QCOMPARE(ligne_b, QStringLiteral("Couche 12"));
        QCOMPARE(focus, static_cast<QWidget*>(ligne_c));
        QVERIFY(r);
        QCOMPARE((*r)[2], std::string("Règne d'Ælfred"));
        QCOMPARE((*r)[1], std::string());

        outils::sur_modale<tdialogue_noms>([](tdialogue_noms* d) { d->CancelBtn->click(); });
        QVERIFY(!tdialogue_noms::demande(nullptr, actuels));
    }

    // A pasted line break is refused: a message, the dialog stays open on that line.
    void saut_de_ligne() {
        tdialogue_noms d;
        // Shown without a modal loop, so the test keeps control and can click OK itself.
        d.show();
        d.ligne(4)->setText(QStringLiteral("deux\nlignes"));
        if (!d.ligne(4)->text().contains('\n')) QSKIP("this Qt drops line breaks from a line edit");
        const auto boite = outils::lit_message();
        d.OKBtn->click();
        QTRY_VERIFY(boite->vue);
        QCOMPARE(boite->titre, QStringLiteral("Noms des éléments"));
        QCOMPARE(boite->texte, QStringLiteral("Un nom ne peut pas tenir sur plusieurs lignes."));
        QVERIFY(d.isVisible());
        // Zero is also the value of QDialog::Rejected, so this line rules out acceptance; the
        // visibility check before it rules out a cancel.
        QCOMPARE(d.result(), 0);
    }

    // The list follows the document; each button hands its entry to the window, the last
    // button all of them, once.
    void redondants() {
        tmodele m;
        // Entry 3 follows from 1 and 2 (A before B, B before C), and entry 4 repeats entry 1. Of
        // the two equal entries the later is listed, hence {3, 4} and not 1.
        for (const char* v : {"A-<<B-", "B-<<C-", "A-<<C-", "A-<<B-"}) m.ajoute_entree({v, {20, "AABB"}});
        m.reconstruit();
        tdialogue_redondants d(m);
        QCOMPARE(d.windowTitle(), QStringLiteral("Patrons redondants"));
        QCOMPARE(d.listees(), (std::vector<int>{3, 4}));
        QVERIFY(d.bouton_retrait(3));
        QCOMPARE(d.bouton_retrait(3)->text(), QStringLiteral("Retirer le patron n°3"));
        QCOMPARE(d.bouton_tous()->text(), QStringLiteral("Retirer les patrons redondants"));
        std::vector<std::size_t> un, tous;
        int appels = 0;
        // The dialog hands over an index and leaves the removal to this callback. Numbers on
        // screen start at 1 and indexes at 0: the button for entry 4 passes 3. Once the model is
        // rebuilt, the list must shrink to {3} without the test refreshing the dialog.
        d.retire_un = [&](std::size_t i) {
            un.push_back(i);
            m.retire_entree(i);
            m.reconstruit();
        };
        // Records without removing, so entry 3 stays in the model for the next step. The list
        // emptied below is then due to the contradiction, not to a removal.
        d.retire_tous = [&](const std::vector<std::size_t>& v) {
            ++appels;
            tous = v;
        };
        d.bouton_retrait(4)->click();
        QCOMPARE(un, std::vector<std::size_t>{3});
        QCOMPARE(d.listees(), std::vector<int>{3});
        d.bouton_tous()->click();
        QCOMPARE(appels, 1);
        QCOMPARE(tous, std::vector<std::size_t>{2});

        // Closes the cycle A before B before C before A. In a contradictory model nothing is
        // listed and the common button is disabled.
        m.ajoute_entree({"C-<<A-", {20, "CCAA"}});
        m.reconstruit();
        QVERIFY(d.listees().empty());
        QVERIFY(!d.bouton_tous()->isEnabled());
        QCOMPARE(d.etat()->text(), QStringLiteral("Les patrons sont contradictoires : aucun n'est redondant."));
    }

    // "Importer des relations...": after the question, a new untitled modified model; a bad
    // table, a cancelled question or dialog leave the model as it was.
    void importation_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("reponse");  // to the unsaved-changes question
        QTest::addColumn<QString>("message");
        // This row also covers the semicolon as separator and an accented name. An empty message
        // means that no error box is expected.
        QTest::newRow("imported") << QByteArray("x;relation;y\nRègne;before;Fosse\n") << int(reponse::non) << "";
        QTest::newRow("bad table") << QByteArray("x,relation,y\nA,before,B\nB,before,B\n") << int(reponse::non)
                                   << "ligne 3 : « B » est relié à lui-même";
        QByteArray trop("x,relation,y\n");
        for (int i = 0; i < 100000; ++i) trop += "A,overlaps,B\nB,overlaps,A\n";
        QTest::newRow("too large to save")
            << trop << int(reponse::non)
            << "ligne 190119 : la table donnerait un modèle de plus de 16 Mo, qui ne pourrait pas être enregistré";
        QTest::newRow("question cancelled") << QByteArray("x,relation,y\nA,before,B\n") << int(reponse::annuler) << "";
    }
    void importation() {
        QFETCH(QByteArray, table);
        QFETCH(int, reponse);
        QFETCH(QString, message);
        // The bench takes ownership through the unique_ptr; the raw pointer stays usable for the
        // script and the counters as long as the bench lives.
        auto* choix = new tchoix_echanges;
        outils::tbanc banc{std::unique_ptr<tchoix>(choix)};
        QTemporaryDir d;
        choix->table = d.filePath("t.csv");
        ecrit(choix->table, table);
        banc.pose({"C-<<D-", {20, "CCDD"}});
        // Marked as modified so that the unsaved-changes question comes up; every row expects it
        // exactly once.
        banc.modele.fixe_modifie(true);
        // The local reponse fetched above hides the enumeration of the same name, hence the
        // qualified type in the cast.
        choix->reponses = {static_cast<virol::reponse>(reponse)};
        outils::tguetteur_boites boites;
        item(banc.fenetre(), "&Fichier", "Importer des &relations...")->trigger();
        QCOMPARE(choix->questions, 1);
        // An empty message is not enough to mean success: the cancelled row has one too, so the
        // answer must be checked as well.
        const bool importe = message.isEmpty() && reponse != int(reponse::annuler);
        // A cancelled question ends the command before a table is asked for.
        QCOMPARE(choix->importations, reponse == int(reponse::annuler) ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(boites.titres, QStringList{"Importation"});
            QCOMPARE(boites.textes, QStringList{"Impossible de lire " + choix->table + " : " + message});
        }
        // Holds in every row for two reasons: a model left alone keeps the mark set above, and an
        // imported one counts as unsaved.
        QVERIFY(banc.modele.modifie());
        if (!importe) {
            QCOMPARE(banc.historique(), QStringList{"C-<<D-"});
            return;
        }
        // The row "Règne;before;Fosse" gives letters in order of appearance: Règne becomes A,
        // Fosse becomes B, and "before" puts both bounds of A ahead of those of B.
        QCOMPARE(banc.historique(), QStringList{"A-<<A+<<B-<<B+"});
        QCOMPARE(banc.modele.nom(0), std::string("Règne"));
        QCOMPARE(banc.modele.nom(1), std::string("Fosse"));
        QVERIFY(banc.modele.fichier_courant().empty());
        QCOMPARE(banc.fenetre()->windowTitle(), QStringLiteral("V.I.R.O.L. "));
        QVERIFY(banc.modele.bilan().graphe_construit);
    }

    // The window's save, made beside its event loop, keeps the names; opening brings them back.
    void enregistrement() {
        outils::tbanc banc;
        TForm1* f = banc.fenetre();
        QTemporaryDir d;
        banc.pose({"A-<<B-", {20, "AABB"}});
        banc.modele.fixe_noms({"Règne"});
        QCOMPARE(f->enregistre_modele(d.filePath("m.mod")), TForm1::tresultat_enregistrement::enregistre);
        QVERIFY(lit(d.filePath("m.mod")).contains("[Elements]\r\nA=Règne\r\n"));
        // Emptied before loading, so the name found afterwards can come from nowhere but the file.
        banc.modele.vide();
        QVERIFY(f->charge_modele(d.filePath("m.mod")));
        QCOMPARE(banc.modele.nom(0), std::string("Règne"));
    }

    // Names through the menu: one undo step; the redundant entries removed in one step.
    void menus_patrons() {
        auto* choix = new tchoix_echanges;
        outils::tbanc banc{std::unique_ptr<tchoix>(choix)};
        TForm1* f = banc.fenetre();
        banc.pose_tout({{"A-<<B-", {20, "AABB"}}, {"B-<<C-", {20, "BBCC"}}, {"A-<<C-", {20, "AACC"}}});
        // The starting point for the undo check: naming must set the modified mark, and undoing
        // must bring back both the empty name and this unmodified state.
        QVERIFY(!banc.modele.modifie());

        QAction* nommer = item(f, "&Patrons", "&Nommer les éléments...");
        QVERIFY(nommer);
        outils::sur_modale<tdialogue_noms>([](tdialogue_noms* d) {
            d->ligne(0)->setText(QStringLiteral("Règne"));
            d->OKBtn->click();
        });
        nommer->trigger();
        QCOMPARE(banc.modele.nom(0), std::string("Règne"));
        QVERIFY(banc.modele.modifie());
        QCOMPARE(f->controles().Annuler1->text(), QStringLiteral("Annu&ler le nommage des éléments"));
        f->annulation().annule();
        QCOMPARE(banc.modele.nom(0), std::string());
        QVERIFY(!banc.modele.modifie());

        QAction* redondants = item(f, "&Patrons", "&Patrons redondants...");
        QVERIFY(redondants);
        std::vector<int> listees;
        outils::sur_modale<tdialogue_redondants>([&](tdialogue_redondants* d) {
            listees = d->listees();
            d->bouton_tous()->click();
            d->accept();
        });
        redondants->trigger();
        // A before C follows from the first two entries, so the third is the redundant one.
        QCOMPARE(listees, std::vector<int>{3});
        QCOMPARE(banc.historique(), (QStringList{"A-<<B-", "B-<<C-"}));
        f->annulation().annule();
        QCOMPARE(banc.historique(), (QStringList{"A-<<B-", "B-<<C-", "A-<<C-"}));
    }

    // Names wherever a letter is read: the history line, a vertex, a header of the grid, a bar
    // of the chronology, the explanation window's legend; nothing added for unnamed letters.
    void noms_dans_les_vues() {
        outils::tbanc banc;
        TForm1* f = banc.fenetre();
        // The tests below aim at points inside the widgets, so the window needs a size and must be
        // shown for rows, cells and bars to have a place.
        f->resize(900, 700);
        f->show();
        banc.pose_tout({{"A-<<A+<<B-<<B+", {9, "AABB"}}, {"B-<<C-", {20, "BBCC"}}});
        tnoms_elements noms;
        noms[0] = "Règne d'Ælfred";
        banc.modele.fixe_noms(noms);
        const auto& c = f->controles();

        const QRect ligne = c.Liste_historique->rect_ligne(0);
        f->Liste_historiqueMouseMove(ligne.center().x(), ligne.center().y());
        QCOMPARE(c.Liste_historique->toolTip(), QStringLiteral("A-<<A+<<B-<<B+\nA : Règne d'Ælfred"));
        const QRect autre = c.Liste_historique->rect_ligne(1);
        // Moving to a line whose letters have no name must replace the tooltip, not keep the one
        // for A. The history still gives the bare pattern here, whereas the grid and the
        // chronology give an empty string.
        f->Liste_historiqueMouseMove(autre.center().x(), autre.center().y());
        QCOMPARE(c.Liste_historique->toolTip(), QStringLiteral("B-<<C-"));

        const tsommet* s = banc.modele.graphe().sommet(0);
        QVERIFY(s);
        const trect r = s->cadre();
        QCOMPARE(c.Surface_dessin->bulle_en(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)),
                 QString::fromStdString(s->noms() + "\nA : Règne d'Ælfred"));

        QCOMPARE(c.DrawGrid1->bulle_en(c.DrawGrid1->rect_cellule(2, 0).center()),
                 QString::fromStdString(borne_de_ligne(2) + "\nA : Règne d'Ælfred"));
        QCOMPARE(c.DrawGrid1->bulle_en(c.DrawGrid1->rect_cellule(0, 3).center()), QString());

        // With three letters in the model, a quarter of the height is the step: y = rh must fall
        // on A, and 2 * rh on a place with no named letter.
        const int rh = c.Chronologie_vue->height() / 4;
        QCOMPARE(c.Chronologie_vue->bulle_en(QPoint(5, rh)), QStringLiteral("A : Règne d'Ælfred"));
        QCOMPARE(c.Chronologie_vue->bulle_en(QPoint(5, 2 * rh)), QString());

        // pose adds to the entries already there: with A before B and B before C, this one closes
        // a cycle and gives the explanation window a conflict to show.
        banc.pose({"C-<<A-", {20, "CCAA"}});
        f->ExpliquerlesconflitsClick();
        QVERIFY(c.Explication);
        QCOMPARE(c.Explication->controles().Legende->text(), QStringLiteral("A : Règne d'Ælfred"));
        // Changed while the explanation window is open: its legend must follow without being
        // reopened.
        noms[2] = "Fosse";
        banc.modele.fixe_noms(noms);
        QVERIFY(c.Explication->controles().Legende->text().contains(QStringLiteral("C : Fosse")));
        c.Explication->close();
    }

    // "Graphique" offers DOT and GraphML and writes the checker's text; "Relations (CSV)..."
    // the table; no graph, nothing to export.
    void exportations() {
        auto* choix = new tchoix_echanges;
        outils::tbanc banc{std::unique_ptr<tchoix>(choix)};
        TForm1* f = banc.fenetre();
        QTemporaryDir d;
        banc.pose_tout({{"A-<<B-", {20, "AABB"}}, {"B-<=C-", {21, "BBCC"}}});
        banc.modele.fixe_noms({"Règne"});
        // Both formats go through the same menu item and the same offer; the extension of the
        // chosen path decides which text is written.
        for (const QString& nom : {QStringLiteral("g.dot"), QStringLiteral("g.graphml")}) {
            choix->exporte = d.filePath(nom);
            item(f, "E&xporter", "&Graphique...")->trigger();
            const std::string attendu = nom.endsWith("dot") ? texte_dot(banc.modele) : texte_graphml(banc.modele);
            QCOMPARE(lit(d.filePath(nom)), QByteArray::fromStdString(attendu));
        }
        choix->exporte = d.filePath("r.csv");
        item(f, "E&xporter", "Re&lations (CSV)...")->trigger();
        QCOMPARE(lit(d.filePath("r.csv")), QByteArray::fromStdString(texte_csv(banc.modele)));
        QCOMPARE(choix->offres,
                 (std::vector<toffre_export>{toffre_export::graphe, toffre_export::graphe, toffre_export::relations}));

        banc.pose({"B-<<A-", {20, "BBAA"}});
        outils::tguetteur_boites boites;
        item(f, "E&xporter", "&Graphique...")->trigger();
        QCOMPARE(boites.textes, QStringList{"Il n'y a rien à exporter."});
        // exporte still holds a path, so an export dialog would have added a fourth offer: the
        // refusal comes before the dialog.
        QCOMPARE(choix->offres.size(), std::size_t{3});
    }
};

QTEST_MAIN(test_exchanges_gui)
#include "test_exchanges_gui.moc"

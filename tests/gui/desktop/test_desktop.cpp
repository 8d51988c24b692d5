// What the desktop adds to the main window: a model file from the command line or dropped on
// the window, the "Exporter" items and the print preview, through the real widgets.
#include "banc.h"
#include "choix.h"
#include "exportation.h"
#include "fichiers.h"
#include "output/copie_impression.h"
#include "widgets/chronologie.h"
#include "widgets/historique.h"
#include "window/application.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <deque>

using namespace virol;

namespace {

using outils::contenu;
using outils::ecrit;
using outils::fichiers;
using outils::tguetteur_boites;
using outils::titre_de;

// Answers the question and, when told a path, the export dialog; counts what it was asked.
class tchoix_bureau final : public outils::tchoix_script {
public:
    std::optional<QString> a_exporter;  // else the real dialog
    // Counts the requests for a path, whether the answer comes from a_exporter or from the real
    // dialog. A count of 0 after an export item was triggered therefore means that no path was
    // asked for at all.
    int exportations = 0;

    // Overrides the base class's choice of file. The fallback names tchoix explicitly, which calls
    // the base version directly; an unqualified call would come back here and recurse without end.
    std::optional<QString> fichier_a_exporter(QWidget* parent, virol::toffre_export offre) override {
        ++exportations;
        return a_exporter ? a_exporter : tchoix::fichier_a_exporter(parent, offre);
    }
};

// Two entries whose second is the single entry of une_entree. A test can tell which model is
// loaded from the history alone: two lines here, one line there.
const QByteArray deux_entrees =
    "[Modele]\r\n"
    "Patron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\n"
    "Patron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n";
const QByteArray une_entree =
    "[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n";

// A drag of these URLs over the window, then the drop if the window took the drag.
bool depose(QWidget* cible, const QList<QUrl>& urls) {
    // The mime data lives on the stack while the events hold only a pointer to it. That works
    // because sendEvent delivers synchronously, so both handlers have returned before donnees goes
    // away; posting the events instead would leave a dangling pointer.
    QMimeData donnees;
    donnees.setUrls(urls);
    const QPoint ici = cible->rect().center();
    QDragEnterEvent entree(ici, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &entree);
    // A refused drag ends here without a drop, as in a real session, so a false result means a
    // refusal at either of the two steps.
    if (!entree.isAccepted()) return false;
    QDropEvent depot(QPointF(ici), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &depot);
    return depot.isAccepted();
}

}  // namespace

// Qt Test runs init before and cleanup after each data row, so each row gets its own bench, window
// and temporary folder and no row depends on the state another one left.
class test_bureau : public QObject {
    Q_OBJECT

    std::unique_ptr<outils::tbanc> banc;
    // Borrowed: init moves the object into banc and keeps this pointer to script answers and read
    // the counters. It must not be used after cleanup resets banc.
    tchoix_bureau* choix = nullptr;
    TForm1* f = nullptr;
    std::unique_ptr<QTemporaryDir> dossier;

    // Gives a path inside the row's temporary folder. The file need not exist, and a name with a
    // subfolder such as "absent/graphe.png" does not create that folder.
    QString chemin(const QString& nom) const { return dossier->filePath(nom); }
    void montre() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    // A model with a graph and its first entry selected, as a user leaves it after opening it.
    void modele_ouvert() {
        ecrit(chemin("m.mod"), deux_entrees);
        f->ouvre_fichier(chemin("m.mod"));
        QCOMPARE(banc->historique().size(), 2);
        // Row 0 is the FCCF entry. The selection gives the "Patron" item something to copy or
        // export; rien_a_exporter takes it away again with row -1.
        f->controles().Liste_historique->choisit_ligne(0);
    }
    // Looks an action up by its visible words, in the copy menu for "Copier" and in the export
    // menu for any other menu name. The comparison is exact, accents included, and the callers
    // trigger the result without testing it, so a renamed item shows up as a null pointer here.
    QAction* item(const QString& menu, const QString& nom) const {
        QMenu* m = menu == "Copier" ? f->controles().Copier1 : f->controles().Exporter1;
        // The words shown, without the accelerator's mark and an export's "...".
        for (QAction* a : m->actions())
            if (QString(a->text()).remove(QLatin1Char('&')).remove(QStringLiteral("...")) == nom) return a;
        return nullptr;
    }

private slots:
    void init() {
        auto c = std::make_unique<tchoix_bureau>();
        // The raw pointer has to be taken before the move on the next line, which leaves c empty.
        choix = c.get();
        banc = std::make_unique<outils::tbanc>(std::move(c));
        f = banc->fenetre();
        dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier->isValid());
    }
    void cleanup() {
        // The bench goes first, so the window is gone before the folder holding its model file is
        // deleted.
        banc.reset();
        // A check that fails in refus returns from the test early and may leave the folder
        // read-only. Write permission is restored here because the temporary folder could not
        // otherwise delete its contents. The test for null covers an init that stopped before
        // creating the folder.
        if (dossier) ::chmod(QFile::encodeName(dossier->path()).constData(), 0755);
        dossier.reset();
    }

    void argument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fichier");  // relative to the working folder; empty: none
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QStringList{"virol"} << ""
                              << "";
        QTest::newRow("one file") << QStringList{"virol", "m.mod"} << "m.mod"
                                  << "";
        QTest::newRow("any extension") << QStringList{"virol", "notes.txt"} << "notes.txt"
                                       << "";
        QTest::newRow("an option") << QStringList{"virol", "--aide"} << ""
                                   << "virol : argument ignoré : --aide";
        QTest::newRow("two files") << QStringList{"virol", "a.mod", "b.mod"} << ""
                                   << "virol : un seul fichier modèle est attendu, arguments ignorés : a.mod b.mod";
        QTest::newRow("empty") << QStringList{"virol", ""} << ""
                               << "virol : argument ignoré : ";
    }
    void argument() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, fichier);
        QFETCH(QString, message);
        // Starts with leftover text so that the rows expecting an empty message prove that the
        // function clears the string, not merely that it leaves it alone.
        QString ignore = QStringLiteral("ce qui restait");
        // A file name is accepted only when it is the sole argument: with a.mod and b.mod neither
        // is opened and both are named in the message. The accepted name comes back absolute,
        // resolved against the working folder.
        const std::optional<QString> vu = fichier_en_argument(arguments, ignore);
        QCOMPARE(ignore, message);
        if (fichier.isEmpty())
            QVERIFY(!vu);
        else
            QCOMPARE(vu, std::optional<QString>(QDir::current().absoluteFilePath(fichier)));
    }

    // Opened as "Ouvrir..." opens a file: title, history, rebuild; an unreadable file gives the
    // message and an empty untitled model.
    void ouverture_data() {
        QTest::addColumn<QByteArray>("octets");  // null: no such file
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<QStringList>("historique");
        QTest::newRow("model") << deux_entrees << true << QStringList{"F-<<C-<<C+==F+", "A-<<A+<<B-<<B+"};
        // The length is given because the literal holds a zero byte: 8 characters, the zero, then
        // CR and LF make 11. Without it the array would stop at the zero and hold only the section
        // header.
        QTest::newRow("no text file") << QByteArray("[Modele]\0\r\n", 11) << false << QStringList{};
        // As a new model that "Enregistrer" then writes under that name.
        QTest::newRow("no such file yet") << QByteArray() << true << QStringList{};
    }
    void ouverture() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, lisible);
        QFETCH(QStringList, historique);
        // Null and empty arrays differ here: a null one means the file is not created, whereas an
        // empty one would create a file of no bytes.
        if (!octets.isNull()) ecrit(chemin("m.mod"), octets);
        tguetteur_boites boites;
        f->ouvre_fichier(chemin("m.mod"));
        QCOMPARE(choix->questions, 0);
        if (lisible) {
            QVERIFY(boites.textes.isEmpty());
            QCOMPARE(f->windowTitle(), titre_de(chemin("m.mod")));
            QCOMPARE(banc->historique(), historique);
            QVERIFY(!f->modele().modifie());
            // Rebuilt: the graph of the entries is there, or none.
            QCOMPARE(f->modele().graphe().cadre().right > 0, !historique.isEmpty());
            // The model keeps the name as bytes in the file system's encoding, so the expected
            // path is encoded the same way before the comparison.
            QCOMPARE(f->modele().fichier_courant(), QFile::encodeName(chemin("m.mod")).toStdString());
        } else {
            QCOMPARE(boites.textes.size(), 1);
            QVERIFY2(boites.textes.front().startsWith(QStringLiteral("Impossible de lire ") + chemin("m.mod")),
                     qPrintable(boites.textes.front()));
            // The untitled window keeps the trailing space of its title, and the comparison is
            // exact.
            QCOMPARE(f->windowTitle(), QStringLiteral("V.I.R.O.L. "));
            QVERIFY(banc->historique().isEmpty());
            QVERIFY(f->modele().fichier_courant().empty());
        }
    }

    // A drop opens the file as "Ouvrir..." would, after the question when the model has changes.
    void depot_data() {
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<int>("reponse");  // -1: no question expected
        QTest::addColumn<bool>("ouvert");
        QTest::addColumn<QByteArray>(
            "ancien_apres");  // the first model's file afterwards: an empty model saves as nothing
        // In each row une_entree as the last column means that the old file was not written to.
        QTest::newRow("no changes, no question") << false << -1 << true << une_entree;
        QTest::newRow("changes, Yes saves first") << true << int(reponse::oui) << true << QByteArray();
        QTest::newRow("changes, No drops them") << true << int(reponse::non) << true << une_entree;
        QTest::newRow("changes, Cancel keeps them") << true << int(reponse::annuler) << false << une_entree;
    }
    void depot() {
        QFETCH(bool, modifie);
        QFETCH(int, reponse);
        QFETCH(bool, ouvert);
        QFETCH(QByteArray, ancien_apres);
        const QString ancien = chemin("ancien.mod");
        const QString nouveau = chemin("nouveau.mod");
        ecrit(ancien, une_entree);
        ecrit(nouveau, deux_entrees);
        f->ouvre_fichier(ancien);
        if (modifie) {
            // Removing the only entry marks the model as changed and empties its history. That is
            // why the Cancel row expects an empty history further down and the Yes row an empty
            // file.
            f->controles().Liste_historique->choisit_ligne(0);
            f->controles().Retirerunpatron->trigger();
            QVERIFY(f->modele().modifie());
        }
        // The answer is queued before the drop, since the question may come while the drop is
        // being handled. With -1 nothing is queued, and the count of questions must stay 0.
        if (reponse >= 0) choix->reponses.push_back(static_cast<virol::reponse>(reponse));
        QVERIFY(depose(f, {QUrl::fromLocalFile(nouveau)}));
        const QString attendu = ouvert ? titre_de(nouveau) : titre_de(ancien);
        // Both checks poll, so the file may be opened after the drop event has returned. The
        // question is awaited first because in the Cancel row the title is already the expected
        // one, and waiting for the title alone would prove nothing.
        QTRY_COMPARE(choix->questions, reponse >= 0 ? 1 : 0);
        QTRY_COMPARE(f->windowTitle(), attendu);
        if (ouvert) {
            QCOMPARE(banc->historique(), QStringList({"F-<<C-<<C+==F+", "A-<<A+<<B-<<B+"}));
            QVERIFY(!f->modele().modifie());
        } else {
            QVERIFY(banc->historique().isEmpty());
            QVERIFY(f->modele().modifie());
        }
        // The bytes on disk are compared as well, so a save into the wrong file is caught even
        // when the window looks right.
        QCOMPARE(contenu(ancien), ancien_apres);
        QCOMPARE(contenu(nouveau), deux_entrees);
    }

    // Only one local file is taken: nothing changes for the others.
    void depot_refuse_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.mod"), QUrl::fromLocalFile("/tmp/b.mod")};
        QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(QDir::tempPath())};
        QTest::newRow("not local") << QList<QUrl>{QUrl(QStringLiteral("https://exemple.invalid/m.mod"))};
    }
    void depot_refuse() {
        QFETCH(QList<QUrl>, urls);
        ecrit(chemin("m.mod"), une_entree);
        f->ouvre_fichier(chemin("m.mod"));
        QVERIFY(!depose(f, urls));
        // Runs the event loop for a moment, so that an opening wrongly scheduled for later would
        // happen before the title and history are checked.
        QTest::qWait(50);
        QCOMPARE(f->windowTitle(), titre_de(chemin("m.mod")));
        QCOMPARE(banc->historique(), QStringList{"A-<<A+<<B-<<B+"});
    }

    // Each item writes the copy's picture, at the copy's size, in the format of the file's name.
    void exportation_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("bas");  // presses of the down arrow in the type box
        const QStringList articles{"Graphique", "Patron", "Chronologie", "Précédences"};
        const char* formats[] = {"svg", "png", "pdf"};
        // The index serves both as the number of presses in the type box and as the position in
        // formats. The box, this array and extensions in the test must keep the same order: svg,
        // png, pdf. Four items by three formats give twelve rows.
        for (const QString& a : articles)
            for (int i = 0; i < 3; ++i) QTest::addRow("%s %s", qPrintable(a), formats[i]) << a << i;
    }
    void exportation() {
        QFETCH(QString, article);
        QFETCH(int, bas);
        montre();
        modele_ouvert();
        f->controles().PageControl1->setCurrentIndex(2);  // the chronology at its size on screen

        // Emptied first so that the picture read below can only come from this copy and not from
        // an earlier row.
        QGuiApplication::clipboard()->clear();
        item("Copier", article)->trigger();
        const QMimeData* copie = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copie && copie->hasFormat("image/png"));
        QImage png_copie;
        QVERIFY(png_copie.loadFromData(copie->data("image/png"), "PNG"));
        const QSize taille = png_copie.size();
        QVERIFY(!taille.isEmpty());
        // The picture and these bytes are held as values, because the clipboard owns copie and may
        // replace it later.
        const QByteArray svg_copie = copie->data("image/svg+xml");

        // The helper is set up before the trigger, and its record is read afterwards through the
        // shared result. Since a_exporter stays empty in this test, the request goes through to
        // the real dialog.
        const auto vu = outils::remplit_exportation(dossier->path(), bas, QStringLiteral("image"));
        item("Exporter", article)->trigger();
        QVERIFY(vu->vu);
        QCOMPARE(vu->titre, QStringLiteral("Exportation"));
        const char* extensions[] = {"svg", "png", "pdf"};
        const QString fichier = chemin(QStringLiteral("image.") + extensions[bas]);
        // The whole folder listing is compared, so a temporary file left beside the picture would
        // fail the test too.
        QCOMPARE(fichiers(dossier->path()), QStringList{QFileInfo(fichier).fileName()} << "m.mod");
        const QByteArray octets = contenu(fichier);
        if (bas == 0) {
            QCOMPARE(outils::taille_svg(octets), taille);
            QCOMPARE(octets, svg_copie);
        } else if (bas == 1) {
            QImage png;
            QVERIFY(png.loadFromData(octets, "PNG"));
            QCOMPARE(png.size(), taille);
            // Both pictures are brought to one pixel format first, so that a difference in how
            // they were decoded does not count as a difference in the image.
            QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), png_copie.convertToFormat(QImage::Format_ARGB32));
        } else {
            QCOMPARE(outils::pages_pdf(octets), 1);
            const QSizeF page = outils::taille_pdf(octets);
            // One pixel becomes three quarters of a point: a picture 400 pixels wide must give a
            // page 300 points wide. The tolerance of under one point leaves room for rounding of
            // the page size.
            QVERIFY2(qAbs(page.width() - taille.width() * 0.75) < 1 && qAbs(page.height() - taille.height() * 0.75) < 1,
                     qPrintable(QStringLiteral("%1 x %2 pt").arg(page.width()).arg(page.height())));
        }
    }

    // What "Copier" would leave off the clipboard: no dialog, no file, a message.
    void rien_a_exporter_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<bool>("modele");
        QTest::newRow("pattern, no line selected") << "Patron" << true;
        QTest::newRow("graph of an empty model") << "Graphique" << false;
    }
    void rien_a_exporter() {
        QFETCH(QString, article);
        QFETCH(bool, modele);
        if (modele) {
            modele_ouvert();
            // Row -1 clears the selection made by modele_ouvert. The model still has a graph, so
            // only the missing selection can explain the refusal.
            f->controles().Liste_historique->choisit_ligne(-1);
        }
        tguetteur_boites boites;
        item("Exporter", article)->trigger();
        // The emptiness is found before a path is asked for: the user must not choose a name only
        // to learn that there is nothing to write.
        QCOMPARE(choix->exportations, 0);
        QCOMPARE(boites.titres, QStringList{"Exportation"});
        QCOMPARE(boites.textes, QStringList{"Il n'y a rien à exporter."});
        QCOMPARE(fichiers(dossier->path()), modele ? QStringList{"m.mod"} : QStringList{});
    }

    // A refused write names the file and leaves the folder and any old file as they were.
    void refus_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("read-only folder") << "read-only folder";
        QTest::newRow("write cut short") << "write cut short";
        QTest::newRow("target is a folder") << "target is a folder";
        QTest::newRow("missing folder") << "missing folder";
    }
    void refus() {
        QFETCH(QString, cas);
        if (cas == "read-only folder" && ::geteuid() == 0)
            QSKIP("permission bits do not stop root; the other rows fail as root too");
        modele_ouvert();
        QString cible = chemin("graphe.png");
        const QByteArray ancien = "ancienne image";
        if (cas == "target is a folder") {
            QVERIFY(QDir(dossier->path()).mkdir("graphe.png"));
        } else if (cas == "missing folder") {
            cible = chemin("absent/graphe.png");
        } else {
            ecrit(cible, ancien);
        }
        // Taken after the target is prepared and before the failed write. The old image or the
        // folder of that name is part of the list, so both a lost target and a leftover temporary
        // file would show.
        const QStringList avant = fichiers(dossier->path());
        // Mode 0555 still allows listing the folder and reading its files, but not creating,
        // renaming or deleting entries in it.
        if (cas == "read-only folder") QVERIFY(::chmod(QFile::encodeName(dossier->path()).constData(), 0555) == 0);
        rlimit limite{};
        if (cas == "write cut short") {
            // Past this size a write fails with EFBIG, as on a full disk, even for root.
            std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &limite) == 0);
            rlimit petite = limite;
            // Only the soft limit is lowered, to 40 bytes. The hard limit stays as it was, which
            // lets a process without privileges raise the soft one again afterwards.
            petite.rlim_cur = 40;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &petite) == 0);
        }
        // With a path set, no export dialog opens, and the test reaches the write itself with
        // exactly this target.
        choix->a_exporter = cible;
        {
            tguetteur_boites boites;
            item("Exporter", "Graphique")->trigger();
            // The limit holds for the whole process, so it is lifted before the comparison: a
            // failing QCOMPARE returns at once and would leave the later tests unable to write
            // normal files.
            if (cas == "write cut short") ::setrlimit(RLIMIT_FSIZE, &limite);
            QCOMPARE(boites.textes, QStringList{QStringLiteral("Impossible d'écrire dans ") + cible});
        }
        ::chmod(QFile::encodeName(dossier->path()).constData(), 0755);
        QCOMPARE(fichiers(dossier->path()), avant);
        // Only these two rows put an old image at the target; in the others the target is a folder
        // or does not exist.
        if (cas == "read-only folder" || cas == "write cut short") QCOMPARE(contenu(cible), ancien);
    }

    // The preview shows the one page "Imprimer" prints, on the printer it prints on.
    void apercu() {
        modele_ouvert();
        struct tvu {
            // Stays at -1 when the dialog never appears or holds no preview widget, which the
            // check for one page then reports.
            int pages = -1;
            QString imprimante;
            QPageLayout page;
        };
        // Shared with the callback, which holds its own reference. The record stays valid even if
        // the callback runs after this function has returned early.
        auto vu = std::make_shared<tvu>();
        outils::sur_modale<QPrintPreviewDialog>([vu](QPrintPreviewDialog* d) {
            if (auto* apercu = d->findChild<QPrintPreviewWidget*>()) {
                // Generates the preview now, so that the page count on the next line does not
                // depend on whether the dialog has already drawn itself.
                apercu->updatePreview();
                vu->pages = apercu->pageCount();
            }
            vu->imprimante = d->printer()->printerName();
            vu->page = d->printer()->pageLayout();
            // Closes the dialog without printing, which lets the triggered action return. The
            // printer's name and layout are copied before this, while the dialog is still there.
            d->reject();
        });
        f->controles().Apercu1->trigger();
        QCOMPARE(vu->pages, 1);
        const QPrinterInfo info = imprimante_courante();
        QCOMPARE(vu->imprimante, info.printerName());
        // The sheet and orientation "Imprimer" sets up on that printer.
        if (!info.isNull()) QVERIFY(vu->page.isEquivalentTo(imprimante_preparee(info)->pageLayout()));
    }
};

// Creates the application object that the widgets need, then runs the test slots. The moc file
// included after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(test_bureau)
#include "test_desktop.moc"

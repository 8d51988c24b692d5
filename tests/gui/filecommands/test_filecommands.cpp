// The file commands through the real main window: the unsaved-changes question and what each
// answer does to "Quitter", the close box, "Nouveau" and "Ouvrir...", the two save commands,
// saves that fail and files that cannot be read, and the real question box and file dialogs.
#include "banc.h"
#include "choix.h"
#include "fichiers.h"
#include "modales.h"

#include "engine/grille.h"
#include "platform/ecriture_sure.h"
#include "widgets/grille_precedences.h"
#include "widgets/historique.h"
#include "window/application.h"
#include "window/fenetre_principale.h"
#include "window/fiches.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Answers the window's question and file dialogs from a script, and notes what it was asked.
class tchoix_dialogues final : public outils::tchoix_script {
public:
    // Each call to the open or save dialog takes the front path and removes it, so paths are
    // queued in the order the dialogs will come.
    std::deque<QString> a_ouvrir, a_enregistrer;      // the paths chosen; an empty one is a cancel
    // A name is noted even when the answer is a cancel, so the size of each list is also the
    // number of dialogs asked for.
    QStringList noms_ouverture, noms_enregistrement;  // the names put in the dialogs' name boxes
    std::deque<bool> ecrasements;                     // answers to the Yes/No question; none is No
    // One text for each Yes/No question, so its size tells whether a second question was asked.
    QStringList questions_oui_non;

    // The answer is read before it is removed, and both steps are guarded because front() and
    // pop_front() are undefined on an empty deque.
    bool oui_non(QWidget*, const QString& texte, const QString&) override {
        questions_oui_non << texte;
        const bool r = !ecrasements.empty() && ecrasements.front();
        if (!ecrasements.empty()) ecrasements.pop_front();
        return r;
    }
    std::optional<QString> fichier_a_ouvrir(QWidget*, const QString& nom) override {
        noms_ouverture << nom;
        return prochain(a_ouvrir);
    }
    std::optional<QString> fichier_a_enregistrer(QWidget*, const QString& nom) override {
        noms_enregistrement << nom;
        return prochain(a_enregistrer);
    }

private:
    // A cancel, too, once the script has run out.
    static std::optional<QString> prochain(std::deque<QString>& file) {
        // The path is copied before pop_front() destroys the element. An exhausted script and a
        // scripted empty path both give an empty string here.
        const QString chemin = file.empty() ? QString() : file.front();
        if (!file.empty()) file.pop_front();
        // The window gets nullopt, as for a cancelled dialog, and not an empty file name.
        if (chemin.isEmpty()) return std::nullopt;
        return chemin;
    }
};

// The title expected when no file is current, and also that of the question box. The trailing
// space counts in the comparisons.
const QString titre_seul = QStringLiteral("V.I.R.O.L. ");

// Two entries, the second one's text holding a Latin-1 byte that must come back as it was.
const QByteArray deux_entrees =
    "[Modele]\r\n"
    "Patron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\n"
    "Patron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\xe9\r\n";
// The same model once its first entry is removed.
const QByteArray seconde_seule =
    "[Modele]\r\n"
    "Patron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\xe9\r\n";

// The path as the bytes the file system uses: chmod() and link() need them, and the model keeps
// its current file in that form, as a std::string.
std::string octets_de(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

// The width of the grid's first column of element A: -1 once a rebuild has hidden it.
int colonne_a(const TForm1* f) { return f->controles().DrawGrid1->dimensions().largeurs[1]; }

// The rebuilds the document reports while it lives.
class tcompte_reconstructions final : public tobservateur_modele {
public:
    // The model is given this object's address, so it must outlive the counter. Counting starts
    // here: rebuilds made before the construction are not seen.
    explicit tcompte_reconstructions(const tmodele& m) : modele_(m) { modele_.ajoute_observateur(this); }
    // Without this the model would still hold the address of a destroyed object at its next
    // rebuild.
    ~tcompte_reconstructions() override { modele_.retire_observateur(this); }
    void modele_reconstruit() override { ++n; }
    int n = 0;

private:
    const tmodele& modele_;
};

}  // namespace

// Each private slot is a test, and a slot named with "_data" fills the rows of the one it is named
// after. QtTest runs init() and cleanup() around every row, so each row has a new window and an
// empty folder. A test queues its answers in script, triggers a menu action or closes the window,
// then compares the model, the controls, the files on disk and the message boxes caught meanwhile.
class test_filecommands : public QObject {
    Q_OBJECT

    tchoix_dialogues* script = nullptr;
    // Receives the script object in init() and gives the window, so script and f are plain
    // pointers that must not be used once the bench is replaced or reset.
    std::unique_ptr<outils::tbanc> banc;
    TForm1* f = nullptr;
    // Destroying it removes the folder and its files, which is why cleanup() does so last.
    std::unique_ptr<QTemporaryDir> dossier;

    QString chemin(const QString& nom) const { return dossier->filePath(nom); }

    // Needed before a test reads isVisible() or uses windowHandle(), which has no native window to
    // give until the window is shown. A failed QVERIFY in a helper marks the test as failed but
    // returns only from the helper.
    void montre() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    // Through "Ouvrir..." on an unchanged model.
    void ouvre(const QString& fichier) {
        // The answer must be queued first, since the dialog is asked for inside trigger().
        script->a_ouvrir.push_back(fichier);
        f->controles().Ouvrir1->trigger();
    }

    // The model of deux_entrees without a file.
    void ajoute_deux_entrees() {
        // The numbers, labels and values are those of deux_entrees, so saving this model must give
        // exactly those bytes.
        banc->pose({"F-<<C-<<C+==F+", tpatron{4, "FCCF"}});
        banc->pose({"A-<<A+<<B-<<B+\xe9", tpatron{9, "AABB"}});
        f->modele().reconstruit();
    }

    // Removing the first line through "Retirer un patron", which marks the model modified.
    void retire_la_premiere() {
        // The line is selected first because the command removes the selected one. The other entry
        // is then renumbered from 1 to 0, which is why seconde_seule starts with "Patron 0
        // numero=9".
        f->controles().Liste_historique->choisit_ligne(0);
        f->controles().Retirerunpatron->trigger();
        QVERIFY(f->modele().modifie());
    }

    QStringList historique() const { return banc->historique(); }

private slots:
    void init() {
        dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier->isValid());
        auto s = std::make_unique<tchoix_dialogues>();
        // The plain pointer is taken before the move, which leaves s null. It lets a test add
        // answers and read notes after the bench has received the object.
        script = s.get();
        banc = std::make_unique<outils::tbanc>(std::move(s));
        f = banc->fenetre();
    }
    void cleanup() {
        // The window goes first, while the folder holding its files still exists.
        banc.reset();
        f = nullptr;
        // A test that stops early can leave the folder read-only, and its files could then not be
        // removed with it.
        if (dossier) ::chmod(octets_de(dossier->path()).c_str(), 0755);
        dossier.reset();
    }

    // Opening a file, then "Enregistrer" writing back to it without a dialog; the path is not
    // ASCII and a value holds a Latin-1 byte.
    void ouvrir_puis_enregistrer() {
        // Accents and a space in the name check that the path survives the way from QString to
        // bytes and back to the title.
        const QString m = chemin(QStringLiteral("modèle été.mod"));
        ecrit(m, deux_entrees);
        ouvre(m);
        QCOMPARE(script->questions, 0);
        // A list of one empty string: the dialog was asked for once, with nothing in its name box.
        // An empty list would mean no dialog at all.
        QCOMPARE(script->noms_ouverture, QStringList{QString()});
        // The byte E9 of the file is shown as "é", its Latin-1 meaning. The save further down must
        // write it back as the single byte E9, not as two bytes of UTF-8.
        QCOMPARE(historique(), (QStringList{"F-<<C-<<C+==F+", QStringLiteral("A-<<A+<<B-<<B+é")}));
        QCOMPARE(f->modele().entree(1).patron.numero, 9);
        QCOMPARE(f->modele().entree(1).patron.libelles, std::string("AABB"));
        QCOMPARE(f->windowTitle(), titre_de(m));
        QCOMPARE(titre_application(), titre_de(m));
        QCOMPARE(f->modele().fichier_courant(), octets_de(m));
        QVERIFY(!f->modele().modifie());
        QVERIFY(f->modele().grille().utilise(2));  // the rebuild replayed the entries

        retire_la_premiere();
        f->controles().Enregistrer1->trigger();
        // No name was noted, so the save went to the current file without asking.
        QCOMPARE(script->noms_enregistrement, QStringList{});
        QCOMPARE(contenu(m), seconde_seule);
        QVERIFY(!f->modele().modifie());
        QCOMPARE(f->windowTitle(), titre_de(m));
        // The save must leave no temporary or backup file beside the model.
        QCOMPARE(fichiers(dossier->path()), QStringList{"modèle été.mod"});
    }

    void quitter_data() {
        QTest::addColumn<QByteArray>("ouvert");     // the file m.mod opened first; empty: entries without a file
        QTest::addColumn<bool>("retrait");          // first line removed: the model is modified
        QTest::addColumn<bool>("restreint");        // "A" ticked in Restrictions
        QTest::addColumn<bool>("boite_fermeture");  // the close box rather than "Quitter"
        QTest::addColumn<int>("reponse_donnee");
        QTest::addColumn<QString>("dialogue");  // the save dialog's answer: empty is a cancel
        QTest::addColumn<bool>("fermee");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QByteArray>("m_apres");
        QTest::addColumn<QByteArray>("nouveau_apres");
        QTest::addColumn<bool>("erreur");

        // The answers go through the table as int, and quitter() casts them back to reponse.
        const int oui = int(reponse::oui), non = int(reponse::non), annuler = int(reponse::annuler);
        // Cancel is scripted although no question is expected: if one were asked, the count would
        // be 1 instead of 0.
        QTest::newRow("unchanged: no question") << deux_entrees << false << false << false << annuler << QString()
                                                << true << 0 << deux_entrees << QByteArray() << false;
        // Ticking a restriction does not make the model modified, so closing asks nothing, yet the
        // tick must be gone afterwards.
        QTest::newRow("restriction ticked: no question")
            << deux_entrees << false << true << true << annuler << QString() << true << 0 << deux_entrees
            << QByteArray() << false;
        // The file holds a single entry, so removing it leaves an empty model. That is still an
        // unsaved change, and the question must come.
        QTest::newRow("only entry removed, cancel") << seconde_seule << true << true << true << annuler << QString()
                                                    << false << 1 << seconde_seule << QByteArray() << false;
        QTest::newRow("no: changes dropped") << deux_entrees << true << false << false << non << QString() << true << 1
                                             << deux_entrees << QByteArray() << false;
        // The dialog column is empty, which would be a cancel: the window can close only if the
        // save used m.mod without a dialog.
        QTest::newRow("yes: written to the current file") << deux_entrees << true << false << true << oui << QString()
                                                          << true << 1 << seconde_seule << QByteArray() << false;
        // With no current file, Yes leads to the save dialog. Cancelling that one must cancel the
        // closing too, or the entries would be lost after the user asked to keep them.
        QTest::newRow("yes, no file, dialog cancelled: all kept")
            << QByteArray() << true << false << false << oui << QString() << false << 1 << QByteArray() << QByteArray()
            << false;
        QTest::newRow("yes, no file, path chosen") << QByteArray() << true << false << true << oui << "nouveau.mod"
                                                   << true << 1 << QByteArray() << seconde_seule << false;
        // "dossier" is a folder made by the test, so writing to it fails. The window must then
        // stay open with its model, after one error box.
        QTest::newRow("yes, save fails: all kept") << QByteArray() << true << true << false << oui << "dossier" << false
                                                   << 1 << QByteArray() << QByteArray() << true;
    }
    void quitter() {
        QFETCH(QByteArray, ouvert);
        QFETCH(bool, retrait);
        QFETCH(bool, restreint);
        QFETCH(bool, boite_fermeture);
        QFETCH(int, reponse_donnee);
        QFETCH(QString, dialogue);
        QFETCH(bool, fermee);
        QFETCH(int, questions);
        QFETCH(QByteArray, m_apres);
        QFETCH(QByteArray, nouveau_apres);
        QFETCH(bool, erreur);

        // The folder that the failing rows choose as their save target; the other rows leave it
        // alone.
        QVERIFY(QDir(dossier->path()).mkdir("dossier"));
        const QString m = chemin("m.mod");
        if (ouvert.isEmpty()) {
            ajoute_deux_entrees();
        } else {
            ecrit(m, ouvert);
            ouvre(m);
        }
        if (retrait) retire_la_premiere();
        if (restreint) f->controles().Restriction_items[0]->trigger();
        // The flag follows the removal alone: the restriction ticked just above must not set it.
        QCOMPARE(f->modele().modifie(), retrait);
        montre();

        // The state before the command, for the rows where the window must stay exactly as it was.
        const QStringList avant = historique();
        const QString titre = f->windowTitle();
        const std::string fichier = f->modele().fichier_courant();
        script->reponses = {static_cast<reponse>(reponse_donnee)};
        if (!dialogue.isEmpty()) script->a_enregistrer = {chemin(dialogue)};
        // It must exist before the command runs, because an error box opens and is answered inside
        // trigger() or close().
        tguetteur_boites boites;
        if (boite_fermeture)
            f->windowHandle()->close();
        else
            f->controles().Quitter1->trigger();

        QCOMPARE(script->questions, questions);
        QCOMPARE(f->isVisible(), !fermee);
        QCOMPARE(boites.textes, erreur ? QStringList{QStringLiteral("Impossible d'écrire dans ") + chemin(dialogue) +
                                                     " : c'est un dossier"}
                                       : QStringList{});
        // In the rows without a file, m.mod does not exist and its expected content is empty.
        QCOMPARE(contenu(m), m_apres);
        QCOMPARE(contenu(chemin("nouveau.mod")), nouveau_apres);
        // Closing hides the window but does not destroy it, so its controls and model can still be
        // read. It must be as empty as a new one, the restriction included.
        if (fermee) {
            QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 0);
            QCOMPARE(f->windowTitle(), titre_seul);
            QVERIFY(f->modele().fichier_courant().empty());
            QVERIFY(!f->modele().modifie());
            QVERIFY(!f->controles().Restriction_items[0]->isChecked());
        } else {
            QCOMPARE(historique(), avant);
            QCOMPARE(f->windowTitle(), titre);
            QCOMPARE(f->modele().fichier_courant(), fichier);
            QVERIFY(f->modele().modifie());
            QCOMPARE(f->controles().Restriction_items[0]->isChecked(), restreint);
        }
    }

    // Every edit rebuilds the document, so a cancel has nothing left to rebuild; a cleared model
    // is rebuilt empty.
    void nouveau_data() {
        QTest::addColumn<bool>("modele_modifie");
        QTest::addColumn<int>("reponse_donnee");
        QTest::addColumn<QString>("dialogue");
        QTest::addColumn<bool>("vide");
        QTest::addColumn<bool>("reconstruit");
        QTest::addColumn<bool>("erreur");
        // The scripted cancel must go unused, as the model is unchanged: the question count is
        // expected to be 0.
        QTest::newRow("unchanged: cleared unasked")
            << false << int(reponse::annuler) << QString() << true << true << false;
        QTest::newRow("no") << true << int(reponse::non) << QString() << true << true << false;
        QTest::newRow("yes, path chosen") << true << int(reponse::oui) << "nouveau.mod" << true << true << false;
        QTest::newRow("cancel: unchanged") << true << int(reponse::annuler) << QString() << false << false << false;
        QTest::newRow("yes, dialog cancelled: unchanged")
            << true << int(reponse::oui) << QString() << false << false << false;
        // A failed save counts as a cancel: clearing the model after it would lose the entries
        // that Yes was meant to keep.
        QTest::newRow("yes, save fails: the command stops")
            << true << int(reponse::oui) << "dossier" << false << false << true;
    }
    void nouveau() {
        QFETCH(bool, modele_modifie);
        QFETCH(int, reponse_donnee);
        QFETCH(QString, dialogue);
        QFETCH(bool, vide);
        QFETCH(bool, reconstruit);
        QFETCH(bool, erreur);

        QVERIFY(QDir(dossier->path()).mkdir("dossier"));
        ajoute_deux_entrees();
        // The flag is set directly and not by an edit, so both entries stay and a successful save
        // must write deux_entrees.
        f->modele().fixe_modifie(modele_modifie);
        // Checked before and after the restriction, so that the -1 that follows is known to come
        // from a rebuild and not from the starting state.
        QCOMPARE(colonne_a(f), tgrille_precedences::largeur_defaut);
        f->modele().fixe_restriction(0, true);
        QCOMPARE(colonne_a(f), -1);
        script->reponses = {static_cast<reponse>(reponse_donnee)};
        if (!dialogue.isEmpty()) script->a_enregistrer = {chemin(dialogue)};
        tguetteur_boites boites;
        // Created after the set-up, whose own rebuilds would otherwise be counted. It goes out of
        // scope before cleanup() destroys the model it observes.
        const tcompte_reconstructions reconstructions(f->modele());
        f->controles().Nouveau1->trigger();

        QCOMPARE(script->questions, modele_modifie ? 1 : 0);
        QCOMPARE(f->controles().Liste_historique->nombre_lignes(), vide ? 0 : 2);
        // Clearing the model also lifts the restriction; a command that stops keeps it.
        QCOMPARE(f->controles().Restriction_items[0]->isChecked(), !vide);
        QCOMPARE(f->modele().modifie(), !vide);
        QCOMPARE(reconstructions.n, reconstruit ? 1 : 0);
        // The width is -1 in every row, so it is the counter above that tells the rows apart.
        // ouvrir() expects the same width for an emptied model without any restriction.
        QCOMPARE(colonne_a(f), -1);
        QCOMPARE(boites.textes.size(), erreur ? 1 : 0);
        // The restriction on A was set when the model was saved, yet the file must equal
        // deux_entrees: restrictions are not written to it.
        if (dialogue == "nouveau.mod") QCOMPARE(contenu(chemin(dialogue)), deux_entrees);
    }

    void ouvrir_data() {
        QTest::addColumn<bool>("avec_fichier");  // the changed model was read from m.mod
        QTest::addColumn<int>("reponse_donnee");
        QTest::addColumn<QString>("dialogue");  // the save dialog's answer after Yes
        QTest::addColumn<QString>("a_ouvrir");  // the open dialog's answer: empty is a cancel
        QTest::addColumn<bool>("ferme");        // the model was closed and the open dialog shown
        QTest::addColumn<QStringList>("erreurs");

        // The model is closed before the open dialog is shown, so cancelling that dialog does not
        // bring the old entries back.
        QTest::newRow("no, open dialog cancelled: empty model")
            << true << int(reponse::non) << QString() << QString() << true << QStringList{};
        QTest::newRow("cancel: nothing happens")
            << true << int(reponse::annuler) << QString() << QString() << false << QStringList{};
        QTest::newRow("yes, dialog cancelled: nothing happens")
            << false << int(reponse::oui) << QString() << QString() << false << QStringList{};
        // The folder is left as %1 because QtTest calls the "_data" function before init(), when
        // the folder of the row does not exist yet. ouvrir() fills it in.
        QTest::newRow("yes, save fails: nothing happens")
            << false << int(reponse::oui) << "dossier" << QString() << false
            << QStringList{QStringLiteral("Impossible d'écrire dans %1/dossier : c'est un dossier")};
        // The chosen path is a folder, which cannot be read as a model. The old model is already
        // closed by then, so the window stays empty and takes no current file.
        QTest::newRow("unreadable file: empty model without a file")
            << true << int(reponse::non) << QString() << "dossier" << true
            << QStringList{QStringLiteral("Impossible de lire %1/dossier")};
    }
    void ouvrir() {
        QFETCH(bool, avec_fichier);
        QFETCH(int, reponse_donnee);
        QFETCH(QString, dialogue);
        QFETCH(QString, a_ouvrir);
        QFETCH(bool, ferme);
        QFETCH(QStringList, erreurs);

        QVERIFY(QDir(dossier->path()).mkdir("dossier"));
        const QString m = chemin("m.mod");
        if (avec_fichier) {
            ecrit(m, deux_entrees);
            ouvre(m);
        } else {
            ajoute_deux_entrees();
        }
        // ouvre() has already noted one dialog; clearing it lets the list below show only what the
        // tested command asked for.
        script->noms_ouverture.clear();
        retire_la_premiere();
        const QString titre = f->windowTitle();
        const std::string fichier = f->modele().fichier_courant();
        script->reponses = {static_cast<reponse>(reponse_donnee)};
        if (!dialogue.isEmpty()) script->a_enregistrer = {chemin(dialogue)};
        if (!a_ouvrir.isEmpty()) script->a_ouvrir = {chemin(a_ouvrir)};
        tguetteur_boites boites;
        f->controles().Ouvrir1->trigger();

        QCOMPARE(script->questions, 1);
        // When the command stops at the question or at the save, the open dialog must not be shown
        // at all.
        QCOMPARE(script->noms_ouverture, ferme ? QStringList{QString()} : QStringList{});
        for (QString& e : erreurs) e = e.arg(dossier->path());
        QCOMPARE(boites.textes, erreurs);
        if (ferme) {
            QCOMPARE(f->controles().Liste_historique->nombre_lignes(), 0);
            QCOMPARE(f->windowTitle(), titre_seul);
            QVERIFY(f->modele().fichier_courant().empty());
            QVERIFY(!f->modele().modifie());
            // The rebuild ran over the empty model.
            QVERIFY(!f->modele().grille().utilise(0));
            QCOMPARE(colonne_a(f), -1);
        } else {
            // The entry left by the removal, not the two of the file: stopping keeps the unsaved
            // edit.
            QCOMPARE(historique(), QStringList{QStringLiteral("A-<<A+<<B-<<B+é")});
            QCOMPARE(f->windowTitle(), titre);
            QCOMPARE(f->modele().fichier_courant(), fichier);
            QVERIFY(f->modele().modifie());
        }
        // No row saves to m.mod, so it must still hold both entries, even where the changes were
        // dropped.
        if (avec_fichier) QCOMPARE(contenu(m), deux_entrees);
    }

    void enregistrer_data() {
        QTest::addColumn<bool>("avec_fichier");  // the model was read from m.mod
        QTest::addColumn<bool>("sous");          // "Enregistrer Sous..." rather than "Enregistrer"
        QTest::addColumn<QString>("dialogue");   // empty is a cancel
        // With no current file "Enregistrer" behaves as "Enregistrer Sous...", and the chosen path
        // becomes the current file.
        QTest::newRow("Enregistrer without a file asks") << false << false << "a.mod";
        QTest::newRow("Sous") << false << true << "a.mod";
        QTest::newRow("Sous with a file asks for another") << true << true << "a.mod";
        QTest::newRow("Sous cancelled") << true << true << QString();
    }
    void enregistrer() {
        QFETCH(bool, avec_fichier);
        QFETCH(bool, sous);
        QFETCH(QString, dialogue);

        const QString m = chemin("m.mod");
        if (avec_fichier) {
            ecrit(m, deux_entrees);
            ouvre(m);
        } else {
            ajoute_deux_entrees();
        }
        retire_la_premiere();
        const QString titre = f->windowTitle();
        if (!dialogue.isEmpty()) script->a_enregistrer = {chemin(dialogue)};
        (sous ? f->controles().EnregistrerSous1 : f->controles().Enregistrer1)->trigger();

        // Exactly one dialog in every row, with the pattern in its name box, whether or not the
        // model already had a file.
        QCOMPARE(script->noms_enregistrement, QStringList{"*.mod"});
        // Saving under another name must not touch the file the model was read from.
        if (avec_fichier) QCOMPARE(contenu(m), deux_entrees);
        if (dialogue.isEmpty()) {
            QVERIFY(f->modele().modifie());
            QCOMPARE(f->windowTitle(), titre);
        } else {
            QCOMPARE(contenu(chemin(dialogue)), seconde_seule);
            QVERIFY(!f->modele().modifie());
            QCOMPARE(f->windowTitle(), titre_de(chemin(dialogue)));
            QCOMPARE(f->modele().fichier_courant(), octets_de(chemin(dialogue)));
        }
    }

    // A save that fails shows which file, leaves it and the folder as they were, and changes
    // neither the modified flag, nor the title, nor the current file.
    void echec_d_enregistrement_data() {
        // The test compares this text to choose its set-up. A row whose text matches no branch
        // would do an ordinary save to m.mod, with no failure prepared.
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("read-only folder and file") << "read-only folder"
                                                   << "permission refusée";
        QTest::newRow("write cut short") << "write cut short"
                                         << "fichier trop volumineux";
        QTest::newRow("target is a folder") << "target is a folder"
                                            << "c'est un dossier";
        QTest::newRow("missing folder") << "missing folder"
                                        << "dossier introuvable";
        QTest::newRow("another user's link in a shared sticky folder")
            << "planted link"
            << "lien symbolique d'un autre utilisateur dans un dossier partagé";
    }
    void echec_d_enregistrement() {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        // Root may write whatever the permission bits say, so the save would succeed there.
        if (cas == "read-only folder" && ::geteuid() == 0)
            QSKIP("permission bits do not stop root; the other rows fail as root too");
        if (cas == "planted link" && ::geteuid() != 0) QSKIP("needs root to give the link to another user");

        const QString m = chemin("m.mod");
        ecrit(m, deux_entrees);
        ouvre(m);
        retire_la_premiere();
        // While the target remains m.mod the test uses "Enregistrer"; a branch that changes it
        // makes the test go through "Enregistrer Sous...".
        QString cible = m;
        if (cas == "target is a folder") {
            QVERIFY(QDir(dossier->path()).mkdir("dossier"));
            cible = chemin("dossier");
        } else if (cas == "missing folder") {
            // The folder "absent" is never created, so the path has nowhere to put the file.
            cible = chemin("absent/m.mod");
        } else if (cas == "planted link") {
            QVERIFY(QDir(dossier->path()).mkdir("partage"));
            // Mode 1777 is that of a shared temporary folder: anyone may add files, and the sticky
            // bit keeps users from removing those of others.
            QVERIFY(::chmod(octets_de(chemin("partage")).c_str(), 01777) == 0);
            cible = chemin("partage/m.mod");
            // The link points to m.mod, so a save that followed it would change that file, and the
            // comparison of its content below would fail.
            QVERIFY(QFile::link(m, cible));
            // lchown() changes the owner of the link itself, where chown() would follow it and
            // change that of m.mod.
            QVERIFY(::lchown(octets_de(cible).c_str(), 64999, 64999) == 0);
        }
        // Taken after the set-up, which adds entries to the folder, and before the save, so that
        // any file left by the save shows up as a difference.
        const QStringList avant = fichiers(dossier->path());
        // A writable file in a read-only folder is saved in place: the file is read-only too.
        if (cas == "read-only folder") {
            QVERIFY(::chmod(octets_de(m).c_str(), 0444) == 0);
            QVERIFY(::chmod(octets_de(dossier->path()).c_str(), 0555) == 0);
        }
        rlimit limite{};
        if (cas == "write cut short") {
            // Past this size a write fails with EFBIG, as on a full disk, even for root: the
            // application ignores the signal that would kill it instead.
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &limite) == 0);
            rlimit petite = limite;
            // Only the soft limit is lowered, since an ordinary process could not raise the hard
            // one again. The model to save takes 86 bytes, 10 + 19 + 24 + 33 for its four lines,
            // so a limit of 40 cuts the write 11 bytes into the third line.
            petite.rlim_cur = 40;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &petite) == 0);
        }
        {
            tguetteur_boites boites;
            if (cible == m) {
                f->controles().Enregistrer1->trigger();
            } else {
                script->a_enregistrer = {cible};
                f->controles().EnregistrerSous1->trigger();
            }
            // Restored before the comparison, because a failed QCOMPARE returns at once and would
            // leave the limit of 40 bytes on every later test of the process.
            if (cas == "write cut short") ::setrlimit(RLIMIT_FSIZE, &limite);
            QCOMPARE(boites.textes, QStringList{QStringLiteral("Impossible d'écrire dans ") + cible + " : " + raison});
        }
        ::chmod(octets_de(dossier->path()).c_str(), 0755);
        // The old file must be whole, with both entries, even when the write of the new content
        // was cut short.
        QCOMPARE(contenu(m), deux_entrees);
        QCOMPARE(fichiers(dossier->path()), avant);
        QVERIFY(f->modele().modifie());
        QCOMPARE(f->windowTitle(), titre_de(m));
        QCOMPARE(f->modele().fichier_courant(), octets_de(m));
    }

    // An in-place save killed part way left a torn file and a copy of its old content: the next
    // save tells it once, and keeps the copy.
    void copie_gardee_dite_une_fois() {
        // Sends the kept copies to the test's own folder, away from the state folder of the user
        // running the tests.
        const QByteArray etat = octets_de(chemin("etat")).c_str();
        const QByteArray avant = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", etat);
        const QString partage = chemin("partage.mod");
        ecrit(partage, QByteArray(1000, 'a'));
        // The second hard link makes this a file to be written in place: a new file renamed over
        // partage.mod would leave lien.mod with the old content.
        QVERIFY(::link(octets_de(partage).c_str(), octets_de(chemin("lien.mod")).c_str()) == 0);
        // The save is made in a child process, so that the signal and the size limit strike only
        // the child.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The limit lets the 1000-byte copy of the old content through but stops the new
            // content after 3000 of its 5000 bytes. With the default action restored for SIGXFSZ,
            // the write past the limit kills the child halfway.
            const rlimit r{3000, 3000};
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_DFL);
            // If the write were not stopped, the child would reach _exit() and the check of its
            // status below would fail. _exit() also keeps it from running the clean-up inherited
            // from the parent.
            ecrit_fichier(octets_de(partage), std::string(5000, 'n'));
            ::_exit(0);
        }
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        QVERIFY(WIFSIGNALED(statut));
        // The name of a copy ends with that of its original; what comes before the dash is not
        // fixed, so the pattern leaves it free.
        const QStringList copies = fichiers(chemin("etat/virol/copies")).filter(QRegularExpression("-partage\\.mod$"));
        QCOMPARE(copies.size(), 1);

        ajoute_deux_entrees();
        // The saves go to m.mod, not to the torn file: the message comes with the next save,
        // whatever its target. The first pass expects it and the second expects silence.
        for (int fois = 0; fois < 2; ++fois) {
            tguetteur_boites boites;
            // Queued again in each pass, because the dialog of the first one used up its answer.
            script->a_enregistrer = {chemin("m.mod")};
            f->controles().EnregistrerSous1->trigger();
            // The message gives the resolved path, so the expected one is resolved too, in case
            // the temporary folder is reached through a link.
            QCOMPARE(boites.textes,
                     fois ? QStringList()
                          : QStringList{"Une copie de l'ancien contenu de " + QFileInfo(partage).canonicalFilePath() +
                                        " est gardée dans " + chemin("etat/virol/copies/") + copies[0] + "."});
        }
        // Telling about the copy must not remove it: the 1000 original bytes are still there after
        // both saves.
        QCOMPARE(contenu(chemin("etat/virol/copies/") + copies[0]), QByteArray(1000, 'a'));
        qputenv("XDG_STATE_HOME", avant);
    }

    // Another program rewrote the current file since it was opened: saving over it asks first,
    // and No cancels the save as a cancelled dialog does, whether from "Enregistrer" or from the
    // question that quitting asks.
    void fichier_modifie_par_un_autre_programme_data() {
        QTest::addColumn<bool>("en_quittant");
        QTest::addColumn<bool>("ecrase");
        QTest::newRow("save, yes: overwritten") << false << true;
        QTest::newRow("save, no: kept") << false << false;
        QTest::newRow("quit, yes then yes: overwritten and closed") << true << true;
        QTest::newRow("quit, yes then no: kept and open") << true << false;
    }
    void fichier_modifie_par_un_autre_programme() {
        QFETCH(bool, en_quittant);
        QFETCH(bool, ecrase);
        const QString m = chemin("m.mod");
        ecrit(m, deux_entrees);
        ouvre(m);
        retire_la_premiere();
        montre();
        // It differs from both deux_entrees and seconde_seule, so the final content tells whether
        // the save wrote.
        const QByteArray autre = "[Modele]\r\nPatron 0 numero=1\r\nPatron 0 libelles=AB\r\nPatron 0 valeur=A-<<B-\r\n";
        // Written directly to disk after the window has read the file and changed its model, so
        // the window learns of it only when it saves.
        ecrit(m, autre);

        script->ecrasements = {ecrase};
        tguetteur_boites boites;
        if (en_quittant) {
            // Quitting takes two answers from two queues: first Yes to saving the changes, then
            // the one in ecrasements about overwriting.
            script->reponses = {reponse::oui};
            f->controles().Quitter1->trigger();
        } else {
            f->controles().Enregistrer1->trigger();
        }
        // A list of one text: the question was asked exactly once, with the full path in it.
        QCOMPARE(script->questions_oui_non,
                 QStringList{QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis son "
                                            "ouverture. L'écraser ?")
                                 .arg(m)});
        QCOMPARE(boites.textes, QStringList());
        QCOMPARE(contenu(m), ecrase ? seconde_seule : autre);
        // Only quitting with both answers Yes closes the window; a refused overwrite stops the
        // quitting as well.
        QCOMPARE(f->isVisible(), !(en_quittant && ecrase));
        if (!ecrase) {
            QVERIFY(f->modele().modifie());
            QCOMPARE(historique().size(), 1);
            QCOMPARE(f->windowTitle(), titre_de(m));
        }
        // Once saved, or answered, the next save of an unchanged file asks nothing.
        if (ecrase && !en_quittant) {
            // A second edit and save, with no other program in between. The answers are used up,
            // so a new question would be answered No and the count would become 2.
            retire_la_premiere();
            f->controles().Enregistrer1->trigger();
            QCOMPARE(script->questions_oui_non.size(), 1);
        }
    }

    // The real save dialog: title, filters, "*.mod" in the name box, which is no file to create,
    // the extension added to a typed name, and the question before overwriting.
    void dialogue_d_enregistrement() {
        ecrit(chemin("existant.mod"), deux_entrees);
        // Filled inside the dialog's callback and compared after it, because a failed QCOMPARE in
        // the lambda would return only from the lambda.
        QString titre, nom_initial, filtre, question;
        QStringList filtres;
        bool motif_refuse = false;
        // Prepared before the dialog opens: the call that shows it returns only once it is closed,
        // so the callback has to work while it is up.
        outils::sur_modale<QFileDialog>([&](QFileDialog* d) {
            titre = d->windowTitle();
            filtres = d->nameFilters();
            filtre = d->selectedNameFilter();
            // The object name that Qt gives the name box of its own file dialog; the lookup
            // depends on the dialog being that one and not the system's.
            auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nom_initial = nom->text();
            QTest::keyClick(nom, Qt::Key_Return);
            // Still open after Enter: the pattern was not taken for a file name.
            motif_refuse = d->isVisible();
            nom->setText(chemin("existant"));
            // The question comes inside the Enter.
            outils::sur_modale<QMessageBox>([&](QMessageBox* boite) {
                question = boite->text();
                boite->button(QMessageBox::Yes)->click();
            });
            QTest::keyClick(nom, Qt::Key_Return);
        });
        tchoix_standard choix;
        const std::optional<QString> r = choix.fichier_a_enregistrer(f, QStringLiteral("*.mod"));

        QCOMPARE(titre, QStringLiteral("Sauvegarde d'un modèle"));
        QCOMPARE(filtres, (QStringList{QStringLiteral("Fichiers modèles (*.mod)"), "Tous les fichiers (*.*)"}));
        QCOMPARE(filtre, filtres.front());
        QCOMPARE(nom_initial, QStringLiteral("*.mod"));
        QVERIFY(motif_refuse);
        // "existant" was typed and the question names "existant.mod", so the extension is added
        // before looking for an existing file. Otherwise that file would be overwritten unasked.
        QVERIFY2(question.contains(QStringLiteral("existant.mod")), qPrintable(question));
        QCOMPARE(r, std::optional<QString>(chemin("existant.mod")));
    }

    // The real open dialog: a name that is no file is refused; the extension is added; the
    // type column is French.
    void dialogue_d_ouverture() {
        ecrit(chemin("m.mod"), deux_entrees);
        QString titre, nom_initial, introuvable;
        QStringList filtres, types;
        outils::sur_modale<QFileDialog>([&](QFileDialog* d) {
            titre = d->windowTitle();
            // Asked of the dialog's own icon provider, which supplies the texts of the type
            // column.
            types << d->iconProvider()->type(QFileInfo(dossier->path()))
                  << d->iconProvider()->type(QFileInfo(chemin("m.mod")));
            filtres = d->nameFilters();
            auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nom_initial = nom->text();
            nom->setText(chemin("absent.mod"));
            // The refusal comes inside the Enter; the dialog stays open after it.
            const auto refus = outils::lit_message();
            QTest::keyClick(nom, Qt::Key_Return);
            // Read once the Enter has returned, when the refusal has been shown and closed.
            introuvable = refus->texte;
            QVERIFY(d->isVisible());
            // "m" alone names no file: it can be accepted only if ".mod" is added before the check
            // that the file exists.
            nom->setText(chemin("m"));
            QTest::keyClick(nom, Qt::Key_Return);
        });
        tchoix_standard choix;
        const std::optional<QString> r = choix.fichier_a_ouvrir(f, QString());

        QCOMPARE(titre, QStringLiteral("Ouverture d'un modèle"));
        QCOMPARE(filtres, (QStringList{QStringLiteral("Fichiers modèles (*.mod)"), "Tous les fichiers (*.*)"}));
        QCOMPARE(nom_initial, QString());
        QCOMPARE(types, (QStringList{"Dossier", QStringLiteral("Fichier modèle")}));
        QVERIFY2(introuvable.contains(QStringLiteral("absent.mod")), qPrintable(introuvable));
        QCOMPARE(r, std::optional<QString>(chemin("m.mod")));
    }

    // The window with the real question and save dialog: "Quitter", Yes, a name typed.
    void quitter_par_les_vrais_dialogues() {
        // Without a script the bench uses the real dialogs. Assigning it destroys the bench made
        // by init() with its window, so f is fetched again, and script must not be used in this
        // test.
        banc = std::make_unique<outils::tbanc>();
        f = banc->fenetre();
        ajoute_deux_entrees();
        // Set directly, so that the question comes while both entries are still there to be saved.
        f->modele().fixe_modifie(true);
        montre();

        outils::tboite_vue vue;
        QString titre_dialogue, nom_initial;
        // The callbacks are nested as the dialogs are: the one for the save dialog is prepared
        // while the question is open, before the click on Yes that leads to it.
        outils::sur_modale<QMessageBox>([&](QMessageBox* boite) {
            // Copied before the click, since the box may be gone afterwards.
            outils::releve(vue, boite);
            outils::sur_modale<QFileDialog>([&](QFileDialog* d) {
                titre_dialogue = d->windowTitle();
                auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                nom_initial = nom->text();
                nom->setText(chemin("sauve"));
                QTest::keyClick(nom, Qt::Key_Return);
            });
            boite->button(QMessageBox::Yes)->click();
        });
        f->controles().Quitter1->trigger();

        // Checked first: if the question never came, the fields compared below would hold nothing
        // from it.
        QVERIFY(vue.vue);
        QCOMPARE(vue.texte, QStringLiteral("Les données du modèle courant seront perdues, désirez-vous les "
                                           "enregistrer au préalable ?"));
        QCOMPARE(vue.titre, titre_seul);
        QCOMPARE(vue.icone, QMessageBox::NoIcon);
        // The order of the buttons depends on the platform's style, so they are compared in
        // alphabetical order.
        vue.boutons.sort();
        QCOMPARE(vue.boutons, (QStringList{"Annuler", "Non", "Oui"}));
        QCOMPARE(titre_dialogue, QStringLiteral("Sauvegarde d'un modèle"));
        // Saving from the question starts with an empty name box, where the two save commands put
        // "*.mod" in it.
        QCOMPARE(nom_initial, QString());
        QCOMPARE(contenu(chemin("sauve.mod")), deux_entrees);
        QVERIFY(!f->isVisible());
    }
};

// Written out in place of a QtTest macro because the tests need the program's own application
// class. It is built before the test object and destroyed after it, and the exit code is what
// qExec() returns, zero when nothing failed.
int main(int argc, char** argv) {
    tapplication application(argc, argv);
    test_filecommands t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_filecommands.moc"

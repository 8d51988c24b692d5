// The document's notice contract: which notices each edit sends, in which order, and none for
// an edit it refuses; an edit rebuilds once, a group of edits once at its end.
#include "model/modele.h"
#include "platform/calcul_controle.h"

#include <QtTest>

#include <limits>
#include <string>

using namespace virol;

namespace {

// Every notice as one word and its numbers, with what the document holds when it is told.
class tjournal final : public tobservateur_modele {
public:
    // Registers itself for its whole lifetime and keeps only a reference, so the document must
    // outlive the journal. The tests declare the document first, which makes it the last
    // destroyed.
    explicit tjournal(const tmodele& m) : modele_(m) { modele_.ajoute_observateur(this); }
    ~tjournal() override { modele_.retire_observateur(this); }

    // Grows in order of arrival. The tests compare the whole list, so an extra, missing or
    // misplaced notice fails.
    QStringList lignes;

    void entree_ajoutee(std::size_t i) override { note(QStringLiteral("ajoutee %1").arg(i)); }
    // The entry comes with the notice, since after a removal the position no longer leads to it;
    // its declaration is noted to prove that the right one went.
    void entree_retiree(std::size_t i, const tentree_modele& e) override {
        note(QStringLiteral("retiree %1 %2").arg(i).arg(QString::fromStdString(e.valeur)));
    }
    void entree_remplacee(std::size_t i) override { note(QStringLiteral("remplacee %1").arg(i)); }
    void entree_deplacee(std::size_t de, std::size_t vers) override {
        note(QStringLiteral("deplacee %1 %2").arg(de).arg(vers));
    }
    void entrees_remplacees() override { note(QStringLiteral("remplacees")); }
    void restriction_changee(int e) override { note(QStringLiteral("restriction %1").arg(QChar('A' + e))); }
    // Asks the document for its flag at the moment of the notice, so a notice sent before the flag
    // changed would show the old value.
    void etat_change() override { note(QStringLiteral("etat %1").arg(modele_.modifie() ? 1 : 0)); }
    // With the number of entries the rebuild replayed: it sees the edit made.
    void modele_reconstruit() override {
        note(QStringLiteral("reconstruit %1").arg(modele_.grille().debuts_declarations().size()));
    }
    void sommet_deplace(int i) override { note(QStringLiteral("sommet %1").arg(i)); }

private:
    void note(const QString& l) { lignes << l; }
    const tmodele& modele_;
};

// The pattern is the same for every entry here; only the declaration tells entries apart.
tentree_modele entree(const char* valeur) { return {valeur, tpatron{1, "ABAB"}}; }

// The declarations of the document, joined by blanks.
QString valeurs(const tmodele& m) {
    QStringList l;
    for (const tentree_modele& e : m.entrees()) l << QString::fromStdString(e.valeur);
    return l.join(QLatin1Char(' '));
}

// One edit written as a word and its numbers; returns what the document answered.
bool edite(tmodele& m, const QString& edition) {
    const QStringList mots = edition.split(QLatin1Char(' '));
    // Reads word k of the edit as a number: in "deplace 0 1", n(1) is 0 and n(2) is 1.
    const auto n = [&](int k) { return static_cast<std::size_t>(mots.at(k).toInt()); };
    const QString& quoi = mots.front();
    if (quoi == QLatin1String("insere")) return m.insere_entree(n(1), entree("C-<<D-"));
    if (quoi == QLatin1String("retire")) return m.retire_entree(n(1));
    if (quoi == QLatin1String("remplace")) return m.remplace_entree(n(1), entree("C-<<D-"));
    if (quoi == QLatin1String("deplace")) return m.deplace_entree(n(1), n(2));
    if (quoi == QLatin1String("plusieurs")) return m.insere_entrees(n(1), {entree("C-<<D-"), entree("E-<<F-")});
    if (quoi == QLatin1String("restreint")) {
        // The letter becomes an element number, A being 0; the journal turns the number back into
        // the letter.
        m.fixe_restriction(mots.at(1).front().toLatin1() - 'A', mots.at(2) == QLatin1String("1"));
        return true;
    }
    if (quoi == QLatin1String("vide")) {
        m.vide();
        return true;
    }
    // An unknown word gives the same answer as a refusal, so a new kind of edit needs its own
    // branch above.
    return false;
}

}  // namespace

class test_document : public QObject {
    Q_OBJECT

private slots:
    // On a model of two entries, "A-<<B-" then "B-<<C-", not modified unless said.
    void notices_data() {
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("acceptee");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QStringList>("attendu");
        // Passes the values on in the order of the columns above; QtTest matches them by position
        // and type, so the two lists must change together.
        const auto cas = [](const char* nom, bool modifie, const char* edition, bool acceptee, const char* apres,
                            const QStringList& attendu) {
            QTest::newRow(nom) << modifie << QString::fromUtf8(edition) << acceptee << QString::fromUtf8(apres)
                               << attendu;
        };
        cas("insert first", false, "insere 0", true, "C-<<D- A-<<B- B-<<C-", {"ajoutee 0", "etat 1", "reconstruit 3"});
        cas("insert at the end", false, "insere 2", true, "A-<<B- B-<<C- C-<<D-",
            {"ajoutee 2", "etat 1", "reconstruit 3"});
        // The flag is already set, so no etat notice comes; compare the two rows before it, which
        // start unmodified.
        cas("insert into a modified model", true, "insere 1", true, "A-<<B- C-<<D- B-<<C-",
            {"ajoutee 1", "reconstruit 3"});
        cas("remove, told what went", false, "retire 1", true, "A-<<B-",
            {"retiree 1 B-<<C-", "etat 1", "reconstruit 1"});
        cas("replace in place", false, "remplace 0", true, "C-<<D- B-<<C-", {"remplacee 0", "etat 1", "reconstruit 2"});
        cas("move down", false, "deplace 0 1", true, "B-<<C- A-<<B-", {"deplacee 0 1", "etat 1", "reconstruit 2"});
        cas("move up", true, "deplace 1 0", true, "B-<<C- A-<<B-", {"deplacee 1 0", "reconstruit 2"});
        // Accepted, unlike the refused rows further down, yet just as silent: the order stays the
        // same, so there is neither a notice nor a rebuild.
        cas("move in place changes nothing", false, "deplace 1 1", true, "A-<<B- B-<<C-", {});
        // Two entries go in under a single notice for the whole list rather than one for each, and
        // the rebuild then counts four.
        cas("several at once", false, "plusieurs 1", true, "A-<<B- C-<<D- E-<<F- B-<<C-",
            {"remplacees", "etat 1", "reconstruit 4"});
        // The grid is replayed over the same two entries, but no etat notice follows, as a
        // restriction leaves the modified flag alone.
        cas("a restriction rebuilds and is no change", false, "restreint A 1", true, "A-<<B- B-<<C-",
            {"restriction A", "reconstruit 2"});
        cas("a restriction already set", false, "restreint A 0", true, "A-<<B- B-<<C-", {});
        // Clearing a modified document also resets the flag, hence etat 0 where the other edits
        // give etat 1.
        cas("cleared: one rebuild at the end", true, "vide", true, "", {"remplacees", "etat 0", "reconstruit 0"});
        // With two entries, position 2 is still valid for an insertion, as it means the end; 3 is
        // the first one refused. For remove, replace and move, 2 is already too far.
        cas("insert past the end is refused", false, "insere 3", false, "A-<<B- B-<<C-", {});
        cas("remove past the end is refused", true, "retire 2", false, "A-<<B- B-<<C-", {});
        cas("replace past the end is refused", false, "remplace 2", false, "A-<<B- B-<<C-", {});
        cas("move from past the end is refused", false, "deplace 2 0", false, "A-<<B- B-<<C-", {});
        cas("move past the end is refused", false, "deplace 0 2", false, "A-<<B- B-<<C-", {});
        cas("several past the end are refused", false, "plusieurs 3", false, "A-<<B- B-<<C-", {});
    }
    void notices() {
        QFETCH(bool, modifie);
        QFETCH(QString, edition);
        QFETCH(bool, acceptee);
        QFETCH(QString, apres);
        QFETCH(QStringList, attendu);
        tmodele m;
        m.ajoute_entree(entree("A-<<B-"));
        m.ajoute_entree(entree("B-<<C-"));
        // Adding the two entries sets the flag, so it is set to the row's value afterwards, and
        // before the journal exists, which keeps the preparation out of the list.
        m.fixe_modifie(modifie);
        const bool modifie_avant = m.modifie();
        const tjournal journal(m);
        QCOMPARE(edite(m, edition), acceptee);
        QCOMPARE(journal.lignes, attendu);
        QCOMPARE(valeurs(m), apres);
        if (!acceptee) QCOMPARE(m.modifie(), modifie_avant);
    }

    // Edits inside a group, nested too, rebuild once, when the outermost group ends.
    void groupe() {
        tmodele m;
        m.ajoute_entree(entree("A-<<B-"));
        tjournal journal(m);
        {
            // The group takes effect through its lifetime: the rebuild waits until this object is
            // destroyed at the closing brace.
            const tmodele::tgroupe dehors(m);
            QVERIFY(m.insere_entree(1, entree("B-<<C-")));
            {
                const tmodele::tgroupe dedans(m);
                QVERIFY(m.retire_entree(0));
                // A refused edit inside a group adds no notice and does not undo the ones accepted
                // before it.
                QVERIFY(!m.retire_entree(5));
            }
            // The inner group has ended and still nothing is rebuilt, because the outer one is
            // open. The single notices are not held back. No etat appears, as the first entry had
            // already set the flag.
            QCOMPARE(journal.lignes, (QStringList{"ajoutee 1", "retiree 0 A-<<B-"}));
        }
        // One rebuild for two accepted edits, and it counts one entry: one added, one removed.
        QCOMPARE(journal.lignes, (QStringList{"ajoutee 1", "retiree 0 A-<<B-", "reconstruit 1"}));

        // A group without an edit, or with refused ones only, rebuilds nothing.
        journal.lignes.clear();
        {
            const tmodele::tgroupe rien(m);
            QVERIFY(!m.insere_entree(7, entree("C-<<D-")));
        }
        QCOMPARE(journal.lignes, QStringList{});
    }

    // A vertex moved by hand: told, no rebuild, not modified; an overflow or no such vertex tells nothing.
    void sommet() {
        tmodele m;
        m.ajoute_entree(entree("A-<<B-"));
        m.fixe_modifie(false);
        const tjournal journal(m);
        // The position is read before the journal sees any move, so the later checks compare
        // against it rather than against a fixed layout value.
        const std::int32_t avant = m.graphe().sommet(0)->entree().y;
        QVERIFY(m.deplace_sommet(0, 30));
        QCOMPARE(m.graphe().sommet(0)->entree().y, avant + 30);
        QVERIFY(!m.deplace_sommet(m.graphe().dernier_sommet() + 1, 30));
        // The throw must come before anything is stored: the y checked next is still the one from
        // the first move, and the journal holds only that move.
        QVERIFY_THROWS_EXCEPTION(tdepassement, m.deplace_sommet(0, std::numeric_limits<std::int32_t>::max()));
        QCOMPARE(m.graphe().sommet(0)->entree().y, avant + 30);
        QCOMPARE(journal.lignes, QStringList{"sommet 0"});
        QVERIFY(!m.modifie());
    }

    // The replay runs through the execution the document is given, once per edit.
    void execution() {
        tmodele m;
        int appels = 0;
        // The document hands the replay over as a function, and the execution given here runs it
        // at once. It must be called, or the grid would not be replayed.
        m.fixe_execution_rejeu([&](const std::function<void()>& rejeu) {
            ++appels;
            rejeu();
        });
        const tjournal journal(m);
        m.ajoute_entree(entree("A-<<B-"));
        QCOMPARE(appels, 1);
        // The rebuild notice is the last one and already counts the new entry, so it is sent after
        // the replay has run.
        QCOMPARE(journal.lignes.back(), QStringLiteral("reconstruit 1"));
        QVERIFY(m.grille().utilise(0));
    }
};

// Runs with a core application object but no GUI, so no display is needed.
QTEST_GUILESS_MAIN(test_document)
#include "test_document.moc"

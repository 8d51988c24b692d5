// The diagnosis of contradictions: the verdict, the minimal contradictory set and its cycle,
// the kind of a conflict record and the entries behind its previous relation, held to a plain
// closure over the 52 endpoints.
#include "engine/diagnostic.h"
#include "engine/explication.h"
#include "engine/grille.h"
#include "modeles_dialogue.h"
#include "patterns/table_patrons.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace virol;

// Builds small models of order entries, asks the engine which entries contradict each other and
// why, and checks the answers against an independent closure computed here. Generators and
// hand-written rows supply the entries; verifie_modele compares the verdict, the minimal set, the
// cycle and the reasons with that closure, while rejoue feeds the grid to collect the conflict
// records whose reasons are asked. Entries are numbered from 1 throughout, and 0 in a cycle stands
// for the built-in rule that an element starts before it ends. The vectors are declared as
// metatypes because they travel through QtTest's data columns.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The entries as order constraints, written straight from their meaning: 0 nothing known,
// 1 before or simultaneous, 2 strictly before; closed by composing through every endpoint.
struct reference {
    // r[i][j] tells what is known of endpoint i relative to endpoint j. The two endpoints of
    // element x sit at 2x+1 and 2x, so halving an index gives its element.
    std::array<std::array<int, nb_bornes>, nb_bornes> r{};

    // choisies holds entry numbers counted from 1, hence the e - 1 below. Taking a subset is what
    // lets the checks drop one entry and build the closure again.
    reference(const std::vector<std::string>& entrees, const std::vector<int>& choisies) {
        for (int x = 0; x < nb_elements; ++x) r[2 * x + 1][2 * x] = 2;
        for (int e : choisies)
            for (const auto& t : decoupe(entrees[static_cast<std::size_t>(e - 1)])) {
                // Names that are no endpoint must be dropped before they are turned into an index,
                // and a pair of one endpoint with itself would put a mark on the diagonal, where
                // contradictions are read.
                if (!est_borne(t.p) || !est_borne(t.q) || t.p == t.q) continue;
                const int p = indice_de_borne(t.p), q = indice_de_borne(t.q);
                // A triple inside one element is ignored even when it opposes the built-in order:
                // "A+<<A-" alone must leave the model free of contradiction.
                if (p / 2 == q / 2) continue;  // start before end, already there
                // Keeps the stronger of the old and new constraint, so "A-<=B-" and "A-<<B-" leave
                // 2 in either order and the reference does not depend on the order of entries.
                auto pose = [&](int a, int b, int f) { r[a][b] = std::max(r[a][b], f); };
                if (t.code == avant) pose(p, q, 2);
                if (t.code == apres) pose(q, p, 2);
                if (t.code == avant_ou_egal) pose(p, q, 1);
                if (t.code == apres_ou_egal) pose(q, p, 1);
                // Simultaneous is "before or simultaneous" in both directions. With "A-<<B-"
                // added, A- to B- is 2 and B- to A- is 1, and composing them puts 2 on the
                // diagonal.
                if (t.code == simultane) pose(p, q, 1), pose(q, p, 1);
            }
        // The intermediate endpoint k has to be the outermost loop for one pass to join paths of
        // any length. A path is as strong as its strongest step: A- <= B- and B- << C- give A- <<
        // C-, value 2.
        for (int k = 0; k < nb_bornes; ++k)
            for (int i = 0; i < nb_bornes; ++i)
                for (int j = 0; j < nb_bornes; ++j)
                    if (r[i][k] && r[k][j]) r[i][j] = std::max({r[i][j], r[i][k], r[k][j]});
    }
    // Takes the entries 1 to n, the whole model when n is its size.
    static reference tout(const std::vector<std::string>& entrees, int n) {
        std::vector<int> c(static_cast<std::size_t>(n));
        std::iota(c.begin(), c.end(), 1);
        return reference(entrees, c);
    }
    // Only a 2 on the diagonal counts, an endpoint strictly before itself. A 1 there comes from a
    // weak cycle such as A- <= B- <= C- <= A-, which holds when all three are simultaneous.
    bool contradictoire() const {
        for (int i = 0; i < nb_bornes; ++i)
            if (r[i][i] == 2) return true;
        return false;
    }
    // Both names must be endpoints, as they are turned into indices unchecked. Codes other than
    // the five order relations are implied only by contradictory entries.
    bool implique(const std::string& p, code_relation c, const std::string& q) const {
        // Contradictory entries imply every relation. The engine is held to the same convention
        // when it names a contradiction as the reason for a relation without a chain.
        if (contradictoire()) return true;
        const int i = indice_de_borne(p), j = indice_de_borne(q);
        if (c == avant) return r[i][j] == 2;
        if (c == apres) return r[j][i] == 2;
        // A strict order implies the weak one too, so 1 and 2 both pass here, whereas the strict
        // tests above need exactly 2.
        if (c == avant_ou_egal) return r[i][j] >= 1;
        if (c == apres_ou_egal) return r[j][i] >= 1;
        if (c == simultane) return r[i][j] >= 1 && r[j][i] >= 1;
        return false;
    }
};

// i is a position in the vector, not an entry number, and must be below its size. The vector is
// taken by value, so the caller's set stays whole while each entry is left out in turn.
std::vector<int> sauf(std::vector<int> v, std::size_t i) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    return v;
}

// Writes each step as its two endpoints around the mark, then a slash and the entry number:
// "A-<<B-/1 B-<<A-/2". The expected cycles in the verdict rows use this form.
std::string texte_cycle(const std::vector<tetape_cycle>& cycle) {
    std::string s;
    for (const auto& e : cycle) s += (s.empty() ? "" : " ") + e.p + e.marque + e.q + "/" + std::to_string(e.entree);
    return s;
}

// One conflict record of the grid, with the number of the entry being declared when it was logged,
// the pair, and the relation codes after and before.
struct tenregistrement {
    int entree;
    std::string p, q;
    code_relation nouveau, precedent;
};

// Declares the entries one at a time and empties the log after each, which is the only way a
// record gets its entry number. One entry may yield several records, or none.
std::vector<tenregistrement> rejoue(const std::vector<std::string>& entrees) {
    std::vector<tenregistrement> r;
    tgrille g;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        g.declare(entrees[i]);
        const std::string& c = g.conflits();
        // A record takes six bytes: two for each endpoint, one for the new code and one for the
        // previous code. The bound k + 6 keeps every read inside the string.
        for (std::size_t k = 0; k + 6 <= c.size(); k += 6)
            r.push_back(
                {int(i) + 1, c.substr(k, 2), c.substr(k + 2, 2), code_relation(c[k + 4]), code_relation(c[k + 5])});
        // Without this, the records of entry 1 would be read again and credited to entry 2 as
        // well.
        g.vide_conflits();
    }
    return r;
}

// A step of the cycle is one triple of its entry, as written or turned round.
bool triple_de(const std::vector<std::string>& entrees, const tetape_cycle& e) {
    // Entry 0 has no text to look in, so the only step accepted is the built-in one, from the
    // start of an element to the end of the same element, such as A-<<A+.
    if (e.entree == 0) return e.marque == "<<" && e.p[0] == e.q[0] && e.p[1] == '-' && e.q[1] == '+';
    for (const auto& t : decoupe(entrees[static_cast<std::size_t>(e.entree - 1)])) {
        const std::string m = marque_de_code(t.code);
        if (t.p == e.p && t.q == e.q && m == e.marque) return true;
        // Cycle steps use only <<, <= and ==, so an entry written with >> or >= matches with its
        // endpoints swapped: "B->>A-" justifies the step A-<<B-.
        const std::string tourne = m == ">>" ? "<<" : m == ">=" ? "<=" : m == "==" ? "==" : "";
        if (t.p == e.q && t.q == e.p && tourne == e.marque) return true;
    }
    return false;
}

// Everything the diagnosis promises on one model, against the reference.
void verifie_modele(const std::vector<std::string>& entrees) {
    const int n = int(entrees.size());
    const tanalyse a(entrees);
    const tdiagnostic d = a.diagnostic();
    // The expected verdict comes from the closure over all entries; the next check holds the
    // shorter query to the full diagnosis.
    QCOMPARE(d.contradictoire, reference::tout(entrees, n).contradictoire());
    QCOMPARE(a.contradictoire(), d.contradictoire);
    if (!d.contradictoire) {
        QVERIFY(d.entrees.empty() && d.cycle.empty());
    } else {
        // The order is relied on below, where binary_search looks up the entry of each cycle step.
        QVERIFY(std::is_sorted(d.entrees.begin(), d.entrees.end()));
        QVERIFY(reference(entrees, d.entrees).contradictoire());
        // Leaving out one entry at a time is enough to prove the set minimal: constraints only add
        // up, so any smaller contradictory subset would show inside one of these.
        for (std::size_t i = 0; i < d.entrees.size(); ++i)
            QVERIFY(!reference(entrees, sauf(d.entrees, i)).contradictoire());
        QVERIFY(!d.cycle.empty());
        bool strict = false;
        for (std::size_t i = 0; i < d.cycle.size(); ++i) {
            const auto& e = d.cycle[i];
            // The index wraps round, so the last step must end at the endpoint where the first
            // begins.
            QCOMPARE(e.q, d.cycle[(i + 1) % d.cycle.size()].p);
            QVERIFY(e.marque == "<<" || e.marque == "<=" || e.marque == "==");
            strict = strict || e.marque == "<<";
            // Each step must come from the minimal set or be the built-in one; a cycle through a
            // bystander entry would give a reason the set does not list.
            QVERIFY(e.entree == 0 || std::binary_search(d.entrees.begin(), d.entrees.end(), e.entree));
            QVERIFY2(triple_de(entrees, e), texte_cycle(d.cycle).c_str());
        }
        // A closed chain of <= and == alone can be satisfied by making all its endpoints
        // simultaneous, so at least one strict step is needed.
        QVERIFY(strict);
    }
    // Each record is asked for the entries behind the relation it replaced. The answer must imply
    // that relation and lose it when any one entry is left out.
    for (const auto& c : rejoue(entrees)) {
        const auto raisons = a.raisons(c.entree, c.p, c.q, c.precedent);
        // A previous relation always comes from steps of entries up to the record's own.
        QVERIFY(!raisons.empty());
        QVERIFY(std::is_sorted(raisons.begin(), raisons.end()));
        // The list is sorted, so its last number is the greatest. The record's own entry is
        // allowed, since an earlier triple of a chained entry can set what a later one replaces.
        QVERIFY(raisons.back() <= c.entree);
        QVERIFY(reference(entrees, raisons).implique(c.p, c.precedent, c.q));
        for (std::size_t i = 0; i < raisons.size(); ++i)
            QVERIFY(!reference(entrees, sauf(raisons, i)).implique(c.p, c.precedent, c.q));
    }
}

// lettres is the number of letters in use, counted from A, and must stay within 1 to 26 for the
// name to be an endpoint.
std::string borne_au_hasard(std::mt19937& alea, int lettres) {
    return {char('A' + alea() % unsigned(lettres)), alea() % 2 ? '-' : '+'};
}

// As the labelling dialog makes them: a pattern, a variant, two distinct letters.
std::vector<std::string> modele_du_dialogue(std::mt19937& alea) {
    std::vector<std::string> m;
    // Three to six letters for one to seven entries: few enough that entries meet on the same
    // pairs and contradictions turn up.
    const int lettres = 3 + int(alea() % 4);
    for (int k = 1 + int(alea() % 7); k > 0; --k) {
        const int numero = 1 + int(alea() % nb_patrons);
        const auto& v = variantes(numero);
        const char premier = char('A' + alea() % unsigned(lettres));
        // Drawn from one letter fewer, then moved past the first, so the two always differ without
        // a second draw. With premier B, a drawn A stays A and a drawn B becomes C.
        char second = char('A' + alea() % unsigned(lettres - 1));
        if (second >= premier) ++second;
        m.push_back(lit_variante(v[alea() % v.size()], premier, second).declaration);
    }
    return m;
}

// As a hand-edited file may hold them: every mark, names that are no endpoint, joins.
std::vector<std::string> modele_edite(std::mt19937& alea) {
    // A doubled code byte is read as that code.
    static const char* marques[] = {"<<", "<<", "==", "<=", ">=",       ">>",      "??",
                                    "  ", "--", "<>", "=<", "\x8B\x8B", "\x9B\x9B"};
    std::vector<std::string> m;
    const int lettres = 2 + int(alea() % 5);
    for (int k = 1 + int(alea() % 8); k > 0; --k) {
        std::string s = borne_au_hasard(alea, lettres);
        // Adds one to four marks, each followed by an endpoint, so one entry can chain up to five
        // endpoints before any join.
        for (int l = 1 + int(alea() % 4); l > 0; --l) {
            std::string b = borne_au_hasard(alea, lettres);
            // A lowercase letter makes the name no endpoint while keeping its two characters, so
            // the names after it stay in step.
            if (alea() % 30 == 0) b[0] = 'a';
            s += marques[alea() % std::size(marques)] + b;
        }
        if (alea() % 8 == 0) s += "  " + borne_au_hasard(alea, lettres) + "<<" + borne_au_hasard(alea, lettres);
        // A stray character puts the windows out of step with the names after it.
        if (alea() % 10 == 0) s.insert(alea() % (s.size() + 1), 1, " <-"[alea() % 3]);
        m.push_back(s);
    }
    return m;
}

// As the checker's batch holds them: 20 to 40 entries true of one timeline over up to 26
// letters, most of them with one entry more that may break it.
std::vector<std::string> modele_du_lot(std::mt19937& alea) {
    std::vector<std::string> m;
    // Gives 20 to 40 entries and 4 to 26 letters, the last being the whole alphabet.
    const int entrees = 20 + int(alea() % 21), lettres = 4 + int(alea() % 23);
    for (const auto& e : essais::modele_coherent_du_dialogue(alea, entrees, lettres)) m.push_back(e.valeur);
    // Two draws in three add an entry, at any position including the end. Taking front() is sound
    // because modele_du_dialogue makes at least one entry.
    if (alea() % 3) {
        const auto ou = m.begin() + std::ptrdiff_t(alea() % (m.size() + 1));
        m.insert(ou, modele_du_dialogue(alea).front());
    }
    return m;
}

// Two analyses of the same entries give the same answers, the reasons of every record included.
void memes_reponses(const tanalyse& a, const tanalyse& b, const std::vector<std::string>& entrees) {
    QCOMPARE(a.nb_entrees(), b.nb_entrees());
    QCOMPARE(a.contradictoire(), b.contradictoire());
    const tdiagnostic da = a.diagnostic(), db = b.diagnostic();
    QCOMPARE(da.contradictoire, db.contradictoire);
    QCOMPARE(da.entrees, db.entrees);
    QCOMPARE(texte_cycle(da.cycle), texte_cycle(db.cycle));
    // The questions come from the replay of the entries, not from either analysis, so both are
    // asked exactly the same ones.
    for (const auto& c : rejoue(entrees))
        QCOMPARE(a.raisons(c.entree, c.p, c.q, c.precedent), b.raisons(c.entree, c.p, c.q, c.precedent));
}

// One entry for each pair of letters x before y, each stating x-<<x+<<y-<<y+, which makes 26 * 25
// / 2 = 325 entries. The one passed in becomes number 326.
std::vector<std::string> chaine_plus(const std::string& derniere) {
    std::vector<std::string> m;
    for (char x = 'A'; x <= 'Z'; ++x)
        for (char y = char(x + 1); y <= 'Z'; ++y)
            m.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
    m.push_back(derniere);
    return m;
}

}  // namespace

// QtTest runs a slot once for each row its _data slot adds. QFETCH finds a column by name and
// type, so the two must change together.
class test_diagnosis : public QObject {
    Q_OBJECT
private slots:
    // An empty ensemble also means that no contradiction is expected; the test derives the verdict
    // from it.
    void verdict_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        QTest::addColumn<std::vector<int>>("ensemble");
        QTest::addColumn<QString>("cycle");
        using V = std::vector<std::string>;
        using E = std::vector<int>;
        QTest::newRow("empty model") << V{} << E{} << "";
        QTest::newRow("both ways") << V{"A-<<B-", "B-<<A-"} << E{1, 2} << "A-<<B-/1 B-<<A-/2";
        QTest::newRow("made stricter") << V{"A-<=B-", "A-<<B-"} << E{} << "";
        QTest::newRow("<= meets >=") << V{"A-<=B-", "A->=B-"} << E{} << "";
        QTest::newRow("simultaneous then before") << V{"A-==B-", "A-<<B-"} << E{1, 2} << "A-<<B-/2 B-==A-/1";
        // Both entries are written backwards: B- after A- gives the step A-<<B-, and A- after or
        // equal to B- gives B-<=A-.
        QTest::newRow("turned round") << V{"B->>A-", "A->=B-"} << E{1, 2} << "A-<<B-/1 B-<=A-/2";
        QTest::newRow("weak cycle only") << V{"A-<=B-", "B-<=C-", "C-<=A-"} << E{} << "";
        QTest::newRow("bystanders left out")
            << V{"C-<<D-", "A-<<B-", "D-<<E-", "B-<=A-"} << E{2, 4} << "A-<<B-/2 B-<=A-/4";
        QTest::newRow("one entry against itself") << V{"A-<<B-<<A-"} << E{1} << "A-<<B-/1 B-<<A-/1";
        // The two entries alone only say A+ before B- before A-. The built-in step A-<<A+, shown
        // as entry 0, closes the cycle.
        QTest::newRow("through start before end") << V{"A+<<B-", "B-<<A-"} << E{1, 2} << "A+<<B-/1 B-<<A-/2 A-<<A+/0";
        QTest::newRow("?? states nothing") << V{"A-<<B-", "A-??B-", "B-<<A-"} << E{1, 3} << "A-<<B-/1 B-<<A-/3";
        QTest::newRow("names that are no endpoint") << V{"a-<<b-", "b-<<a-", "A*<<B-", "B-<<A*"} << E{} << "";
        QTest::newRow("within one element") << V{"A+<<A-", "A-==A+", "A-<<A-"} << E{} << "";
        QTest::newRow("mark that is no relation") << V{"A-<<B-", "B---A-", "B-<>A-"} << E{} << "";
        // The shortest cycle needs entry 3, but 1 and 2 are contradictory without it.
        QTest::newRow("shortcut not needed")
            << V{"A-<<B-", "B-<<C-<<D-<<E-<<A-", "C-<<A-"} << E{1, 2} << "A-<<B-/1 B-<<C-/2 C-<<D-/2 D-<<E-/2 E-<<A-/2";
        // A pairs with B to Z in the first 25 entries, so entry 25 is the one joining A and Z.
        // Entries 1 and 49 (A with B, B with Z) would also contradict the last one, but the direct
        // link needs one entry fewer.
        QTest::newRow("325-entry chain and one more")
            << chaine_plus("Z+<<A-") << E{25, 326} << "A+<<Z-/25 Z-<<Z+/0 Z+<<A-/326 A-<<A+/0";
    }
    void verdict() {
        QFETCH(std::vector<std::string>, entrees);
        QFETCH(std::vector<int>, ensemble);
        QFETCH(QString, cycle);
        const tdiagnostic d = diagnostique(entrees);
        QCOMPARE(d.contradictoire, !ensemble.empty());
        QCOMPARE(d.entrees, ensemble);
        QCOMPARE(QString::fromStdString(texte_cycle(d.cycle)), cycle);
        verifie_modele(entrees);
        // The verdict and the set do not depend on the order of the entries.
        std::vector<std::string> inverse(entrees.rbegin(), entrees.rend());
        const tdiagnostic di = diagnostique(inverse);
        QCOMPARE(di.contradictoire, d.contradictoire);
        // Only the size is compared, because reversing renumbers the entries: in a model of four,
        // entry 2 becomes entry 3.
        QCOMPARE(di.entrees.size(), d.entrees.size());
    }

    // raffinement is true when both relations can hold together: >= on <= leaves simultaneous,
    // while < on >= leaves nothing.
    void genres_data() {
        QTest::addColumn<int>("nouveau");
        QTest::addColumn<int>("precedent");
        QTest::addColumn<bool>("raffinement");
        QTest::newRow("< on <=") << int(avant) << int(avant_ou_egal) << true;
        QTest::newRow("= on <=") << int(simultane) << int(avant_ou_egal) << true;
        QTest::newRow("= on >=") << int(simultane) << int(apres_ou_egal) << true;
        QTest::newRow(">= on <=") << int(apres_ou_egal) << int(avant_ou_egal) << true;
        QTest::newRow("<= on =") << int(avant_ou_egal) << int(simultane) << true;
        QTest::newRow("< on >") << int(avant) << int(apres) << false;
        QTest::newRow("< on =") << int(avant) << int(simultane) << false;
        QTest::newRow("< on >=") << int(avant) << int(apres_ou_egal) << false;
        QTest::newRow("<= on >") << int(avant_ou_egal) << int(apres) << false;
        QTest::newRow("= on <") << int(simultane) << int(avant) << false;
    }
    void genres() {
        QFETCH(int, nouveau);
        QFETCH(int, precedent);
        QFETCH(bool, raffinement);
        const auto g = genre_conflit(code_relation(nouveau), code_relation(precedent));
        QCOMPARE(g == tgenre_conflit::raffinement, raffinement);
        QCOMPARE(nom_genre(g), std::string_view(raffinement ? "refinement" : "contradiction"));
    }

    void raisons_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        QTest::addColumn<int>("rang");  // which record of the replay
        QTest::addColumn<QString>("enregistrement");
        QTest::addColumn<std::vector<int>>("attendues");
        using V = std::vector<std::string>;
        using E = std::vector<int>;
        QTest::newRow("made stricter") << V{"A-<=B-", "A-<<B-"} << 0 << "2 A-B-<<=" << E{1};
        // Entry 3 clashes with two pairs, so it leaves two records. C- was after A- through
        // entries 1 and 2; the next row takes B- after A-, which entry 1 gives alone.
        QTest::newRow("derived pair, first") << V{"A-<<B-", "B-<<C-", "C-<<A-"} << 0 << "3 C-A-<>" << E{1, 2};
        QTest::newRow("derived pair, second") << V{"A-<<B-", "B-<<C-", "C-<<A-"} << 1 << "3 B-A-<>" << E{1};
        // The entry first states A-<<B- and then B-<<A-, so the relation it replaces is its own
        // and it is named as the reason.
        QTest::newRow("from the entry itself") << V{"C-<<D-", "A-<<B-<<A-"} << 0 << "2 B-A-<>" << E{2};
        QTest::newRow("simultaneous needs both ways")
            << V{"A-<=B-", "C-<<D-", "B-<=A-", "A-<<B-"} << 0 << "3 B-A-<=>=" << E{1};
        // All three earlier entries are needed here: A- << B- << C- and C- == D- put D- after A-.
        QTest::newRow("bystander between")
            << V{"A-<<B-", "C-==D-", "B-<<C-", "D-<<A-"} << 0 << "4 D-A-<>" << E{1, 2, 3};
    }
    void raisons() {
        QFETCH(std::vector<std::string>, entrees);
        QFETCH(int, rang);
        QFETCH(QString, enregistrement);
        QFETCH(std::vector<int>, attendues);
        const auto r = rejoue(entrees);
        QVERIFY(rang < int(r.size()));
        const auto& c = r[static_cast<std::size_t>(rang)];
        // Shortens the strict and simultaneous marks to one character, so "2 A-B-<<=" reads as
        // entry 2, pair A- B-, new <, previous <=.
        auto lisible = [](code_relation x) {
            return QString::fromStdString(marque_de_code(x)).left(x == avant_ou_egal || x == apres_ou_egal ? 2 : 1);
        };
        QCOMPARE(QString::number(c.entree) + " " + QString::fromStdString(c.p + c.q) + lisible(c.nouveau) +
                     lisible(c.precedent),
                 enregistrement);
        QCOMPARE(tanalyse(entrees).raisons(c.entree, c.p, c.q, c.precedent), attendues);
    }

    void raisons_sans_source() {
        // A relation that nothing states, a "??" overwrite, a name that is no endpoint.
        const tanalyse a({"A-<<B-", "A-??C-", "C-<<D-"});
        QCOMPARE(a.raisons(3, "A-", "C-", avant), std::vector<int>{});
        // Entry 1 puts A- before B-, the opposite of what is asked. The reasons depend on the
        // relation given, not just on the pair.
        QCOMPARE(a.raisons(3, "A-", "B-", apres), std::vector<int>{});
        QCOMPARE(a.raisons(3, "a-", "B-", avant), std::vector<int>{});
        QCOMPARE(a.raisons(3, "A-", "B-", indetermine), std::vector<int>{});
        // Only the entries up to n count; beyond the model, all of them.
        QCOMPARE(a.raisons(2, "C-", "D-", avant), std::vector<int>{});
        QCOMPARE(a.raisons(99, "C-", "D-", avant), std::vector<int>{3});
        // Among contradictory entries that give no chain, the contradiction is the reason.
        const tanalyse b({"E-<<F-", "F-<<E-", "A-<<B-"});
        // No entry mentions C- or D-, yet entries 1 and 2 contradict each other and so imply
        // anything; entry 3 stays out.
        QCOMPARE(b.raisons(3, "C-", "D-", avant), (std::vector<int>{1, 2}));
    }

    // The same two entries leave a record in one order and none in the other, though neither order
    // is contradictory: tightening <= to << is logged, while <= after << is not.
    void raffinement() {
        const std::vector<std::string> dans_l_ordre{"A-<=B-", "A-<<B-"}, inverse{"A-<<B-", "A-<=B-"};
        const auto r = rejoue(dans_l_ordre);
        QCOMPARE(r.size(), std::size_t(1));
        QCOMPARE(genre_conflit(r[0].nouveau, r[0].precedent), tgenre_conflit::raffinement);
        QVERIFY(!diagnostique(dans_l_ordre).contradictoire);
        QVERIFY(rejoue(inverse).empty());
        QVERIFY(!diagnostique(inverse).contradictoire);
        QVERIFY(ordre_inverse_sans_conflit(dans_l_ordre));
        // These entries agree, as both hold when A- and B- are simultaneous, but the answer
        // expected for the reversed order is still no.
        QVERIFY(!ordre_inverse_sans_conflit({"A-<=B-", "A->=B-"}));
    }

    void textes() {
        QCOMPARE(phrase_contradictoires({4}), std::string("Le patron n°4 est contradictoire :"));
        QCOMPARE(phrase_contradictoires({3, 5}), std::string("Les patrons n°3 et n°5 sont contradictoires :"));
        QCOMPARE(phrase_contradictoires({3, 5, 7}), std::string("Les patrons n°3, n°5 et n°7 sont contradictoires :"));
        // Entry 1 is a bystander, so the sentences must carry the numbers 2 and 3 of the model,
        // not positions in the set. The cycle also passes through the built-in step, which has a
        // wording of its own without a number.
        const tdiagnostic d = diagnostique({"C-<<D-", "A+==B-", "B-<=A-"});
        QCOMPARE(phrases_cycle(d.cycle),
                 (std::vector<std::string>{
                     "A+ est simultané à B- (patron n°2)", "B- est antérieur ou égal à A- (patron n°3)",
                     "A- est antérieur à A+ (début et fin de A)", "donc A+ serait antérieur à lui-même."}));
        QCOMPARE(ligne_verdict(d), std::string("Les patrons n°2 et n°3 sont contradictoires."));
        QCOMPARE(ligne_verdict(diagnostique({"A-<=B-", "A-<<B-"})),
                 std::string("Les patrons ne sont pas contradictoires."));
        QCOMPARE(phrase_raisons({}), std::string("Aucun patron n'impose la relation précédente."));
        QCOMPARE(phrase_raisons({1}), std::string("La relation précédente vient du patron n°1."));
        QCOMPARE(phrase_raisons({1, 2}), std::string("La relation précédente vient des patrons n°1 et n°2."));
    }

    void modeles_au_hasard_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        // The seed is fixed and all models draw from this one generator, so each run makes the
        // same sample. Changing a generator or a count shifts every model drawn after it, and the
        // totals checked below with them.
        std::mt19937 alea(20261222);
        // Both verdicts and both kinds of record must turn up, or the sample proves little.
        int contradictoires = 0, raffinements = 0, contradictions = 0;
        auto ajoute = [&](const char* sorte, int i, const std::vector<std::string>& m) {
            contradictoires += diagnostique(m).contradictoire;
            // The conditional yields one of the two counters itself, so the ++ after it raises the
            // kind that matches the record.
            for (const auto& c : rejoue(m))
                (genre_conflit(c.nouveau, c.precedent) == tgenre_conflit::raffinement ? raffinements
                                                                                      : contradictions)++;
            QTest::newRow((sorte + std::to_string(i)).c_str()) << m;
        };
        for (int i = 0; i < 300; ++i) ajoute("dialog ", i, modele_du_dialogue(alea));
        for (int i = 0; i < 300; ++i) ajoute("edited ", i, modele_edite(alea));
        QVERIFY(contradictoires > 100 && contradictoires < 500);
        // Many endpoints, each on a few steps: both verdicts again.
        contradictoires = 0;
        // The kinds of record keep adding up over all 700 models; only the count of contradictory
        // ones starts again for these 100.
        for (int i = 0; i < 100; ++i) ajoute("batch ", i, modele_du_lot(alea));
        QVERIFY(contradictoires > 10 && contradictoires < 90);
        QVERIFY(raffinements > 50 && contradictions > 50);
    }
    void modeles_au_hasard() {
        QFETCH(std::vector<std::string>, entrees);
        verifie_modele(entrees);
    }

    void analyse_refaite() {
        // One analysis redone over models larger and smaller than the one before answers as a new
        // one: steps, pairs or ranks left over from the previous model would show. So do its
        // copies and moves.
        std::mt19937 alea(20261226);
        // Starts with 326 entries, then none, then one, so the redone analysis shrinks sharply at
        // once. Another 326-entry chain follows the small models further down.
        std::vector<std::vector<std::string>> modeles{chaine_plus("Z+<<A-"), {}, {"A-<<B-<<A-"}};
        for (int i = 0; i < 90; ++i)
            modeles.push_back(i % 3 == 0   ? modele_du_lot(alea)
                              : i % 3 == 1 ? modele_edite(alea)
                                           : modele_du_dialogue(alea));
        modeles.push_back(chaine_plus("B+<<A-"));
        modeles.push_back({"C-<<D-", "A+==B-", "B-<=A-"});
        // This one object goes through all the models, while neuve is built afresh for each and
        // serves as the standard.
        tanalyse refaite{{}};
        for (const auto& m : modeles) {
            refaite.refait(m);
            const tanalyse neuve(m);
            memes_reponses(refaite, neuve, m);
            tanalyse copie = refaite;
            memes_reponses(copie, neuve, m);
            // The copy is given up to the move and not asked again; refaite itself is untouched
            // and goes on to the next model.
            tanalyse deplacee = std::move(copie);
            memes_reponses(deplacee, neuve, m);
        }
    }
};

// These tests need no application object. The .moc file is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(test_diagnosis)
#include "test_diagnosis.moc"

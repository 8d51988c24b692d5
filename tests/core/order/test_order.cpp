// The order of any number of units: the reading of the links, classes, levels, relations and
// rows, the declared links and their reduction; held to the relation matrix, the graph and the
// diagnosis on letter models, and to a plain closure on a site of a few thousand units.
#include "engine/diagnostic.h"
#include "engine/grille.h"
#include "engine/ordre.h"
#include "graph/graphe.h"
#include "graph/reglages_graphe.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <sstream>

using namespace virol;

// Runs an order through recommence, ajoute and ordonne, then turns what it answers into short
// texts or cells and compares them with hand-written expectations or with a second computation.
// Endpoints are numbers throughout: unit u has its start "-" at 2u+1 and its end "+" at 2u, so b /
// 2 is the unit and b ^ 1 the other end. Small models come in as text entries through lit, large
// ones as ready links. The references, a graph walk and a bit closure, use none of the order's
// code, so an error in the order cannot hide in both sides. Random models come from generators
// with fixed seeds.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Loads an order in the sequence it needs: recommence drops the previous content, every link is
// added, and ordonne comes last, since queries made before it answer blank. Entries are numbered
// from 1, and that number travels with their links.
void lit(tordre& o, const std::vector<std::string>& entrees) {
    o.recommence(nb_elements);
    std::vector<tlien_ordre> liens;
    for (std::size_t i = 0; i < entrees.size(); ++i)
        liens_de_declaration(entrees[i], static_cast<std::uint32_t>(i + 1), liens);
    for (const tlien_ordre& l : liens) o.ajoute(l);
    o.ordonne();
}

// A mark for every code, ".." for blank, so that a text of tokens reads without gaps.
std::string marque(code_relation c) { return c == blanc_rel ? ".." : marque_de_code(c); }

// The cast matters only for the signature; b must be a letter endpoint, so this serves models of
// at most nb_elements units.
std::string nom(std::uint32_t b) { return borne_de_indice(static_cast<int>(b)); }

// For each token "A-<<B-" of attendu, the same pair with the mark the order gives.
std::string relations_lues(const tordre& o, const std::string& attendu) {
    std::istringstream in(attendu);
    std::string r, t;
    while (in >> t) {
        // A token is six characters: an endpoint at 0, the mark at 2, the other endpoint at 4. The
        // expected mark is never read here; a wrong one shows when the caller compares the rebuilt
        // text with attendu.
        const auto p = static_cast<std::uint32_t>(indice_de_borne(t.substr(0, 2)));
        const auto q = static_cast<std::uint32_t>(indice_de_borne(t.substr(4, 2)));
        if (!r.empty()) r += ' ';
        r += t.substr(0, 2) + marque(o.relation(p, q)) + t.substr(4, 2);
    }
    return r;
}

// Letters are given in unit order, not in order of appearance, so an expected text must be sorted:
// units 0 and 2 read "AC".
std::string utilisees(const tordre& o) {
    std::string r;
    for (std::uint32_t u = 0; u < o.nb_unites(); ++u)
        if (o.utilisee(u)) r += static_cast<char>('A' + u);
    return r;
}

// "A-==B-:1 A+:2", the classes holding a used endpoint by number, with their levels.
std::string classes_texte(const tordre& o) {
    std::string r;
    for (std::uint32_t c = 0; c < o.nb_classes(); ++c) {
        const auto m = o.membres(c);
        // The first member answers for the whole class, and the endpoints of unused units, which
        // would each add a class, stay out of the text.
        if (!o.utilisee(m[0] / 2)) continue;
        if (!r.empty()) r += ' ';
        for (std::size_t i = 0; i < m.size(); ++i) r += (i ? "==" : "") + nom(m[i]);
        r += ':' + std::to_string(o.niveau(c));
    }
    return r;
}

// "A-<B- B-<=C-*": each class by its first endpoint, "*" after an edge a longer path gives.
std::string aretes_texte(const tordre& o, bool avec_indirectes = true) {
    std::string r;
    // Without the indirect edges, the text holds only the reduced edges, which is what the graph's
    // own edges are compared with.
    for (const tordre::tarete& a : o.aretes()) {
        if (!avec_indirectes && a.indirecte) continue;
        if (!r.empty()) r += ' ';
        r += nom(o.membres(a.depart)[0]) + (a.large ? "<=" : "<") + nom(o.membres(a.arrivee)[0]);
        if (avec_indirectes && a.indirecte) r += '*';
    }
    return r;
}

// The same texts from the graph the matrix builds: vertices in their order, edges in theirs.
std::string sommets_du_graphe(const tgraphe& g) {
    std::string r;
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        if (!r.empty()) r += ' ';
        for (int k = 0; k < s.nb_bornes(); ++k) r += (k ? "==" : "") + s.borne(k)->nom;
        // The graph stores a position, not a level; dividing x by the horizontal step gives the
        // number that niveau returns.
        r += ':' + std::to_string(s.borne(0)->x / reglages().pas);
    }
    return r;
}

std::string traits_du_graphe(const tgraphe& g) {
    std::string r;
    for (int i = 0; i <= g.dernier_trait(); ++i) {
        const ttrait& t = *g.trait(i);
        if (!r.empty()) r += ' ';
        // Each vertex is named by its first endpoint alone, as in aretes_texte, so the two texts
        // can be compared character by character.
        r += t.depart->borne(0)->nom + (t.large ? "<=" : "<") + t.arrivee->borne(0)->nom;
    }
    return r;
}

// The order's classes in the graph's vertex order: by first endpoint, start before end.
std::string sommets_de_l_ordre(const tordre& o) {
    std::vector<std::uint32_t> classes;
    for (std::uint32_t c = 0; c < o.nb_classes(); ++c)
        if (o.utilisee(o.membres(c)[0] / 2)) classes.push_back(c);
    // Endpoint numbers put the end before the start, so they cannot be the sort key. The key swaps
    // them: A- is 1 and ranks 0, A+ is 0 and ranks 1, B- is 3 and ranks 2.
    const auto rang = [](std::uint32_t b) { return 2 * (b / 2) + (b % 2 == 1 ? 0 : 1); };
    std::sort(classes.begin(), classes.end(),
              [&](std::uint32_t a, std::uint32_t b) { return rang(o.membres(a)[0]) < rang(o.membres(b)[0]); });
    std::string r;
    for (const std::uint32_t c : classes) {
        if (!r.empty()) r += ' ';
        const auto m = o.membres(c);
        for (std::size_t i = 0; i < m.size(); ++i) r += (i ? "==" : "") + nom(m[i]);
        r += ':' + std::to_string(o.niveau(c));
    }
    return r;
}

// Hand-edited entries: every mark, odd lengths, lower-case letters; and "??" links.
std::vector<std::string> modele_edite(std::mt19937& alea) {
    // "<<" is listed twice to be drawn twice as often as the others.
    static const char* marques[] = {"<<", "<<", "==", "<=", ">=", ">>", "??", "  ", "--", "<>", "=<"};
    const auto borne = [&](int lettres) {
        return std::string{static_cast<char>('A' + alea() % static_cast<unsigned>(lettres)), alea() % 2 ? '-' : '+'};
    };
    std::vector<std::string> m;
    // Between 2 and 7 letters for up to 8 entries of 1 to 4 links each: so few units that links
    // often meet, agree or contradict each other.
    const int lettres = 2 + static_cast<int>(alea() % 6);
    for (int k = 1 + static_cast<int>(alea() % 8); k > 0; --k) {
        std::string s = borne(lettres);
        for (int l = 1 + static_cast<int>(alea() % 4); l > 0; --l) {
            std::string b = borne(lettres);
            // About one right-hand endpoint in thirty becomes lower-case, and so names no unit.
            if (alea() % 30 == 0) b[0] = 'a';
            s += marques[alea() % std::size(marques)] + b;
        }
        // One entry in ten gets a stray character at any place, the end included. Everything after
        // it shifts by one, so endpoints and marks no longer fall on their usual columns.
        if (alea() % 10 == 0) s.insert(alea() % (s.size() + 1), 1, " <-"[alea() % 3]);
        m.push_back(s);
    }
    return m;
}

// A plain closure of a model's links: for each endpoint, a walk over (endpoint, strict step met)
// along the links themselves, with no class, level or pruning.
struct tfermeture {
    // Must stay declared before etat: members are initialised in declaration order, and etat takes
    // its size from n.
    std::uint32_t n;
    std::vector<std::vector<std::uint8_t>> etat;  // [p][q]: 0 nothing, 1 a chain, 2 a chain with a strict step

    explicit tfermeture(const essais::tmodele_unites& m) : n(2 * m.unites), etat(n) {
        std::vector<std::vector<std::pair<std::uint32_t, bool>>> succ(n);
        // Every unit's start strictly precedes its end, whether or not a link mentions the unit.
        for (std::uint32_t u = 0; u < m.unites; ++u) succ[2 * u + 1].emplace_back(2 * u, true);
        for (const tlien_ordre& l : m.liens) {
            // A link inside one unit adds nothing: the step from start to end is already there,
            // and one saying the reverse is ignored instead of closing a cycle.
            if (l.p / 2 == l.q / 2) continue;
            if (l.code == avant) succ[l.p].emplace_back(l.q, true);
            if (l.code == apres) succ[l.q].emplace_back(l.p, true);
            // An equality passes both this test and the next, so it becomes two weak steps, one
            // each way.
            if (l.code == avant_ou_egal || l.code == simultane) succ[l.p].emplace_back(l.q, false);
            if (l.code == apres_ou_egal || l.code == simultane) succ[l.q].emplace_back(l.p, false);
        }
        std::vector<std::pair<std::uint32_t, std::uint8_t>> pile;
        for (std::uint32_t p = 0; p < n; ++p) {
            auto& e = etat[p];
            e.assign(n, 0);
            // The walk starts at p with no strict step met. The state of p itself stays 0 unless a
            // cycle leads back to it.
            pile.assign(1, {p, 1});
            while (!pile.empty()) {
                const auto [x, s] = pile.back();
                pile.pop_back();
                for (const auto& [y, strict] : succ[x]) {
                    // Strictness sticks: once a strict step is met, the rest of the chain stays at
                    // 2. With A-<=B-<<C-<=D-, the walk from A- gives B- 1, C- 2 and D- 2.
                    const std::uint8_t t = strict ? 2 : s;
                    // An endpoint is taken up again only when its state rises, so at most twice,
                    // first at 1 and then at 2. This ends the walk on cycles and still carries a
                    // strict chain found late to everything behind it.
                    if (e[y] >= t) continue;
                    e[y] = t;
                    pile.emplace_back(y, t);
                }
            }
        }
    }
    code_relation relation(std::uint32_t p, std::uint32_t q) const {
        if (p == q) return blanc_rel;
        const std::uint8_t a = etat[p][q], b = etat[q][p];
        // Reaching each other means equal, whatever the strictness of the chains; this reads as a
        // true equality only when the model has no contradiction, which grand_site checks first.
        if (a && b) return simultane;
        if (a) return a == 2 ? avant : avant_ou_egal;
        if (b) return b == 2 ? apres : apres_ou_egal;
        return blanc_rel;
    }
};

// The reduction's answer for each edge by a bit closure over the edges themselves.
std::vector<std::uint8_t> reduction_de_reference(std::uint32_t n,
                                                 const std::vector<std::pair<std::uint32_t, std::uint32_t>>& aretes) {
    // Rounded up to whole words: 3000 vertices take 47 words of 64 bits.
    const std::size_t mots = (n + 63) / 64;
    std::vector<std::vector<std::uint32_t>> succ(n);
    for (const auto& [d, a] : aretes) succ[d].push_back(a);
    std::vector<std::uint64_t> acc(n * mots, 0);  // reached along one edge or more
    // From the last vertex down, so that the row of each successor is complete before it is
    // merged. This holds only if every edge runs from a lower number to a higher one.
    for (std::uint32_t v = n; v-- > 0;)
        for (const std::uint32_t s : succ[v]) {
            acc[v * mots + s / 64] |= std::uint64_t{1} << (s % 64);
            for (std::size_t k = 0; k < mots; ++k) acc[v * mots + k] |= acc[s * mots + k];
        }
    std::vector<std::uint8_t> r;
    for (const auto& [d, a] : aretes) {
        bool autre = false;
        // An edge is indirect when another successor of its start reaches its end. Skipping s == a
        // keeps a repeated edge from counting as a longer path: 0-2 given twice is marked only if
        // something like 0-1-2 exists.
        for (const std::uint32_t s : succ[d])
            if (s != a && (acc[s * mots + a / 64] >> (a % 64) & 1)) autre = true;
        r.push_back(autre ? 1 : 0);
    }
    return r;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for the
// slot it is named after, which then runs once per row.
class test_order : public QObject {
    Q_OBJECT
private slots:
    // The column names and types must match the QFETCH lines of lecture, and the string types work
    // as columns through the metatype declarations above. unites lists the used letters; relations
    // holds six-character tokens with ".." for blank.
    void lecture_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        QTest::addColumn<std::string>("unites");
        QTest::addColumn<bool>("contradictoire");
        QTest::addColumn<std::string>("relations");
        using v = std::vector<std::string>;
        // With no entry at all, a unit's start still precedes its end, though no unit counts as
        // used.
        QTest::newRow("empty model") << v{} << std::string() << false << std::string("A-<<A+ A+>>A- A-..A- A-..B-");
        QTest::newRow("no relation code")
            << v{"A-<>B-", "A---B-", "C-<<d-"} << std::string("") << false << std::string("A-..B- C-..D-");
        // Links inside one unit mark it as used but change nothing, not even A+<<A-, which says
        // the reverse of the unit's own order and still is no contradiction.
        QTest::newRow("within one unit") << v{"A+<<A-", "B-==B+", "C->=C+", "D-==D-"} << std::string("ABCD") << false
                                         << std::string("A-<<A+ B-<<B+ C+>>C-");
        // Here the reversal passes through B: A+ before B- before A-, and A- before A+ by the unit
        // itself. The cycle merges all three into one class, so A+ and B- read as equal.
        QTest::newRow("within one unit, through another")
            << v{"A+<<B-<<A-"} << std::string("AB") << true << std::string("A+==B-");
        QTest::newRow("converses") << v{"B->>A-", "C->=A+"} << std::string("ABC") << false
                                   << std::string("A-<<B- B->>A- A+<=C- C->=A+ A-<<C- B-..C-");
        // One strict step makes the whole chain strict, and a unit's own step counts: A-<=B-, B-
        // before B+, B+<=E- gives A-<<E-. Nothing leads from C- to E-, so that pair stays blank.
        QTest::newRow("weak and strict chains") << v{"A-<=B-<=C-", "C-<<D-", "B+<=E-"} << std::string("ABCDE") << false
                                                << std::string("A-<=C- C->=A- A-<<D- B-<<E- A-<<E- C-..E-");
        // Two weak links in opposite directions make an equality. Equal starts say nothing about
        // the ends, so A+ and B+ stay unrelated.
        QTest::newRow("equal classes") << v{"A-==B-", "B-==C-", "D-<=E-", "E-<=D-"} << std::string("ABCDE") << false
                                       << std::string("A-==C- C-==A- A+..B+ A-<<B+ D-==E- D+..E+");
        QTest::newRow("undetermined") << v{"A-??B-", "C-??A+"} << std::string("ABC") << false
                                      << std::string("A-??B- B-??A- A+??C- A+..B- C-..B-");
        QTest::newRow("undetermined, then ordered")
            << v{"A-??B-", "A-<<C-<<B-", "D-??D+", "E-??F-", "E-==F-"} << std::string("ABCDEF") << false
            << std::string("A-<<B- B->>A- D-<<D+ E-==F-");
        QTest::newRow("ordered, then undetermined")
            << v{"A-<<B-", "A-??B-"} << std::string("AB") << false << std::string("A-<<B- B->>A-");
        // The pair still has a relation in a contradictory model: the cycle merges its endpoints,
        // which read as equal, and only the flag tells of the strict step.
        QTest::newRow("strict cycle") << v{"A-<<B-", "B-<=A-"} << std::string("AB") << true << std::string("A-==B-");
        QTest::newRow("strict step in a weak cycle")
            << v{"A-<=B-", "B-<=C-", "C-==D-", "D-<<A-"} << std::string("ABCD") << true << std::string("");
        // The cycle needs the units' own steps: B- before B+, equal to A-, before A+, before B-.
        QTest::newRow("equal to a later endpoint")
            << v{"A-==B+", "A+<<B-"} << std::string("AB") << true << std::string("");
    }
    void lecture() {
        QFETCH(std::vector<std::string>, entrees);
        QFETCH(std::string, unites);
        QFETCH(bool, contradictoire);
        QFETCH(std::string, relations);
        tordre o;
        lit(o, entrees);
        QCOMPARE(utilisees(o), unites);
        QCOMPARE(o.contradictoire(), contradictoire);
        // The diagnosis of the same entries must reach the same verdict.
        QCOMPARE(o.contradictoire(), tanalyse(entrees).contradictoire());
        QCOMPARE(relations_lues(o, relations), relations);
        // Every cell of a row is the pair's relation.
        for (std::uint32_t p = 0; p < 10; ++p) {
            // The length of the vector sets how many cells ligne fills. Five units are asked as
            // rows and six as columns.
            std::vector<code_relation> ligne(12);
            o.ligne(p, 0, ligne);
            for (std::uint32_t q = 0; q < 12; ++q) QCOMPARE(ligne[q], o.relation(p, q));
        }
    }

    // Expected edges stand in the order the entries declare them. A unit's own step raises levels
    // but gives no edge unless a link states it.
    void classes_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        QTest::addColumn<std::string>("classes");
        QTest::addColumn<std::string>("aretes");
        using v = std::vector<std::string>;
        QTest::newRow("one entry") << v{"A-<<B-<<A+<<B+"} << std::string("A-:1 B-:2 A+:3 B+:4")
                                   << std::string("A-<B- B-<A+ A+<B+");
        // The equalities merge endpoints and leave no edge; B-<<A+ becomes an edge between the two
        // classes, named by their first endpoints.
        QTest::newRow("equal endpoints") << v{"A-==B-<<A+==B+"} << std::string("A-==B-:1 A+==B+:2")
                                         << std::string("A-<A+");
        QTest::newRow("a longer path") << v{"A-<<B-", "B-<<C-", "A-<<C-"}
                                       << std::string("A-:1 A+:2 B-:2 B+:3 C-:3 C+:4")
                                       << std::string("A-<B- B-<C- A-<C-*");
        // The mark looks at paths alone, not at strictness: A-<C- counts as indirect although the
        // path through B- has only weak steps.
        QTest::newRow("a strict link under a weak path")
            << v{"A-<<C-", "A-<=B-", "B-<=C-"} << std::string("A-:1 A+:2 B-:2 B+:3 C-:3 C+:4")
            << std::string("A-<C-* A-<=B- B-<=C-");
        // The converse B->>A- is the same edge as A-<<B- and appears once, while the weak link
        // between the same classes is kept as an edge of its own. Neither makes the other
        // indirect.
        QTest::newRow("repeats, and both kinds")
            << v{"A-<<B-", "B->>A-", "A-<=B-"} << std::string("A-:1 A+:2 B-:2 B+:3") << std::string("A-<B- A-<=B-");
        // Links that agree with the unit's order give edges, one strict and one weak; A+<<A- and
        // A->=A+, which go against it, give none.
        QTest::newRow("within one unit") << v{"A-<<A+", "A+<<A-", "A-<=A+", "A+>=A-", "A->=A+"}
                                         << std::string("A-:1 A+:2") << std::string("A-<A+ A-<=A+");
        // The first two links merge A- and B- and so leave no edge. The weak A+<=B+ still raises
        // B+ to level 3.
        QTest::newRow("weak both ways") << v{"A-<=B-", "B-<=A-", "A+<=B+"} << std::string("A-==B-:1 A+:2 B+:3")
                                        << std::string("A+<=B+");
        // E- comes first because E+ equals A-, which puts A- at level 2. Each weak step then adds
        // one, so D- is at 5, although the strict link alone would put it at 3.
        QTest::newRow("levels follow the longest chain, weak or strict")
            << v{"A-<=B-<=C-<=D-", "A-<<D-", "E+==A-"}
            << std::string("E-:1 A-==E+:2 A+:3 B-:3 B+:4 C-:4 C+:5 D-:5 D+:6")
            << std::string("A-<=B- B-<=C- C-<=D- A-<D-*");
    }
    void classes() {
        QFETCH(std::vector<std::string>, entrees);
        QFETCH(std::string, classes);
        QFETCH(std::string, aretes);
        tordre o;
        lit(o, entrees);
        QCOMPARE(classes_texte(o), classes);
        QCOMPARE(aretes_texte(o), aretes);
        // Numbered by level: every precedence runs from a lower number to a higher one.
        for (std::uint32_t c = 1; c < o.nb_classes(); ++c) QVERIFY(o.niveau(c - 1) <= o.niveau(c));
        // Also requires atteint to be blank from a class to itself, since a < b fails when they
        // are the same.
        for (std::uint32_t a = 0; a < o.nb_classes(); ++a)
            for (std::uint32_t b = 0; b < o.nb_classes(); ++b)
                if (o.atteint(a, b) != blanc_rel) QVERIFY(a < b);
    }

    void indices() {
        // Beyond the letters, and what no valid link is: an endpoint past the last unit, a code
        // that is no relation, a row running past the end, a query before any order.
        tordre o;
        // A size above the limit is refused and leaves an order of zero units, which can still be
        // queried.
        QVERIFY(!o.recommence(tordre::max_unites + 1));
        QCOMPARE(o.nb_unites(), 0u);
        QCOMPARE(o.relation(0, 1), blanc_rel);
        QVERIFY(o.recommence(40));
        o.ajoute({2 * 39, 2 * 40 + 1, avant, 1});  // unit 40 does not exist
        // Units 0 and 1 must stay unused after this link, just as unit 39 must after the one
        // above: a refused link leaves no trace on its valid end.
        o.ajoute({0, 3, static_cast<code_relation>('x'), 2});
        o.ajoute({2 * 30, 2 * 31 + 1, avant, 3});
        o.ajoute({2 * 31, 2 * 32 + 1, avant_ou_egal, 3});
        // Links are added but not yet ordered, so even a unit's own two ends read as blank.
        QCOMPARE(o.relation(0, 1), blanc_rel);
        o.ordonne();
        QVERIFY(!o.utilisee(39) && !o.utilisee(0) && !o.utilisee(1) && !o.utilisee(40));
        QVERIFY(o.utilisee(30) && o.utilisee(31) && o.utilisee(32));
        QCOMPARE(o.relation(2 * 30 + 1, 2 * 32 + 1), avant);
        // Strict although the link from 31 to 32 is weak, because the start of 31 strictly
        // precedes its own end. The next check starts from that end and stays weak.
        QCOMPARE(o.relation(2 * 31 + 1, 2 * 32 + 1), avant);
        QCOMPARE(o.relation(2 * 31, 2 * 32 + 1), avant_ou_egal);
        QCOMPARE(o.relation(2 * 39, 81), blanc_rel);
        // Rows as marks from endpoint 60 (the end of unit 30) on; the last one runs past the end.
        const auto ligne = [&](std::uint32_t p, std::uint32_t debut) {
            // Filled with a relation beforehand, so that a cell ligne failed to write would show
            // up as "<<" instead of blank.
            std::vector<code_relation> r(10, avant);
            o.ligne(p, debut, r);
            std::string t;
            for (const code_relation c : r) t += marque(c);
            return t;
        };
        QCOMPARE(ligne(61, 60), std::string("<<..<<<<<<<<........"));
        // Endpoint 65 is the start of unit 32. Cells 60 to 63 read ">>", ">>", ">=", ">>": only
        // the end of unit 31, cell 62, comes weakly before it. Cell 64 is its own end, hence "<<".
        QCOMPARE(ligne(65, 60), std::string(">>>>>=>><<.........."));
        // The last endpoint is 79, so cells 80 to 85 lie outside the order and must come back
        // blank.
        QCOMPARE(ligne(61, 76), std::string("...................."));
        // Zero units is a valid size, and restarting must drop the classes and edges of the 40
        // units before.
        QVERIFY(o.recommence(0));
        o.ordonne();
        QCOMPARE(o.nb_classes(), 0u);
        QVERIFY(o.aretes().empty());
    }

    void reduction() {
        // Hand cases, an edge that runs backwards, and both ways of working against a plain
        // closure, on local links and on random ones.
        std::vector<std::uint8_t> r;
        using aretes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
        // Both copies of 0-2 are indirect through 1, and 0-3 is through 2. Answers keep the order
        // of the edges given, one for each.
        QVERIFY(chemins_indirects(4, aretes{{0, 1}, {1, 2}, {0, 2}, {0, 2}, {2, 3}, {0, 3}}, r));
        QCOMPARE(r, (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 1}));
        // An edge going down, or one to a vertex past the last as in the third call, makes the
        // function return false; here every edge is then answered as not indirect.
        QVERIFY(!chemins_indirects(3, aretes{{0, 1}, {2, 1}}, r));
        QCOMPARE(r, (std::vector<std::uint8_t>{0, 0}));
        QVERIFY(!chemins_indirects(2, aretes{{0, 1}, {1, 2}}, r));
        std::mt19937 alea(20270101);
        for (const bool local : {true, false})
            for (const auto methode :
                 {tmethode_reduction::choisie, tmethode_reduction::parcours, tmethode_reduction::rangees_de_bits}) {
                const std::uint32_t n = 3000;
                aretes a;
                for (int k = 0; k < 12000; ++k) {
                    const std::uint32_t d = alea() % (n - 1);
                    const std::uint32_t portee = local ? 1 + alea() % 6 : n;
                    // Keeps d < b < n, as the reduction needs. d is at most n - 2, so the modulus
                    // is never zero: d = 2998 leaves only b = 2999. Local edges reach at most 6
                    // vertices ahead.
                    const std::uint32_t b = d + 1 + alea() % std::min(portee, n - 1 - d);
                    a.emplace_back(d, b);
                }
                QVERIFY(chemins_indirects(n, a, r, methode));
                QCOMPARE(r, reduction_de_reference(n, a));
            }
    }

    void comme_la_grille() {
        // Letter models replayed into the matrix: the same verdict as the diagnosis always, and
        // when the replay recorded nothing, every cell, every row, the used units, and the
        // graph's vertices, levels and edges. One order serves every model, in its storage.
        std::mt19937 alea(20270102);
        tordre o;
        int compares = 0, contradictoires = 0, avec_indetermines = 0;
        for (int i = 0; i < 3000; ++i) {
            std::vector<std::string> m;
            switch (i % 4) {
            case 0:
                for (const auto& e : essais::modele_du_dialogue(alea, 1 + static_cast<int>(alea() % 30),
                                                                2 + static_cast<int>(alea() % 25)))
                    m.push_back(e.valeur);
                break;
            case 1:
                for (const auto& e : essais::modele_coherent_du_dialogue(alea, 5 + static_cast<int>(alea() % 40),
                                                                         4 + static_cast<int>(alea() % 23), i % 8 == 1))
                    m.push_back(e.valeur);
                break;
            case 2: m = modele_edite(alea); break;
            default:
                for (const auto& e :
                     essais::modele_coherent_du_dialogue(alea, 10 + static_cast<int>(alea() % 30), 26, true))
                    m.push_back(e.valeur);
                for (int k = 0; k < 3; ++k) {
                    const auto b = [&] { return borne_de_indice(static_cast<int>(alea() % nb_bornes)); };
                    m.insert(m.begin() + static_cast<std::ptrdiff_t>(alea() % (m.size() + 1)), b() + "??" + b());
                }
            }
            // The same order is loaded again each time, so anything recommence left behind from
            // the previous model would show here as a difference.
            lit(o, m);
            const bool contradictoire = tanalyse(m).contradictoire();
            QCOMPARE(o.contradictoire(), contradictoire);
            contradictoires += contradictoire;
            tgrille g;
            std::size_t enregistrements = 0;
            // The matrix takes entries one at a time. Its records are counted and emptied after
            // each, so the total covers the whole replay.
            for (const std::string& e : m) {
                g.declare(e);
                enregistrements += g.conflits().size();
                g.vide_conflits();
            }
            // Each class named holds the two ends of a strict link: a unit's, or a declared one.
            for (const std::uint32_t c : o.classes_contradictoires()) {
                bool strict_dedans = false;
                // b ^ 1 is the other end of the same unit: a class holding both ends contains the
                // unit's own strict step.
                for (const std::uint32_t b : o.membres(c)) strict_dedans = strict_dedans || o.classe(b ^ 1) == c;
                // The bounds come before the calls to classe, so a link with an endpoint outside
                // the letters is never looked up.
                for (const tlien_ordre& l : o.liens())
                    strict_dedans = strict_dedans || ((l.code == avant || l.code == apres) && l.p < nb_bornes &&
                                                      l.q < nb_bornes && o.classe(l.p) == c && o.classe(l.q) == c);
                QVERIFY(strict_dedans);
            }
            // Past this point the matrix and the order must agree cell by cell; a contradiction,
            // or anything recorded in the replay, rules the model out.
            if (contradictoire || enregistrements != 0) continue;
            // A "?" that a later entry's order meets is the order's here, the replay's there.
            bool indet = false, indet_ordonne = false;
            // Links inside one unit are passed over, since the unit's own order settles them in
            // any case.
            for (const tlien_ordre& l : o.liens())
                if (l.code == indetermine && l.p / 2 != l.q / 2) {
                    indet = true;
                    indet_ordonne = indet_ordonne || o.relation(l.p, l.q) != indetermine;
                }
            if (indet_ordonne) continue;
            avec_indetermines += indet;
            ++compares;
            for (int x = 0; x < nb_elements; ++x) QCOMPARE(o.utilisee(static_cast<std::uint32_t>(x)), g.utilise(x));
            std::vector<code_relation> ligne(nb_bornes);
            for (std::uint32_t p = 0; p < nb_bornes; ++p) {
                o.ligne(p, 0, ligne);
                for (std::uint32_t q = 0; q < nb_bornes; ++q) {
                    // Compared by hand rather than with QCOMPARE, so that a failure prints the
                    // whole model and the three marks for the pair.
                    if (o.relation(p, q) != g.case_(static_cast<int>(p), static_cast<int>(q)) ||
                        ligne[q] != o.relation(p, q)) {
                        std::string texte;
                        for (const auto& e : m) texte += e + " | ";
                        QFAIL(qPrintable(QString::fromStdString(
                            texte + nom(p) + marque(o.relation(p, q)) + nom(q) + " row " + marque(ligne[q]) +
                            " matrix " + marque(g.case_(static_cast<int>(p), static_cast<int>(q))))));
                    }
                }
            }
            tgraphe graphe;
            graphe.construit(g, false);
            // Put in the graph's order first, because classes are numbered by level.
            QCOMPARE(sommets_de_l_ordre(o), sommets_du_graphe(graphe));
            QCOMPARE(aretes_texte(o, false), traits_du_graphe(graphe));
        }
        // The continues above could leave nearly nothing compared without any failure; these
        // minimums make sure each kind of model really occurred.
        QVERIFY2(compares > 1000 && contradictoires > 300 && avec_indetermines > 100,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(compares).arg(contradictoires).arg(avec_indetermines)));
    }

    void grand_site() {
        // A site of 2,000 units and 9,000 relations, and a random graph of 600 units: every row
        // and a sample of pairs against the plain closure, the levels against the closure's
        // longest chains, each declared edge's reduction against a bit closure of the edges.
        std::mt19937 alea(20270103);
        // Both models are built before the loop, in the order written, so the second depends on
        // how many numbers the first has drawn.
        for (const auto& m : {essais::modele_site(alea, 2000, 9000), essais::modele_aleatoire(alea, 600, 3000)}) {
            tordre o;
            o.recommence(m.unites);
            for (const tlien_ordre& l : m.liens) o.ajoute(l);
            o.ordonne();
            // Required for what follows: with a strict step inside a cycle, the closure would call
            // its endpoints equal and the levels would have no meaning.
            QVERIFY(!o.contradictoire());
            const tfermeture f(m);
            const std::uint32_t n = 2 * m.unites;
            std::vector<code_relation> ligne(n);
            for (std::uint32_t p = 0; p < n; ++p) {
                o.ligne(p, 0, ligne);
                for (std::uint32_t q = 0; q < n; ++q)
                    if (ligne[q] != f.relation(p, q))
                        QFAIL(qPrintable(
                            QStringLiteral("%1 %2: %3 for %4").arg(p).arg(q).arg(ligne[q]).arg(f.relation(p, q))));
            }
            // relation is a separate query from ligne, so it gets its own check, on a sample of
            // the pairs.
            for (int k = 0; k < 20000; ++k) {
                const std::uint32_t p = alea() % n, q = alea() % n;
                QCOMPARE(o.relation(p, q), f.relation(p, q));
            }
            // Levels: one more than the highest of the endpoints strictly before, in an order of
            // fewer predecessors first.
            std::vector<std::uint32_t> avant_lui(n, 0), ordre(n), niveau(n, 1);
            // Counts the endpoints that lead to q and are not led back to, which leaves out the
            // members of its own class.
            for (std::uint32_t p = 0; p < n; ++p)
                for (std::uint32_t q = 0; q < n; ++q) avant_lui[q] += f.etat[p][q] && !f.etat[q][p];
            std::iota(ordre.begin(), ordre.end(), 0);
            // If p precedes q, everything before p also precedes q, and so does p itself, so p has
            // the smaller count and its level is final when q is reached. Equal endpoints tie, but
            // have the same predecessors and thus the same level.
            std::sort(ordre.begin(), ordre.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return avant_lui[a] < avant_lui[b]; });
            for (const std::uint32_t q : ordre)
                for (std::uint32_t p = 0; p < n; ++p)
                    if (f.etat[p][q] && !f.etat[q][p]) niveau[q] = std::max(niveau[q], niveau[p] + 1);
            for (std::uint32_t p = 0; p < n; ++p) QCOMPARE(o.niveau(o.classe(p)), niveau[p]);
            std::vector<std::pair<std::uint32_t, std::uint32_t>> paires;
            // Edges join class numbers, and these rise along every edge, which is what the
            // reference reduction needs.
            for (const tordre::tarete& a : o.aretes()) paires.emplace_back(a.depart, a.arrivee);
            const auto attendu = reduction_de_reference(o.nb_classes(), paires);
            std::size_t indirectes = 0;
            for (std::size_t i = 0; i < paires.size(); ++i) {
                QCOMPARE(o.aretes()[i].indirecte, attendu[i] != 0);
                indirectes += attendu[i];
            }
            // Both kinds of edge must occur, otherwise an order answering the same for every edge
            // could pass.
            QVERIFY(indirectes > 0 && indirectes < paires.size());
        }
    }
};

QTEST_APPLESS_MAIN(test_order)
#include "test_order.moc"

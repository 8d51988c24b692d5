// The relation matrix (propagation, conflict records and their order, the bound on
// contradictory models) and the model rebuild with its sentences.
#include "engine/grille.h"
#include "model/reconstruction.h"

#include "modeles_dialogue.h"

#include <QtTest>

#include <random>

using namespace virol;

// Tests the relation matrix class tgrille against hand-written expectations and against a second,
// recursive model of the same rules. Fixed and random lists of textual declarations are replayed
// on two matrices side by side, and their cells, conflict records, used flags and stop state are
// compared. The fast replay mode is held to the exact one in the same way. The later tests feed
// packed records to the French sentence builder, then run the whole rebuild and check its
// messages, its conflict list and which elements it hides. The two metatype declarations let the
// data tables carry std::string columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

const code_relation LE = avant_ou_egal, GE = apres_ou_egal;

// The matrix as a plain nested procedure on endpoint names, written straight from the
// rules, so that the engine's work stack can be held to the same cells and record order.
struct reference {
    // Row-major: the cell at row p, column q holds how p stands to q. The two cells of a pair are
    // stored separately and can disagree after a conflict.
    std::array<code_relation, nb_bornes * nb_bornes> cases{};
    std::array<bool, nb_elements> utilise{};
    std::string conflits;
    // Counts the records of the current declaration only, while conflits keeps growing over the
    // whole model.
    std::size_t compte = 0;
    // Set when compte reaches the bound. Callers up the recursion test it after each nested pose,
    // so the whole declaration unwinds without writing another cell.
    bool stop = false;

    static bool borne(const std::string& n) {
        return n.size() >= 2 && n[0] >= 'A' && n[0] <= 'Z' && (n[1] == '-' || n[1] == '+');
    }
    // The end of an element comes before its start: A+ is 0, A- is 1, B+ is 2, B- is 3. The loops
    // over k in propage follow this order, and so does the order of the records.
    static int indice(const std::string& n) { return 2 * (n[0] - 'A') + (n[1] == '-' ? 1 : 0); }
    static std::string nom(int k) { return {char('A' + k / 2), k % 2 ? '-' : '+'}; }
    code_relation& rel(const std::string& p, const std::string& q) {
        return cases[static_cast<std::size_t>(indice(p) * nb_bornes + indice(q))];
    }
    // Simultaneous and undetermined are their own converse and fall through to the last return.
    static code_relation inverse(code_relation c) {
        if (c == avant) return apres;
        if (c == apres) return avant;
        if (c == LE) return GE;
        if (c == GE) return LE;
        return c;
    }

    // Posing X- before X+ also fills the converse cell through pose. Those poses mark all the
    // letters as used, so the flags must be cleared after the loop, not before it.
    void initialise() {
        cases.fill(blanc_rel);
        for (char x = 'A'; x <= 'Z'; ++x) pose(std::string{x, '-'}, std::string{x, '+'}, avant);
        utilise.fill(false);
        conflits.clear();
    }

    // The bound applies to one declaration, hence the reset here. A stop reached inside one triple
    // also drops the remaining triples of the same string.
    void declare(const std::string& s) {
        compte = 0;
        stop = false;
        for (const auto& t : decoupe(s)) {
            if (stop) return;
            pose(t.p, t.q, t.code);
        }
    }

    // Writes one relation and, depth first, what follows from it: the cell itself, then the
    // converse with its own consequences, then the consequences of this cell. It returns early
    // when the cell already says as much, which is what ends the recursion on a consistent model.
    void pose(const std::string& p, const std::string& q, code_relation c) {
        if (c != avant && c != simultane && c != apres && c != LE && c != GE && c != indetermine) return;
        if (!borne(p) || !borne(q)) return;
        // Marked before the early returns below, so a declaration that changes no cell, such as
        // A-==A-, still counts its element as used.
        utilise[static_cast<std::size_t>(p[0] - 'A')] = true;
        utilise[static_cast<std::size_t>(q[0] - 'A')] = true;
        // Inside one element the order is fixed whatever was asked: A-==A+ becomes A- before A+,
        // and A+<<A- becomes A+ after A-. Both are already in the matrix, so they end at the
        // equality test without a record.
        if (p[0] == q[0]) {
            if (p == q) return;
            c = p[1] == '-' ? avant : apres;
        }
        const code_relation prev = rel(p, q);
        if (prev == c) return;
        // A weaker statement agrees with a strict one and must not overwrite it. The reverse,
        // strict over weak, goes on and is recorded as a conflict.
        if ((c == LE && prev == avant) || (c == GE && prev == apres)) return;
        // Two different known relations make a record, p, q, new code, previous code, and the new
        // one then replaces the old. Going to or from undetermined overwrites without a record.
        if (prev != blanc_rel && prev != indetermine && c != blanc_rel && c != indetermine) {
            conflits += p + q + char(c) + char(prev);
            // The record that reaches the bound is kept, but the return comes before the write, so
            // its cell still holds the previous relation.
            if (++compte == tgrille::max_conflits_par_declaration) {
                stop = true;
                return;
            }
        }
        rel(p, q) = c;
        if (rel(q, p) == blanc_rel) {
            pose(q, p, inverse(c));
            if (stop) return;
        }
        propage(p, c, q);
    }

    // Derives what p c q implies for the other endpoints in two passes: those related to p get a
    // relation to q, then those related to q get one to p. An undetermined c matches no branch and
    // derives nothing. The cells are read afresh at each step, because a nested pose may have
    // changed them since the loop began.
    void propage(const std::string& p, code_relation c, const std::string& q) {
        for (int i = 0; i < nb_bornes; ++i) {
            const std::string k = nom(i);
            const code_relation s = rel(k, p);
            code_relation d = 0;
            if (c == avant) {
                // k at or before p, and p before q, puts k strictly before q. One strict link is
                // enough to make the result strict.
                if (s == avant || s == simultane || s == LE) d = avant;
            } else if (c == simultane) {
                if (s == simultane) {
                    // When k is q itself there is nothing to derive; the guard skips a pose of an
                    // endpoint against itself.
                    if (k != q) d = simultane;
                } else if (s == avant || s == apres || s == LE || s == GE)
                    d = s;
            } else if (c == apres) {
                if (s == simultane || s == apres || s == GE) d = apres;
            } else if (c == LE) {
                // With A- before B- and the call propage(B-, <=, C-), k = A- reads "before" and A-
                // is posed strictly before C-. Had A- been only <= B-, the result would be <= as
                // well.
                if (s == avant)
                    d = avant;
                else if (s == simultane || s == LE)
                    d = LE;
            } else if (c == GE) {
                if (s == simultane || s == GE)
                    d = GE;
                else if (s == apres)
                    d = apres;
            }
            if (d) {
                pose(k, q, d);
                if (stop) return;
            }
        }
        // The mirror pass reads k against q and poses k against p. With p before q, a k at or
        // after q comes strictly after p.
        for (int i = 0; i < nb_bornes; ++i) {
            const std::string k = nom(i);
            const code_relation s = rel(k, q);
            code_relation d = 0;
            if (c == avant) {
                if (s == simultane || s == apres || s == GE) d = apres;
            } else if (c == simultane) {
                if (s == simultane) {
                    if (k != p) d = simultane;
                } else if (s == avant || s == apres || s == LE || s == GE)
                    d = s;
            } else if (c == apres) {
                if (s == avant || s == simultane || s == LE) d = avant;
            } else if (c == LE) {
                // Here p <= q: a k equal to or weakly after q is weakly after p, and a k strictly
                // after q is strictly after p.
                if (s == simultane || s == GE)
                    d = GE;
                else if (s == apres)
                    d = apres;
            } else if (c == GE) {
                if (s == avant)
                    d = avant;
                else if (s == simultane || s == LE)
                    d = LE;
            }
            if (d) {
                pose(k, p, d);
                if (stop) return;
            }
        }
    }
};

// Flattens the matrix row by row, one character per cell, in the same layout as reference::cases,
// so that a single string comparison covers all the cells.
std::string cellules(const tgrille& g) {
    std::string s;
    for (int i = 0; i < nb_bornes; ++i)
        for (int j = 0; j < nb_bornes; ++j) s += char(g.case_(i, j));
    return s;
}

std::string cellules(const reference& r) { return std::string(r.cases.begin(), r.cases.end()); }

// Builds the six characters of a record: two for each endpoint name, then the new code, then the
// previous one.
std::string enregistrement(const char* p, const char* q, code_relation c, code_relation prev) {
    return std::string(p) + q + char(c) + char(prev);
}

// The nine entries whose nested poses never end unless bounded.
const std::vector<std::string> neuf_entrees = {"D-<=F-<<D+==F+", "F-==G-<<F+<<G+",         "F-<<E-<<E+<=F+",
                                               "F-<=D-<=F+<<D+", "C-<<C+<=F+  C-<<F-<<F+", "F-<<F+<=C+  F-<<C-<<C+",
                                               "D-<<C-<=D+<=C+", "C-<=D-<<C+<<D+",         "F-==E-<<F+<=E+"};

// A random chain over a few letters, with now and then a mark, a name or a join that is no
// relation, so that both contradictory models and ignored pieces turn up.
// Contradictory entries whose last replay rewrites known cells until the bound stops it.
const std::vector<std::string> emballement = {"C-==D+<<D+", "B-==A-", "B->=A+==D+"};

// Names and marks are two characters each, and so is the blank join between chains, so marks and
// joins sit at positions 2, 6, 10 and so on. The rejeu_rapide rows rely on this to replace them in
// place. A chain has one to four links over the first lettres letters; one name in forty, on
// average, starts with a lower-case letter and is no endpoint.
std::string chaine_au_hasard(std::mt19937& rng, int lettres) {
    static const char* marques[] = {"<<", "<<", "<<", "==", "==", "<=", "<=", ">=", ">>", "??", "  ", "--", "<>", "=<"};
    auto nom = [&] {
        std::string n{char('A' + rng() % static_cast<unsigned>(lettres)), rng() % 2 ? '-' : '+'};
        if (rng() % 40 == 0) n[0] = 'a';
        return n;
    };
    std::string s = nom();
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) s += marques[rng() % std::size(marques)] + nom();
    if (rng() % 6 == 0) s += "  " + chaine_au_hasard(rng, lettres);
    return s;
}

// Dialog entries true of one timeline, weak marks included: the models a user describing real
// intervals makes, which replay without a record unless a weak link is made strict later.
std::vector<std::string> modele_de_chronologie(std::mt19937& alea, int entrees, int lettres) {
    std::vector<std::string> m;
    for (auto& e : essais::modele_coherent_du_dialogue(alea, entrees, lettres, true)) m.push_back(std::move(e.valeur));
    return m;
}

}  // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the rows for the
// slot of the same name without the suffix, which then runs once per row.
class test_engine : public QObject {
    Q_OBJECT
private slots:
    void etat_initial() {
        tgrille g;
        // Dirties the matrix first, with a contradiction included, so that initialise is shown to
        // clear relations, flags, log and records and not merely to start from a fresh object.
        g.declare("A-<<B-<<C-");
        g.pose_relation("C-", "B-", avant);
        g.initialise();
        QCOMPARE(g.relation("A-", "A+"), avant);
        QCOMPARE(g.relation("A+", "A-"), apres);
        QCOMPARE(g.relation("Z-", "Z+"), avant);
        QCOMPARE(g.relation("A-", "A-"), blanc_rel);
        QCOMPARE(g.relation("B-", "A+"), blanc_rel);
        int remplies = 0;
        for (int i = 0; i < nb_bornes; ++i)
            for (int j = 0; j < nb_bornes; ++j) remplies += g.case_(i, j) != blanc_rel;
        // Two cells for each element, X- to X+ and its converse; the rest are blank.
        QCOMPARE(remplies, 2 * nb_elements);
        for (int e = 0; e < nb_elements; ++e) QVERIFY(!g.utilise(e));
        QVERIFY(g.declarations().empty());
        QVERIFY(g.conflits().empty());
    }

    void noms_invalides_data() {
        QTest::addColumn<QByteArray>("nom");
        QTest::newRow("lower case") << QByteArray("a-");
        QTest::newRow("letter only") << QByteArray("A");
        QTest::newRow("bad sign") << QByteArray("A*");
        QTest::newRow("empty") << QByteArray();
    }
    void noms_invalides() {
        QFETCH(QByteArray, nom);
        tgrille g;
        const std::string n = nom.toStdString();
        QCOMPARE(g.relation(n, "A+"), blanc_rel);
        QCOMPARE(g.relation("A-", n), blanc_rel);
        const std::string avant_pose = cellules(g);
        g.pose_relation(n, "B-", avant);
        g.pose_relation("B-", n, avant);
        QCOMPARE(cellules(g), avant_pose);
        // A pose with one bad name is refused as a whole: B, though valid, is not marked as used.
        QVERIFY(!g.utilise(1));
    }

    void propagation() {
        tgrille g;
        g.declare("A-<<B-<<A+<<B+");
        const char* avants[][2] = {{"A-", "B-"}, {"A-", "B+"}, {"B-", "A+"}, {"A+", "B+"}, {"A-", "A+"}, {"B-", "B+"}};
        for (const auto& p : avants) {
            QCOMPARE(g.relation(p[0], p[1]), avant);
            QCOMPARE(g.relation(p[1], p[0]), apres);
        }
        QVERIFY(g.utilise(0) && g.utilise(1) && !g.utilise(2));
        QVERIFY(g.conflits().empty());

        g.declare("B-<=C-<<B+==C+");
        QCOMPARE(g.relation("B-", "C-"), LE);
        QCOMPARE(g.relation("C-", "B-"), GE);
        QCOMPARE(g.relation("B+", "C+"), simultane);
        QCOMPARE(g.relation("C+", "B+"), simultane);
        // Derived across the two declarations: A- is before B- and B- is at or before C-, so A- is
        // strictly before C-. In the same way A+ before B+, and B+ equal to C+, give A+ before C+.
        QCOMPARE(g.relation("A-", "C-"), avant);
        QCOMPARE(g.relation("C-", "B+"), avant);
        QCOMPARE(g.relation("A+", "C+"), avant);
        // A+ and C- both lie after or at B- and before B+, which says nothing about their own
        // order, so the cell stays blank.
        QCOMPARE(g.relation("A+", "C-"), blanc_rel);
        QVERIFY(g.conflits().empty());
        // The log keeps the declarations as given, joined by two spaces.
        QCOMPARE(g.declarations(), std::string("A-<<B-<<A+<<B+  B-<=C-<<B+==C+"));
    }

    // Every cell of a conflict-free replay holds what the strict order of the chain gives.
    void chaine_complete() {
        tgrille g;
        for (char x = 'A'; x <= 'Z'; ++x)
            for (char y = char(x + 1); y <= 'Z'; ++y)
                g.declare(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
        QVERIFY(g.conflits().empty());
        // Turns a matrix index into a place on the line: B- is index 3 and gets rank 2, B+ is
        // index 2 and gets rank 3.
        auto rang = [](int k) { return 2 * (k / 2) + (k % 2 == 1 ? 0 : 1); };  // X- then X+
        for (int i = 0; i < nb_bornes; ++i)
            for (int j = 0; j < nb_bornes; ++j) {
                const code_relation attendu = i == j ? blanc_rel : rang(i) < rang(j) ? avant : apres;
                QCOMPARE(g.case_(i, j), attendu);
            }
    }

    void sans_effet_data() {
        QTest::addColumn<std::string>("declaration");
        QTest::newRow("start equal end") << std::string("A-==A+");
        QTest::newRow("end before start") << std::string("A+<<A-");
        QTest::newRow("endpoint with itself") << std::string("A-==A-");
    }
    // The cells must not move, yet the element becomes used and no conflict is raised, even for an
    // entry that reads as a contradiction.
    void sans_effet() {
        QFETCH(std::string, declaration);
        tgrille g;
        const std::string avant_pose = cellules(g);
        g.declare(declaration);
        QCOMPARE(cellules(g), avant_pose);
        QVERIFY(g.utilise(0));
        QVERIFY(g.conflits().empty());
    }

    void indetermine_ne_derive_rien() {
        tgrille g;
        g.declare("B-<<C-");
        const std::string avant_pose = cellules(g);
        g.declare("A-??B-");
        QCOMPARE(g.relation("A-", "B-"), indetermine);
        QCOMPARE(g.relation("B-", "A-"), indetermine);
        std::string attendu = avant_pose;
        // Row 1 and column 3 are A- and B-. These two cells alone may differ: B- before C- must
        // not give A- any relation to C-.
        attendu[1 * nb_bornes + 3] = char(indetermine);
        attendu[3 * nb_bornes + 1] = char(indetermine);
        QCOMPARE(cellules(g), attendu);
        QVERIFY(g.conflits().empty());
        // A known relation then replaces it without a record.
        g.declare("A-<<B-");
        QCOMPARE(g.relation("A-", "B-"), avant);
        // Once the link is strict, it propagates through the B- before C- that was declared
        // earlier.
        QCOMPARE(g.relation("A-", "C-"), avant);
        QVERIFY(g.conflits().empty());
    }

    void enregistrements_data() {
        QTest::addColumn<std::vector<std::string>>("declarations");
        QTest::addColumn<std::string>("attendu");
        using v = std::vector<std::string>;
        // The record names the pair in the order of the newer statement, so its previous code is
        // read from the cell B- to A-, which held "after".
        QTest::newRow("contradiction") << v{"A-<<B-", "B-<<A-"} << enregistrement("B-", "A-", avant, apres);
        QTest::newRow("made stricter") << v{"A-<=B-", "A-<<B-"} << enregistrement("A-", "B-", avant, LE);
        QTest::newRow("equal made strict") << v{"A-==B-", "A-<<B-"} << enregistrement("A-", "B-", avant, simultane);
        QTest::newRow("made weaker") << v{"A-<<B-", "A-<=B-"} << std::string();
        // C- equals A- and A- is before B-, so C- is already strictly before B- when C-<=B-
        // arrives, and the weak link adds nothing.
        QTest::newRow("weak after strict") << v{"A-==C-<<A+==C+", "A-<<B-<<A+<<B+", "C-<=B-<<C+<<B+"} << std::string();
        // The first two entries give A- before C-. Posing C- before A- contradicts that, and
        // propagating it through B- before C- then contradicts A- before B-. The direct record
        // comes first, the derived one second.
        QTest::newRow("cycle") << v{"A-<<B-", "B-<<C-", "C-<<A-"}
                               << enregistrement("C-", "A-", avant, apres) + enregistrement("B-", "A-", avant, apres);
        QTest::newRow("derived pairs") << v{"A-<<B-<<A+<<B+", "B+<<A-"}
                                       << enregistrement("B+", "A-", avant, apres) +
                                              enregistrement("B-", "A-", avant, apres) +
                                              enregistrement("A+", "B+", apres, avant);
        QTest::newRow("undetermined is no conflict") << v{"A-<<B-", "A-??B-", "B-??A-"} << std::string();
    }
    void enregistrements() {
        QFETCH(std::vector<std::string>, declarations);
        QFETCH(std::string, attendu);
        tgrille g;
        for (const std::string& d : declarations) g.declare(d);
        QCOMPARE(g.conflits(), attendu);
    }

    // The newer relation holds in its cell; the converse cell keeps what it had.
    void apres_conflit() {
        tgrille g;
        g.declare("A-<<B-");
        g.declare("B-<<A-");
        QCOMPARE(g.relation("B-", "A-"), avant);
        QCOMPARE(g.relation("A-", "B-"), avant);
        g.vide_conflits();
        QVERIFY(g.conflits().empty());
    }

    // The separator is added only when the log already holds text: the leading empty entry leaves
    // no trace, while the trailing one leaves two spaces.
    void journal_des_declarations() {
        tgrille g;
        g.declare("");
        QCOMPARE(g.declarations(), std::string());
        g.declare("A-<<B-");
        g.declare("C-<<D-");
        g.declare("");
        QCOMPARE(g.declarations(), std::string("A-<<B-  C-<<D-  "));
    }

    // A declaration whose records reach the bound stops there: the cell of the last record
    // is left as it was, nothing more is posed, and the next declaration is replayed in full.
    void borne_des_modeles_contradictoires() {
        tgrille g;
        for (const std::string& e : emballement) {
            g.declare(e);
            // Compares addresses to single out the last entry, the only one expected to reach the
            // bound.
            if (&e != &emballement.back()) {
                QVERIFY(!g.interrompue());
                QVERIFY(g.conflits().size() < 6 * tgrille::max_conflits_par_declaration);
            }
        }
        QVERIFY(g.interrompue());
        // The records are not cleared inside the loop, so an exact size also means that the first
        // two entries recorded nothing.
        QCOMPARE(g.conflits().size(), 6 * tgrille::max_conflits_par_declaration);
        const std::string_view dernier = std::string_view(g.conflits()).substr(g.conflits().size() - 6);
        // Character 5 of a record is the previous code. The cell must still hold it, because the
        // replay stops before writing.
        QCOMPARE(g.relation(dernier.substr(0, 2), dernier.substr(2, 2)), code_relation(dernier[5]));

        g.vide_conflits();
        g.declare("Y-<<Z-<<Y+");
        QVERIFY(!g.interrompue());
        QVERIFY(g.conflits().empty());
        QCOMPARE(g.relation("Y-", "Z-"), avant);
        QCOMPARE(g.relation("Z+", "Y-"), apres);
        // Letters Y and Z. Their use here shows that the interruption does not carry over to the
        // next declaration.
        QVERIFY(g.utilise(24) && g.utilise(25));

        // A direct pose is bounded on its own, whatever the last declaration did.
        g.pose_relation("A-", "B-", avant);
        QVERIFY(!g.interrompue());
    }

    void comme_la_procedure_imbriquee_data() {
        QTest::addColumn<std::vector<std::string>>("modele");
        using v = std::vector<std::string>;
        QTest::newRow("cycle") << v{"C-<<A-", "A-<<B-", "B-<<C-", "C-<<A-", "B-<<A-"};
        QTest::newRow("derived pairs") << v{"B+<<A-", "A-<<B-<<A+<<B+", "B-<<A-", "B+<<A-", "A+>>B+"};
        QTest::newRow("nine entries") << neuf_entrees;
        QTest::newRow("bound then more") << v{"C-==D+<<D+", "B-==A-", "B->=A+==D+", "A-<<B-", "E-<<A-", "D+<=E+"};
        QTest::newRow("bound then conflicts") << v{"A-<<D+==C+", "C-==B+", "D-==B+>=C-", "C-<<A+==B+", "B->=A+==D+"};
        // A few letters, two to eight, and up to fourteen entries make repeated pairs, and so
        // contradictions, frequent.
        std::mt19937 rng(20240611);
        for (int m = 0; m < 400; ++m) {
            v modele;
            const int lettres = 2 + static_cast<int>(rng() % 7);
            const int n = 1 + static_cast<int>(rng() % 14);
            for (int i = 0; i < n; ++i) modele.push_back(chaine_au_hasard(rng, lettres));
            QTest::newRow(("random " + std::to_string(m)).c_str()) << modele;
        }
        // Models as the dialog makes them, over few letters (contradictions, some reaching the
        // bound) and over many (long conflict-free replays).
        std::mt19937 alea(7);
        for (int m = 0; m < 200; ++m) {
            v modele;
            // Odd rows draw from three to six letters, even rows from ten to twenty-six.
            const int lettres = m % 2 ? 3 + static_cast<int>(alea() % 4) : 10 + static_cast<int>(alea() % 17);
            for (const auto& e : essais::modele_du_dialogue(alea, 20 + static_cast<int>(alea() % 21), lettres))
                modele.push_back(e.valeur);
            QTest::newRow(("dialog " + std::to_string(m)).c_str()) << modele;
        }
    }
    // Compares after each entry, not just at the end, so a divergence shows at the entry that
    // caused it. The records are left to accumulate on both sides.
    void comme_la_procedure_imbriquee() {
        QFETCH(std::vector<std::string>, modele);
        tgrille g;
        reference r;
        r.initialise();
        QCOMPARE(cellules(g), cellules(r));
        for (const std::string& e : modele) {
            g.declare(e);
            r.declare(e);
            QCOMPARE(g.conflits(), r.conflits);
            QCOMPARE(cellules(g), cellules(r));
            QCOMPARE(g.interrompue(), r.stop);
            for (int x = 0; x < nb_elements; ++x) QCOMPARE(g.utilise(x), r.utilise[static_cast<std::size_t>(x)]);
        }
    }

    // The replay on the closure against the exact one, entry by entry: the same records, then
    // the same cells, column masks aside (the passes read them, and the cells give them), flags,
    // triples and log. Models that stay on the closure to the end, that leave it at an entry
    // whose root pose could raise a record (a cycle, an equal pair made strict, a strict one
    // made equal) or at a weak or "??" mark, and hand-edited junk.
    void rejeu_rapide_data() {
        QTest::addColumn<std::vector<std::string>>("modele");
        QTest::addColumn<bool>("prevu");
        using v = std::vector<std::string>;
        // Each model twice: entry by entry on the closure, and closed at once beforehand.
        const auto ajoute = [](const std::string& nom, const v& m) {
            QTest::newRow((nom + ", entry by entry").c_str()) << m << false;
            QTest::newRow((nom + ", closed beforehand").c_str()) << m << true;
        };
        ajoute("chain", [] {
            v m;
            for (char x = 'A'; x <= 'Z'; ++x)
                for (char y = static_cast<char>(x + 1); y <= 'Z'; ++y)
                    m.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
            return m;
        }());
        // B- before C+, with C+ equal to D+, puts B- before D+, so the last entry contradicts a
        // derived relation and not a declared one.
        ajoute("equal classes merged, then a strict link inside", v{"A-==B-", "C+==D+", "B-<<C+", "B-==D+"});
        ajoute("strict pair made equal", v{"A-<<B-", "B-<<C-", "A-==C-", "D-<<A-"});
        ajoute("equal pair made strict", v{"A-==B-  B-==C+", "C+<<A-", "A+<<D-"});
        ajoute("cycle in the middle of an entry", v{"A-<<B-", "C-<<D-<<B-<<A-<<E-", "E+<<F-"});
        ajoute("weak mark after strict ones", v{"A+<<B-", "B+<=C-", "A-<<C-"});
        ajoute("undetermined over a known pair", v{"A+<<B-", "A+??B-", "B-<<A+"});
        ajoute("same element", v{"A+<<A-", "A-==A+", "B-??B+", "A-<<B+"});
        ajoute("the nine entries", neuf_entrees);
        ajoute("weak links through a class of equal endpoints", v{"A-==B-", "B-<=C-", "A-<=C-", "C+>=D+", "D-<<A-"});
        ajoute("undetermined between endpoints nothing relates", v{"A-<<B-", "C-??D-", "D-??C-", "A+<=C+"});
        ajoute("undetermined, then a strict link over it", v{"A-??B-", "B-<<C-", "A-<<B-"});
        // The last entry derives A- before C- over an undetermined cell, which replaces it without
        // a record.
        ajoute("undetermined, then a chain over it", v{"A-??C-", "A-<<B-", "B-<=C-"});
        ajoute("strict, then weak on the same pair", v{"A+<<B-", "C-<=D-", "A+<=B-"});
        ajoute("weak, then strict on the same pair", v{"A+<=B-", "C-<<D-", "A+<<B-"});
        // The first two entries give C- >= A-. Declaring C- <= A- is then a conflict of <= with
        // >=; the two are not merged into an equality.
        ajoute("weak cycle", v{"A-<=B-", "B-<=C-", "C-<=A-"});
        // The chain would give A- <= A+, but inside one element the order is always strict, so
        // nothing changes and nothing is recorded.
        ajoute("weak chain from an element's start to its end", v{"A-<=B-", "B-<=A+", "B+<<C-"});
        // The path through D- first gives A- <= C-, then the one through B- makes it strict, so
        // the record concerns a pair that the entry never names directly.
        ajoute("strict and weak chains to one pair in one entry", v{"A-<=D-  D-<=C-  A-<=B-  B-<<C-"});
        std::mt19937 rng(2512);
        // With sures set, the characters at 2, 6, 10 and so on are replaced by a strict or equal
        // mark. This includes the blank joins, so separate chains become one.
        const auto au_hasard = [&](int lettres, bool sures) {
            static const char* marques[] = {"<<", ">>", "=="};
            std::string e = chaine_au_hasard(rng, lettres);
            if (sures)
                for (std::size_t i = 2; i + 2 <= e.size(); i += 4) e.replace(i, 2, marques[rng() % 3]);
            return e;
        };
        for (int m = 0; m < 300; ++m) {
            v modele;
            const int lettres = 2 + static_cast<int>(rng() % 25);
            const int n = 1 + static_cast<int>(rng() % 30);
            // Two models in three use only strict and equal marks. In the others the second half
            // of the entries also gets weak, undetermined and unknown marks.
            for (int i = 0; i < n; ++i) modele.push_back(au_hasard(lettres, m % 3 != 0 || i < n / 2));
            ajoute("hand-edited " + std::to_string(m), modele);
        }
        std::mt19937 alea(25);
        for (int m = 0; m < 300; ++m) {
            v modele;
            const int lettres = 3 + static_cast<int>(alea() % 24), n = 10 + static_cast<int>(alea() % 40);
            const auto entrees = m % 2 ? essais::modele_coherent_du_dialogue(alea, n, lettres)
                                       : essais::modele_du_dialogue(alea, n, lettres);
            for (const auto& e : entrees) modele.push_back(e.valeur);
            ajoute("dialog " + std::to_string(m), modele);
        }
        std::mt19937 chrono(2025);
        for (int m = 0; m < 300; ++m) {
            const int lettres = 3 + static_cast<int>(chrono() % 24), n = 5 + static_cast<int>(chrono() % 30);
            ajoute("timeline " + std::to_string(m), modele_de_chronologie(chrono, n, lettres));
        }
    }
    void rejeu_rapide() {
        QFETCH(std::vector<std::string>, modele);
        QFETCH(bool, prevu);
        tgrille rapide, exacte;
        // The fast mode must be chosen before the first declaration, and prevoit, when used, is
        // given the whole model before it is replayed. The exact matrix goes through the default
        // initialise.
        rapide.initialise(true);
        if (prevu) rapide.prevoit(modele);
        exacte.initialise();
        for (std::size_t i = 0; i < modele.size(); ++i) {
            rapide.declare(modele[i]);
            exacte.declare(modele[i]);
            // Compared and then emptied entry by entry, so a record found one entry too early or
            // too late fails even if the total would match.
            QVERIFY2(rapide.conflits() == exacte.conflits(), ("entry " + std::to_string(i + 1)).c_str());
            QCOMPARE(rapide.interrompue(), exacte.interrompue());
            rapide.vide_conflits();
            exacte.vide_conflits();
        }
        // Cells are compared only after this call, which ends the fast replay; inside the loop
        // only the records and the stop state are checked.
        rapide.acheve();
        QCOMPARE(cellules(rapide), cellules(exacte));
        for (int x = 0; x < nb_elements; ++x) QCOMPARE(rapide.utilise(x), exacte.utilise(x));
        QCOMPARE(rapide.declarations(), exacte.declarations());
        QCOMPARE(rapide.debuts_declarations(), exacte.debuts_declarations());
        QCOMPARE(rapide.triplets_distincts().size(), exacte.triplets_distincts().size());
        for (std::size_t t = 0; t < exacte.triplets_distincts().size(); ++t) {
            const auto a = rapide.triplets_distincts()[t], b = exacte.triplets_distincts()[t];
            QVERIFY(a.p == b.p && a.q == b.q && a.code == b.code);
        }
        // What follows the replay sees the same matrix too, its column masks included.
        rapide.pose_relation("A-", "Z+", avant);
        exacte.pose_relation("A-", "Z+", avant);
        QCOMPARE(rapide.conflits(), exacte.conflits());
        QCOMPARE(cellules(rapide), cellules(exacte));
        for (const char* suite : {"A-<=B-  C+>=B-  D-==A+", "B+<<C-  C-??D+"}) {
            rapide.declare(suite);
            exacte.declare(suite);
            QCOMPARE(rapide.conflits(), exacte.conflits());
            QCOMPARE(cellules(rapide), cellules(exacte));
        }
    }

    void phrases_data() {
        QTest::addColumn<int>("nouveau");
        QTest::addColumn<int>("precedent");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("before / after") << int(avant) << int(apres)
                                        << QStringLiteral(
                                               "Patron n°2 : B- est antérieur à A-; or une déclaration précédente "
                                               "indiquait que B- etait postérieur à A-.");
        QTest::newRow("after / before") << int(apres) << int(avant)
                                        << QStringLiteral(
                                               "Patron n°2 : B- est postérieur à A-; or une déclaration précédente "
                                               "indiquait que B- etait antérieur à A-.");
        QTest::newRow("simultaneous / <=") << int(simultane) << int(LE)
                                           << QStringLiteral(
                                                  "Patron n°2 : B- est simultané à A-; or une déclaration précédente "
                                                  "indiquait que B- etait antérieur ou égal à A-.");
        QTest::newRow("<= / >=") << int(LE) << int(GE)
                                 << QStringLiteral(
                                        "Patron n°2 : B- est antérieur ou égal à A-; or une déclaration précédente "
                                        "indiquait que B- etait posterieur ou égal à A-.");
        QTest::newRow(">= / simultaneous") << int(GE) << int(simultane)
                                           << QStringLiteral(
                                                  "Patron n°2 : B- est posterieur ou égal à A-; or une déclaration "
                                                  "précédente indiquait que B- etait simultané à A-.");
    }
    // One record gives two lines, the sentence and an empty one. The first argument is the entry
    // number printed after "Patron n°", and the sentence is compared whole, accents included.
    void phrases() {
        QFETCH(int, nouveau);
        QFETCH(int, precedent);
        QFETCH(QString, phrase);
        const auto lignes =
            rapporte_conflits(2, enregistrement("B-", "A-", code_relation(nouveau), code_relation(precedent)));
        QCOMPARE(lignes.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(lignes[0]), phrase);
        QCOMPARE(lignes[1], std::string());
    }

    void rapport_par_enregistrement() {
        const std::string r =
            enregistrement("B+", "A-", avant, apres) + enregistrement("A+", "B+", apres, avant) + "A-B";
        const auto lignes = rapporte_conflits(12, r);
        QCOMPARE(lignes.size(), std::size_t(4));  // the incomplete tail is no record
        QCOMPARE(QString::fromStdString(lignes[0]),
                 QStringLiteral("Patron n°12 : B+ est antérieur à A-; or une déclaration précédente indiquait que B+ "
                                "etait postérieur à A-."));
        QCOMPARE(QString::fromStdString(lignes[2]),
                 QStringLiteral("Patron n°12 : A+ est postérieur à B+; or une déclaration précédente indiquait que A+ "
                                "etait antérieur à B+."));
        QVERIFY(lignes[1].empty() && lignes[3].empty());
        QVERIFY(rapporte_conflits(1, "").empty());
    }

    void reconstruction_vide() {
        tgrille g;
        tgraphe graphe;
        // The rebuild must discard what the matrix held before: with an empty model the log is
        // empty and all the elements are hidden, A and B included.
        g.declare("A-<<B-");
        const auto b = reconstruit(g, graphe, {}, {});
        QVERIFY(b.messages.empty());
        QVERIFY(b.conflits.empty());
        QVERIFY(b.graphe_construit);
        for (bool c : b.cache) QVERIFY(c);
        QVERIFY(g.declarations().empty());
    }

    void reconstruction_avec_conflit() {
        tgrille g;
        tgraphe graphe;
        tsommet v1(0, 0, "A-"), v2(0, 0, "B-");
        // Puts an edge in the graph beforehand, to show that a rebuild that ends in conflict
        // empties it instead of leaving the old drawing.
        graphe.ajoute_trait(std::make_unique<ttrait>(&v1, &v2, 0, false));
        const auto b = reconstruit(g, graphe, {"A-<<B-", "B-<<A-"}, {});
        QCOMPARE(graphe.dernier_trait(), -1);
        QVERIFY(!b.graphe_construit);
        QCOMPARE(b.messages.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(b.messages[0]),
                 QStringLiteral("Patron n°2 : B- est antérieur à A-; or une déclaration précédente indiquait que B- "
                                "etait postérieur à A-."));
        QCOMPARE(b.messages[1], std::string());
        QCOMPARE(b.conflits.size(), std::size_t(1));
        const tconflit& c = b.conflits[0];
        // Entries are numbered from 1, as in the sentences.
        QCOMPARE(c.entree, 2);
        QCOMPARE(c.p, std::string("B-"));
        QCOMPARE(c.q, std::string("A-"));
        QCOMPARE(c.nouveau, avant);
        QCOMPARE(c.precedent, apres);
        QCOMPARE(c.phrase, b.messages[0]);
        // A and B are used by the model and stay visible; C, which no entry names, is hidden.
        QVERIFY(!b.cache[0] && !b.cache[1] && b.cache[2]);
        // The rebuild takes the records out of the matrix into its result, while the matrix keeps
        // the newer relation.
        QVERIFY(g.conflits().empty());
        QCOMPARE(g.relation("B-", "A-"), avant);
    }

    // Records are charged to the entry that found them, entry by entry.
    void reconstruction_entrees_dans_l_ordre() {
        tgrille g;
        tgraphe graphe;
        const auto b = reconstruit(g, graphe, {"A-<<B-<<A+<<B+", "B+<<A-", "C-<<D-", "E-<<F-", "D-<<C-"}, {});
        QCOMPARE(b.conflits.size(), std::size_t(4));
        QCOMPARE(b.messages.size(), std::size_t(8));
        // The second entry contradicts three pairs, one declared and two derived, and the fifth
        // contradicts the third. The entries between them add no record.
        const int entrees[] = {2, 2, 2, 5};
        const char* paires[] = {"B+A-", "B-A-", "A+B+", "D-C-"};
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(b.conflits[i].entree, entrees[i]);
            QCOMPARE(b.conflits[i].p + b.conflits[i].q, std::string(paires[i]));
            // Sentences and empty lines alternate, so conflict i has its sentence at 2 * i: the
            // third is messages[4], the fourth messages[6].
            QCOMPARE(b.messages[2 * i], b.conflits[i].phrase);
            QVERIFY(b.messages[2 * i + 1].empty());
        }
        QCOMPARE(QString::fromStdString(b.messages[4]),
                 QStringLiteral("Patron n°2 : A+ est postérieur à B+; or une déclaration précédente indiquait que A+ "
                                "etait antérieur à B+."));
        QVERIFY(b.messages[6].rfind("Patron n°5 : D- ", 0) == 0);
    }

    void reconstruction_restrictions() {
        tgrille g;
        tgraphe graphe;
        std::array<bool, nb_elements> restrictions{};
        restrictions[1] = true;   // B, named by the model
        restrictions[25] = true;  // Z, named by nothing
        auto b = reconstruit(g, graphe, {"A-<<B-", "B-<<C-"}, restrictions);
        QVERIFY(b.graphe_construit);
        // An element is hidden when it is restricted or when the model does not name it: B is
        // named but restricted.
        QVERIFY(!b.cache[0] && b.cache[1] && !b.cache[2] && b.cache[25]);
        QVERIFY(g.restreint(1) && g.restreint(25) && !g.restreint(0));
        // A restriction hides an element without removing it from the replay: A- before C- is
        // derived through the hidden B-.
        QCOMPARE(g.relation("A-", "C-"), avant);

        b = reconstruit(g, graphe, {"A-<<B-", "B-<<A-"}, restrictions);
        QVERIFY(!b.graphe_construit);
        QCOMPARE(b.conflits.size(), std::size_t(1));

        // Unticked and conflict removed: back to a built graph and no message.
        b = reconstruit(g, graphe, {"A-<<B-"}, {});
        QVERIFY(b.graphe_construit);
        QVERIFY(b.messages.empty());
        QVERIFY(!g.restreint(1));
        QVERIFY(!b.cache[1]);
    }

    // They end; whatever the replay leaves, the model is reported and no graph is built.
    void reconstruction_neuf_entrees() {
        tgrille g;
        tgraphe graphe;
        auto modele = neuf_entrees;
        modele.push_back("X-<<Y-");
        const auto b = reconstruit(g, graphe, modele, {});
        QVERIFY(!b.graphe_construit);
        QVERIFY(!b.conflits.empty());
        QCOMPARE(b.messages.size(), 2 * b.conflits.size());
        // The entry after the nine is still replayed, so X- before Y- holds and both letters are
        // visible although no graph is built.
        QCOMPARE(g.relation("X-", "Y-"), avant);
        QVERIFY(!b.cache[23] && !b.cache[24]);
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// after it. This main starts only a core application, without a display.
QTEST_GUILESS_MAIN(test_engine)
#include "test_engine.moc"

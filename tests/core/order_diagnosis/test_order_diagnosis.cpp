// The diagnosis at any size: every independent contradiction with its set and cycle, the
// redundant entries and the sentences; held to tanalyse and to entrees_redondantes on letter
// models, and to plain references on sites of a few thousand units.
#include "contradictions_plantees.h"
#include "engine/diagnostic.h"
#include "engine/diagnostic_ordre.h"
#include "engine/explication.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

using namespace virol;

// Checks the contradiction search, the redundancy search and the sentences built from them, by
// exact expected text on small letter models and by slower reference checks on random and large
// ones. Links are loaded into a tlu, which pairs the order under test with the same links grouped
// by entry; the reference checks rebuild their verdict from those groups and take classes and
// relations from the order. An endpoint number packs unit and side: 2u+1 is the start of unit u
// and 2u its end, which the /2, %2 and ^1 steps rely on. Generators are seeded with constants, so
// a failing case comes back on the next run.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

using tpar_entree = std::vector<std::vector<tlien_ordre>>;

// Holds one model in two forms that must stay in step: ordre is what the engine reads, par_entree
// lets a check pick the links of chosen entries by hand. Both are filled by lit from the same
// list.
struct tlu {
    tordre ordre;
    tpar_entree par_entree;  // the links of each entry, 0 included
};

// Loads in a fixed sequence: recommence with the sizes, ajoute for each link, then ordonne, after
// which the checks read classes and relations. Clearing par_entree first lets a tlu be loaded
// again.
void lit(tlu& m, std::uint32_t unites, const std::vector<tlien_ordre>& liens) {
    m.ordre.recommence(unites, liens.size());
    m.par_entree.clear();
    for (const tlien_ordre& l : liens) {
        m.ordre.ajoute(l);
        // The entry number is the index, so a first link of entry 5 makes slots 0 to 5 and the
        // entries that gave no link keep an empty list. Entries after the last one with a link get
        // no slot, so a reader must compare with the size first.
        if (m.par_entree.size() <= l.entree) m.par_entree.resize(l.entree + 1);
        m.par_entree[l.entree].push_back(l);
    }
    m.ordre.ordonne();
}

// Entries are numbered from 1 by position, which leaves 0 free to mark a unit's own step from
// start to end in a cycle.
std::vector<tlien_ordre> liens_de(const std::vector<std::string>& entrees) {
    std::vector<tlien_ordre> liens;
    for (std::size_t i = 0; i < entrees.size(); ++i)
        liens_de_declaration(entrees[i], static_cast<std::uint32_t>(i + 1), liens);
    return liens;
}

// The arcs of a link as its meaning says: p before q, "==" both ways, with the mark a cycle shows;
// nothing within one unit, whose start before its end is always there.
std::vector<tetape_ordre> arcs_de(const tlien_ordre& l, std::uint32_t nb) {
    // Endpoints past the model's range give no arc either. Halving an endpoint gives its unit: 7
    // and 6 both give 3, so a link between them is dropped here.
    if (l.p >= nb || l.q >= nb || l.p / 2 == l.q / 2) return {};
    switch (l.code) {
    case avant: return {{l.p, l.q, "<<", 0}};
    // Swapping the ends makes each arc run from the earlier endpoint to the later one, so a closed
    // walk along arcs is a cycle in time. The entry stays 0 because the callers compare only the
    // ends and the mark.
    case apres: return {{l.q, l.p, "<<", 0}};
    case avant_ou_egal: return {{l.p, l.q, "<=", 0}};
    case apres_ou_egal: return {{l.q, l.p, "<=", 0}};
    case simultane: return {{l.p, l.q, "==", 0}, {l.q, l.p, "==", 0}};
    // A link with another code, such as an undetermined one, states no order and so can't help to
    // close a cycle.
    default: return {};
    }
}

// Whether the links of `entrees`, with every unit's start before its end, close a cycle with a
// strict step among the endpoints of class c: a strict arc whose ends share a strongly connected
// part, the parts found by a walk forward then one backward (Kosaraju's).
bool ferme_un_cycle(const tlu& m, const std::vector<int>& entrees, std::uint32_t c) {
    // Each number in entrees must have a slot in par_entree, as it is used as an index without a
    // check.
    const tordre& o = m.ordre;
    std::map<std::uint32_t, std::uint32_t> sommet;
    std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> arcs;
    const auto arc = [&](std::uint32_t p, std::uint32_t q, bool strict) {
        // emplace leaves a known key alone, so an endpoint seen before keeps its number and a new
        // one takes the next free one. The numbers run from 0 without gaps and can index the
        // vectors below.
        const auto a = sommet.emplace(p, sommet.size()).first->second;
        const auto b = sommet.emplace(q, sommet.size()).first->second;
        arcs.emplace_back(a, b, strict);
    };
    // Odd members are starts, and b - 1 is the end of the same unit. The step counts only when
    // both lie in class c, since an arc leaving the class is of no use to a cycle inside it.
    for (const std::uint32_t b : o.membres(c))
        if (b % 2 == 1 && o.classe(b - 1) == c) arc(b, b - 1, true);
    // An entry may hold links in several classes. Keeping those with both ends in c makes the
    // answer, and so the minimality tested with it, a matter of this class alone.
    for (const int e : entrees)
        for (const tlien_ordre& l : m.par_entree[static_cast<std::size_t>(e)])
            for (const tetape_ordre& a : arcs_de(l, o.nb_bornes_ordre()))
                if (o.classe(a.p) == c && o.classe(a.q) == c) arc(a.p, a.q, a.marque == "<<");
    const std::size_t n = sommet.size();
    std::vector<std::vector<std::uint32_t>> avant(n), arriere(n);
    for (const auto& [a, b, s] : arcs) {
        avant[a].push_back(b);
        arriere[b].push_back(a);
    }
    // fini takes the endpoints in the order their forward walk is done; partie holds the root of
    // each one's part, with UINT32_MAX meaning not placed yet.
    std::vector<std::uint32_t> fini, partie(n, UINT32_MAX);
    std::vector<std::uint8_t> vu(n, 0);
    for (std::uint32_t r = 0; r < n; ++r) {
        if (vu[r]) continue;
        // The stack holds each endpoint with the index of its next arc to follow. Doing this
        // without recursion keeps a cycle through thousands of endpoints from using up the call
        // stack.
        std::vector<std::pair<std::uint32_t, std::size_t>> pile{{r, 0}};
        vu[r] = 1;
        while (!pile.empty()) {
            auto& [v, i] = pile.back();
            if (i < avant[v].size()) {
                // v and i refer into the top of the stack, so i must advance before emplace_back,
                // which may move the elements.
                const std::uint32_t w = avant[v][i++];
                if (!vu[w]) {
                    vu[w] = 1;
                    pile.emplace_back(w, 0);
                }
            } else {
                // v has to be copied to fini before pop_back destroys the element it refers to.
                fini.push_back(v);
                pile.pop_back();
            }
        }
    }
    // The order must be last finished first. With the single arc a to b, b finishes first;
    // starting from a, the backward walk finds nothing and b then gets its own part, while
    // starting from b would wrongly draw a into it.
    for (auto r = fini.rbegin(); r != fini.rend(); ++r) {
        if (partie[*r] != UINT32_MAX) continue;
        std::vector<std::uint32_t> pile{*r};
        partie[*r] = *r;
        while (!pile.empty()) {
            const std::uint32_t v = pile.back();
            pile.pop_back();
            for (const std::uint32_t w : arriere[v])
                if (partie[w] == UINT32_MAX) {
                    partie[w] = *r;
                    pile.push_back(w);
                }
        }
    }
    // A strict arc inside one part is on a cycle, because its far end leads back to its near end.
    // A<=B with B<=A shares a part but has no strict arc and gives false, as does an empty list of
    // arcs.
    return std::any_of(arcs.begin(), arcs.end(), [&](const auto& a) {
        return std::get<2>(a) && partie[std::get<0>(a)] == partie[std::get<1>(a)];
    });
}

// Works on its own copy, so the caller's set stays whole for the next removal; i must be below the
// size.
std::vector<int> sauf(std::vector<int> v, std::size_t i) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    return v;
}

// Steps are written in cycle order as ends, mark and entry, for example "A+<<B-/1 B-<<A-/2
// A-<<A+/0", where /0 marks the unit's own step.
std::string texte_cycle(const std::vector<tetape_ordre>& cycle) {
    std::string s;
    for (const tetape_cycle& e : etapes_lettres(cycle))
        s += (s.empty() ? "" : " ") + e.p + e.marque + e.q + "/" + std::to_string(e.entree);
    return s;
}

// Everything contradictions promises, against the reference: each set minimal within the class
// its cycle lies in, the cycle made of its entries' links and shown whole, one set per class in
// the classes' order (the letters' set and cycle first when `lettres`), and every contradictory class
// closed by some set.
void verifie(const tlu& m, const std::vector<tcontradiction>& r, bool lettres) {
    const tordre& o = m.ordre;
    // A QtTest check that fails here returns from this helper alone: the test is marked as failed,
    // but its caller goes on with the next statement.
    QCOMPARE(r.empty(), !o.contradictoire());
    const auto& contradictoires = o.classes_contradictoires();
    std::set<std::uint32_t> classes;
    std::set<std::vector<int>> ensembles;
    std::uint32_t rang = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const tcontradiction& c = r[i];
        QVERIFY(!c.entrees.empty() && c.entrees.front() >= 1);
        // Finding no neighbour greater than or equal to the next means the entries rise strictly,
        // without duplicates. The binary_search on them further down needs that order.
        QVERIFY(std::adjacent_find(c.entrees.begin(), c.entrees.end(), std::greater_equal<>()) == c.entrees.end());
        QVERIFY(ensembles.insert(c.entrees).second);
        QVERIFY(!c.cycle.empty());
        // The letters' cycle is tanalyse's as it is, from its lowest endpoint.
        QVERIFY(c.cycle.front().marque == "<<" || (lettres && i == 0));
        const std::uint32_t classe = o.classe(c.cycle.front().p);
        QVERIFY(std::binary_search(contradictoires.begin(), contradictoires.end(), classe));
        QVERIFY(classes.insert(classe).second);
        std::set<int> montrees;
        for (std::size_t k = 0; k < c.cycle.size(); ++k) {
            const tetape_ordre& e = c.cycle[k];
            // The modulo joins the last step to the first, so the steps must form one closed loop:
            // in a cycle of three, step 2 has to end where step 0 begins.
            QCOMPARE(e.q, c.cycle[(k + 1) % c.cycle.size()].p);
            QCOMPARE(o.classe(e.p), classe);
            if (e.entree == 0) {
                // Entry 0 is allowed for one kind of step, a unit's start strictly before its own
                // end, as from 7 to 6.
                QVERIFY(e.marque == "<<" && e.p % 2 == 1 && e.q == e.p - 1);
                continue;
            }
            QVERIFY(std::binary_search(c.entrees.begin(), c.entrees.end(), e.entree));
            bool du_patron = false;
            for (const tlien_ordre& l : m.par_entree[static_cast<std::size_t>(e.entree)])
                for (const tetape_ordre& a : arcs_de(l, o.nb_bornes_ordre()))
                    du_patron = du_patron || (a.p == e.p && a.q == e.q && a.marque == e.marque);
            QVERIFY2(du_patron, texte_cycle(c.cycle).c_str());
            montrees.insert(e.entree);
        }
        // Each shown entry was found in the set just above, so equal counts mean that the cycle
        // uses each entry of the set at least once.
        QCOMPARE(montrees.size(), c.entrees.size());
        QVERIFY(ferme_un_cycle(m, c.entrees, classe));
        // Trying single removals is enough: taking links away can't create a cycle, so if no set
        // one entry smaller closes one, no smaller subset does.
        for (std::size_t k = 0; k < c.entrees.size(); ++k) QVERIFY(!ferme_un_cycle(m, sauf(c.entrees, k), classe));
        if (lettres && i == 0) continue;
        // Flipping the low bit ranks a start before its end: for unit 3, start 7 becomes 6 and end
        // 6 becomes 7.
        const std::uint32_t premier = o.membres(classe)[0] ^ 1;  // unit order, start first
        // The first result compared has no predecessor, so it passes by position; that is index 1
        // when the letters' own result, skipped just above, stands at 0.
        QVERIFY(i == (lettres ? 1u : 0u) || premier > rang);
        rang = premier;
    }
    // A contradictory class may lack a result of its own, since the same set is not given twice.
    // In "the same set for two parts", entries 1 and 2 are listed for A and B and also close C and
    // D.
    for (const std::uint32_t classe : contradictoires)
        QVERIFY(std::any_of(r.begin(), r.end(),
                            [&](const tcontradiction& c) { return ferme_un_cycle(m, c.entrees, classe); }));
}

// Dialog entries over three groups of letters, each group true of a timeline or not, so that
// a model often holds several independent contradictions; now and then a hand-edited entry.
std::vector<std::string> modele_en_groupes(std::mt19937& alea) {
    std::vector<std::string> m;
    // Each generator is asked for at most 7 letters, 2 + 5 or 3 + 4. Shifted by 0, 9 and 18, the
    // letters A to G become themselves, J to P and S to Y, so the groups share none and their
    // contradictions stay independent.
    for (const char decalage : {0, 9, 18}) {
        const int n = static_cast<int>(alea() % 9);
        const auto entrees = alea() % 2
                                 ? essais::modele_du_dialogue(alea, n, 2 + static_cast<int>(alea() % 6))
                                 : essais::modele_coherent_du_dialogue(alea, n, 3 + static_cast<int>(alea() % 5));
        for (const auto& e : entrees) {
            std::string s = e.valeur;
            for (char& c : s)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + decalage);
            // A random place mixes the groups, so the entries of one contradiction get scattered
            // numbers. The + 1 makes the end reachable and avoids a modulo by zero while m is
            // empty.
            m.insert(m.begin() + static_cast<std::ptrdiff_t>(alea() % (m.size() + 1)), s);
        }
    }
    static const char* marques[] = {"<<", "==", "<=", ">=", ">>", "??", "  ", "--"};
    // One model in four, on average, gets an entry of four endpoints drawn from the whole
    // alphabet, which may repeat an endpoint or tie two groups together.
    if (alea() % 4 == 0) {
        std::string s;
        for (int k = 0; k < 4; ++k) {
            if (k > 0) s += marques[alea() % std::size(marques)];
            s += {static_cast<char>('A' + alea() % 26), alea() % 2 ? '-' : '+'};
        }
        m.push_back(s);
    }
    return m;
}

// What entrees_redondantes promises at any size, against the orders of the entries kept: the
// same relations between the endpoints of every link and of `paires`, the same units used; and
// each entry kept needed, when `chacune`.
void verifie_redondantes(const tlu& m, std::uint32_t nb_entrees, const std::vector<int>& retirees, bool chacune,
                         const std::vector<std::pair<std::uint32_t, std::uint32_t>>& paires) {
    const tordre& o = m.ordre;
    // Indexed by entry number, hence one slot more than there are entries.
    std::vector<std::uint8_t> retiree(nb_entrees + 1, 0);
    for (const int e : retirees) retiree[static_cast<std::size_t>(e)] = 1;
    // Rebuilds the order without the removed entries and without one more, aussi. Entries start at
    // 1, so sans(0) leaves out just the removed ones. The number of units is kept, so that
    // endpoint numbers mean the same in both orders.
    const auto sans = [&](std::uint32_t aussi) {
        tordre r;
        r.recommence(o.nb_unites(), o.liens().size());
        for (const tlien_ordre& l : o.liens())
            if (l.entree > nb_entrees || (!retiree[l.entree] && l.entree != aussi)) r.ajoute(l);
        r.ordonne();
        return r;
    };
    const auto memes = [&](const tordre& r, const std::vector<tlien_ordre>& liens) {
        for (const tlien_ordre& l : liens)
            if (l.p < o.nb_bornes_ordre() && l.q < o.nb_bornes_ordre() && r.relation(l.p, l.q) != o.relation(l.p, l.q))
                return false;
        // Relations alone would miss an entry whose sole effect is to name a unit: dropping
        // "C-<<C+" changes no relation, yet C would no longer be used.
        for (std::uint32_t u = 0; u < o.nb_unites(); ++u)
            if (r.utilisee(u) != o.utilisee(u)) return false;
        return true;
    };
    const tordre reste = sans(0);
    QVERIFY(memes(reste, o.liens()));
    // The links cover only endpoints that an entry joins directly; these pairs test relations that
    // come about through chains.
    for (const auto& [p, q] : paires) QCOMPARE(reste.relation(p, q), o.relation(p, q));
    // The rest rebuilds a whole order for each kept entry, which is affordable on a small model
    // but not on a large one.
    if (!chacune) return;
    for (std::uint32_t e = 1; e <= nb_entrees; ++e) {
        if (retiree[e] || e >= m.par_entree.size()) continue;
        bool indetermine = false;
        for (const tlien_ordre& l : m.par_entree[e])
            indetermine = indetermine || (l.code == indetermine && l.p / 2 != l.q / 2 && l.q < o.nb_bornes_ordre());
        if (!indetermine) QVERIFY2(!memes(sans(e), m.par_entree[e]), qPrintable(QString::number(e)));
    }
}

}  // namespace

// QtTest runs a slot once for each row made by the slot of the same name ending in _data, and once
// where there is no such slot.
class test_order_diagnosis : public QObject {
    Q_OBJECT
private slots:
    void contradictions_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        QTest::addColumn<QString>("attendu");  // each set: its entries, then its cycle
        using V = std::vector<std::string>;
        QTest::newRow("consistent") << V{"A-<<B-", "A-<=B-", "B-<=C-", "C-<=B-"} << "";
        QTest::newRow("two independent ones")
            << V{"C-<<D-", "A-<<B-", "D-<<C-", "B-<=A-"} << "2 4: A-<<B-/2 B-<=A-/4 | 1 3: C-<<D-/1 D-<<C-/3";
        // The three entries also close A, B, C and back, but entry 1 can be left out since C-<<B-
        // returns to B- directly. The set must therefore be 2 3.
        QTest::newRow("one part, two strict cycles")
            << V{"A-<<B-", "B-<<C-", "C-<<A-  C-<<B-"} << "2 3: B-<<C-/2 C-<<B-/3";
        QTest::newRow("a weak step taken back strictly")
            << V{"A-<<B-", "B-<=C-", "C-<<A-  C-<<B-"} << "2 3: C-<<B-/3 B-<=C-/2";
        QTest::newRow("equal endpoints") << V{"A-==B-", "B-==C-", "C-<<A-"} << "1 2 3: C-<<A-/3 A-==B-/1 B-==C-/2";
        // The weak cycle of entries 1 to 3 is no contradiction, it makes the three starts equal.
        // Entry 4 contradicts entry 1 alone, so 2 and 3 stay out.
        QTest::newRow("weak cycle closed strictly")
            << V{"A-<=B-", "B-<=C-", "C-<=A-", "B-<<A-"} << "1 4: B-<<A-/4 A-<=B-/1";
        QTest::newRow("undetermined states nothing")
            << V{"A-??B-", "A-<<B-", "B-??A-", "B-<<A-"} << "2 4: A-<<B-/2 B-<<A-/4";
        QTest::newRow("an entry in two parts")
            << V{"A-<<B-  C-<<D-", "B-<<A-", "D-<<C-"} << "1 2: A-<<B-/1 B-<<A-/2 | 1 3: C-<<D-/1 D-<<C-/3";
        QTest::newRow("the same set for two parts")
            << V{"A-<<B-  C-<<D-", "B-<<A-  D-<<C-"} << "1 2: A-<<B-/1 B-<<A-/2";
        // Entries 1 and 2 also close C-D, which the class of A-, B- and E- does not count.
        QTest::newRow("minimal within its part") << V{"C-<<D-  A-<<B-", "D-<<C-  B-<<E-", "E-<<A-"}
                                                 << "1 2 3: A-<<B-/1 B-<<E-/2 E-<<A-/3 | 1 2: C-<<D-/1 D-<<C-/2";
        // B- is after A+ and before A-, which closes only because A- precedes A+. That step is
        // shown with entry 0 and is not part of the set.
        QTest::newRow("through a unit's own step") << V{"A+<<B-", "B-<<A-"} << "1 2: A+<<B-/1 B-<<A-/2 A-<<A+/0";
        QTest::newRow("one entry against itself") << V{"A-<<B-<<A-"} << "1: A-<<B-/1 B-<<A-/1";
    }
    void contradictions() {
        QFETCH(std::vector<std::string>, entrees);
        QFETCH(QString, attendu);
        tlu m;
        lit(m, nb_elements, liens_de(entrees));
        // The slot has the same name and hides the function, hence the qualified call.
        const auto r = virol::contradictions(m.ordre);
        QStringList obtenu;
        for (const tcontradiction& c : r) {
            QStringList e;
            for (const int x : c.entrees) e << QString::number(x);
            obtenu << e.join(' ') + ": " + QString::fromStdString(texte_cycle(c.cycle));
        }
        QCOMPARE(obtenu.join(" | "), attendu);
        verifie(m, r, false);
    }

    void lettres_au_hasard_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        std::mt19937 alea(20270201);
        int plusieurs = 0, contradictoires = 0;
        for (int i = 0; i < 1500; ++i) {
            const auto e = modele_en_groupes(alea);
            tlu m;
            lit(m, nb_elements, liens_de(e));
            contradictoires += m.ordre.contradictoire();
            plusieurs += m.ordre.classes_contradictoires().size() > 1;
            QTest::newRow(std::to_string(i).c_str()) << e;
        }
        // Both kinds must turn up, or the sample proves little.
        QVERIFY2(contradictoires > 500 && plusieurs > 150,
                 qPrintable(QStringLiteral("%1 %2").arg(contradictoires).arg(plusieurs)));
    }
    void lettres_au_hasard() {
        // Alone, and with the letters' diagnosis first: tanalyse's set and cycle, then the others.
        QFETCH(std::vector<std::string>, entrees);
        tlu m;
        lit(m, nb_elements, liens_de(entrees));
        verifie(m, virol::contradictions(m.ordre), false);
        const tdiagnostic d = tanalyse(entrees).diagnostic();
        const auto r = virol::contradictions(m.ordre, &d);
        QCOMPARE(d.contradictoire, !r.empty());
        if (r.empty()) return;
        QCOMPARE(r.front().entrees, d.entrees);
        QCOMPARE(etapes_lettres(r.front().cycle), d.cycle);
        verifie(m, r, true);
    }

    void site() {
        // A site of 3,000 units with contradictions planted apart: each found in its own set,
        // each set minimal by removal of each of its entries.
        std::mt19937 alea(20270202);
        auto modele = essais::modele_site(alea, 3000, 14000);
        const auto plantees = essais::plante_contradictions(modele, alea, 60);
        QCOMPARE(plantees.size(), std::size_t{60});
        tlu m;
        lit(m, modele.unites, modele.liens);
        const auto r = virol::contradictions(m.ordre);
        QCOMPARE(r.size(), plantees.size());
        // The contradictions share no planted entry, so each of these numbers must turn up in
        // exactly one set, neither missed nor reported twice.
        for (const std::uint32_t e : plantees)
            QCOMPARE(std::count_if(r.begin(), r.end(),
                                   [&](const tcontradiction& c) {
                                       return std::binary_search(c.entrees.begin(), c.entrees.end(), int(e));
                                   }),
                     std::ptrdiff_t{1});
        verifie(m, r, false);
    }

    void cycles_longs_data() {
        QTest::addColumn<bool>("egaux");
        QTest::newRow("strict steps") << false;
        QTest::newRow("with simultaneous units") << true;
    }
    void cycles_longs() {
        // One chain of 1,200 units closed by its last unit below its first: a cycle through the
        // whole chain, every entry of it needed; with "same as" steps, taken back along it.
        QFETCH(bool, egaux);
        const std::uint32_t n = 1200;
        std::vector<tlien_ordre> liens;
        std::uint32_t e = 0;
        // Makes 1,199 entries, each leading from unit u to unit u + 1, and the closing entry makes
        // 1,200. For u = 0 the links are 1 to 0, inside the unit, then 0 to 3, its end before the
        // next start.
        for (std::uint32_t u = 0; u + 1 < n; ++u) {
            ++e;
            if (egaux && u % 7 == 3) {
                liens.push_back({2 * u + 1, 2 * (u + 1) + 1, simultane, e});
                liens.push_back({2 * u, 2 * (u + 1), simultane, e});
            } else {
                liens.push_back({2 * u + 1, 2 * u, avant, e});
                liens.push_back({2 * u, 2 * (u + 1) + 1, avant, e});
            }
        }
        // The end of the last unit, 2398, goes before the start of the first, 1. The chain offers
        // a single way back from 1 to 2398, so leaving out one entry breaks the cycle.
        liens.push_back({2 * (n - 1), 1, avant, ++e});
        tlu m;
        lit(m, n, liens);
        const auto r = virol::contradictions(m.ordre);
        QCOMPARE(r.size(), std::size_t{1});
        QCOMPARE(r.front().entrees.size(), std::size_t{e});
        verifie(m, r, false);
    }

    void redondantes_data() {
        QTest::addColumn<std::vector<std::string>>("entrees");
        QTest::addColumn<QString>("attendu");
        using V = std::vector<std::string>;
        QTest::newRow("repeated") << V{"A-<<B-", "A-<<B-"} << "2";
        // Entry 2 goes because A-, A+, B-, B+ and C- follow one another strictly, two of those
        // steps being the units' own.
        QTest::newRow("implied by a chain") << V{"A+<<B-", "A-<<C-", "B+<<C-"} << "2";
        QTest::newRow("weak under strict") << V{"A-<=B-", "A-<<B-"} << "1";
        QTest::newRow("strict through a weak step") << V{"A+<<B-", "B-<=C-", "A+<<C-"} << "3";
        // Two weak steps give only A+<=C-, so the strict entry still adds something.
        QTest::newRow("strict over weak steps stays") << V{"A+<=B-", "B-<=C-", "A+<<C-"} << "";
        QTest::newRow("nothing stated") << V{"A-<<B-", "", "A-<<A+"} << "2 3";
        QTest::newRow("a unit's only entry stays") << V{"C-<<C+", "A-<<B-"} << "";
        QTest::newRow("undetermined stays") << V{"A-??B-", "A-??B-"} << "";
        // A weak cycle: each link follows from the others, not all of them at once.
        QTest::newRow("weak cycle") << V{"A-<=B-", "B-<=C-", "C-<=A-", "A-==C-"} << "4";
        // Only the starts are equal. Nothing ties A+ to B+, so entries 4 and 5 say different
        // things and both stay.
        QTest::newRow("equal classes") << V{"A-==B-", "B-==C-", "A-==C-", "A+<<D-", "B+<<D-"} << "3";
        QTest::newRow("several links leaning on each other") << V{"A-<<B-<<C-", "A-<<C-", "B-<<C-  A-<<B-"} << "2 3";
        QTest::newRow("contradictory") << V{"A-<<B-", "B-<<A-", "A-<<B-"} << "null";
    }
    void redondantes() {
        QFETCH(std::vector<std::string>, entrees);
        QFETCH(QString, attendu);
        tlu m;
        lit(m, nb_elements, liens_de(entrees));
        const auto r = entrees_redondantes(m.ordre, static_cast<std::uint32_t>(entrees.size()));
        QStringList obtenu;
        if (r)
            for (const int e : *r) obtenu << QString::number(e);
        // No value means a contradictory model, while an empty list means that nothing is
        // redundant; the text "null" keeps the two apart.
        QCOMPARE(r ? obtenu.join(' ') : QStringLiteral("null"), attendu);
        QCOMPARE(r, entrees_redondantes(entrees));
    }

    void redondantes_comme_les_lettres() {
        // Letter models of every kind: the same answer as the letters' own, entry for entry.
        std::mt19937 alea(20270203);
        int avec = 0;
        for (int i = 0; i < 3000; ++i) {
            std::vector<std::string> v;
            const int lettres = 2 + static_cast<int>(alea() % 25);
            switch (i % 3) {
            case 0: v = modele_en_groupes(alea); break;
            case 1:
                for (const auto& e :
                     essais::modele_coherent_du_dialogue(alea, 1 + static_cast<int>(alea() % 40), lettres, i % 2 == 0))
                    v.push_back(e.valeur);
                break;
            default:
                for (const auto& e : essais::modele_du_dialogue(alea, 1 + static_cast<int>(alea() % 12), lettres))
                    v.push_back(e.valeur);
            }
            // As 5 and 3 share no factor, the undetermined entry reaches each of the three kinds
            // of model in turn.
            if (i % 5 == 0)
                v.push_back(borne_de_indice(static_cast<int>(alea() % 52)) + "??" +
                            borne_de_indice(static_cast<int>(alea() % 52)));
            tlu m;
            lit(m, nb_elements, liens_de(v));
            const auto r = entrees_redondantes(m.ordre, static_cast<std::uint32_t>(v.size()));
            const auto attendu = entrees_redondantes(v);
            if (r != attendu) {
                std::string texte;
                for (const auto& e : v) texte += e + " | ";
                QFAIL(texte.c_str());
            }
            avec += r && !r->empty();
        }
        QVERIFY(avec > 1000);
    }

    void redondantes_d_un_site() {
        // A site of 2,000 units, and a smaller one where each entry kept is tried alone.
        std::mt19937 alea(20270204);
        for (const auto& [unites, relations, chacune] :
             {std::tuple{2000u, 10000u, false}, std::tuple{300u, 1500u, true}}) {
            const auto modele = essais::modele_site(alea, unites, relations);
            tlu m;
            lit(m, modele.unites, modele.liens);
            const auto r = entrees_redondantes(m.ordre, modele.relations);
            QVERIFY(r.has_value());
            // Guards against a result that is trivially right: of 10,000 relations, more than 500
            // and fewer than 9,000 must be redundant.
            QVERIFY2(r->size() > modele.relations / 20 && r->size() < modele.relations * 9 / 10,
                     qPrintable(QString::number(r->size())));
            std::vector<std::pair<std::uint32_t, std::uint32_t>> paires;
            paires.reserve(20000);
            for (int k = 0; k < 20000; ++k)
                paires.emplace_back(alea() % m.ordre.nb_bornes_ordre(), alea() % m.ordre.nb_bornes_ordre());
            verifie_redondantes(m, modele.relations, *r, chacune, paires);
        }
        // Contradictory at size: nothing.
        auto modele = essais::modele_site(alea, 500, 2000);
        essais::plante_contradictions(modele, alea, 1);
        tlu m;
        lit(m, modele.unites, modele.liens);
        QVERIFY(!entrees_redondantes(m.ordre, modele.relations).has_value());
    }

    void phrases() {
        // Named units, the articles agreeing with "le début" and "la fin", elided before a vowel.
        QCOMPARE(nom_de_borne(3, "US 1042"), std::string("le début d'US 1042"));
        QCOMPARE(nom_de_borne(3, "Fosse 3"), std::string("le début de Fosse 3"));
        QCOMPARE(nom_de_borne(2, "Auguste"), std::string("la fin d'Auguste"));
        QCOMPARE(nom_de_borne(0, "Élagabal"), std::string("la fin d'Élagabal"));
        QCOMPARE(nom_de_borne(1, "Hadrien"), std::string("le début de Hadrien"));
        // Endpoints 4 and 5 belong to unit 2, but noms holds two names, for units 0 and 1. The
        // sentences then fall back on the unit's number counted from 1, so it appears as 3.
        const tcontradiction c{{3, 8},
                               {{2, 5, "<<", 3}, {5, 4, "<<", 0}, {4, 0, "<=", 8}, {0, 1, "==", 8}, {1, 0, "<<", 0}}};
        const std::vector<std::string> noms{"Auguste", "US 1042"};
        QCOMPARE(
            phrases_contradiction(c, noms),
            (std::vector<std::string>{"Les patrons n°3 et n°8 sont contradictoires :",
                                      "la fin d'US 1042 est antérieure au début de 3 (patron n°3)",
                                      "le début de 3 est antérieur à la fin de 3 (début et fin de 3)",
                                      "la fin de 3 est antérieure ou égale à la fin d'Auguste (patron n°8)",
                                      "la fin d'Auguste est simultanée au début d'Auguste (patron n°8)",
                                      "le début d'Auguste est antérieur à la fin d'Auguste (début et fin d'Auguste)",
                                      "donc la fin d'US 1042 serait antérieure à elle-même."}));
        // The closing pronoun agrees with the endpoint the cycle starts from: "lui-même" for a
        // start, "elle-même" for an end.
        QCOMPARE(phrases_contradiction({{5}, {{1, 3, "<<", 5}, {3, 1, "<=", 5}}}, noms).back(),
                 std::string("donc le début d'Auguste serait antérieur à lui-même."));
        QCOMPARE(ligne_verdict(std::vector<tcontradiction>{}), std::string("Les patrons ne sont pas contradictoires."));
        QCOMPARE(ligne_verdict(std::vector<tcontradiction>{c}),
                 std::string("Les patrons n°3 et n°8 sont contradictoires."));
        QCOMPARE(ligne_verdict(std::vector<tcontradiction>{c, c, c}),
                 std::string("Les patrons contiennent 3 contradictions indépendantes."));
    }
};

QTEST_APPLESS_MAIN(test_order_diagnosis)
#include "test_order_diagnosis.moc"

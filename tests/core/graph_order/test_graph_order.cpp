// The precedence graph built from the order of any number of units: the same graph as the
// matrix's construction on every letter model, and at size the restrictions' joins, long
// chains, large classes, tall columns, the status text by unit names and the chronology's
// columns.
#include "engine/grille.h"
#include "engine/ordre.h"
#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"
#include "platform/canvas_enregistreur.h"
#include "views/chronologie.h"

#include <QtTest>

#include <random>
#include <unordered_map>

using namespace virol;

Q_DECLARE_METATYPE(std::vector<virol::tlien_ordre>)
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

// Every field the readers of a graph see: each vertex's endpoints (names and indices), position
// and mark; each edge's ends, kind, start index and mark; the frame and the status.
QString description(const tgraphe& g) {
    std::unordered_map<const tsommet*, int> numero;
    QStringList r;
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        numero[&s] = i;
        QString v;
        for (int k = 0; k < s.nb_bornes(); ++k) {
            const tborne& b = *s.borne(k);
            v += QStringLiteral("%1/%2@%3,%4 ").arg(QString::fromStdString(b.nom)).arg(b.indice).arg(b.x).arg(b.y);
        }
        r << v + QStringLiteral("m%1").arg(s.marque);
    }
    for (int i = 0; i <= g.dernier_trait(); ++i) {
        const ttrait& t = *g.trait(i);
        const auto bout = [&](const tsommet* s) { return s && numero.count(s) ? numero[s] : -1; };
        r << QStringLiteral("%1%2%3 i%4 m%5")
                 .arg(bout(t.depart))
                 .arg(t.large ? "<=" : "<")
                 .arg(bout(t.arrivee))
                 .arg(t.indice_depart)
                 .arg(t.marque);
    }
    const trect c = g.cadre();
    r << QStringLiteral("cadre %1 %2 %3 %4").arg(c.left).arg(c.top).arg(c.right).arg(c.bottom);
    r << QString::fromStdString(g.statut());
    return r.join('\n');
}

void ordonne(tordre& o, std::uint32_t unites, const std::vector<tlien_ordre>& liens) {
    o.recommence(unites, liens.size());
    for (const tlien_ordre& l : liens) o.ajoute(l);
    o.ordonne();
}

// U- c V-, one entry, between endpoint indices.
void lie(std::vector<tlien_ordre>& liens, std::uint32_t p, code_relation c, std::uint32_t q) {
    liens.push_back({p, q, c, static_cast<std::uint32_t>(liens.size() + 1)});
}
std::uint32_t debut(std::uint32_t u) { return 2 * u + 1; }
std::uint32_t fin(std::uint32_t u) { return 2 * u; }
// U-<<U+ for units [de, a), as every pattern states it.
void unites(std::vector<tlien_ordre>& liens, std::uint32_t de, std::uint32_t a) {
    for (std::uint32_t u = de; u < a; ++u) lie(liens, debut(u), avant, fin(u));
}

// The matrix and the order hold the same relation between every two endpoints of used letters.
bool memes_relations(const tgrille& m, const tordre& o) {
    for (int p = 0; p < nb_bornes; ++p)
        for (int q = 0; q < nb_bornes; ++q)
            if (m.utilise(p / 2) && m.utilise(q / 2) && p != q &&
                m.case_(p, q) != o.relation(static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(q)))
                return false;
    return true;
}

// Hand-edited letter models: entries drawn from one timeline (so that most replay without a
// conflict) in every mark of a model file, with empty entries, chains broken by two blanks,
// unfinished links that put the next windows out of step, lower-case letters and odd marks.
std::vector<std::string> modele_a_la_main(std::mt19937& alea) {
    const int n = 2 + static_cast<int>(alea() % 9);
    std::vector<int> t(2 * static_cast<std::size_t>(n));
    for (int e = 0; e < n; ++e) {
        t[2 * static_cast<std::size_t>(e) + 1] = static_cast<int>(alea() % 5);
        t[2 * static_cast<std::size_t>(e)] = t[2 * static_cast<std::size_t>(e) + 1] + 1 + static_cast<int>(alea() % 3);
    }
    const auto borne = [&] { return std::string{static_cast<char>('A' + alea() % n), alea() % 2 ? '-' : '+'}; };
    const auto instant = [&](const std::string& b) {
        return t[2 * static_cast<std::size_t>(b[0] - 'A') + (b[1] == '-' ? 1 : 0)];
    };
    const auto marque = [&](int a, int b) -> std::string {
        const unsigned r = alea() % 12;
        if (r == 0) return "??";
        if (r == 1) return "--";
        if (a < b) return r < 5 ? "<=" : "<<";
        if (a > b) return r < 5 ? ">=" : ">>";
        return r < 5 ? "<=" : r < 8 ? ">=" : "==";
    };
    std::vector<std::string> valeurs;
    for (int k = 1 + static_cast<int>(alea() % 8); k > 0; --k) {
        if (alea() % 10 == 0) {
            valeurs.emplace_back();
            continue;
        }
        std::string s = borne();
        for (int l = 1 + static_cast<int>(alea() % 4); l > 0; --l) {
            if (alea() % 7 == 0) {
                s += "  " + borne();
                continue;
            }
            const std::string b = borne();
            s += marque(instant(s.substr(s.size() - 2)), instant(b)) + b;
        }
        if (alea() % 10 == 0) s += '<';
        if (alea() % 10 == 0) s[0] = static_cast<char>(s[0] - 'A' + 'a');
        valeurs.push_back(s);
    }
    return valeurs;
}

// The graph of a site's model at a size a test can check pair by pair: every vertex, and every
// pair of vertices reached or not along the edges, against the order's own relation.
QString verifie_contre_l_ordre(const tordre& o, const tgraphe& g, const std::vector<std::uint8_t>& restreintes) {
    const int n = g.dernier_sommet() + 1;
    std::unordered_map<const tsommet*, int> numero;
    for (int i = 0; i < n; ++i) numero[g.sommet(i)] = i;
    // Each vertex: the visible endpoints of one class, all of them.
    std::vector<std::uint32_t> vus(o.nb_bornes_ordre(), 0);
    for (int i = 0; i < n; ++i) {
        const tsommet& s = *g.sommet(i);
        for (int k = 0; k < s.nb_bornes(); ++k) {
            const std::uint32_t e = s.borne(k)->indice;
            if (o.classe(e) != o.classe(s.borne(0)->indice)) return QStringLiteral("vertex %1 mixes classes").arg(i);
            if (restreintes[e / 2]) return QStringLiteral("restricted endpoint %1 shown").arg(e);
            ++vus[e];
        }
    }
    for (std::uint32_t e = 0; e < o.nb_bornes_ordre(); ++e)
        if (vus[e] != (o.utilisee(e / 2) && !restreintes[e / 2] ? 1U : 0U))
            return QStringLiteral("endpoint %1 shown %2 times").arg(e).arg(vus[e]);
    // Reached along the edges exactly when the order puts one before the other; no edge that a
    // longer path gives.
    std::vector<std::vector<int>> suivants(static_cast<std::size_t>(n));
    for (int i = 0; i <= g.dernier_trait(); ++i)
        suivants[static_cast<std::size_t>(numero[g.trait(i)->depart])].push_back(numero[g.trait(i)->arrivee]);
    for (int v = 0; v < n; ++v) {
        std::vector<int> atteint(static_cast<std::size_t>(n), 0), pile;
        for (const int w : suivants[static_cast<std::size_t>(v)])
            for (const int x : suivants[static_cast<std::size_t>(w)]) pile.push_back(x);
        while (!pile.empty()) {
            const int x = pile.back();
            pile.pop_back();
            if (atteint[static_cast<std::size_t>(x)]) continue;
            atteint[static_cast<std::size_t>(x)] = 2;
            for (const int y : suivants[static_cast<std::size_t>(x)]) pile.push_back(y);
        }
        for (const int w : suivants[static_cast<std::size_t>(v)])
            if (atteint[static_cast<std::size_t>(w)] == 2)
                return QStringLiteral("edge %1-%2 given by a path").arg(v).arg(w);
        for (const int w : suivants[static_cast<std::size_t>(v)]) atteint[static_cast<std::size_t>(w)] = 1;
        const std::uint32_t p = g.sommet(v)->borne(0)->indice;
        for (int w = 0; w < n; ++w) {
            const code_relation r = o.relation(p, g.sommet(w)->borne(0)->indice);
            const bool avant_lui = r == avant || r == avant_ou_egal;
            if (avant_lui != (atteint[static_cast<std::size_t>(w)] != 0))
                return QStringLiteral("vertex %1 reaches %2: %3, the order says %4")
                    .arg(v)
                    .arg(w)
                    .arg(atteint[static_cast<std::size_t>(w)])
                    .arg(int(r));
        }
    }
    return {};
}

// The calls a drawing made, one per line: operation, arguments, text.
QString appels(const canvas_enregistreur& c) {
    QStringList r;
    for (const tappel& a : c.appels) {
        QString l = QString::number(static_cast<int>(a.op));
        for (const std::int32_t x : a.args) l += ' ' + QString::number(x);
        r << l + ' ' + QString::fromStdString(a.texte) + ' ' + QString::number(a.police.taille);
    }
    return r.join('\n');
}

}  // namespace

class test_graph_order : public QObject {
    Q_OBJECT

private slots:
    void comme_le_graphe_des_lettres();
    void sites_contre_l_ordre();
    void a_la_taille_data();
    void a_la_taille();
    void statut_par_les_noms();
    void ordre_inutilisable();
    void chronologie_des_lettres();
    void chronologie_a_la_taille();
};

void test_graph_order::comme_le_graphe_des_lettres() {
    // Dialog-made models (true of one timeline or not), hand-edited ones, with restrictions: the
    // graph from the order of the same entries is the matrix's graph, field for field, with and
    // without the vertical layout.
    std::mt19937 alea(32);
    int compares = 0, exclus = 0;
    tgrille grille;
    tgraphe des_lettres, de_l_ordre;
    tordre o;
    std::vector<tlien_ordre> liens;
    for (int essai = 0; essai < 12000; ++essai) {
        std::vector<std::string> valeurs;
        const int sorte = essai % 3;
        if (sorte == 2) {
            valeurs = modele_a_la_main(alea);
        } else {
            const int entrees = 1 + static_cast<int>(alea() % 25), lettres = 2 + static_cast<int>(alea() % 25);
            for (const auto& e : sorte == 0 ? essais::modele_coherent_du_dialogue(alea, entrees, lettres, alea() % 2)
                                            : essais::modele_du_dialogue(alea, entrees, lettres))
                valeurs.push_back(e.valeur);
        }
        std::vector<std::uint8_t> restreintes(nb_elements, 0);
        grille.initialise();
        for (int e = 0; e < nb_elements; ++e) {
            restreintes[static_cast<std::size_t>(e)] = alea() % 7 == 0 ? 1 : 0;
            grille.restreint(e, restreintes[static_cast<std::size_t>(e)] != 0);
        }
        liens.clear();
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            grille.declare(valeurs[i]);
            liens_de_declaration(valeurs[i], static_cast<std::uint32_t>(i + 1), liens);
        }
        if (!grille.conflits().empty()) continue;
        ordonne(o, nb_elements, liens);
        const bool placement = essai % 4 != 0;
        des_lettres.vide();
        des_lettres.construit(grille, placement);
        // A "??" posed over a known relation overwrites it in the matrix without a conflict, and
        // a later link overwrites a "??": the matrix then holds another order than the entries'
        // links, which the order reads whatever their sequence. Those models, and only those,
        // are left out: wherever the two agree on every cell, the graphs must be the same.
        if (!memes_relations(grille, o)) {
            QVERIFY(std::any_of(valeurs.begin(), valeurs.end(),
                                [](const std::string& v) { return v.find("??") != v.npos; }));
            ++exclus;
            continue;
        }
        de_l_ordre.construit(o, restreintes, {}, placement);
        ++compares;
        std::string cas;
        for (const auto& v : valeurs) cas += v + " | ";
        for (int e = 0; e < nb_elements; ++e)
            if (restreintes[static_cast<std::size_t>(e)]) cas += static_cast<char>('A' + e);
        QVERIFY2(description(de_l_ordre) == description(des_lettres),
                 qPrintable(QString::fromStdString(cas) + "\n" + description(de_l_ordre) + "\n---\n" +
                            description(des_lettres)));
    }
    QVERIFY2(compares > 6000, qPrintable(QString::number(compares)));
    qInfo("%d models compared, %d left out", compares, exclus);
}

void test_graph_order::sites_contre_l_ordre() {
    // Sites of a few hundred units, a tenth of them restricted, now and then whole sequences of
    // units: every visible endpoint in the vertex of its class, reached along the reduced edges
    // exactly when the order puts it after, and the same status with or without the layout.
    std::mt19937 alea(3280);
    tordre o;
    for (int essai = 0; essai < 12; ++essai) {
        const std::uint32_t unites = 60 + alea() % 300;
        const auto m = essais::modele_site(alea, unites, unites * 5, 1 + alea() % 4);
        ordonne(o, m.unites, m.liens);
        QVERIFY(!o.contradictoire());
        std::vector<std::uint8_t> restreintes(unites, 0);
        const std::uint32_t part = essai % 3 == 0 ? 3 : 10;
        for (std::uint32_t u = 0; u < unites; ++u) restreintes[u] = alea() % part == 0 ? 1 : 0;
        tgraphe g, sans_placement;
        g.construit(o, restreintes, {});
        const QString r = verifie_contre_l_ordre(o, g, restreintes);
        QVERIFY2(r.isEmpty(), qPrintable(r));
        sans_placement.construit(o, restreintes, {}, false);
        QCOMPARE(sans_placement.statut(), g.statut());
        // No two vertices of a column meet.
        std::unordered_map<std::int32_t, std::int32_t> bas_de_colonne;
        std::vector<const tsommet*> par_y;
        for (int i = 0; i <= g.dernier_sommet(); ++i) par_y.push_back(g.sommet(i));
        std::sort(par_y.begin(), par_y.end(), [](auto a, auto b) { return a->borne(0)->y < b->borne(0)->y; });
        for (const tsommet* s : par_y) {
            const trect c = s->cadre();
            const auto i = bas_de_colonne.find(c.left);
            QVERIFY(i == bas_de_colonne.end() || i->second < c.top);
            bas_de_colonne[c.left] = c.bottom;
        }
    }
}

void test_graph_order::a_la_taille_data() {
    QTest::addColumn<std::uint32_t>("unites");
    QTest::addColumn<std::vector<tlien_ordre>>("liens");
    QTest::addColumn<std::vector<std::uint8_t>>("restreintes");
    QTest::addColumn<QString>("attendu");  // vertices, edges, frame; then checks below

    // A restricted unit between 40 units before it and 40 after: its vertices go and every one
    // of the 1,600 paths through it becomes an edge, none given by another.
    {
        std::vector<tlien_ordre> l;
        const std::uint32_t r = 80;
        unites(l, 0, 81);
        for (std::uint32_t u = 0; u < 40; ++u) {
            lie(l, fin(u), avant, debut(r));
            lie(l, fin(r), avant, debut(40 + u));
        }
        std::vector<std::uint8_t> cache(81, 0);
        cache[r] = 1;
        QTest::newRow("etoile") << 81U << l << cache << "160 1680";
        // Restricted as well, the units after it: the joins go on to their ends, and end there.
        for (std::uint32_t u = 40; u < 80; ++u) cache[u] = 1;
        QTest::newRow("etoile et suites") << 81U << l << cache << "80 40";
    }
    // 20,000 units in one chain, listed from the last: 40,000 columns, as deep as it is long.
    {
        std::vector<tlien_ordre> l;
        const std::uint32_t n = 20000;
        unites(l, 0, n);
        for (std::uint32_t u = n - 1; u > 0; --u) lie(l, fin(u), avant, debut(u - 1));
        QTest::newRow("chaine") << n << l << std::vector<std::uint8_t>{} << "40000 39999";
        std::vector<std::uint8_t> cache(n, 0);
        for (std::uint32_t u = 1; u < n; u += 2) cache[u] = 1;
        QTest::newRow("chaine, une sur deux cachee") << n << l << cache << "20000 19999";
    }
    // 3,000 units the same as one another: two vertices of 3,000 endpoints.
    {
        std::vector<tlien_ordre> l;
        unites(l, 0, 3000);
        for (std::uint32_t u = 1; u < 3000; ++u) {
            lie(l, debut(u - 1), simultane, debut(u));
            lie(l, fin(u), simultane, fin(u - 1));
        }
        QTest::newRow("egaux") << 3000U << l << std::vector<std::uint8_t>{} << "2 1";
    }
    // 5,000 units side by side between a first and a last: columns of 5,000 vertices.
    {
        std::vector<tlien_ordre> l;
        const std::uint32_t n = 5002;
        unites(l, 0, n);
        for (std::uint32_t u = 1; u + 1 < n; ++u) {
            lie(l, fin(0), avant, debut(u));
            lie(l, fin(u), avant_ou_egal, debut(n - 1));
        }
        QTest::newRow("colonne") << n << l << std::vector<std::uint8_t>{} << "10004 15002";
    }
}

void test_graph_order::a_la_taille() {
    QFETCH(std::uint32_t, unites);
    QFETCH(std::vector<tlien_ordre>, liens);
    QFETCH(std::vector<std::uint8_t>, restreintes);
    QFETCH(QString, attendu);
    tordre o;
    ordonne(o, unites, liens);
    tgraphe g;
    g.construit(o, restreintes, {});
    QCOMPARE(QStringLiteral("%1 %2").arg(g.dernier_sommet() + 1).arg(g.dernier_trait() + 1), attendu);
    // Every edge from a lower column to a higher one; every vertex apart from every other of
    // its column; each status line one chain.
    std::unordered_map<std::int32_t, std::vector<trect>> colonnes;
    for (int i = 0; i <= g.dernier_sommet(); ++i) colonnes[g.sommet(i)->borne(0)->x].push_back(g.sommet(i)->cadre());
    for (auto& [x, cadres] : colonnes) {
        std::sort(cadres.begin(), cadres.end(), [](const trect& a, const trect& b) { return a.top < b.top; });
        for (std::size_t k = 1; k < cadres.size(); ++k) QVERIFY(cadres[k - 1].bottom < cadres[k].top);
        // Placed one below the other in list order, each one step of 10 past the last.
        if (cadres.size() > 1) QVERIFY(cadres[1].top - cadres[0].bottom <= 10);
    }
    for (int i = 0; i <= g.dernier_trait(); ++i)
        QVERIFY(g.trait(i)->depart->borne(0)->x < g.trait(i)->arrivee->borne(0)->x);
    std::int32_t plus_haut = INT32_MAX;
    for (int i = 0; i <= g.dernier_sommet(); ++i) plus_haut = std::min(plus_haut, g.sommet(i)->borne(0)->y);
    QCOMPARE(plus_haut, 100);
    // Every edge written once, with its mark.
    const std::string& s = g.statut();
    std::ptrdiff_t marques = 0;
    for (std::size_t i = s.find(" <"); i != std::string::npos; i = s.find(" <", i + 1)) ++marques;
    QCOMPARE(marques, static_cast<std::ptrdiff_t>(g.dernier_trait() + 1));
}

void test_graph_order::statut_par_les_noms() {
    // Beyond 26 units the status names each endpoint by its unit's name and sign, equal ones
    // joined by "==", one chain per line; a unit without a name by its number.
    std::vector<tlien_ordre> l;
    lie(l, debut(0), avant, debut(1));      // US 1- << US 2-
    lie(l, debut(1), avant, fin(0));        // US 2- << US 1+
    lie(l, fin(0), avant_ou_egal, fin(1));  // US 1+ <= US 2+
    lie(l, debut(0), avant, debut(27));     // US 1- << #28-
    lie(l, debut(2), simultane, debut(3));  // Fosse 3- == Fosse 4-
    lie(l, fin(3), apres, debut(2));        // Fosse 4+ >> Fosse 3-
    std::vector<std::string> noms(28);
    noms[0] = "US 1";
    noms[1] = "US 2";
    noms[2] = "Fosse 3";
    noms[3] = "Fosse 4";
    tordre o;
    ordonne(o, 30, l);
    tgraphe g;
    g.construit(o, {}, noms);
    // Level by level: the chains from US 1- and from the pair, then the ends that no edge
    // reaches (no entry states a unit's start before its end here).
    QCOMPARE(QString::fromStdString(g.statut()), QStringLiteral("US 1- << US 2- << US 1+ <= US 2+\n"
                                                                "US 1- << #28-\n"
                                                                "Fosse 3- == Fosse 4- << Fosse 4+\n"
                                                                "Fosse 3+\n"
                                                                "#28+"));
    // No letters beyond 26 units; the endpoints' indices instead.
    QCOMPARE(QString::fromStdString(g.sommet(0)->borne(0)->nom), QString());
    QCOMPARE(g.sommet(0)->borne(0)->indice, debut(0));
    QCOMPARE(g.sommet(0)->noms(), std::string());
    // Unit 28 restricted: its path joined, the status without it.
    std::vector<std::uint8_t> cache(30, 0);
    cache[27] = 1;
    g.construit(o, cache, noms);
    QCOMPARE(QString::fromStdString(g.statut()), QStringLiteral("US 1- << US 2- << US 1+ <= US 2+\n"
                                                                "Fosse 3- == Fosse 4- << Fosse 4+\n"
                                                                "Fosse 3+"));
}

void test_graph_order::ordre_inutilisable() {
    // A contradictory order, or one never read, gives an empty graph and no status.
    std::vector<tlien_ordre> l;
    lie(l, debut(0), avant, debut(1));
    lie(l, debut(1), avant, debut(0));
    tordre o;
    ordonne(o, 30, l);
    QVERIFY(o.contradictoire());
    tgraphe g;
    g.construit(o, {}, {});
    QCOMPARE(g.dernier_sommet(), -1);
    QCOMPARE(g.statut(), std::string());
    tordre pas_lu;
    pas_lu.recommence(30);
    g.construit(pas_lu, {}, {});
    QCOMPARE(g.dernier_sommet(), -1);
}

void test_graph_order::chronologie_des_lettres() {
    // On letter models the columns at size give the letters' bars, in the same order.
    std::mt19937 alea(62);
    tgrille grille;
    tgraphe g;
    tcolonnes_chronologie colonnes;
    std::vector<std::string> lettres;
    for (char l = 'A'; l <= 'Z'; ++l) lettres.emplace_back(1, l);
    int compares = 0;
    for (int essai = 0; essai < 1500; ++essai) {
        std::vector<std::string> valeurs;
        for (const auto& e : essais::modele_coherent_du_dialogue(alea, 1 + int(alea() % 15), 2 + int(alea() % 20)))
            valeurs.push_back(e.valeur);
        grille.initialise();
        for (int e = 0; e < nb_elements; ++e) grille.restreint(e, alea() % 6 == 0);
        for (const auto& v : valeurs) grille.declare(v);
        if (!grille.conflits().empty()) continue;
        g.vide();
        g.construit(grille);
        colonnes.calcule(g);
        const auto barres = barres_chronologie(g, grille);
        QCOMPARE(colonnes.nb_lignes(), static_cast<std::uint32_t>(barres.size()));
        std::int32_t N = 0;
        for (int i = 0; i <= g.dernier_sommet(); ++i) N = std::max(N, colonne(*g.sommet(i)));
        if (!barres.empty()) QCOMPARE(colonnes.nb_colonnes(), N);
        const auto toutes = colonnes.barres(0, colonnes.nb_lignes());
        for (std::size_t k = 0; k < barres.size(); ++k) {
            QCOMPARE(toutes[k].unite, static_cast<std::uint32_t>(barres[k].element - 'A'));
            QCOMPARE(toutes[k].c1, barres[k].c1);
            QCOMPARE(toutes[k].c2, barres[k].c2);
        }
        // All rows drawn by the letters' names: the letters' chart, call for call.
        canvas_enregistreur des_lettres, a_la_taille;
        dessine_chronologie(des_lettres, &g, &grille, 415, 295);
        dessine_chronologie(a_la_taille, colonnes, lettres, 0, colonnes.nb_lignes(), 415, 295);
        QCOMPARE(appels(a_la_taille), appels(des_lettres));
        ++compares;
    }
    QVERIFY(compares > 1000);
}

void test_graph_order::chronologie_a_la_taille() {
    // A chain of 10,001 units, every third restricted: one row per visible unit in unit order,
    // its bar from its start's column to its end's; a view asks for a range of rows, or the row
    // of a unit.
    std::vector<tlien_ordre> l;
    const std::uint32_t n = 10001;
    for (std::uint32_t u = 0; u + 1 < n; ++u) lie(l, fin(u), avant, debut(u + 1));
    std::vector<std::uint8_t> cache(n, 0);
    for (std::uint32_t u = 0; u < n; u += 3) cache[u] = 1;
    tordre o;
    ordonne(o, n, l);
    tgraphe g;
    g.construit(o, cache, {}, false);
    tcolonnes_chronologie c;
    c.calcule(g);
    QCOMPARE(c.nb_lignes(), n - (n + 2) / 3);
    QCOMPARE(c.nb_colonnes(), static_cast<std::int32_t>(2 * n + 1));
    const auto quelques = c.barres(1000, 3);
    QCOMPARE(quelques.size(), std::size_t{3});
    // Row 1000: the 1000th unit not a multiple of 3, 1501; its start at level 3003.
    QCOMPARE(quelques[0].unite, 1501U);
    QCOMPARE(quelques[0].c1, 3004);
    QCOMPARE(quelques[0].c2, 3005);
    QCOMPARE(c.ligne_de(1501), 1000U);
    QCOMPARE(c.ligne_de(1500), tcolonnes_chronologie::aucune_ligne);
    QCOMPARE(c.barres(c.nb_lignes() - 1, 10).size(), std::size_t{1});
    QVERIFY(c.barres(c.nb_lignes(), 10).empty());
    // Those three rows drawn alone: the columns of the whole chart, a row height of a quarter, the
    // unit's name or its number.
    std::vector<std::string> noms(1502);
    noms[1501] = "US 1502";
    canvas_enregistreur dessin;
    dessine_chronologie(dessin, c, noms, 1000, 3, 200 * 20003, 400);
    const auto barres = dessin.de_type(operation::rectangle);
    QCOMPARE(barres.size(), std::size_t{3});
    QCOMPARE(barres[0].args, (std::vector<std::int32_t>{3003 * 200, 100 - 10, 3004 * 200, 100 + 10}));
    const auto textes = dessin.de_type(operation::ecrit);
    QCOMPARE(textes.size(), std::size_t{3});
    QCOMPARE(textes[0].texte, std::string("US 1502"));
    QCOMPARE(textes[1].texte, std::string("#1503"));
    canvas_enregistreur au_dela;
    dessine_chronologie(au_dela, c, noms, c.nb_lignes(), 3, 400, 400);
    QVERIFY(au_dela.de_type(operation::rectangle).empty());
    // A graph of fewer than two edges has a blank chart.
    std::vector<tlien_ordre> un;
    lie(un, debut(0), simultane, debut(1));
    lie(un, fin(0), simultane, fin(1));
    ordonne(o, 30, un);
    g.construit(o, {}, {});
    c.calcule(g);
    QCOMPARE(c.nb_lignes(), 0U);
}

QTEST_GUILESS_MAIN(test_graph_order)
#include "test_graph_order.moc"

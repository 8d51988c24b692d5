// The model's data in and out, below the window: element names in the model file, relation
// tables read as models (on random consistent tables, with the rate of replays without any
// record), the CSV round trip of dialog models, and the redundant entries against a plain closure.
#include <QtTest>
#include <random>
#include "engine/diagnostic.h"
#include "engine/rejeu.h"
#include "model/fichier_modele.h"
#include "model/modele.h"
#include "model/table_relations.h"
#include "modeles_dialogue.h"
#include "views/echanges.h"

using namespace virol;

namespace {

// Checks the exchange code by setting it against small independent models kept here. Random tables
// are drawn from integer intervals, so the relations in them can all hold at once; they are
// imported, replayed into a tgrille, and each row is then looked up in that matrix through the
// endpoint meanings given by sens. Redundant entries are judged by ferme, a closure of its own
// over the same 52 endpoint indices, in which an element's end is even and its start odd.
// Generators are seeded with constants, and each test builds its own models and files, so no state
// passes from one test to the next.
QByteArray lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so each call replaces the whole file. A failing QVERIFY here
// marks the test as failed but returns only from this helper; the caller goes on.
void ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// ---- a plain closure, written apart from the engine's ----

// 0 nothing, 1 before or with, 2 strictly before; [p][q] over the 52 endpoint indices.
using tfermee = std::array<std::array<int, nb_bornes>, nb_bornes>;

struct tlecture_simple {
    tfermee f{};
    // One bit per element, bit 0 for A. It is kept apart from f because f holds start before end
    // for all elements, used or not.
    std::uint32_t utilises = 0;
    bool contradictoire = false;
};

tlecture_simple ferme(const std::vector<std::string>& valeurs) {
    tlecture_simple r;
    // Every element's start (2x+1) is strictly before its end (2x). Chains need this arc: A+<<B-
    // and B+<<C- give A+<<C- only by passing through B-<<B+.
    for (int x = 0; x < nb_elements; ++x) r.f[2 * x + 1][2 * x] = 2;
    for (const std::string& v : valeurs)
        for (const triplet_declaration& t : decoupe(v)) {
            if (!est_borne(t.p) || !est_borne(t.q)) continue;
            const int p = indice_de_borne(t.p), q = indice_de_borne(t.q);
            const bool pose = t.code == avant || t.code == apres || t.code == simultane || t.code == avant_ou_egal ||
                              t.code == apres_ou_egal || t.code == indetermine;
            // An element counts as used even when the entry adds no arc, as with an undetermined
            // relation or C-<<C+. This must stay ahead of the same-element test below, which would
            // skip the latter.
            if (pose) r.utilises |= (1u << (p / 2)) | (1u << (q / 2));
            if (p / 2 == q / 2) continue;
            // Taking the maximum makes the result independent of entry order: A-<=B- read after
            // A-<<B- leaves the arc at 2.
            auto monte = [&](int a, int b, int c) { r.f[a][b] = std::max(r.f[a][b], c); };
            if (t.code == avant) monte(p, q, 2);
            if (t.code == apres) monte(q, p, 2);
            if (t.code == avant_ou_egal) monte(p, q, 1);
            if (t.code == apres_ou_egal) monte(q, p, 1);
            // Two weak arcs, one each way, stand for equality. They form a cycle of 1s, which must
            // not be taken for a contradiction.
            if (t.code == simultane) monte(p, q, 1), monte(q, p, 1);
        }
    // Warshall's closure: k, the intermediate endpoint, has to be the outermost loop. A path is as
    // strict as its strictest arc, so A-<=B- (1) followed by B-<<C- (2) gives 2 from A- to C-.
    for (int k = 0; k < nb_bornes; ++k)
        for (int i = 0; i < nb_bornes; ++i)
            if (r.f[i][k])
                for (int j = 0; j < nb_bornes; ++j)
                    if (r.f[k][j]) r.f[i][j] = std::max({r.f[i][j], r.f[i][k], r.f[k][j]});
    // A 2 on the diagonal means an endpoint strictly before itself. A 1 there comes from
    // equalities alone: A-==B- gives f[1][3] = f[3][1] = 1, hence f[1][1] = 1.
    for (int i = 0; i < nb_bornes; ++i) r.contradictoire = r.contradictoire || r.f[i][i] == 2;
    return r;
}

// Order is kept and empty values are not dropped, so the value at index k still belongs to entry k
// + 1, the number used by the redundancy tests.
std::vector<std::string> valeurs_de(const std::vector<tentree_modele>& e) {
    std::vector<std::string> v;
    v.reserve(e.size());
    for (const auto& x : e) v.push_back(x.valeur);
    return v;
}

// ---- random consistent tables ----

struct tintervalle {
    // Drawn with debut < fin; the case analysis in relations_vraies counts on intervals that are
    // never empty.
    int debut, fin;
};

// The relations true of x and y: Allen's one, and those of the stratigraphic four that hold.
QStringList relations_vraies(tintervalle x, tintervalle y) {
    QStringList r;
    const int a = x.debut, b = x.fin, c = y.debut, d = y.fin;
    // The order of the branches matters. Disjoint and touching intervals go first, and equality
    // comes before the shared start or shared end, which it would also satisfy. For x = [2,5] and
    // y = [2,7] the result is "starts", then "contemporary" below.
    if (b < c)
        r << "before";
    else if (d < a)
        r << "after";
    else if (b == c)
        r << "meets";
    else if (d == a)
        r << "met-by";
    else if (a == c && b == d)
        r << "equals";
    else if (a == c)
        r << (b < d ? "starts" : "started-by");
    else if (b == d)
        r << (a > c ? "finishes" : "finished-by");
    else if (c < a && b < d)
        r << "during";
    else if (a < c && d < b)
        r << "contains";
    else
        r << (a < c ? "overlaps" : "overlapped-by");
    // Touching is enough for above and below, while contemporary needs a real overlap. So x =
    // [1,3] and y = [3,6] give "meets" and "below", and each pair ends up with two relations, or
    // three when the intervals are equal.
    if (d <= a) r << "above";
    if (b <= c) r << "below";
    if (a == c && b == d) r << "sameas";
    if (a < d && c < b) r << "contemporary";
    return r;
}

// What a row means, endpoint by endpoint: (x or y, start?, code, x or y, start?).
struct tsens {
    // 0 is the row's x and 1 its y; the same holds for v.
    int u;
    bool du;
    code_relation c;
    int v;
    bool dv;
};
// All the listed conditions must hold together. The order of an element's own start and end is
// left out: "during" states only that y starts before x and that x ends before y. A relation name
// absent from the map makes at() throw.
std::vector<tsens> sens(const QString& rel) {
    const code_relation L = avant, E = simultane, W = avant_ou_egal;
    const std::map<QString, std::vector<tsens>> t{
        {"before", {{0, false, L, 1, true}}},
        {"after", {{1, false, L, 0, true}}},
        {"meets", {{0, false, E, 1, true}}},
        {"met-by", {{1, false, E, 0, true}}},
        {"overlaps", {{0, true, L, 1, true}, {1, true, L, 0, false}, {0, false, L, 1, false}}},
        {"overlapped-by", {{1, true, L, 0, true}, {0, true, L, 1, false}, {1, false, L, 0, false}}},
        {"starts", {{0, true, E, 1, true}, {0, false, L, 1, false}}},
        {"started-by", {{0, true, E, 1, true}, {1, false, L, 0, false}}},
        {"during", {{1, true, L, 0, true}, {0, false, L, 1, false}}},
        {"contains", {{0, true, L, 1, true}, {1, false, L, 0, false}}},
        {"finishes", {{0, false, E, 1, false}, {1, true, L, 0, true}}},
        {"finished-by", {{0, false, E, 1, false}, {0, true, L, 1, true}}},
        {"equals", {{0, true, E, 1, true}, {0, false, E, 1, false}}},
        {"sameas", {{0, true, E, 1, true}, {0, false, E, 1, false}}},
        {"above", {{1, false, W, 0, true}}},
        {"below", {{0, false, W, 1, true}}},
        {"contemporary", {{0, true, L, 1, false}, {1, true, L, 0, false}}},
    };
    return t.at(rel);
}

struct ttable_essai {
    QByteArray csv;
    struct tligne {
        int x, y;
        QString relation;
    };
    // The same rows as csv, in the same order, with x and y as indices into unites.
    std::vector<tligne> lignes;
    std::vector<QString> unites;
};

ttable_essai table_au_hasard(std::mt19937& alea) {
    ttable_essai t;
    // From 2 to 26 units: at least two so that the search for y different from x can end, at most
    // 26 so that each unit can have its own letter.
    const int n = 2 + static_cast<int>(alea() % 25);
    const int lignes = 1 + static_cast<int>(alea() % 80);
    const bool lettres = alea() % 4 == 0;
    const bool stratigraphique = alea() % 2 == 0;
    std::vector<tintervalle> iv;
    for (int i = 0; i < n; ++i) {
        // Starts from 0 to 11 and lengths from 1 to 5 make shared endpoints frequent, so the
        // relations built on equality get drawn too.
        const int d = static_cast<int>(alea() % 12);
        iv.push_back({d, d + 1 + static_cast<int>(alea() % 5)});
        // 7 and 26 have no common factor, so the letters stay distinct for all 26 values of i.
        // They run A, H, O, V, C, out of alphabetical order, which separates numbering by letter
        // from numbering by first appearance. The other names carry a non-ASCII letter through
        // UTF-8.
        t.unites.push_back(lettres ? QString(QChar('A' + (i * 7) % 26)) : QStringLiteral("Couche é%1").arg(i));
    }
    const char sep = alea() % 2 ? ',' : ';';
    t.csv = QByteArray("x") + sep + "relation" + sep + "y\n";
    for (int k = 0; k < lignes; ++k) {
        const int x = static_cast<int>(alea() % static_cast<unsigned>(n));
        int y = x;
        while (y == x) y = static_cast<int>(alea() % static_cast<unsigned>(n));
        const QStringList vraies = relations_vraies(iv[static_cast<std::size_t>(x)], iv[static_cast<std::size_t>(y)]);
        // Half the tables prefer the stratigraphic relations, the weak ones above all.
        QString rel = vraies[static_cast<int>(alea() % static_cast<unsigned>(vraies.size()))];
        // Index 0 is the Allen relation, so this picks one of the others. With two relations it is
        // the second; with three, for equal intervals, "sameas" is taken two times in three and
        // "contemporary" otherwise.
        if (stratigraphique && vraies.size() > 1) rel = vraies[vraies.size() > 2 && alea() % 3 ? 1 : vraies.size() - 1];
        t.lignes.push_back({x, y, rel});
        t.csv += t.unites[static_cast<std::size_t>(x)].toUtf8() + sep + rel.toUtf8() + sep +
                 t.unites[static_cast<std::size_t>(y)].toUtf8() + "\n";
    }
    return t;
}

// Searches by brute force: each variant of the entry's pattern is read with all 650 ordered pairs
// of distinct letters, and both the declaration and the labels must match.
bool est_variante(const tentree_modele& e) {
    const auto& vs = variantes(e.patron.numero);
    const std::string l = e.patron.libelles;
    for (const std::string& v : vs)
        for (char a = 'A'; a <= 'Z'; ++a)
            for (char b = 'A'; b <= 'Z'; ++b)
                if (a != b) {
                    const tvariante_lue lue = lit_variante(v, a, b);
                    if (lue.declaration == e.valeur && lue.libelles == l) return true;
                }
    return false;
}

// Adds the omitted conflicts to the listed ones, so that zero means none at all. The grid is
// filled by the replay and stays with the caller, who reads relations from it afterwards.
std::size_t records(const std::vector<tentree_modele>& e, tgrille& g) {
    const tbilan_rejeu b = rejoue(g, valeurs_de(e), {});
    return b.conflits.size() + b.conflits_omis;
}

}  // namespace

class test_exchanges : public QObject {
    Q_OBJECT

private slots:
    // Names go in [Elements] as UTF-8, one key per named letter; [Modele] and other sections are
    // written as before, and a save without names leaves the section alone.
    void noms_dans_le_fichier() {
        QTemporaryDir d;
        const QString f = d.filePath("m.mod");
        // Z=ancien is there to disappear: a save with names replaces the whole [Elements] section,
        // while [Autre] has to survive.
        ecrit(f, "[Autre]\r\ncle=1\r\n[Elements]\r\nZ=ancien\r\n");
        tnoms_elements noms;
        noms[0] = "Règne d'Ælfred";
        // A line break inside a value would split the key's line, so it is expected back as a
        // space, with the outer spaces trimmed.
        noms[2] = "  Couche\n12 ";
        const std::vector<tentree_modele> entrees{{"A-<<C-", {20, "AACC"}}};
        enregistre_modele(f.toStdString(), entrees, &noms);
        QCOMPARE(lit(f), QByteArray("[Autre]\r\ncle=1\r\n[Modele]\r\nPatron 0 numero=20\r\nPatron 0 libelles=AACC\r\n"
                                    "Patron 0 valeur=A-<<C-\r\n[Elements]\r\nA=Règne d'Ælfred\r\nC=Couche 12\r\n"));
        tnoms_elements relus;
        QCOMPARE(charge_modele(f.toStdString(), &relus).size(), std::size_t{1});
        QCOMPARE(relus[0], noms[0]);
        QCOMPARE(relus[2], std::string("Couche 12"));
        QCOMPARE(relus[25], std::string());

        // An older save keeps the names; a hand-edited file: lower-case keys, Latin-1 bytes,
        // keys that are no letter, a UTF-8 mark, an indented header.
        enregistre_modele(f.toStdString(), entrees);
        QVERIFY(lit(f).contains("cle=1\r\n[Elements]\r\nA=Règne d'Ælfred\r\nC=Couche 12\r\n[Modele]\r\n"));
        // b and B name the same element and the first one wins. C=z lies in another section, so C
        // must come back empty although relus still holds "Couche 12" from the previous load.
        ecrit(f, "\xef\xbb\xbf[Modele]\nPatron 0 numero=1\n  [elements]\nb=R\xe8gne\nAB=x\n1=y\nB=second\n[Z]\nC=z\n");
        QCOMPARE(charge_modele(f.toStdString(), &relus).size(), std::size_t{1});
        QCOMPARE(relus[1], std::string("Règne"));
        QCOMPARE(relus[2], std::string());

        // The document: names are an edit, come back with the file, and go with a new model.
        tmodele m;
        m.ajoute_entree(entrees[0]);
        // Clears the flag raised by building the model, so that the check below sees the effect of
        // fixe_noms alone.
        m.fixe_modifie(false);
        m.fixe_noms(noms);
        QVERIFY(m.modifie());
        m.ecrit(f.toStdString());
        // Emptying the model first ensures that the names checked after lit come from the file.
        m.vide();
        QCOMPARE(m.nom(0), std::string());
        m.lit(f.toStdString());
        QCOMPARE(m.nom(0), noms[0]);
        QCOMPARE(m.nom(2), std::string("Couche 12"));
        QVERIFY(!m.modifie());
    }

    // What a tooltip or a legend says of the elements a text names.
    void legende() {
        tnoms_elements noms;
        noms[0] = "Règne";
        noms[2] = "Fosse";
        // Names follow the order of first appearance in the text, once each. B has no name and
        // gets no line.
        QCOMPARE(legende_noms(noms, "C-<<A+  B-<<A-"), std::string("C : Fosse\nA : Règne"));
        QCOMPARE(legende_noms(noms, "B-"), std::string());
        QCOMPARE(legende_noms(noms, "Patron n°3 : A A+"), std::string("A : Règne"));
    }

    // Random consistent tables: no contradiction, every row's meaning in the matrix, entries
    // the labelling dialog could have made, and almost always a replay without any record.
    void tables_coherentes() {
        // The constant seed makes a failing table come back on the next run. Plain remainders are
        // used rather than the standard distributions, whose results differ between library
        // implementations.
        std::mt19937 alea(2412);
        const int nombre = 2000;
        int sans_enregistrement = 0;
        for (int i = 0; i < nombre; ++i) {
            const ttable_essai t = table_au_hasard(alea);
            const ttable_importee r = importe_table(t.csv.toStdString());
            QVERIFY(!diagnostique(valeurs_de(r.entrees)).contradictoire);
            for (const tentree_modele& e : r.entrees) QVERIFY2(est_variante(e), e.valeur.c_str());
            tgrille g;
            if (records(r.entrees, g) == 0)
                ++sans_enregistrement;
            else
                qInfo("replayed with a record:\n%s", t.csv.constData());
            // Units are elements in order of first appearance, unless all are letters.
            std::map<QString, int> element;
            for (const auto& l : t.lignes)
                for (const int u : {l.x, l.y}) {
                    const QString& nom = t.unites[static_cast<std::size_t>(u)];
                    if (element.count(nom)) continue;
                    // The size has to be read before element[nom] inserts the new key: the first
                    // unit met gets 0, the second 1. A one-letter unit takes its letter's own
                    // index and is expected to have no name.
                    const int e = nom.size() == 1 ? nom[0].unicode() - 'A' : static_cast<int>(element.size());
                    element[nom] = e;
                    QCOMPARE(QString::fromStdString(r.noms[static_cast<std::size_t>(e)]),
                             nom.size() == 1 ? QString() : nom);
                }
            for (const auto& l : t.lignes) {
                const int ex = element[t.unites[static_cast<std::size_t>(l.x)]];
                const int ey = element[t.unites[static_cast<std::size_t>(l.y)]];
                for (const tsens& s : sens(l.relation)) {
                    // Same indexing as in ferme: for x read as element C (2), its start is 5 and
                    // its end 4.
                    const int p = 2 * (s.u ? ey : ex) + (s.du ? 1 : 0), q = 2 * (s.v ? ey : ex) + (s.dv ? 1 : 0);
                    const code_relation c = g.case_(p, q);
                    const bool tient =
                        s.c == avant_ou_egal ? (c == avant || c == simultane || c == avant_ou_egal) : c == s.c;
                    QVERIFY2(tient, qPrintable(t.csv));
                }
            }
        }
        qInfo("random consistent tables replayed without any record: %d of %d (%.2f %%)", sans_enregistrement, nombre,
              100.0 * sans_enregistrement / nombre);
        // With 2000 tables the threshold is 1980, so up to 20 may replay with a record.
        QVERIFY(sans_enregistrement >= nombre * 99 / 100);
    }

    // A dialog model out as CSV and in again: the same relations, the same names, no record.
    void aller_retour_csv() {
        std::mt19937 alea(7);
        int essais = 0;
        while (essais < 200) {
            tmodele m;
            for (const tentree_modele& e : essais::modele_coherent_du_dialogue(alea, 1 + static_cast<int>(alea() % 30),
                                                                               2 + static_cast<int>(alea() % 10)))
                m.ajoute_entree(e);
            tnoms_elements noms;
            // A comma, quotes and non-ASCII letters in one name: it survives only if the CSV text
            // is quoted on the way out and unquoted on the way in.
            noms[0] = "Règne, \"d'Ælfred\"";
            noms[3] = "Couche 12";
            m.fixe_noms(noms);
            // A model that already conflicts is dropped before essais is counted, so 200 usable
            // models are really tried.
            if (!m.reconstruit().conflits.empty()) continue;
            ++essais;
            const ttable_importee t = importe_table(texte_csv(m));
            tmodele relu;
            relu.remplace(t.entrees, t.noms);
            QVERIFY(relu.reconstruit().conflits.empty());
            // Imported content counts as unsaved work tied to no file.
            QVERIFY(relu.modifie());
            QVERIFY(relu.fichier_courant().empty());
            for (int p = 0; p < nb_bornes; ++p)
                for (int q = 0; q < nb_bornes; ++q) QCOMPARE(relu.grille().case_(p, q), m.grille().case_(p, q));
            for (int e = 0; e < nb_elements; ++e)
                if (m.grille().utilise(e)) QCOMPARE(relu.nom(e), m.nom(e));
        }
    }

    // French names, case, accents and separators; endpoint rows; the separator from the header.
    void vocabulaire_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("relations");  // what the matrix must hold, space-separated
        // The header puts Y first, so the row reads "a after b", which gives B+<<A-. A+>>B+ then
        // follows because A- is before A+.
        QTest::newRow("french") << QByteArray("Y;RELATION;X\nb;Après;a\n") << "B+<<A- A+>>B+";
        QTest::newRow("separators") << QByteArray("x,relation,y\na,Met_By,b\n") << "A-==B+";
        QTest::newRow("no accent") << QByteArray("x,relation,y\na,rencontre par,b\n") << "A-==B+";
        // The second row leaves x_name empty for A, and this must not erase the name Fosse given
        // by the first.
        QTest::newRow("endpoints") << QByteArray("x,relation,y,x_name\nA-,<=,B+,Fosse\nA+,>>,A-,\n") << "A-<=B+";
        // The quoted comma belongs to the name and the doubled quote stands for one, so the units
        // are a, b and c" and they become A and B.
        QTest::newRow("quoted") << QByteArray("\"x\",\"relation\",\"y\"\r\n\"a, b\",\"before\",\"c\"\"\"\r\n")
                                << "A+<<B-";
        QTest::newRow("contemporary") << QByteArray("x,relation,y\na,contemporain,b\n") << "A-<<B+ B-<<A+";
    }
    void vocabulaire() {
        QFETCH(QByteArray, table);
        QFETCH(QString, relations);
        const ttable_importee t = importe_table(table.toStdString());
        tgrille g;
        QCOMPARE(records(t.entrees, g), std::size_t{0});
        for (const QString& r : relations.split(' ')) {
            // Each expected relation is six characters: for "B+<<A-", endpoint B+, mark << and
            // endpoint A-.
            const std::string s = r.toStdString();
            QCOMPARE(marque_de_code(g.relation(s.substr(0, 2), s.substr(4, 2))), s.substr(2, 2));
        }
        if (table.contains("Fosse")) QCOMPARE(t.noms[0], std::string("Fosse"));
        if (table.contains("\"a, b\"")) QCOMPARE(t.noms[1], std::string("c\""));
    }

    // Redundant entries against a plain closure: removing them all keeps every relation and the
    // elements used, and every entry kept is needed; none for contradictory entries.
    void redondances_data() {
        QTest::addColumn<QStringList>("valeurs");
        // Entry numbers from 1, separated by spaces. An empty string means no redundant entry, and
        // "null" means no result at all, as for contradictory entries.
        QTest::addColumn<QString>("attendu");
        QTest::newRow("repeated") << QStringList{"A-<<B-", "A-<<B-"} << "2";
        // Entries 1 and 3 give A- << A+ << B- << B+ << C- once each element's own order is added,
        // so entry 2 says nothing new.
        QTest::newRow("implied by a chain") << QStringList{"A+<<B-", "A-<<C-", "B+<<C-"} << "2";
        QTest::newRow("weak under strict") << QStringList{"A-<=B-", "A-<<B-"} << "1";
        // Entry 3 repeats an element's built-in order, and entry 1 already uses A.
        QTest::newRow("nothing stated") << QStringList{"A-<<B-", "", "A-<<A+"} << "2 3";
        QTest::newRow("an element's only entry stays") << QStringList{"C-<<C+", "A-<<B-"} << "";
        QTest::newRow("undetermined stays") << QStringList{"A-??B-", "A-??B-"} << "";
        QTest::newRow("contradictory") << QStringList{"A-<<B-", "B-<<A-", "A-<<B-"} << "null";
    }
    void redondances() {
        QFETCH(QStringList, valeurs);
        QFETCH(QString, attendu);
        std::vector<std::string> v;
        for (const QString& s : valeurs) v.push_back(s.toStdString());
        const auto r = entrees_redondantes(v);
        QStringList obtenu;
        if (r)
            for (int e : *r) obtenu << QString::number(e);
        QCOMPARE(r ? obtenu.join(' ') : QStringLiteral("null"), attendu);
    }

    void redondances_au_hasard() {
        std::mt19937 alea(325);
        for (int i = 0; i < 600; ++i) {
            // Two to six letters keep the models dense, so entries often bear on the same
            // elements.
            const int lettres = 2 + static_cast<int>(alea() % 5);
            const auto entrees =
                i % 2 ? essais::modele_du_dialogue(alea, 1 + static_cast<int>(alea() % 12), lettres)
                      : essais::modele_coherent_du_dialogue(alea, 1 + static_cast<int>(alea() % 25), lettres);
            const std::vector<std::string> v = valeurs_de(entrees);
            const tlecture_simple tout = ferme(v);
            const auto r = entrees_redondantes(v);
            QCOMPARE(!r.has_value(), tout.contradictoire);
            if (!r) continue;
            // The binary searches below require this order.
            QVERIFY(std::is_sorted(r->begin(), r->end()));
            std::vector<std::string> gardees;
            std::vector<int> numeros;
            for (std::size_t k = 0; k < v.size(); ++k)
                if (!std::binary_search(r->begin(), r->end(), static_cast<int>(k) + 1)) {
                    gardees.push_back(v[k]);
                    numeros.push_back(static_cast<int>(k) + 1);
                }
            // All the redundant entries are removed together, since two copies of A-<<B- are each
            // implied by the other and dropping both would lose the relation.
            const tlecture_simple reste = ferme(gardees);
            QVERIFY(reste.f == tout.f);
            QCOMPARE(reste.utilises, tout.utilises);
            // Takes out each kept entry in turn. Either the closure or the set of used elements
            // must change; the second catches C-<<C+, which adds no arc but may be C's only
            // mention.
            for (std::size_t k = 0; k < gardees.size(); ++k) {
                std::vector<std::string> sans = gardees;
                sans.erase(sans.begin() + static_cast<std::ptrdiff_t>(k));
                const tlecture_simple s = ferme(sans);
                QVERIFY2(s.f != tout.f || s.utilises != tout.utilises, qPrintable(QString::number(numeros[k])));
            }
            // The matrix of a model that replays without any record keeps every relation.
            tgrille avant_g, apres_g;
            // Only models that replay without conflict are compared from here on.
            if (!rejoue(avant_g, v, {}).conflits.empty()) continue;
            rejoue(apres_g, gardees, {});
            // Compares the cells where the closure holds a relation. The diagonal is skipped
            // because equalities can leave a 1 there.
            for (int p = 0; p < nb_bornes; ++p)
                for (int q = 0; q < nb_bornes; ++q)
                    if (p != q && tout.f[p][q]) QCOMPARE(apres_g.case_(p, q), avant_g.case_(p, q));
        }
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(test_exchanges)
#include "test_exchanges.moc"

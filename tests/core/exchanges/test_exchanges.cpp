// The model's data in and out, below the window: element names in the model file, relation
// tables read as models (on random consistent tables, with the rate of replays without any
// record), the CSV round trip of dialog models, and the redundant entries against a plain closure.
#include <QtTest>
#include <random>
#include "engine/diagnostic.h"
#include "engine/rejeu.h"
#include "exchange/echanges.h"
#include "model/fichier_modele.h"
#include "model/modele.h"
#include "model/table_relations.h"
#include "modeles_dialogue.h"
#include "platform/fichier_ini.h"

using namespace virol;

namespace {

// A file that cannot be opened reads as empty bytes, so the comparison in the calling test reports
// the failure and not this helper.
QByteArray lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. A failed QVERIFY here leaves this helper alone: the test is
// marked failed, but the caller goes on. The bytes are flushed when f is destroyed at the return,
// so the caller can read the file at once.
void ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// ---- a plain closure, written apart from the engine's ----

// 0 nothing, 1 before or with, 2 strictly before; [p][q] over the 52 endpoint indices.
using tfermee = std::array<std::array<int, nb_bornes>, nb_bornes>;

// What the plain closure gives back: f uses the 0, 1, 2 scale above, bit e of utilises is set when
// some entry names element e, and contradictoire is read off the diagonal of f.
struct tlecture_simple {
    tfermee f{};
    std::uint32_t utilises = 0;
    bool contradictoire = false;
};

// Seeds the matrix with each element's own start and end, raises cells from the declarations,
// closes it transitively, then looks for an endpoint strictly before itself. The redundancy tests
// hold entrees_redondantes against this result.
tlecture_simple ferme(const std::vector<std::string>& valeurs) {
    tlecture_simple r;
    // Element x has its end at index 2x and its start at 2x + 1, so A+ is 0, A- is 1 and B- is 3.
    // Each start is set strictly before its end, for unused elements too, so f is never all zeros.
    for (int x = 0; x < nb_elements; ++x) r.f[2 * x + 1][2 * x] = 2;
    for (const std::string& v : valeurs)
        for (const triplet_declaration& t : decoupe(v)) {
            // indice_de_borne is called only on text that est_borne accepts; a triplet with
            // anything else on either side adds nothing here, not even a used element.
            if (!est_borne(t.p) || !est_borne(t.q)) continue;
            const int p = indice_de_borne(t.p), q = indice_de_borne(t.q);
            // An undetermined relation counts as a use of its two elements, although none of the
            // lines below gives it an order. Such an entry can therefore change utilises while f
            // stays the same.
            const bool pose = t.code == avant || t.code == apres || t.code == simultane || t.code == avant_ou_egal ||
                              t.code == apres_ou_egal || t.code == indetermine;
            // Halving an endpoint index gives its element: A-<<C- has p = 1 and q = 5, which sets
            // bits 0 and 2.
            if (pose) r.utilises |= (1u << (p / 2)) | (1u << (q / 2));
            // A relation between the two ends of one element adds no order, since the seeding
            // already gave it. The test comes after the bits are set, so C-<<C+ still counts as a
            // use of C.
            if (p / 2 == q / 2) continue;
            // Raises a cell and never lowers it, so the order of the entries does not matter:
            // A-<=B- after A-<<B- leaves 2.
            auto monte = [&](int a, int b, int c) { r.f[a][b] = std::max(r.f[a][b], c); };
            if (t.code == avant) monte(p, q, 2);
            if (t.code == apres) monte(q, p, 2);
            if (t.code == avant_ou_egal) monte(p, q, 1);
            if (t.code == apres_ou_egal) monte(q, p, 1);
            // Equality is a weak order in both directions. The loop it makes gives 1 on the
            // diagonal, which is no contradiction.
            if (t.code == simultane) monte(p, q, 1), monte(q, p, 1);
        }
    // Warshall's closure, where the intermediate endpoint k must be the outermost loop for one
    // pass to be enough. A path is as strong as its strongest step: i before or with k (1) and k
    // strictly before j (2) give i strictly before j (2). A zero on either step means there is no
    // path through k.
    for (int k = 0; k < nb_bornes; ++k)
        for (int i = 0; i < nb_bornes; ++i)
            if (r.f[i][k])
                for (int j = 0; j < nb_bornes; ++j)
                    if (r.f[k][j]) r.f[i][j] = std::max({r.f[i][j], r.f[i][k], r.f[k][j]});
    // Only 2 on the diagonal is a contradiction, an endpoint strictly before itself. A value of 1
    // comes from endpoints that are equal.
    for (int i = 0; i < nb_bornes; ++i) r.contradictoire = r.contradictoire || r.f[i][i] == 2;
    return r;
}

// Keeps the order of the entries, so position k here is entry number k + 1 in what
// entrees_redondantes returns.
std::vector<std::string> valeurs_de(const std::vector<tentree_modele>& e) {
    std::vector<std::string> v;
    v.reserve(e.size());
    for (const auto& x : e) v.push_back(x.valeur);
    return v;
}

// ---- random consistent tables ----

struct tintervalle {
    // relations_vraies counts on debut < fin; table_au_hasard makes every interval at least 1
    // long.
    int debut, fin;
};

// The relations true of x and y: Allen's one, and those of the stratigraphic four that hold.
QStringList relations_vraies(tintervalle x, tintervalle y) {
    // The Allen relation comes first and there is exactly one. The stratigraphic ones follow, so
    // the list has two names, or three when the intervals are equal: equals, sameas, contemporary.
    // The choice made in table_au_hasard relies on that order.
    QStringList r;
    // x runs from a to b and y from c to d. With x = 3..5 and y = 5..8, b == c gives "meets", and
    // b <= c then adds "below". The tests go from disjoint to touching to shared ends, so the last
    // branches need only strict comparisons.
    const int a = x.debut, b = x.fin, c = y.debut, d = y.fin;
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
    // Touching intervals count as above or below, as in "met-by" and "meets", whereas
    // "contemporary" needs a real overlap. Exactly one of above, below and contemporary holds for
    // any pair.
    if (d <= a) r << "above";
    if (b <= c) r << "below";
    if (a == c && b == d) r << "sameas";
    if (a < d && c < b) r << "contemporary";
    return r;
}

// What a row means, endpoint by endpoint: (x or y, start?, code, x or y, start?).
struct tsens {
    // 0 stands for the row's x and 1 for its y, here and in v; du and dv are true for a start and
    // false for an end.
    int u;
    bool du;
    code_relation c;
    int v;
    bool dv;
};
// The expected meaning of each relation, stated apart from the importer so that the two can
// disagree. "overlaps" reads: x starts before y starts, y starts before x ends, x ends before y
// ends. A relation not listed makes at() throw, so a name added to relations_vraies needs its row
// here.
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

// The same table twice: as the bytes given to importe_table, and as rows whose x and y are indices
// into unites, from which the test works out what to expect.
struct ttable_essai {
    QByteArray csv;
    struct tligne {
        int x, y;
        QString relation;
    };
    std::vector<tligne> lignes;
    std::vector<QString> unites;
};

// Gives each unit an interval first, then writes only relations that are true of those intervals.
// The table is thus consistent by construction, however many rows it has and however often a pair
// comes back. The sequence of draws fixes the table for a seed, so one more or one fewer changes
// every table after it.
ttable_essai table_au_hasard(std::mt19937& alea) {
    ttable_essai t;
    // From 2 to 26 units: two at least, or the draw of a different y below would never end, and 26
    // at most, one for each letter.
    const int n = 2 + static_cast<int>(alea() % 25);
    const int lignes = 1 + static_cast<int>(alea() % 80);
    const bool lettres = alea() % 4 == 0;
    const bool stratigraphique = alea() % 2 == 0;
    std::vector<tintervalle> iv;
    for (int i = 0; i < n; ++i) {
        // Starts lie in 0..11 and lengths in 1..5, so the latest end is 16. So small a range makes
        // shared endpoints frequent, and with them meets, starts, finishes and equals.
        const int d = static_cast<int>(alea() % 12);
        iv.push_back({d, d + 1 + static_cast<int>(alea() % 5)});
        // 7 and 26 have no common factor, so the 26 values of i give 26 different letters: A, H,
        // O, V, C and so on. The other form of name carries a blank and an accent through the CSV.
        t.unites.push_back(lettres ? QString(QChar('A' + (i * 7) % 26)) : QStringLiteral("Couche é%1").arg(i));
    }
    const char sep = alea() % 2 ? ',' : ';';
    t.csv = QByteArray("x") + sep + "relation" + sep + "y\n";
    for (int k = 0; k < lignes; ++k) {
        const int x = static_cast<int>(alea() % static_cast<unsigned>(n));
        int y = x;
        while (y == x) y = static_cast<int>(alea() % static_cast<unsigned>(n));
        // Never empty, since one Allen relation always holds, so the modulo below cannot divide by
        // zero.
        const QStringList vraies = relations_vraies(iv[static_cast<std::size_t>(x)], iv[static_cast<std::size_t>(y)]);
        // Half the tables prefer the stratigraphic relations, the weak ones above all.
        QString rel = vraies[static_cast<int>(alea() % static_cast<unsigned>(vraies.size()))];
        // With three names, two draws in three take index 1, "sameas", and the others take the
        // last, "contemporary". With two names the last is taken, which is the stratigraphic one.
        // No Allen name is therefore left in these tables.
        if (stratigraphique && vraies.size() > 1) rel = vraies[vraies.size() > 2 && alea() % 3 ? 1 : vraies.size() - 1];
        t.lignes.push_back({x, y, rel});
        t.csv += t.unites[static_cast<std::size_t>(x)].toUtf8() + sep + rel.toUtf8() + sep +
                 t.unites[static_cast<std::size_t>(y)].toUtf8() + "\n";
    }
    return t;
}

// Tries every variant of the entry's pattern on each ordered pair of different letters, and asks
// that the declaration and the labels both match. An entry with the right relation under the wrong
// labels is refused.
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

// Replays the entries into g and counts the conflicts, adding conflits_omis to those listed, so
// zero means neither kind. The caller then reads the resulting matrix from g.
std::size_t records(const std::vector<tentree_modele>& e, tgrille& g) {
    const tbilan_rejeu b = rejoue(g, valeurs_de(e), {});
    return b.conflits.size() + b.conflits_omis;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the rows for the slot of the same name without that ending, which runs once for each
// row.
class test_exchanges : public QObject {
    Q_OBJECT

private slots:
    // Names go in [Elements] as UTF-8, one key per named letter; [Modele] and other sections are
    // written as before, and a save without names leaves the section alone.
    void noms_dans_le_fichier() {
        QTemporaryDir d;
        const QString f = d.filePath("m.mod");
        // [Autre] must come through untouched, while Z=ancien must go, as the names saved below
        // give Z none.
        ecrit(f, "[Autre]\r\ncle=1\r\n[Elements]\r\nZ=ancien\r\n");
        tnoms_elements noms;
        noms[0] = "Règne d'Ælfred";
        // The line break would cut the key's line in two. It is written as a blank and the blanks
        // at the ends are dropped, so C reads back as "Couche 12".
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
        // [Elements] now stands before [Modele]: the save puts the model's section last and leaves
        // the others in their place.
        QVERIFY(lit(f).contains("cle=1\r\n[Elements]\r\nA=Règne d'Ælfred\r\nC=Couche 12\r\n[Modele]\r\n"));
        // Only B gets a name: the first of its two keys wins, AB and 1 are no element, and C
        // stands under another section. That C reads back empty also shows that relus, which still
        // held "Couche 12", is filled afresh.
        ecrit(f, "\xef\xbb\xbf[Modele]\nPatron 0 numero=1\n  [elements]\nb=R\xe8gne\nAB=x\n1=y\nB=second\n[Z]\nC=z\n");
        QCOMPARE(charge_modele(f.toStdString(), &relus).size(), std::size_t{1});
        QCOMPARE(relus[1], std::string("Règne"));
        QCOMPARE(relus[2], std::string());

        // The document: names are an edit, come back with the file, and go with a new model.
        tmodele m;
        m.ajoute_entree(entrees[0]);
        // Clears the mark after the entry is added, so that modifie() below can be true only
        // because of fixe_noms.
        m.fixe_modifie(false);
        m.fixe_noms(noms);
        QVERIFY(m.modifie());
        m.ecrit(f.toStdString());
        // Empties the model first, so the names checked after lit can only have come from the
        // file.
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
        // The lines follow the order of appearance in the text, not the alphabet. A appears twice
        // but has one line, and B, which has no name, has none.
        QCOMPARE(legende_noms(noms, "C-<<A+  B-<<A-"), std::string("C : Fosse\nA : Règne"));
        QCOMPARE(legende_noms(noms, "B-"), std::string());
        QCOMPARE(legende_noms(noms, "Patron n°3 : A A+"), std::string("A : Règne"));
    }

    // Random consistent tables: no contradiction, every row's meaning in the matrix, entries
    // the labelling dialog could have made, and almost always a replay without any record.
    void tables_coherentes() {
        // A fixed seed gives the same 2000 tables on each run, so the rate checked at the end does
        // not vary by chance.
        std::mt19937 alea(2412);
        const int nombre = 2000;
        int sans_enregistrement = 0;
        for (int i = 0; i < nombre; ++i) {
            const ttable_essai t = table_au_hasard(alea);
            const ttable_importee r = importe_table(t.csv.toStdString());
            QVERIFY(!diagnostique(valeurs_de(r.entrees)).contradictoire);
            for (const tentree_modele& e : r.entrees) QVERIFY2(est_variante(e), e.valeur.c_str());
            tgrille g;
            // A replay that leaves a record is no failure here. It is counted and its table
            // printed, and only the rate at the end decides; the matrix in g is still checked row
            // by row below.
            if (records(r.entrees, g) == 0)
                ++sans_enregistrement;
            else
                qInfo("replayed with a record:\n%s", t.csv.constData());
            // Units are elements in order of first appearance, unless all are letters.
            std::map<QString, int> element;
            // Works out each unit's element from the rows alone, x before y in each row, as the
            // importer is expected to do.
            for (const auto& l : t.lignes)
                for (const int u : {l.x, l.y}) {
                    const QString& nom = t.unites[static_cast<std::size_t>(u)];
                    if (element.count(nom)) continue;
                    // The size is read before the unit is inserted, so the first name gets 0 (A),
                    // the second 1 (B). The operator[] on the next line would already have raised
                    // it. A one-letter unit takes its own letter instead, and the importer must
                    // give it no name.
                    const int e = nom.size() == 1 ? nom[0].unicode() - 'A' : static_cast<int>(element.size());
                    element[nom] = e;
                    QCOMPARE(QString::fromStdString(r.noms[static_cast<std::size_t>(e)]),
                             nom.size() == 1 ? QString() : nom);
                }
            for (const auto& l : t.lignes) {
                const int ex = element[t.unites[static_cast<std::size_t>(l.x)]];
                const int ey = element[t.unites[static_cast<std::size_t>(l.y)]];
                for (const tsens& s : sens(l.relation)) {
                    // For "before" with x as A and y as B, the row {0, false, L, 1, true} gives p
                    // = 0 and q = 3, that is A+ before B-.
                    const int p = 2 * (s.u ? ey : ex) + (s.du ? 1 : 0), q = 2 * (s.v ? ey : ex) + (s.dv ? 1 : 0);
                    const code_relation c = g.case_(p, q);
                    // A weak relation may have been made strict or equal by other rows, so all
                    // three answers satisfy it. Strict order and equality must be found exactly as
                    // they are.
                    const bool tient =
                        s.c == avant_ou_egal ? (c == avant || c == simultane || c == avant_ou_egal) : c == s.c;
                    QVERIFY2(tient, qPrintable(t.csv));
                }
            }
        }
        qInfo("random consistent tables replayed without any record: %d of %d (%.2f %%)", sans_enregistrement, nombre,
              100.0 * sans_enregistrement / nombre);
        // At least 1980 of the 2000 tables must replay without a record.
        QVERIFY(sans_enregistrement >= nombre * 99 / 100);
    }

    // A dialog model out as CSV and in again: the same relations, the same names, no record.
    void aller_retour_csv() {
        std::mt19937 alea(7);
        int essais = 0;
        // Counts only the models that get past the conflict check below, so 200 round trips are
        // really made, however many draws are set aside.
        while (essais < 200) {
            tmodele m;
            for (const tentree_modele& e : essais::modele_coherent_du_dialogue(alea, 1 + static_cast<int>(alea() % 30),
                                                                               2 + static_cast<int>(alea() % 10)))
                m.ajoute_entree(e);
            tnoms_elements noms;
            // The comma and the quotes force the CSV cell to be quoted, and the quotes inside to
            // be doubled.
            noms[0] = "Règne, \"d'Ælfred\"";
            noms[3] = "Couche 12";
            m.fixe_noms(noms);
            if (!m.reconstruit().conflits.empty()) continue;
            ++essais;
            const ttable_importee t = importe_table(texte_csv(m));
            tmodele relu;
            relu.remplace(t.entrees, t.noms);
            QVERIFY(relu.reconstruit().conflits.empty());
            // An imported table is an edit that no file holds yet: the model is marked modified
            // and has no current file.
            QVERIFY(relu.modifie());
            QVERIFY(relu.fichier_courant().empty());
            for (int p = 0; p < nb_bornes; ++p)
                for (int q = 0; q < nb_bornes; ++q) QCOMPARE(relu.grille().case_(p, q), m.grille().case_(p, q));
            // The random model may not use A or D, which have the names, so names are compared
            // only for the elements that the original grid uses.
            for (int e = 0; e < nb_elements; ++e)
                if (m.grille().utilise(e)) QCOMPARE(relu.nom(e), m.nom(e));
        }
    }

    // French names, case, accents and separators; endpoint rows; the separator from the header;
    // the encodings and the unseen characters of spreadsheets; the letters of the units.
    void vocabulaire_data() {
        QTest::addColumn<QByteArray>("table");
        // Each item is six characters, endpoint, mark, endpoint, as in "B+<<A-"; the test cuts it
        // at those fixed places.
        QTest::addColumn<QString>("relations");  // what the matrix must hold, space-separated
        QTest::addColumn<QStringList>("noms");   // every element's name, "A=..." ; the others have none
        // The columns are found by their header, not their position: the row reads a after b, and
        // x is numbered before y although y comes first in the line. A+>>B+ is written nowhere in
        // the table; it follows from B+<<A- and must be in the matrix too.
        QTest::newRow("french") << QByteArray("Y;RELATION;X\nb;Après;a\n") << "B+<<A- A+>>B+"
                                << QStringList{"A=a", "B=b"};
        QTest::newRow("separators") << QByteArray("x,relation,y\na,Met_By,b\n") << "A-==B+"
                                    << QStringList{"A=a", "B=b"};
        QTest::newRow("no accent") << QByteArray("x,relation,y\na,rencontre par,b\n") << "A-==B+"
                                   << QStringList{"A=a", "B=b"};
        // The second row names A- with an empty x_name, which must not erase the "Fosse" given by
        // the first.
        QTest::newRow("endpoints") << QByteArray("x,relation,y,x_name\nA-,<=,B+,Fosse\nA+,>>,A-,\n") << "A-<=B+"
                                   << QStringList{"A=Fosse"};
        QTest::newRow("quoted") << QByteArray("\"x\",\"relation\",\"y\"\r\n\"a, b\",\"before\",\"c\"\"\"\r\n")
                                << "A+<<B-" << QStringList{"A=a, b", "B=c\""};
        QTest::newRow("contemporary") << QByteArray("x,relation,y\na,contemporain,b\n") << "A-<<B+ B-<<A+"
                                      << QStringList{"A=a", "B=b"};
        // Stratigraphy: x on, covering or cutting y is the later one; x under y the earlier.
        QTest::newRow("french words")
            << QByteArray(
                   "x,relation,y\nA,sur,B\nC,recouvre,D\nE,coupe,F\nG,sous,H\nI,contemporaine,J\nK,égal,L\n"
                   "M,Égale,N\n")
            << "B+<=A- D+<=C- F+<=E- G+<=H- I-<<J+ J-<<I+ K-==L- K+==L+ M-==N- M+==N+" << QStringList{};
        // The tab comes from the header, so the comma and the semicolon in the note cell separate
        // nothing, and the extra column is ignored.
        QTest::newRow("tabs") << QByteArray("x\trelation\ty\tnote\nCouche 1\tsous\tCouche 2\t, ;\n") << "A+<=B-"
                              << QStringList{"A=Couche 1", "B=Couche 2"};
        // The byte E8 followed by "g" is not valid UTF-8, so the text is read as Windows-1252.
        // There 80 is the euro sign, and 81, which has no character, becomes U+FFFD.
        QTest::newRow("windows-1252") << QByteArray("x;relation;y\nR\xe8gne;apr\xe8s;Fosse \x80\x81\n") << "B+<<A-"
                                      << QStringList{"A=Règne", "B=Fosse €\xef\xbf\xbd"};
        QTest::newRow("utf-8 mark then windows-1252")
            << QByteArray("\xef\xbb\xbfx,relation,y\n\x93Mur\x94,before,Sol\n") << "A+<<B-"
            << QStringList{"A=\xe2\x80\x9cMur\xe2\x80\x9d", "B=Sol"};
        // No-break spaces at the ends or inside, a mark of order, zero-width spaces: one unit.
        QTest::newRow("unseen characters") << QByteArray(
                                                  "x,relation,y\n\xc2\xa0\xef\xbb\xbf"
                                                  "Fosse\xe2\x80\x8b 3\xe2\x80\xaf,before,Mur\n"
                                                  "Fosse\xc2\xa0"
                                                  "3,before,Sol\n\xe2\x80\x8b"
                                                  "Fosse 3\xe2\x81\xa0,before,Sol\n")
                                           << "A+<<B- A+<<C-" << QStringList{"A=Fosse 3", "B=Mur", "C=Sol"};
        // The composed and the decomposed é must give one unit, so A stands in both relations and
        // only three elements are used.
        QTest::newRow("composed and decomposed")
            << QByteArray("x,relation,y\nCouche \xc3\xa9,before,Fosse\nCouche e\xcc\x81,before,Mur\n")
            << "A+<<B- A+<<C-" << QStringList{"A=Couche é", "B=Fosse", "C=Mur"};
        QTest::newRow("decomposed relation")
            << QByteArray("x,relation,y\na,e\xcc\x81gale,b\n") << "A-==B- A+==B+" << QStringList{"A=a", "B=b"};
        // Single letters keep their own, whatever the other units are called: B before A stays so.
        QTest::newRow("letters among names")
            << QByteArray("x,relation,y\nB,before,A\nFosse,after,B\n") << "B+<<A- B+<<C-" << QStringList{"C=Fosse"};
        // A and D are taken by rows that come after the names, yet Fosse and Mur must get B and C.
        // The letters used anywhere in the table have to be known before a name is given one.
        QTest::newRow("letter after names") << QByteArray("x,relation,y\nFosse,before,Mur\nMur,before,A\nD,after,Mur\n")
                                            << "B+<<C- C+<<A- C+<<D-" << QStringList{"B=Fosse", "C=Mur"};
        // A name column names a letter unit, so Z is Sol and A is Mur. Fosse is a unit without a
        // letter and takes the first free one, B.
        QTest::newRow("letters with given names")
            << QByteArray("x,relation,y,x_name,y_name\nZ,before,Fosse,Sol,\nFosse,before,A,,Mur\n") << "Z+<<B- B+<<A-"
            << QStringList{"A=Mur", "B=Fosse", "Z=Sol"};
        // What the CSV export writes before a cell a spreadsheet would run; other quotes stay.
        QTest::newRow("spreadsheet quote")
            << QByteArray("x,relation,y,x_name,y_name\nA-,'==,B-,'@Fosse,'Mur\n'-5,before,''=x,,\n") << "A-==B- C+<<D-"
            << QStringList{"A=@Fosse", "B='Mur", "C=-5", "D='=x"};
    }
    void vocabulaire() {
        QFETCH(QByteArray, table);
        QFETCH(QString, relations);
        QFETCH(QStringList, noms);
        ttable_importee t;
        // A refusal becomes a failure that shows the importer's own message.
        try {
            t = importe_table(table.toStdString());
        } catch (const techec_table& e) {
            QFAIL(e.what());
        }
        tgrille g;
        QCOMPARE(records(t.entrees, g), std::size_t{0});
        for (const QString& r : relations.split(' ')) {
            const std::string s = r.toStdString();
            // For "B+<<A-" the cuts give B+, A- and the mark <<, which must be the one the
            // replayed matrix holds for that pair.
            QVERIFY2(marque_de_code(g.relation(s.substr(0, 2), s.substr(4, 2))) == s.substr(2, 2), qPrintable(r));
        }
        QStringList obtenus;
        // Lists every element that has a name, in the order of the letters, so a name given where
        // none was expected fails as well.
        for (int e = 0; e < nb_elements; ++e)
            if (!t.noms[static_cast<std::size_t>(e)].empty())
                obtenus << QChar('A' + e) + ('=' + QString::fromStdString(t.noms[static_cast<std::size_t>(e)]));
        QCOMPARE(obtenus, noms);
    }

    // A refusal says its line; an unknown relation lists every word that is read, and each of
    // them is read.
    void refus_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("message");
        const QString large = "ligne 1 : table en %1 ; enregistrez-la en UTF-8";
        // The length is given because the literal holds nul bytes; without it QByteArray would
        // stop at the first one.
        QTest::newRow("utf-16 mark") << QByteArray("\xff\xfex\0,\0r\0", 8) << large.arg("UTF-16");
        QTest::newRow("utf-16 big-endian mark") << QByteArray("\xfe\xff\0x\0,", 6) << large.arg("UTF-16");
        QTest::newRow("utf-16 without mark") << QByteArray("x\0,\0r\0e\0", 8) << large.arg("UTF-16");
        QTest::newRow("utf-16 big-endian without mark") << QByteArray("\0x\0,\0r", 6) << large.arg("UTF-16");
        // These bytes begin with FF FE, which is also the UTF-16 mark, so the longer mark has to
        // be recognised first.
        QTest::newRow("utf-32 mark") << QByteArray("\xff\xfe\0\0x\0\0\0", 8) << large.arg("UTF-32");
        QTest::newRow("utf-32 without mark") << QByteArray("\0\0\0x\0\0\0,", 8) << large.arg("UTF-32");
        QTest::newRow("nul byte elsewhere")
            << QByteArray("x,relation,y\nA,bef\0re,B\n", 24) << "ligne 2 : caractère nul";
        QByteArray lettres("x,relation,y\n");
        for (char c = 'A'; c < 'Y'; ++c) lettres += QByteArray(1, c) + ",before," + QByteArray(1, c + 1) + "\n";
        QTest::newRow("27 units, letters and names") << lettres + "Fosse,before,A\nY,before,Mur\n"
                                                     << "ligne 27 : plus de 26 unités";
        // A message that ends in " : " is only a beginning; refus() recognises it by that ending
        // and goes on to check the list that follows.
        QTest::newRow("unknown") << QByteArray("x,relation,y\nA,before,B\nB,beside,C\n")
                                 << "ligne 3 : relation inconnue « beside » ; relations reconnues : ";
    }
    void refus() {
        QFETCH(QByteArray, table);
        QFETCH(QString, message);
        // Stays empty when nothing is thrown, so a table accepted by mistake fails the comparison.
        QString dit;
        try {
            importe_table(std::string(table.constData(), static_cast<std::size_t>(table.size())));
        } catch (const techec_table& e) {
            dit = QString::fromUtf8(e.what());
        }
        if (!message.endsWith(" : ")) {
            QCOMPARE(dit, message);
            return;
        }
        QVERIFY2(dit.startsWith(message), qPrintable(dit));
        const QStringList parties = dit.mid(message.size()).split(" ; entre deux bornes : ");
        QCOMPARE(parties.size(), 2);
        const QStringList mots = parties[0].split(", ");
        for (const char* attendu : {"before", "contemporary", "sous", "sur", "recouvre", "coupe", "contemporaine",
                                    "égal", "égale", "dessus", "après"})
            QVERIFY2(mots.contains(QString::fromUtf8(attendu)), attendu);
        // Cuts at blanks, commas, parentheses and the word "ou", which leaves only the marks. The
        // empty pieces between neighbouring separators are dropped.
        const QStringList marques = parties[1].split(QRegularExpression("[ ,()]+|ou"), Qt::SkipEmptyParts);
        QCOMPARE(marques, QStringList({"<<", "<=", "==", ">=", ">>", "??", "<", "=", ">"}));
        const auto lue = [](const std::string& t) {
            try {
                importe_table(t);
                return true;
            } catch (const techec_table&) {
                return false;
            }
        };
        // Puts each word of the message back into a table of one row, so the list cannot promise a
        // word that the importer refuses.
        for (const QString& m : mots) QVERIFY2(lue("x,relation,y\nA," + m.toStdString() + ",B\n"), qPrintable(m));
        for (const QString& m : marques) QVERIFY2(lue("x,relation,y\nA-," + m.toStdString() + ",B+\n"), qPrintable(m));
    }

    // A model too large for a save is refused at the row that would make it so, and the table
    // without that row gives one that a save writes within the bound.
    void borne_d_enregistrement() {
        std::string table = "x,relation,y\n";
        for (int i = 0; i < 200000; ++i) table += i % 2 ? "B,overlaps,A\n" : "A,overlaps,B\n";
        // Stays 0 if the table is accepted whole, which the check on ligne below then catches.
        int ligne = 0;
        try {
            importe_table(table);
        } catch (const techec_table& e) {
            ligne = e.ligne();
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("ligne %1 : la table donnerait un modèle de plus de 16 Mo, qui ne pourrait pas être "
                             "enregistré")
                         .arg(ligne));
        }
        QVERIFY(ligne > 2);
        // Every line of the table has 13 bytes.
        ttable_importee t = importe_table(table.substr(0, 13 * static_cast<std::size_t>(ligne - 1)));
        QVERIFY(octets_modele(t.entrees, t.noms).size() <= taille_fichier_maximale);
        // Takes the refused line alone, under a header of its own, and adds its entries to those
        // accepted. The sum must pass the bound, which shows that the refusal came neither a row
        // too early nor a row too late.
        const std::string refusee = "x,relation,y\n" + table.substr(13 * static_cast<std::size_t>(ligne - 1), 13);
        for (tentree_modele& e : importe_table(refusee).entrees) t.entrees.push_back(std::move(e));
        QVERIFY(octets_modele(t.entrees, t.noms).size() > taille_fichier_maximale);
    }
    // The CSV for a spreadsheet: no cell it would run as a formula, and every name back as it
    // was, those that begin with an apostrophe included.
    void csv_pour_tableur() {
        // The chain uses all eight elements from A to H, so each of the eight names below has a
        // row to appear in.
        const ttable_importee t = importe_table(
            "x,relation,y\nA,before,B\nB,meets,C\nC,before,D\nD,starts,E\n"
            "E,before,F\nF,before,G\nG,before,H\n");
        tmodele m;
        m.remplace(t.entrees, t.noms);
        // A name that begins with a formula sign, or with apostrophes followed by one, gets one
        // more apostrophe: '=déjà is written ''=déjà. 'ordinaire gets none. The import takes off
        // one apostrophe under the same condition, so each name comes back unchanged.
        const tnoms_elements noms{"=SOMME(A1)", "+33 1", "-500", "@x", "'=déjà", "'ordinaire", "''+x", "l'abri, \"2\""};
        m.fixe_noms(noms);
        QVERIFY(m.reconstruit().conflits.empty());
        const std::string csv = texte_csv(m);
        // The last cell is the relation of "B meets C": the mark == begins with an equals sign and
        // needs the apostrophe as much as a name does.
        for (const char* cellule : {",'=SOMME(A1)", ",'+33 1", ",'-500", ",'@x", ",''=déjà", ",'ordinaire\r", ",'''+x",
                                    ",\"l'abri, \"\"2\"\"\"", ",'==,"})
            QVERIFY2(csv.find(cellule) != std::string::npos, cellule);
        // A plain split at commas also cuts inside quoted cells, which only adds pieces to check.
        // The quoted name here gives pieces that begin with a quote or a blank, neither of them a
        // formula sign.
        for (const QString& ligne : QString::fromStdString(csv).split("\r\n", Qt::SkipEmptyParts))
            for (const QString& c : ligne.split(','))
                QVERIFY2(c.isEmpty() || !QString("=+-@\t\r").contains(c[0]), qPrintable(ligne));
        const ttable_importee relue = importe_table(csv);
        tmodele r;
        r.remplace(relue.entrees, relue.noms);
        QVERIFY(r.reconstruit().conflits.empty());
        QCOMPARE(r.noms(), noms);
        for (int p = 0; p < nb_bornes; ++p)
            for (int q = 0; q < nb_bornes; ++q) QCOMPARE(r.grille().case_(p, q), m.grille().case_(p, q));
    }

    // DOT labels: "&" written so that Graphviz shows it as it is, and cut at a character, an
    // escape kept whole, to the 16,383 bytes (quotes included) its reader takes.
    void dot_data() {
        QTest::addColumn<QByteArray>("nom");
        QTest::addColumn<bool>("coupe");
        // The label of A's start is "A-\n" and the name, escaped.
        QTest::newRow("entity") << QByteArray("a &lt; b & c") << false;
        // The label adds two quotes and the four bytes of A-\n to the name: 16377 + 6 = 16383,
        // just at the bound. The next row has one byte more and must be cut.
        QTest::newRow("at the bound") << QByteArray(16 * 1024 - 3 - 4, 'x') << false;
        QTest::newRow("one past") << QByteArray(16 * 1024 - 3 - 3, 'x') << true;
        // Each é takes two bytes, 18000 in all, so a cut that counted bytes alone could split one;
        // est_utf8 below checks for that.
        QTest::newRow("accents") << QByteArray("é").repeated(9000) << true;
        // Escaped, the three characters take 5 + 2 + 2 = 9 bytes, 27000 in all, so the cut falls
        // among escapes.
        QTest::newRow("escapes") << QByteArray("&\\\"").repeated(3000) << true;
    }
    void dot() {
        QFETCH(QByteArray, nom);
        QFETCH(bool, coupe);
        const ttable_importee t = importe_table("x,relation,y\nA,before,B\n");
        tmodele m;
        m.remplace(t.entrees, t.noms);
        tnoms_elements noms;
        noms[0] = nom.toStdString();
        m.fixe_noms(noms);
        QVERIFY(m.reconstruit().graphe_construit);
        const std::string dot = texte_dot(m);
        const std::size_t d = dot.find("[label=\"A-\\n");
        QVERIFY(d != std::string::npos);
        const std::size_t f = dot.find("\"];\n", d);
        // d is at the bracket and "[label=" has seven characters, so d + 7 is the opening quote; f
        // is the closing one.
        const std::string etiquette = dot.substr(d + 7, f + 1 - (d + 7));  // quotes included
        QVERIFY(etiquette.size() <= 16383);
        QVERIFY(est_utf8(etiquette));
        // A label that was cut ends in an ellipsis, three bytes in UTF-8, before its closing
        // quote.
        const std::string_view points = "\xe2\x80\xa6\"";
        QCOMPARE(std::string_view(etiquette).ends_with(points), coupe);
        // A cut gives up at most part of one character or escape, the longest being the five bytes
        // of &amp;, so the label must end within 8 bytes of the bound. This catches a cut made
        // much too early.
        if (coupe) QVERIFY(etiquette.size() > 16383 - 8);
        // Unescaped, what is left is the name or its beginning.
        std::string lu;
        // Starts after the five bytes of the opening quote and A-\n, and stops before the closing
        // quote, or before the ellipsis when there is one.
        for (std::size_t i = 5; i + 1 < etiquette.size() - (coupe ? 3 : 0); ++i) {
            if (etiquette[i] == '\\') {
                lu += etiquette[++i];
            } else if (etiquette.compare(i, 5, "&amp;") == 0) {
                lu += '&';
                // Four here and one from the loop pass the five bytes of &amp;.
                i += 4;
            } else {
                QVERIFY(etiquette[i] != '&' && etiquette[i] != '"');
                lu += etiquette[i];
            }
        }
        if (coupe)
            QVERIFY(nom.toStdString().starts_with(lu));
        else
            QCOMPARE(lu, nom.toStdString());
    }

    // GraphML holds nothing XML forbids: U+FFFE and U+FFFF in a name become blanks.
    void graphml_sans_caractere_interdit() {
        const ttable_importee t = importe_table("x,relation,y\nA,before,B\n");
        tmodele m;
        m.remplace(t.entrees, t.noms);
        tnoms_elements noms;
        // The literal is split because b and c are hexadecimal digits: written in one piece, they
        // would be read as part of the \x escape before them.
        noms[0] =
            "a\xef\xbf\xbe"
            "b\xef\xbf\xbf"
            "c <&>";
        m.fixe_noms(noms);
        QVERIFY(m.reconstruit().graphe_construit);
        const QByteArray graphml = QByteArray::fromStdString(texte_graphml(m));
        QVERIFY(graphml.contains("A-\na b c &lt;&amp;&gt;</data>"));
        // Reads the document to its end, since the reader finds errors only as it goes. It also
        // stops at the first error, so the loop ends either way.
        QXmlStreamReader xml(graphml);
        while (!xml.atEnd()) xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    // Canonical composition: one form for the spellings of a text.
    void nfc_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("ascii") << "Fosse 3"
                               << "Fosse 3";
        QTest::newRow("composed") << "\u00e9"
                                  << "\u00e9";
        QTest::newRow("decomposed") << "e\u0301"
                                    << "\u00e9";
        // The dot below has a lower combining class than the circumflex, so the marks are sorted
        // before they are composed. Both orders must give the one character U+1EAD.
        QTest::newRow("marks in either order") << "a\u0302\u0323"
                                               << "\u1ead";
        QTest::newRow("marks in canonical order") << "a\u0323\u0302"
                                                  << "\u1ead";
        QTest::newRow("a mark left over") << "e\u0301\u0301"
                                          << "\u00e9\u0301";
        QTest::newRow("blocked by a mark of its class") << "a\u0308\u0301\u0302"
                                                        << "\u00e4\u0301\u0302";
        // The Angstrom sign decomposes to A and a ring, which compose to U+00C5 and never back to
        // the sign.
        QTest::newRow("singleton") << "\u212b"
                                   << "\u00c5";
        // Unicode excludes this letter from composition, so its normal form is the longer,
        // decomposed one.
        QTest::newRow("composition exclusion") << "\u0958"
                                               << "\u0915\u093c";
        // Hangul is composed by arithmetic: the first two jamo give U+AC00, and the final
        // consonant adds 1.
        QTest::newRow("hangul jamo") << "\u1100\u1161\u11a8"
                                     << "\uac01";
        QTest::newRow("hangul syllable and jamo") << "\uac00\u11a8"
                                                  << "\uac01";
        QTest::newRow("leading mark") << "\u0301e"
                                      << "\u0301e";
        // These code points lie beyond U+FFFF, where a QString needs two units for each, and the
        // pair is not composed again.
        QTest::newRow("past the plane") << "\U0001d15e"
                                        << "\U0001d157\U0001d165";
    }
    void nfc() {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(QString::fromStdString(forme_nfc(texte.toStdString())), attendu);
        // A text already in normal form must come back unchanged.
        QCOMPARE(QString::fromStdString(forme_nfc(attendu.toStdString())), attendu);
        // Bytes that are no UTF-8 stay as they are.
        QCOMPARE(forme_nfc("R\xe8gne e\xcc\x81"), std::string("R\xe8gne e\xcc\x81"));
    }

    // Redundant entries against a plain closure: removing them all keeps every relation and the
    // elements used, and every entry kept is needed; none for contradictory entries.
    void redondances_data() {
        QTest::addColumn<QStringList>("valeurs");
        QTest::addColumn<QString>("attendu");
        // Entries are numbered from 1, and of two equal ones it is the later that goes.
        QTest::newRow("repeated") << QStringList{"A-<<B-", "A-<<B-"} << "2";
        // A- is before A+, A+ before B-, B- before B+ and B+ before C-, so entry 2 says nothing
        // new, and C is still used by entry 3.
        QTest::newRow("implied by a chain") << QStringList{"A+<<B-", "A-<<C-", "B+<<C-"} << "2";
        QTest::newRow("weak under strict") << QStringList{"A-<=B-", "A-<<B-"} << "1";
        QTest::newRow("nothing stated") << QStringList{"A-<<B-", "", "A-<<A+"} << "2 3";
        // C-<<C+ orders nothing new, but without it C would no longer be used.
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
        // "null" stands for no answer at all, given for contradictory entries; an empty text means
        // that nothing is redundant.
        QCOMPARE(r ? obtenu.join(' ') : QStringLiteral("null"), attendu);
    }

    // Checks each random model against ferme in three steps: contradictions agree, the kept
    // entries give the same closure as all of them, and no kept entry can go.
    void redondances_au_hasard() {
        std::mt19937 alea(325);
        for (int i = 0; i < 600; ++i) {
            const int lettres = 2 + static_cast<int>(alea() % 5);
            const auto entrees =
                i % 2 ? essais::modele_du_dialogue(alea, 1 + static_cast<int>(alea() % 12), lettres)
                      : essais::modele_coherent_du_dialogue(alea, 1 + static_cast<int>(alea() % 25), lettres);
            const std::vector<std::string> v = valeurs_de(entrees);
            const tlecture_simple tout = ferme(v);
            const auto r = entrees_redondantes(v);
            QCOMPARE(!r.has_value(), tout.contradictoire);
            if (!r) continue;
            // The binary search below needs the numbers in increasing order.
            QVERIFY(std::is_sorted(r->begin(), r->end()));
            std::vector<std::string> gardees;
            std::vector<int> numeros;
            for (std::size_t k = 0; k < v.size(); ++k)
                if (!std::binary_search(r->begin(), r->end(), static_cast<int>(k) + 1)) {
                    gardees.push_back(v[k]);
                    numeros.push_back(static_cast<int>(k) + 1);
                }
            const tlecture_simple reste = ferme(gardees);
            // All the redundant entries are removed together. Two entries may each be implied by
            // the other, so testing them one at a time would not show that both can go.
            QVERIFY(reste.f == tout.f);
            QCOMPARE(reste.utilises, tout.utilises);
            // Leaves out each kept entry in turn: the order or the set of used elements must then
            // change, or that entry should have been listed as redundant.
            for (std::size_t k = 0; k < gardees.size(); ++k) {
                std::vector<std::string> sans = gardees;
                sans.erase(sans.begin() + static_cast<std::ptrdiff_t>(k));
                const tlecture_simple s = ferme(sans);
                QVERIFY2(s.f != tout.f || s.utilises != tout.utilises, qPrintable(QString::number(numeros[k])));
            }
            // The matrix of a model that replays without any record keeps every relation.
            tgrille avant_g, apres_g;
            // A model whose full replay leaves a conflict is passed over, as its matrix need not
            // hold every relation stated. In the others, only the pairs that the plain closure
            // orders are compared.
            if (!rejoue(avant_g, v, {}).conflits.empty()) continue;
            rejoue(apres_g, gardees, {});
            for (int p = 0; p < nb_bornes; ++p)
                for (int q = 0; q < nb_bornes; ++q)
                    if (p != q && tout.f[p][q]) QCOMPARE(apres_g.case_(p, q), avant_g.case_(p, q));
        }
    }
};

// The main function makes a QCoreApplication, so the tests run without a display. The class is
// declared in a source file, so the moc output is included after it.
QTEST_GUILESS_MAIN(test_exchanges)
#include "test_exchanges.moc"

// A document beyond the 26 letters: its units and their names, the entries read through their own
// alphabet, the rebuild by the order held to an order read straight from the same links, the
// restrictions of units past the letters, the edits and groups, what is refused (names, saves,
// reads), and the memory a rebuild of 10,000 units takes beside the order's own.
#include "exchange/echanges.h"
#include "model/fichier_modele.h"
#include "model/modele.h"
#include "modele_general.h"
#include "modeles_site.h"

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <stdexcept>

#include <malloc.h>

// The heap in use and its peak: what a rebuild takes.
namespace {
std::atomic<std::size_t> tas_en_cours{0}, tas_pic{0};

void* compte(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t n = tas_en_cours += malloc_usable_size(p);
    for (std::size_t pic = tas_pic; n > pic && !tas_pic.compare_exchange_weak(pic, n);) {}
    return p;
}
// Out of line, so that the compiler does not pair the free with a new it cannot see replaced.
[[gnu::noinline]] void decompte(void* p) {
    if (p != nullptr) tas_en_cours -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return compte(std::malloc(n == 0 ? 1 : n)); }
void* operator new[](std::size_t n) { return compte(std::malloc(n == 0 ? 1 : n)); }
void operator delete(void* p) noexcept { decompte(p); }
void operator delete[](void* p) noexcept { decompte(p); }
void operator delete(void* p, std::size_t) noexcept { decompte(p); }
void operator delete[](void* p, std::size_t) noexcept { decompte(p); }

using namespace virol;

Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

namespace {

// The notices a document sends, as words, with its number of entries at each rebuild.
class tjournal final : public tobservateur_modele {
public:
    explicit tjournal(const tmodele& m) : modele_(m) { modele_.ajoute_observateur(this); }
    ~tjournal() override { modele_.retire_observateur(this); }
    tjournal(const tjournal&) = delete;
    tjournal& operator=(const tjournal&) = delete;

    QStringList lignes;

    void entree_ajoutee(std::size_t i) override { lignes << QStringLiteral("ajoutee %1").arg(i); }
    void entree_retiree(std::size_t i, const tentree_modele&) override {
        lignes << QStringLiteral("retiree %1").arg(i);
    }
    void entree_remplacee(std::size_t i) override { lignes << QStringLiteral("remplacee %1").arg(i); }
    void entree_deplacee(std::size_t de, std::size_t vers) override {
        lignes << QStringLiteral("deplacee %1 %2").arg(de).arg(vers);
    }
    void entrees_remplacees() override { lignes << QStringLiteral("remplacees"); }
    void restriction_changee(int u) override { lignes << QStringLiteral("restriction %1").arg(u); }
    void etat_change() override { lignes << QStringLiteral("etat %1").arg(modele_.modifie() ? 1 : 0); }
    void noms_changes() override { lignes << QStringLiteral("noms %1").arg(modele_.nombre_unites()); }
    void modele_reconstruit() override { lignes << QStringLiteral("reconstruit %1").arg(modele_.nombre_entrees()); }

private:
    const tmodele& modele_;
};

// "US 3 below US 5": the pattern that puts one unit under another, as the site's entries do.
tentree_modele dessous(std::uint32_t bas, std::uint32_t haut) { return {"A-<<A+<<B-<<B+", {9, "AABB"}, {bas, haut}}; }

tnoms_elements noms_us(std::uint32_t n) {
    tnoms_elements r(n);
    for (std::uint32_t u = 0; u < n; ++u) r[u] = essais::nom_unite(u);
    return r;
}

// US 1 below US 2 below ... below US n, one entry a step.
tmodele& chaine(tmodele& m, std::uint32_t n) {
    std::vector<tentree_modele> entrees;
    for (std::uint32_t u = 0; u + 1 < n; ++u) entrees.push_back(dessous(u, u + 1));
    m.remplace(std::move(entrees), noms_us(n));
    return m;
}

// "US 31- << US 3-": the links of the last rebuild, by unit name and sign.
QString liens_texte(const tmodele& m) {
    QStringList r;
    const auto borne = [&](std::uint32_t b) {
        return QString::fromStdString(m.nom(b / 2)) + QLatin1Char(b % 2 ? '-' : '+');
    };
    for (const tlien_ordre& l : m.ordre().liens())
        r << borne(l.p) + QString::fromStdString(marque_de_code(l.code)) + borne(l.q);
    return r.join(QLatin1Char(' '));
}

QString mark(code_relation c) {
    return c == blanc_rel ? QStringLiteral("..") : QString::fromStdString(marque_de_code(c));
}

// The relation of US 1's end to US n's start, the far ends of a chain.
QString relation_des_bouts(const tmodele& m) {
    return mark(m.relations().relation_bornes(0, 2 * static_cast<std::uint32_t>(m.nombre_unites() - 1) + 1));
}

// The units named by the links of entry `numero`, in order of appearance.
QString unites_de_l_entree(const tmodele& m, std::uint32_t numero) {
    QStringList r;
    for (const tlien_ordre& l : m.ordre().liens())
        if (l.entree == numero)
            for (const std::uint32_t b : {l.p, l.q})
                if (!r.contains(QString::fromStdString(m.nom(b / 2)))) r << QString::fromStdString(m.nom(b / 2));
    return r.join(QLatin1Char(','));
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class test_units : public QObject {
    Q_OBJECT

private slots:
    // A site as a document holds it: the links read through the entries' alphabets are those of
    // the site, and every relation, used flag and verdict read through the document's interface
    // is the order's own. Nothing of the letters' engine speaks for it.
    void site() {
        std::mt19937 alea(32);
        const essais::tmodele_unites s = essais::modele_site(alea, 3280, 14576);
        const essais::tentrees_general g = essais::entrees_general(s);
        tmodele m;
        QVERIFY(m.remplace(g.entrees, g.noms));
        QVERIFY(m.general());
        QCOMPARE(m.nombre_unites(), std::size_t{3280});
        QCOMPARE(m.nom(3279), std::string("US 3280"));
        QVERIFY(m.chemin_reconstruction() == tchemin_reconstruction::ordre);

        tordre o;
        essais::ordonne(o, s);
        QVERIFY(m.ordre().liens() == o.liens());
        const tbilan_reconstruction& b = m.bilan();
        QVERIFY(!b.diagnostic.contradictoire && b.messages.empty() && b.conflits.empty());
        QVERIFY(!b.graphe_construit);
        QCOMPARE(m.graphe().dernier_sommet(), -1);
        QVERIFY(m.grille().declarations().empty());
        for (const bool c : b.cache) QVERIFY(c);

        const trelations& r = m.relations();
        QCOMPARE(r.nombre_bornes(), 2u * 3280u);
        // The first relation: US a below US b, so a's end before b's start.
        const tlien_ordre& premier = s.liens[1];
        QCOMPARE(r.relation_bornes(premier.p, premier.q), avant);
        QCOMPARE(r.relation_bornes(premier.q, premier.p), apres);
        std::vector<code_relation> ligne(r.nombre_bornes()), attendue(r.nombre_bornes());
        for (std::uint32_t p = 0; p < r.nombre_bornes(); p += 97) {
            r.ligne_bornes(p, 0, ligne);
            o.ligne(p, 0, attendue);
            QVERIFY2(ligne == attendue, qPrintable(QStringLiteral("row %1").arg(p)));
            for (std::uint32_t q = p % 89; q < r.nombre_bornes(); q += 89)
                QCOMPARE(r.relation_bornes(p, q), attendue[q]);
            // A window of the row, as a view asks for what it shows.
            std::vector<code_relation> fenetre(40);
            r.ligne_bornes(p, r.nombre_bornes() - 20, fenetre);
            for (std::size_t k = 0; k < fenetre.size(); ++k)
                QCOMPARE(fenetre[k], k < 20 ? attendue[r.nombre_bornes() - 20 + k] : blanc_rel);
        }
        for (std::uint32_t u = 0; u < 3280; ++u) {
            QCOMPARE(r.unite_utilisee(u), o.utilisee(u));
            QVERIFY(!r.unite_cachee(u));
        }
        QVERIFY(!r.unite_utilisee(3280) && !r.unite_cachee(3280));
    }

    // One entry's letters through its units, on a model of 40: what names an endpoint and what
    // names none.
    void alphabet_data() {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<std::vector<std::uint32_t>>("unites");
        QTest::addColumn<QString>("liens");
        const auto cas = [](const char* nom, const char* valeur, const std::vector<std::uint32_t>& unites,
                            const char* liens) {
            QTest::newRow(nom) << QString::fromLatin1(valeur) << unites << QString::fromUtf8(liens);
        };
        cas("each letter its unit", "A-<<B-<=A+", {30, 2}, "US 31-<<US 3- US 3-<=US 31+");
        cas("a letter past the units names nothing", "A-<<B-<<C-==A+", {5, 6}, "US 6-<<US 7-");
        cas("a unit past the model names nothing", "A-<<B-<<C+", {5, 40, 0}, "");
        cas("no units at all", "A-<<B-", {}, "");
        cas("one unit for two letters", "A-<<B+", {7, 7}, "US 8-<<US 8+");
        cas("a blank mark between two links", "A-<<B+  C-==D-", {0, 1, 2, 3}, "US 1-<<US 2+ US 3-==US 4-");
        cas("an odd end is no link", "A->>B-<", {12, 39}, "US 13->>US 40-");
        cas("lower case is no endpoint", "a-<<B-<<C+", {0, 1, 2}, "US 2-<<US 3+");
        cas("units of Z, the 26th letter", "Y-??Z+", std::vector<std::uint32_t>(26, 39), "US 40-??US 40+");
    }
    void alphabet() {
        QFETCH(QString, valeur);
        QFETCH(std::vector<std::uint32_t>, unites);
        QFETCH(QString, liens);
        tmodele m;
        QVERIFY(m.remplace({{valeur.toStdString(), {1, "ABBA"}, unites}}, noms_us(40)));
        QCOMPARE(liens_texte(m), liens);
        QVERIFY(!m.bilan().diagnostic.contradictoire);
    }

    // Restricting units past the letters hides them from the relations' readers, tells each
    // once, rebuilds, changes no relation and does not modify the model.
    void restrictions() {
        std::mt19937 alea(7);
        const essais::tentrees_general g = essais::entrees_general(essais::modele_site(alea, 300, 1200));
        tmodele m;
        m.remplace(g.entrees, g.noms);
        m.fixe_modifie(false);
        std::vector<code_relation> avant_restriction(600), apres_restriction(600);
        m.relations().ligne_bornes(2 * 27, 0, avant_restriction);
        tjournal journal(m);
        QStringList attendu;
        for (const std::size_t u : {std::size_t{26}, std::size_t{27}, std::size_t{299}, std::size_t{0}}) {
            m.fixe_restriction(u, true);
            attendu << QStringLiteral("restriction %1").arg(u)
                    << QStringLiteral("reconstruit %1").arg(m.nombre_entrees());
        }
        m.fixe_restriction(27, true);
        QCOMPARE(journal.lignes, attendu);
        QVERIFY(!m.modifie());
        for (std::uint32_t u = 0; u < 300; ++u)
            QCOMPARE(m.relations().unite_cachee(u), u == 0 || u == 26 || u == 27 || u == 299);
        QVERIFY(m.restriction(299) && !m.restriction(298));
        m.relations().ligne_bornes(2 * 27, 0, apres_restriction);
        QVERIFY(apres_restriction == avant_restriction);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.fixe_restriction(300, true));

        // Cleared, it is a letter model again: 26 letters, none restricted.
        journal.lignes.clear();
        m.vide();
        QVERIFY(!m.general());
        QCOMPARE(m.restrictions(), std::vector<std::uint8_t>(26));
        QCOMPARE(journal.lignes, (QStringList{"restriction 0", "restriction 26", "restriction 27", "restriction 299",
                                              "remplacees", "noms 26", "etat 0", "reconstruit 0"}));
        QVERIFY(m.chemin_reconstruction() == tchemin_reconstruction::lettres);
        QVERIFY(&m.relations() == &m.grille());
        QVERIFY(m.bilan().graphe_construit);
    }

    // A strict cycle among units past the letters makes the model contradictory: one line says
    // so, and no graph; taking the entry out makes it whole again.
    void contradiction() {
        std::mt19937 alea(11);
        const essais::tmodele_unites s = essais::modele_site(alea, 500, 2000);
        const essais::tentrees_general g = essais::entrees_general(s);
        tmodele m;
        m.remplace(g.entrees, g.noms);
        QVERIFY(!m.bilan().diagnostic.contradictoire);
        // The first relation says a below b; this one, b below a.
        const std::uint32_t a = s.liens[0].p / 2, b = s.liens[2].p / 2;
        QVERIFY(m.insere_entree(700, dessous(b, a)));
        const tbilan_reconstruction& bilan = m.bilan();
        QVERIFY(bilan.diagnostic.contradictoire);
        QCOMPARE(bilan.messages, (std::vector<std::string>{"Le modèle est contradictoire.", ""}));
        QVERIFY(bilan.conflits.empty() && !bilan.graphe_construit && bilan.diagnostic.entrees.empty());
        QVERIFY(m.ordre().contradictoire());
        QVERIFY(m.retire_entree(700));
        QVERIFY(!m.bilan().diagnostic.contradictoire && m.bilan().messages.empty());
    }

    // Each edit on a chain of 30 units (US 1 below US 2 ... below US 30) rebuilds it by the
    // order, with the entries numbered as they now stand, and tells what the same edit on a
    // letter model tells.
    void editions_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("contradictoire");
        QTest::addColumn<QString>("bouts");
        QTest::addColumn<QString>("premiere");
        const auto cas = [](const char* nom, const char* edition, bool contradictoire, const char* bouts,
                            const char* premiere) {
            QTest::newRow(nom) << QString::fromLatin1(edition) << contradictoire << QString::fromLatin1(bouts)
                               << QString::fromLatin1(premiere);
        };
        cas("as made", "", false, "<<", "US 1,US 2");
        cas("insert a cycle first", "insere 0 29 0", true, "==", "US 30,US 1");
        cas("insert at the end", "insere 29 0 29", false, "<<", "US 1,US 2");
        cas("remove a step", "retire 10", false, "..", "US 1,US 2");
        cas("replace a step by one that closes a cycle", "remplace 10 8 3", true, "..", "US 1,US 2");
        cas("move the first last", "deplace 0 28", false, "<<", "US 2,US 3");
        cas("move the last first", "deplace 28 0", false, "<<", "US 29,US 30");
        cas("several at once", "plusieurs 3", true, "<<", "US 1,US 2");
        cas("a group of edits", "groupe", true, "..", "US 4,US 3");
        cas("refused past the end", "retire 29", false, "<<", "US 1,US 2");
    }
    void editions() {
        QFETCH(QString, edition);
        QFETCH(bool, contradictoire);
        QFETCH(QString, bouts);
        QFETCH(QString, premiere);
        // The same edit on both models: a letter model's entries say the same through the letters.
        tmodele m, lettres;
        chaine(m, 30);
        const auto en_lettres = [](const tentree_modele& e) {
            std::string v = "A-<<A+<<B-<<B+";
            for (char& c : v)
                if (c == 'A' || c == 'B') c = static_cast<char>('A' + e.unites[static_cast<std::size_t>(c - 'A')] % 26);
            return tentree_modele{v, e.patron};
        };
        std::vector<tentree_modele> lettrees;
        for (const tentree_modele& e : m.entrees()) lettrees.push_back(en_lettres(e));
        lettres.remplace(lettrees, {});
        m.fixe_modifie(false);
        lettres.fixe_modifie(false);
        tjournal journal(m), journal_lettres(lettres);
        const QStringList mots = edition.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto n = [&](int k) { return static_cast<std::uint32_t>(mots.at(k).toUInt()); };
        const auto edite = [&](tmodele& d, bool general) {
            const auto e = [&](std::uint32_t bas, std::uint32_t haut) {
                const tentree_modele x = dessous(bas, haut);
                return general ? x : en_lettres(x);
            };
            if (mots.isEmpty()) return true;
            const QString& quoi = mots.front();
            if (quoi == QLatin1String("insere")) return d.insere_entree(n(1), e(n(2), n(3)));
            if (quoi == QLatin1String("retire")) return d.retire_entree(n(1));
            if (quoi == QLatin1String("remplace")) return d.remplace_entree(n(1), e(n(2), n(3)));
            if (quoi == QLatin1String("deplace")) return d.deplace_entree(n(1), n(2));
            if (quoi == QLatin1String("plusieurs")) return d.insere_entrees(n(1), {e(20, 21), e(21, 20)});
            const tmodele::tgroupe groupe(d);
            return d.retire_entree(10) && d.insere_entree(0, e(3, 2));
        };
        const bool acceptee = edite(m, true);
        QCOMPARE(edite(lettres, false), acceptee);
        QCOMPARE(acceptee, !edition.startsWith(QLatin1String("retire 29")));
        QVERIFY(m.chemin_reconstruction() == tchemin_reconstruction::ordre);
        QCOMPARE(m.bilan().diagnostic.contradictoire, contradictoire);
        QCOMPARE(relation_des_bouts(m), bouts);
        QCOMPARE(unites_de_l_entree(m, 1), premiere);
        QCOMPARE(journal.lignes, journal_lettres.lignes);
    }

    // The replay's execution runs the order too, once per edit, beside the document it leaves
    // as it was until the order is read.
    void execution() {
        std::mt19937 alea(5);
        const essais::tmodele_unites s = essais::modele_site(alea, 400, 1600);
        const essais::tentrees_general g = essais::entrees_general(s);
        tmodele m;
        int appels = 0;
        std::size_t liens_pendant = 0;
        m.fixe_execution_rejeu([&](const std::function<void()>& rejeu) {
            ++appels;
            liens_pendant = m.ordre().liens().size();
            rejeu();
        });
        m.remplace(g.entrees, g.noms);
        QCOMPARE(appels, 1);
        QCOMPARE(liens_pendant, std::size_t{0});
        tordre o;
        essais::ordonne(o, s);
        QVERIFY(m.ordre().liens() == o.liens());
        QVERIFY(m.relations().relation_bornes(s.liens[1].p, s.liens[1].q) == avant);
        m.ajoute_entree(dessous(s.liens[2].p / 2, s.liens[0].p / 2));
        QCOMPARE(appels, 2);
        QVERIFY(m.bilan().diagnostic.contradictoire);
    }

    // The units beyond the letters must all be named, each name its own; a letter model's names
    // need not.
    void noms_data() {
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QString>("defaut");
        QTest::addColumn<bool>("general");
        const auto us = [](int n) {
            QStringList r;
            for (int u = 0; u < n; ++u) r << QStringLiteral("US %1").arg(u + 1);
            return r;
        };
        QStringList un_vide = us(27), un_blanc = us(40), double_ = us(27), double_propre = us(30), lettres = us(26);
        un_vide[4].clear();
        un_blanc[39] = QStringLiteral(" \t ");
        double_[2] = QStringLiteral("US 1");
        double_propre[29] = QStringLiteral("  US 7\n");
        lettres[3] = QStringLiteral("US 1");
        lettres[5].clear();
        QTest::newRow("27 named") << us(27) << QString() << true;
        QTest::newRow("one without a name") << un_vide << QStringLiteral("l'unité n°5 n'a pas de nom") << false;
        QTest::newRow("a name of blanks") << un_blanc << QStringLiteral("l'unité n°40 n'a pas de nom") << false;
        QTest::newRow("two of one name") << double_
                                         << QStringLiteral("les unités n°1 et n°3 portent le même nom : US 1") << false;
        QTest::newRow("one name once cleaned")
            << double_propre << QStringLiteral("les unités n°7 et n°30 portent le même nom : US 7") << false;
        QTest::newRow("letters may share a name or have none") << lettres << QString() << false;
    }
    void noms() {
        QFETCH(QStringList, noms);
        QFETCH(QString, defaut);
        QFETCH(bool, general);
        tnoms_elements n(static_cast<std::size_t>(noms.size()));
        for (int i = 0; i < noms.size(); ++i) n[static_cast<std::size_t>(i)] = noms[i].toStdString();
        if (noms.size() > 26) QCOMPARE(QString::fromStdString(defaut_noms_unites(n)), defaut);
        tmodele m;
        m.ajoute_entree({"A-<<B-", {1, "AABB"}});
        const bool accepte = noms.size() <= 26 || defaut.isEmpty();
        QCOMPARE(m.remplace({{"A-<<B-", {1, "AABB"}, {0, 1}}}, n), accepte);
        QCOMPARE(m.general(), general);
        // Refused, the model is as it was.
        if (!accepte) QCOMPARE(m.entrees().front().valeur, std::string("A-<<B-"));
        QCOMPARE(m.nombre_unites(), accepte ? std::max<std::size_t>(26, n.size()) : 26);
        // Renaming beyond the letters keeps the units: their number and distinct names.
        if (!general) return;
        tnoms_elements autres = m.noms();
        autres[26] = "Fosse 12";
        m.fixe_modifie(false);
        tjournal journal(m);
        QVERIFY(m.fixe_noms(autres));
        QCOMPARE(m.nom(26), std::string("Fosse 12"));
        QCOMPARE(journal.lignes, (QStringList{"noms 27", "etat 1"}));
        autres[0] = "Fosse 12";
        QVERIFY(!m.fixe_noms(autres));
        autres.pop_back();
        QVERIFY(!m.fixe_noms(autres));
        QVERIFY(!m.fixe_noms({}));
        QCOMPARE(m.nom(0), std::string("US 1"));
    }

    // A file read beyond the letters brings its units and entries in place of the model's; one
    // with a unit unnamed is refused whole. A letter file read into it brings the letters back.
    void lecture() {
        tmodele m;
        m.ajoute_entree({"A-<<B-", {1, "AABB"}});
        m.fixe_restriction(3, true);
        tmodele::tlecture l{"/tmp/site.mod", {dessous(28, 2), dessous(2, 5)}, {}, noms_us(30)};
        l.noms[7].clear();
        QVERIFY_THROWS_EXCEPTION(techec_lecture, m.prend_lecture(l));
        QVERIFY(!m.general() && m.nombre_entrees() == 1 && m.restriction(3));
        l.noms[7] = "US 8";
        m.prend_lecture(l);
        QVERIFY(m.general());
        QCOMPARE(m.nombre_entrees(), std::size_t{2});
        QCOMPARE(m.restrictions(), std::vector<std::uint8_t>(30));
        QCOMPARE(m.fichier_courant(), std::string("/tmp/site.mod"));
        QCOMPARE(relation_des_bouts(m), QStringLiteral(".."));
        QCOMPARE(mark(m.relations().relation_bornes(2 * 28, 2 * 5 + 1)), QStringLiteral("<<"));

        tmodele::tlecture lettres{"/tmp/lettres.mod", {{"A-<<B-", {1, "AABB"}}}, {}, {}};
        lettres.noms[0] = "Règne";
        m.prend_lecture(lettres);
        QVERIFY(!m.general());
        QCOMPARE(m.nombre_entrees(), std::size_t{1});
        QCOMPARE(m.nom(0), std::string("Règne"));
        QVERIFY(m.grille().utilise(0) && m.bilan().graphe_construit);
    }

    // Until the file's form beyond the letters is written, nothing writes such a model as
    // letters: the save is refused and the file left as it was.
    void enregistrement() {
        QTemporaryDir d;
        const QString f = d.filePath("site.mod");
        { std::ofstream(f.toStdString(), std::ios::binary) << "[Modele]\r\nPatron 0 numero=4\r\n"; }
        tmodele m;
        chaine(m, 27);
        QVERIFY_THROWS_EXCEPTION(techec_ecriture, m.ecrit(f.toStdString()));
        QCOMPARE(contenu(f), QByteArray("[Modele]\r\nPatron 0 numero=4\r\n"));
        QVERIFY(m.modifie() && m.fichier_courant().empty());
        try {
            enregistre_modele(d.filePath("nouveau.mod").toStdString(), m.entrees(), &m.noms());
            QFAIL("saved");
        } catch (const techec_ecriture& e) {
            QVERIFY(std::string(e.what()).find(raison_modele_general) != std::string::npos);
        }
        QVERIFY(!QFile::exists(d.filePath("nouveau.mod")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, octets_modele(m.entrees(), m.noms()));
    }

    // The relations as a table, read through the order: each endpoint by its unit's name and
    // sign, quoted where the name needs it; the unused units' start before their end, as the
    // letters' table has it.
    void csv() {
        tnoms_elements noms = noms_us(27);
        noms[26] = "l'abri, \"2\"";
        tmodele m;
        m.remplace({dessous(0, 26)}, noms);
        const QStringList lignes = QString::fromStdString(texte_csv(m)).split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.front(), QStringLiteral("x,relation,y,x_name,y_name"));
        QCOMPARE(lignes.back(), QString());
        QCOMPARE(lignes.size(), 1 + 12 + 2 * 25 + 1);
        QVERIFY(lignes.contains(QStringLiteral("US 1+,<<,\"l'abri, \"\"2\"\"-\",US 1,\"l'abri, \"\"2\"\"\"")));
        QVERIFY(lignes.contains(QStringLiteral("US 2+,>>,US 2-,US 2,US 2")));
        QVERIFY(!lignes.contains(QStringLiteral("US 1-,<<,US 1-,US 1,US 1")));
    }

    // 10,000 units and 100,000 relations: the document's rebuild takes about what the order
    // takes to read the same links, no table of the letters nor of every pair of units.
    void memoire() {
        std::mt19937 alea(10000);
        const essais::tmodele_unites s = essais::modele_site(alea, 10000, 100000);
        const essais::tentrees_general g = essais::entrees_general(s);
        std::size_t base = tas_en_cours;
        tas_pic = base;
        std::size_t pic_ordre = 0, pic_ordre_relu = 0;
        {
            tordre o;
            essais::ordonne(o, s);
            pic_ordre = tas_pic - base;
            base = tas_en_cours;
            tas_pic = base;
            essais::ordonne(o, s);
            pic_ordre_relu = tas_pic - base;
        }
        tmodele m;
        {
            const tmodele::tgroupe groupe(m);
            QVERIFY(m.remplace(g.entrees, g.noms));
            base = tas_en_cours;
            tas_pic = base;
        }
        const std::size_t pic_document = tas_pic - base;
        qInfo("rebuild of 10,000 units: %.1f MB at its peak, the order alone %.1f MB",
              static_cast<double>(pic_document) / 1e6, static_cast<double>(pic_ordre) / 1e6);
        QVERIFY2(pic_document < pic_ordre + pic_ordre / 4 + (1u << 20), "the rebuild takes more than the order");
        QCOMPARE(m.ordre().liens().size(), s.liens.size());
        QCOMPARE(m.ordre().nb_unites(), 10000u);
        QVERIFY(m.grille().declarations().empty());
        QCOMPARE(m.graphe().dernier_sommet(), -1);
        QVERIFY(m.bilan().messages.empty() && m.bilan().conflits.empty());
        // Rebuilt again, in the storage it kept, as the order reads again in its own.
        base = tas_en_cours;
        tas_pic = base;
        m.reconstruit();
        QVERIFY2(tas_pic - base <= pic_ordre_relu + (64u << 10), "a second rebuild allocates again");
    }
};

QTEST_GUILESS_MAIN(test_units)
#include "test_units.moc"

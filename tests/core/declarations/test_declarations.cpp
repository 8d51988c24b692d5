// Endpoint names and indices, relation codes and marks, and the cutting of declaration strings.
#include "engine/bornes.h"

#include <QtTest>

using namespace virol;

// The macro must stand outside any namespace. It lets these types serve as columns of the test
// tables.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<triplet_declaration>)

namespace {

// Keeps the rows of decoupe_data short; a name is passed as it stands, valid or not.
triplet_declaration t(const char* p, code_relation c, const char* q) { return {p, c, q}; }

}  // namespace

class test_declarations : public QObject {
    Q_OBJECT
private slots:
    // An index is twice the letter's rank from A = 0, plus 1 for a minus: M has rank 12, so M+ is
    // 24 and M- is 25, and Z- is the last at 51.
    void noms_de_bornes_data() {
        QTest::addColumn<QByteArray>("nom");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("indice");
        QTest::newRow("A+") << QByteArray("A+") << true << 0;
        QTest::newRow("A-") << QByteArray("A-") << true << 1;
        QTest::newRow("M+") << QByteArray("M+") << true << 24;
        QTest::newRow("M-") << QByteArray("M-") << true << 25;
        QTest::newRow("Z-") << QByteArray("Z-") << true << 51;
        // Two characters are enough for a name and what follows is not looked at, so a name can be
        // read at the head of a longer declaration.
        QTest::newRow("tail ignored") << QByteArray("B-<<C") << true << 3;
        QTest::newRow("lower case") << QByteArray("a-") << false << -1;
        QTest::newRow("letter only") << QByteArray("A") << false << -1;
        QTest::newRow("bad sign") << QByteArray("A*") << false << -1;
        QTest::newRow("empty") << QByteArray("") << false << -1;
        // In ASCII, [ directly follows Z and @ directly precedes A, so this row and the next test
        // both edges of the range of letters.
        QTest::newRow("after Z") << QByteArray("[-") << false << -1;
        QTest::newRow("before A") << QByteArray("@+") << false << -1;
    }
    void noms_de_bornes() {
        QFETCH(QByteArray, nom);
        QFETCH(bool, valide);
        QFETCH(int, indice);
        const std::string_view n(nom.constData(), static_cast<std::size_t>(nom.size()));
        QCOMPARE(est_borne(n), valide);
        // The index is asked only of valid names; the -1 in the other rows fills the column and is
        // never compared.
        if (valide) {
            QCOMPARE(indice_de_borne(n), indice);
            QCOMPARE(borne_de_indice(indice), std::string(n.substr(0, 2)));
        }
    }

    // Each index must give a valid name that leads back to it. The indices just outside the range,
    // -1 and nb_bornes, give an empty string.
    void indices_aller_retour() {
        for (int k = 0; k < nb_bornes; ++k) {
            const std::string nom = borne_de_indice(k);
            QVERIFY(est_borne(nom));
            QCOMPARE(indice_de_borne(nom), k);
        }
        QCOMPARE(borne_de_indice(-1), std::string());
        QCOMPARE(borne_de_indice(nb_bornes), std::string());
    }

    void codes_et_marques_data() {
        QTest::addColumn<QByteArray>("marque");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("inverse");
        QTest::addColumn<QByteArray>("ecrite");  // the mark written back from the code
        QTest::newRow("<<") << QByteArray("<<") << int(avant) << int(apres) << QByteArray("<<");
        QTest::newRow("==") << QByteArray("==") << int(simultane) << int(simultane) << QByteArray("==");
        QTest::newRow(">>") << QByteArray(">>") << int(apres) << int(avant) << QByteArray(">>");
        QTest::newRow("<=") << QByteArray("<=") << int(avant_ou_egal) << int(apres_ou_egal) << QByteArray("<=");
        QTest::newRow(">=") << QByteArray(">=") << int(apres_ou_egal) << int(avant_ou_egal) << QByteArray(">=");
        QTest::newRow("??") << QByteArray("??") << int(indetermine) << int(indetermine) << QByteArray("??");
        QTest::newRow("blanks") << QByteArray("  ") << int(blanc_rel) << int(blanc_rel) << QByteArray("  ");
        // A doubled character that is no relation becomes its own code, so "--" gives '-' and is
        // written back unchanged.
        QTest::newRow("--") << QByteArray("--") << int('-') << int('-') << QByteArray("--");
        QTest::newRow("AA") << QByteArray("AA") << int('A') << int('A') << QByteArray("AA");
        // Two different characters other than <= and >= give the blank code. The mark is lost:
        // writing the code back yields two blanks.
        QTest::newRow("<>") << QByteArray("<>") << int(blanc_rel) << int(blanc_rel) << QByteArray("  ");
        QTest::newRow("=<") << QByteArray("=<") << int(blanc_rel) << int(blanc_rel) << QByteArray("  ");
        QTest::newRow("=>") << QByteArray("=>") << int(blanc_rel) << int(blanc_rel) << QByteArray("  ");
        QTest::newRow("< ") << QByteArray("< ") << int(blanc_rel) << int(blanc_rel) << QByteArray("  ");
    }
    void codes_et_marques() {
        QFETCH(QByteArray, marque);
        QFETCH(int, code);
        QFETCH(int, inverse);
        QFETCH(QByteArray, ecrite);
        const code_relation c = code_de_marque(marque[0], marque[1]);
        QCOMPARE(int(c), code);
        QCOMPARE(int(converse(c)), inverse);
        QCOMPARE(QByteArray::fromStdString(marque_de_code(c)), ecrite);
    }

    void seuls_sept_codes() {
        int n = 0;
        // All 256 byte values are tried, so a code accepted by accident changes the count even if
        // none of the named cases below covers it.
        for (int b = 0; b < 256; ++b) n += est_code_relation(static_cast<code_relation>(b)) ? 1 : 0;
        QCOMPARE(n, 7);
        QVERIFY(est_code_relation(avant_ou_egal));
        QVERIFY(est_code_relation(apres_ou_egal));
        QVERIFY(!est_code_relation('-'));
    }

    // The expected triples follow from windows of six characters, name, mark and name, that
    // advance by four, so the second name of one is the first of the next. In the chain they start
    // at 0, 4 and 8. A window whose mark has the blank code gives no triple.
    void decoupe_data() {
        QTest::addColumn<std::string>("declaration");
        QTest::addColumn<std::vector<triplet_declaration>>("triplets");
        using v = std::vector<triplet_declaration>;
        QTest::newRow("chain") << std::string("A-<<B-<<A+==B+")
                               << v{t("A-", avant, "B-"), t("B-", avant, "A+"), t("A+", simultane, "B+")};
        // The window at 4 reads "A+  B-", whose blank mark drops it, and the one at 8 starts
        // exactly on the second chain.
        QTest::newRow("two blanks join") << std::string("A-<<A+  B-<<B+")
                                         << v{t("A-", avant, "A+"), t("B-", avant, "B+")};
        QTest::newRow("weak mark") << std::string("A-<=B-<<A+<<B+")
                                   << v{t("A-", avant_ou_egal, "B-"), t("B-", avant, "A+"), t("A+", avant, "B+")};
        QTest::newRow(">=") << std::string("C+>=J+") << v{t("C+", apres_ou_egal, "J+")};
        QTest::newRow("empty") << std::string() << v{};
        QTest::newRow("five characters") << std::string("A-<<B") << v{};
        // The window at 4 would need six characters and finds only "B-X", so cutting stops there.
        QTest::newRow("short tail ignored") << std::string("A-<<B-X") << v{t("A-", avant, "B-")};
        QTest::newRow("unknown mark skipped") << std::string("A-<>B-<<C-") << v{t("B-", avant, "C-")};
        QTest::newRow("same element") << std::string("A-==A+") << v{t("A-", simultane, "A+")};
        // One blank shifts the windows so that the second chain falls between them.
        QTest::newRow("one blank") << std::string("A-<<B- C-<<D-") << v{t("A-", avant, "B-")};
        QTest::newRow("three blanks") << std::string("A-<<B-   C-<<D-") << v{t("A-", avant, "B-")};
        QTest::newRow("names not checked") << std::string("a-<<b-") << v{t("a-", avant, "b-")};
        QTest::newRow("undetermined") << std::string("A-??B-") << v{t("A-", indetermine, "B-")};
        // Only the blank code drops a window. '-' is no relation code either, yet its triple is
        // kept, so whoever uses the triples must check the code.
        QTest::newRow("no relation code") << std::string("A---B-") << v{t("A-", '-', "B-")};
    }
    void decoupe() {
        QFETCH(std::string, declaration);
        QFETCH(std::vector<triplet_declaration>, triplets);
        // The slot bears the same name as the function under test and hides it, hence the
        // qualified call.
        QVERIFY(virol::decoupe(declaration) == triplets);
    }

    // Joined by two blanks, two well-formed strings cut into the triples of each, in order.
    void jonction() {
        const std::vector<std::string> chaines = {"A-<<B-<<A+==B+", "C+>=J+", "D-<=E-<<D+<<E+", "F-??G+"};
        for (const std::string& s1 : chaines)
            for (const std::string& s2 : chaines) {
                auto attendu = virol::decoupe(s1);
                const auto t2 = virol::decoupe(s2);
                attendu.insert(attendu.end(), t2.begin(), t2.end());
                // Each chain has a length of 4k + 2, so two blanks bring the second to a multiple
                // of four, where a window starts: 6 + 2 = 8 for "C+>=J+". The window across the
                // joint has a blank mark and adds nothing.
                const std::string deux = (s1 + "  ").append(s2);
                QVERIFY2(virol::decoupe(deux) == attendu, deux.c_str());
            }
    }
};

QTEST_GUILESS_MAIN(test_declarations)
#include "test_declarations.moc"

// The checker's reports of a model beyond the letters, made in the process: the verdict line of
// the text, and the JSON's entries with their units, the units, the used and hidden ones by name
// and the verdict; nothing of the letters' keys, which speak of a matrix the model has none of.
#include "check/rapport.h"
#include "model/modele.h"

#include <QtTest>

using namespace virol;

namespace {

tentree_modele dessous(std::uint32_t bas, std::uint32_t haut) { return {"A-<<A+<<B-<<B+", {9, "AABB"}, {bas, haut}}; }

// 27 units, the last with a name the JSON must escape; US 1 below it, and an entry whose second
// letter names a unit the model has not.
void fait(tmodele& m, bool contradictoire) {
    tnoms_elements noms(27);
    for (std::size_t u = 0; u < 26; ++u) noms[u] = "US " + std::to_string(u + 1);
    noms[26] = "Règne \"d'Ælfred\"";
    std::vector<tentree_modele> entrees{dessous(0, 26), {"A-<<B-", {20, "ABAB"}, {3, 99}}};
    if (contradictoire) entrees.push_back(dessous(26, 0));
    QVERIFY(m.remplace(entrees, noms));
    m.fixe_restriction(26, true);
}

}  // namespace

class test_check_units : public QObject {
    Q_OBJECT

private slots:
    void texte_data() {
        QTest::addColumn<bool>("contradictoire");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("consistent") << false << QStringLiteral("Les patrons ne sont pas contradictoires.\n");
        QTest::newRow("contradictory") << true << QStringLiteral("Le modèle est contradictoire.\n");
    }
    void texte() {
        QFETCH(bool, contradictoire);
        QFETCH(QString, attendu);
        tmodele m;
        fait(m, contradictoire);
        QCOMPARE(QString::fromStdString(rapport_texte(m)), attendu);
    }

    void json() {
        tmodele m;
        fait(m, false);
        std::string unites;
        for (int u = 1; u <= 26; ++u) unites += "\"US " + std::to_string(u) + "\", ";
        const std::string attendu =
            "{\n"
            "  \"entries\": [{\"numero\": 9, \"libelles\": \"AABB\", \"valeur\": \"A-<<A+<<B-<<B+\", \"units\": "
            "[\"US 1\", \"Règne \\\"d'Ælfred\\\"\"]}, {\"numero\": 20, \"libelles\": \"ABAB\", \"valeur\": "
            "\"A-<<B-\", \"units\": [\"US 4\", null]}],\n"
            "  \"units\": [" +
            unites +
            "\"Règne \\\"d'Ælfred\\\"\"],\n"
            "  \"used\": [\"US 1\", \"Règne \\\"d'Ælfred\\\"\"],\n"
            "  \"hidden\": [\"Règne \\\"d'Ælfred\\\"\"],\n"
            "  \"diagnosis\": {\"consistent\": true}\n"
            "}\n";
        QCOMPARE(rapport_json(m), attendu);

        // A line of a batch: the same keys after the file's.
        tmodele c;
        fait(c, true);
        std::string ligne;
        ajoute_ligne_json(ligne, c, "site.mod");
        QVERIFY(ligne.starts_with("{\"file\": \"site.mod\", \"entries\": [{"));
        QVERIFY(ligne.ends_with(", \"diagnosis\": {\"consistent\": false}}\n"));
        QCOMPARE(std::count(ligne.begin(), ligne.end(), '\n'), 1);
        QJsonParseError e{};
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(ligne), &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(o.keys(), (QStringList{"diagnosis", "entries", "file", "hidden", "units", "used"}));
        QCOMPARE(o["entries"].toArray().size(), 3);
    }
};

QTEST_GUILESS_MAIN(test_check_units)
#include "test_check_units.moc"

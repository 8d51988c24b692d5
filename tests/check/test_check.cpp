// The checker run as a program: its text and JSON output for models with and without conflicts,
// its restrictions, and the exit status of every way it can be misused.
#include "model/fichier_modele.h"
#include "model/reconstruction.h"

#include <QtTest>

#include <unistd.h>

using namespace virol;

namespace {

struct tresultat {
    int statut = -1;
    QByteArray sortie, erreurs;
};

tresultat lance(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(VIROL_CHECK_BIN), arguments);
    tresultat r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.statut = p.exitCode();
    r.sortie = p.readAllStandardOutput();
    r.erreurs = p.readAllStandardError();
    return r;
}

QString ecrit_modele(const QTemporaryDir& d, const std::vector<tentree_modele>& entrees) {
    const QString f = d.filePath("m.mod");
    enregistre_modele(f.toStdString(), entrees);
    return f;
}

tentree_modele entree(const char* valeur, std::int32_t numero = 1, const char* libelles = "ABBA") {
    return {valeur, {numero, libelles}};
}

QJsonObject objet(const QByteArray& sortie) {
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(sortie, &e);
    if (e.error != QJsonParseError::NoError) qWarning() << e.errorString() << sortie;
    return doc.object();
}

QStringList chaines(const QJsonValue& v) {
    QStringList r;
    for (const QJsonValue& x : v.toArray()) r << x.toString();
    return r;
}

}  // namespace

class test_check : public QObject {
    Q_OBJECT
private slots:
    void conflit() {
        QTemporaryDir d;
        const QString f = ecrit_modele(d, {entree("A-<<B-"), entree("B-<<A-")});
        const QString phrase = QStringLiteral(
            "Patron n°2 : B- est antérieur à A-; or une déclaration précédente "
            "indiquait que B- etait postérieur à A-.");

        const tresultat texte = lance({f});
        QCOMPARE(texte.statut, 1);
        QCOMPARE(QString::fromUtf8(texte.sortie), phrase + "\n\nLes patrons n°1 et n°2 sont contradictoires.\n");

        const tresultat json = lance({"--json", f});
        QCOMPARE(json.statut, 1);
        const QJsonObject o = objet(json.sortie);
        QCOMPARE(o.value("conflicts").toArray().size(), 1);
        const QJsonObject c = o.value("conflicts").toArray().at(0).toObject();
        QCOMPARE(c.value("entry").toInt(), 2);
        QCOMPARE(c.value("p").toString(), "B-");
        QCOMPARE(c.value("q").toString(), "A-");
        QCOMPARE(c.value("new").toString(), "<<");
        QCOMPARE(c.value("previous").toString(), ">>");
        QCOMPARE(c.value("sentence").toString(), phrase);
        QCOMPARE(c.value("kind").toString(), "contradiction");
        QCOMPARE(c.value("because").toArray(), QJsonArray{1});
        QCOMPARE(c.keys().size(), 8);
        QVERIFY(json.sortie.indexOf("\"sentence\":") < json.sortie.indexOf("\"kind\":"));
        QVERIFY(o.value("graph").isNull());
        QCOMPARE(o.value("chronology").toArray().size(), 0);
        const QJsonObject diag = o.value("diagnosis").toObject();
        QCOMPARE(diag.value("consistent").toBool(true), false);
        QCOMPARE(diag.value("entries").toArray(), (QJsonArray{1, 2}));
        QCOMPARE(diag.value("cycle").toArray(),
                 (QJsonArray{QJsonObject{{"p", "A-"}, {"mark", "<<"}, {"q", "B-"}, {"entry", 1}},
                             QJsonObject{{"p", "B-"}, {"mark", "<<"}, {"q", "A-"}, {"entry", 2}}}));

        // The keys in their fixed order, nothing else.
        const QStringList cles{"entries", "conflicts", "relations",  "used",
                               "hidden",  "graph",     "chronology", "diagnosis"};
        QCOMPARE(o.keys().size(), cles.size());
        qsizetype avant = -1;
        for (const QString& k : cles) {
            const qsizetype i = json.sortie.indexOf("\"" + k.toUtf8() + "\":");
            QVERIFY2(i > avant, qPrintable(k));
            avant = i;
        }
    }

    void raffinement() {
        // A relation made stricter is reported, yet the entries agree.
        QTemporaryDir d;
        const QString f = ecrit_modele(d, {entree("A-<=B-"), entree("C-<<D-"), entree("A-<<B-")});
        const tresultat texte = lance({f});
        QCOMPARE(texte.statut, 1);
        QVERIFY(texte.sortie.endsWith("\n\nLes patrons ne sont pas contradictoires.\n"));
        const QJsonObject o = objet(lance({"--json", f}).sortie);
        const QJsonObject c = o.value("conflicts").toArray().at(0).toObject();
        QCOMPARE(c.value("kind").toString(), "refinement");
        QCOMPARE(c.value("because").toArray(), QJsonArray{1});
        QCOMPARE(o.value("diagnosis").toObject().value("consistent").toBool(), true);
    }

    void sans_conflit() {
        QTemporaryDir d;
        const std::vector<tentree_modele> modele{entree("A-<<B-", 4, "AABB"), entree("C-??D-", 38, "CD"),
                                                 entree("\t\xe9-<<x\"\\\x01", 0, "\xe9t\xe9\"")};
        const QString f = ecrit_modele(d, modele);

        tgrille grille;
        tgraphe graphe;
        std::array<bool, nb_elements> restrictions{};
        restrictions[1] = true;
        reconstruit(grille, graphe, {"A-<<B-", "C-??D-", "\xe9-<<x\"\\\x01"}, restrictions);

        const tresultat texte = lance({"--restrict", "B", f});
        QCOMPARE(texte.statut, 0);
        QCOMPARE(texte.sortie,
                 QByteArray::fromStdString(graphe.statut() + "\n") + "Les patrons ne sont pas contradictoires.\n");

        const tresultat json = lance({f, "--json", "--restrict", "BB"});
        QCOMPARE(json.statut, 0);
        const QJsonObject o = objet(json.sortie);
        const QJsonArray e = o.value("entries").toArray();
        QCOMPARE(e.size(), 3);
        QCOMPARE(e.at(0).toObject().value("numero").toInt(), 4);
        QCOMPARE(e.at(0).toObject().value("libelles").toString(), "AABB");
        QCOMPARE(e.at(0).toObject().value("valeur").toString(), "A-<<B-");
        // Latin-1 bytes become their characters; quotes, backslashes and control bytes survive.
        QCOMPARE(e.at(2).toObject().value("numero").toInt(), 0);
        QCOMPARE(e.at(2).toObject().value("libelles").toString(), QStringLiteral("été\""));
        QCOMPARE(e.at(2).toObject().value("valeur").toString(), QStringLiteral("é-<<x\"\\\x01"));
        QCOMPARE(o.value("conflicts").toArray().size(), 0);
        QCOMPARE(o.value("diagnosis").toObject(),
                 (QJsonObject{{"consistent", true}, {"entries", QJsonArray{}}, {"cycle", QJsonArray{}}}));
        QCOMPARE(chaines(o.value("used")), QStringList({"A", "B", "C", "D"}));
        QCOMPARE(chaines(o.value("hidden")), QStringList({"B"}));

        // Pairs in endpoint index order, P first then Q; every element keeps start before end.
        const QStringList r = chaines(o.value("relations"));
        QCOMPARE(r.mid(0, 8),
                 QStringList({"A+>>A-", "A-<<A+", "A-<<B+", "A-<<B-", "B+>>A-", "B+>>B-", "B->>A-", "B-<<B+"}));
        QCOMPARE(r.mid(8, 6), QStringList({"C+>>C-", "C-<<C+", "C-??D-", "D+>>D-", "D-??C-", "D-<<D+"}));
        QCOMPARE(r.size(), 14 + 2 * 22);
        QCOMPARE(r.last(), "Z-<<Z+");
    }

    void erreurs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("only options") << QStringList{"--json"};
        QTest::newRow("lower-case restriction") << QStringList{"--restrict", "a", "%f"};
        QTest::newRow("digit in restriction") << QStringList{"--restrict", "A1", "%f"};
        QTest::newRow("restriction without letters") << QStringList{"%f", "--restrict"};
        QTest::newRow("unknown option") << QStringList{"--verbose", "%f"};
        QTest::newRow("two files") << QStringList{"%f", "%f"};
        QTest::newRow("missing file") << QStringList{"%d/absent.mod"};
        QTest::newRow("folder") << QStringList{"%d"};
        QTest::newRow("unreadable file") << QStringList{"%u"};
    }
    void erreurs() {
        QFETCH(QStringList, arguments);
        QTemporaryDir d;
        const QString f = ecrit_modele(d, {entree("A-<<B-")});
        const QString illisible = d.filePath("illisible.mod");
        QVERIFY(QFile::copy(f, illisible));
        QVERIFY(QFile::setPermissions(illisible, QFileDevice::WriteOwner));
        if (arguments.contains("%u") && ::geteuid() == 0) QSKIP("root reads any file; the folder row covers it");
        for (QString& a : arguments) a.replace("%f", f).replace("%d", d.path()).replace("%u", illisible);

        const tresultat r = lance(arguments);
        QCOMPARE(r.statut, 2);
        QVERIFY(r.sortie.isEmpty());
        QVERIFY(!r.erreurs.isEmpty());
    }
};

QTEST_GUILESS_MAIN(test_check)
#include "test_check.moc"

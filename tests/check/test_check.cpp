// The checker run as a program: its text and JSON output for models with and without conflicts,
// its restrictions, and the exit status of every way it can be misused.
#include "model/fichier_modele.h"
#include "model/reconstruction.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virol;

namespace {

// The status starts at -1, which no normal exit gives, so a run that never ended properly fails a
// comparison with 0, 1 or 2.
struct tresultat {
    int statut = -1;
    QByteArray sortie, erreurs;
};

// Runs the program named by VIROL_CHECK_BIN to its end. QProcess gathers both outputs while it
// waits, so a long report does not block the child on a full pipe.
tresultat lance(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(VIROL_CHECK_BIN), arguments);
    tresultat r;
    // A program that cannot start, runs past 30 seconds or dies by a signal returns the default
    // result: -1 and two empty outputs.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.statut = p.exitCode();
    r.sortie = p.readAllStandardOutput();
    r.erreurs = p.readAllStandardError();
    return r;
}

std::string chemin(const QString& s) { return s.toStdString(); }

// The file name is fixed, so a second call with the same directory aims at the same path. The
// caller's directory must outlive the use of the path, since its removal takes the file with it.
QString ecrit_modele(const QTemporaryDir& d, const std::vector<tentree_modele>& entrees) {
    QString f = d.filePath("m.mod");
    enregistre_modele(f.toStdString(), entrees);
    return f;
}

// The defaults serve the tests that look at the declaration alone; sans_conflit gives its own
// number and labels to see them come back.
tentree_modele entree(const char* valeur, std::int32_t numero = 1, const char* libelles = "ABBA") {
    return {valeur, {numero, libelles}};
}

// Malformed output gives an empty object, and the warning tells that case from a missing key. Two
// records in one text are malformed too, so the output of a batch is split into lines before it
// comes here.
QJsonObject objet(const QByteArray& sortie) {
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(sortie, &e);
    if (e.error != QJsonParseError::NoError) qWarning() << e.errorString() << sortie;
    return doc.object();
}

// A value that is no array gives an empty list and an element that is no string gives an empty
// one, so a wrong type shows up as a difference in the comparison.
QStringList chaines(const QJsonValue& v) {
    QStringList r;
    for (const auto& x : v.toArray()) r << x.toString();
    return r;
}

}  // namespace

// QtTest calls the slots one by one; a slot whose name ends in _data fills the table for the slot
// of the same name, which then runs once per row. The statuses expected are 0 without conflicts, 1
// with some, and 2 when the call, an input or the output fails.
class test_check : public QObject {
    Q_OBJECT
private slots:
    void conflit() {
        QTemporaryDir d;
        // Entry 1 puts A- before B-, entry 2 puts B- before A-: the smallest contradiction, one
        // relation against its opposite.
        const QString f = ecrit_modele(d, {entree("A-<<B-"), entree("B-<<A-")});
        const QString phrase = QStringLiteral(
            "Patron n°2 : B- est antérieur à A-; or une déclaration précédente "
            "indiquait que B- etait postérieur à A-.");

        const tresultat texte = lance({f});
        QCOMPARE(texte.statut, 1);
        // The text is the sentence of the conflict, a blank line, then a verdict that names the
        // entries at odds.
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
        // Entry 1 was written A-<<B-, but the conflict is told from p to q, here from B- to A-, so
        // the earlier relation appears turned round as >>.
        QCOMPARE(c.value("previous").toString(), ">>");
        QCOMPARE(c.value("sentence").toString(), phrase);
        QCOMPARE(c.value("kind").toString(), "contradiction");
        // Entries are numbered from 1, as in the sentence, and not from 0 as in a JSON array.
        QCOMPARE(c.value("because").toArray(), QJsonArray{1});
        // The eight keys read above make up the whole record, so one added or lost fails here.
        QCOMPARE(c.keys().size(), 8);
        // The order is looked up in the raw bytes, because QJsonObject sorts its keys and forgets
        // how they were written.
        QVERIFY(json.sortie.indexOf("\"sentence\":") < json.sortie.indexOf("\"kind\":"));
        // isNull is true for a written null but not for a missing key, so the key has to be there.
        QVERIFY(o.value("graph").isNull());
        QCOMPARE(o.value("chronology").toArray().size(), 0);
        const QJsonObject diag = o.value("diagnosis").toObject();
        // The default is true, so a missing key fails as well instead of passing for false.
        QCOMPARE(diag.value("consistent").toBool(true), false);
        QCOMPARE(diag.value("entries").toArray(), (QJsonArray{1, 2}));
        // The cycle is a closed walk: A- to B- by entry 1, then B- back to A- by entry 2. Each
        // step keeps the number of the entry it comes from.
        QCOMPARE(diag.value("cycle").toArray(),
                 (QJsonArray{QJsonObject{{"p", "A-"}, {"mark", "<<"}, {"q", "B-"}, {"entry", 1}},
                             QJsonObject{{"p", "B-"}, {"mark", "<<"}, {"q", "A-"}, {"entry", 2}}}));

        // The keys in their fixed order, nothing else.
        const QStringList cles{"entries", "conflicts", "relations",  "used",     "hidden",
                               "names",   "graph",     "chronology", "diagnosis"};
        QCOMPARE(o.keys().size(), cles.size());
        // Starting from -1 accepts a key at position 0 and still refuses a missing one, for which
        // indexOf gives -1.
        qsizetype avant = -1;
        for (const QString& k : cles) {
            // The search finds the first occurrence. The diagnosis has an "entries" key of its
            // own, but the outer one is written earlier and is the one found.
            const qsizetype i = json.sortie.indexOf("\"" + k.toUtf8() + "\":");
            QVERIFY2(i > avant, qPrintable(k));
            avant = i;
        }
    }

    void raffinement() {
        // A relation made stricter is reported, yet the entries agree.
        QTemporaryDir d;
        // Entry 1 lets A- and B- be equal and entry 3 rules that out. Entry 2 speaks of other
        // elements, so that "because" must pick out 1 and not simply the entry before.
        const QString f = ecrit_modele(d, {entree("A-<=B-"), entree("C-<<D-"), entree("A-<<B-")});
        const tresultat texte = lance({f});
        // The status follows the list of conflicts, not the diagnosis: it is 1 here although the
        // verdict finds no contradiction.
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
        // The third entry carries what a writer of JSON can get wrong: Latin-1 bytes, a quote, a
        // backslash and a control byte. Its leading tab is gone from the value read back below.
        const std::vector<tentree_modele> modele{entree("A-<<B-", 4, "AABB"), entree("C-??D-", 38, "CD"),
                                                 entree("\t\xe9-<<x\"\\\x01", 0, "\xe9t\xe9\"")};
        const QString f = ecrit_modele(d, modele);

        tgrille grille;
        tgraphe graphe;
        std::array<bool, nb_elements> restrictions{};
        // Restrictions are indexed by letter from A = 0, so index 1 is the B given to --restrict.
        restrictions[1] = true;
        // The same declarations rebuilt in the process give the graph text that the program's
        // report must begin with. The third is passed without its tab.
        reconstruit(grille, graphe, {"A-<<B-", "C-??D-", "\xe9-<<x\"\\\x01"}, restrictions);

        const tresultat texte = lance({"--restrict", "B", f});
        QCOMPARE(texte.statut, 0);
        QCOMPARE(texte.sortie,
                 QByteArray::fromStdString(graphe.statut() + "\n") + "Les patrons ne sont pas contradictoires.\n");

        // Options may follow the file, and a letter given twice counts once: BB hides B alone.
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
        // The whole object is compared, so an extra key fails too. Entry 3 is the redundant one,
        // and its ends add nothing to the used elements checked next.
        QCOMPARE(o.value("diagnosis").toObject(), (QJsonObject{{"consistent", true},
                                                               {"entries", QJsonArray{}},
                                                               {"cycle", QJsonArray{}},
                                                               {"redundant", QJsonArray{3}}}));
        QCOMPARE(chaines(o.value("used")), QStringList({"A", "B", "C", "D"}));
        QCOMPARE(chaines(o.value("hidden")), QStringList({"B"}));

        // Pairs in endpoint index order, P first then Q; every element keeps start before end.
        const QStringList r = chaines(o.value("relations"));
        // A- before B- and B- before B+ give A- before B+, which no entry states. Nothing settles
        // A+ against B+ or B-, and those pairs are left out.
        QCOMPARE(r.mid(0, 8),
                 QStringList({"A+>>A-", "A-<<A+", "A-<<B+", "A-<<B-", "B+>>A-", "B+>>B-", "B->>A-", "B-<<B+"}));
        QCOMPARE(r.mid(8, 6), QStringList({"C+>>C-", "C-<<C+", "C-??D-", "D+>>D-", "D-??C-", "D-<<D+"}));
        // A to D give 8 + 6 = 14 relations. Each of the 22 other letters adds its start and end in
        // both directions, 44 in all, which makes 58.
        QCOMPARE(r.size(), 14 + 2 * 22);
        QCOMPARE(r.last(), "Z-<<Z+");
    }

    // The paths exist only once erreurs() runs, so the rows hold marks for it to replace: %f a
    // good model, %d the temporary directory, %u a file without read permission.
    void erreurs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("only options") << QStringList{"--json"};
        QTest::newRow("lower-case restriction") << QStringList{"--restrict", "a", "%f"};
        QTest::newRow("digit in restriction") << QStringList{"--restrict", "A1", "%f"};
        // The option comes last so that its value is really missing; placed before the file, it
        // would have the path as its next argument. The --jobs and --format rows below do the
        // same.
        QTest::newRow("restriction without letters") << QStringList{"%f", "--restrict"};
        QTest::newRow("unknown option") << QStringList{"--verbose", "%f"};
        QTest::newRow("no thread") << QStringList{"--jobs", "0", "%f"};
        QTest::newRow("threads not a number") << QStringList{"--jobs", "x", "%f"};
        QTest::newRow("threads missing") << QStringList{"%f", "--jobs"};
        QTest::newRow("missing file") << QStringList{"%d/absent.mod"};
        QTest::newRow("unknown format") << QStringList{"--format", "svg", "%f"};
        QTest::newRow("format without a name") << QStringList{"%f", "--format"};
        // The file is good and is given twice, so the number of inputs is the only cause of the
        // refusal.
        QTest::newRow("dot of two files") << QStringList{"--format", "dot", "%f", "%f"};
        QTest::newRow("csv of a folder") << QStringList{"--format", "csv", "%d"};
        QTest::newRow("unreadable file") << QStringList{"%u"};
    }
    void erreurs() {
        QFETCH(QStringList, arguments);
        QTemporaryDir d;
        const QString f = ecrit_modele(d, {entree("A-<<B-")});
        const QString illisible = d.filePath("illisible.mod");
        QVERIFY(QFile::copy(f, illisible));
        // Write permission alone leaves the owner unable to read the copy. Root is not held back
        // by it, hence the skip below.
        QVERIFY(QFile::setPermissions(illisible, QFileDevice::WriteOwner));
        if (arguments.contains("%u") && ::geteuid() == 0) QSKIP("root reads any file");
        for (QString& a : arguments) a.replace("%f", f).replace("%d", d.path()).replace("%u", illisible);

        const tresultat r = lance(arguments);
        // A refused call leaves stdout empty, so no partial report can be taken for a result. Here
        // stderr need only say something; the exact words are compared in the tests of tables and
        // causes.
        QCOMPARE(r.statut, 2);
        QVERIFY(r.sortie.isEmpty());
        QVERIFY(!r.erreurs.isEmpty());
    }

    // Several files, a folder and a missing file: reports in argument order, the folder's model
    // files in sorted path order, the missing one told on stderr while the others are checked.
    void plusieurs_fichiers() {
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath("lot/b"));
        // The paths are chosen for their order: lot/a.mod sorts before lot/b/z.mod, and the second
        // is found only by going down into a subfolder.
        const QString bon = d.filePath("lot/b/z.mod"), conflit = d.filePath("lot/a.mod"),
                      absent = d.filePath("absent.mod");
        enregistre_modele(chemin(bon), {entree("A-<<B-")});
        enregistre_modele(chemin(conflit), {entree("A-<<B-"), entree("B-<<A-")});
        // A valid model under another extension: had the folder search taken it, one more report
        // would appear in the output below.
        enregistre_modele(chemin(d.filePath("lot/b/ignore.txt")), {entree("A-<<B-")});
        const QString lot = d.filePath("lot");

        // One file alone is reported without a header. Its output is the piece from which the
        // expected text of the batch is built.
        const tresultat seul = lance({bon});
        const tresultat texte = lance({bon, absent, lot});
        // The missing file's 2 prevails over the 1 of the conflict, and the remaining inputs are
        // still reported.
        QCOMPARE(texte.statut, 2);
        QCOMPARE(texte.erreurs, ("virol-check : fichier introuvable : " + absent + "\n").toUtf8());
        // The good file appears twice, once as an argument and once through its folder: a path
        // reached by two ways is not merged.
        const QByteArray attendu = "== " + bon.toUtf8() + "\n" + seul.sortie + "== " + conflit.toUtf8() + "\n" +
                                   lance({conflit}).sortie + "== " + bon.toUtf8() + "\n" + seul.sortie;
        QCOMPARE(texte.sortie, attendu);
        // The status covers the whole batch: one file with a conflict is enough for 1, and the
        // same good file twice stays at 0.
        QCOMPARE(lance({bon, lot}).statut, 1);
        QCOMPARE(lance({bon, bon}).statut, 0);

        const tresultat json = lance({"--json", lot, absent});
        QCOMPARE(json.statut, 2);
        const QList<QByteArray> lignes = json.sortie.split('\n');
        QCOMPARE(lignes.size(), 4);  // three records, then the end of the last line
        QCOMPARE(objet(lignes[0]).value("file").toString(), conflit);
        QCOMPARE(objet(lignes[0]).value("conflicts").toArray().size(), 1);
        QCOMPARE(objet(lignes[1]).value("file").toString(), bon);
        // Checked in the raw line, since the parsed object would not show that "file" comes first.
        QVERIFY(lignes[1].startsWith("{\"file\": "));
        // The single file's keys, after "file".
        QCOMPARE(objet(lignes[1]).keys().size(), objet(lance({"--json", bon}).sortie).keys().size() + 1);
        QCOMPARE(objet(lignes[2]).value("error").toString(), "fichier introuvable : " + absent);
        // A record for an input that failed holds "file" and "error" and no empty report keys.
        QCOMPARE(objet(lignes[2]).keys().size(), 2);
        QVERIFY(lignes[3].isEmpty());
        // A share of one file, as a split run gives it, is its line of the batch.
        QCOMPARE(lance({"--json", "--batch", bon}).sortie, lignes[1] + "\n");
        // With --batch a single file gets the header that it lacks when run alone.
        QCOMPARE(lance({"--batch", bon}).sortie, "== " + bon.toUtf8() + "\n" + seul.sortie);

        // Threads change nothing in what is written, whatever their number: batches of one file
        // or of several, a ring that wraps many times, more threads than batches.
        QStringList beaucoup{"--json"};
        // The three kinds alternate unevenly: index 3, 10, 17 and so on are the missing file, and
        // the others are the good file when odd and the conflict when even. With a period of 14, a
        // result out of its place is likely to show.
        for (int i = 0; i < 700; ++i) beaucoup << (i % 7 == 3 ? absent : i % 2 ? bon : conflit);
        const tresultat un = lance(QStringList{"--jobs", "1"} + beaucoup);
        // The run with one thread is the reference. Missing files yield a line too, so 700
        // arguments give 700 lines.
        QCOMPARE(un.sortie.count('\n'), 700);
        for (const char* n : {"2", "3", "8", "256"}) {
            const tresultat plusieurs = lance(QStringList{"--jobs", n} + beaucoup);
            QCOMPARE(plusieurs.statut, un.statut);
            QCOMPARE(plusieurs.sortie, un.sortie);
            // The messages on stderr must keep the order of the arguments as well, not only the
            // reports.
            QCOMPARE(plusieurs.erreurs, un.erreurs);
        }
    }

    // A relation table read as a model: its names in the JSON after "hidden", the same report
    // through --format, and a model file written by --format mod that reads back as the table.
    void table_et_formats() {
        QTemporaryDir d;
        // The extension is in capitals, so the file must be taken for a table whatever the case of
        // its name.
        const QString t = d.filePath("fouille.CSV");
        QFile f(t);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The table gathers the variants a reader must accept: a byte-order mark, semicolons, CRLF
        // line ends, capitals in the header, a column it does not need, and a quoted name with
        // doubled quotes.
        f.write(
            "\xef\xbb\xbfX;Relation;Y;note\r\nRègne d'Ælfred;before;Couche 12;x\r\n"
            "Couche 12;above;\"Fosse \"\"3\"\"\";\r\n");
        // Closing flushes the bytes that QFile still buffers; without it the program could read a
        // shorter table.
        f.close();
        const tresultat json = lance({"--json", t});
        QCOMPARE(json.statut, 0);
        QCOMPARE(lance({"--format", "json", t}).sortie, json.sortie);
        QCOMPARE(lance({"--format", "text", t}).sortie, lance({t}).sortie);
        const QJsonObject o = objet(json.sortie);
        // Units receive letters in order of first appearance: row 1 brings A and B, row 2 uses B
        // again and brings C. The doubled quotes have become single ones.
        QCOMPARE(o.value("names").toObject(),
                 (QJsonObject{{"A", QStringLiteral("Règne d'Ælfred")}, {"B", "Couche 12"}, {"C", "Fosse \"3\""}}));
        QVERIFY(json.sortie.indexOf("\"hidden\":") < json.sortie.indexOf("\"names\":"));
        QVERIFY(json.sortie.indexOf("\"names\":") < json.sortie.indexOf("\"graph\":"));

        const tresultat mod = lance({"--format", "mod", t});
        QCOMPARE(mod.statut, 0);
        QVERIFY(mod.sortie.startsWith("[Modele]"));
        const QString m = d.filePath("relu.mod");
        QFile fm(m);
        QVERIFY(fm.open(QIODevice::WriteOnly));
        // The bytes are written exactly as printed, so that the next run reads the program's own
        // export.
        fm.write(mod.sortie);
        fm.close();
        const QJsonObject relu = objet(lance({"--json", m}).sortie);
        for (const char* cle : {"entries", "relations", "names", "graph", "diagnosis"})
            QCOMPARE(relu.value(cle), o.value(cle));

        // The exports are laid out as the JSON is, even though the text report skips the layout.
        const QJsonArray sommets = o.value("graph").toObject().value("vertices").toArray();
        // Without this check, two empty lists of positions would compare equal and the test would
        // prove nothing.
        QVERIFY(!sommets.isEmpty());
        QStringList y_json;
        for (const auto& v : sommets) y_json << QString::number(v.toObject().value("y").toInt());
        QStringList y_graphml;
        const QString graphml = QString::fromUtf8(lance({"--format", "graphml", t}).sortie);
        // Positions may be negative, hence the optional minus. Both lists keep the order of their
        // output, so the vertices must also come in the same order.
        for (const auto& m : QRegularExpression(R"(<data key="y">(-?\d+)</data>)").globalMatch(graphml))
            y_graphml << m.captured(1);
        QCOMPARE(y_graphml, y_json);

        // Unnamed models have an empty object; a model with conflicts has no graph to export.
        const QString c = ecrit_modele(d, {entree("A-<<B-"), entree("B-<<A-")});
        QCOMPARE(objet(lance({"--json", c}).sortie).value("names").toObject(), QJsonObject{});
        for (const char* format : {"dot", "graphml"}) {
            const tresultat r = lance({"--format", format, c});
            // The refusal comes from the content of the model, not from the call or a failure to
            // read, so the status is 1 and not 2.
            QCOMPARE(r.statut, 1);
            QVERIFY(r.sortie.isEmpty());
            QCOMPARE(
                r.erreurs,
                ("virol-check : " + c + " : le modèle a des conflits, il n'a pas de graphe à exporter\n").toUtf8());
        }
        // Unlike the graph formats, csv still writes the relations of a model with conflicts,
        // though with status 1. The two empty fields at the end of the row are the names of
        // unnamed units.
        QCOMPARE(lance({"--format", "csv", c}).statut, 1);
        QVERIFY(lance({"--format", "csv", c}).sortie.startsWith("x,relation,y,x_name,y_name\r\nA+,>>,A-,,\r\n"));
    }

    // A bad table is refused whole: exit 2, nothing on stdout, the line and the reason.
    void tables_refusees_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown relation")
            << QByteArray("x,relation,y\nA,before,B\nB,beside,C\n")
            << "ligne 3 : relation inconnue « beside » ; relations reconnues : before, after, meets, met-by, overlaps, "
               "overlapped-by, starts, started-by, during, contains, finishes, finished-by, equals, above, below, "
               "sameas, contemporary, avant, après, rencontre, rencontré-par, chevauche, chevauché-par, commence, "
               "commencé-par, pendant, contient, finit, fini-par, égale, égal, dessus, sur, recouvre, coupe, "
               "dessous, sous, identique, contemporain, contemporaine ; entre deux bornes : <<, <=, ==, >=, >>, ?? "
               "(ou <, =, >)";
        QTest::newRow("missing column") << QByteArray("x,rel,y\nA,before,B\n")
                                        << "ligne 1 : colonne « relation » absente";
        // The name is two blanks, not nothing: blanks alone count as empty.
        QTest::newRow("empty name") << QByteArray("x;relation;y\nA;before;  \n") << "ligne 2 : nom vide";
        QTest::newRow("empty file") << QByteArray("") << "ligne 1 : en-tête absent (colonnes x, relation, y)";
        // The length is given because the bytes include zeros, at the first of which a plain C
        // string would end.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfex\0,\0r\0", 8)
                                << "ligne 1 : table en UTF-16 ; enregistrez-la en UTF-8";
        QTest::newRow("line break in a name") << QByteArray("x,relation,y\n\"A\nB\",before,C\n")
                                              << "ligne 2 : un nom ou une relation ne peut tenir sur plusieurs lignes";
        QTest::newRow("open quote") << QByteArray("x,relation,y\nA,before,\"B\n")
                                    << "ligne 2 : guillemet ouvert jamais fermé";
        QTest::newRow("itself") << QByteArray("x,relation,y\nA,before,A\n") << "ligne 2 : « A » est relié à lui-même";
        QTest::newRow("mark between units")
            << QByteArray("x,relation,y\nA,<<,B-\n") << "ligne 2 : « << » relie deux bornes, comme A- et B+ : « A »";
        QByteArray beaucoup("x,relation,y\n");
        for (int i = 0; i < 26; ++i)
            beaucoup += "u" + QByteArray::number(i) + ",before,u" + QByteArray::number(i + 1) + "\n";
        QTest::newRow("27 units") << beaucoup << "ligne 27 : plus de 26 unités";
        // Contradictory rows, one entry each, until the model could not be saved.
        QByteArray trop("x,relation,y\n");
        // The 200000 rows of 13 bytes make a table of about 2.6 MB, so it is the resulting model
        // that passes the limit. Two units are used throughout, which keeps the limit of 26 out of
        // the way.
        for (int i = 0; i < 100000; ++i) trop += "A,overlaps,B\nB,overlaps,A\n";
        QTest::newRow("too large to save")
            << trop
            << "ligne 190119 : la table donnerait un modèle de plus de 16 Mo, qui ne pourrait pas être enregistré";
    }
    void tables_refusees() {
        QFETCH(QByteArray, table);
        QFETCH(QString, message);
        QTemporaryDir d;
        const QString t = d.filePath("t.csv");
        QFile f(t);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(table);
        f.close();
        // The table is refused before the format plays a part, so the four formats must give the
        // same status and the same message.
        for (const char* format : {"text", "json", "dot", "mod"}) {
            const tresultat r = lance({"--format", format, t});
            QCOMPARE(r.statut, 2);
            QVERIFY(r.sortie.isEmpty());
            QCOMPARE(QString::fromUtf8(r.erreurs), "virol-check : Impossible de lire " + t + " : " + message + "\n");
        }
    }

    // Each refusal names its real cause; the output's own failures are told and give 2.
    void causes_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("link loop") << "boucle"
                                   << "Impossible de lire %p : trop de niveaux de liens symboliques";
        QTest::newRow("pipe") << "tube"
                              << "Impossible de lire %p : ce n'est pas un fichier ordinaire";
        QTest::newRow("device") << "/dev/null"
                                << "Impossible de lire %p : ce n'est pas un fichier ordinaire";
        QTest::newRow("folder without search permission") << "ferme"
                                                          << "Impossible de lire %p : permission refusée";
        QTest::newRow("full device") << "plein"
                                     << "impossible d'écrire la sortie : plus de place sur le périphérique";
        QTest::newRow("file-size limit") << "limite"
                                         << "impossible d'écrire la sortie : fichier trop volumineux";
    }
    void causes() {
        QFETCH(QString, cas);
        QFETCH(QString, message);
        QTemporaryDir d;
        QString p = cas.startsWith('/') ? cas : d.filePath(cas);
        QStringList arguments{p};
        QProcess processus;
        if (cas == "boucle") {
            // The link points to itself, so following it never reaches a file.
            QVERIFY(QFile::link(p, p));
        } else if (cas == "tube") {
            // Opening a pipe that nobody writes to would block a plain reader, and the wait of 30
            // seconds below would then fail.
            QVERIFY(::mkfifo(chemin(p).c_str(), 0600) == 0);
        } else if (cas == "ferme") {
            QVERIFY(QDir(d.path()).mkdir("ferme"));
            // The file is never created. Without the right to search its folder, the system
            // answers that permission is refused, not that the file is missing.
            p = d.filePath("ferme/m.mod");
            arguments = {p};
            // Mode 0600 has no execute bit, and on a folder that bit is the right to reach what
            // lies inside.
            QVERIFY(::chmod(chemin(d.filePath("ferme")).c_str(), 0600) == 0);
            if (::geteuid() == 0) {
                // Root searches any folder: the check runs as a user without rights.
                if (QStandardPaths::findExecutable("setpriv").isEmpty()) QSKIP("no setpriv to run as another user");
                // QTemporaryDir makes its folder for the owner alone. It is opened to others so
                // that the inner folder is the one that stops the other user.
                QVERIFY(::chmod(chemin(d.path()).c_str(), 0755) == 0);
                arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", VIROL_CHECK_BIN, p};
                processus.setProgram("setpriv");
            }
        } else if (cas == "plein") {
            p = ecrit_modele(d, {entree("A-<<B-")});
            arguments = {p};
            // Writes to /dev/full fail as on a full disk, while opening it succeeds.
            processus.setStandardOutputFile("/dev/full");
        } else if (cas == "limite") {
            p = ecrit_modele(d, {entree("A-<<B-")});
            arguments = {p};
            processus.setStandardOutputFile(d.filePath("sortie"));
            // The modifier runs in the child before it executes the checker, so the limit does not
            // touch the test's own process.
            processus.setChildProcessModifier([] {
                // Both limits are 10 bytes, less than the report. A write past the limit also
                // raises SIGXFSZ, which ends a process by default, so the normal exit checked
                // below shows that the checker outlives it.
                const rlimit r{10, 10};
                ::setrlimit(RLIMIT_FSIZE, &r);
            });
        }
        // Only the run through setpriv has set a program already; there the checker's path is
        // among the arguments.
        if (processus.program().isEmpty()) processus.setProgram(QStringLiteral(VIROL_CHECK_BIN));
        processus.setArguments(arguments);
        processus.start();
        QVERIFY(processus.waitForFinished(30000));
        // The rights are given back before the comparisons, because a failed QCOMPARE leaves the
        // function at once and the temporary directory could then not be cleaned up.
        if (cas == "ferme") QVERIFY(::chmod(chemin(d.filePath("ferme")).c_str(), 0700) == 0);
        QCOMPARE(processus.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processus.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(processus.readAllStandardError()),
                 "virol-check : " + QString(message).replace("%p", p) + "\n");
    }

    // A name with a line break cannot fake a header in text, which quotes it as ls does; JSON
    // keeps it exact.
    void nom_avec_caracteres_de_controle() {
        QTemporaryDir d;
        // The first name would read as two lines, the second looking like the header of another
        // report. The other names bring a single quote, a control byte without a short escape, and
        // a tab.
        const QString piege = d.filePath("a\n== b.mod"), autre = d.filePath("it's\x01.mod"),
                      absent = d.filePath("x\ty.mod");
        enregistre_modele(chemin(piege), {entree("A-<<B-")});
        enregistre_modele(chemin(autre), {entree("A-<<B-")});
        const QByteArray rapport = lance({piege}).sortie;
        const tresultat texte = lance({piege, autre, absent});
        QCOMPARE(texte.statut, 2);
        const QByteArray dossier = d.path().toUtf8();
        // Ordinary text stays in single quotes. A newline closes them, is written as $'\n', and
        // they open again; the quote becomes '\'' and byte 1 the octal \001.
        QCOMPARE(texte.sortie, "== '" + dossier + "/a'$'\\n''== b.mod'\n" + rapport + "== '" + dossier +
                                   "/it'\\''s'$'\\001''.mod'\n" + rapport);
        QCOMPARE(texte.erreurs, "virol-check : fichier introuvable : '" + dossier + "/x'$'\\t''y.mod'\n");
        const QList<QByteArray> lignes = lance({"--json", piege, absent}).sortie.split('\n');
        QCOMPARE(objet(lignes[0]).value("file").toString(), piege);
        QCOMPARE(objet(lignes[1]).value("error").toString(), "fichier introuvable : " + absent);
    }

    // A reader that stops early (| head): the checker ends quietly with status 2, told by its
    // write rather than killed by a signal.
    void tube_ferme() {
        QTemporaryDir d;
        std::vector<tentree_modele> gros;
        gros.reserve(2000);
        // With 2000 entries in each of 50 arguments, the declarations alone make 1.4 MB, far more
        // than a pipe usually holds. The checker is therefore still writing when the reader
        // leaves.
        for (int i = 0; i < 2000; ++i) gros.push_back(entree("A-<<B-<<A+<<B+"));
        const QString f = ecrit_modele(d, gros);
        QStringList arguments{"--json"};
        for (int i = 0; i < 50; ++i) arguments << f;
        int tube[2];
        QVERIFY(::pipe(tube) == 0);
        QTemporaryFile erreurs;
        QVERIFY(erreurs.open());
        // The process is started by hand because the test must hold the reading end and close it
        // early, whereas QProcess would go on reading.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tube[0]);
            ::dup2(tube[1], 1);
            std::vector<QByteArray> a{QByteArray(VIROL_CHECK_BIN)};
            for (const QString& x : arguments) a.push_back(x.toUtf8());
            // These pointers lead into the byte arrays of a, which must live until execv; the null
            // pointer added last marks the end of the list.
            std::vector<char*> argv;
            argv.reserve(a.size() + 1);
            for (auto& x : a) argv.push_back(x.data());
            argv.push_back(nullptr);
            ::dup2(erreurs.handle(), 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(tube[1]);
        // One byte read proves that the output has begun before the pipe is closed. The parent has
        // closed its own writing end, so a child that dies without a word gives 0 here and not an
        // endless wait.
        char un;
        QCOMPARE(::read(tube[0], &un, 1), ssize_t(1));
        ::close(tube[0]);
        int statut = 0;
        QCOMPARE(::waitpid(pid, &statut, 0), pid);
        // A write to a pipe without a reader raises SIGPIPE, whose default action would end the
        // checker by a signal and make this false.
        QVERIFY2(WIFEXITED(statut), "ended by a signal");
        QCOMPARE(WEXITSTATUS(statut), 2);
        // The child wrote through a copy of the descriptor, so the size is asked of the file
        // itself.
        QCOMPARE(QFile(erreurs.fileName()).size(), qint64(0));
    }
};

// This main creates no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(test_check)
#include "test_check.moc"

// The INI layer: how keys, sections and values are found, how edits leave the rest of the file,
// and how files are read and replaced on disk.
#include "platform/fichier_ini.h"

#include <QtTest>

#include <algorithm>
#include <random>

#include <sys/stat.h>

using namespace virol;

namespace {

// Pointer and size travel together here and in tableau, so a NUL inside the bytes survives both
// ways; lecture_sur_disque compares bytes that hold one.
std::string octets(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }
QByteArray tableau(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A file that cannot be opened gives the same empty array as an empty file, so a check against
// non-empty bytes also fails when the file is missing.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper alone, and the calling test runs on with the failure
// recorded. The QFile destructor closes the file, so the bytes can be read back as soon as the
// helper returns.
void ecrit(const QString& chemin, const QByteArray& b) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot without the suffix, which then runs once per row and picks up its columns with QFETCH.
class test_ini : public QObject {
    Q_OBJECT
private slots:
    // When present is false, valeur is ignored and lecture expects its own default "d" instead.
    void lecture_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("cle");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("valeur");
        QTest::newRow("case of names") << QByteArray("[MODELE]\nPATRON 0 NUMERO=4\n") << QByteArray("Modele")
                                       << QByteArray("Patron 0 numero") << true << QByteArray("4");
        // Trimming stops at the ends of the key and the value: the two blanks inside "v  w" stay,
        // the tabs and blanks around it go.
        QTest::newRow("blanks trimmed") << QByteArray("[s]\n \t k \t=  \t v  w \t\n") << QByteArray("s")
                                        << QByteArray("k") << true << QByteArray("v  w");
        QTest::newRow("quotes kept") << QByteArray("[s]\nk=\"a b\"\n") << QByteArray("s") << QByteArray("k") << true
                                     << QByteArray("\"a b\"");
        QTest::newRow("split at first =")
            << QByteArray("[s]\nk = a=b\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("a=b");
        // A key with nothing after "=" is still present. It must read as an empty value and not as
        // the default.
        QTest::newRow("empty value") << QByteArray("[s]\nk=   \n") << QByteArray("s") << QByteArray("k") << true
                                     << QByteArray("");
        QTest::newRow("first key counts")
            << QByteArray("[s]\nk=1\nK=2\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("1");
        // Sections of the same name are not merged: j stands in the second copy alone, so it
        // counts as absent.
        QTest::newRow("first section counts")
            << QByteArray("[s]\nk=1\n[S]\nk=2\nj=3\n") << QByteArray("s") << QByteArray("j") << false << QByteArray();
        QTest::newRow("other section") << QByteArray("[t]\nk=1\n[s]\n") << QByteArray("s") << QByteArray("k") << false
                                       << QByteArray();
        QTest::newRow("before any section")
            << QByteArray("k=1\n[s]\n") << QByteArray("s") << QByteArray("k") << false << QByteArray();
        QTest::newRow("line without =") << QByteArray("[s]\nk\n") << QByteArray("s") << QByteArray("k") << false
                                        << QByteArray();
        QTest::newRow("header blanks and tail")
            << QByteArray("  [ s ] tail\nk=1\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("1");
        // With no "]" the name runs to the end of the line and is trimmed, so "[ s " still opens
        // section s.
        QTest::newRow("header without ]")
            << QByteArray("[ s \nk=1\n") << QByteArray("s") << QByteArray("k") << true << QByteArray("1");
        QTest::newRow("CR only") << QByteArray("[s]\rk=1\rj=2") << QByteArray("s") << QByteArray("j") << true
                                 << QByteArray("2");
        QTest::newRow("CRLF") << QByteArray("[s]\r\nk=1\r\nj=2\r\n") << QByteArray("s") << QByteArray("k") << true
                              << QByteArray("1");
        // LF followed by CR is two breaks, not one: the lines are "[s]", "k=1", an empty one and
        // "j=2". The empty line must not end the section.
        QTest::newRow("mixed ends") << QByteArray("[s]\r\nk=1\n\rj=2\r") << QByteArray("s") << QByteArray("j") << true
                                    << QByteArray("2");
        // Lines past 64 bytes are cut by the searches for each break rather than by the first look.
        QTest::newRow("long lines, CR only")
            << QByteArray("[s]\r" + QByteArray(100, 'x') + "\rk=" + QByteArray(80, 'v') + "\rj=2") << QByteArray("s")
            << QByteArray("j") << true << QByteArray("2");
        QTest::newRow("long line, mixed ends")
            << QByteArray("[s]\n" + QByteArray(70, '#') + "\r\nk=" + QByteArray(90, 'v') + "\n\rj=2\r")
            << QByteArray("s") << QByteArray("k") << true << QByteArray(90, 'v');
        QTest::newRow("Latin-1 bytes") << QByteArray("[s]\nk=\xe9t\xe9\n") << QByteArray("s") << QByteArray("k") << true
                                       << QByteArray("\xe9t\xe9");
        // The bytes C9 and E9 are the two cases of one letter in Latin-1. They stay different
        // names, unlike the ASCII letters of the first row.
        QTest::newRow("Latin-1 not folded")
            << QByteArray("[\xc9]\nk=1\n") << QByteArray("\xe9") << QByteArray("k") << false << QByteArray();
    }
    void lecture() {
        QFETCH(QByteArray, fichier);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, cle);
        QFETCH(bool, present);
        QFETCH(QByteArray, valeur);
        const tfichier_ini ini(octets(fichier));
        const auto v = ini.lit_chaine(octets(section), octets(cle));
        QCOMPARE(v.has_value(), present);
        if (present) QCOMPARE(tableau(*v), valeur);
        // The form with a default must tell an absent key from an empty value: the "empty value"
        // row has to give "" here, not "d".
        QCOMPARE(tableau(ini.lit_chaine(octets(section), octets(cle), "d")), present ? valeur : QByteArray("d"));
    }

    // The one-pass reader against plain rules, on random bytes rich in breaks, blanks, "=" and
    // brackets, with lines short and long (the reader looks eight bytes at a time): the same
    // lines, and the same key lines of the first section of the name, as tfichier_ini reads them.
    void lecture_en_une_passe() {
        // With a fixed seed the generator gives the same sequence on each run, so a failing case
        // comes back when the test is run again.
        std::mt19937 alea(25);
        static const char pieces[] = {'\r', '\n', ' ', '\t', '=', '[', ']', 'S', 's', 'k', 'x', 'y'};
        for (int essai = 0; essai < 3000; ++essai) {
            std::string b;
            // One round in ten draws up to 399 bytes, the others up to 59. A size of 0 can come up
            // too, which covers the empty file.
            const std::size_t taille = alea() % (essai % 10 == 0 ? 400 : 60);
            for (std::size_t i = 0; i < taille; ++i) b += alea() % 5 ? pieces[alea() % std::size(pieces)] : 'x';
            std::vector<std::string> attendues, lues;
            // The plain cutter used as the reference: a line keeps its break, and the next one
            // starts right after it. Bytes that end with a break give no extra empty line, since
            // the loop stops at the end.
            for (std::size_t i = 0; i < b.size();) {
                std::size_t j = i;
                while (j < b.size() && b[j] != '\r' && b[j] != '\n') ++j;
                // CR LF counts for two bytes, any other break for one, the end of the bytes for
                // none. So "a\r\nb\n\rc" is cut into "a\r\n", "b\n", "\r" and "c".
                const std::size_t fin =
                    j + (j < b.size() ? (b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n' ? 2 : 1) : 0);
                attendues.push_back(b.substr(i, fin - i));
                i = fin;
            }
            tlignes lignes(b);
            // The reader hands out the text and its break separately. Joined again they must equal
            // the reference line, so a lost byte or a break cut in the wrong place shows up.
            std::string_view texte, fin;
            while (lignes.suivante(texte, fin)) lues.push_back(std::string(texte) + std::string(fin));
            QCOMPARE(lues, attendues);

            const tfichier_ini ini(b);
            std::vector<std::string> cles;
            parcourt_section(b, "s", [&](std::string_view cle, std::string_view valeur) {
                QVERIFY(ini::rogne(cle) == cle && ini::rogne(valeur) == valeur);
                // lit_chaine answers with the first line of a key, so a later copy is passed over:
                // after k=1, a line k=2 would be compared with "1". The return leaves the lambda,
                // and the walk goes on.
                if (std::find(cles.begin(), cles.end(), cle) != cles.end()) return;
                cles.emplace_back(cle);
                QCOMPARE(ini.lit_chaine("s", cle), std::optional<std::string>(std::string(valeur)));
            });
        }
    }

    // -99 is the default that entier passes to lit_entier, so a row expecting it says that the
    // text is refused. No accepted row has that value.
    void entier_data() {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<int>("attendu");
        QTest::newRow("plain") << QByteArray("12") << 12;
        QTest::newRow("plus sign") << QByteArray("+8") << 8;
        QTest::newRow("leading zeros") << QByteArray("007") << 7;
        QTest::newRow("negative") << QByteArray("-12") << -12;
        QTest::newRow("blanks") << QByteArray("  5\t") << 5;
        QTest::newRow("max") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("min") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
        // One past either bound gives the default. The value is neither clamped to the bound nor
        // wrapped round.
        QTest::newRow("over max") << QByteArray("2147483648") << -99;
        QTest::newRow("under min") << QByteArray("-2147483649") << -99;
        QTest::newRow("huge") << QByteArray("99999999999999999999999") << -99;
        // The number of digits does not decide overflow: this text is far longer than any int, yet
        // its value is 42.
        QTest::newRow("many zeros") << QByteArray("0000000000000000000000042") << 42;
        // The whole text must be a number. A valid start is not enough, so "12abc" does not read
        // as 12.
        QTest::newRow("trailing text") << QByteArray("12abc") << -99;
        QTest::newRow("hex") << QByteArray("0x10") << -99;
        QTest::newRow("decimal point") << QByteArray("1.5") << -99;
        QTest::newRow("empty") << QByteArray("") << -99;
        QTest::newRow("sign only") << QByteArray("-") << -99;
        QTest::newRow("two signs") << QByteArray("+-3") << -99;
        QTest::newRow("inner blank") << QByteArray("1 2") << -99;
    }
    void entier() {
        QFETCH(QByteArray, valeur);
        QFETCH(int, attendu);
        // The value goes through a real file line, so the blanks of the "blanks" row meet the
        // trimming of values as well as the number reader.
        const tfichier_ini ini(octets("[s]\nk=" + valeur + "\n"));
        QCOMPARE(ini.lit_entier("s", "k", -99), attendu);
        QCOMPARE(ini.lit_entier("s", "absente", -99), -99);
    }

    // Each operation: "section|key|value" writes, "-section" removes.
    void edition_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QByteArray>("apres");
        QTest::newRow("new file") << QByteArray() << QStringList{"Modele|k|v", "Modele|j|w"}
                                  << QByteArray("[Modele]\r\nk=v\r\nj=w\r\n");
        // The key's line is rebuilt as "k=new", in the caller's case and without the old blanks,
        // but keeps its own CR LF. The other lines keep their breaks, lone CR included.
        QTest::newRow("in place, rest untouched")
            << QByteArray("; note\n[a]\r\n  K = old \r\n\n# x\rz=1\n[b]\nk=2\n") << QStringList{"a|k|new"}
            << QByteArray("; note\n[a]\r\nk=new\r\n\n# x\rz=1\n[b]\nk=2\n");
        // A new key goes after the last line that is not blank, here a comment, so the two blank
        // lines still separate [a] from [b]. Its break is the LF of the file.
        QTest::newRow("appended before trailing blanks")
            << QByteArray("[a]\nx=1\n; end of a\n\n\n[b]\n") << QStringList{"a|k|v"}
            << QByteArray("[a]\nx=1\n; end of a\nk=v\n\n\n[b]\n");
        // The last line must first be given a break, or the new header would be glued to "x=1".
        QTest::newRow("section added, last line had no break")
            << QByteArray("[a]\r\nx=1") << QStringList{"b|k|v"} << QByteArray("[a]\r\nx=1\r\n[b]\r\nk=v\r\n");
        QTest::newRow("empty section gets keys")
            << QByteArray("[a]\n[b]\n") << QStringList{"A|k|v"} << QByteArray("[a]\nk=v\n[b]\n");
        QTest::newRow("every copy removed") << QByteArray("; top\n[Modele]\na=1\n[Autre]\nb=2\n[modele]\nc=3\n")
                                            << QStringList{"-MODELE"} << QByteArray("; top\n[Autre]\nb=2\n");
        // Removing first and writing afterwards puts the section at the end, with none of its old
        // keys: j is gone.
        QTest::newRow("removed then written")
            << QByteArray("[Modele]\nk=1\nj=2\n[Autre]\nb=2\n") << QStringList{"-Modele", "Modele|k|3"}
            << QByteArray("[Autre]\nb=2\n[Modele]\nk=3\n");
        // Removing nothing changes no byte. Even the missing break after the last line is not
        // added.
        QTest::newRow("missing section removed")
            << QByteArray("[a]\nk=1") << QStringList{"-b"} << QByteArray("[a]\nk=1");
        // Each CR and each LF turns into one blank, so CR LF leaves two. Without this the value
        // would open a section [b] and add a key c when the file is read again.
        QTest::newRow("line breaks in a value")
            << QByteArray() << QStringList{"s|k|a\r\n[b]\nc=d"} << QByteArray("[s]\r\nk=a  [b] c=d\r\n");
    }
    void edition() {
        QFETCH(QByteArray, avant);
        QFETCH(QStringList, operations);
        QFETCH(QByteArray, apres);
        tfichier_ini ini(octets(avant));
        for (const QString& op : operations) {
            if (op.startsWith('-')) {
                ini.retire_section(op.mid(1).toStdString());
            } else {
                const QStringList p = op.split('|');
                ini.ecrit_chaine(p[0].toStdString(), p[1].toStdString(), p[2].toStdString());
            }
        }
        QCOMPARE(tableau(ini.octets()), apres);
        // What was written reads back from the new bytes.
        const tfichier_ini relu(ini.octets());
        for (const QString& op : operations) {
            const QStringList p = op.split('|');
            // A removal has no "|" and splits into one part, so it is passed over. The check reads
            // the final bytes, so a row must not write one key twice or remove a section after
            // writing in it.
            if (p.size() == 3)
                QCOMPARE(QString::fromStdString(relu.lit_chaine(p[0].toStdString(), p[1].toStdString(), "?")),
                         QString(p[2]).replace('\r', ' ').replace('\n', ' '));
        }
    }

    void lecture_sur_disque() {
        QTemporaryDir d;
        // A missing file and a missing folder on the way both give an empty result. A path that
        // exists but cannot be read as a file throws instead.
        QVERIFY(!lit_fichier(octets(d.filePath("absent").toUtf8())).has_value());
        QVERIFY(!lit_fichier(octets(d.filePath("absent/x.mod").toUtf8())).has_value());
        QVERIFY_THROWS_EXCEPTION(std::system_error, lit_fichier(octets(d.path().toUtf8())));
        // This device never runs out of bytes, so it has to be refused; reading up to its end
        // would not finish.
        QVERIFY_THROWS_EXCEPTION(std::system_error, lit_fichier("/dev/zero"));
        // The length is given because the bytes hold a NUL, where the array would otherwise stop.
        const QByteArray b("[s]\r\nk=\xe9\0x\r\n", 12);
        ecrit(d.filePath("f.mod"), b);
        QCOMPARE(tableau(*lit_fichier(octets(d.filePath("f.mod").toUtf8()))), b);

        // A buffer kept from a longer file holds the shorter one's bytes alone.
        std::string tampon(5000, 'x');
        QVERIFY(lit_fichier(octets(d.filePath("f.mod").toUtf8()), tampon));
        QCOMPARE(tableau(tampon), b);
        QVERIFY(!lit_fichier(octets(d.filePath("absent").toUtf8()), tampon));
    }

    void remplacement_garde_mode_et_lien() {
        QTemporaryDir d;
        const QString cible = d.filePath("cible.mod");
        ecrit(cible, "ancien");
        // A new file under the common umask 022 would get 0644, so finding 0640 afterwards shows
        // that the mode was carried over.
        QVERIFY(::chmod(cible.toUtf8().constData(), 0640) == 0);
        // The link holds a bare name, which is resolved from the link's own folder and not from
        // the current one.
        QVERIFY(QFile::link("cible.mod", d.filePath("lien.mod")));

        ecrit_fichier(octets(d.filePath("lien.mod").toUtf8()), "nouveau");

        QCOMPARE(contenu(cible), QByteArray("nouveau"));
        // Renaming a new file onto the link's path would have put a plain file in its place and
        // left the target with its old bytes.
        QVERIFY(QFileInfo(d.filePath("lien.mod")).isSymLink());
        struct stat st {};
        QVERIFY(::stat(cible.toUtf8().constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, 0640u);
        // Hidden names are listed too, so a working file left beside the target would show up.
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"cible.mod", "lien.mod"}));
    }
};

// The main function made here needs no display. The .moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(test_ini)
#include "test_ini.moc"

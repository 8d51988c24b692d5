// The model file: its exact format, what reading accepts and where it stops, what a save keeps
// and removes, and that a save that fails leaves the file as it was.
#include "model/fichier_modele.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <random>
#include <regex>

using namespace virol;

namespace {

std::string octets(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }
QByteArray tableau(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
// Paths reach the model functions as UTF-8 bytes.
std::string chemin(const QString& c) { return octets(c.toUtf8()); }

// Entries written "numero|libelles|valeur".
std::vector<tentree_modele> entrees(const QByteArrayList& l) {
    std::vector<tentree_modele> r;
    for (const QByteArray& e : l) {
        // The parts are cut at each "|", so neither labels nor a value may hold one here, and both
        // bars are needed even when a part is empty, as in "99|ABCDEF|".
        const QByteArrayList p = e.split('|');
        r.push_back(tentree_modele{octets(p[2]), tpatron{p[0].toInt(), octets(p[1])}});
    }
    return r;
}
// The reverse of entrees. Lists of byte arrays let the tests compare entries with the same short
// notation in which they are written.
QByteArrayList liste(const std::vector<tentree_modele>& v) {
    QByteArrayList r;
    for (const auto& e : v)
        r << QByteArray::number(e.patron.numero) + "|" + tableau(e.patron.libelles) + "|" + tableau(e.valeur);
    return r;
}

// The bytes of a saved model of n entries.
QByteArray modele(int n) {
    // An empty model is no bytes at all, not a lone header. Otherwise entry i has numero i + 1:
    // modele(2) holds Patron 0 with numero 1 and Patron 1 with numero 2.
    QByteArray r = n ? "[Modele]\r\n" : "";
    for (int i = 0; i < n; ++i) {
        const QByteArray k = "Patron " + QByteArray::number(i);
        r += k + " numero=" + QByteArray::number(i + 1) + "\r\n" + k + " libelles=ABBA\r\n" + k + " valeur=A-<<B-\r\n";
    }
    return r;
}
// Must stay in step with modele: ecrasement saves these entries and expects the bytes of
// modele(n).
QByteArrayList entrees_de_modele(int n) {
    QByteArrayList r;
    for (int i = 0; i < n; ++i) r << QByteArray::number(i + 1) + "|ABBA|A-<<B-";
    return r;
}

QByteArray contenu(const QString& c) {
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A failed QVERIFY leaves this helper but not the test that called it.
void ecrit(const QString& c, const QByteArray& b) {
    QFile f(c);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}
// Hidden names are included so that a working file left behind by a save is seen.
QStringList fichiers(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

class test_modelfile : public QObject {
    Q_OBJECT
private slots:
    void format_et_aller_retour() {
        QTemporaryDir d;
        const QString f = d.filePath("deux.mod");
        enregistre_modele(chemin(f), entrees({"4|FCCF|F-<<C-<<C+==F+", "9|AABB|A-<<A+<<B-<<B+"}));
        // Compared byte by byte, so the order of the three keys, the lack of blanks around "=" and
        // the CR LF breaks are all part of the format.
        QCOMPARE(contenu(f),
                 QByteArray("[Modele]\r\n"
                            "Patron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\n"
                            "Patron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n"));

        // Values as they stand, but labels lose their trailing blanks and anything past 4.
        enregistre_modele(chemin(f), entrees({"10|FCCF|F-<=C-<<C+<<F+", "0|AB  |A-<<A+  B-<<B+", "99|ABCDEF|",
                                              "-5|\xe9\xe8|\xe9-<<\xff+", "38||A-??B-"}));
        // "AB  " comes back as "AB" and "ABCDEF" as "ABCD", while the two blanks inside a value
        // stay. Negative numeros, empty labels and bytes that are not UTF-8 come back unchanged.
        QCOMPARE(liste(charge_modele(chemin(f))),
                 QByteArrayList({"10|FCCF|F-<=C-<<C+<<F+", "0|AB|A-<<A+  B-<<B+", "99|ABCD|",
                                 "-5|\xe9\xe8|\xe9-<<\xff+", "38||A-??B-"}));
    }

    // The size of a save counted without writing it, as a table import weighs it: entries whose
    // numbers grow a digit, numeros of any sign, labels and values as they stand, names cleaned.
    void taille_sans_ecrire_data() {
        // The counts are chosen around the digits of the entry number. Numbering starts at 0, so
        // 11 entries reach Patron 10 and 1002 entries reach Patron 1001.
        QTest::addColumn<int>("nombre");
        QTest::addColumn<bool>("noms");
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("names alone") << 0 << true;
        QTest::newRow("one entry") << 1 << false;
        QTest::newRow("past 10") << 11 << true;
        QTest::newRow("past 1000") << 1002 << true;
    }
    void taille_sans_ecrire() {
        QFETCH(int, nombre);
        QFETCH(bool, noms);
        // The seed is the row's own count, so a row draws the same entries whether it runs alone
        // or with the others.
        std::mt19937 alea(static_cast<unsigned>(nombre));
        tnoms_elements n;
        if (noms) {
            // Names that put the count to the test: letters of two bytes in UTF-8, blanks, a line
            // break and a tab, a lone Latin-1 byte, and a name that is just a blank.
            n[0] = "Règne d'Ælfred";
            n[3] = "  Couche\n12\t";
            n[7] = "R\xe8gne";
            n[25] = " ";
        }
        std::vector<tentree_modele> e;
        e.reserve(static_cast<std::size_t>(nombre));
        // Numeros run from -1000 to 1000, so their text takes one to five characters. Labels of 0
        // to 5 letters go past the limit of 4 that reading applies.
        for (int i = 0; i < nombre; ++i)
            e.push_back({std::string(alea() % 40, 'A'),
                         {static_cast<int>(alea() % 2001) - 1000, std::string(alea() % 6, 'B')}});
        ttaille_modele taille(n);
        // ajoute is given no entry number, so the counter has to keep track of it to know how many
        // digits each key takes.
        for (const tentree_modele& x : e) taille.ajoute(x);
        // The measure is the length of the bytes really produced, so a change to the format in
        // octets_modele must be followed in ttaille_modele.
        QCOMPARE(taille.octets(), octets_modele(e, n).size());
    }

    void lecture_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QByteArrayList>("attendu");
        // Entries are read by number from 0 until one has no numero. Patron 3 is never reached,
        // because 2 is missing.
        QTest::newRow("stops at the missing entry 2")
            << QByteArray("[Modele]\nPatron 0 numero=1\nPatron 1 numero=2\nPatron 3 numero=4\n")
            << QByteArrayList{"1||", "2||"};
        // The -1 drops its own entry as well: the value given for Patron 0 does not make an entry.
        QTest::newRow("-1 first ends it")
            << QByteArray("[Modele]\nPatron 0 numero=-1\nPatron 0 valeur=A-<<B-\nPatron 1 numero=2\n")
            << QByteArrayList{};
        QTest::newRow("-1 later ends it")
            << QByteArray("[Modele]\nPatron 0 numero=3\nPatron 1 numero=-1\nPatron 2 numero=2\n")
            << QByteArrayList{"3||"};
        QTest::newRow("not an integer ends it")
            << QByteArray("[Modele]\nPatron 0 numero=5\nPatron 1 numero=abc\nPatron 2 numero=2\n")
            << QByteArrayList{"5||"};
        QTest::newRow("numero 7 alone") << QByteArray("[Modele]\r\nPatron 0 numero=7\r\n") << QByteArrayList{"7||"};
        // Labels are trimmed at both ends and cut to 4, so " AB  \t" gives "AB" and "ABCDEF" gives
        // "ABCD".
        QTest::newRow("labels cut and trimmed") << QByteArray(
                                                       "[Modele]\nPatron 0 numero=1\nPatron 0 libelles=ABCDEF\n"
                                                       "Patron 1 numero=1\nPatron 1 libelles= AB  \t\n")
                                                << QByteArrayList{"1|ABCD|", "1|AB|"};
        // The value comes before the numero and must still belong to the entry. The numero 9 under
        // [autre] is there to catch a reader that ignores sections.
        QTest::newRow("any order and case")
            << QByteArray("[autre]\nPatron 0 numero=9\n[MODELE]\npatron 0 VALEUR = A-<<B- \nPATRON 0 Numero=3\n")
            << QByteArrayList{"3||A-<<B-"};
        QTest::newRow("no Modele section") << QByteArray("[Preferences]\nPatron 0 numero=1\n") << QByteArrayList{};
        QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
    }
    void lecture() {
        QFETCH(QByteArray, fichier);
        QFETCH(QByteArrayList, attendu);
        QTemporaryDir d;
        ecrit(d.filePath("m.mod"), fichier);
        QCOMPARE(liste(charge_modele(chemin(d.filePath("m.mod")))), attendu);
    }

    // A section as a save writes it is read without looking its keys up. Saved files, some with
    // other sections around, other breaks or a UTF-8 mark, then touched by hand at random places
    // (bytes inserted and removed, lines repeated, the end cut): the same entries as by the keys.
    void raccourci_comme_les_cles() {
        // The fixed seed makes a failing case come back on the next run.
        std::mt19937 alea(25);
        static const char pieces[] = {'\r', '\n', ' ', '\t', '=', '[', ']', 'P', 'p', '0', '1', '9', '-', 'x'};
        const auto piece = [&] { return pieces[alea() % std::size(pieces)]; };
        for (int essai = 0; essai < 3000; ++essai) {
            // From 0 to 13 entries, so that entry numbers of one and of two digits both occur.
            std::vector<tentree_modele> m(alea() % 14);
            for (tentree_modele& e : m) {
                static const std::int32_t numeros[] = {1, 38, 0, -1, -5, 123456789, 2147483647};
                // The draw from 0 to 9 is folded onto seven places: 7, 8 and 9 fall back on 0, 1
                // and 2, so 1, 38 and 0 come up twice as often. The -1 that ends the reading stays
                // at one in ten.
                e.patron.numero = numeros[alea() % 10 % std::size(numeros)];
                // About one character in three is drawn from pieces, so breaks, "=" and brackets
                // also land inside the labels and values handed to octets_modele.
                for (std::size_t i = alea() % 6; i > 0; --i) e.patron.libelles += alea() % 3 ? 'A' : piece();
                for (std::size_t i = alea() % 30; i > 0; --i) e.valeur += alea() % 3 ? '<' : piece();
            }
            tnoms_elements noms;
            if (alea() % 4 == 0) noms[alea() % 26] = "nom";
            // One time in four another section comes first, with a Patron key of its own that must
            // not be taken for an entry of the model.
            std::string b = (alea() % 4 ? "" : "[Autre]\r\nPatron 0 numero=4\r\n") + octets_modele(m, noms);
            if (alea() % 4 == 0) b = std::regex_replace(b, std::regex("\r\n"), alea() % 2 ? "\n" : "\r");
            // Put in after the other section and the change of breaks, so the mark is at the very
            // start of the bytes.
            if (alea() % 8 == 0) b.insert(0, "\xef\xbb\xbf");
            // Up to three touches. An earlier one may have emptied the bytes, and the remainder by
            // a size of 0 just below would then be undefined.
            for (std::size_t touches = alea() % 4; touches > 0 && !b.empty(); --touches) {
                const std::size_t i = alea() % b.size();
                switch (alea() % 4) {
                case 0: b.insert(i, 1, piece()); break;
                case 1: b.erase(i, 1); break;
                // Repeats up to 39 bytes in place, which may double a whole line, a part of one or
                // a header; substr stops by itself at the end.
                case 2: b.insert(i, b.substr(i, alea() % 40)); break;
                default: b.resize(i);
                }
            }
            // No expected list is written down. The reading by keys is the reference, and both
            // readers get the same bytes.
            const QByteArrayList raccourci = liste(entrees_du_texte(b)), cles = liste(entrees_par_les_cles(b));
            // Percent encoding makes the breaks and odd bytes of a failing case readable in the
            // message.
            QVERIFY2(raccourci == cles, tableau(b).toPercentEncoding().constData());
        }
    }

    void ecrasement_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QByteArray>("apres");
        // [modele] is replaced whatever its case and [Preferences] goes too, even though the new
        // save has no names. The new section comes after the sections that are kept.
        QTest::newRow("other sections kept")
            << QByteArray(
                   "; model\r\n[Autre]\r\nx=1\r\n[Preferences]\r\np=2\r\n[modele]\r\nPatron 0 numero=1\r\n"
                   "[Fin]\r\ny=3\r\n")
            << 1 << QByteArray("; model\r\n[Autre]\r\nx=1\r\n[Fin]\r\ny=3\r\n") + modele(1);
        // Patron 3 and Patron 4 must disappear. Writing three entries over the old keys would
        // leave them to be read back.
        QTest::newRow("3 over 5") << modele(5) << 3 << modele(3);
        QTest::newRow("empty model") << QByteArray("[Preferences]\r\n[Modele]\r\nPatron 0 numero=1\r\n[X]\r\n") << 0
                                     << QByteArray("[X]\r\n");
        QTest::newRow("empty model, new file") << QByteArray() << 0 << QByteArray();
    }
    void ecrasement() {
        QFETCH(QByteArray, avant);
        QFETCH(int, nombre);
        QFETCH(QByteArray, apres);
        QTemporaryDir d;
        const QString f = d.filePath("m.mod");
        // An empty avant means that no file exists before the save, not that there is an empty
        // one.
        if (!avant.isEmpty()) ecrit(f, avant);
        enregistre_modele(chemin(f), entrees(entrees_de_modele(nombre)));
        QCOMPARE(contenu(f), apres);
        QCOMPARE(liste(charge_modele(chemin(f))), entrees_de_modele(nombre));
    }

    // cas selects the setup in echec and raison is the end of the expected message. The row name
    // is for display and may differ from cas, as for the new file in a read-only folder.
    void echec_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("missing folder") << "missing folder"
                                        << "dossier introuvable";
        QTest::newRow("parent is a file") << "parent is a file"
                                          << "un élément du chemin n'est pas un dossier";
        QTest::newRow("target is a folder") << "target is a folder"
                                            << "c'est un dossier";
        QTest::newRow("read-only file") << "read-only file"
                                        << "permission refusée";
        // Here writing is allowed and reading is not. The save must still refuse, since the other
        // sections to keep cannot be read.
        QTest::newRow("unreadable file") << "unreadable file"
                                         << "permission refusée";
        // A writable file there is saved in place; only a new one is refused.
        QTest::newRow("new file in a read-only folder") << "read-only folder"
                                                        << "permission refusée";
        QTest::newRow("write cut short") << "write cut short"
                                         << "fichier trop volumineux";
    }
    void echec() {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        const bool root = ::geteuid() == 0;
        if (root && (cas == "read-only file" || cas == "unreadable file" || cas == "read-only folder"))
            QSKIP("permission bits do not stop root; the other rows cover a refused save");

        QTemporaryDir d;
        const QByteArray ancien = modele(2);
        QString dossier = d.path();
        QString f = d.filePath("m.mod");
        if (cas == "missing folder") {
            f = d.filePath("absent/m.mod");
        } else if (cas == "parent is a file") {
            ecrit(d.filePath("fichier"), ancien);
            f = d.filePath("fichier/m.mod");
        } else if (cas == "target is a folder") {
            // A folder takes the very name of the model file.
            QVERIFY(QDir(d.path()).mkdir("m.mod"));
        } else if (cas != "read-only folder") {
            // The read-only folder gets no file, since one already there would be saved in place
            // and the case would not fail.
            ecrit(f, ancien);
        }
        if (cas == "read-only file") QVERIFY(::chmod(chemin(f).c_str(), 0444) == 0);
        if (cas == "unreadable file") QVERIFY(::chmod(chemin(f).c_str(), 0200) == 0);
        if (cas == "read-only folder") QVERIFY(::chmod(chemin(dossier).c_str(), 0555) == 0);
        // Taken once the setup is done, so that any difference afterwards comes from the save.
        const QStringList avant = fichiers(dossier);

        QString message;
        rlimit limite{};
        if (cas == "write cut short") {
            // Past this size a write fails with EFBIG, as on a full disk, even for root.
            std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &limite) == 0);
            // Just the soft limit goes down. The hard one stays, so the process may raise the
            // limit again without privileges. The signal is ignored above because by default it
            // would end the test program.
            rlimit petite = limite;
            petite.rlim_cur = 100;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &petite) == 0);
        }
        try {
            // Twenty entries take well over a thousand bytes, so the limit of 100 is bound to cut
            // the write short.
            enregistre_modele(chemin(f), entrees(entrees_de_modele(20)));
        } catch (const techec_ecriture& e) {
            message = QString::fromUtf8(e.what());
        }
        // Limits and modes are put back before the checks, because a failing QCOMPARE returns at
        // once: the small limit would hit the next rows, and the temporary folder could not be
        // emptied. The file must also be readable again for contenu.
        if (cas == "write cut short") ::setrlimit(RLIMIT_FSIZE, &limite);
        if (cas == "read-only folder") ::chmod(chemin(dossier).c_str(), 0755);
        if (cas == "read-only file" || cas == "unreadable file") ::chmod(chemin(f).c_str(), 0644);

        // If the save throws nothing, message is still empty and this comparison fails, so a
        // missing exception is caught too.
        QCOMPARE(message, QStringLiteral("Impossible d'écrire dans ") + f + " : " + raison);
        // The same names as before means that the failed save left no working file and created no
        // target.
        QCOMPARE(fichiers(dossier), avant);
        // Skipped where the setup leaves no plain file at f, such as the missing folder or the
        // folder in its place.
        if (QFileInfo(f).isFile()) QCOMPARE(contenu(f), ancien);
    }

    void lecture_impossible() {
        QTemporaryDir d;
        // A missing file reads as a model without entries; the throw is kept for a path that
        // exists but cannot be read.
        QVERIFY(charge_modele(chemin(d.filePath("absent.mod"))).empty());
        QString message;
        try {
            charge_modele(chemin(d.path()));
        } catch (const techec_lecture& e) {
            message = QString::fromUtf8(e.what());
        }
        // Unlike the message of a failed save, this one ends with the path and gives no reason.
        QCOMPARE(message, QStringLiteral("Impossible de lire ") + d.path());
        // Root reads the file whatever its mode, so the last check would fail for it. An if is
        // used rather than a skip, so the checks above still count.
        if (::geteuid() != 0) {
            ecrit(d.filePath("m.mod"), modele(1));
            QVERIFY(::chmod(chemin(d.filePath("m.mod")).c_str(), 0200) == 0);
            QVERIFY_THROWS_EXCEPTION(techec_lecture, charge_modele(chemin(d.filePath("m.mod"))));
        }
    }
};

QTEST_GUILESS_MAIN(test_modelfile)
#include "test_modelfile.moc"

// The user's guide as installed: every link and picture of every page leads somewhere, every
// checker output the guide quotes is what the checker says today, and the guide names what the
// program offers: every menu item and shortcut of the real window, every option of the
// checker and every example, failing with the names it misses. Its text follows French
// typography outside the program's own strings.
#include "banc.h"
#include "engine/bornes.h"
#include "patterns/table_patrons.h"
#include "window/fenetre_principale.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QtTest>

#include <algorithm>

namespace {

const QString donnees = QStringLiteral(VIROL_DONNEES);
// Where an install puts the data folder, as the guide writes the paths.
const QString dossier_installe = QStringLiteral("/usr/share/virol");
const QChar espace_fine(0x202F), espace_insecable(0xA0);

QDir dossier_guide() { return QDir(donnees + QStringLiteral("/guide")); }

// An unreadable file gives an empty string; the link test relies on this to fail on a page it
// cannot read. Text is decoded as UTF-8.
QString lit(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString lit_page(const QString& page) { return lit(dossier_guide().filePath(page)); }

QString sans_entites(QString s) {
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&#39;"), QLatin1String("'"));
    s.replace(QLatin1String("&nbsp;"), QString(espace_insecable));
    static const QRegularExpression numerique(QStringLiteral("&#(\\d+);"));
    for (QRegularExpressionMatch m = numerique.match(s); m.hasMatch(); m = numerique.match(s))
        s.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// A page's text as a reader sees it: no tags, entities read, blanks of the source as one.
QString texte(QString html) {
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blancs(QStringLiteral("[ \\t\\r\\n]+"));
    return sans_entites(html.remove(balise).replace(blancs, QStringLiteral(" ")));
}

// The quoted outputs, each after the command that gives it:
// <pre class="commande">virol-check ...</pre> <pre class="verdict" data-arguments="..." data-statut="N">text</pre>.
const QRegularExpression verdict(
    QStringLiteral("(?:<pre class=\"commande\">([^<]*)</pre>\\s*)?"
                   "<pre class=\"verdict\" data-arguments=\"([^\"]*)\" data-statut=\"(\\d+)\">(.*?)</pre>"),
    QRegularExpression::DotMatchesEverythingOption);

// Sorted by name and read from the folder at each call, so a new page joins the tests without
// being listed here.
QStringList pages() { return dossier_guide().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name); }

// The arguments the shown command gives the checker, paths of the installed data folder
// written as the test runs them, from the data folder; "cd" into it first makes them relative.
QStringList arguments_montres(const QString& commande) {
    QStringList lignes = sans_entites(commande).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lignes.isEmpty()) return {};
    const bool dans_donnees = lignes.front() == QStringLiteral("cd ") + dossier_installe;
    QStringList mots = lignes.back().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (mots.isEmpty() || mots.takeFirst() != QLatin1String("virol-check")) return {QStringLiteral("?")};
    for (QString& m : mots)
        if (!dans_donnees && m.startsWith(dossier_installe + QLatin1Char('/')))
            m.remove(0, dossier_installe.size() + 1);
    return mots;
}

// Key names as the guide writes them.
QString touches(const QKeySequence& k) {
    static const QHash<QString, QString> noms{
        {QStringLiteral("Shift"), QStringLiteral("Maj")},    {QStringLiteral("Up"), QStringLiteral("Haut")},
        {QStringLiteral("Down"), QStringLiteral("Bas")},     {QStringLiteral("Left"), QStringLiteral("Gauche")},
        {QStringLiteral("Right"), QStringLiteral("Droite")}, {QStringLiteral("Del"), QStringLiteral("Suppr")},
        {QStringLiteral("Esc"), QStringLiteral("Échap")}};
    QStringList t = k.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    for (QString& n : t) n = noms.value(n, n);
    return t.join(QLatin1Char('+'));
}

struct tcommande {
    QString chemin;  // "Fichier ▸ Nouveau"
    QStringList touches;
    QString genre;  // "commande", "exemple", or "patron" with its number
    int patron = 0;
};

QString sans_esperluette(QString s) { return s.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed(); }

// Every line of the window's menus, and its shortcuts; the generated lines by their kind.
void parcourt(const QMenu* menu, const QString& chemin, QList<tcommande>& r) {
    const QString nom = menu->objectName();
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const QString ici = chemin + QStringLiteral(" ▸ ") + sans_esperluette(a->text());
        if (nom == QLatin1String("Menu_Restrictions") && sans_esperluette(a->text()).size() == 1) continue;
        if (a->menu()) {
            // The pattern groups' lines are checked as patterns.
            if (nom != QLatin1String("Ajouterunpatron")) r.push_back({ici, {}, QStringLiteral("menu")});
            parcourt(a->menu(), nom == QLatin1String("Ajouterunpatron") ? chemin : ici, r);
            continue;
        }
        QStringList t;
        for (const QKeySequence& k : a->shortcuts()) t << touches(k);
        if (nom == QLatin1String("Exemples1"))
            r.push_back({ici, t, QStringLiteral("exemple")});
        else if (menu->parent() && (nom == QLatin1String("Ajouterunpatron") ||
                                    menu->parent()->objectName() == QLatin1String("Ajouterunpatron")))
            r.push_back({sans_esperluette(a->text()), t, QStringLiteral("patron"), a->data().toInt()});
        else
            r.push_back({ici, t, QStringLiteral("commande")});
    }
}

// The table rows of a page, each as its markup.
QStringList lignes_tableau(const QString& html) {
    static const QRegularExpression ligne(QStringLiteral("<tr[ >].*?</tr>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QStringList r;
    for (const QRegularExpressionMatch& m : ligne.globalMatch(html)) r << m.captured(0);
    return r;
}

QString menu(const QString& chemin) {
    return QStringLiteral("<span class=\"menu\">") + chemin + QStringLiteral("</span>");
}

// Allen's thirteen relations between A and B, each as the places of A-, A+, B- and B+ in time.
struct trelation_allen {
    const char* nom;
    const char* anglais;
    std::array<int, 4> places;
};
const trelation_allen relations_allen[] = {{"avant", "before", {0, 1, 2, 3}},
                                           {"rencontre", "meets", {0, 1, 1, 2}},
                                           {"chevauche", "overlaps", {0, 2, 1, 3}},
                                           {"fini-par", "finished-by", {0, 2, 1, 2}},
                                           {"contient", "contains", {0, 3, 1, 2}},
                                           {"commence", "starts", {0, 1, 0, 2}},
                                           {"égale", "equals", {0, 1, 0, 1}},
                                           {"commencé-par", "started-by", {0, 2, 0, 1}},
                                           {"pendant", "during", {1, 2, 0, 3}},
                                           {"finit", "finishes", {1, 2, 0, 2}},
                                           {"chevauché-par", "overlapped-by", {1, 3, 0, 2}},
                                           {"rencontré-par", "met-by", {1, 2, 0, 1}},
                                           {"après", "after", {2, 3, 0, 1}}};

// Whether the endpoints so placed satisfy every relation the declaration states.
bool tient(const std::string& declaration, const std::array<int, 4>& places) {
    const auto place = [&](const std::string& b) {
        return places.at(static_cast<std::size_t>((b[0] - 'A') * 2 + (b[1] == '+' ? 1 : 0)));
    };
    for (const virol::triplet_declaration& t : virol::decoupe(declaration)) {
        const int p = place(t.p), q = place(t.q);
        if ((t.code == virol::avant && p >= q) || (t.code == virol::simultane && p != q) ||
            (t.code == virol::avant_ou_egal && p > q))
            return false;
    }
    return true;
}

}  // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void pages_presentes();
    void liens_data();
    void liens();
    void verdicts_data();
    void verdicts();
    void chaque_exemple_a_son_verdict();
    void chaque_commande_de_la_fenetre();
    void chaque_option_du_verificateur();
    void typographie_data();
    void typographie();
    void relations_d_allen();
};

void TestGuide::pages_presentes() {
    const QStringList p = pages();
    QVERIFY2(p.contains(QStringLiteral("index.html")), qPrintable(dossier_guide().path()));
    // Every page can be reached from the first one, and the page of the whole guide holds each.
    const QString index = lit_page(QStringLiteral("index.html"));
    const QString complet = lit_page(QStringLiteral("guide-complet.html"));
    QVERIFY2(!complet.isEmpty(), "the whole guide on one page is built");
    for (const QString& page : p) {
        if (page == QLatin1String("index.html")) continue;
        QVERIFY2(index.contains(QStringLiteral("href=\"") + page), qPrintable(page));
        if (page == QLatin1String("guide-complet.html")) continue;
        static const QRegularExpression titre(QStringLiteral("<h1>(.*?)</h1>"));
        const QString h1 = titre.match(lit_page(page)).captured(1);
        QVERIFY2(!h1.isEmpty() &&
                     complet.contains(QStringLiteral("<section id=\"") + page.chopped(5) + QLatin1Char('"')) &&
                     complet.contains(QStringLiteral("<h1>") + h1 + QStringLiteral("</h1>")),
                 qPrintable(page + QStringLiteral(" is not in guide-complet.html")));
    }
}

void TestGuide::liens_data() {
    QTest::addColumn<QString>("page");
    for (const QString& p : pages()) QTest::newRow(qPrintable(p)) << p;
}

void TestGuide::liens() {
    QFETCH(QString, page);
    const QString texte = lit_page(page);
    QVERIFY(!texte.isEmpty());
    QVERIFY2(texte.contains(QLatin1String("<html lang=\"fr\">")), "a page of the guide is in French");
    QVERIFY2(texte.contains(QLatin1String("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")),
             "a page of the guide fits a small screen");
    static const QRegularExpression lien(QStringLiteral("(href|src)=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& m : lien.globalMatch(texte)) {
        const QString cible = m.captured(2);
        if (cible.startsWith(QLatin1String("http://")) || cible.startsWith(QLatin1String("https://"))) continue;
        const QString fichier = cible.section(QLatin1Char('#'), 0, 0);
        const QString ancre = cible.section(QLatin1Char('#'), 1);
        const QString chemin = fichier.isEmpty() ? dossier_guide().filePath(page) : dossier_guide().filePath(fichier);
        const QFileInfo info(chemin);
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(page + QStringLiteral(" : ") + cible));
        if (m.captured(1) == QLatin1String("src")) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8), qPrintable(cible + QStringLiteral(" is no PNG")));
        }
        if (!ancre.isEmpty())
            QVERIFY2(lit(chemin).contains(QStringLiteral("id=\"") + ancre + QLatin1Char('"')),
                     qPrintable(page + QStringLiteral(" : no anchor ") + cible));
    }
}

void TestGuide::verdicts_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("attendu");
    int n = 0;
    // The whole guide's page repeats every other page's.
    for (const QString& p : pages()) {
        if (p == QLatin1String("guide-complet.html")) continue;
        for (const QRegularExpressionMatch& m : verdict.globalMatch(lit_page(p))) {
            ++n;
            QTest::newRow(qPrintable(p + QStringLiteral(" : ") + m.captured(2)))
                << m.captured(1) << m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts) << m.captured(3).toInt()
                << sans_entites(m.captured(4)) + QLatin1Char('\n');
        }
    }
    QVERIFY2(n > 0, "the guide quotes the checker");
}

void TestGuide::verdicts() {
    QFETCH(QString, commande);
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(QString, attendu);
    // The reader can type the command shown, from any folder.
    QCOMPARE(arguments_montres(commande), arguments);
    QProcess p;
    p.setWorkingDirectory(donnees);
    p.start(QStringLiteral(VIROL_CHECK_BIN), arguments);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), attendu);
    QCOMPARE(p.exitCode(), statut);
}

void TestGuide::chaque_exemple_a_son_verdict() {
    // The examples of the sources are all in the build tree, and the guide walks through each one.
    const QStringList exemples =
        QDir(QStringLiteral(VIROL_EXEMPLES_SOURCE)).entryList({QStringLiteral("*.mod")}, QDir::Files, QDir::Name);
    QVERIFY(!exemples.isEmpty());
    QStringList cites;
    for (const QString& p : pages())
        for (const QRegularExpressionMatch& m : verdict.globalMatch(lit_page(p)))
            cites += m.captured(2).split(QLatin1Char(' '));
    for (const QString& e : exemples) {
        QVERIFY2(QFileInfo(donnees + QStringLiteral("/exemples/") + e).isFile(), qPrintable(e));
        QVERIFY2(cites.contains(QStringLiteral("exemples/") + e),
                 qPrintable(e + QStringLiteral(" has no verdict in the guide")));
    }
}

void TestGuide::chaque_commande_de_la_fenetre() {
    // The real window with the examples of the build tree, its menus as a user finds them.
    outils::tbanc banc;
    virol::TForm1* f = banc.fenetre();
    f->fixe_dossier_donnees(donnees);
    QList<tcommande> commandes;
    for (const QAction* a : f->menuBar()->actions())
        if (a->menu()) parcourt(a->menu(), sans_esperluette(a->text()), commandes);
    for (const QShortcut* s : f->findChildren<QShortcut*>())
        commandes.push_back({QString(), {touches(s->key())}, QStringLiteral("raccourci")});
    QVERIFY(commandes.size() > 40);

    // The index lists each command with its shortcuts in one row; another page shows it where
    // the user meets it. Each example is opened somewhere, each pattern has its row in the table.
    const QStringList index = lignes_tableau(lit_page(QStringLiteral("commandes.html")));
    QString ailleurs;
    for (const QString& p : pages())
        if (p != QLatin1String("commandes.html") && p != QLatin1String("guide-complet.html")) ailleurs += lit_page(p);
    const QString patrons = lit_page(QStringLiteral("patrons.html"));
    QStringList manquants;
    for (const tcommande& c : commandes) {
        if (c.genre == QLatin1String("patron")) {
            if (!patrons.contains(QStringLiteral("<tr id=\"p%1\"><th>%2<").arg(c.patron).arg(c.chemin)))
                manquants << QStringLiteral("pattern %1 (%2) in the table of patrons.html").arg(c.chemin).arg(c.patron);
            continue;
        }
        if (c.genre == QLatin1String("exemple")) {
            if (!ailleurs.contains(menu(c.chemin))) manquants << c.chemin;
            continue;
        }
        const bool dans_index = std::any_of(index.begin(), index.end(), [&](const QString& ligne) {
            const QString t = texte(ligne);
            return (c.chemin.isEmpty() || ligne.contains(menu(c.chemin))) &&
                   std::all_of(c.touches.begin(), c.touches.end(), [&](const QString& k) { return t.contains(k); });
        });
        if (!dans_index)
            manquants << QStringLiteral("commandes.html: ") +
                             (c.chemin.isEmpty() ? c.touches.join(QLatin1Char(' '))
                                                 : c.chemin + QLatin1Char(' ') + c.touches.join(QLatin1Char(' ')));
        if (!c.chemin.isEmpty() && !ailleurs.contains(menu(c.chemin)))
            manquants << QStringLiteral("no page but the index: ") + c.chemin;
    }
    QVERIFY2(manquants.isEmpty(),
             qPrintable(QStringLiteral("not in the guide:\n") + manquants.join(QLatin1Char('\n'))));
}

void TestGuide::chaque_option_du_verificateur() {
    // The options as the checker's usage and its manual page give them.
    QProcess p;
    p.start(QStringLiteral(VIROL_CHECK_BIN), {});
    QVERIFY(p.waitForFinished(30000));
    const QString usage = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(usage.contains(QLatin1String("usage")), qPrintable(usage));
    QStringList options;
    static const QRegularExpression option(QStringLiteral("--([a-z]+)"));
    for (const QRegularExpressionMatch& m : option.globalMatch(usage)) options << QStringLiteral("--") + m.captured(1);
    const QString manuel = lit(QStringLiteral(VIROL_MANUEL_VERIFICATEUR));
    const QString section = manuel.section(QLatin1String(".SH OPTIONS"), 1).section(QLatin1String("\n.SH "), 0, 0);
    QVERIFY(!section.isEmpty());
    static const QRegularExpression entree(QStringLiteral("\\n\\.TP\\n\\.BI? \\\\-\\\\-([a-z]*)"));
    for (const QRegularExpressionMatch& m : entree.globalMatch(section))
        options << QStringLiteral("--") + m.captured(1);
    static const QRegularExpression formats(QStringLiteral("--format ([a-z|]+)"));
    for (const QString& f : formats.match(usage).captured(1).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        options << QStringLiteral("--format ") + f;
    options.removeDuplicates();
    QVERIFY(options.size() > 5);

    // Each is shown as code on the checker's page.
    static const QRegularExpression code(QStringLiteral("<code>(.*?)</code>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList codes;
    for (const QRegularExpressionMatch& m : code.globalMatch(lit_page(QStringLiteral("verificateur.html"))))
        codes << QStringLiteral(" ") + sans_entites(m.captured(1)) + QStringLiteral(" ");
    QStringList manquants;
    for (const QString& o : options)
        if (std::none_of(codes.begin(), codes.end(),
                         [&](const QString& c) { return c.contains(QLatin1Char(' ') + o + QLatin1Char(' ')); }))
            manquants << o;
    QVERIFY2(manquants.isEmpty(),
             qPrintable(QStringLiteral("not in verificateur.html: ") + manquants.join(QStringLiteral(", "))));
}

void TestGuide::typographie_data() {
    QTest::addColumn<QString>("page");
    for (const QString& p : pages()) QTest::newRow(qPrintable(p)) << p;
}

void TestGuide::typographie() {
    QFETCH(QString, page);
    // The program's own strings (samp, menus, keys) and code are quoted as the program has them.
    QString html = lit_page(page);
    static const QRegularExpression cite(QStringLiteral("<(code|pre|samp|kbd|title)\\b[^>]*>.*?</\\1>|"
                                                        "<span class=\"menu\">.*?</span>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    html.replace(cite, QStringLiteral("\u2026"));
    const QString t = texte(html);
    // A narrow no-break space before ; ! ?, a no-break space before : and inside « », between a
    // number and its unit and inside a number of thousands.
    static const QRegularExpression fautes(
        QString::fromUtf8("[^\u202F][;!?]|[^\u00A0]:|«[^\u00A0]|[^\u00A0]»|"
                          "\\d[ \u00A0](?:\\d{3}\\b)|\\d (?:Mo|Ko|Go|octets|ms|µs|s|px|pixels|mm|%)(?!\\w)"));
    QStringList trouvees;
    for (const QRegularExpressionMatch& m : fautes.globalMatch(t))
        trouvees << QStringLiteral("«") + t.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 30) +
                        QStringLiteral("»");
    QVERIFY2(trouvees.isEmpty(), qPrintable(trouvees.join(QLatin1Char('\n'))));
}

void TestGuide::relations_d_allen() {
    // Each variant of each pattern, A first, against the thirteen relations: a variant that
    // allows one alone is that relation's row, any other lists those it allows.
    const QString page = lit_page(QStringLiteral("allen.html"));
    static const QRegularExpression ligne(QStringLiteral("<tr id=\"([a-z-]+)\">.*?</tr>"));
    QHash<QString, QString> lignes;
    for (const QRegularExpressionMatch& m : ligne.globalMatch(page)) lignes.insert(m.captured(1), m.captured(0));
    QStringList fautes;
    for (int n = 1; n <= virol::nb_patrons; ++n) {
        const auto& liste = virol::variantes(n);
        for (std::size_t v = 0; v < liste.size(); ++v) {
            const std::string d = virol::lit_variante(liste[v], 'A', 'B').declaration;
            QStringList permises;
            const trelation_allen* seule = nullptr;
            for (const trelation_allen& a : relations_allen)
                if (tient(d, a.places)) {
                    permises << QString::fromUtf8(a.nom);
                    seule = &a;
                }
            const QString patron = QStringLiteral("<a href=\"patrons.html#p%1\">%2</a>")
                                       .arg(n)
                                       .arg(QString::fromStdString(virol::libelle_menu(n)));
            const QString code =
                QStringLiteral("<code>") + QString::fromStdString(d).toHtmlEscaped() + QStringLiteral("</code>");
            QString attendu, dans = page;
            if (permises.size() == 1) {
                attendu = patron + QStringLiteral(", variante %1</td><td>").arg(v + 1) + code;
                dans = lignes.value(QString::fromUtf8(seule->anglais));
                if (!dans.contains(QStringLiteral("<td>%1</td><td>%2</td>")
                                       .arg(QString::fromUtf8(seule->nom), QString::fromUtf8(seule->anglais))))
                    dans.clear();
            } else {
                attendu = patron + QStringLiteral("</td><td>%1</td><td>").arg(v + 1) + code +
                          QStringLiteral("</td><td>") +
                          (permises.size() == 13 ? QStringLiteral("les treize") : permises.join(QStringLiteral(", "))) +
                          QStringLiteral("</td>");
            }
            if (!dans.contains(attendu))
                fautes << QStringLiteral("%1 variante %2: %3")
                              .arg(QString::fromStdString(virol::libelle_menu(n)))
                              .arg(v + 1)
                              .arg(permises.join(QStringLiteral(", ")));
        }
    }
    QCOMPARE(lignes.size(), 13);
    QVERIFY2(fautes.isEmpty(),
             qPrintable(QStringLiteral("allen.html says otherwise of:\n") + fautes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestGuide)
#include "test_guide.moc"

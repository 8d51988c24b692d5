// The order of any number of units: a site of 3,280 units and 16,000 relations, 10,000 units
// and 100,000 relations, sites of 1,000, 10,000 and 100,000 relations, and the bad cases (a
// random sparse graph, one long chain); each beside the transitive reduction of the same
// endpoint graph by the stock tool, run in the same process; the reduction's two ways of
// working; the queries; the peak memory of a fresh process; and the letter models beside the
// relation matrix.
#include "engine/grille.h"
#include "engine/ordre.h"
#include "memoire.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace virol;

struct tcas {
    const char* nom;
    std::uint32_t unites, relations;
    enum { site, aleatoire, chaine } sorte;
};

// The site's density, 16,000 relations for 3,280 units, at every size.
constexpr std::uint32_t unites_du_site(std::uint32_t relations) {
    return static_cast<std::uint32_t>(std::uint64_t{relations} * 3280 / 16000);
}

const tcas cas[] = {
    {"site", 3280, 16000, tcas::site},
    {"dix_mille", 10000, 100000, tcas::site},
    {"site_1000", unites_du_site(1000), 1000, tcas::site},
    {"site_10000", unites_du_site(10000), 10000, tcas::site},
    {"site_100000", unites_du_site(100000), 100000, tcas::site},
    {"aleatoire", 10000, 50000, tcas::aleatoire},
    {"chaine", 10000, 100, tcas::chaine},
};

const tcas& cas_nomme(const std::string& nom) {
    for (const tcas& c : cas)
        if (nom == c.nom) return c;
    return cas[0];
}

essais::tmodele_unites fabrique(const tcas& c) {
    std::mt19937 alea(20270104);
    switch (c.sorte) {
    case tcas::aleatoire: return essais::modele_aleatoire(alea, c.unites, c.relations);
    case tcas::chaine: return essais::modele_chaine_longue(alea, c.unites, c.relations);
    default: return essais::modele_site(alea, c.unites, c.relations);
    }
}

const essais::tmodele_unites& modele(const tcas& c) {
    static std::map<std::string, essais::tmodele_unites> faits;
    auto i = faits.find(c.nom);
    if (i == faits.end()) i = faits.emplace(c.nom, fabrique(c)).first;
    return i->second;
}

void ordonne(tordre& o, const essais::tmodele_unites& m) {
    o.recommence(m.unites, m.liens.size());
    for (const tlien_ordre& l : m.liens) o.ajoute(l);
    o.ordonne();
}

// The engine's heap at its peak, on a fresh order.
double pic_du_tas(const essais::tmodele_unites& m) {
    return memoire::pic_du_tas([&] {
        tordre o;
        ordonne(o, m);
        benchmark::DoNotOptimize(o.nb_classes());
    });
}

void ordre(benchmark::State& etat, const tcas& c) {
    const auto& m = modele(c);
    tordre o;
    for (auto _ : etat) {
        ordonne(o, m);
        benchmark::DoNotOptimize(o.aretes().data());
    }
    std::size_t indirectes = 0;
    for (const auto& a : o.aretes()) indirectes += a.indirecte;
    etat.counters["liens"] = static_cast<double>(m.liens.size());
    etat.counters["s_par_lien"] =
        benchmark::Counter(static_cast<double>(m.liens.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    etat.counters["classes"] = o.nb_classes();
    etat.counters["niveau_max"] = o.niveau(o.nb_classes() - 1);
    etat.counters["aretes"] = static_cast<double>(o.aretes().size());
    etat.counters["indirectes"] = static_cast<double>(indirectes);
    etat.counters["tas_Mo"] = pic_du_tas(m) / 1e6;
}

// The distinct declared edges of a case, for the reduction alone.
std::vector<std::pair<std::uint32_t, std::uint32_t>> aretes_de(const essais::tmodele_unites& m, std::uint32_t& n) {
    tordre o;
    ordonne(o, m);
    n = o.nb_classes();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> a;
    for (const auto& t : o.aretes()) a.emplace_back(t.depart, t.arrivee);
    return a;
}

void reduction(benchmark::State& etat, const tcas& c, tmethode_reduction methode) {
    std::uint32_t n = 0;
    const auto a = aretes_de(modele(c), n);
    std::vector<std::uint8_t> r;
    for (auto _ : etat) {
        chemins_indirects(n, a, r, methode);
        benchmark::DoNotOptimize(r.data());
    }
    etat.counters["aretes"] = static_cast<double>(a.size());
}

// Pairs drawn at random, each asked once.
void relation(benchmark::State& etat, const tcas& c) {
    const auto& m = modele(c);
    tordre o;
    ordonne(o, m);
    std::mt19937 alea(7);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paires(4096);
    for (auto& [p, q] : paires) {
        p = alea() % o.nb_bornes_ordre();
        q = alea() % o.nb_bornes_ordre();
    }
    std::size_t i = 0, connues = 0;
    for (auto _ : etat) {
        const auto& [p, q] = paires[i++ % paires.size()];
        const code_relation r = o.relation(p, q);
        connues += r != blanc_rel;
        benchmark::DoNotOptimize(r);
    }
    etat.counters["connues"] = static_cast<double>(connues) / static_cast<double>(etat.iterations());
}

// A row from endpoints drawn at random, over the whole width or over 64 cells, as a grid
// paints what it shows.
void ligne(benchmark::State& etat, const tcas& c, std::uint32_t largeur) {
    const auto& m = modele(c);
    tordre o;
    ordonne(o, m);
    const std::uint32_t n = o.nb_bornes_ordre();
    if (largeur == 0) largeur = n;
    std::vector<code_relation> cases(largeur);
    std::mt19937 alea(8);
    for (auto _ : etat) {
        const std::uint32_t p = alea() % n, debut = alea() % (n - largeur + 1);
        o.ligne(p, debut, cases);
        benchmark::DoNotOptimize(cases.data());
    }
}

// The stock transitive reduction, from its start to its end, on the endpoint graph written
// once as DOT; its output thrown away.
std::string fichier_dot(const tcas& c, bool deux_sens) {
    static std::map<std::string, std::string> ecrits;
    static struct tmenage {
        ~tmenage() {
            for (const auto& [k, chemin] : ecrits) std::filesystem::remove(chemin);
        }
    } menage;
    const std::string cle = std::string(c.nom) + (deux_sens ? "/2" : "/1");
    auto i = ecrits.find(cle);
    if (i != ecrits.end()) return i->second;
    std::string chemin = (std::filesystem::temp_directory_path() / "bench_ordre_XXXXXX").string();
    const int fd = ::mkstemp(chemin.data());
    const std::string texte = essais::graphe_dot(modele(c), deux_sens);
    const bool ecrit = fd >= 0 && ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    if (fd >= 0) ::close(fd);
    if (!ecrit) return {};
    return ecrits.emplace(cle, chemin).first->second;
}

constexpr const char* tred = "/usr/bin/tred";

// Wall time of one run, or a negative number when it could not run.
double lance(const char* programme, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), programme);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto debut = std::chrono::steady_clock::now();
    pid_t enfant = 0;
    const bool parti = posix_spawn(&enfant, programme, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int statut = 0;
    if (!parti || ::waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

void reduction_externe(benchmark::State& etat, const tcas& c, bool deux_sens) {
    const std::string chemin = fichier_dot(c, deux_sens);
    if (chemin.empty() || ::access(tred, X_OK) != 0) {
        etat.SkipWithError("no DOT file or no reduction tool");
        return;
    }
    for (auto _ : etat) {
        const double t = lance(tred, {chemin});
        if (t < 0) {
            etat.SkipWithError("the reduction tool failed");
            return;
        }
        etat.SetIterationTime(t);
    }
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The order and the stock reduction in turn, so that both meet the same moments of a shared
// machine: the time is the order's, the counter the median of the rounds' ratios.
void ordre_contre_reduction(benchmark::State& etat, const tcas& c, bool deux_sens) {
    const auto& m = modele(c);
    const std::string chemin = fichier_dot(c, deux_sens);
    if (chemin.empty() || ::access(tred, X_OK) != 0) {
        etat.SkipWithError("no DOT file or no reduction tool");
        return;
    }
    tordre o;
    std::vector<double> rapports;
    for (auto _ : etat) {
        const auto t0 = std::chrono::steady_clock::now();
        constexpr int tours = 20;
        for (int i = 0; i < tours; ++i) ordonne(o, m);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / tours;
        const double externe = lance(tred, {chemin});
        if (externe < 0) {
            etat.SkipWithError("the reduction tool failed");
            return;
        }
        etat.SetIterationTime(t);
        rapports.push_back(t / externe);
    }
    etat.counters["sur_tred"] = mediane(rapports);
}

// A fresh process builds the case's model, orders it and tells its peak resident size in KB:
// the program's own size comes with it, given by the case "rien", which builds nothing.
int mesure_memoire(const std::string& nom) {
    if (nom != "rien") {
        const auto m = fabrique(cas_nomme(nom));
        tordre o;
        ordonne(o, m);
        benchmark::DoNotOptimize(o.aretes().data());
    }
    return memoire::imprime_pic_resident();
}

void memoire(benchmark::State& etat, const tcas& c) {
    double pic = 0, base = 0;
    for (auto _ : etat) {
        const auto t0 = std::chrono::steady_clock::now();
        pic = memoire::pic_resident_ko(c.nom);
        etat.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        base = memoire::pic_resident_ko("rien");
    }
    if (pic < 0 || base < 0) etat.SkipWithError("the measuring process failed");
    etat.counters["pic_Mo"] = pic / 1024;
    etat.counters["programme_seul_Mo"] = base / 1024;
}

// The letter models: the matrix's replay as the document makes it, beside the order from the
// entries' strings, alone and with the 52 rows that make the whole grid.
const std::vector<std::string> neuf_entrees = {"D-<=F-<<D+==F+", "F-==G-<<F+<<G+",         "F-<<E-<<E+<=F+",
                                               "F-<=D-<=F+<<D+", "C-<<C+<=F+  C-<<F-<<F+", "F-<<F+<=C+  F-<<C-<<C+",
                                               "D-<<C-<=D+<=C+", "C-<=D-<<C+<<D+",         "F-==E-<<F+<=E+"};

std::vector<std::string> modele_lettres(int lequel) {
    if (lequel == 1) return neuf_entrees;
    if (lequel == 2) {
        std::mt19937 alea(20261201);
        std::vector<std::string> m;
        for (const auto& e : essais::modele_coherent_du_dialogue(alea, 30, 26)) m.push_back(e.valeur);
        return m;
    }
    return essais::modele_chaine();
}

void rejoue(tgrille& g, const std::vector<std::string>& m) {
    g.initialise(true);
    g.prevoit(m);
    for (const std::string& e : m) {
        g.declare(e);
        g.vide_conflits();
    }
    g.acheve();
    benchmark::DoNotOptimize(g.case_(0, 51));
}

void ordonne_lettres(tordre& o, std::vector<tlien_ordre>& liens, const std::vector<std::string>& m,
                     std::vector<code_relation>* grille) {
    liens.clear();
    for (std::size_t i = 0; i < m.size(); ++i) liens_de_declaration(m[i], static_cast<std::uint32_t>(i + 1), liens);
    o.recommence(nb_elements);
    for (const tlien_ordre& l : liens) o.ajoute(l);
    o.ordonne();
    if (grille != nullptr)
        for (std::uint32_t p = 0; p < nb_bornes; ++p)
            o.ligne(p, 0, std::span<code_relation>(grille->data() + p * nb_bornes, nb_bornes));
    benchmark::DoNotOptimize(o.nb_classes());
}

void lettres_grille(benchmark::State& etat) {
    const auto m = modele_lettres(static_cast<int>(etat.range(0)));
    tgrille g;
    for (auto _ : etat) rejoue(g, m);
}

void lettres_ordre(benchmark::State& etat) {
    const auto m = modele_lettres(static_cast<int>(etat.range(0)));
    tordre o;
    std::vector<tlien_ordre> liens;
    std::vector<code_relation> grille(nb_bornes * nb_bornes);
    for (auto _ : etat) ordonne_lettres(o, liens, m, etat.range(1) != 0 ? &grille : nullptr);
}

// Both in turn, 2,000 of each per round: the time is the order's with its grid, the counter
// the median ratio to the matrix's replay.
void lettres_ordre_contre_grille(benchmark::State& etat) {
    const auto m = modele_lettres(static_cast<int>(etat.range(0)));
    tgrille g;
    tordre o;
    std::vector<tlien_ordre> liens;
    std::vector<code_relation> grille(nb_bornes * nb_bornes);
    std::vector<double> rapports;
    using horloge = std::chrono::steady_clock;
    for (auto _ : etat) {
        const auto t0 = horloge::now();
        for (int i = 0; i < 2000; ++i) ordonne_lettres(o, liens, m, &grille);
        const auto t1 = horloge::now();
        for (int i = 0; i < 2000; ++i) rejoue(g, m);
        const auto t2 = horloge::now();
        const std::chrono::duration<double> ordre = t1 - t0, matrice = t2 - t1;
        etat.SetIterationTime(ordre.count() / 2000);
        rapports.push_back(ordre / matrice);
    }
    etat.counters["sur_grille"] = mediane(rapports);
}

void enregistre() {
    const auto repete = [](benchmark::internal::Benchmark* b) { b->Repetitions(9)->ReportAggregatesOnly(true); };
    for (const tcas& c : cas) {
        repete(benchmark::RegisterBenchmark((std::string("ordre/") + c.nom).c_str(), ordre, c)
                   ->Unit(benchmark::kMillisecond));
        benchmark::RegisterBenchmark((std::string("memoire/") + c.nom).c_str(), memoire, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const char* nom : {"site", "dix_mille", "site_100000", "aleatoire", "chaine"}) {
        const tcas& c = cas_nomme(nom);
        for (const auto& [methode, m] :
             {std::pair{"choisie", tmethode_reduction::choisie}, std::pair{"parcours", tmethode_reduction::parcours},
              std::pair{"rangees_de_bits", tmethode_reduction::rangees_de_bits}}) {
            // The walks alone on a random graph cost seconds: once is enough to tell.
            auto* b =
                benchmark::RegisterBenchmark((std::string("reduction/") + nom + "/" + methode).c_str(), reduction, c, m)
                    ->Unit(benchmark::kMillisecond);
            if (c.sorte == tcas::aleatoire && m == tmethode_reduction::parcours)
                b->Iterations(1);
            else
                repete(b);
        }
    }
    for (const char* nom : {"site", "dix_mille", "aleatoire"}) {
        const tcas& c = cas_nomme(nom);
        repete(benchmark::RegisterBenchmark((std::string("relation/") + nom).c_str(), relation, c)
                   ->Unit(benchmark::kMicrosecond));
        repete(benchmark::RegisterBenchmark((std::string("ligne_entiere/") + nom).c_str(), ligne, c, 0)
                   ->Unit(benchmark::kMicrosecond));
        repete(benchmark::RegisterBenchmark((std::string("ligne_de_64/") + nom).c_str(), ligne, c, 64)
                   ->Unit(benchmark::kMicrosecond));
    }
    // The stock tool takes seconds on the larger graphs: a few runs each.
    for (const char* nom : {"site", "site_1000", "site_10000", "dix_mille", "chaine"}) {
        const tcas& c = cas_nomme(nom);
        const int fois = c.relations > 20000 ? 1 : 3;
        for (const bool deux_sens : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("tred/") + nom + (deux_sens ? "/egaux_deux_sens" : "/egaux_un_sens")).c_str(),
                reduction_externe, c, deux_sens)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(fois);
    }
    for (const bool deux_sens : {false, true})
        benchmark::RegisterBenchmark(
            (std::string("ordre_contre_tred/site") + (deux_sens ? "/egaux_deux_sens" : "/egaux_un_sens")).c_str(),
            ordre_contre_reduction, cas_nomme("site"), deux_sens)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(9);
    // Letter models: 0 the chain (325 entries), 1 the nine contradictory entries, 2 thirty
    // entries as in the dialog.
    benchmark::RegisterBenchmark("lettres/grille", lettres_grille)
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lettres/ordre", lettres_ordre)
        ->ArgsProduct({{0, 1, 2}, {0, 1}})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lettres/ordre_contre_grille", lettres_ordre_contre_grille)
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(41);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).substr(0, memoire::option.size()) == memoire::option)
        return mesure_memoire(std::string(argv[1] + memoire::option.size()));
    enregistre();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

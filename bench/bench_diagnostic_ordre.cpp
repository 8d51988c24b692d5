// The diagnosis at any size beside the order it reads, timed in turn with it: every independent
// contradiction of the site of 3,280 units and 16,000 relations with 1, 10 and 100 contradictions
// planted, of sites of 1,000, 10,000 and 100,000 relations with one per thousand, and of one long
// chain closed on itself; the redundant entries of the site, of 10,000 units and 100,000
// relations and of the three sites; the heap at its peak and the peak of a fresh process for the
// 10,000 units; and on letter models the redundant entries through the order beside the letters'
// own.
#include "contradictions_plantees.h"
#include "engine/diagnostic.h"
#include "engine/diagnostic_ordre.h"
#include "memoire.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace virol;

struct tcas {
    const char* nom;
    std::uint32_t unites, relations, plantees;
    bool chaine = false;
};

constexpr std::uint32_t unites_du_site(std::uint32_t relations) {
    return static_cast<std::uint32_t>(std::uint64_t{relations} * 3280 / 16000);
}

const tcas cas[] = {
    {"site", 3280, 16000, 0},
    {"site_1", 3280, 16000, 1},
    {"site_10", 3280, 16000, 10},
    {"site_100", 3280, 16000, 100},
    {"dix_mille", 10000, 100000, 0},
    {"dix_mille_10", 10000, 100000, 10},
    {"site_1000", unites_du_site(1000), 1000, 0},
    {"site_10000", unites_du_site(10000), 10000, 0},
    {"site_100000", unites_du_site(100000), 100000, 0},
    {"site_1000_1", unites_du_site(1000), 1000, 1},
    {"site_10000_10", unites_du_site(10000), 10000, 10},
    {"site_100000_100", unites_du_site(100000), 100000, 100},
    // 10,000 units in one chain with 100 relations skipping ahead, its last unit below its first.
    {"chaine_bouclee", 10000, 100, 1, true},
};

const tcas& cas_nomme(const std::string& nom) {
    for (const tcas& c : cas)
        if (nom == c.nom) return c;
    return cas[0];
}

essais::tmodele_unites fabrique(const tcas& c) {
    std::mt19937 alea(20270301);
    if (c.chaine) {
        auto m = essais::modele_chaine_longue(alea, c.unites, c.relations);
        // Entry 1 starts at the chain's first unit, entry unites - 1 ends at its last.
        const std::uint32_t premier = m.liens[0].p / 2, dernier = m.liens[3 * (c.unites - 2) + 2].p / 2;
        m.liens.push_back({2 * dernier, 2 * premier + 1, avant, ++m.relations});
        return m;
    }
    auto m = essais::modele_site(alea, c.unites, c.relations);
    if (c.plantees > 0) essais::plante_contradictions(m, alea, c.plantees);
    return m;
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

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The diagnosis's work and the order's in turn, a few of each per round: the time is the
// diagnosis's, sur_ordre the median ratio of the rounds, tas_Mo its own heap at its peak.
template <typename F>
void contre_l_ordre(benchmark::State& etat, const essais::tmodele_unites& m, F&& travail) {
    tordre o, autre;
    ordonne(o, m);
    std::vector<double> rapports;
    using horloge = std::chrono::steady_clock;
    const int fois = m.liens.size() > 100000 ? 2 : m.liens.size() > 10000 ? 8 : 40;
    for (auto _ : etat) {
        const auto t0 = horloge::now();
        for (int i = 0; i < fois; ++i) ordonne(autre, m);
        const auto t1 = horloge::now();
        for (int i = 0; i < fois; ++i) travail(o);
        const auto t2 = horloge::now();
        const std::chrono::duration<double> ordre = t1 - t0, diagnostic = t2 - t1;
        etat.SetIterationTime(diagnostic.count() / fois);
        rapports.push_back(diagnostic / ordre);
    }
    etat.counters["sur_ordre"] = mediane(rapports);
    etat.counters["tas_Mo"] = memoire::pic_du_tas([&] { travail(o); }) / 1e6;
    etat.counters["liens"] = static_cast<double>(m.liens.size());
}

void contradictions(benchmark::State& etat, const tcas& c) {
    const auto& m = modele(c);
    std::size_t nombre = 0, entrees = 0;
    contre_l_ordre(etat, m, [&](const tordre& o) {
        const auto r = virol::contradictions(o);
        nombre = r.size();
        entrees = 0;
        for (const auto& x : r) entrees += x.entrees.size();
        benchmark::DoNotOptimize(r.data());
    });
    etat.counters["contradictions"] = static_cast<double>(nombre);
    etat.counters["entrees"] = static_cast<double>(entrees);
}

void redondantes(benchmark::State& etat, const tcas& c) {
    const auto& m = modele(c);
    std::size_t nombre = 0;
    contre_l_ordre(etat, m, [&](const tordre& o) {
        const auto r = entrees_redondantes(o, m.relations);
        nombre = r ? r->size() : 0;
        benchmark::DoNotOptimize(r);
    });
    etat.counters["redondantes"] = static_cast<double>(nombre);
}

// A fresh process builds the case's model, orders it, diagnoses it and finds its redundant
// entries; "rien" builds nothing, for the program's own size.
int mesure_memoire(const std::string& nom) {
    if (nom != "rien") {
        const tcas& c = cas_nomme(nom);
        const auto m = fabrique(c);
        tordre o;
        ordonne(o, m);
        benchmark::DoNotOptimize(virol::contradictions(o).data());
        benchmark::DoNotOptimize(entrees_redondantes(o, m.relations));
    }
    return memoire::imprime_pic_resident();
}

void pic_resident(benchmark::State& etat, const tcas& c) {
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

// Letter models: 0 the 325-entry chain, 1 the 10,000-entry model (the chain repeated), 2 a
// hundred models made as in the dialog (20 to 40 entries, true of a timeline).
std::vector<std::vector<std::string>> modeles_lettres(int lequel) {
    if (lequel < 2) return {essais::modele_chaine(lequel == 0 ? 325 : 10000)};
    std::mt19937 alea(2026);
    std::vector<std::vector<std::string>> r;
    for (int i = 0; i < 100; ++i) {
        std::vector<std::string> v;
        for (const auto& e : essais::modele_coherent_du_dialogue(alea, 20 + static_cast<int>(alea() % 21),
                                                                 4 + static_cast<int>(alea() % 23)))
            v.push_back(e.valeur);
        r.push_back(std::move(v));
    }
    return r;
}

void redondantes_lettres(benchmark::State& etat) {
    const auto modeles = modeles_lettres(static_cast<int>(etat.range(0)));
    for (auto _ : etat)
        for (const auto& m : modeles) benchmark::DoNotOptimize(entrees_redondantes(m));
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * modeles.size()));
}

// The same through the order: its links cut from the strings, ordered, then read.
void redondantes_lettres_par_l_ordre(benchmark::State& etat) {
    const auto modeles = modeles_lettres(static_cast<int>(etat.range(0)));
    tordre o;
    std::vector<tlien_ordre> liens;
    for (auto _ : etat)
        for (const auto& m : modeles) {
            liens.clear();
            for (std::size_t i = 0; i < m.size(); ++i)
                liens_de_declaration(m[i], static_cast<std::uint32_t>(i + 1), liens);
            o.recommence(nb_elements, liens.size());
            for (const tlien_ordre& l : liens) o.ajoute(l);
            o.ordonne();
            benchmark::DoNotOptimize(entrees_redondantes(o, static_cast<std::uint32_t>(m.size())));
        }
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * modeles.size()));
}

void enregistre() {
    const auto temps_manuel = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
    };
    for (const char* nom : {"site_1", "site_10", "site_100", "dix_mille_10", "site_1000_1", "site_10000_10",
                            "site_100000_100", "chaine_bouclee"})
        temps_manuel(benchmark::RegisterBenchmark((std::string("contradictions/") + nom).c_str(), contradictions,
                                                  cas_nomme(nom)));
    for (const char* nom : {"site", "dix_mille", "site_1000", "site_10000", "site_100000"})
        temps_manuel(
            benchmark::RegisterBenchmark((std::string("redondantes/") + nom).c_str(), redondantes, cas_nomme(nom)));
    for (const char* nom : {"dix_mille", "dix_mille_10"})
        benchmark::RegisterBenchmark((std::string("pic_resident/") + nom).c_str(), pic_resident, cas_nomme(nom))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    for (const auto f : {redondantes_lettres, redondantes_lettres_par_l_ordre})
        benchmark::RegisterBenchmark(
            f == redondantes_lettres ? "lettres/redondantes" : "lettres/redondantes_par_l_ordre", f)
            ->Arg(0)
            ->Arg(1)
            ->Arg(2)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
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

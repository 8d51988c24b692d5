// The precedence graph of any number of units, from the order: a site of 3,280 units and 16,000
// relations, 10,000 units and 100,000 relations, sites of 1,000, 10,000 and 100,000 relations;
// with and without the vertical layout, with none or a tenth of the units restricted; each beside
// the order's own reading of the same model, timed in the same run; the heap at the graph's peak
// and the peak memory of a fresh process that orders the model and builds its graph; and the
// letter models of bench_graphe beside the matrix's construction.
#include "engine/grille.h"
#include "engine/ordre.h"
#include "graph/colonnes_chronologie.h"
#include "graph/graphe.h"
#include "memoire.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace virol;
using horloge = std::chrono::steady_clock;

struct tcas {
    const char* nom;
    std::uint32_t unites, relations;
};

constexpr std::uint32_t unites_du_site(std::uint32_t relations) {
    return static_cast<std::uint32_t>(std::uint64_t{relations} * 3280 / 16000);
}

const tcas cas[] = {
    {"site", 3280, 16000},
    {"dix_mille", 10000, 100000},
    {"site_1000", unites_du_site(1000), 1000},
    {"site_10000", unites_du_site(10000), 10000},
    {"site_100000", unites_du_site(100000), 100000},
};

const tcas& cas_nomme(const std::string& nom) {
    for (const tcas& c : cas)
        if (nom == c.nom) return c;
    return cas[0];
}

// The model, and a tenth of its units restricted, drawn once.
struct tdonnees {
    essais::tmodele_unites modele;
    std::vector<std::uint8_t> dixieme;
};

tdonnees fabrique(const tcas& c) {
    std::mt19937 alea(20270104);
    tdonnees d{essais::modele_site(alea, c.unites, c.relations), std::vector<std::uint8_t>(c.unites, 0)};
    for (auto& r : d.dixieme) r = alea() % 10 == 0 ? 1 : 0;
    return d;
}

const tdonnees& donnees(const tcas& c) {
    static std::map<std::string, tdonnees> faits;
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

// The graph alone, on an order read once; the counter sur_ordonne, the median ratio of the
// graph's time to the order's, each round timing both.
void graphe(benchmark::State& etat, const tcas& c, bool placement, bool restreint) {
    const tdonnees& d = donnees(c);
    const std::span<const std::uint8_t> restreintes =
        restreint ? std::span<const std::uint8_t>(d.dixieme) : std::span<const std::uint8_t>{};
    tordre o;
    ordonne(o, d.modele);
    tgraphe g;
    std::vector<double> rapports;
    for (auto _ : etat) {
        const auto t0 = horloge::now();
        g.construit(o, restreintes, {}, placement);
        benchmark::DoNotOptimize(g.statut().data());
        const auto t1 = horloge::now();
        etat.PauseTiming();
        tordre autre;
        const auto t2 = horloge::now();
        ordonne(autre, d.modele);
        const auto t3 = horloge::now();
        rapports.push_back(std::chrono::duration<double>(t1 - t0) / std::chrono::duration<double>(t3 - t2));
        etat.ResumeTiming();
    }
    etat.counters["sommets"] = g.dernier_sommet() + 1;
    etat.counters["traits"] = g.dernier_trait() + 1;
    etat.counters["sur_ordonne"] = mediane(rapports);
    etat.counters["s_par_relation"] =
        benchmark::Counter(c.relations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The heap the construction adds at its peak, on a fresh graph.
    etat.counters["tas_Mo"] = memoire::pic_du_tas([&] {
                                  tgraphe neuf;
                                  neuf.construit(o, restreintes, {}, placement);
                                  benchmark::DoNotOptimize(neuf.statut().data());
                              }) /
                              1e6;
}

// What a check of the model does for its graph: the order read, the graph laid out with its
// status, the chronology's columns.
void ordre_et_graphe(benchmark::State& etat, const tcas& c) {
    const tdonnees& d = donnees(c);
    tordre o;
    tgraphe g;
    tcolonnes_chronologie colonnes;
    for (auto _ : etat) {
        ordonne(o, d.modele);
        g.construit(o, d.dixieme, {});
        colonnes.calcule(g);
        benchmark::DoNotOptimize(colonnes.nb_lignes());
    }
    etat.counters["s_par_relation"] =
        benchmark::Counter(c.relations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A fresh process builds the case's model, orders it, lays out its graph with a tenth of the
// units restricted, and tells its peak resident size in KB (VmHWM); "rien" builds nothing and
// gives the program's own size.
int mesure_memoire(const std::string& nom) {
    if (nom != "rien") {
        const tdonnees d = fabrique(cas_nomme(nom));
        tordre o;
        ordonne(o, d.modele);
        tgraphe g;
        g.construit(o, d.dixieme, {});
        benchmark::DoNotOptimize(g.statut().data());
    }
    return memoire::imprime_pic_resident();
}

void memoire(benchmark::State& etat, const tcas& c) {
    double pic = 0, base = 0;
    for (auto _ : etat) {
        const auto t0 = horloge::now();
        pic = memoire::pic_resident_ko(c.nom);
        etat.SetIterationTime(std::chrono::duration<double>(horloge::now() - t0).count());
        base = memoire::pic_resident_ko("rien");
    }
    if (pic < 0 || base < 0) etat.SkipWithError("the measuring process failed");
    etat.counters["pic_Mo"] = pic / 1024;
    etat.counters["programme_seul_Mo"] = base / 1024;
}

// bench_graphe's letter models, each graph built from the matrix and from the order of the same
// entries: 0 and 1 the 26 letters' chain of 325 and of 10,000 entries, 2 a hundred models of 20
// to 40 entries as the dialog makes them. The order is read before the clock runs, as the matrix
// is replayed.
struct tlettres {
    std::vector<std::unique_ptr<tgrille>> grilles;
    std::vector<std::unique_ptr<tordre>> ordres;
};

const tlettres& lettres(int lequel) {
    static std::map<int, tlettres> faits;
    auto i = faits.find(lequel);
    if (i != faits.end()) return i->second;
    tlettres& l = faits[lequel];
    std::vector<std::vector<std::string>> modeles;
    if (lequel == 2) {
        std::mt19937 alea(2026);
        while (modeles.size() < 100) {
            std::vector<std::string> m;
            for (const auto& e : essais::modele_coherent_du_dialogue(alea, 20 + static_cast<int>(alea() % 21),
                                                                     4 + static_cast<int>(alea() % 23)))
                m.push_back(e.valeur);
            tgrille g;
            for (const auto& v : m) g.declare(v);
            if (g.conflits().empty()) modeles.push_back(std::move(m));
        }
    } else {
        modeles.push_back(essais::modele_chaine(lequel == 0 ? 325 : 10000));
    }
    for (const auto& m : modeles) {
        auto g = std::make_unique<tgrille>();
        std::vector<tlien_ordre> liens;
        for (std::size_t k = 0; k < m.size(); ++k) {
            g->declare(m[k]);
            liens_de_declaration(m[k], static_cast<std::uint32_t>(k + 1), liens);
        }
        auto o = std::make_unique<tordre>();
        o->recommence(nb_elements, liens.size());
        for (const tlien_ordre& x : liens) o->ajoute(x);
        o->ordonne();
        l.grilles.push_back(std::move(g));
        l.ordres.push_back(std::move(o));
    }
    return l;
}

void lettres_grille(benchmark::State& etat) {
    const tlettres& l = lettres(static_cast<int>(etat.range(0)));
    const bool placement = etat.range(1) != 0;
    tgraphe g;
    for (auto _ : etat)
        for (const auto& m : l.grilles) {
            g.vide();
            g.construit(*m, placement);
            benchmark::DoNotOptimize(g.statut().data());
        }
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * l.grilles.size()));
}

void lettres_ordre(benchmark::State& etat) {
    const tlettres& l = lettres(static_cast<int>(etat.range(0)));
    const bool placement = etat.range(1) != 0;
    tgraphe g;
    for (auto _ : etat)
        for (const auto& o : l.ordres) {
            g.construit(*o, {}, {}, placement);
            benchmark::DoNotOptimize(g.statut().data());
        }
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * l.ordres.size()));
}

void enregistre() {
    const auto repete = [](benchmark::internal::Benchmark* b) { b->Repetitions(9)->ReportAggregatesOnly(true); };
    for (const tcas& c : cas) {
        for (const bool placement : {false, true})
            for (const bool restreint : {false, true})
                repete(benchmark::RegisterBenchmark(
                           (std::string("graphe/") + c.nom + (placement ? "/place" : "/sans_placement") +
                            (restreint ? "/dixieme_restreint" : "/rien_restreint"))
                               .c_str(),
                           graphe, c, placement, restreint)
                           ->Unit(benchmark::kMillisecond));
        repete(benchmark::RegisterBenchmark((std::string("ordre_et_graphe/") + c.nom).c_str(), ordre_et_graphe, c)
                   ->Unit(benchmark::kMillisecond));
        benchmark::RegisterBenchmark((std::string("memoire/") + c.nom).c_str(), memoire, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    using tfonction = void (*)(benchmark::State&);
    for (const auto& [nom, f] : {std::pair<const char*, tfonction>{"lettres/grille", lettres_grille},
                                 std::pair<const char*, tfonction>{"lettres/ordre", lettres_ordre}})
        repete(benchmark::RegisterBenchmark(nom, f)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond));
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

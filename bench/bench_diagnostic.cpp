// The diagnosis beside the rebuild of the same model: the 325-entry chain with one entry that
// contradicts it, and the 10,000-entry file (the chain repeated); the reasons of one conflict
// record, computed when asked; and the analysis of the checker's batch of small models.
#include "engine/diagnostic.h"
#include "model/reconstruction.h"
#include "modeles_dialogue.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace virol;

std::vector<std::string> modele(benchmark::State& etat) {
    auto valeurs = essais::modele_chaine(static_cast<std::size_t>(etat.range(0)));
    if (etat.range(1)) valeurs.push_back("Z+<<A-");
    return valeurs;
}

void reconstruction(benchmark::State& etat) {
    const auto valeurs = modele(etat);
    const std::array<bool, nb_elements> restrictions{};
    tgrille grille;
    tgraphe graphe;
    for (auto _ : etat) {
        const auto bilan = reconstruit(grille, graphe, valeurs, restrictions);
        benchmark::DoNotOptimize(bilan.conflits.size());
    }
}

// What the document adds to every rebuild: the verdict, the minimal set and its cycle.
void diagnostic(benchmark::State& etat) {
    const auto valeurs = modele(etat);
    tdiagnostic d;
    for (auto _ : etat) {
        d = tanalyse(valeurs).diagnostic();
        benchmark::DoNotOptimize(d.entrees.data());
    }
    etat.counters["ensemble"] = static_cast<double>(d.entrees.size());
    etat.counters["cycle"] = static_cast<double>(d.cycle.size());
}

// Per record, on the analysis kept with the rebuild.
void raisons(benchmark::State& etat) {
    const auto valeurs = modele(etat);
    const std::array<bool, nb_elements> restrictions{};
    tgrille grille;
    tgraphe graphe;
    const auto bilan = reconstruit(grille, graphe, valeurs, restrictions);
    const tanalyse analyse(valeurs);
    if (bilan.conflits.empty()) etat.SkipWithError("no conflict record");
    std::size_t i = 0;
    for (auto _ : etat) {
        const tconflit& c = bilan.conflits[i++ % bilan.conflits.size()];
        benchmark::DoNotOptimize(analyse.raisons(c.entree, c.p, c.q, c.precedent).data());
    }
    etat.counters["enregistrements"] = static_cast<double>(bilan.conflits.size());
}

// The models of the checker's batch (bench_verificateur), each analysed and diagnosed, then
// kept as the document keeps its analysis: 0 a new analysis moved in, 1 the kept one redone.
void lot_du_dialogue(benchmark::State& etat) {
    std::mt19937 alea(2026);
    std::vector<std::vector<std::string>> modeles;
    for (int i = 0; i < 100; ++i) {
        std::vector<std::string> valeurs;
        for (const auto& e : essais::modele_coherent_du_dialogue(alea, 20 + static_cast<int>(alea() % 21),
                                                                 4 + static_cast<int>(alea() % 23)))
            valeurs.push_back(e.valeur);
        modeles.push_back(std::move(valeurs));
    }
    tanalyse gardee{std::vector<std::string>{}};
    tdiagnostic d;
    for (auto _ : etat) {
        for (const auto& m : modeles) {
            if (etat.range(0))
                gardee.refait(m);
            else
                gardee = tanalyse(m);
            d = gardee.diagnostic();
            benchmark::DoNotOptimize(d.entrees.data());
        }
    }
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * modeles.size()));
}

}  // namespace

// Arguments: entries of the chain, and 1 to add the contradictory entry Z+<<A-.
#define MODELES Args({325, 1})->Args({10000, 0})->Args({10000, 1})
BENCHMARK(reconstruction)->MODELES->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(diagnostic)->MODELES->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(raisons)
    ->Args({325, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK(lot_du_dialogue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

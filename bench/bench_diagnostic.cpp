// The diagnosis beside the rebuild of the same model: the 325-entry chain with one entry that
// contradicts it, and the 10,000-entry file (the chain repeated); and the reasons of one
// conflict record, computed when asked.
#include "engine/diagnostic.h"
#include "model/reconstruction.h"

#include <benchmark/benchmark.h>

namespace {

using namespace virol;

// Every pair X < Y of the 26 elements, X-<<X+<<Y-<<Y+, repeated up to n entries.
std::vector<std::string> chaine(std::size_t n) {
    std::vector<std::string> paires;
    for (char x = 'A'; x <= 'Z'; ++x)
        for (char y = static_cast<char>(x + 1); y <= 'Z'; ++y)
            paires.push_back(std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'});
    std::vector<std::string> valeurs;
    for (std::size_t i = 0; i < n; ++i) valeurs.push_back(paires[i % paires.size()]);
    return valeurs;
}

std::vector<std::string> modele(benchmark::State& etat) {
    auto valeurs = chaine(static_cast<std::size_t>(etat.range(0)));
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

BENCHMARK_MAIN();

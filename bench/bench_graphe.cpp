// The rebuild with its graph on dense models: every pair of the 26 elements in a chain,
// once (325 entries) and cycled to 10,000 entries; and the construction alone on small models
// as the dialog makes them, one after the other as the checker's batch builds them.
#include "model/reconstruction.h"
#include "modeles_dialogue.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace virol;

void reconstruction_avec_graphe(benchmark::State& etat) {
    const auto valeurs = essais::modele_chaine(static_cast<std::size_t>(etat.range(0)));
    const std::array<bool, nb_elements> restrictions{};
    tgrille grille;
    tgraphe graphe;
    for (auto _ : etat) {
        const auto bilan = reconstruit(grille, graphe, valeurs, restrictions);
        if (!bilan.graphe_construit) etat.SkipWithError("the model has conflicts");
        benchmark::DoNotOptimize(graphe.statut().data());
    }
    etat.counters["sommets"] = graphe.dernier_sommet() + 1;
    etat.counters["traits"] = graphe.dernier_trait() + 1;
}

// The construction alone, on a matrix replayed once.
void construction_seule(benchmark::State& etat) {
    const auto valeurs = essais::modele_chaine(static_cast<std::size_t>(etat.range(0)));
    tgrille grille;
    for (const auto& v : valeurs) grille.declare(v);
    tgraphe graphe;
    for (auto _ : etat) {
        graphe.vide();
        graphe.construit(grille);
        benchmark::DoNotOptimize(graphe.statut().data());
    }
}

// 100 models true of one timeline, 20 to 40 entries, as the checker's batch reads them; each
// graph built in the same tgraphe, without (0) and with (1) the vertical layout.
void construction_dialogue(benchmark::State& etat) {
    std::mt19937 alea(2026);
    std::vector<std::unique_ptr<tgrille>> grilles;
    while (grilles.size() < 100) {
        auto g = std::make_unique<tgrille>();
        for (const auto& e : essais::modele_coherent_du_dialogue(alea, 20 + static_cast<int>(alea() % 21),
                                                                 4 + static_cast<int>(alea() % 23)))
            g->declare(e.valeur);
        if (g->conflits().empty()) grilles.push_back(std::move(g));
    }
    const bool placement = etat.range(0) != 0;
    tgraphe graphe;
    for (auto _ : etat)
        for (const auto& g : grilles) {
            graphe.vide();
            graphe.construit(*g, placement);
            benchmark::DoNotOptimize(graphe.statut().data());
        }
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * grilles.size()));
}

}  // namespace

BENCHMARK(reconstruction_avec_graphe)
    ->Arg(325)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(construction_seule)
    ->Arg(325)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK(construction_dialogue)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

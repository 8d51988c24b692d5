// Loading, replaying and saving a model of 10,000 entries: the chain X-<<X+<<Y-<<Y+ for every
// pair X < Y of the 26 elements (325 entries), repeated in order.
#include "model/fichier_modele.h"
#include "model/reconstruction.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

using namespace virol;

namespace {

constexpr int nb_entrees = 10000;

std::vector<tentree_modele> modele() {
    std::vector<tentree_modele> r;
    while (static_cast<int>(r.size()) < nb_entrees)
        for (char x = 'A'; x <= 'Z' && static_cast<int>(r.size()) < nb_entrees; ++x)
            for (char y = static_cast<char>(x + 1); y <= 'Z' && static_cast<int>(r.size()) < nb_entrees; ++y)
                r.push_back({std::string{x, '-', '<', '<', x, '+', '<', '<', y, '-', '<', '<', y, '+'},
                             {1, std::string{x, x, y, y}}});
    return r;
}

struct tfichier_temporaire {
    std::string chemin =
        (std::filesystem::temp_directory_path() / ("bench_fichier_" + std::to_string(::getpid()) + ".mod")).string();
    tfichier_temporaire() { enregistre_modele(chemin, modele()); }
    ~tfichier_temporaire() { std::filesystem::remove(chemin); }
};

void charge(benchmark::State& etat) {
    const tfichier_temporaire f;
    for (auto _ : etat) benchmark::DoNotOptimize(charge_modele(f.chemin));
}

void charge_et_rejoue(benchmark::State& etat) {
    const tfichier_temporaire f;
    tgrille grille;
    tgraphe graphe;
    for (auto _ : etat) {
        const auto entrees = charge_modele(f.chemin);
        std::vector<std::string> valeurs;
        valeurs.reserve(entrees.size());
        for (const auto& e : entrees) valeurs.push_back(e.valeur);
        benchmark::DoNotOptimize(reconstruit(grille, graphe, valeurs, {}));
    }
}

void enregistre(benchmark::State& etat) {
    const tfichier_temporaire f;
    const auto entrees = modele();
    for (auto _ : etat) enregistre_modele(f.chemin, entrees);
}

}  // namespace

BENCHMARK(charge)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(charge_et_rejoue)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(enregistre)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

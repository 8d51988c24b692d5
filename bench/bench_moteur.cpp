// Cost of a full replay into the relation matrix, against a plain bit-mask closure of the
// same constraints as a yardstick.
#include "engine/grille.h"
#include "modeles_dialogue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace virol;

const std::vector<std::string> neuf_entrees = {"D-<=F-<<D+==F+", "F-==G-<<F+<<G+",         "F-<<E-<<E+<=F+",
                                               "F-<=D-<=F+<<D+", "C-<<C+<=F+  C-<<F-<<F+", "F-<<F+<=C+  F-<<C-<<C+",
                                               "D-<<C-<=D+<=C+", "C-<=D-<<C+<<D+",         "F-==E-<<F+<=E+"};

// As the document replays: the entries closed at once when no record can arise, the matrix
// written from the closure; or cell by cell from the start, as the exact replay that takes over.
void rejoue_une_fois(tgrille& g, const std::vector<std::string>& modele, bool rapide) {
    g.initialise(rapide);
    g.prevoit(modele);
    for (const std::string& e : modele) {
        g.declare(e);
        g.vide_conflits();
    }
    g.acheve();
    benchmark::DoNotOptimize(g.case_(0, 51));
}

void rejoue(benchmark::State& state, const std::vector<std::string>& modele, bool rapide) {
    tgrille g;
    for (auto _ : state) rejoue_une_fois(g, modele, rapide);
}

void BM_rejeu_chaine(benchmark::State& state) { rejoue(state, essais::modele_chaine(), true); }
void BM_rejeu_chaine_exact(benchmark::State& state) { rejoue(state, essais::modele_chaine(), false); }
void BM_rejeu_neuf_entrees(benchmark::State& state) { rejoue(state, neuf_entrees, true); }

// The strict precedences of the chain model as (before, after) point pairs, point 2i the
// start of element i and 2i + 1 its end.
std::vector<std::pair<int, int>> contraintes_chaine() {
    std::vector<std::pair<int, int>> c;
    for (int x = 0; x < nb_elements; ++x)
        for (int y = x + 1; y < nb_elements; ++y) {
            c.emplace_back(2 * x, 2 * x + 1);
            c.emplace_back(2 * x + 1, 2 * y);
            c.emplace_back(2 * y, 2 * y + 1);
        }
    return c;
}

void ferme_une_fois(const std::vector<std::pair<int, int>>& contraintes) {
    std::array<std::uint64_t, nb_bornes> suivants{};
    for (const auto& [a, b] : contraintes) suivants[static_cast<std::size_t>(a)] |= std::uint64_t{1} << b;
    for (int k = 0; k < nb_bornes; ++k)
        for (auto& s : suivants)
            if (s >> k & 1) s |= suivants[static_cast<std::size_t>(k)];
    benchmark::DoNotOptimize(suivants.data());
    benchmark::ClobberMemory();
}

void BM_etalon_fermeture(benchmark::State& state) {
    const auto contraintes = contraintes_chaine();
    for (auto _ : state) ferme_une_fois(contraintes);
}

// The chain's replay and the yardstick in turn, 2,000 of each per round, so that both meet the
// same moments of a shared machine; the time is the replay's, the counter the median ratio.
void BM_rejeu_chaine_contre_etalon(benchmark::State& state) {
    const auto modele = essais::modele_chaine();
    const auto contraintes = contraintes_chaine();
    tgrille g;
    std::vector<double> rapports;
    using horloge = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = horloge::now();
        for (int i = 0; i < 2000; ++i) rejoue_une_fois(g, modele, true);
        const auto t1 = horloge::now();
        for (int i = 0; i < 2000; ++i) ferme_une_fois(contraintes);
        const auto t2 = horloge::now();
        const std::chrono::duration<double> rejeu = t1 - t0, etalon = t2 - t1;
        state.SetIterationTime(rejeu.count() / 2000);
        rapports.push_back(rejeu / etalon);
    }
    std::sort(rapports.begin(), rapports.end());
    state.counters["sur_etalon"] = rapports[rapports.size() / 2];
}

}  // namespace

BENCHMARK(BM_rejeu_chaine);
BENCHMARK(BM_rejeu_chaine_exact);
BENCHMARK(BM_rejeu_neuf_entrees);
BENCHMARK(BM_etalon_fermeture);
BENCHMARK(BM_rejeu_chaine_contre_etalon)->UseManualTime()->Unit(benchmark::kNanosecond)->Iterations(41);

BENCHMARK_MAIN();

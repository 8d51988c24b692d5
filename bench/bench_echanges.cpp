// The import of a 10,000-row relation table beside the rebuild of what it gives, and the
// redundant entries of the 325-entry chain (and of the 10,000-entry model) beside their rebuild.
#include "engine/diagnostic.h"
#include "model/reconstruction.h"
#include "model/table_relations.h"
#include "modeles_dialogue.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace virol;

// Rows true of 26 random intervals: Allen's relation of the pair, or "above", "below" or
// "contemporary" where they hold, units named "Couche n".
std::string table(int lignes) {
    // The fixed seed and the plain modulo draws give the same text on every run, so import_table
    // and reconstruction_importee work on identical rows for the same count.
    std::mt19937 alea(10000);
    int debut[26], fin[26];
    for (int i = 0; i < 26; ++i) {
        debut[i] = static_cast<int>(alea() % 40);
        // The length is 1 to 12, so an interval always ends after it starts; the relation tests
        // below rely on this.
        fin[i] = debut[i] + 1 + static_cast<int>(alea() % 12);
    }
    std::string t = "x;relation;y\n";
    for (int k = 0; k < lignes; ++k) {
        const int x = static_cast<int>(alea() % 26);
        // Starting from y equal to x forces at least one draw, and no row relates a unit to
        // itself.
        int y = x;
        while (y == x) y = static_cast<int>(alea() % 26);
        const int a = debut[x], b = fin[x], c = debut[y], d = fin[y];
        std::vector<const char*> vraies;
        // The branches are tried in order and each relies on the earlier ones having failed, so
        // exactly one Allen relation is pushed. With x from 3 to 8 and y from 8 to 12, b == c
        // gives "meets".
        if (b < c)
            vraies.push_back("before");
        else if (d < a)
            vraies.push_back("after");
        else if (b == c)
            vraies.push_back("meets");
        else if (d == a)
            vraies.push_back("met-by");
        else if (a == c && b == d)
            vraies.push_back("equals");
        else if (a == c)
            vraies.push_back(b < d ? "starts" : "started-by");
        else if (b == d)
            vraies.push_back(a > c ? "finishes" : "finished-by");
        else if (c < a && b < d)
            vraies.push_back("during");
        else if (a < c && d < b)
            vraies.push_back("contains");
        else
            vraies.push_back(a < c ? "overlaps" : "overlapped-by");
        // Touching ends count here, unlike in "before" and "after". Exactly one of these three
        // tests holds, so vraies has two names and the modulo below never divides by zero. For 3
        // to 8 against 8 to 12, the choice is between "meets" and "below".
        if (d <= a) vraies.push_back("above");
        if (b <= c) vraies.push_back("below");
        if (a < d && c < b) vraies.push_back("contemporary");
        t += "Couche " + std::to_string(x) + ";" + vraies[alea() % vraies.size()] + ";Couche " + std::to_string(y) +
             "\n";
    }
    return t;
}

void import_table(benchmark::State& etat) {
    // The text is built before the loop, so only the import is timed.
    const std::string t = table(static_cast<int>(etat.range(0)));
    std::size_t entrees = 0;
    for (auto _ : etat) {
        const ttable_importee r = importe_table(t);
        entrees = r.entrees.size();
        benchmark::DoNotOptimize(r.entrees.data());
    }
    etat.counters["entrees"] = static_cast<double>(entrees);
    etat.counters["octets"] = static_cast<double>(t.size());
}

// The yardstick of the import: the rebuild of the entries it gives.
void reconstruction_importee(benchmark::State& etat) {
    // The import runs once, outside the timing; the loop measures the rebuild alone.
    const ttable_importee r = importe_table(table(static_cast<int>(etat.range(0))));
    std::vector<std::string> valeurs;
    for (const auto& e : r.entrees) valeurs.push_back(e.valeur);
    const std::array<bool, nb_elements> restrictions{};
    // The grid and the graph are reused from round to round, so constructing them is not part of
    // the measure.
    tgrille grille;
    tgraphe graphe;
    std::size_t conflits = 0;
    for (auto _ : etat) {
        const auto bilan = reconstruit(grille, graphe, valeurs, restrictions);
        // All rows are true of the same 26 intervals, so they have a common solution; the count is
        // kept for the counter after the loop.
        conflits = bilan.conflits.size();
        benchmark::DoNotOptimize(conflits);
    }
    etat.counters["conflits"] = static_cast<double>(conflits);
}

void redondance(benchmark::State& etat) {
    const auto valeurs = essais::modele_chaine(static_cast<std::size_t>(etat.range(0)));
    std::size_t n = 0;
    for (auto _ : etat) {
        const auto r = entrees_redondantes(valeurs);
        // A result that tests false is counted as 0, so the counter does not tell it from an empty
        // list.
        n = r ? r->size() : 0;
        benchmark::DoNotOptimize(n);
    }
    etat.counters["redondantes"] = static_cast<double>(n);
}

// The yardstick of redondance: it takes the same chain and must keep the same sizes, 325 and
// 10,000, to be comparable.
void reconstruction(benchmark::State& etat) {
    const auto valeurs = essais::modele_chaine(static_cast<std::size_t>(etat.range(0)));
    const std::array<bool, nb_elements> restrictions{};
    tgrille grille;
    tgraphe graphe;
    for (auto _ : etat) {
        const auto bilan = reconstruit(grille, graphe, valeurs, restrictions);
        benchmark::DoNotOptimize(bilan.conflits.size());
    }
}

}  // namespace

// Reported in milliseconds while its yardstick below is in microseconds; mind the factor of 1000
// when setting them side by side.
BENCHMARK(import_table)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(reconstruction_importee)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(redondance)->Arg(325)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(reconstruction)
    ->Arg(325)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

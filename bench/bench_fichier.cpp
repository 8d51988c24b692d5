// Loading, replaying and saving a model of 10,000 entries: the chain X-<<X+<<Y-<<Y+ for every
// pair X < Y of the 26 elements (325 entries), repeated in order; and reading 100 small models
// as the checker's batch does.
#include "etalon_lecture.h"
#include "model/fichier_modele.h"
#include "model/reconstruction.h"
#include "modeles_dialogue.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <random>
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

// Yardstick: the same bytes read from the file and split into lines with memchr, nothing kept.
void etalon_lecture_lignes(benchmark::State& etat) {
    const tfichier_temporaire f;
    std::string octets;
    for (auto _ : etat) {
        const std::size_t lu = etalons::lit_dans(f.chemin, octets);
        benchmark::DoNotOptimize(etalons::compte_lignes(octets, lu));
    }
}

// The batch of bench_verificateur: 100 models made through the dialog, 20 to 40 entries each.
struct tlot {
    std::filesystem::path dossier =
        std::filesystem::temp_directory_path() / ("bench_fichier_lot_" + std::to_string(::getpid()));
    std::vector<std::string> chemins;
    tlot() {
        std::filesystem::create_directories(dossier);
        std::mt19937 alea(2026);
        for (int i = 0; i < 100; ++i) {
            chemins.push_back((dossier / ("m" + std::to_string(100 + i) + ".mod")).string());
            enregistre_modele(chemins.back(),
                              essais::modele_coherent_du_dialogue(alea, 20 + static_cast<int>(alea() % 21),
                                                                  4 + static_cast<int>(alea() % 23)));
        }
    }
    ~tlot() { std::filesystem::remove_all(dossier); }
};

// As a model is read for the checker: entries and names.
void charge_lot_de_100(benchmark::State& etat) {
    const tlot l;
    tnoms_elements noms;
    for (auto _ : etat)
        for (const std::string& c : l.chemins) benchmark::DoNotOptimize(charge_modele(c, &noms));
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * l.chemins.size()));
}

// Yardstick: each file's bytes read into a buffer kept between files and split into lines with
// memchr, nothing kept.
void etalon_lecture_lignes_lot_de_100(benchmark::State& etat) {
    const tlot l;
    std::string octets;
    for (auto _ : etat)
        for (const std::string& c : l.chemins) {
            const std::size_t lu = etalons::lit_dans(c, octets);
            benchmark::DoNotOptimize(etalons::compte_lignes(octets, lu));
        }
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * l.chemins.size()));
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

// A second name makes every save go in place, behind a synced copy of the old content.
void enregistre_sur_place(benchmark::State& etat) {
    const tfichier_temporaire f;
    const std::string lien = f.chemin + ".lien";
    if (::link(f.chemin.c_str(), lien.c_str()) != 0) {
        etat.SkipWithError("no hard link here");
        return;
    }
    const auto entrees = modele();
    for (auto _ : etat) enregistre_modele(f.chemin, entrees);
    std::filesystem::remove(lien);
}

}  // namespace

BENCHMARK(charge)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(etalon_lecture_lignes)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(charge_lot_de_100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(etalon_lecture_lignes_lot_de_100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(charge_et_rejoue)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(enregistre)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(enregistre_sur_place)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

// Opening large and hostile model files: read, replay and graph of each, or its refusal, so that
// none of them can pass for a hang. Entries per second for reading and for replaying.
#include "fichiers_hostiles.h"
#include "model/fichier_modele.h"
#include "model/reconstruction.h"
#include "platform/fichier_ini.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

using namespace virol;
using namespace virol::essai;

namespace {

// Keeps a file on disk for as long as the object lives. The process id in the name keeps two runs
// at once apart, but within one process the path depends on nom alone, so two live objects need
// different names.
struct tfichier {
    std::string chemin;
    explicit tfichier(const std::string& nom, const std::string& octets)
        : chemin(
              (std::filesystem::temp_directory_path() / ("bench_robustesse_" + std::to_string(::getpid()) + "_" + nom))
                  .string()) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before chemin is opened for reading. Binary mode writes line breaks and null
        // bytes exactly as given.
        std::ofstream(chemin, std::ios::binary) << octets;
    }
    ~tfichier() { std::filesystem::remove(chemin); }
};

// The strings keep the order of the entries, which is the order reconstruit receives them in.
std::vector<std::string> valeurs_de(const std::vector<tentree_modele>& entrees) {
    std::vector<std::string> v;
    v.reserve(entrees.size());
    for (const auto& e : entrees) v.push_back(e.valeur);
    return v;
}

// Read, replay and graph, as opening a file does; a refused file costs its refusal.
void ouvre(benchmark::State& etat, const std::string& octets) {
    // Written once before the loop, so making the file is not timed.
    const tfichier f("ouvre.mod", octets);
    std::size_t entrees = 0;
    for (auto _ : etat) {
        try {
            const auto e = charge_modele(f.chemin);
            // Grid and graph are made anew in each pass, so their construction counts in the time,
            // unlike in BM_rejeu_par_entree, which reuses one pair.
            tgrille grille;
            tgraphe graphe;
            benchmark::DoNotOptimize(reconstruit(grille, graphe, valeurs_de(e), {}));
            entrees = e.size();
        } catch (const techec_lecture&) {
            // A refusal does not end the benchmark: the loop goes on timing it, and the counter
            // shows 0 entries. An exception of another type is not caught here.
            entrees = 0;
        }
    }
    etat.counters["entrees"] = static_cast<double>(entrees);
    // Counts the whole text once per pass, even when the file is refused, so the rate is relative
    // to the size offered and not to what was read.
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * octets.size()));
}

void BM_cent_mille_entrees(benchmark::State& e) { ouvre(e, section_chaine(100000)); }
void BM_cent_mille_entrees_majuscules(benchmark::State& e) { ouvre(e, section_chaine(100000, true)); }
void BM_section_en_double(benchmark::State& e) { ouvre(e, section_chaine(50000) + section_chaine(50000, true)); }
void BM_valeur_1_mo(benchmark::State& e) { ouvre(e, valeur_geante(1 << 20)); }
void BM_bruit_10_mo(benchmark::State& e) { ouvre(e, bruit(10 << 20)); }
// The size of bruit(0) is what bruit yields with no noise asked for; taking it off leaves room for
// it under taille_fichier_maximale. BM_trop_volumineux asks for the full limit without this
// allowance.
void BM_bruit_a_la_limite(benchmark::State& e) { ouvre(e, bruit(taille_fichier_maximale - bruit(0).size())); }
void BM_sauts_de_ligne_a_la_limite(benchmark::State& e) {
    // The header "[Modele]" and its line break take 9 bytes, so the text is exactly
    // taille_fichier_maximale bytes long.
    ouvre(e, "[Modele]\n" + std::string(taille_fichier_maximale - 9, '\n'));
}
// The null is added as a char, so it becomes a real last byte; as a string literal it would add
// nothing.
void BM_octet_nul_10_mo(benchmark::State& e) { ouvre(e, bruit(10 << 20) + '\0'); }
void BM_trop_volumineux(benchmark::State& e) { ouvre(e, bruit(taille_fichier_maximale)); }

// The two halves of opening, per entry.
void BM_lecture_par_entree(benchmark::State& etat) {
    const tfichier f("lecture.mod", section_chaine(100000));
    for (auto _ : etat) benchmark::DoNotOptimize(charge_modele(f.chemin));
    // The 100000 repeats the count given to section_chaine and is not measured, so the two must
    // change together.
    etat.SetItemsProcessed(etat.iterations() * 100000);
}

void BM_rejeu_par_entree(benchmark::State& etat) {
    const tfichier f("rejeu.mod", section_chaine(100000));
    // Reading happens once, outside the loop, so that only replay and graph are timed.
    const auto valeurs = valeurs_de(charge_modele(f.chemin));
    tgrille grille;
    tgraphe graphe;
    for (auto _ : etat) benchmark::DoNotOptimize(reconstruit(grille, graphe, valeurs, {}));
    etat.SetItemsProcessed(etat.iterations() * 100000);
}

// Twelve entries whose last one keeps rewriting cells until the bound of 1000 records stops it.
void BM_rejeu_jusqu_a_la_borne(benchmark::State& etat) {
    const std::vector<std::string> modele{"B+==A+<<A+",     "B-<<B+",         "A+==D+",     "B-<=C+<<D+",
                                          "C+<=B-==A+",     "D-<=A-",         "D-==D+==C+", "C-<=C+",
                                          "A-<<A+<=B+<<C-", "A-<=B-==A-<<D+", "D-==D+<<A+", "C-==A+"};
    tgrille g;
    std::size_t enregistrements = 0;
    for (auto _ : etat) {
        // Each pass starts again from an initialised matrix; otherwise later passes would replay
        // the entries over the result of the one before.
        g.initialise();
        enregistrements = 0;
        for (const std::string& e : modele) {
            g.declare(e);
            // Six items of conflits() count as one record, so 12 items add 2. The list is emptied
            // right after, so no record is counted under two entries.
            enregistrements += g.conflits().size() / 6;
            g.vide_conflits();
        }
    }
    etat.counters["enregistrements"] = static_cast<double>(enregistrements);
}

// Three entries that rewrite each other hundreds of times a round, 3000 entries in all.
void BM_cascade_de_conflits(benchmark::State& etat) {
    const std::vector<std::string> cycle{"A-<<A+<<B+", "D+==B+==A+==C+", "A-<<A-==C+<=B-"};
    std::vector<std::string> valeurs;
    valeurs.reserve(3000);
    // The index modulo 3 repeats the cycle 1000 times: entries 0, 3, 6 take the first string,
    // entries 1, 4, 7 the second.
    for (int i = 0; i < 3000; ++i) valeurs.push_back(cycle[static_cast<std::size_t>(i) % 3]);
    tgrille grille;
    tgraphe graphe;
    std::size_t enregistrements = 0;
    for (auto _ : etat) {
        const auto bilan = reconstruit(grille, graphe, valeurs, {});
        // Adds the conflicts left out of the list to those in it, so the total does not depend on
        // how many are kept. It is assigned, not accumulated: the counter shows one pass.
        enregistrements = bilan.conflits.size() + bilan.conflits_omis;
    }
    etat.counters["enregistrements"] = static_cast<double>(enregistrements);
    etat.SetItemsProcessed(etat.iterations() * 3000);
}

}  // namespace

BENCHMARK(BM_cent_mille_entrees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cent_mille_entrees_majuscules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_section_en_double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_valeur_1_mo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bruit_10_mo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bruit_a_la_limite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sauts_de_ligne_a_la_limite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_octet_nul_10_mo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_trop_volumineux)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lecture_par_entree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rejeu_par_entree)->Unit(benchmark::kMillisecond);
// Shown in microseconds because a pass replays just twelve entries.
BENCHMARK(BM_rejeu_jusqu_a_la_borne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_cascade_de_conflits)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

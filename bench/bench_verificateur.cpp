// The checker's own costs: a batch of small models checked in one call on one thread against
// reading their bytes and closing their constraints with bit masks, and the start of the
// process on an empty model against a C program that does nothing.
#include "check/lot.h"
#include "etalon_lecture.h"
#include "model/fichier_modele.h"
#include "modeles_dialogue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virol;

namespace {

namespace fs = std::filesystem;

// 100 models as a user makes them through the dialog, true of one timeline each, 20 to 40
// entries, in a folder of their own.
struct tlot {
    fs::path dossier = fs::temp_directory_path() / ("bench_verificateur_" + std::to_string(::getpid()));
    std::vector<tcible> cibles;
    tlot() {
        fs::create_directories(dossier);
        std::mt19937 alea(2026);
        for (int i = 0; i < 100; ++i) {
            std::string nom = std::to_string(100 + i);
            nom.insert(0, 1, 'm');
            nom += ".mod";
            const std::string f = (dossier / nom).string();
            enregistre_modele(f, essais::modele_coherent_du_dialogue(alea, 20 + static_cast<int>(alea() % 21),
                                                                     4 + static_cast<int>(alea() % 23)));
            cibles.push_back({f, {}});
        }
    }
    ~tlot() { fs::remove_all(dossier); }
};

const tlot& lot() {
    static const tlot l;
    return l;
}

// The 100 files checked in one call on one thread, as `virol-check` does them: the text
// reports' bytes and the files in conflict.
std::pair<std::size_t, std::size_t> verifie_les_100(const tlot& l) {
    static const toptions_verification options{false, {}, true};
    std::size_t octets = 0, en_conflit = 0;
    verifie_lot(l.cibles, options, 1, [&](const tverification& v) {
        octets += v.sortie.size();
        en_conflit += v.statut == 1;
        return true;
    });
    benchmark::DoNotOptimize(octets);
    return {octets, en_conflit};
}

void lot_de_100(benchmark::State& etat) {
    const tlot& l = lot();
    std::pair<std::size_t, std::size_t> r;
    for (auto _ : etat) r = verifie_les_100(l);
    etat.counters["en_conflit"] = static_cast<double>(r.second);
    etat.counters["octets"] = static_cast<double>(r.first);
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * l.cibles.size()));
}

std::string lit(const std::string& chemin) {
    std::string octets;
    octets.resize(etalons::lit_dans(chemin, octets));
    return octets;
}

int point(const char* b) { return b[0] >= 'A' && b[0] <= 'Z' ? 2 * (b[0] - 'A') + (b[1] == '+') : -1; }

// Yardstick: each file's bytes read, its "valeur" lines cut into links, the order they state
// closed by Warshall over 52 points with bit masks.
void lit_et_ferme_les_100(const tlot& l) {
    for (const tcible& c : l.cibles) {
        const std::string octets = lit(c.chemin);
        std::array<std::uint64_t, 52> suivants{};
        const char* fin = octets.data() + octets.size();
        for (const char* p = octets.data(); p < fin;) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)));
            if (!nl) nl = fin;
            const char* egal = static_cast<const char*>(std::memchr(p, '=', static_cast<std::size_t>(nl - p)));
            if (egal && egal - p > 6 && std::memcmp(egal - 6, "valeur", 6) == 0)
                for (const char* t = egal + 1; nl - t >= 6; t += 4) {
                    const int a = point(t), b = point(t + 4);
                    if (a < 0 || b < 0 || (t[2] != '<' && t[2] != '=')) continue;
                    suivants[static_cast<std::size_t>(a)] |= std::uint64_t{1} << b;
                    if (t[2] == '=') suivants[static_cast<std::size_t>(b)] |= std::uint64_t{1} << a;
                }
            p = nl + 1;
        }
        for (int k = 0; k < 52; ++k)
            for (auto& s : suivants)
                if (s >> k & 1) s |= suivants[static_cast<std::size_t>(k)];
        benchmark::DoNotOptimize(suivants.data());
    }
}

void etalon_lot_de_100(benchmark::State& etat) {
    const tlot& l = lot();
    for (auto _ : etat) lit_et_ferme_les_100(l);
    etat.SetItemsProcessed(static_cast<std::int64_t>(etat.iterations() * l.cibles.size()));
}

// The batch and its yardstick in turn, five of each per round, so that both meet the same
// moments of a shared machine; the time is the batch's, the counter the median ratio.
void lot_de_100_contre_etalon(benchmark::State& etat) {
    const tlot& l = lot();
    std::vector<double> rapports;
    using horloge = std::chrono::steady_clock;
    for (auto _ : etat) {
        const auto t0 = horloge::now();
        for (int i = 0; i < 5; ++i) verifie_les_100(l);
        const auto t1 = horloge::now();
        for (int i = 0; i < 5; ++i) lit_et_ferme_les_100(l);
        const auto t2 = horloge::now();
        const std::chrono::duration<double> lot = t1 - t0, etalon = t2 - t1;
        etat.SetIterationTime(lot.count() / 5);
        rapports.push_back(lot / etalon);
    }
    std::sort(rapports.begin(), rapports.end());
    etat.counters["sur_etalon"] = rapports[rapports.size() / 2];
}

// One start of the program with its output thrown away, to its end; its wall time in µs.
double lance(const char* programme, const char* argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(programme), const_cast<char*>(argument), nullptr};
    const auto debut = std::chrono::steady_clock::now();
    pid_t pid;
    const bool parti = posix_spawn(&pid, programme, &actions, nullptr, argv, environ) == 0;
    int statut = 0;
    if (parti) ::waitpid(pid, &statut, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!parti) return -1;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The checker on an empty model and the C program that does nothing, started in turn, so that
// the load of a shared machine weighs on both alike; the time is the checker's.
void demarrage_verificateur_contre_programme_c(benchmark::State& etat) {
    fs::path chemin = fs::temp_directory_path();
    chemin /= "bench_vide_" + std::to_string(::getpid());
    chemin += ".mod";
    const std::string vide = chemin.string();
    enregistre_modele(vide, {});
    std::vector<double> verificateur, programme_c;
    for (auto _ : etat) {
        const double c = lance(VIROL_RIEN_BIN, nullptr);
        const double v = lance(VIROL_CHECK_BIN, vide.c_str());
        if (c < 0 || v < 0) {
            etat.SkipWithError("cannot start the program");
            break;
        }
        programme_c.push_back(c);
        verificateur.push_back(v);
        etat.SetIterationTime(v / 1e6);
    }
    fs::remove(vide);
    etat.counters["verificateur_us"] = mediane(verificateur);
    etat.counters["programme_c_us"] = mediane(programme_c);
    etat.counters["rapport"] = mediane(verificateur) / std::max(mediane(programme_c), 1e-9);
}

}  // namespace

BENCHMARK(lot_de_100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(etalon_lot_de_100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(lot_de_100_contre_etalon)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(41);
BENCHMARK(demarrage_verificateur_contre_programme_c)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

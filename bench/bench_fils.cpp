// The checker's threads on a corpus of 20,000 small models made as in the dialog: whole runs of
// the program over the folder with --jobs 1, the default (one per core) and other counts, started
// in turn so that the load of a shared machine weighs on all alike. Wall times.
#include "modeles_dialogue.h"
#include "platform/fichier_ini.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virol;

namespace {

namespace fs = std::filesystem;

constexpr int nb_fichiers = 20000;

// The bytes as a save writes them, put down without the save's sync: 20,000 syncs would
// make the set-up longer than the measure.
struct tcorpus {
    fs::path dossier = fs::temp_directory_path() / ("bench_fils_" + std::to_string(::getpid()));
    tcorpus() {
        fs::create_directories(dossier);
        std::mt19937 alea(2026);
        for (int i = 0; i < nb_fichiers; ++i) {
            const auto m = essais::modele_coherent_du_dialogue(alea, 4 + static_cast<int>(alea() % 9),
                                                               3 + static_cast<int>(alea() % 8));
            tfichier_ini ini;
            for (std::size_t n = 0; n < m.size(); ++n) {
                const std::string cle = "Patron " + std::to_string(n);
                ini.ecrit_chaine("Modele", cle + " numero", std::to_string(m[n].patron.numero));
                ini.ecrit_chaine("Modele", cle + " libelles", m[n].patron.libelles);
                ini.ecrit_chaine("Modele", cle + " valeur", m[n].valeur);
            }
            const std::string octets = ini.octets();
            const std::string f = (dossier / ("m" + std::to_string(100000 + i) + ".mod")).string();
            const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()))
                std::abort();
            ::close(fd);
        }
    }
    ~tcorpus() { fs::remove_all(dossier); }
};

// One run of the checker over the folder, its output thrown away; wall time in seconds.
double lance(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(VIROL_CHECK_BIN)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto debut = std::chrono::steady_clock::now();
    pid_t pid;
    const bool parti = posix_spawn(&pid, VIROL_CHECK_BIN, &actions, nullptr, argv.data(), environ) == 0;
    int statut = 0;
    if (parti) ::waitpid(pid, &statut, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!parti || !WIFEXITED(statut) || WEXITSTATUS(statut) > 1) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void corpus_de_20000(benchmark::State& etat) {
    const tcorpus corpus;
    const std::string dossier = corpus.dossier.string();
    struct tessai {
        const char* nom;
        std::vector<std::string> options;
        std::vector<double> temps;
    };
    std::vector<tessai> essais = {{"jobs_1", {"--jobs", "1"}, {}},    {"defaut", {}, {}},
                                  {"jobs_2", {"--jobs", "2"}, {}},    {"jobs_4", {"--jobs", "4"}, {}},
                                  {"jobs_8", {"--jobs", "8"}, {}},    {"jobs_64", {"--jobs", "64"}, {}},
                                  {"jobs_256", {"--jobs", "256"}, {}}};
    for (auto _ : etat) {
        for (tessai& e : essais) {
            std::vector<std::string> a = e.options;
            a.push_back("--json");
            a.push_back(dossier);
            const double t = lance(a);
            if (t < 0) {
                etat.SkipWithError("the checker failed");
                return;
            }
            e.temps.push_back(t);
        }
        etat.SetIterationTime(essais[1].temps.back());
    }
    const double un = mediane(essais[0].temps), defaut = mediane(essais[1].temps);
    for (const tessai& e : essais) {
        etat.counters[std::string(e.nom) + "_s"] = mediane(e.temps);
        if (&e != &essais[1]) etat.counters[std::string(e.nom) + "_sur_defaut"] = mediane(e.temps) / defaut;
    }
    etat.counters["defaut_sur_jobs_1"] = defaut / un;
}

}  // namespace

BENCHMARK(corpus_de_20000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

BENCHMARK_MAIN();

// Saving beside reading: a save over a file must cost no more than reading it, in time and in
// peak memory, hostile files included; and names planted by others beside a file must cost a
// save little. pic_Mo: what the step adds to the peak memory of a process.
#include "fichiers_hostiles.h"
#include "model/fichier_modele.h"
#include "platform/fichier_ini.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virol;
using namespace virol::essai;

namespace {

namespace fs = std::filesystem;

// A folder in memory when there is one, so that syncs cost nothing and the work shows.
const std::string& racine() {
    static const std::string r = [] {
        std::string m =
            (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
            "/bench_enregistrement.XXXXXX";
        if (!::mkdtemp(m.data())) std::abort();
        static const std::string garde = m;
        std::atexit([] { fs::remove_all(garde); });
        ::setenv("XDG_STATE_HOME", (m + "/etat").c_str(), 1);
        return m;
    }();
    return r;
}

std::string fichier(const std::string& nom, const std::string& octets) {
    std::string c = racine() + "/" + nom;
    std::ofstream(c, std::ios::binary) << octets;
    return c;
}

long memoire_ko(const char* cle) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind(cle, 0) == 0) return std::strtol(ligne.c_str() + std::strlen(cle), nullptr, 10);
    return -1;
}

// What the step adds to the peak resident memory, in MB: run once in a child whose freed memory
// is given back and whose high-water mark is reset first, so the parent's heap counts for nothing.
double pic_en_mo(const std::function<void()>& etape) {
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long base = memoire_ko("VmRSS:");
        try {
            etape();
        } catch (...) {}
        const double mo = static_cast<double>(memoire_ko("VmHWM:") - base) / 1024.0;
        ::write(tube[1], &mo, sizeof mo);
        ::_exit(0);
    }
    ::close(tube[1]);
    double mo = -1;
    if (::read(tube[0], &mo, sizeof mo) != sizeof mo) mo = -1;
    ::close(tube[0]);
    ::waitpid(pid, nullptr, 0);
    return mo;
}

const std::string& sections_hostiles() {
    // 8 million "[" lines: one section each for an editor of the file.
    static const std::string f = fichier("hostile.mod", [] {
        std::string s;
        s.reserve(taille_fichier_maximale);
        while (s.size() + 2 <= taille_fichier_maximale) s += "[\n";
        return s;
    }());
    return f;
}

const std::string& cent_mille() {
    static const std::string f = fichier("cent_mille.mod", section_chaine(100000));
    return f;
}

void lit(benchmark::State& etat, const std::string& f) {
    for (auto _ : etat) {
        try {
            benchmark::DoNotOptimize(charge_modele(f));
        } catch (const techec_lecture&) {}
    }
    etat.counters["pic_Mo"] = pic_en_mo([&] { charge_modele(f); });
}

// Saves a model over a copy of the file, which each round puts back.
void enregistre(benchmark::State& etat, const std::string& f, const std::vector<tentree_modele>& modele) {
    const std::string cible = f + ".cible";
    bool refuse = false;
    for (auto _ : etat) {
        etat.PauseTiming();
        fs::copy_file(f, cible, fs::copy_options::overwrite_existing);
        etat.ResumeTiming();
        try {
            enregistre_modele(cible, modele);
        } catch (const techec_ecriture&) {
            refuse = true;
        }
    }
    fs::copy_file(f, cible, fs::copy_options::overwrite_existing);
    etat.counters["pic_Mo"] = pic_en_mo([&] { enregistre_modele(cible, modele); });
    etat.counters["refuse"] = refuse;
    fs::remove(cible);
}

const std::vector<tentree_modele> petit_modele{{"A-<<B-", {4, "AB"}}};

void BM_lecture_sections_hostiles(benchmark::State& e) { lit(e, sections_hostiles()); }
void BM_enregistrement_sur_sections_hostiles(benchmark::State& e) { enregistre(e, sections_hostiles(), petit_modele); }
void BM_lecture_cent_mille(benchmark::State& e) { lit(e, cent_mille()); }
void BM_enregistrement_cent_mille(benchmark::State& e) {
    static const std::vector<tentree_modele> modele = charge_modele(cent_mille());
    enregistre(e, cent_mille(), modele);
}

// A small save alone in its folder, then beside 200,000 names of temporary files planted by
// another program (whose writer is gone).
void enregistre_parmi(benchmark::State& etat, int plantes) {
    const std::string dossier = racine() + "/parmi_" + std::to_string(plantes);
    fs::create_directory(dossier);
    const pid_t mort = [] {
        const pid_t p = ::fork();
        if (p == 0) ::_exit(0);
        ::waitpid(p, nullptr, 0);
        return p;
    }();
    for (int i = 0; i < plantes; ++i) {
        const std::string n = dossier + "/.~virol-" + std::to_string(mort) + "-" + std::to_string(i);
        const int fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        // Another user's where we may give it away; ours with a live writer otherwise.
        if (fd >= 0 && ::fchown(fd, 65534, 65534) != 0) {
            ::close(fd);
            ::rename(n.c_str(), (dossier + "/.~virol-1-" + std::to_string(i)).c_str());
            continue;
        }
        ::close(fd);
    }
    const std::string f = dossier + "/m.mod";
    for (auto _ : etat) enregistre_modele(f, petit_modele);
    fs::remove_all(dossier);
}
void BM_enregistrement_seul(benchmark::State& e) { enregistre_parmi(e, 0); }
void BM_enregistrement_parmi_200000_noms_plantes(benchmark::State& e) { enregistre_parmi(e, 200000); }

}  // namespace

BENCHMARK(BM_lecture_sections_hostiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_enregistrement_sur_sections_hostiles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_lecture_cent_mille)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_enregistrement_cent_mille)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_enregistrement_seul)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_enregistrement_parmi_200000_noms_plantes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

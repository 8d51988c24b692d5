// The start of the program's window against a minimal Qt program started the same way: each
// started in turn on a private X server, timed from the start of the process to the mapping of
// its window with the expected title (the main window, not the splash), then ended. Wall times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// An X server of our own, so that other windows and a busy display do not weigh in.
struct tserveur {
    // Stays at -1 until a server is spawned; the destructor signals and waits only for a positive
    // pid.
    pid_t pid = -1;
    std::string affichage;
    // Null after construction means that no server could be reached. Callers must test it before
    // calling the methods, which all use it.
    xcb_connection_t* connexion = nullptr;
    xcb_window_t racine = 0;
    xcb_atom_t nom = 0, utf8 = 0;

    tserveur() {
        for (int n = 140; n < 200 && !connexion; ++n) {
            // An X server holds a lock file named after its display, so an existing
            // /tmp/.X140-lock means :140 is taken and :141 is tried next.
            const std::string verrou = "/tmp/.X" + std::to_string(n) + "-lock";
            if (::access(verrou.c_str(), F_OK) == 0) continue;
            affichage = ":" + std::to_string(n);
            std::vector<std::string> a = {"Xvfb", affichage, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
            std::vector<char*> argv;
            // argv points into the strings of a, which must stay alive and unchanged until the
            // spawn; the list ends with a null pointer.
            argv.reserve(a.size() + 1);
            for (auto& s : a) argv.push_back(s.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
            posix_spawn_file_actions_destroy(&actions);
            // If the program cannot be spawned, another display number would not help, so the
            // search stops with connexion still null.
            if (pid < 0) return;
            // The server needs time before it accepts clients: up to 100 tries, 50 ms apart, about
            // 5 seconds.
            for (int essai = 0; essai < 100 && !connexion; ++essai) {
                ::usleep(50000);
                xcb_connection_t* c = xcb_connect(affichage.c_str(), nullptr);
                // xcb_connect returns an object even when it fails, so the error has to be asked
                // for and the object still released.
                if (xcb_connection_has_error(c)) {
                    xcb_disconnect(c);
                    continue;
                }
                connexion = c;
            }
        }
        if (!connexion) return;
        racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
        // Asks the server to report the mapping of the root's direct children. Without it lance
        // would receive no map event and wait in vain.
        const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connexion, racine, XCB_CW_EVENT_MASK, &masque);
        nom = atome("_NET_WM_NAME");
        utf8 = atome("UTF8_STRING");
        xcb_flush(connexion);
    }
    ~tserveur() {
        if (connexion) xcb_disconnect(connexion);
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    xcb_atom_t atome(const char* n) {
        // The 0 means that the atom is created if it does not exist yet, which matters on a fresh
        // server where no client may have named it. A failed request gives atom 0.
        auto* r = xcb_intern_atom_reply(
            connexion, xcb_intern_atom(connexion, 0, static_cast<uint16_t>(std::strlen(n)), n), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }
    std::string titre(xcb_window_t w) {
        // The length is counted in 32-bit units, so 256 reads at most 1024 bytes. A missing
        // property, one of another type or a failed reply all give an empty title, which matches
        // nothing expected.
        auto* r = xcb_get_property_reply(connexion, xcb_get_property(connexion, 0, w, nom, utf8, 0, 256), nullptr);
        std::string t;
        if (r)
            t.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     static_cast<std::size_t>(xcb_get_property_value_length(r)));
        std::free(r);
        return t;
    }

    // Seconds from the start of the program to the mapping of its first window (the only
    // client of this server) and of its window titled titre; < 0 on failure.
    std::pair<double, double> lance(const char* programme, const std::vector<std::string>& arguments,
                                    const std::string& titre_attendu) {
        // The two variables are set here and their inherited values skipped below, so the child
        // sees one of each and opens its window on this server through xcb.
        std::vector<std::string> env = {"DISPLAY=" + affichage, "QT_QPA_PLATFORM=xcb"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<std::string> a = arguments;
        a.insert(a.begin(), programme);
        std::vector<char*> argv;
        argv.reserve(a.size() + 1);
        for (auto& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // Read just before the spawn, so process creation and library loading count in both times.
        const auto debut = std::chrono::steady_clock::now();
        pid_t enfant;
        const bool parti = posix_spawn(&enfant, programme, &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!parti) return {-1, -1};
        double premiere = -1, temps = -1;
        while (temps < 0) {
            xcb_generic_event_t* e = xcb_wait_for_event(connexion);
            // A null event means the connection is lost; temps stays negative and the caller
            // reports the failure.
            if (!e) break;
            // The top bit only marks events sent by another client, so it is masked off before the
            // type is compared.
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                // The time is taken before the title is asked for, so that round trip to the
                // server is not counted.
                const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
                // Only the first mapping sets premiere. A splash mapped at 0.1 s and the titled
                // window at 0.4 s give {0.1, 0.4}; a program with a single window gives the same
                // value twice.
                if (premiere < 0) premiere = t;
                if (titre(m->window) == titre_attendu) temps = t;
            }
            std::free(e);
        }
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        return {premiere, temps};
    }
};

// Takes a copy, so sorting leaves the caller's order alone. With 15 values it returns the eighth;
// with an even count, the upper of the two middle ones.
double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void demarrage_fenetre_contre_qt_minimal(benchmark::State& etat) {
    // One server serves all the rounds, and its start is outside the measured times.
    tserveur x;
    if (!x.connexion) {
        etat.SkipWithError("no X server (Xvfb)");
        return;
    }
    // Compared whole, trailing space included; the minimal program receives the same string as its
    // argument.
    const std::string titre = "V.I.R.O.L. ";
    std::vector<double> virol, premiere, minimal;
    for (auto _ : etat) {
        // Both programs run in each round, one after the other, so a change in the machine's load
        // tends to weigh on both.
        const double m = x.lance(VIROL_FENETRE_MINIMALE_BIN, {titre}, titre).second;
        const auto [p, v] = x.lance(VIROL_BIN, {}, titre);
        if (m < 0 || v < 0) {
            etat.SkipWithError("a window did not show");
            return;
        }
        minimal.push_back(m);
        premiere.push_back(p);
        virol.push_back(v);
        // Only the main window's time becomes the benchmark's own figure; the others are reported
        // as counters.
        etat.SetIterationTime(v);
    }
    etat.counters["virol_premiere_fenetre_ms"] = 1e3 * mediane(premiere);
    etat.counters["virol_fenetre_principale_ms"] = 1e3 * mediane(virol);
    etat.counters["qt_minimal_ms"] = 1e3 * mediane(minimal);
    // The floor of 1e-9 keeps the ratio finite when the median is 0, as it is for an empty list.
    etat.counters["premiere_sur_qt_minimal"] = mediane(premiere) / std::max(mediane(minimal), 1e-9);
    etat.counters["principale_sur_qt_minimal"] = mediane(virol) / std::max(mediane(minimal), 1e-9);
}

}  // namespace

// Manual time is needed for SetIterationTime to count. The 15 rounds are fixed, and the medians
// are computed above rather than through repetitions.
BENCHMARK(demarrage_fenetre_contre_qt_minimal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

BENCHMARK_MAIN();

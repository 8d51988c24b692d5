// virol-check: replays model files as the program would after opening them and prints their
// conflicts or their status text. Exit status 0 without conflict, 1 with, 2 when a file could
// not be read, an argument is wrong or the output could not be written.
#include "check/lot.h"
#include "platform/raison_systeme.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view usage =
    "usage : virol-check [--format text|json|dot|graphml|csv|mod] [--json] [--restrict LETTRES] [--jobs N] [--batch]\n"
    "                    FICHIER_OU_DOSSIER...\n";

// Plain writes, so that a full disk or a closed pipe is seen and told, not lost in a stream.
bool ecrit_tout(int fd, std::string_view s, int& erreur) {
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            erreur = errno;
            return false;
        }
        s.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void dit(std::string_view message) {
    int erreur = 0;
    std::string ligne = "virol-check : ";
    ligne += message;
    ligne += '\n';
    ecrit_tout(2, ligne, erreur);  // nowhere left to tell a failure of this one
}

void refuse(std::string_view message) {
    std::string m(message);
    m += '\n';
    m += usage;
    int erreur = 0;
    ecrit_tout(2, "virol-check : " + m, erreur);
}

struct toptions {
    virol::toptions_verification verification;
    unsigned fils = 0;  // 0: one per core
    bool lot = false;   // the output of several files, even for one: a share of a split run
    std::vector<std::string> chemins;
    std::string_view format;  // as given to --format
};

// The options, or nothing after writing why to stderr. Options and paths may come in any
// order; after "--" everything is a path.
std::optional<toptions> lit_options(int argc, char** argv) {
    toptions o;
    bool fin_options = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!fin_options && a == "--") {
            fin_options = true;
        } else if (!fin_options && a == "--json") {
            o.verification.json = true;
            o.verification.sortie = virol::tsortie_fichier::rapport;
        } else if (!fin_options && a == "--batch") {
            o.lot = true;
        } else if (!fin_options && a == "--format") {
            if (++i == argc) {
                refuse("--format attend text, json, dot, graphml, csv ou mod");
                return std::nullopt;
            }
            using virol::tsortie_fichier;
            static constexpr std::pair<std::string_view, tsortie_fichier> formats[] = {
                {"text", tsortie_fichier::rapport}, {"json", tsortie_fichier::rapport},
                {"dot", tsortie_fichier::dot},      {"graphml", tsortie_fichier::graphml},
                {"csv", tsortie_fichier::csv},      {"mod", tsortie_fichier::mod}};
            const auto f =
                std::find_if(std::begin(formats), std::end(formats), [&](const auto& p) { return p.first == argv[i]; });
            if (f == std::end(formats)) {
                refuse(std::string("--format attend text, json, dot, graphml, csv ou mod : ") + argv[i]);
                return std::nullopt;
            }
            o.verification.sortie = f->second;
            o.verification.json = f->first == "json";
            o.format = f->first;
        } else if (!fin_options && a == "--restrict") {
            if (++i == argc) {
                refuse("--restrict attend des lettres");
                return std::nullopt;
            }
            for (const char c : std::string_view(argv[i])) {
                if (c < 'A' || c > 'Z') {
                    refuse(std::string("--restrict n'accepte que les lettres A à Z : ") + argv[i]);
                    return std::nullopt;
                }
                o.verification.restrictions[static_cast<std::size_t>(c - 'A')] = true;
            }
        } else if (!fin_options && a == "--jobs") {
            if (++i == argc) {
                refuse("--jobs attend un nombre de fils");
                return std::nullopt;
            }
            const std::string_view n = argv[i];
            unsigned v = 0;
            bool bon = !n.empty() && n.size() <= 4;
            for (const char c : n) bon = bon && c >= '0' && c <= '9';
            if (bon)
                for (const char c : n) v = v * 10 + static_cast<unsigned>(c - '0');
            if (!bon || v < 1 || v > 256) {
                refuse(std::string("--jobs attend un nombre de 1 à 256 : ") + argv[i]);
                return std::nullopt;
            }
            o.fils = v;
        } else if (!fin_options && a.size() > 1 && a[0] == '-') {
            refuse(std::string("option inconnue : ") + argv[i]);
            return std::nullopt;
        } else {
            o.chemins.emplace_back(a);
        }
    }
    if (o.chemins.empty()) {
        int erreur = 0;
        ecrit_tout(2, usage, erreur);
        return std::nullopt;
    }
    return o;
}

bool est_dossier(const std::string& chemin) {
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe or a file-size limit is a write error, seen by the write rather than a death
    // by signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    auto options = lit_options(argc, argv);
    if (!options) return 2;

    // One file alone gives the report as it always did; folders and lists give one per file.
    options->verification.plusieurs =
        options->lot || options->chemins.size() > 1 || est_dossier(options->chemins.front());
    if (options->verification.sortie != virol::tsortie_fichier::rapport && options->verification.plusieurs) {
        refuse("--format " + std::string(options->format) + " attend un seul fichier, qui n'est pas un dossier");
        return 2;
    }
    const std::vector<virol::tcible> cibles = virol::cibles(options->chemins);
    unsigned fils = options->fils;
    if (fils == 0) fils = std::max(1u, std::thread::hardware_concurrency());

    // Reports are gathered and written a few tens of kilobytes at a time, not one call per file;
    // the buffer is emptied before any message to stderr, so that both keep their order.
    int erreur_sortie = 0;
    std::string tampon;
    const auto vide = [&] {
        const bool ok = ecrit_tout(1, tampon, erreur_sortie);
        tampon.clear();
        return ok;
    };
    int statut = virol::verifie_lot(cibles, options->verification, fils, [&](const virol::tverification& v) {
        if (!v.erreur.empty()) {
            if (!vide()) return false;
            dit(v.erreur);
        }
        tampon += v.sortie;
        return tampon.size() < (64u << 10) || vide();
    });
    if (erreur_sortie == 0 && !vide()) statut = 2;
    // A reader that stopped early (| head) wants nothing more, not even a message.
    if (erreur_sortie == EPIPE) return 2;
    if (erreur_sortie != 0) {
        dit("impossible d'écrire la sortie : " + virol::raison_systeme(erreur_sortie));
        return 2;
    }
    return statut;
}

// virol-check: replays a model file as the program would after opening it and prints its
// conflicts or its status text. Exit status 0 without conflict, 1 with, 2 when it cannot run.
#include "check/rapport.h"
#include "model/fichier_modele.h"
#include "model/modele.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace {

constexpr const char* usage = "usage : virol-check [--json] [--restrict LETTRES] FICHIER.mod\n";

struct toptions {
    bool json = false;
    std::array<bool, virol::nb_elements> restrictions{};
    std::string fichier;
};

// The options, or nothing after writing why to stderr.
std::optional<toptions> lit_options(int argc, char** argv) {
    toptions o;
    bool fichier_vu = false;
    bool fin_options = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!fin_options && a == "--") {
            fin_options = true;
        } else if (!fin_options && a == "--json") {
            o.json = true;
        } else if (!fin_options && a == "--restrict") {
            if (++i == argc) {
                std::cerr << "virol-check : --restrict attend des lettres\n" << usage;
                return std::nullopt;
            }
            for (const char c : std::string_view(argv[i])) {
                if (c < 'A' || c > 'Z') {
                    std::cerr << "virol-check : --restrict n'accepte que les lettres A à Z : " << argv[i] << "\n"
                              << usage;
                    return std::nullopt;
                }
                o.restrictions[static_cast<std::size_t>(c - 'A')] = true;
            }
        } else if (!fin_options && a.size() > 1 && a[0] == '-') {
            std::cerr << "virol-check : option inconnue : " << a << "\n" << usage;
            return std::nullopt;
        } else if (fichier_vu) {
            std::cerr << "virol-check : un seul fichier à la fois\n" << usage;
            return std::nullopt;
        } else {
            o.fichier = a;
            fichier_vu = true;
        }
    }
    if (!fichier_vu) {
        std::cerr << usage;
        return std::nullopt;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = lit_options(argc, argv);
    if (!options) return 2;

    // The program opens only files it was shown; here a mistyped path must not pass as an empty model.
    std::error_code ec;
    if (!std::filesystem::exists(options->fichier, ec)) {
        std::cerr << "virol-check : fichier introuvable : " << options->fichier << "\n";
        return 2;
    }
    virol::tmodele modele;
    try {
        modele.lit(options->fichier);
    } catch (const virol::terreur_lecture& e) {
        std::cerr << "virol-check : " << e.what() << "\n";
        return 2;
    }
    for (int e = 0; e < virol::nb_elements; ++e)
        modele.fixe_restriction(e, options->restrictions[static_cast<std::size_t>(e)]);
    const auto& bilan = modele.reconstruit();

    std::cout << (options->json ? virol::rapport_json(modele) : virol::rapport_texte(modele));
    std::cout.flush();
    if (!std::cout) return 2;
    return bilan.conflits.empty() ? 0 : 1;
}

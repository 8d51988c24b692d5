#include "check/lot.h"

#include "check/json.h"
#include "check/rapport.h"
#include "model/fichier_modele.h"
#include "model/modele.h"
#include "platform/raison_systeme.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/stat.h>

namespace virol {

namespace {

namespace fs = std::filesystem;

bool fichier_modele(const fs::path& p) {
    const std::string nom = p.filename().string();
    return nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".mod") == 0;
}

// The model file's own message.
std::string message_lecture(const std::string& chemin, const std::string& raison) {
    return techec_lecture(chemin, raison).what();
}

// Every model file under the folder, and the sub-folders that could not be listed.
void parcourt(const fs::path& dossier, std::vector<tcible>& r) {
    std::vector<fs::path> a_voir{dossier};
    while (!a_voir.empty()) {
        const fs::path d = std::move(a_voir.back());
        a_voir.pop_back();
        std::error_code ec;
        fs::directory_iterator it(d, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code e2;
            const fs::file_status propre = it->symlink_status(e2);
            if (fs::is_directory(propre)) {
                a_voir.push_back(it->path());
            } else if (fichier_modele(it->path())) {
                // A link to a folder is no model file; a broken link is reported when read.
                if (!fs::is_directory(it->status(e2))) r.push_back({it->path().string(), {}});
            }
        }
        if (ec) r.push_back({d.string(), message_lecture(d.string(), raison_systeme(ec.value()))});
    }
}

}  // namespace

std::vector<tcible> cibles(const std::vector<std::string>& arguments) {
    std::vector<tcible> r;
    for (const std::string& a : arguments) {
        struct stat st {};
        if (::stat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::vector<tcible> sous;
            parcourt(a, sous);
            std::sort(sous.begin(), sous.end(), [](const tcible& x, const tcible& y) { return x.chemin < y.chemin; });
            for (auto& c : sous) r.push_back(std::move(c));
        } else {
            r.push_back({a, {}});
        }
    }
    return r;
}

tverification verifie(const std::string& chemin, const toptions_verification& options, tmodele& modele) {
    tverification v;
    const auto refuse = [&](std::string message) {
        v.statut = 2;
        v.erreur = std::move(message);
        if (options.json && options.plusieurs) {
            v.sortie = "{\"file\": ";
            ajoute_texte_json_utf8(v.sortie, chemin);
            v.sortie += ", \"error\": ";
            ajoute_texte_json_utf8(v.sortie, v.erreur);
            v.sortie += "}\n";
        }
        return v;
    };
    // The program opens only files it was shown; here a mistyped path must not pass as an empty
    // model. Any other reason to fail is named as the system gives it.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return refuse("fichier introuvable : " + chemin);
        return refuse(message_lecture(chemin, raison_systeme(e)));
    }
    modele.vide();
    try {
        modele.lit(chemin);
    } catch (const techec_lecture& e) {
        return refuse(e.cause().empty() ? e.what() : message_lecture(chemin, e.cause()));
    }
    for (int e = 0; e < nb_elements; ++e) modele.fixe_restriction(e, options.restrictions[static_cast<std::size_t>(e)]);
    const tbilan_reconstruction& bilan = modele.reconstruit();
    v.statut = bilan.conflits.empty() ? 0 : 1;
    if (!options.plusieurs) {
        if (options.json)
            ajoute_rapport_json(v.sortie, modele);
        else
            ajoute_rapport_texte(v.sortie, modele);
    } else if (options.json) {
        ajoute_ligne_json(v.sortie, modele, chemin);
    } else {
        v.sortie = "== " + chemin + "\n";
        ajoute_rapport_texte(v.sortie, modele);
    }
    return v;
}

tverification verifie(const tcible& cible, const toptions_verification& options, tmodele& modele) {
    if (cible.erreur.empty()) return verifie(cible.chemin, options, modele);
    tverification v;
    v.statut = 2;
    v.erreur = cible.erreur;
    if (options.json && options.plusieurs) {
        v.sortie = "{\"file\": ";
        ajoute_texte_json_utf8(v.sortie, cible.chemin);
        v.sortie += ", \"error\": ";
        ajoute_texte_json_utf8(v.sortie, v.erreur);
        v.sortie += "}\n";
    }
    return v;
}

int verifie_lot(const std::vector<tcible>& cibles, const toptions_verification& options, unsigned fils,
                const std::function<bool(const tverification&)>& ecrit) {
    int statut = 0;
    fils = std::max(1u, std::min<unsigned>(fils, static_cast<unsigned>(std::max<std::size_t>(cibles.size(), 1))));
    if (fils == 1) {
        tmodele modele;
        for (const tcible& c : cibles) {
            const tverification v = verifie(c, options, modele);
            statut = std::max(statut, v.statut);
            if (!ecrit(v)) return 2;
        }
        return statut;
    }

    // Work is handed out in order, never more than `fenetre` files ahead of the one being
    // written, so that memory holds a few reports per thread whatever the number of files.
    const std::size_t fenetre = 4 * static_cast<std::size_t>(fils);
    std::mutex verrou;
    std::condition_variable change;
    std::deque<std::optional<tverification>> en_attente;  // results from `ecrits` on
    std::size_t suivant = 0, ecrits = 0;
    bool arret = false;

    auto travail = [&] {
        tmodele modele;
        for (;;) {
            std::size_t i;
            {
                std::unique_lock l(verrou);
                change.wait(l, [&] { return arret || suivant >= cibles.size() || suivant < ecrits + fenetre; });
                if (arret || suivant >= cibles.size()) return;
                i = suivant++;
            }
            tverification v = verifie(cibles[i], options, modele);
            {
                std::lock_guard l(verrou);
                const std::size_t k = i - ecrits;
                if (en_attente.size() <= k) en_attente.resize(k + 1);
                en_attente[k] = std::move(v);
            }
            change.notify_all();
        }
    };
    std::vector<std::thread> ouvriers;
    for (unsigned t = 0; t < fils; ++t) ouvriers.emplace_back(travail);

    bool ecrit_ok = true;
    while (ecrits < cibles.size()) {
        tverification v;
        {
            std::unique_lock l(verrou);
            change.wait(l, [&] { return !en_attente.empty() && en_attente.front().has_value(); });
            v = std::move(*en_attente.front());
            en_attente.pop_front();
            ++ecrits;
        }
        change.notify_all();
        statut = std::max(statut, v.statut);
        if (!ecrit(v)) {
            ecrit_ok = false;
            break;
        }
    }
    {
        std::lock_guard l(verrou);
        arret = true;
    }
    change.notify_all();
    for (auto& o : ouvriers) o.join();
    return ecrit_ok ? statut : 2;
}

}  // namespace virol

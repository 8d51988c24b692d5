#include "check/lot.h"

#include "check/json.h"
#include "check/rapport.h"
#include "exchange/echanges.h"
#include "model/fichier_modele.h"
#include "model/modele.h"
#include "model/table_relations.h"
#include "platform/fichier_ini.h"
#include "platform/raison_systeme.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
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
            // The entry's type as the listing gave it, so that a file costs no stat of its own.
            std::error_code e2;
            const bool lien = it->is_symlink(e2);
            if (!lien && it->is_directory(e2)) {
                a_voir.push_back(it->path());
            } else if (fichier_modele(it->path())) {
                // A link to a folder is no model file; a broken link is reported when read.
                if (!lien || !fs::is_directory(it->status(e2))) r.push_back({it->path().string(), {}});
            }
        }
        if (ec) r.push_back({d.string(), raison_systeme(ec.value())});
    }
}

}  // namespace

bool est_table_relations(const std::string& chemin) {
    if (chemin.size() < 4) return false;
    std::string fin = chemin.substr(chemin.size() - 4);
    for (char& c : fin)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return fin == ".csv";
}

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
    // message(name): stderr gets the name as text writes it, JSON the exact one.
    const auto refuse = [&](const auto& message) {
        v.statut = 2;
        v.erreur = message(nom_en_texte(chemin));
        if (options.json && options.plusieurs) {
            v.sortie = "{\"file\": ";
            ajoute_texte_json_utf8(v.sortie, chemin);
            v.sortie += ", \"error\": ";
            ajoute_texte_json_utf8(v.sortie, message(chemin));
            v.sortie += "}\n";
        }
        return v;
    };
    // One rebuild per file: the clearing, the read and the settings in one group, rebuilt below
    // (a refusal rebuilds what it leaves, an empty model).
    const tmodele::tgroupe groupe(modele);
    modele.vide();
    if (est_table_relations(chemin)) {
        // The whole table or nothing, as the window's import.
        try {
            const std::optional<std::string> octets = lit_fichier(chemin);
            if (!octets) return refuse([](const std::string& c) { return "fichier introuvable : " + c; });
            ttable_importee t = importe_table(*octets);
            if (!modele.remplace(std::move(t.entrees), t.noms)) {
                const std::string raison = defaut_noms_unites(t.noms);
                return refuse([raison](const std::string& c) { return message_lecture(c, raison); });
            }
        } catch (const techec_table& e) {
            const std::string raison = e.what();
            return refuse([raison](const std::string& c) { return message_lecture(c, raison); });
        } catch (const std::system_error& e) {
            const std::string raison = raison_systeme(e.code().value());
            return refuse([raison](const std::string& c) { return message_lecture(c, raison); });
        }
    } else {
        try {
            modele.lit(chemin);
        } catch (const techec_lecture& e) {
            return refuse([&e](const std::string& c) { return message_lecture(c, e.cause()); });
        }
    }
    // The program opens only files it was shown; here a mistyped path must not pass as an empty
    // model. Any other reason to fail is named as the system gives it. Asked only of an empty
    // model, so that a file read costs no stat of its own.
    if (modele.nombre_entrees() == 0) {
        struct stat st {};
        if (::stat(chemin.c_str(), &st) != 0) {
            const int e = errno;
            if (e == ENOENT || e == ENOTDIR)
                return refuse([](const std::string& c) { return "fichier introuvable : " + c; });
            return refuse([e](const std::string& c) { return message_lecture(c, raison_systeme(e)); });
        }
    }
    const bool lettres_restreintes =
        std::find(options.restrictions.begin(), options.restrictions.end(), true) != options.restrictions.end();
    if (modele.general() && lettres_restreintes)
        return refuse([](const std::string& c) {
            return c + " : --restrict nomme des lettres, et les unités de ce modèle de plus de 26 unités n'en ont pas";
        });
    if (!modele.general())
        for (int e = 0; e < nb_elements; ++e)
            modele.fixe_restriction(e, options.restrictions[static_cast<std::size_t>(e)]);
    // The text report shows the graph's status only; the JSON and the exports give positions.
    modele.fixe_placement_graphe(options.json || options.sortie != tsortie_fichier::rapport);
    const tbilan_reconstruction& bilan = modele.reconstruit();
    const bool general = bilan.chemin == tchemin_reconstruction::ordre;
    // Beyond the letters there are no replay records: a contradiction is the conflict.
    const bool conflits = !bilan.conflits.empty() || (general && bilan.diagnostic.contradictoire);
    v.statut = conflits ? 1 : 0;
    switch (options.sortie) {
    case tsortie_fichier::rapport: break;
    case tsortie_fichier::dot:
    case tsortie_fichier::graphml:
        // As the picture exports: a model with conflicts has no graph to give.
        if (!bilan.graphe_construit) {
            if (conflits) {
                v.erreur = chemin + " : le modèle a des conflits, il n'a pas de graphe à exporter";
            } else {
                v.erreur = chemin + " : le graphe d'un modèle de plus de 26 unités ne s'exporte pas encore";
                v.statut = 2;
            }
            return v;
        }
        v.sortie = options.sortie == tsortie_fichier::dot ? texte_dot(modele) : texte_graphml(modele);
        return v;
    case tsortie_fichier::csv:
        // Every pair of a site's endpoints is a row: some 1.5 GB for 3,280 units.
        if (general) {
            v.erreur = chemin + " : la table des relations d'un modèle de plus de 26 unités ne s'exporte pas encore";
            v.statut = 2;
            return v;
        }
        v.sortie = texte_csv(modele);
        return v;
    case tsortie_fichier::mod:
        if (general) {
            v.erreur = chemin + " : " + std::string(raison_modele_general);
            v.statut = 2;
            return v;
        }
        v.sortie = octets_modele(modele.entrees(), modele.noms());
        return v;
    }
    if (!options.plusieurs) {
        if (options.json)
            ajoute_rapport_json(v.sortie, modele);
        else
            ajoute_rapport_texte(v.sortie, modele);
    } else if (options.json) {
        ajoute_ligne_json(v.sortie, modele, chemin);
    } else {
        v.sortie = "== " + nom_en_texte(chemin) + "\n";
        ajoute_rapport_texte(v.sortie, modele);
    }
    return v;
}

tverification verifie(const tcible& cible, const toptions_verification& options, tmodele& modele) {
    if (cible.erreur.empty()) return verifie(cible.chemin, options, modele);
    tverification v;
    v.statut = 2;
    v.erreur = message_lecture(nom_en_texte(cible.chemin), cible.erreur);
    if (options.json && options.plusieurs) {
        v.sortie = "{\"file\": ";
        ajoute_texte_json_utf8(v.sortie, cible.chemin);
        v.sortie += ", \"error\": ";
        ajoute_texte_json_utf8(v.sortie, message_lecture(cible.chemin, cible.erreur));
        v.sortie += "}\n";
    }
    return v;
}

int verifie_lot(const std::vector<tcible>& cibles, const toptions_verification& options, unsigned fils,
                const std::function<bool(const tverification&)>& ecrit) {
    int statut = 0;
    // Files are handed out in batches, enough of them for each thread to take several, so that
    // the threads meet once per batch rather than once per file and a slow file holds up no
    // more than its batch. No more threads than batches: the others would only wait.
    const std::size_t n = cibles.size();
    fils = std::max(1u, fils);
    const std::size_t taille_lot = std::clamp<std::size_t>(n / (8 * static_cast<std::size_t>(fils)), 1, 16);
    const std::size_t nb_lots = (n + taille_lot - 1) / taille_lot;
    fils = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(fils, nb_lots)));
    // A file costs a few microseconds of work: a thread past one per core only takes turns with
    // the others, grows a heap of its own and holds up the writer when it is put aside mid-batch.
    if (const unsigned coeurs = std::thread::hardware_concurrency(); coeurs > 0) fils = std::min(fils, coeurs);
    if (fils == 1) {
        tmodele modele;
        for (const tcible& c : cibles) {
            const tverification v = verifie(c, options, modele);
            statut = std::max(statut, v.statut);
            if (!ecrit(v)) return 2;
        }
        return statut;
    }

    // A ring of batch slots, never more than `fenetre` batches ahead of the one being written,
    // so that memory holds a few reports per thread whatever the number of files. A slot's
    // `pret` is the number of its batch plus one once its results are in; `ouvert` the batch
    // that may fill it next. Each slot has its own lock, taken once per batch: a thread that ran
    // a window ahead sleeps on its slot alone, and only it wakes when that slot is written.
    struct tcase {
        std::vector<tverification> resultats;
        std::atomic<std::size_t> pret{0};
        std::atomic<std::size_t> ouvert{0};
        std::mutex verrou;
        std::condition_variable libre;
    };
    const std::size_t fenetre = std::min(4 * static_cast<std::size_t>(fils), nb_lots);
    std::vector<tcase> anneau(fenetre);
    for (std::size_t i = 0; i < fenetre; ++i) anneau[i].ouvert.store(i, std::memory_order_relaxed);
    std::atomic<std::size_t> suivant{0};
    std::atomic<bool> arret{false};

    auto travail = [&] {
        tmodele modele;
        for (;;) {
            const std::size_t lot = suivant.fetch_add(1, std::memory_order_relaxed);
            if (lot >= nb_lots) return;
            tcase& c = anneau[lot % fenetre];
            if (c.ouvert.load(std::memory_order_acquire) != lot) {
                std::unique_lock l(c.verrou);
                c.libre.wait(l, [&] {
                    return arret.load(std::memory_order_acquire) || c.ouvert.load(std::memory_order_acquire) == lot;
                });
            }
            if (arret.load(std::memory_order_acquire)) return;
            const std::size_t debut = lot * taille_lot, fin = std::min(n, debut + taille_lot);
            c.resultats.clear();
            for (std::size_t i = debut; i < fin; ++i) c.resultats.push_back(verifie(cibles[i], options, modele));
            c.pret.store(lot + 1, std::memory_order_release);
            c.pret.notify_one();
        }
    };
    std::vector<std::thread> ouvriers;
    ouvriers.reserve(fils);
    for (unsigned t = 0; t < fils; ++t) ouvriers.emplace_back(travail);

    bool ecrit_ok = true;
    for (std::size_t lot = 0; lot < nb_lots && ecrit_ok; ++lot) {
        tcase& c = anneau[lot % fenetre];
        // Only the writer waits here, so it may spin a little before it sleeps: on a loaded
        // machine a sleeping writer can be slow to get a core back, and the others wait on it.
        for (std::size_t p = c.pret.load(std::memory_order_acquire); p != lot + 1;
             p = c.pret.load(std::memory_order_acquire))
            c.pret.wait(p, std::memory_order_acquire);
        for (const tverification& v : c.resultats) {
            statut = std::max(statut, v.statut);
            if (!ecrit(v)) {
                ecrit_ok = false;
                break;
            }
        }
        {
            std::lock_guard l(c.verrou);
            c.ouvert.store(lot + fenetre, std::memory_order_release);
        }
        c.libre.notify_all();
    }
    if (!ecrit_ok) {
        arret.store(true, std::memory_order_release);
        for (tcase& c : anneau) {
            { std::lock_guard l(c.verrou); }
            c.libre.notify_all();
        }
    }
    for (auto& o : ouvriers) o.join();
    return ecrit_ok ? statut : 2;
}

}  // namespace virol

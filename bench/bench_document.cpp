// The document's rebuild of a model beyond the letters: a site of 3,280 units and 16,000
// relations and 10,000 units and 100,000 relations held as entries with their own alphabets,
// rebuilt in place and through an execution, beside the order reading the same links (the rows
// of bench_ordre), with the heap at its peak and the peak of a fresh process; the relations'
// table of the site; and the document's rebuild of letter models, which takes the matrix.
#include "exchange/echanges.h"
#include "memoire.h"
#include "model/modele.h"
#include "modele_general.h"
#include "modeles_dialogue.h"
#include "modeles_site.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace virol;

struct tcas {
    const char* nom;
    std::uint32_t unites, relations;
};

const tcas cas[] = {{"site", 3280, 16000}, {"dix_mille", 10000, 100000}};

struct tfait {
    essais::tmodele_unites liens;
    essais::tentrees_general entrees;
};

// The same seed as bench_ordre: the same links.
const tfait& fait(const tcas& c) {
    static std::map<std::string, tfait> faits;
    auto i = faits.find(c.nom);
    if (i == faits.end()) {
        std::mt19937 alea(20270104);
        tfait f{essais::modele_site(alea, c.unites, c.relations), {}};
        f.entrees = essais::entrees_general(f.liens);
        i = faits.emplace(c.nom, std::move(f)).first;
    }
    return i->second;
}

void ordre(benchmark::State& etat, const tcas& c) {
    const auto& m = fait(c).liens;
    tordre o;
    for (auto _ : etat) {
        essais::ordonne(o, m);
        benchmark::DoNotOptimize(o.aretes().data());
    }
    etat.counters["tas_Mo"] = memoire::pic_du_tas([&] {
                                  tordre frais;
                                  essais::ordonne(frais, m);
                              }) /
                              1e6;
}

// The rebuild the edits make, in place or through an execution that runs it at once (the
// window's, which cuts the links apart); the heap's peak of the first rebuild of a fresh document.
void document(benchmark::State& etat, const tcas& c, bool execution) {
    const auto& f = fait(c).entrees;
    tmodele m;
    if (execution) m.fixe_execution_rejeu([](const std::function<void()>& rejeu) { rejeu(); });
    m.remplace(f.entrees, f.noms);
    for (auto _ : etat) benchmark::DoNotOptimize(m.reconstruit().diagnostic.contradictoire);
    // The entries put in inside a group: only its end's rebuild is counted.
    tmodele frais;
    std::size_t avant = 0;
    {
        const tmodele::tgroupe groupe(frais);
        frais.remplace(f.entrees, f.noms);
        avant = memoire::tas_en_cours;
        memoire::tas_pic = avant;
    }
    etat.counters["tas_Mo"] = static_cast<double>(memoire::tas_pic - avant) / 1e6;
    etat.counters["liens"] = static_cast<double>(m.ordre().liens().size());
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both in turn, 10 of each per round: the time is the document's, the counter the median of
// the rounds' ratios to the order.
void document_contre_ordre(benchmark::State& etat, const tcas& c) {
    const tfait& f = fait(c);
    tmodele m;
    m.remplace(f.entrees.entrees, f.entrees.noms);
    tordre o;
    std::vector<double> rapports;
    using horloge = std::chrono::steady_clock;
    for (auto _ : etat) {
        const auto t0 = horloge::now();
        for (int i = 0; i < 10; ++i) m.reconstruit();
        const auto t1 = horloge::now();
        for (int i = 0; i < 10; ++i) essais::ordonne(o, f.liens);
        const auto t2 = horloge::now();
        const std::chrono::duration<double> doc = t1 - t0, seul = t2 - t1;
        etat.SetIterationTime(doc.count() / 10);
        rapports.push_back(doc / seul);
    }
    etat.counters["sur_ordre"] = mediane(rapports);
}

// The relations' table of the site, every known pair of endpoints a row.
void csv(benchmark::State& etat) {
    const auto& f = fait(cas[0]).entrees;
    tmodele m;
    m.remplace(f.entrees, f.noms);
    std::size_t octets = 0;
    for (auto _ : etat) octets = texte_csv(m).size();
    etat.counters["Mo"] = static_cast<double>(octets) / 1e6;
}

// A fresh process makes the case's entries, rebuilds them in a document (or, "ordre/", orders
// their links alone) and tells its peak resident size; "rien" builds nothing.
int mesure_memoire(const std::string& quoi) {
    const bool seul = quoi.starts_with("ordre/");
    const std::string nom = seul ? quoi.substr(6) : quoi;
    for (const tcas& c : cas) {
        if (nom != c.nom) continue;
        const tfait& f = fait(c);
        if (seul) {
            tordre o;
            essais::ordonne(o, f.liens);
            benchmark::DoNotOptimize(o.aretes().data());
        } else {
            tmodele m;
            m.remplace(f.entrees.entrees, f.entrees.noms);
            benchmark::DoNotOptimize(m.bilan().diagnostic.contradictoire);
        }
    }
    return memoire::imprime_pic_resident();
}

// The peak of the process beside that of one that builds nothing.
void memoire(benchmark::State& etat, const std::string& quoi) {
    double pic = 0, base = 0;
    for (auto _ : etat) {
        const auto t0 = std::chrono::steady_clock::now();
        pic = memoire::pic_resident_ko(quoi);
        etat.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        base = memoire::pic_resident_ko("rien");
    }
    if (pic < 0 || base < 0) etat.SkipWithError("the measuring process failed");
    etat.counters["pic_Mo"] = pic / 1024;
    etat.counters["sans_modele_Mo"] = base / 1024;
}

// Letter models through the document, as an edit rebuilds them: 0 the chain of every pair
// (325 entries), 1 the chain cycled to 10,000 entries, 2 thirty entries as in the dialog.
void lettres(benchmark::State& etat) {
    std::vector<tentree_modele> entrees;
    if (etat.range(0) == 2) {
        std::mt19937 alea(2026);
        entrees = essais::modele_coherent_du_dialogue(alea, 30, 12);
    } else {
        for (const std::string& v : essais::modele_chaine(etat.range(0) == 0 ? 325 : 10000))
            entrees.push_back({v, {9, "AABB"}});
    }
    tmodele m;
    m.remplace(entrees, {});
    for (auto _ : etat) benchmark::DoNotOptimize(m.reconstruit().graphe_construit);
}

void enregistre() {
    const auto repete = [](benchmark::internal::Benchmark* b) { b->Repetitions(9)->ReportAggregatesOnly(true); };
    for (const tcas& c : cas) {
        const std::string nom = c.nom;
        repete(benchmark::RegisterBenchmark(("ordre/" + nom).c_str(), ordre, c)->Unit(benchmark::kMillisecond));
        repete(benchmark::RegisterBenchmark(("document/" + nom).c_str(), document, c, false)
                   ->Unit(benchmark::kMillisecond));
        repete(benchmark::RegisterBenchmark(("document_par_execution/" + nom).c_str(), document, c, true)
                   ->Unit(benchmark::kMillisecond));
        benchmark::RegisterBenchmark(("document_contre_ordre/" + nom).c_str(), document_contre_ordre, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(21);
        for (const std::string& quoi : {"ordre/" + nom, nom})
            benchmark::RegisterBenchmark(("memoire/" + (quoi == nom ? "document/" + nom : quoi)).c_str(), memoire, quoi)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    benchmark::RegisterBenchmark("csv/site", csv)->Unit(benchmark::kMillisecond)->Iterations(3);
    repete(benchmark::RegisterBenchmark("lettres", lettres)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(memoire::option))
        return mesure_memoire(std::string(argv[1] + memoire::option.size()));
    enregistre();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "engine/diagnostic_ordre.h"

#include <algorithm>
#include <limits>
#include <set>

namespace virol {

namespace {

constexpr std::uint32_t aucun = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint8_t m_avant = 0, m_avant_ou_egal = 1, m_simultane = 2;
constexpr std::string_view marques[] = {"<<", "<=", "=="};

bool se_pose(code_relation c) {
    return c == avant || c == simultane || c == apres || c == avant_ou_egal || c == apres_ou_egal || c == indetermine;
}

// What a link orders, as the order reads it: p before q, strictly or not, and "==" both ways.
// A link within one unit only repeats the unit's start before its end, which is entry 0's.
template <typename F>
void arcs_du_lien(const tlien_ordre& l, std::uint32_t nb, F&& arc) {
    if (l.p >= nb || l.q >= nb || l.p / 2 == l.q / 2) return;
    switch (l.code) {
    case avant: arc(l.p, l.q, m_avant); break;
    case apres: arc(l.q, l.p, m_avant); break;
    case avant_ou_egal: arc(l.p, l.q, m_avant_ou_egal); break;
    case apres_ou_egal: arc(l.q, l.p, m_avant_ou_egal); break;
    case simultane:
        arc(l.p, l.q, m_simultane);
        arc(l.q, l.p, m_simultane);
        break;
    default: break;
    }
}

// Unit order, start before end.
std::uint32_t rang_unite(std::uint32_t borne) { return borne ^ 1; }

// Counts in debut[1..n] become the starts of n lists.
void cumule(std::vector<std::uint32_t>& debut) {
    for (std::size_t i = 1; i < debut.size(); ++i) debut[i] += debut[i - 1];
}

// A value per index, all forgotten at once by a new generation.
class tmarques {
public:
    void dimensionne(std::size_t n) {
        generations_.assign(n, 0);
        valeurs_.assign(n, 0);
        generation_ = 0;
    }
    void oublie() {
        if (++generation_ == 0) {
            std::fill(generations_.begin(), generations_.end(), 0);
            generation_ = 1;
        }
    }
    std::uint32_t valeur(std::uint32_t i) const { return generations_[i] == generation_ ? valeurs_[i] : aucun; }
    void pose(std::uint32_t i, std::uint32_t v) {
        generations_[i] = generation_;
        valeurs_[i] = v;
    }

private:
    std::vector<std::uint32_t> generations_, valeurs_;
    std::uint32_t generation_ = 0;
};

// An arc between endpoints with the entry stating it, 0 for a unit's start before its end.
struct tarc {
    std::uint32_t de, vers;  // endpoints, or vertices of a tgraphe_local
    std::uint32_t entree;
    std::uint8_t marque;
    bool strict() const { return marque == m_avant; }
};

// A graph over the endpoints that some arcs touch, numbered in order of first appearance, each
// vertex's arcs by target, strict ones first, then by entry: every search over it is the same.
struct tgraphe_local {
    std::vector<std::uint32_t> bornes;  // of each vertex
    std::vector<std::uint32_t> debut;
    std::vector<tarc> arcs;  // de and vers are vertices

    std::uint32_t taille() const { return static_cast<std::uint32_t>(bornes.size()); }

    // The vertex of each endpoint stays in `numero` until its next oublie().
    void fait(const std::vector<tarc>& arcs_bornes, tmarques& numero) {
        numero.oublie();
        bornes.clear();
        const auto sommet = [&](std::uint32_t b) {
            std::uint32_t v = numero.valeur(b);
            if (v == aucun) {
                v = taille();
                numero.pose(b, v);
                bornes.push_back(b);
            }
            return v;
        };
        for (const tarc& a : arcs_bornes) {
            sommet(a.de);
            sommet(a.vers);
        }
        debut.assign(taille() + 1, 0);
        for (const tarc& a : arcs_bornes) ++debut[numero.valeur(a.de) + 1];
        cumule(debut);
        arcs.resize(arcs_bornes.size());
        std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
        for (const tarc& a : arcs_bornes) {
            const std::uint32_t d = numero.valeur(a.de);
            arcs[place[d]++] = {d, numero.valeur(a.vers), a.entree, a.marque};
        }
        for (std::uint32_t v = 0; v < taille(); ++v)
            std::sort(arcs.begin() + debut[v], arcs.begin() + debut[v + 1], [](const tarc& x, const tarc& y) {
                if (x.vers != y.vers) return x.vers < y.vers;
                if (x.strict() != y.strict()) return x.strict();
                return x.entree < y.entree;
            });
    }
};

// Shortest path from de to vers along arcs between vertices where `dans` holds, with a strict
// step when `strict` (then de may be vers: a cycle); its arcs' places, empty when there is none.
template <typename F>
std::vector<std::uint32_t> plus_court_chemin(const tgraphe_local& g, std::uint32_t de, std::uint32_t vers, bool strict,
                                             F&& dans) {
    // States 2v + f, f set once a strict step is met; without strictness asked, f stays 0.
    const std::size_t etats = 2 * std::size_t{g.taille()};
    std::vector<std::uint32_t> par_arc(etats, aucun), par_etat(etats, aucun), file;
    const std::uint32_t depart = 2 * de, but = 2 * vers + (strict ? 1 : 0);
    std::vector<std::uint32_t> chemin;
    if (depart == but) return chemin;
    par_etat[depart] = depart;
    file.push_back(depart);
    for (std::size_t t = 0; t < file.size() && par_etat[but] == aucun; ++t) {
        const std::uint32_t e = file[t], v = e / 2, f = e % 2;
        for (std::uint32_t i = g.debut[v]; i < g.debut[v + 1]; ++i) {
            const tarc& a = g.arcs[i];
            if (!dans(a.vers)) continue;
            const std::uint32_t s = 2 * a.vers + (strict && (f == 1 || a.strict()) ? 1 : 0);
            if (par_etat[s] != aucun) continue;
            par_etat[s] = e;
            par_arc[s] = i;
            file.push_back(s);
        }
    }
    if (par_etat[but] == aucun) return chemin;
    for (std::uint32_t s = but; s != depart; s = par_etat[s]) chemin.push_back(par_arc[s]);
    std::reverse(chemin.begin(), chemin.end());
    return chemin;
}

// Strongly connected parts of a local graph (Tarjan's, with explicit stacks); their number.
std::uint32_t composantes(const tgraphe_local& g, std::vector<std::uint32_t>& comp) {
    const std::uint32_t n = g.taille();
    comp.assign(n, aucun);
    std::vector<std::uint32_t> rang(n, 0), bas(n, 0), pile;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> appels;
    std::uint32_t compteur = 0, parties = 0;
    const auto entre = [&](std::uint32_t v) {
        rang[v] = bas[v] = ++compteur;
        pile.push_back(v);
        appels.emplace_back(v, g.debut[v]);
    };
    for (std::uint32_t r = 0; r < n; ++r) {
        if (rang[r] != 0) continue;
        entre(r);
        while (!appels.empty()) {
            const std::uint32_t v = appels.back().first;
            std::uint32_t& suivant = appels.back().second;
            if (suivant < g.debut[v + 1]) {
                const std::uint32_t w = g.arcs[suivant++].vers;
                if (rang[w] == 0)
                    entre(w);
                else if (comp[w] == aucun)
                    bas[v] = std::min(bas[v], rang[w]);
                continue;
            }
            appels.pop_back();
            if (!appels.empty()) bas[appels.back().first] = std::min(bas[appels.back().first], bas[v]);
            if (bas[v] != rang[v]) continue;
            std::uint32_t w = 0;
            do {
                w = pile.back();
                pile.pop_back();
                comp[w] = parties;
            } while (w != v);
            ++parties;
        }
    }
    return parties;
}

// A cycle with a strict step: the first strict arc within a part, then the shortest way back;
// between endpoints, the first arc strict; empty when there is none.
std::vector<tarc> cherche_cycle(const tgraphe_local& g) {
    std::vector<tarc> cycle;
    std::vector<std::uint32_t> comp;
    composantes(g, comp);
    std::uint32_t premier = aucun;
    for (std::uint32_t i = 0; i < g.arcs.size() && premier == aucun; ++i)
        if (g.arcs[i].strict() && comp[g.arcs[i].de] == comp[g.arcs[i].vers]) premier = i;
    if (premier == aucun) return cycle;
    const tarc& a = g.arcs[premier];
    const auto dedans = [&](std::uint32_t v) { return comp[v] == comp[a.de]; };
    cycle.push_back({g.bornes[a.de], g.bornes[a.vers], a.entree, a.marque});
    for (const std::uint32_t i : plus_court_chemin(g, a.vers, a.de, false, dedans)) {
        const tarc& b = g.arcs[i];
        cycle.push_back({g.bornes[b.de], g.bornes[b.vers], b.entree, b.marque});
    }
    return cycle;
}

// Whether every cycle with a strict step, among the graph's arcs or among any of them, goes all
// the way round `temoin`: the graph's only part holding a strict arc is temoin's endpoints, its
// arcs are temoin's and their reverses, and a step that can be taken back is weak both ways.
// A closed walk that does not go round then only goes back and forth over weak steps. So the
// arcs of some entries close a strict cycle just when they give every arc of temoin and one of
// them strictly, and no search is needed while the entries are cut down. `numero` holds the
// graph's vertex of each endpoint.
bool seul_tour(const tgraphe_local& g, const std::vector<tarc>& temoin, const tmarques& numero) {
    std::vector<std::uint32_t> comp;
    composantes(g, comp);
    const std::uint32_t n = g.taille(), partie = comp[numero.valeur(temoin.front().de)];
    std::vector<std::uint32_t> suivant(n, aucun), precedent(n, aucun);
    for (const tarc& a : temoin) {
        suivant[numero.valeur(a.de)] = numero.valeur(a.vers);
        precedent[numero.valeur(a.vers)] = numero.valeur(a.de);
    }
    std::vector<std::uint8_t> retour(n, 0);  // the step into v can be taken back
    for (std::uint32_t v = 0; v < n; ++v)
        for (std::uint32_t i = g.debut[v]; i < g.debut[v + 1]; ++i) {
            const tarc& a = g.arcs[i];
            if (comp[a.vers] != comp[v]) continue;
            if (comp[v] != partie) {
                if (a.strict()) return false;  // another part with a strict cycle
                continue;
            }
            if (suivant[v] == aucun) return false;  // off temoin
            if (a.vers == suivant[v]) continue;
            if (a.vers != precedent[v] || a.strict()) return false;
            retour[v] = 1;
        }
    // Where a step can be taken back, nothing states it strictly either.
    for (std::uint32_t v = 0; v < n; ++v)
        if (retour[v])
            for (std::uint32_t i = g.debut[precedent[v]]; i < g.debut[precedent[v] + 1]; ++i)
                if (g.arcs[i].vers == v && g.arcs[i].strict()) return false;
    return true;
}

// The search within one contradictory class: its arcs, those of each entry, and the witness.
class tpartie {
public:
    tpartie(tmarques& numero, tmarques& temoins, tmarques& unites)
        : numero_(numero), temoins_(temoins), unites_de_la_classe_(unites) {}

    // The arcs within the class, its units' own among them (entry 0); a contradiction out of
    // them, or none when no strict cycle goes through `premiere`.
    std::optional<tcontradiction> cherche(const std::vector<tarc>& arcs, std::uint32_t premiere);

private:
    // The arcs of the entries at places j where garde[j] is set, but `sauf`, and the start
    // before the end of each unit of the class that they name.
    void arcs_gardes(const std::vector<std::uint8_t>& garde, std::size_t sauf, std::vector<tarc>& arcs);
    // Drops, last first, every entry without which the arcs of those left still close a strict
    // cycle; temoin_ is such a cycle while it lasts, and a search is made only once it would not.
    std::vector<std::uint8_t> minimise(const std::vector<std::uint8_t>& depart);
    // What the entries kept state of temoin_, entry by entry.
    void prend_temoin(const std::vector<std::uint8_t>& garde);
    tcontradiction montre(const std::vector<std::uint8_t>& garde) const;

    tmarques &numero_, &temoins_;
    tmarques& unites_de_la_classe_;  // whose start and end it holds: 0, or the last call naming it
    std::uint32_t appel_ = 0;
    std::vector<std::uint32_t> entrees_;     // of the class's arcs, ascending
    std::vector<std::uint32_t> debut_arcs_;  // each entry's arcs in arcs_, by place
    std::vector<tarc> arcs_;

    // The witness: a cycle with a strict step, how many of the entries kept state each of its
    // arcs (a unit's own counting for good), and what each entry states of it.
    struct tapport {
        std::uint32_t arc;
        std::uint32_t entree;
        std::uint8_t marque;
    };
    std::vector<tarc> temoin_;
    std::vector<std::uint32_t> tous_, stricts_, debut_apports_;
    std::vector<tapport> apports_;
    std::uint32_t arcs_sans_ = 0, arcs_stricts_ = 0;
    bool seul_ = false;  // temoin_ is the only cycle with a strict step among the entries kept
};

void tpartie::arcs_gardes(const std::vector<std::uint8_t>& garde, std::size_t sauf, std::vector<tarc>& arcs) {
    arcs.clear();
    ++appel_;
    const auto unite = [&](std::uint32_t b) {
        const std::uint32_t u = b / 2, v = unites_de_la_classe_.valeur(u);
        if (v == aucun || v == appel_) return;
        unites_de_la_classe_.pose(u, appel_);
        arcs.push_back({2 * u + 1, 2 * u, 0, m_avant});
    };
    for (std::size_t j = 0; j < entrees_.size(); ++j)
        if (garde[j] && j != sauf)
            for (std::uint32_t i = debut_arcs_[j]; i < debut_arcs_[j + 1]; ++i) {
                arcs.push_back(arcs_[i]);
                unite(arcs_[i].de);
                unite(arcs_[i].vers);
            }
}

void tpartie::prend_temoin(const std::vector<std::uint8_t>& garde) {
    temoins_.oublie();
    const auto nb_arcs = static_cast<std::uint32_t>(temoin_.size());
    for (std::uint32_t z = 0; z < nb_arcs; ++z) temoins_.pose(temoin_[z].de, z);
    tous_.assign(nb_arcs, 0);
    stricts_.assign(nb_arcs, 0);
    for (std::uint32_t z = 0; z < nb_arcs; ++z)
        if (temoin_[z].entree == 0) tous_[z] = stricts_[z] = 1;
    apports_.clear();
    debut_apports_.assign(1, 0);
    for (std::size_t j = 0; j < entrees_.size(); ++j) {
        for (std::uint32_t i = debut_arcs_[j]; garde[j] && i < debut_arcs_[j + 1]; ++i) {
            const tarc& a = arcs_[i];
            const std::uint32_t z = temoins_.valeur(a.de);
            if (z == aucun || temoin_[z].vers != a.vers) continue;
            apports_.push_back({z, a.entree, a.marque});
            ++tous_[z];
            if (a.strict()) ++stricts_[z];
        }
        debut_apports_.push_back(static_cast<std::uint32_t>(apports_.size()));
    }
    arcs_sans_ = arcs_stricts_ = 0;
    for (std::uint32_t z = 0; z < nb_arcs; ++z) {
        arcs_sans_ += tous_[z] == 0 ? 1 : 0;
        arcs_stricts_ += stricts_[z] > 0 ? 1 : 0;
    }
}

std::vector<std::uint8_t> tpartie::minimise(const std::vector<std::uint8_t>& depart) {
    std::vector<std::uint8_t> garde = depart;
    std::vector<tarc> arcs;
    tgraphe_local g;
    arcs_gardes(garde, garde.size(), arcs);
    g.fait(arcs, numero_);
    seul_ = seul_tour(g, temoin_, numero_);
    prend_temoin(garde);
    // What the entry at place i states of the witness, taken away (-1) or given back (+1).
    const auto compte = [&](std::size_t i, int sens) {
        for (std::uint32_t k = debut_apports_[i]; k < debut_apports_[i + 1]; ++k) {
            const tapport& a = apports_[k];
            const bool strict = a.marque == m_avant;
            if (sens < 0) {
                if (--tous_[a.arc] == 0) ++arcs_sans_;
                if (strict && --stricts_[a.arc] == 0) --arcs_stricts_;
            } else {
                if (tous_[a.arc]++ == 0) --arcs_sans_;
                if (strict && stricts_[a.arc]++ == 0) ++arcs_stricts_;
            }
        }
    };
    for (std::size_t i = garde.size(); i-- > 0;) {
        if (!garde[i]) continue;
        compte(i, -1);
        if (arcs_sans_ == 0 && arcs_stricts_ > 0) {
            garde[i] = 0;  // the witness stands without it
            continue;
        }
        compte(i, +1);
        if (seul_) continue;  // no other cycle to fall back on: needed
        arcs_gardes(garde, i, arcs);
        g.fait(arcs, numero_);
        std::vector<tarc> c = cherche_cycle(g);
        if (c.empty()) continue;
        garde[i] = 0;
        temoin_ = std::move(c);
        seul_ = seul_tour(g, temoin_, numero_);
        prend_temoin(garde);
    }
    return garde;
}

tcontradiction tpartie::montre(const std::vector<std::uint8_t>& garde) const {
    tcontradiction c;
    for (std::size_t j = 0; j < entrees_.size(); ++j)
        if (garde[j]) c.entrees.push_back(static_cast<int>(entrees_[j]));
    // The contributions come by entry, ascending: the first of each arc is its lowest entry.
    std::vector<std::uint32_t> premier(temoin_.size(), aucun), premier_strict(temoin_.size(), aucun);
    for (std::uint32_t k = 0; k < apports_.size(); ++k) {
        const tapport& a = apports_[k];
        if (premier[a.arc] == aucun) premier[a.arc] = k;
        if (a.marque == m_avant && premier_strict[a.arc] == aucun) premier_strict[a.arc] = k;
    }
    // From the first arc that an entry states strictly, else from a unit's own.
    std::size_t debut = 0;
    while (debut < temoin_.size() && premier_strict[debut] == aucun) ++debut;
    if (debut == temoin_.size()) debut = 0;
    while (temoin_[debut].entree != 0 && premier_strict[debut] == aucun) ++debut;
    for (std::size_t n = 0; n < temoin_.size(); ++n) {
        const std::size_t z = (debut + n) % temoin_.size();
        const tarc& a = temoin_[z];
        tetape_ordre e{a.de, a.vers, std::string(marques[m_avant]), 0};
        if (a.entree != 0) {
            const tapport& p = apports_[n == 0 ? premier_strict[z] : premier[z]];
            e.marque = marques[p.marque];
            e.entree = static_cast<int>(p.entree);
        }
        c.cycle.push_back(std::move(e));
    }
    return c;
}

std::optional<tcontradiction> tpartie::cherche(const std::vector<tarc>& arcs, std::uint32_t premiere) {
    // The class's arcs by entry, entry 0 apart.
    unites_de_la_classe_.oublie();
    appel_ = 0;
    entrees_.clear();
    for (const tarc& a : arcs) {
        if (a.entree == 0)
            unites_de_la_classe_.pose(a.de / 2, 0);
        else
            entrees_.push_back(a.entree);
    }
    std::sort(entrees_.begin(), entrees_.end());
    entrees_.erase(std::unique(entrees_.begin(), entrees_.end()), entrees_.end());
    const auto place = [&](std::uint32_t entree) {
        return static_cast<std::uint32_t>(std::lower_bound(entrees_.begin(), entrees_.end(), entree) -
                                          entrees_.begin());
    };
    debut_arcs_.assign(entrees_.size() + 1, 0);
    for (const tarc& a : arcs)
        if (a.entree != 0) ++debut_arcs_[place(a.entree) + 1];
    cumule(debut_arcs_);
    arcs_.resize(debut_arcs_.back());
    {
        std::vector<std::uint32_t> suivant(debut_arcs_.begin(), debut_arcs_.end() - 1);
        for (const tarc& a : arcs)
            if (a.entree != 0) arcs_[suivant[place(a.entree)]++] = a;
    }

    // The shortest closed walk with a strict step through the first endpoint, then the shortest
    // cycle through its first strict step: a cycle whose first step is strict.
    tgraphe_local g;
    g.fait(arcs, numero_);
    const std::uint32_t x = numero_.valeur(premiere);
    if (x == aucun) return std::nullopt;
    const auto partout = [](std::uint32_t) { return true; };
    std::uint32_t premier = aucun;
    for (const std::uint32_t i : plus_court_chemin(g, x, x, true, partout))
        if (premier == aucun && g.arcs[i].strict()) premier = i;
    if (premier == aucun) return std::nullopt;
    const tarc& a = g.arcs[premier];
    temoin_.assign(1, {g.bornes[a.de], g.bornes[a.vers], a.entree, a.marque});
    for (const std::uint32_t i : plus_court_chemin(g, a.vers, a.de, false, partout)) {
        const tarc& b = g.arcs[i];
        temoin_.push_back({g.bornes[b.de], g.bornes[b.vers], b.entree, b.marque});
    }
    std::vector<std::uint8_t> garde(entrees_.size(), 0);
    for (const tarc& b : temoin_)
        if (b.entree != 0) garde[place(b.entree)] = 1;
    garde = minimise(garde);
    prend_temoin(garde);
    return montre(garde);
}

std::vector<tcontradiction> contradictions_de(const tordre& o, const tdiagnostic* lettres) {
    std::vector<tcontradiction> r;
    const std::uint32_t nb = o.nb_bornes_ordre();
    std::vector<std::uint32_t> classes = o.classes_contradictoires();
    std::sort(classes.begin(), classes.end(), [&](std::uint32_t a, std::uint32_t b) {
        return rang_unite(o.membres(a)[0]) < rang_unite(o.membres(b)[0]);
    });
    std::vector<std::uint32_t> partie(o.nb_classes(), aucun);
    for (std::uint32_t k = 0; k < classes.size(); ++k) partie[classes[k]] = k;

    // The arcs within each contradictory class, grouped by class in one pass over the links.
    std::vector<std::uint32_t> debut(classes.size() + 1, 0);
    std::vector<std::pair<std::uint32_t, tarc>> dedans;
    const auto ajoute = [&](std::uint32_t p, std::uint32_t q, std::uint32_t entree, std::uint8_t m) {
        const std::uint32_t c = o.classe(p);
        if (partie[c] == aucun || o.classe(q) != c) return;
        dedans.emplace_back(partie[c], tarc{p, q, entree, m});
        ++debut[partie[c] + 1];
    };
    for (const std::uint32_t c : classes)
        for (const std::uint32_t b : o.membres(c))
            if (b % 2 == 1 && o.classe(b - 1) == c) ajoute(b, b - 1, 0, m_avant);
    for (const tlien_ordre& l : o.liens())
        arcs_du_lien(l, nb, [&](std::uint32_t p, std::uint32_t q, std::uint8_t m) {
            if (l.entree != 0) ajoute(p, q, l.entree, m);
        });
    cumule(debut);
    std::vector<tarc> arcs(dedans.size());
    {
        std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
        for (const auto& [k, a] : dedans) arcs[place[k]++] = a;
    }
    std::vector<std::pair<std::uint32_t, tarc>>().swap(dedans);

    std::set<std::vector<int>> donnes;
    std::uint32_t partie_lettres = aucun;
    if (lettres != nullptr && lettres->contradictoire && !lettres->cycle.empty()) {
        tcontradiction c{lettres->entrees, etapes_ordre(lettres->cycle)};
        if (c.cycle.front().p < nb) partie_lettres = partie[o.classe(c.cycle.front().p)];
        if (partie_lettres != aucun) {
            donnes.insert(c.entrees);
            r.push_back(std::move(c));
        }
    }
    tmarques numero, temoins, unites;
    numero.dimensionne(nb);
    temoins.dimensionne(nb);
    unites.dimensionne(o.nb_unites());
    tpartie recherche(numero, temoins, unites);
    std::vector<tarc> arcs_partie;
    for (std::uint32_t k = 0; k < classes.size(); ++k) {
        if (k == partie_lettres) continue;
        arcs_partie.assign(arcs.begin() + debut[k], arcs.begin() + debut[k + 1]);
        std::optional<tcontradiction> c = recherche.cherche(arcs_partie, o.membres(classes[k])[0]);
        if (c && donnes.insert(c->entrees).second) r.push_back(std::move(*c));
    }
    return r;
}

// A pair of the order that some links state: two classes (between classes) or two endpoints of
// one class (within it), with how many entries still kept state it, strictly or not, and
// whether something that never goes does.
struct tpaire {
    std::uint32_t de, vers;
    std::uint32_t stricts = 0, faibles = 0;
    bool reste_strict = false, reste = false;
    bool strict_en_tout = false;  // some link states it strictly
    bool presente() const { return reste || stricts + faibles > 0; }
    bool presente_stricte() const { return reste_strict || stricts > 0; }
};

// One statement of a pair by an entry (0 for what never goes), strictly or not.
struct tenonce {
    std::uint32_t de, vers, entree;
    bool strict;
};

// The distinct pairs of the statements by source, then target, and for each statement its pair:
// sorted by target, then stably by source, in time and room of their number.
void paires_de(std::vector<tenonce>& enonces, std::uint32_t n, std::vector<tpaire>& paires,
               std::vector<std::uint32_t>& paire_de) {
    const auto trie = [&](auto cle) {
        std::vector<std::uint32_t> place(n + 1, 0);
        for (const tenonce& e : enonces) ++place[cle(e) + 1];
        cumule(place);
        std::vector<tenonce> tries(enonces.size());
        for (const tenonce& e : enonces) tries[place[cle(e)]++] = e;
        enonces.swap(tries);
    };
    trie([](const tenonce& e) { return e.vers; });
    trie([](const tenonce& e) { return e.de; });
    paires.clear();
    paire_de.resize(enonces.size());
    for (std::size_t i = 0; i < enonces.size(); ++i) {
        const tenonce& e = enonces[i];
        if (paires.empty() || paires.back().de != e.de || paires.back().vers != e.vers)
            paires.push_back({e.de, e.vers});
        tpaire& p = paires.back();
        p.strict_en_tout = p.strict_en_tout || e.strict;
        if (e.entree == 0) {
            p.reste = true;
            p.reste_strict = p.reste_strict || e.strict;
        } else {
            ++(e.strict ? p.stricts : p.faibles);
        }
        paire_de[i] = static_cast<std::uint32_t>(paires.size() - 1);
    }
}

// Each entry's statements, as places of pairs with a bit for strictness.
constexpr std::uint32_t bit_strict = std::uint32_t{1} << 31;

void par_entree(const std::vector<tenonce>& enonces, const std::vector<std::uint32_t>& paire_de, std::uint32_t n,
                std::vector<std::uint32_t>& debut, std::vector<std::uint32_t>& liste) {
    debut.assign(n + 2, 0);
    for (const tenonce& e : enonces) ++debut[e.entree + 1];
    cumule(debut);
    liste.resize(enonces.size());
    std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
    for (std::size_t i = 0; i < enonces.size(); ++i)
        liste[place[enonces[i].entree]++] = paire_de[i] | (enonces[i].strict ? bit_strict : 0);
}

}  // namespace

std::optional<std::vector<int>> entrees_redondantes(const tordre& o, std::uint32_t n) {
    if (o.contradictoire()) return std::nullopt;
    const std::uint32_t nb = o.nb_bornes_ordre(), k = o.nb_classes(), unites = o.nb_unites();
    const std::vector<tlien_ordre>& liens = o.liens();
    const auto entree_de = [&](const tlien_ordre& l) { return l.entree <= n ? l.entree : 0; };

    // The links of each entry, those of none at 0.
    std::vector<std::uint32_t> debut_liens(n + 2, 0), liens_de(liens.size());
    for (const tlien_ordre& l : liens) ++debut_liens[entree_de(l) + 1];
    cumule(debut_liens);
    {
        std::vector<std::uint32_t> place(debut_liens.begin(), debut_liens.end() - 1);
        for (std::uint32_t i = 0; i < liens.size(); ++i) liens_de[place[entree_de(liens[i])]++] = i;
    }

    // The units each entry names, once each; how many entries name each unit; the entries that
    // state "?" between two units, which the order keeps and no other entry says.
    std::vector<std::uint32_t> debut_unites(n + 2, 0), unites_de, usages(unites, 0), vue(unites, aucun);
    std::vector<std::uint8_t> toujours(unites, 0), garde(n + 1, 0);
    for (std::uint32_t e = 0; e <= n; ++e) {
        for (std::uint32_t i = debut_liens[e]; i < debut_liens[e + 1]; ++i) {
            const tlien_ordre& l = liens[liens_de[i]];
            if (!se_pose(l.code) || l.p >= nb || l.q >= nb) continue;
            if (l.code == indetermine && l.p / 2 != l.q / 2) garde[e] = 1;
            for (const std::uint32_t u : {l.p / 2, l.q / 2}) {
                if (vue[u] == e) continue;
                vue[u] = e;
                if (e == 0) {
                    toujours[u] = 1;
                } else {
                    ++usages[u];
                    unites_de.push_back(u);
                }
            }
        }
        debut_unites[e + 1] = static_cast<std::uint32_t>(unites_de.size());
    }
    std::vector<std::uint32_t>().swap(vue);

    // The pairs between classes, each unit's start before its end among them for good, and the
    // pairs of endpoints within one class; a strict link within a class would be a contradiction.
    std::vector<tenonce> entre, dans;
    entre.reserve(unites + liens.size());
    for (std::uint32_t u = 0; u < unites; ++u) entre.push_back({o.classe(2 * u + 1), o.classe(2 * u), 0, true});
    for (const tlien_ordre& l : liens)
        arcs_du_lien(l, nb, [&](std::uint32_t p, std::uint32_t q, std::uint8_t m) {
            const std::uint32_t cp = o.classe(p), cq = o.classe(q);
            if (cp == cq)
                dans.push_back({p, q, entree_de(l), false});
            else
                entre.push_back({cp, cq, entree_de(l), m == m_avant});
        });
    std::vector<tpaire> arcs, paires;
    std::vector<std::uint32_t> paire_de, debut_entre, entre_de, debut_dans, dans_de;
    paires_de(entre, k, arcs, paire_de);
    par_entree(entre, paire_de, n, debut_entre, entre_de);
    std::vector<tenonce>().swap(entre);
    paires_de(dans, nb, paires, paire_de);
    par_entree(dans, paire_de, n, debut_dans, dans_de);
    std::vector<tenonce>().swap(dans);
    std::vector<std::uint32_t>().swap(paire_de);
    // Each endpoint's pairs within its class.
    std::vector<std::uint32_t> debut_paires(nb + 1, 0);
    for (const tpaire& p : paires) ++debut_paires[p.de + 1];
    cumule(debut_paires);

    // Whether a path of two arcs or more joins the ends of each arc between classes, and whether
    // one with a strict step does: the reduction of a graph of two layers, 2c + 1 for class c
    // reached and 2c for c reached through weak steps only. Every arc joins its ends in the
    // first. The second holds only the classes that weak steps lead from or to: from any other,
    // every path starts strictly. There a weak arc joins its ends and a strict one leads to the
    // first layer. All run from a lower class to a higher one, the second layer's vertex below.
    std::vector<std::uint8_t> detour, detour_strict, faible(k, 0);
    {
        for (const tpaire& a : arcs)
            if (!a.strict_en_tout) faible[a.de] = faible[a.vers] = 1;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> deux_couches;
        deux_couches.reserve(2 * arcs.size());
        for (const tpaire& a : arcs) {
            deux_couches.emplace_back(2 * a.de + 1, 2 * a.vers + 1);
            if (faible[a.de]) deux_couches.emplace_back(2 * a.de, 2 * a.vers + (a.strict_en_tout ? 1 : 0));
        }
        std::vector<std::uint8_t> indirects;
        chemins_indirects(2 * k, deux_couches, indirects);
        detour.resize(arcs.size());
        detour_strict.resize(arcs.size());
        std::size_t i = 0;
        for (std::size_t a = 0; a < arcs.size(); ++a) {
            detour[a] = indirects[i++];
            const std::uint8_t par_le_bas = faible[arcs[a].de] ? indirects[i++] : detour[a];
            detour_strict[a] = arcs[a].strict_en_tout ? par_le_bas : 0;
        }
    }

    // Within one class: from x to y along the pairs still stated.
    std::vector<std::uint32_t> marque(nb, 0), a_voir;
    std::uint32_t generation = 0;
    const auto joint_dans = [&](std::uint32_t x, std::uint32_t y) {
        if (++generation == 0) {
            std::fill(marque.begin(), marque.end(), 0);
            generation = 1;
        }
        a_voir.assign(1, x);
        marque[x] = generation;
        while (!a_voir.empty()) {
            const std::uint32_t v = a_voir.back();
            a_voir.pop_back();
            for (std::uint32_t i = debut_paires[v]; i < debut_paires[v + 1]; ++i) {
                const tpaire& p = paires[i];
                if (!p.presente() || marque[p.vers] == generation) continue;
                if (p.vers == y) return true;
                marque[p.vers] = generation;
                a_voir.push_back(p.vers);
            }
        }
        return false;
    };

    const auto retire = [&](std::uint32_t e, int sens) {
        for (std::uint32_t i = debut_entre[e]; i < debut_entre[e + 1]; ++i) {
            tpaire& a = arcs[entre_de[i] & ~bit_strict];
            std::uint32_t& c = (entre_de[i] & bit_strict) != 0 ? a.stricts : a.faibles;
            c = static_cast<std::uint32_t>(static_cast<int>(c) + sens);
        }
        for (std::uint32_t i = debut_dans[e]; i < debut_dans[e + 1]; ++i) {
            tpaire& p = paires[dans_de[i] & ~bit_strict];
            p.faibles = static_cast<std::uint32_t>(static_cast<int>(p.faibles) + sens);
        }
    };
    std::vector<int> retirees;
    for (std::uint32_t e = n; e > 0; --e) {
        if (garde[e]) continue;
        bool seul_usage = false;
        for (std::uint32_t i = debut_unites[e]; i < debut_unites[e + 1] && !seul_usage; ++i)
            seul_usage = !toujours[unites_de[i]] && usages[unites_de[i]] == 1;
        if (seul_usage) continue;
        retire(e, -1);
        bool implique = true;
        // Within a class first: while every class holds together, the classes' order stands.
        for (std::uint32_t i = debut_dans[e]; i < debut_dans[e + 1] && implique; ++i) {
            const tpaire& p = paires[dans_de[i] & ~bit_strict];
            implique = p.presente() || joint_dans(p.de, p.vers);
        }
        // An arc that no other entry kept states as strongly is implied when a path of two arcs
        // or more joins its ends as strongly in the whole model, and so among the entries kept,
        // which order alike. Such a path may go through this entry's other arcs, but each spans
        // less than the arc it stands for: those are implied in turn, down to arcs that others
        // state.
        for (std::uint32_t i = debut_entre[e]; i < debut_entre[e + 1] && implique; ++i) {
            const std::uint32_t a = entre_de[i] & ~bit_strict;
            const bool strict = (entre_de[i] & bit_strict) != 0;
            if (strict ? arcs[a].presente_stricte() : arcs[a].presente()) continue;
            implique = strict ? detour_strict[a] != 0 : detour[a] != 0;
        }
        if (!implique) {
            retire(e, +1);
            continue;
        }
        retirees.push_back(static_cast<int>(e));
        for (std::uint32_t i = debut_unites[e]; i < debut_unites[e + 1]; ++i) --usages[unites_de[i]];
    }
    std::reverse(retirees.begin(), retirees.end());
    return retirees;
}

std::vector<tetape_ordre> etapes_ordre(const std::vector<tetape_cycle>& cycle) {
    std::vector<tetape_ordre> r;
    r.reserve(cycle.size());
    for (const tetape_cycle& e : cycle)
        r.push_back({static_cast<std::uint32_t>(indice_de_borne(e.p)), static_cast<std::uint32_t>(indice_de_borne(e.q)),
                     e.marque, e.entree});
    return r;
}

std::vector<tetape_cycle> etapes_lettres(const std::vector<tetape_ordre>& cycle) {
    std::vector<tetape_cycle> r;
    r.reserve(cycle.size());
    for (const tetape_ordre& e : cycle)
        r.push_back(
            {borne_de_indice(static_cast<int>(e.p)), e.marque, borne_de_indice(static_cast<int>(e.q)), e.entree});
    return r;
}

std::vector<tcontradiction> contradictions(const tordre& ordre, const tdiagnostic* lettres) {
    if (!ordre.contradictoire()) return {};
    return contradictions_de(ordre, lettres);
}

}  // namespace virol

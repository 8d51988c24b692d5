// The graph construction written as plainly as it can be said: searches that remember
// nothing, a reduction and a duplicate removal that start again from the first edge after
// every removal. Slow, and only safe on acyclic graphs; the fast construction is held to it.
#pragma once

#include "engine/grille.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace reference {

// Columns lie S apart, bornes stacked in one vertex lie S / 2 apart, and the vertical search steps
// by S / 10. Every coordinate below derives from it in integer arithmetic, so S has to stay a
// multiple of 10.
constexpr int S = 100;

// All bornes of one vertex hold the same x and y; the S / 2 stacking is not stored but added by
// the geometry functions of sommet.
struct borne {
    int x = 0, y = 0;
    std::string nom;
};

struct sommet {
    // Shared by three passes in turn: the level, then the vertical offset, then the written flag
    // of the status text. In each, -1 means not yet done, so every pass has to leave it at -1 for
    // the next.
    int marque = -1;
    std::vector<borne> bornes;

    std::string noms() const {
        std::string s;
        for (const auto& b : bornes) s += b.nom;
        return s;
    }
    int k() const { return static_cast<int>(bornes.size()); }
    // Needs at least one borne. construit keeps this true by erasing a vertex as soon as its last
    // borne is removed.
    int x() const { return bornes[0].x; }
    int y() const { return bornes[0].y; }
    // Middle of the stack: with y = 100 and two bornes, (200 + 50) / 2 = 125.
    int ym() const { return (2 * y() + (S / 2) * (k() - 1)) / 2; }
    int entree_y() const { return k() == 1 ? y() : ym(); }
    // The frame stops one unit short of half a step, so neighbours never touch: y = 100 gives 51
    // to 149 and y = 200 starts at 151.
    int haut() const { return y() - S / 2 + 1; }
    int bas() const { return y() + (k() - 1) * (S / 2) + S / 2 - 1; }
    int gauche() const { return x() - S / 2 + 1; }
    int droite() const { return x() + S / 2 - 1; }
    // Moves every borne, not just the first, because a restriction may erase bornes[0] and the
    // next one then has to give the same position.
    void deplace(int dx, int dy) {
        for (auto& b : bornes) {
            b.x += dx;
            b.y += dy;
        }
    }
};

struct trait {
    int marque = 0;
    // Non-owning pointers into graphe::sommets: an edge must be removed before either of its
    // vertices is destroyed.
    sommet* depart;
    sommet* arrivee;
    bool large;
};

struct graphe {
    // Cut the whole log in one run of windows, as before each declaration had its own: for
    // declarations of the dialog's shape, both readings must give the same edges.
    bool journal_entier = false;
    // The first layout rule, which left a placed vertex lying strictly inside v's span where it
    // was, drawn over by v; kept to show that only such cases moved.
    bool exception_interieure = false;
    // Held by pointer so that the addresses kept in the edges survive growth and erasure in the
    // vector.
    std::vector<std::unique_ptr<sommet>> sommets;
    std::vector<std::unique_ptr<trait>> traits;
    std::string statut;

    // Looks at the first two characters alone and accepts capitals only, so "b-" is no name.
    static bool est_nom(const std::string& n) {
        return n.size() >= 2 && n[0] >= 'A' && n[0] <= 'Z' && (n[1] == '-' || n[1] == '+');
    }

    // A doubled character is its own relation code, so "<<" gives '<'. Besides these, only "<="
    // and ">=" mean something; a mixed pair such as "<>" comes out blank.
    static virol::code_relation code_de_marque(char a, char b) {
        if (a == b) return static_cast<virol::code_relation>(a);
        if (a == '<' && b == '=') return virol::avant_ou_egal;
        if (a == '>' && b == '=') return virol::apres_ou_egal;
        return virol::blanc_rel;
    }

    // Searches the joined names, where "-B" would also match inside "A-B-". construit passes only
    // two-character names checked by est_nom, so a match starts on a letter.
    sommet* sommet_de(const std::string& nom) {
        for (auto& s : sommets)
            if (s->noms().find(nom) != std::string::npos) return s.get();
        return nullptr;
    }

    // True for a path of one edge or more. No visited vertex is remembered, so the recursion ends
    // only when no cycle can be entered.
    bool atteint(sommet* v, sommet* w) {
        for (auto& t : traits)
            if (t->depart == v && (t->arrivee == w || atteint(t->arrivee, w))) return true;
        return false;
    }

    // The first step must go elsewhere than w, so the direct edge does not count, nor does a
    // parallel copy of it.
    bool chemin_indirect(sommet* v, sommet* w) {
        for (auto& t : traits)
            if (t->depart == v && t->arrivee != w && atteint(t->arrivee, w)) return true;
        return false;
    }

    // One more than the highest level among the vertices that the matrix puts before v, and 1 when
    // there are none. It reads the matrix and not the edges, so an order that no edge carries
    // still separates columns.
    int niveau(sommet* v, const virol::tgrille& m) {
        if (v->marque != -1) return v->marque;
        int l = 1;
        for (auto& u : sommets) {
            // The first borne can stand for the whole vertex because its bornes were grouped as
            // simultaneous.
            const auto c = m.relation(v->bornes[0].nom, u->bornes[0].nom);
            if (c == virol::apres || c == virol::apres_ou_egal) l = std::max(l, 1 + niveau(u.get(), m));
        }
        v->marque = l;
        return l;
    }

    // Drops each edge that a longer path already implies: with A- to B-, B- to C- and A- to C-,
    // the last goes. Parallel edges survive this and are left to retire_doublons.
    void reduit() {
        for (bool enleve = true; enleve;) {
            enleve = false;
            for (std::size_t i = 0; i < traits.size(); ++i)
                if (chemin_indirect(traits[i]->depart, traits[i]->arrivee)) {
                    traits.erase(traits.begin() + static_cast<std::ptrdiff_t>(i));
                    enleve = true;
                    // The erasure shifts the indices and may change the answer for earlier edges,
                    // so the scan starts again from 0.
                    break;
                }
        }
    }

    void retire_doublons() {
        for (bool enleve = true; enleve;) {
            enleve = false;
            // The first r that has a copy is the earliest of its kind, so the q erased lies after
            // it and the earliest edge keeps its place in the list. Edges that differ in large are
            // not copies: "<<" and "<=" between the same vertices both stay.
            for (std::size_t r = 0; r < traits.size() && !enleve; ++r)
                for (std::size_t q = 0; q < traits.size(); ++q)
                    if (q != r && traits[q]->depart == traits[r]->depart && traits[q]->arrivee == traits[r]->arrivee &&
                        traits[q]->large == traits[r]->large) {
                        traits.erase(traits.begin() + static_cast<std::ptrdiff_t>(q));
                        enleve = true;
                        break;
                    }
        }
    }

    // Gives the offset to add to v's y, placing the predecessors first by recursion. The result
    // depends on the order of calls, since v has to avoid whatever is already placed.
    int decalage(sommet* v) {
        if (v->marque != -1) return v->marque;
        int lo = 1000000, hi = -1000000, n = 0;
        for (std::size_t i = 0; i < traits.size(); ++i)
            if (traits[i]->arrivee == v) {
                sommet* p = traits[i]->depart;
                const int d = decalage(p) + p->entree_y();
                ++n;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
        const int c = v->entree_y();
        // Centres v halfway between its highest and lowest predecessor: middles at 50 and 150 put
        // it at 100. A vertex without predecessors aims for S / 2.
        v->marque = n == 0 ? S / 2 - c : (lo + hi) / 2 - c;
        // Under the first rule a move can bring v onto a vertex it had passed over, so the passes
        // repeat until one moves nothing.
        for (bool bouge = true; bouge;) {
            bouge = false;
            for (auto& j : sommets) {
                if (j.get() == v || j->marque == -1) continue;
                if (v->gauche() > j->droite() || v->droite() < j->gauche()) continue;
                const int at = j->haut() + j->marque, ab = j->bas() + j->marque;
                int bt = v->haut() + v->marque, bb = v->bas() + v->marque;
                // The current rule pushes v down until its top is below j's bottom, even if v
                // started wholly above j. With j spanning 1 to 99 and v's top at 1, ten steps
                // bring the top to 101.
                while (exception_interieure ? (at <= bt && bt <= ab) || (bt <= at && bb <= ab) : bt <= ab) {
                    v->marque += S / 10;
                    bt += S / 10;
                    bb += S / 10;
                    bouge = true;
                }
            }
        }
        return v->marque;
    }

    std::string decrit(sommet* v) {
        // A vertex already written is only named, so its outgoing links are not repeated.
        if (v->marque != -1) return v->bornes[0].nom;
        std::string s;
        for (int i = 0; i < v->k(); ++i) s += (i ? "==" : "") + v->bornes[static_cast<std::size_t>(i)].nom;
        bool premier = true;
        for (std::size_t i = 0; i < traits.size(); ++i) {
            trait* e = traits[i].get();
            if (e->depart != v || e->marque != -1) continue;
            // Marked before the recursion, so that an edge is written once.
            e->marque = 0;
            const std::string t = decrit(e->arrivee);
            // The first edge continues the chain; each further one opens a new chain from the last
            // name, as in "A-<<B-  A-<=B-".
            if (!premier) s += "  " + v->bornes.back().nom;
            s += e->large ? "<=" : "<<";
            s += t;
            premier = false;
        }
        v->marque = 0;
        return s;
    }

    // Appends to sommets and traits without clearing them, so one graphe serves for one
    // construction. The order of the steps matters: levels before edges, reduction before and
    // after the restrictions, and placement before the text, which reads columns from x.
    void construit(const virol::tgrille& m) {
        // Vertices.
        for (int e = 0; e < virol::nb_elements; ++e) {
            if (!m.utilise(e)) continue;
            for (const char sg : {'-', '+'}) {
                const std::string nom{static_cast<char>('A' + e), sg};
                sommet* groupe = nullptr;
                // The first vertex holding a simultaneous borne takes the new one; otherwise the
                // name opens its own. List order therefore follows the letters, with '-' before
                // '+'.
                for (auto& s : sommets) {
                    for (auto& b : s->bornes)
                        if (!groupe && m.relation(nom, b.nom) == virol::simultane) groupe = s.get();
                    if (groupe) break;
                }
                if (groupe) {
                    groupe->bornes.push_back({0, 0, nom});
                } else {
                    auto s = std::make_unique<sommet>();
                    s->bornes.push_back({0, 0, nom});
                    sommets.push_back(std::move(s));
                }
            }
        }
        // Levels and columns.
        for (auto& s : sommets) s->marque = niveau(s.get(), m);
        // A separate loop, since niveau uses the marks of other vertices as its memory. They go
        // back to -1 here, or decalage would take a level for an offset.
        for (auto& s : sommets) {
            s->deplace(s->marque * S, 0);
            s->marque = -1;
        }
        // Edges: forward links of each declaration of the log, each cut on its own windows,
        // from the earlier endpoint's vertex to the later one's. No separator precedes a
        // declaration while the log is empty, so one that starts where the next one does is empty.
        std::vector<std::size_t> debuts = m.debuts_declarations();
        // With a single start left, the window run below goes on to the end of the log.
        if (journal_entier && !debuts.empty()) debuts.resize(1);
        for (std::size_t i = 0; i < debuts.size(); ++i) {
            // The next start minus the two characters of separator. The equal-start case comes
            // first because subtracting 2 there would put the end before the start.
            const std::size_t fin = i + 1 == debuts.size()       ? m.declarations().size()
                                    : debuts[i + 1] == debuts[i] ? debuts[i]
                                                                 : debuts[i + 1] - 2;
            std::string log = m.declarations().substr(debuts[i], fin - debuts[i]);
            // A window is name, mark, name: six characters, advanced by four so that the second
            // name opens the next one. "A-<<B-<<A+" reads as A-<<B- then B-<<A+, and a remainder
            // under six characters is dropped.
            while (log.size() >= 6) {
                std::string p = log.substr(0, 2), q = log.substr(4, 2);
                const auto c = code_de_marque(log[2], log[3]);
                log.erase(0, 4);
                if (c == virol::apres || c == virol::apres_ou_egal)
                    std::swap(p, q);
                else if (c != virol::avant && c != virol::avant_ou_egal)
                    continue;
                if (!est_nom(p) || !est_nom(q)) continue;
                // The final matrix has the last word: a link that a later declaration erased or
                // turned round gives no edge.
                const auto r = m.relation(p, q);
                if (r != virol::avant && r != virol::avant_ou_egal) continue;
                sommet* d = sommet_de(p);
                sommet* a = sommet_de(q);
                if (!d || !a) continue;
                // Strictness comes from the mark as written, not from the matrix, so "A-<<B-" and
                // "A-<=B-" give two different edges.
                traits.push_back(
                    std::make_unique<trait>(trait{0, d, a, c == virol::avant_ou_egal || c == virol::apres_ou_egal}));
            }
        }
        reduit();
        retire_doublons();
        // Restricted elements.
        for (int e = 0; e < virol::nb_elements; ++e) {
            if (!m.restreint(e)) continue;
            for (const char sg : {'-', '+'}) {
                const std::string nom{static_cast<char>('A' + e), sg};
                for (std::size_t j = 0; j < sommets.size(); ++j) {
                    sommet* J = sommets[j].get();
                    auto it =
                        std::find_if(J->bornes.begin(), J->bornes.end(), [&](const borne& b) { return b.nom == nom; });
                    if (it == J->bornes.end()) continue;
                    J->bornes.erase(it);
                    if (J->bornes.empty()) {
                        // The vertex has lost its last borne, so each incoming edge is joined to
                        // each outgoing one. The result is non-strict only if both are: "<=" then
                        // "<=" gives "<=", while "<<" then "<=" gives "<<".
                        std::vector<trait*> o, i;
                        for (auto& t : traits) {
                            if (t->depart == J) o.push_back(t.get());
                            if (t->arrivee == J) i.push_back(t.get());
                        }
                        std::vector<std::unique_ptr<trait>> neufs;
                        for (trait* to : o)
                            for (trait* ti : i)
                                neufs.push_back(
                                    std::make_unique<trait>(trait{0, ti->depart, to->arrivee, to->large && ti->large}));
                        for (auto& t : neufs) traits.push_back(std::move(t));
                        // The edges touching J go first, as they point to a vertex that the next
                        // statement destroys.
                        std::erase_if(
                            traits, [&](const std::unique_ptr<trait>& t) { return t->depart == J || t->arrivee == J; });
                        sommets.erase(sommets.begin() + static_cast<std::ptrdiff_t>(j));
                    }
                    // A name stands in one vertex only, and leaving here also avoids going on with
                    // indices shifted by the erasure.
                    break;
                }
            }
        }
        // Joined edges may be implied by a path or repeat an existing edge, so both clean-ups run
        // again.
        reduit();
        retire_doublons();
        // Vertical placement.
        for (auto& s : sommets) s->marque = decalage(s.get());
        int mm = 0;
        for (auto& s : sommets) {
            // The smallest offset ends at y = S: offsets 50 and 150 give mm = -50, and the
            // vertices land at 100 and 200.
            mm = std::min(mm, s->marque - S);
            s->deplace(0, s->marque);
            s->marque = -1;
        }
        if (mm != 0)
            for (auto& s : sommets) s->deplace(0, -mm);
        // Status text.
        for (auto& t : traits) t->marque = -1;
        statut.clear();
        int lmax = 0;
        for (auto& s : sommets) lmax = std::max(lmax, s->x() / S);
        // Goes column by column from the left, in list order within a column. A vertex already
        // reached through an earlier chain is skipped; the others start a new chain after two
        // spaces.
        for (int l = 1; l <= lmax; ++l)
            for (auto& s : sommets)
                if (s->marque == -1 && s->x() / S == l) {
                    if (!statut.empty()) statut += "  ";
                    statut += decrit(s.get());
                }
    }
};

}  // namespace reference

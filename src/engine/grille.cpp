#include "engine/grille.h"

namespace virol {

namespace {

// Small ranks for the codes that propagate; 0 for blank, undetermined and anything else.
enum rang : std::uint8_t { r_aucun, r_avant, r_simultane, r_apres, r_avant_ou_egal, r_apres_ou_egal };

constexpr std::array<std::uint8_t, 256> rangs = [] {
    std::array<std::uint8_t, 256> r{};
    r[avant] = r_avant;
    r[simultane] = r_simultane;
    r[apres] = r_apres;
    r[avant_ou_egal] = r_avant_ou_egal;
    r[apres_ou_egal] = r_apres_ou_egal;
    return r;
}();

constexpr code_relation rien = 0;
constexpr code_relation A = avant, S = simultane, P = apres, AE = avant_ou_egal, PE = apres_ou_egal;

// [rank of c][rank of s]: what pass 1 poses from k to Q when s = (k, P), for P c Q.
// The simultaneous row's "=" column also needs k != Q, checked where it is read.
constexpr code_relation passe1[6][6] = {
    //          -     <     =     >     <=    >=
    /* -  */ {rien, rien, rien, rien, rien, rien},
    /* <  */ {rien, A,    A,    rien, A,    rien},
    /* =  */ {rien, A,    S,    P,    AE,   PE},
    /* >  */ {rien, rien, P,    P,    rien, P},
    /* <= */ {rien, A,    AE,   rien, AE,   rien},
    /* >= */ {rien, rien, PE,   P,    rien, PE},
};

// [rank of c][rank of s]: what pass 2 poses from k to P when s = (k, Q), for P c Q.
constexpr code_relation passe2[6][6] = {
    //          -     <     =     >     <=    >=
    /* -  */ {rien, rien, rien, rien, rien, rien},
    /* <  */ {rien, rien, P,    P,    rien, P},
    /* =  */ {rien, A,    S,    P,    AE,   PE},
    /* >  */ {rien, A,    A,    rien, A,    rien},
    /* <= */ {rien, rien, PE,   P,    rien, PE},
    /* >= */ {rien, A,    AE,   rien, AE,   rien},
};

bool se_pose(code_relation c) {
    return rangs[c] != r_aucun || c == indetermine;
}

enum etape : std::uint8_t { e_converse, e_passe1, e_passe2 };

}  // namespace

tgrille::tgrille() {
    pile_.reserve(256);
    initialise();
}

void tgrille::initialise() {
    cases_.fill(blanc_rel);
    conflits_en_cours_ = 0;
    interrompue_ = false;
    for (int x = 0; x < nb_elements; ++x) pose_racine(2 * x + 1, 2 * x, avant);
    utilise_.fill(0);
    restreint_.fill(0);
    declarations_.clear();
    conflits_.clear();
}

void tgrille::declare(std::string_view declaration) {
    if (!declarations_.empty()) declarations_ += "  ";
    declarations_ += declaration;
    conflits_en_cours_ = 0;
    interrompue_ = false;
    for (const triplet_declaration& t : decoupe(declaration)) {
        if (interrompue_) break;
        if (!se_pose(t.code) || !est_borne(t.p) || !est_borne(t.q)) continue;
        pose_racine(indice_de_borne(t.p), indice_de_borne(t.q), t.code);
    }
}

code_relation tgrille::relation(std::string_view p, std::string_view q) const {
    if (!est_borne(p) || !est_borne(q)) return blanc_rel;
    return case_(indice_de_borne(p), indice_de_borne(q));
}

void tgrille::pose_relation(std::string_view p, std::string_view q, code_relation c) {
    conflits_en_cours_ = 0;
    interrompue_ = false;
    if (!se_pose(c) || !est_borne(p) || !est_borne(q)) return;
    pose_racine(indice_de_borne(p), indice_de_borne(q), c);
}

void tgrille::pose_racine(int p, int q, code_relation c) {
    if (interrompue_) return;
    pose(p, q, c);
    propage();
}

// Everything of pose_relation up to the write of the cell; the rest is left on the stack.
void tgrille::pose(int p, int q, code_relation c) {
    if (!se_pose(c)) return;
    utilise_[static_cast<std::size_t>(p / 2)] = 1;
    utilise_[static_cast<std::size_t>(q / 2)] = 1;
    if (p / 2 == q / 2) {
        if (p == q) return;
        // An element's start is before its end, whatever was declared.
        c = p % 2 == 1 ? avant : apres;
    }
    const code_relation prev = case_(p, q);
    if (prev == c) return;
    // The strict relation already implies the weak one arriving.
    if ((c == avant_ou_egal && prev == avant) || (c == apres_ou_egal && prev == apres)) return;
    if (prev != blanc_rel && prev != indetermine && c != indetermine) {
        note_conflit(p, q, c, prev);
        if (interrompue_) {
            pile_.clear();
            return;
        }
    }
    case_mut(p, q) = c;
    pile_.push_back({static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q), c, e_converse, 0});
}

// Runs the stacked work depth first, in the order of the nested calls it stands for:
// the converse cell with its whole propagation, then pass 1, then pass 2, each pass
// re-reading the matrix at every k since the nested poses change it.
void tgrille::propage() {
    while (!pile_.empty()) {
        tcadre& f = pile_.back();
        const int p = f.p, q = f.q;
        const code_relation c = f.c;
        switch (f.etape) {
        case e_converse:
            f.etape = e_passe1;
            f.k = 0;
            if (case_(q, p) == blanc_rel) pose(q, p, converse(c));
            break;
        case e_passe1: {
            if (f.k == nb_bornes) {
                f.etape = e_passe2;
                f.k = 0;
                break;
            }
            const int k = f.k++;
            const code_relation s = case_(k, p);
            if (c == simultane && s == simultane && k == q) break;
            const code_relation d = passe1[rangs[c]][rangs[s]];
            if (d != rien) pose(k, q, d);
            break;
        }
        case e_passe2: {
            if (f.k == nb_bornes) {
                pile_.pop_back();
                break;
            }
            const int k = f.k++;
            const code_relation s = case_(k, q);
            if (c == simultane && s == simultane && k == p) break;
            const code_relation d = passe2[rangs[c]][rangs[s]];
            if (d != rien) pose(k, p, d);
            break;
        }
        }
    }
}

void tgrille::note_conflit(int p, int q, code_relation nouveau, code_relation precedent) {
    conflits_ += borne_de_indice(p);
    conflits_ += borne_de_indice(q);
    conflits_ += static_cast<char>(nouveau);
    conflits_ += static_cast<char>(precedent);
    if (++conflits_en_cours_ >= max_conflits_par_declaration) interrompue_ = true;
}

}  // namespace virol

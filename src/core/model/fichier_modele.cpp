#include "model/fichier_modele.h"

#include "platform/fichier_ini.h"
#include "platform/raison_systeme.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

namespace virol {

namespace {

constexpr const char* section_modele = "Modele";
constexpr const char* section_elements = "Elements";

constexpr std::string_view marque_utf8 = "\xef\xbb\xbf";

// A model of some 12,000 entries; the buffer of a larger file is given back once it is read.
constexpr std::size_t tampon_garde = 1u << 20;

std::string cle(std::size_t n, const char* suffixe) { return "Patron " + std::to_string(n) + suffixe; }

bool commence_par_marque(std::string_view octets) { return octets.substr(0, marque_utf8.size()) == marque_utf8; }

// Lines break at CR and LF, and the INI layer trims the ends of a value.
std::string comme_relu(std::string_view v) {
    std::string r(v);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
    while (!r.empty() && blanc(r.back())) r.pop_back();
    std::size_t debut = 0;
    while (debut < r.size() && blanc(r[debut])) ++debut;
    return r.substr(debut);
}

bool meme_lettre(char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; }

// prefixe in lower case; the file's own spelling is tried first, the case-blind compare after.
bool commence_par(std::string_view s, std::string_view prefixe, std::string_view ecrit) {
    if (s.size() < prefixe.size()) return false;
    std::size_t i = 0;
    while (i < ecrit.size() && s[i] == ecrit[i]) ++i;
    if (i == ecrit.size()) return true;
    for (; i < prefixe.size(); ++i)
        if (!meme_lettre(s[i], prefixe[i])) return false;
    return true;
}

// The n and the key (0 numero, 1 libelles, 2 valeur) of a key K(n, suffix), compared as the INI
// layer compares names: without regard to case, n written in decimal without leading zeros.
bool cle_d_entree(std::string_view cle, std::size_t& n, int& quelle) {
    if (!commence_par(cle, "patron ", "Patron ")) return false;
    cle.remove_prefix(7);
    std::size_t chiffres = 0;
    n = 0;
    while (chiffres < cle.size() && cle[chiffres] >= '0' && cle[chiffres] <= '9') {
        // Past 18 digits no file is long enough to reach the entry.
        if (chiffres == 18) return false;
        n = n * 10 + static_cast<std::size_t>(cle[chiffres] - '0');
        ++chiffres;
    }
    if (chiffres == 0 || (chiffres > 1 && cle[0] == '0')) return false;
    cle.remove_prefix(chiffres);
    static constexpr std::string_view suffixes[] = {" numero", " libelles", " valeur"};
    for (int i = 0; i < 3; ++i)
        if (cle.size() == suffixes[i].size() && commence_par(cle, suffixes[i], suffixes[i])) {
            quelle = i;
            return true;
        }
    return false;
}

// A numero's value; -1 ends the entries, and so does anything that is no integer.
std::int32_t numero_de(std::string_view v) {
    // Up to nine plain digits, as a save writes them, need no call; the rest goes the INI way.
    std::int32_t n = 0;
    std::size_t i = 0;
    while (i < v.size() && i < 9 && v[i] >= '0' && v[i] <= '9') n = n * 10 + (v[i++] - '0');
    if (i == v.size() && i > 0) return n;
    return ini::entier(v).value_or(-1);
}

// Where the header of the first section "Modele" starts, or npos. The lines before it cannot
// change the entries.
std::size_t debut_section_modele(std::string_view octets) {
    tlignes lignes(octets);
    std::string_view texte, fin;
    while (lignes.suivante(texte, fin)) {
        // Only a line that starts with "[" or a blank can open a section.
        if (texte.empty() || (texte.front() != '[' && texte.front() != ' ' && texte.front() != '\t')) continue;
        if (const auto nom = ini::nom_de_section(texte); nom && ini::meme_nom(*nom, section_modele))
            return static_cast<std::size_t>(texte.data() - octets.data());
    }
    return std::string_view::npos;
}

// The entries of the section whose header starts at debut, in one pass over its lines, each
// key's first line kept.
std::vector<tentree_modele> lit_par_les_cles(std::string_view octets, std::size_t debut) {
    // A null view for a key not seen. Entry n needs the numero lines of entries 0 to n, at least
    // 17 bytes each, so a larger n can never be reached and is not given room.
    const std::size_t n_max = octets.size() / 17 + 1;
    std::vector<std::array<std::string_view, 3>> table;
    parcourt_section(octets.substr(debut), section_modele, [&](std::string_view cle, std::string_view valeur) {
        std::size_t n;
        int quelle;
        if (!cle_d_entree(cle, n, quelle) || n >= n_max) return;
        if (n >= table.size()) table.resize(std::max(n + 1, 2 * table.size()));
        std::string_view& place = table[n][static_cast<std::size_t>(quelle)];
        if (!place.data()) place = valeur;
    });
    std::vector<tentree_modele> entrees;
    entrees.reserve(table.size());
    for (const auto& t : table) {
        const std::int32_t numero = t[0].data() ? numero_de(t[0]) : -1;
        if (numero == -1) break;
        tentree_modele e;
        e.patron.numero = numero;
        e.patron.libelles = t[1].substr(0, 4);
        e.valeur = t[2];
        entrees.push_back(std::move(e));
    }
    return entrees;
}

// The eight bytes at c as one word, in memory order.
std::uint64_t mot(const char* c) {
    std::uint64_t v;
    std::memcpy(&v, c, 8);
    return v;
}

// The first "\r" or "\n" from c on, or fin. Values are short: eight bytes at a time.
inline const char* fin_de_ligne(const char* c, const char* fin) {
    constexpr std::uint64_t uns = 0x0101010101010101ull, hauts = 0x8080808080808080ull;
    const auto zero = [](std::uint64_t v) { return (v - uns) & ~v & hauts; };
    for (; fin - c >= 8; c += 8) {
        std::uint64_t v = mot(c);
        if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap64(v);
        // The lowest byte flagged is always a true one.
        if (const std::uint64_t m = zero(v ^ (uns * '\n')) | zero(v ^ (uns * '\r'))) return c + std::countr_zero(m) / 8;
    }
    while (c < fin && *c != '\n' && *c != '\r') ++c;
    return c;
}

// Past the break at c, as tlignes splits lines.
const char* apres_saut(const char* c, const char* fin) {
    if (c == fin) return c;
    return *c == '\r' && fin - c >= 2 && c[1] == '\n' ? c + 2 : c + 1;
}

// The entries of a section laid out as a save writes it, with no key looked up: from the header
// at debut, the lines "Patron n numero=", "Patron n libelles=" and "Patron n valeur=" for
// n = 0, 1, ... in turn, up to the end of the text or of the section. Each key is met here
// before any other line of its own, so it is the key's first line. Nothing at the first line
// that is otherwise: the reading by the keys then decides.
std::optional<std::vector<tentree_modele>> entrees_comme_enregistrees(std::string_view octets, std::size_t debut) {
    const char* const fin = octets.data() + octets.size();
    const char* c = apres_saut(fin_de_ligne(octets.data() + debut, fin), fin);
    std::vector<tentree_modele> entrees;
    // n as the keys write it (it stays below the number of lines), "Patron " and its first digit
    // in one word
    std::array<char, 20> chiffres{'0'};
    std::size_t nb_chiffres = 1;
    std::uint64_t tete = mot("Patron 0");
    // At the start of a line: past the key of entry n and its "=" when the line starts with them.
    // Every suffix has eight bytes or more.
    const auto passe_cle = [&](std::string_view suffixe) {
        const std::size_t taille = 7 + nb_chiffres + suffixe.size();
        if (static_cast<std::size_t>(fin - c) < taille || mot(c) != tete) return false;
        // A few bytes each: a call would cost more than the compare.
        for (std::size_t i = 1; i < nb_chiffres; ++i)
            if (c[7 + i] != chiffres[i]) return false;
        const char* const s = c + 7 + nb_chiffres;
        if (mot(s) != mot(suffixe.data())) return false;
        for (std::size_t i = 8; i < suffixe.size(); ++i)
            if (s[i] != suffixe[i]) return false;
        c += taille;
        return true;
    };
    // The rest of the line, its blanks at the ends aside; c goes to the next line.
    const auto valeur = [&] {
        const char* const d = c;
        c = fin_de_ligne(c, fin);
        const std::string_view v(d, static_cast<std::size_t>(c - d));
        c = apres_saut(c, fin);
        const auto blanc = [](char b) { return b == ' ' || b == '\t'; };
        return !v.empty() && (blanc(v.front()) || blanc(v.back())) ? ini::rogne(v) : v;
    };
    for (;;) {
        if (!passe_cle(" numero=")) break;
        const std::int32_t numero = numero_de(valeur());
        // The entries end here, whatever follows.
        if (numero == -1) return entrees;
        // A line missing is one the section may still hold further on, unless it ends there.
        std::string_view libelles, texte;
        bool entiere = passe_cle(" libelles=");
        if (entiere) libelles = valeur();
        entiere = entiere && passe_cle(" valeur=");
        if (entiere) texte = valeur();
        // Some 80 bytes an entry as saved; fewer is no loss.
        if (entrees.empty()) entrees.reserve(static_cast<std::size_t>(fin - c) / 64 + 1);
        entrees.push_back(tentree_modele{std::string(texte), tpatron{numero, std::string(libelles.substr(0, 4))}});
        if (!entiere) break;
        // n + 1
        std::size_t i = nb_chiffres;
        while (i > 0 && chiffres[i - 1] == '9') chiffres[--i] = '0';
        if (i > 0) {
            ++chiffres[i - 1];
        } else {
            chiffres[0] = '1';
            chiffres[nb_chiffres++] = '0';
        }
        std::memcpy(reinterpret_cast<char*>(&tete) + 7, chiffres.data(), 1);
    }
    // The end of the text or of the section ends the entries.
    if (c == fin || ini::nom_de_section({c, static_cast<std::size_t>(fin_de_ligne(c, fin) - c)})) return entrees;
    return std::nullopt;
}

}  // namespace

std::vector<tentree_modele> entrees_du_texte(std::string_view octets) {
    // An editor's UTF-8 mark before the first section would hide it.
    if (commence_par_marque(octets)) octets.remove_prefix(marque_utf8.size());
    const std::size_t debut = debut_section_modele(octets);
    if (debut == std::string_view::npos) return {};
    if (auto entrees = entrees_comme_enregistrees(octets, debut)) return std::move(*entrees);
    return lit_par_les_cles(octets, debut);
}

std::vector<tentree_modele> entrees_par_les_cles(std::string_view octets) {
    if (commence_par_marque(octets)) octets.remove_prefix(marque_utf8.size());
    const std::size_t debut = debut_section_modele(octets);
    if (debut == std::string_view::npos) return {};
    return lit_par_les_cles(octets, debut);
}

namespace {

// What we are about to write gives these entries back once read.
bool se_relit(std::string_view octets, const std::vector<tentree_modele>& entrees) {
    const std::vector<tentree_modele> relues = entrees_du_texte(octets);
    if (relues.size() != entrees.size()) return false;
    for (std::size_t i = 0; i < entrees.size(); ++i)
        if (relues[i].patron.numero != entrees[i].patron.numero ||
            relues[i].patron.libelles != comme_relu(entrees[i].patron.libelles).substr(0, 4) ||
            relues[i].valeur != comme_relu(entrees[i].valeur))
            return false;
    return true;
}

// The old file's bytes without its sections "Modele" and "Preferences" (and "Elements" when
// there are names to write), then the model's section and the names, in one pass: a hostile file of millions of
// sections costs what reading it costs. Lines keep their breaks; new lines take the file's first break ("\r\n" when it
// has none), and so does a last line without one once others follow it.
std::string texte_enregistre(std::string_view ancien, const std::vector<tentree_modele>& entrees,
                             const tnoms_elements* noms) {
    const bool marque = commence_par_marque(ancien);
    if (marque) ancien.remove_prefix(marque_utf8.size());
    std::string_view fin_defaut = "\r\n";
    {
        tlignes lignes(ancien);
        std::string_view texte, fin;
        while (lignes.suivante(texte, fin))
            if (!fin.empty()) {
                fin_defaut = fin;
                break;
            }
    }
    std::size_t taille = ancien.size() + marque_utf8.size() + 16;
    for (const tentree_modele& e : entrees) taille += e.valeur.size() + e.patron.libelles.size() + 96;
    std::string r;
    r.reserve(taille);
    if (marque) r += marque_utf8;
    std::string_view fin_precedente;
    bool une_ligne = false;
    const auto ajoute = [&](std::string_view texte, std::string_view fin) {
        if (une_ligne) r += fin_precedente.empty() ? fin_defaut : fin_precedente;
        r += texte;
        fin_precedente = fin;
        une_ligne = true;
    };
    tlignes lignes(ancien);
    std::string_view texte, fin;
    bool garde = true;
    while (lignes.suivante(texte, fin)) {
        if (const auto nom = ini::nom_de_section(texte))
            garde = !ini::meme_nom(*nom, section_modele) && !ini::meme_nom(*nom, "Preferences") &&
                    !(noms && ini::meme_nom(*nom, section_elements));
        if (garde) ajoute(texte, fin);
    }
    if (!entrees.empty()) {
        ajoute("[" + std::string(section_modele) + "]", fin_defaut);
        const auto une_ligne_de = [](std::string_view v) {
            std::string l(v);
            for (char& c : l)
                if (c == '\r' || c == '\n') c = ' ';
            return l;
        };
        for (std::size_t n = 0; n < entrees.size(); ++n) {
            const tentree_modele& e = entrees[n];
            ajoute(cle(n, " numero") + "=" + std::to_string(e.patron.numero), fin_defaut);
            ajoute(cle(n, " libelles") + "=" + une_ligne_de(e.patron.libelles), fin_defaut);
            ajoute(cle(n, " valeur") + "=" + une_ligne_de(e.valeur), fin_defaut);
        }
    }
    if (noms) {
        bool entete = false;
        for (std::size_t e = 0; e < noms->size() && e < nb_elements; ++e) {
            const std::string nom = nom_propre((*noms)[e]);
            if (nom.empty()) continue;
            if (!entete) ajoute("[" + std::string(section_elements) + "]", fin_defaut);
            entete = true;
            ajoute(std::string(1, static_cast<char>('A' + e)) + "=" + nom, fin_defaut);
        }
    }
    if (une_ligne) r += fin_precedente;
    return r;
}

// The section is ours and small: its header is looked for line by line only where a '[' starts
// one, so that the reading of a large model does not walk its lines twice.
void lit_noms(std::string_view octets, tnoms_elements& noms) {
    noms.assign(nb_elements, {});
    if (commence_par_marque(octets)) octets.remove_prefix(marque_utf8.size());
    for (std::size_t i = octets.find('['); i != std::string_view::npos; i = octets.find('[', i + 1)) {
        std::size_t debut = i;
        while (debut > 0 && (octets[debut - 1] == ' ' || octets[debut - 1] == '\t')) --debut;
        if (debut > 0 && octets[debut - 1] != '\n' && octets[debut - 1] != '\r') continue;
        std::size_t fin = i;
        while (fin < octets.size() && octets[fin] != '\n' && octets[fin] != '\r') ++fin;
        const auto nom = ini::nom_de_section(octets.substr(debut, fin - debut));
        if (!nom || !ini::meme_nom(*nom, section_elements)) continue;
        parcourt_section(octets.substr(debut), section_elements, [&](std::string_view cle, std::string_view valeur) {
            if (cle.size() != 1) return;
            const char l = cle[0] >= 'a' && cle[0] <= 'z' ? static_cast<char>(cle[0] - 'a' + 'A') : cle[0];
            if (l < 'A' || l > 'Z') return;
            std::string& place = noms[static_cast<std::size_t>(l - 'A')];
            if (place.empty()) place = nom_propre(valeur);
        });
        break;
    }
}

}  // namespace

std::string octets_modele(const std::vector<tentree_modele>& entrees, const tnoms_elements& noms) {
    if (noms.size() > nb_elements) throw std::invalid_argument(std::string(raison_modele_general));
    return texte_enregistre({}, entrees, &noms);
}

// Each line as texte_enregistre writes it to a new file, its "\r\n" included.
ttaille_modele::ttaille_modele(const tnoms_elements& noms) {
    for (std::size_t e = 0; e < noms.size() && e < nb_elements; ++e) {
        const std::size_t n = nom_propre(noms[e]).size();
        if (n > 0) noms_ += 4 + n;  // "A=" and the name
    }
    if (noms_ > 0) noms_ += std::string_view("[Elements]\r\n").size();
}

void ttaille_modele::ajoute(const tentree_modele& e) {
    std::size_t chiffres = 1;
    for (std::size_t n = nombre_; n >= 10; n /= 10) ++chiffres;
    entrees_ += 3 * (std::string_view("Patron ").size() + chiffres) +
                std::string_view(" numero=\r\n libelles=\r\n valeur=\r\n").size() +
                std::to_string(e.patron.numero).size() + e.patron.libelles.size() + e.valeur.size();
    ++nombre_;
}

std::size_t ttaille_modele::octets() const {
    return noms_ + (nombre_ > 0 ? std::string_view("[Modele]\r\n").size() + entrees_ : 0);
}

techec_ecriture::techec_ecriture(const std::string& chemin, const std::string& raison)
    : std::runtime_error("Impossible d'écrire dans " + chemin + (raison.empty() ? "" : " : " + raison)),
      chemin_(chemin) {}

techec_lecture::techec_lecture(const std::string& chemin, const std::string& raison, const std::string& cause)
    : std::runtime_error("Impossible de lire " + chemin + (raison.empty() ? "" : " : " + raison)), chemin_(chemin),
      cause_(cause.empty() ? raison : cause) {}

tversion_fichier enregistre_modele(const std::string& chemin, const std::vector<tentree_modele>& entrees,
                                   const tnoms_elements* noms) {
    // Its letters' file would say something else: nothing is written.
    if (noms && noms->size() > nb_elements) throw techec_ecriture(chemin, std::string(raison_modele_general));
    try {
        // Read from the very file the save then writes: names swapped meanwhile cannot mix two
        // files. Other sections must survive the save, so a file we cannot read is one we
        // cannot write.
        tcible_ecriture cible(chemin);
        std::string ancien = cible.contenu(taille_fichier_maximale);
        // Kept around our section, the bytes of a file that is no text would make one nobody can
        // open: the user agreed to overwrite it, so it is replaced whole.
        if (ancien.find('\0') != std::string::npos) ancien.clear();
        const std::string octets = texte_enregistre(ancien, entrees, noms);
        // A file we could not open again is no save.
        if (octets.size() > taille_fichier_maximale)
            throw techec_ecriture(chemin, "le fichier dépasserait la taille d'un modèle");
        if (!se_relit(octets, entrees)) throw techec_ecriture(chemin, "le fichier écrit ne se relirait pas");
        return cible.ecrit(octets).version;
    } catch (const terreur_systeme_ecriture& e) {
        std::string raison = raison_en_francais(e.code());
        if (e.code() == std::errc::file_too_large) raison = "fichier trop volumineux";
        if (!e.precision().empty()) raison += " (" + e.precision() + ")";
        if (!e.copie_gardee().empty()) raison += " ; l'ancien contenu est gardé dans " + e.copie_gardee();
        throw techec_ecriture(chemin, raison);
    } catch (const std::system_error& e) {
        throw techec_ecriture(chemin, raison_en_francais(e.code()));
    }
}

std::vector<tentree_modele> charge_modele(const std::string& chemin, tnoms_elements* noms, tversion_fichier* version) {
    // The bytes are read into one buffer per thread, kept for the next file unless it grew large.
    thread_local std::string octets;
    struct tliberation {
        ~tliberation() {
            if (octets.capacity() > tampon_garde) std::string().swap(octets);
        }
    } liberation;
    try {
        if (!lit_fichier(chemin, octets, version)) return {};
    } catch (const std::system_error& e) {
        const bool trop_grand = e.code() == std::errc::file_too_large;
        throw techec_lecture(chemin, trop_grand ? "fichier trop volumineux" : "", raison_systeme(e.code().value()));
    }
    // A text file has no NUL byte: this is some other kind of file (or UTF-16), not a model.
    if (octets.find('\0') != std::string::npos) throw techec_lecture(chemin, "ce n'est pas un fichier texte");
    if (noms) lit_noms(octets, *noms);
    return entrees_du_texte(octets);
}

}  // namespace virol

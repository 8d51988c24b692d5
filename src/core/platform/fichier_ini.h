// INI text files as the model file uses them: read once into memory, edited there and written
// back whole, keeping every line that is not touched as it was.
#pragma once

#include "platform/ecriture_sure.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace virol {

// Splits bytes into lines at "\r\n", "\n" or "\r", in one pass and without a copy.
class tlignes {
public:
    explicit tlignes(std::string_view octets);
    // The next line's text and its break ("" for a last line without one); false at the end.
    bool suivante(std::string_view& texte, std::string_view& fin);

private:
    std::size_t cherche(char c, std::size_t depuis) const;

    std::string_view octets_;
    std::size_t pos_ = 0;
    // The first "\n" and "\r" found past the start of a long line; past it, nothing of that
    // kind lies before them.
    std::size_t lf_ = 0, cr_ = 0;
};

// The INI reading rules shared by the editable file and the one-pass reader.
namespace ini {
std::string_view rogne(std::string_view s);
bool meme_nom(std::string_view a, std::string_view b);
// The name of the section a line opens, or nothing when it opens none.
std::optional<std::string_view> nom_de_section(std::string_view ligne);
// An optional sign and decimal digits within 32 bits, the blanks at its ends aside.
std::optional<std::int32_t> entier(std::string_view s);

// Where the first "=" of a line is, or its size. Keys are short: eight bytes at a time find it
// sooner than a search call.
inline std::size_t egal(std::string_view texte) {
    constexpr std::uint64_t uns = 0x0101010101010101ull, hauts = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= texte.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, texte.data() + i, 8);
        if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap64(v);
        v ^= uns * '=';
        // The lowest byte flagged is always a true one.
        if (const std::uint64_t m = (v - uns) & ~v & hauts)
            return i + static_cast<std::size_t>(std::countr_zero(m) / 8);
    }
    while (i < texte.size() && texte[i] != '=') ++i;
    return i;
}
}  // namespace ini

// One pass over the bytes, nothing copied: f(cle, valeur) for every key line of the first
// section of that name, in file order, both trimmed. The first line of a key is the one that
// tfichier_ini reads; the caller keeps the first when a key repeats.
template <class F>
void parcourt_section(std::string_view octets, std::string_view section, F&& f) {
    tlignes lignes(octets);
    std::string_view texte, fin;
    bool dedans = false, vue = false;
    const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
    // Most keys and values have no blank at their ends: those cost no call.
    const auto rogne = [&](std::string_view s) {
        return !s.empty() && (blanc(s.front()) || blanc(s.back())) ? ini::rogne(s) : s;
    };
    while (lignes.suivante(texte, fin)) {
        // Only a line that starts with "[" or a blank can open a section.
        if (!texte.empty() && (texte.front() == '[' || blanc(texte.front()))) {
            if (const auto nom = ini::nom_de_section(texte)) {
                if (dedans) return;
                dedans = !vue && ini::meme_nom(*nom, section);
                vue = vue || dedans;
                continue;
            }
        }
        if (!dedans) continue;
        const std::size_t egal = ini::egal(texte);
        if (egal < texte.size()) f(rogne(texte.substr(0, egal)), rogne(texte.substr(egal + 1)));
    }
}

// Sections and keys match without regard to ASCII case; values come back without the spaces
// and tabs at their ends. Bytes are kept as they are (Latin-1). Lines point into one copy of
// the bytes; only edited lines own their text.
class tfichier_ini {
public:
    explicit tfichier_ini(std::string_view octets = {});
    tfichier_ini(const tfichier_ini&) = delete;
    tfichier_ini& operator=(const tfichier_ini&) = delete;

    // The value of the key in the first section of that name, if the key is there.
    std::optional<std::string> lit_chaine(std::string_view section, std::string_view cle) const;
    std::string lit_chaine(std::string_view section, std::string_view cle, std::string_view defaut) const;
    // An optional sign and decimal digits within 32 bits; anything else gives defaut.
    std::int32_t lit_entier(std::string_view section, std::string_view cle, std::int32_t defaut) const;

    // Removes every section of that name, so that no older copy takes its place.
    void retire_section(std::string_view section);
    // Rewrites the key's line in place, else appends it to the section, creating the section
    // at the end of the file. Line breaks in the value become blanks: a value is one line.
    void ecrit_chaine(std::string_view section, std::string_view cle, std::string_view valeur);

    std::string octets() const;

private:
    // Names compared without regard to ASCII case, looked up from a string_view without a copy.
    struct thachage_sans_casse {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const;
    };
    struct tegal_sans_casse {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using tindex = std::unordered_map<std::string_view, std::size_t, thachage_sans_casse, tegal_sans_casse>;

    struct tligne {
        std::string_view texte;  // into source_ or textes_
        std::string_view fin;    // "\r\n", "\n", "\r", or "" for a last line without one
    };
    struct tsection {
        std::string nom;              // as in its header, trimmed
        bool entete = true;           // false for the lines before the first header
        std::vector<tligne> lignes;   // the header line first
        std::size_t fin_contenu = 0;  // after the last non-blank line: where keys go
        // key: its first line; built at the first look-up, since a save reads no other section
        mutable tindex cles;
        mutable bool indexee = false;
    };

    const tsection* trouve(std::string_view section) const;
    void indexe_sections();
    static void indexe_cles(const tsection& s);
    std::string_view garde(std::string texte);

    std::string source_;
    std::deque<std::string> textes_;  // texts of edited and added lines, never moved
    std::vector<tsection> sections_;
    tindex index_;  // name: its first section
    std::string_view fin_defaut_ = "\r\n";
};

// Past this a "model file" is not one: a file of short lines costs some 80 bytes of memory per
// line once read, so 16 MB (nearly twice a model of 100,000 entries) stays within 1.5 GB.
inline constexpr std::size_t taille_fichier_maximale = 16u << 20;

// The bytes of a regular file; nothing when it does not exist. Throws std::system_error when it
// exists but cannot be read (a folder, a device, no permission, too large).
std::optional<std::string> lit_fichier(const std::string& chemin);
// The same into octets, false when the file does not exist. A buffer kept from file to file
// keeps its memory: a thread reading many files then allocates for none. With version, the
// version of the file read, taken before its bytes (untouched when there is no file).
bool lit_fichier(const std::string& chemin, std::string& octets, tversion_fichier* version = nullptr);

}  // namespace virol

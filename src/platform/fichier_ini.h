// INI text files as the model file uses them: read once into memory, edited there and written
// back whole, keeping every line that is not touched as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace virol {

// Sections and keys match without regard to ASCII case; values come back without the spaces
// and tabs at their ends. Bytes are kept as they are (Latin-1).
class tfichier_ini {
public:
    explicit tfichier_ini(std::string_view octets = {});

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
    using tindex = std::unordered_map<std::string, std::size_t, thachage_sans_casse, tegal_sans_casse>;

    struct tligne {
        std::string texte;
        std::string fin;  // "\r\n", "\n", "\r", or "" for a last line without one
    };
    struct tsection {
        std::string nom;              // as in its header, trimmed
        bool entete = true;           // false for the lines before the first header
        std::vector<tligne> lignes;   // the header line first
        tindex cles;                  // key: its first line
        std::size_t fin_contenu = 0;  // after the last non-blank line: where keys go
    };

    const tsection* trouve(std::string_view section) const;
    void indexe_sections();
    static void indexe_cles(tsection& s);

    std::vector<tsection> sections_;
    tindex index_;  // name: its first section
    std::string fin_defaut_ = "\r\n";
};

// Past this a "model file" is not one: a file of short lines costs some 80 bytes of memory per
// line once read, so 16 MB (nearly twice a model of 100,000 entries) stays within 1.5 GB.
inline constexpr std::size_t taille_fichier_maximale = 16u << 20;

// The bytes of a regular file; nothing when it does not exist. Throws std::system_error when it
// exists but cannot be read (a folder, a device, no permission, too large).
std::optional<std::string> lit_fichier(const std::string& chemin);

// Replaces the file's content by writing a temporary file beside it and renaming it over the
// target, which keeps its permissions: a failure leaves the old file whole. A symbolic link is
// followed, so the link stays. Throws std::system_error, with nothing changed.
void ecrit_fichier(const std::string& chemin, std::string_view octets);

}  // namespace virol

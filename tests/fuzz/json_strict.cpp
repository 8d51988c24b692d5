/*
 * Checks that a whole text is one well-formed JSON value, by recursive descent and without
 * building anything. A single cursor moves forward over the text: each parsing method starts at
 * the cursor, steps past what it accepts and returns false at the first mismatch. A failure is
 * passed straight up and the cursor is not put back, so a reader serves for one pass only. Strings
 * are also checked byte by byte as UTF-8.
 */
#include "json_strict.h"

#include <cstdint>

namespace virol::essai {

namespace {

class tlecteur {
public:
    explicit tlecteur(std::string_view t) : t_(t) {}

    bool document() {
        blancs();
        if (!valeur(0)) return false;
        blancs();
        // Anything left after the value is refused, so "1 2" fails here although "1" was read.
        return i_ == t_.size();
    }

private:
    // Deeper than anything the checker writes; keeps the recursion bounded on any input.
    static constexpr int profondeur_max = 64;

    bool fin() const { return i_ >= t_.size(); }
    char c() const { return t_[i_]; }
    // Consumes the character only on a match, so callers can use it to test for optional signs and
    // closing brackets.
    bool lit(char attendu) {
        if (fin() || c() != attendu) return false;
        ++i_;
        return true;
    }
    void blancs() {
        while (!fin() && (c() == ' ' || c() == '\t' || c() == '\n' || c() == '\r')) ++i_;
    }
    bool mot(std::string_view m) {
        if (t_.substr(i_, m.size()) != m) return false;
        i_ += m.size();
        return true;
    }

    // The outermost value has depth 0, so 65 nested arrays pass if the innermost is empty, while a
    // number inside it would be at depth 65 and fail.
    bool valeur(int profondeur) {
        if (fin() || profondeur > profondeur_max) return false;
        switch (c()) {
        case '{': return objet(profondeur);
        case '[': return tableau(profondeur);
        case '"': return chaine();
        case 't': return mot("true");
        case 'f': return mot("false");
        case 'n': return mot("null");
        default: return nombre();
        }
    }

    bool objet(int profondeur) {
        ++i_;
        blancs();
        if (lit('}')) return true;
        for (;;) {
            blancs();
            // The quote is tested first because chaine() skips its first character unseen. After a
            // comma this also refuses a closing brace, as in {"a":1,}.
            if (fin() || c() != '"' || !chaine()) return false;
            blancs();
            if (!lit(':')) return false;
            blancs();
            if (!valeur(profondeur + 1)) return false;
            blancs();
            if (lit('}')) return true;
            if (!lit(',')) return false;
        }
    }

    bool tableau(int profondeur) {
        ++i_;
        blancs();
        if (lit(']')) return true;
        for (;;) {
            blancs();
            if (!valeur(profondeur + 1)) return false;
            blancs();
            if (lit(']')) return true;
            if (!lit(',')) return false;
        }
    }

    bool chiffres() {
        const std::size_t debut = i_;
        while (!fin() && c() >= '0' && c() <= '9') ++i_;
        return i_ > debut;
    }

    bool nombre() {
        lit('-');
        // A zero ends the integer part: for "01" the method succeeds with the cursor on "1", which
        // the caller then refuses.
        if (lit('0')) {
            // no leading zeros
        } else if (fin() || c() < '1' || c() > '9' || !chiffres()) {
            return false;
        }
        if (lit('.') && !chiffres()) return false;
        if (!fin() && (c() == 'e' || c() == 'E')) {
            ++i_;
            if (!lit('+')) lit('-');
            if (!chiffres()) return false;
        }
        return true;
    }

    static bool hexa(char h) { return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'); }

    // One UTF-8 sequence, shortest form, no surrogates, at most U+10FFFF.
    bool utf8() {
        const auto o = [&](std::size_t k) { return static_cast<std::uint8_t>(t_[k]); };
        const std::uint8_t b = o(i_);
        std::size_t n;
        std::uint32_t cp, min;
        if (b >= 0xC2 && b <= 0xDF) {
            n = 2;
            cp = b & 0x1Fu;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            cp = b & 0x0Fu;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            cp = b & 0x07u;
            min = 0x10000;
        } else
            return false;
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // text is never read past it.
        if (i_ + n > t_.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((o(i_ + k) & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (o(i_ + k) & 0x3Fu);
        }
        // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800. C3 A9 gives (3
        // << 6) | 0x29 = 0xE9 and passes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i_ += n;
        return true;
    }

    bool chaine() {
        ++i_;
        for (;;) {
            if (fin()) return false;
            const auto o = static_cast<std::uint8_t>(c());
            if (o == '"') {
                ++i_;
                return true;
            }
            // Control characters must be escaped, so a raw newline inside a string fails.
            if (o < 0x20) return false;
            if (o >= 0x80) {
                if (!utf8()) return false;
                continue;
            }
            ++i_;
            if (o != '\\') continue;
            if (fin()) return false;
            const char e = c();
            ++i_;
            switch (e) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't': break;
            case 'u':
                for (int k = 0; k < 4; ++k, ++i_)
                    if (fin() || !hexa(c())) return false;
                break;
            default: return false;
            }
        }
    }

    // A view, not a copy: the text must outlive the reader.
    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

bool json_valide(std::string_view texte) { return tlecteur(texte).document(); }

}  // namespace virol::essai

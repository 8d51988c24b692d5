/*
 * Parses INI text into sections made of lines, lets keys be read and changed, and gives the text
 * back with the lines nobody touched exactly as they were, breaks included. The constructor splits
 * the bytes with tlignes into views on source_ and files each line under the last header seen.
 * Lines written later view strings held in textes_, so neither store may move or drop its text
 * while the sections refer to it. index_ maps section names to positions in sections_ and is
 * rebuilt whenever that list changes, whereas the keys of a section are indexed at the first
 * access to it.
 */
#include "platform/fichier_ini.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virol {

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Each break character becomes one space, so "a\r\nb" gives "a", two spaces, "b": a name or value
// holding a break cannot spill onto a second line and be parsed as another key or header.
std::string une_ligne(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

[[noreturn]] void echoue(int erreur, const std::string& quoi) {
    throw std::system_error(erreur, std::generic_category(), quoi);
}

}  // namespace

namespace ini {

std::string_view rogne(std::string_view s) {
    while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
    while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
    return s;
}

bool meme_nom(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscule(a[i]) != minuscule(b[i])) return false;
    return true;
}

// Blanks may precede the bracket, a missing "]" is tolerated and what follows it is ignored: "  [
// a ] x" and "[a" both give "a". The first test turns ordinary lines away before the cost of
// trimming.
std::optional<std::string_view> nom_de_section(std::string_view ligne) {
    if (ligne.empty() || (ligne.front() != '[' && !blanc(ligne.front()))) return std::nullopt;
    ligne = rogne(ligne);
    if (ligne.empty() || ligne.front() != '[') return std::nullopt;
    ligne.remove_prefix(1);
    return rogne(ligne.substr(0, ligne.find(']')));
}

// The whole trimmed text must be an optional sign and digits: "12x", "+" and "- 5" give nothing.
std::optional<std::int32_t> entier(std::string_view s) {
    s = rogne(s);
    const bool negatif = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        // The limit lets 2147483648 through because "-2147483648" is valid; without the minus sign
        // the INT32_MAX test below rejects it. Stopping here also keeps n from overflowing on a
        // long run of digits.
        if (n > std::int64_t{1} << 31) return std::nullopt;
    }
    if (negatif) n = -n;
    if (n > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

}  // namespace ini

tlignes::tlignes(std::string_view octets) : octets_(octets) {}

// Absence is reported as the size of the text, so that the caller can take the smaller of two
// searches and land on the end when both fail.
std::size_t tlignes::cherche(char c, std::size_t depuis) const {
    if (depuis >= octets_.size()) return octets_.size();
    const void* t = std::memchr(octets_.data() + depuis, c, octets_.size() - depuis);
    return t ? static_cast<std::size_t>(static_cast<const char*>(t) - octets_.data()) : octets_.size();
}

bool tlignes::suivante(std::string_view& texte, std::string_view& fin) {
    if (pos_ >= octets_.size()) return false;
    // Most lines are short: a look at their first bytes, eight at a time, finds the break
    // sooner than a search.
    std::size_t n = pos_;
    const std::size_t court = std::min(octets_.size(), pos_ + 64);
    constexpr std::uint64_t uns = 0x0101010101010101ull, hauts = 0x8080808080808080ull;
    // Sets the high bit of a byte that is zero; the xor with a repeated '\n' or '\r' is what turns
    // a break into such a byte. With "ab\ncdefg" the lowest bit set is 23, and 23 / 8 gives offset
    // 2.
    const auto zero = [](std::uint64_t v) { return (v - uns) & ~v & hauts; };
    for (; n + 8 <= court; n += 8) {
        std::uint64_t v;
        std::memcpy(&v, octets_.data() + n, 8);
        // The first byte in memory must be the lowest of the word, since countr_zero looks from
        // that end.
        if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap64(v);
        // The lowest byte flagged is always a true one: the first break of the eight.
        if (const std::uint64_t m = zero(v ^ (uns * '\n')) | zero(v ^ (uns * '\r'))) {
            n += static_cast<std::size_t>(std::countr_zero(m) / 8);
            break;
        }
    }
    // Fewer than eight bytes are left in the window, too few for a word, so they are read singly.
    // If the last word did hold a break, n is already on it and the loop stops at once.
    if (n + 8 > court)
        while (n < court && octets_[n] != '\n' && octets_[n] != '\r') ++n;
    if (n == court && court < octets_.size()) {
        // A long line: each kind of break is searched once and the answer kept, so that a file
        // of lone "\r" before one "\n" is not scanned again for every line.
        if (lf_ < court) lf_ = cherche('\n', court);
        if (cr_ < court) cr_ = cherche('\r', court);
        n = std::min(lf_, cr_);
    }
    texte = octets_.substr(pos_, n - pos_);
    std::size_t lf = 0;
    // "\r\n" counts as one break, a lone "\r" or "\n" as one too. Only a last line without a break
    // gets an empty fin, and a final break adds no empty line after it.
    if (n < octets_.size()) lf = (octets_[n] == '\r' && n + 1 < octets_.size() && octets_[n + 1] == '\n') ? 2 : 1;
    fin = octets_.substr(n, lf);
    pos_ = n + lf;
    return true;
}

// Names that meme_nom calls equal must hash alike, hence the folding to lower case before mixing.
std::size_t tfichier_ini::thachage_sans_casse::operator()(std::string_view s) const {
    std::size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(minuscule(c))) * 1099511628211ull;
    return h;
}

bool tfichier_ini::tegal_sans_casse::operator()(std::string_view a, std::string_view b) const {
    return ini::meme_nom(a, b);
}

tfichier_ini::tfichier_ini(std::string_view octets) : source_(octets) {
    // Lines before the first header go to this nameless section; with entete false it is never
    // indexed nor removed, but octets still gives it back.
    sections_.push_back(tsection{{}, false, {}, 0, {}, false});
    bool fin_vue = false;
    tlignes lignes(source_);
    tligne ligne;
    while (lignes.suivante(ligne.texte, ligne.fin)) {
        if (!ligne.fin.empty() && !fin_vue) {
            fin_defaut_ = ligne.fin;
            fin_vue = true;
        }
        if (const auto nom = ini::nom_de_section(ligne.texte)) {
            sections_.push_back(tsection{std::string(*nom), true, {}, 1, {}, false});
            sections_.back().lignes.push_back(ligne);
            continue;
        }
        tsection& s = sections_.back();
        s.lignes.push_back(ligne);
        // fin_contenu ends up just past the last line that is not blank: for "[a]", "x=1", "" it
        // is 2, so a new key goes before the blank line that separates two sections.
        if (!ini::rogne(ligne.texte).empty()) s.fin_contenu = s.lignes.size();
    }
    indexe_sections();
}

std::string_view tfichier_ini::garde(std::string texte) {
    textes_.push_back(std::move(texte));
    return textes_.back();
}

// Runs on const reads as well, the index being filled on demand. The header at 0 is skipped, and
// emplace keeps the first of duplicate keys. A line ";x=1" is filed under ";x" and so does not
// answer for "x".
void tfichier_ini::indexe_cles(const tsection& s) {
    if (s.indexee) return;
    s.indexee = true;
    s.cles.reserve(s.lignes.size());
    for (std::size_t i = 1; i < s.lignes.size(); ++i) {
        const std::string_view texte = s.lignes[i].texte;
        const std::size_t egal = texte.find('=');
        if (egal != std::string_view::npos) s.cles.emplace(ini::rogne(texte.substr(0, egal)), i);
    }
}

// Positions shift when a section is added or erased, so this must follow each such change. Of
// several sections with the same name the first one answers.
void tfichier_ini::indexe_sections() {
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].entete) index_.emplace(sections_[i].nom, i);
}

const tfichier_ini::tsection* tfichier_ini::trouve(std::string_view section) const {
    const auto it = index_.find(section);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

std::optional<std::string> tfichier_ini::lit_chaine(std::string_view section, std::string_view cle) const {
    const tsection* s = trouve(section);
    if (!s) return std::nullopt;
    indexe_cles(*s);
    const auto it = s->cles.find(ini::rogne(cle));
    if (it == s->cles.end()) return std::nullopt;
    const std::string_view texte = s->lignes[it->second].texte;
    // Only the first "=" separates: "a = b=c" yields "b=c". It is sure to be found, as lines
    // without one are not indexed.
    return std::string(ini::rogne(texte.substr(texte.find('=') + 1)));
}

std::string tfichier_ini::lit_chaine(std::string_view section, std::string_view cle, std::string_view defaut) const {
    auto v = lit_chaine(section, cle);
    return v ? std::move(*v) : std::string(defaut);
}

// The default also stands in for a value that is there but is not a number or does not fit in 32
// bits.
std::int32_t tfichier_ini::lit_entier(std::string_view section, std::string_view cle, std::int32_t defaut) const {
    const auto v = lit_chaine(section, cle);
    if (!v) return defaut;
    return ini::entier(*v).value_or(defaut);
}

// Removes all the sections of that name, not just the one index_ leads to; otherwise a later
// duplicate would come to light and answer in its place.
void tfichier_ini::retire_section(std::string_view section) {
    std::erase_if(sections_, [&](const tsection& s) { return s.entete && ini::meme_nom(s.nom, section); });
    indexe_sections();
}

void tfichier_ini::ecrit_chaine(std::string_view section, std::string_view cle, std::string_view valeur) {
    auto it = index_.find(section);
    if (it == index_.end()) {
        // Marked as indexed from the start, since it holds only its header; fin_contenu is 1 so
        // that the first key lands right below.
        sections_.push_back(tsection{une_ligne(ini::rogne(section)), true, {}, 1, {}, true});
        tsection& s = sections_.back();
        s.lignes.push_back(tligne{garde("[" + s.nom + "]"), fin_defaut_});
        indexe_sections();
        it = index_.find(section);
    }
    tsection& s = sections_[it->second];
    indexe_cles(s);
    const std::string c = une_ligne(ini::rogne(cle));
    std::string texte = c;
    texte += '=';
    texte += une_ligne(valeur);
    const std::string_view gardee = garde(std::move(texte));
    const auto k = s.cles.find(c);
    if (k != s.cles.end()) {
        // The line keeps its place and its break, but its text is replaced whole: "x = 1" set to 2
        // becomes "x=2".
        s.lignes[k->second].texte = gardee;
        return;
    }
    // Only blank lines lie past fin_contenu, so no indexed line moves.
    s.lignes.insert(s.lignes.begin() + static_cast<std::ptrdiff_t>(s.fin_contenu), tligne{gardee, fin_defaut_});
    // The key is taken from the kept text, not from c, which dies with this call. fin_contenu is
    // still the index of the inserted line here, and must be raised only afterwards.
    s.cles.emplace(gardee.substr(0, c.size()), s.fin_contenu);
    ++s.fin_contenu;
}

std::string tfichier_ini::octets() const {
    std::size_t taille = 0;
    for (const tsection& s : sections_)
        for (const tligne& l : s.lignes) taille += l.texte.size() + std::max<std::size_t>(l.fin.size(), 2);
    std::string r;
    r.reserve(taille);
    const tligne* derniere = nullptr;
    for (const tsection& s : sections_)
        for (const tligne& l : s.lignes) {
            // A line that had no break because it ended the file needs one once others follow.
            if (derniere) r += derniere->fin.empty() ? fin_defaut_ : derniere->fin;
            r += l.texte;
            derniere = &l;
        }
    // The last line gets only its own break, so a file that ended without one still does unless a
    // line was added at its end.
    if (derniere) r += derniere->fin;
    return r;
}

// False means that there is no such file, and octets is then left alone; other failures throw
// std::system_error.
bool lit_fichier(const std::string& chemin, std::string& octets, tversion_fichier* version) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang before the type check below
    // is reached.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        echoue(errno, chemin);
    }
    struct fermeture {
        int fd;
        ~fermeture() { ::close(fd); }
    } garde{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) echoue(errno, chemin);
    if (S_ISDIR(st.st_mode)) echoue(EISDIR, chemin);
    if (!S_ISREG(st.st_mode)) echoue(EINVAL, chemin);  // a device or a pipe may never end
    if (static_cast<std::size_t>(st.st_size) > taille_fichier_maximale) echoue(EFBIG, chemin);
    // Taken from the open descriptor and before the first read, so a write that comes during the
    // reading makes this version out of date and modifie_depuis can tell.
    if (version) *version = version_fichier(st);
    // Read in place; the size told by fstat is only a first guess, the file may grow or shrink.
    octets.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t lu = 0;
    for (;;) {
        if (lu == octets.size()) {
            if (octets.size() > taille_fichier_maximale) echoue(EFBIG, chemin);
            // One byte past the maximum is enough to know that the file is too large, so the
            // buffer never grows beyond that.
            octets.resize(std::min(2 * octets.size(), taille_fichier_maximale + 1));
        }
        const ssize_t n = ::read(fd, octets.data() + lu, octets.size() - lu);
        if (n < 0) {
            if (errno == EINTR) continue;
            echoue(errno, chemin);
        }
        if (n == 0) break;
        lu += static_cast<std::size_t>(n);
    }
    if (lu > taille_fichier_maximale) echoue(EFBIG, chemin);
    octets.resize(lu);
    return true;
}

std::optional<std::string> lit_fichier(const std::string& chemin) {
    std::string octets;
    if (!lit_fichier(chemin, octets)) return std::nullopt;
    return octets;
}

}  // namespace virol

#include "exchange/echanges.h"

#include "graph/graphe.h"
#include "model/modele.h"
#include "model/table_relations.h"

#include <string_view>

namespace virol {

namespace {

// The names of the vertex's elements, one per element, in the order of its endpoints.
std::vector<std::string> noms_du_sommet(const tsommet& s, const tmodele& modele) {
    std::vector<std::string> r;
    std::uint32_t vus = 0;
    for (int k = 0; k < s.nb_bornes(); ++k) {
        const tborne* b = s.borne(k);
        if (!b || b->nom.empty() || b->nom[0] < 'A' || b->nom[0] > 'Z') continue;
        const int e = b->nom[0] - 'A';
        if (vus & (1u << e)) continue;
        vus |= 1u << e;
        if (!modele.nom(e).empty()) r.push_back(modele.nom(e));
    }
    return r;
}

std::string etiquette(const tsommet& s, const tmodele& modele) {
    std::string r = s.noms();
    for (const std::string& n : noms_du_sommet(s, modele)) r += '\n' + n;
    return r;
}

// Edges name their ends by position, as the JSON does.
template <class F>
void pour_chaque_trait(const tgraphe& g, F&& f) {
    const auto extremites = extremites_traits(g);
    for (int i = 0; i <= g.dernier_trait(); ++i) {
        const auto [de, vers] = extremites[static_cast<std::size_t>(i)];
        f(de, vers, g.trait(i)->large);
    }
}

// Graphviz reads a quoted string of at most 16,383 bytes, its quotes included.
constexpr std::size_t etiquette_dot_max = 16 * 1024 - 3;
constexpr std::string_view points_de_suite = "\xe2\x80\xa6";  // "…"

// Graphviz takes "&amp;" and its kind for the character they stand for: "&" is written so.
std::string chaine_dot(std::string_view s) {
    std::string r;
    std::size_t coupe = 0;  // the last end of a character that leaves room for "…"
    for (std::size_t i = 0; i < s.size() && r.size() <= etiquette_dot_max;) {
        // A character whole, a UTF-8 sequence or an escape: never cut.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        const std::string_view c = s.substr(i, n);
        r += c == "\"" ? "\\\"" : c == "\\" ? "\\\\" : c == "\n" ? "\\n" : c == "&" ? "&amp;" : c;
        if (r.size() + points_de_suite.size() <= etiquette_dot_max) coupe = r.size();
        i += n;
    }
    if (r.size() > etiquette_dot_max) {
        r.resize(coupe);
        r += points_de_suite;
    }
    return '"' + r + '"';
}

// XML 1.0 has no place for U+FFFE, U+FFFF nor the C0 controls but tab and line ends: a blank
// stands for each, as in a cleaned name.
std::string texte_xml(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\xef' && i + 2 < s.size() && s[i + 1] == '\xbf' && (s[i + 2] == '\xbe' || s[i + 2] == '\xbf')) {
            r += ' ';
            i += 2;
            continue;
        }
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\t':
        case '\n':
        case '\r': r += c; break;
        default: r += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return r;
}

// A cell a spreadsheet would run as a formula goes after a "'", which the reader takes off.
std::string champ_csv(std::string_view s) {
    std::string t = cellule_a_proteger(s) ? "'" + std::string(s) : std::string(s);
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string r = "\"";
    for (const char c : t) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

}  // namespace

std::string texte_dot(const tmodele& modele) {
    const tgraphe& g = modele.graphe();
    std::string r = "digraph virol {\n  node [shape=box];\n";
    for (int i = 0; i <= g.dernier_sommet(); ++i)
        r += "  n" + std::to_string(i) + " [label=" + chaine_dot(etiquette(*g.sommet(i), modele)) + "];\n";
    pour_chaque_trait(g, [&](int de, int vers, bool large) {
        r += "  n" + std::to_string(de) + " -> n" + std::to_string(vers) + (large ? " [style=dashed]" : "") + ";\n";
    });
    return r + "}\n";
}

std::string texte_graphml(const tmodele& modele) {
    const tgraphe& g = modele.graphe();
    std::string r =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
        "  <key id=\"names\" for=\"node\" attr.name=\"names\" attr.type=\"string\"/>\n"
        "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n"
        "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
        "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n"
        "  <key id=\"large\" for=\"edge\" attr.name=\"large\" attr.type=\"boolean\"/>\n"
        "  <graph id=\"virol\" edgedefault=\"directed\">\n";
    for (int i = 0; i <= g.dernier_sommet(); ++i) {
        const tsommet& s = *g.sommet(i);
        const tborne* b = s.borne(0);
        r += "    <node id=\"n" + std::to_string(i) + "\"><data key=\"names\">" + texte_xml(s.noms()) +
             "</data><data key=\"label\">" + texte_xml(etiquette(s, modele)) + "</data><data key=\"x\">" +
             std::to_string(b ? b->x : 0) + "</data><data key=\"y\">" + std::to_string(b ? b->y : 0) +
             "</data></node>\n";
    }
    int n = 0;
    pour_chaque_trait(g, [&](int de, int vers, bool large) {
        r += "    <edge id=\"e" + std::to_string(n++) + "\" source=\"n" + std::to_string(de) + "\" target=\"n" +
             std::to_string(vers) + "\"><data key=\"large\">" + (large ? "true" : "false") + "</data></edge>\n";
    });
    return r + "  </graph>\n</graphml>\n";
}

std::string texte_csv(const tmodele& modele) {
    const trelations& m = modele.relations();
    // The endpoint's cell: beyond the letters, its unit's name and sign.
    const auto borne = [&](std::uint32_t b) {
        return modele.general() ? champ_csv(modele.nom(b / 2) + (b % 2 ? '-' : '+'))
                                : borne_de_indice(static_cast<int>(b));
    };
    const std::uint32_t nb = m.nombre_bornes();
    std::vector<code_relation> ligne(nb);
    std::string r = "x,relation,y,x_name,y_name\r\n";
    for (std::uint32_t i = 0; i < nb; ++i) {
        m.ligne_bornes(i, 0, ligne);
        for (std::uint32_t j = 0; j < nb; ++j)
            if (i != j && ligne[j] != blanc_rel)
                r += borne(i) + ',' + champ_csv(marque_de_code(ligne[j])) + ',' + borne(j) + ',' +
                     champ_csv(modele.nom(i / 2)) + ',' + champ_csv(modele.nom(j / 2)) + "\r\n";
    }
    return r;
}

}  // namespace virol

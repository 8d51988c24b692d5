#!/usr/bin/env python3
"""Writes src/core/model/donnees_nfc.h, the tables of the canonical composition (NFC) that
noms_elements.cpp applies to the units of a relation table, from the Unicode Character Database
of this Python's unicodedata (its version goes in the header).

    tools/genere_nfc.py [output]     (default: src/core/model/donnees_nfc.h)

Before writing, text below U+0300 must be its own NFC (the C++ takes it as it is), and the
same algorithm run here on the tables written must give what
unicodedata.normalize("NFC", ...) gives for every code point alone, for the decomposed form of
every character that has one, with combining marks after it in either order, and for Hangul
jamo sequences; a difference stops the script.
"""
import os
import sys
import unicodedata as ucd

# Hangul syllables decompose by arithmetic, in the C++ as here.
S0, L0, V0, T0 = 0xAC00, 0x1100, 0x1161, 0x11A7
NL, NV, NT = 19, 21, 28
NS = NL * NV * NT


def tables():
    decompositions = []  # (point, first, second or 0, composes)
    for c in range(0x110000):
        d = ucd.decomposition(chr(c))
        if not d or d.startswith("<"):
            continue
        parts = [int(p, 16) for p in d.split()]
        assert len(parts) in (1, 2), hex(c)
        second = parts[1] if len(parts) == 2 else 0
        # Singletons and the composition exclusions never come back from NFC.
        composes = len(parts) == 2 and ucd.normalize("NFC", chr(c)) == chr(c)
        decompositions.append((c, parts[0], second, composes))
    classes = []  # [first, last, class], runs of one class
    for c in range(0x110000):
        k = ucd.combining(chr(c))
        if not k:
            continue
        if classes and classes[-1][1] == c - 1 and classes[-1][2] == k:
            classes[-1][1] = c
        else:
            classes.append([c, c, k])
    return decompositions, classes


class Nfc:
    """The C++ algorithm, on the tables as written."""

    def __init__(self, decompositions, classes):
        self.dec = {p: (a, b) for p, a, b, _ in decompositions}
        self.comp = {(a, b): p for p, a, b, c in decompositions if c}
        self.ccc = {}
        for a, b, k in classes:
            for c in range(a, b + 1):
                self.ccc[c] = k

    def decompose(self, c, out):
        if S0 <= c < S0 + NS:
            i = c - S0
            out.append(L0 + i // (NV * NT))
            out.append(V0 + (i % (NV * NT)) // NT)
            if i % NT:
                out.append(T0 + i % NT)
            return
        if c in self.dec:
            a, b = self.dec[c]
            self.decompose(a, out)
            if b:
                self.decompose(b, out)
            return
        out.append(c)

    def compose_pair(self, a, b):
        if L0 <= a < L0 + NL and V0 <= b < V0 + NV:
            return S0 + ((a - L0) * NV + (b - V0)) * NT
        if S0 <= a < S0 + NS and (a - S0) % NT == 0 and T0 < b < T0 + NT:
            return a + (b - T0)
        return self.comp.get((a, b))

    def __call__(self, s):
        d = []
        for ch in s:
            self.decompose(ord(ch), d)
        # Canonical order: marks sorted by class, stably, between starters.
        i = 0
        while i < len(d):
            j = i
            while j < len(d) and self.ccc.get(d[j], 0):
                j += 1
            if j > i:
                d[i:j] = sorted(d[i:j], key=lambda c: self.ccc[c])
                i = j
            else:
                i += 1
        if not d:
            return ""
        out = [d[0]]
        starter = 0 if self.ccc.get(d[0], 0) == 0 else None
        last = 0 if starter == 0 else 256
        for c in d[1:]:
            k = self.ccc.get(c, 0)
            comp = self.compose_pair(out[starter], c) if starter is not None else None
            if comp is not None and (last < k or last == 0):
                out[starter] = comp
                continue
            if k == 0:
                starter = len(out)
            last = k
            out.append(c)
        return "".join(map(chr, out))


def verifie(decompositions, classes):
    # The C++ takes text below U+0300 as it is.
    for c in range(0x300):
        assert ucd.normalize("NFC", chr(c)) == chr(c) and not ucd.combining(chr(c)), hex(c)
    assert all(b == 0 or b >= 0x300 for _, _, b, c in decompositions if c)
    nfc = Nfc(decompositions, classes)
    essais = [chr(c) for c in range(0x110000) if not 0xD800 <= c < 0xE000]
    marques = ["\u0301", "\u0323", "\u0308\u0301", "\u0323\u0302", "\u0302\u0323", "\u05b0\u05b1"]
    for p, _, _, _ in decompositions:
        nfd = ucd.normalize("NFD", chr(p))
        essais.append(nfd)
        essais.extend(nfd + m for m in marques)
        essais.extend(m + nfd for m in marques)
    essais += ["\u1100\u1161\u11a8", "\u1100\u1161", "\uac00\u11a8", "\u1100\u1161\u0301\u11a8", "e\u0301\u0301"]
    for s in essais:
        attendu = ucd.normalize("NFC", s)
        if nfc(s) != attendu:
            sys.exit(f"genere_nfc: {s!r} gives {nfc(s)!r}, Unicode {attendu!r}")
    return len(essais)


def ecrit(chemin, decompositions, classes):
    def lignes(elements, par_ligne):
        return [" ".join(elements[i : i + par_ligne]) for i in range(0, len(elements), par_ligne)]

    d = [f"{{0x{p:04X}, 0x{a:04X}, 0x{b:04X}, {'true' if c else 'false'}}}," for p, a, b, c in decompositions]
    k = [f"{{0x{a:04X}, 0x{b:04X}, {c}}}," for a, b, c in classes]
    texte = [
        f"// Generated by tools/genere_nfc.py from the Unicode Character Database {ucd.unidata_version}; do",
        "// not edit. The canonical decompositions (the Hangul syllables' are computed) and the",
        "// canonical combining classes, for the NFC of the names in noms_elements.cpp.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace virol::nfc {",
        "",
        f'inline constexpr const char* version_unicode = "{ucd.unidata_version}";',
        "",
        "// A character and its canonical decomposition, in code point order: second is 0 for a",
        "// singleton; compose is false for the singletons and the composition exclusions.",
        "struct tdecomposition {",
        "    char32_t point, premier, second;",
        "    bool compose;",
        "};",
        "",
        "// clang-format off",
        "inline constexpr tdecomposition decompositions[] = {",
        *lignes(d, 3),
        "};",
        "// clang-format on",
        "",
        "// The runs of code points of one non-zero combining class, in order.",
        "struct tclasse {",
        "    char32_t premier, dernier;",
        "    std::uint8_t classe;",
        "};",
        "",
        "// clang-format off",
        "inline constexpr tclasse classes[] = {",
        *lignes(k, 5),
        "};",
        "// clang-format on",
        "",
        "}  // namespace virol::nfc",
        "",
    ]
    with open(chemin, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(texte))


def main():
    racine = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    chemin = sys.argv[1] if len(sys.argv) > 1 else os.path.join(racine, "src", "core", "model", "donnees_nfc.h")
    decompositions, classes = tables()
    n = verifie(decompositions, classes)
    ecrit(chemin, decompositions, classes)
    print(f"{chemin}: Unicode {ucd.unidata_version}, {len(decompositions)} decompositions, "
          f"{len(classes)} runs of combining classes; {n} strings checked against unicodedata")


if __name__ == "__main__":
    main()

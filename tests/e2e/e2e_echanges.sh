#!/usr/bin/env bash
# The checker's exports read by the programs they are for: Graphviz reads the DOT without a
# warning and finds the JSON's vertices, labels and edges; networkx reads the GraphML with the
# same nodes, attributes and edges in the same order; Python's csv module reads the table as the
# JSON's relations with the names. Skipped (77) without Graphviz or networkx.
# Usage: e2e_echanges.sh path/to/virol-check
set -uo pipefail
check=$1
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
exige dot python3
python3 -c 'import networkx' 2>/dev/null || { echo "networkx is not installed: skipped"; exit 77; }

# Names with a quote, a backslash, XML's and CSV's specials, a character XML forbids, a
# spreadsheet's formula; a weak relation for a dashed edge.
printf '%s\n' 'x;relation;y' \
  "Règne d'Ælfred;before;Couche \"12\"" \
  'Couche "12";above;Fosse <3> & \n' \
  "Fosse <3> & \\n;contemporary;Règne d'Ælfred" \
  'Mur, sud;during;Couche "12"' \
  $'=Sol\xef\xbf\xbf;meets;Règne d\'Ælfred' >"$travail/table.csv"
for f in json dot graphml csv; do
  "$check" --format "$f" "$travail/table.csv" >"$travail/sortie.$f" 2>"$travail/$f.err" || echec "--format $f failed: $(cat "$travail/$f.err")"
  [ -s "$travail/$f.err" ] && echec "--format $f wrote to stderr: $(cat "$travail/$f.err")"
done

dot -Tsvg "$travail/sortie.dot" >/dev/null 2>"$travail/dot.err" || echec "Graphviz refused the DOT: $(cat "$travail/dot.err")"
[ -s "$travail/dot.err" ] && echec "Graphviz warned: $(cat "$travail/dot.err")"
dot -Tjson0 "$travail/sortie.dot" >"$travail/dot.json" 2>/dev/null || echec "Graphviz gave no JSON"

python3 - "$travail" <<'PY' || echec "an export differs from the JSON"
import csv, json, re, sys
import xml.etree.ElementTree as ET
import networkx as nx

d = sys.argv[1]
j = json.load(open(f"{d}/sortie.json", encoding="utf-8"))
noms = j["names"]
assert len(noms) == 5, noms
g = j["graph"]
assert g is not None
def etiquette(v):
    lettres = []
    for k in range(0, len(v["names"]), 2):
        if v["names"][k] not in lettres:
            lettres.append(v["names"][k])
    return "\n".join([v["names"]] + [noms[l] for l in lettres if l in noms])

# Graphviz: nodes in order with their labels, edges with their style.
gv = json.load(open(f"{d}/dot.json", encoding="utf-8"))
objets = gv["objects"]
# Graphviz gives the label as written, its escapes and "&amp;" undone here.
def sans_echappement(t):
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), t).replace("&amp;", "&")
assert [sans_echappement(o["label"]) for o in objets] == [etiquette(v) for v in g["vertices"]], \
    ([o["label"] for o in objets], [etiquette(v) for v in g["vertices"]])
aretes = sorted((e["tail"], e["head"], e.get("style") == "dashed") for e in gv.get("edges", []))
assert aretes == sorted((e["from"], e["to"], e["large"]) for e in g["edges"]), aretes
assert any(e["large"] for e in g["edges"]), "no weak edge to show"

# networkx: the same nodes in order, their attributes, the edges in order.
G = nx.read_graphml(f"{d}/sortie.graphml")
assert G.is_directed()
assert list(G.nodes) == [f"n{i}" for i in range(len(g["vertices"]))]
for i, v in enumerate(g["vertices"]):
    a = G.nodes[f"n{i}"]
    assert a["names"] == v["names"] and a["x"] == v["x"] and a["y"] == v["y"], a
    sans_interdits = etiquette(v).replace("\ufffe", " ").replace("\uffff", " ")
    assert a["label"] == sans_interdits, (a["label"], sans_interdits)
assert sorted((int(u[1:]), int(w[1:]), a["large"]) for u, w, a in G.edges(data=True)) == \
    sorted((e["from"], e["to"], e["large"]) for e in g["edges"])
# networkx keeps no edge order: the file's own, as an XML reader sees it.
ns = {"g": "http://graphml.graphdrawing.org/xmlns"}
racine = ET.parse(f"{d}/sortie.graphml").getroot()
assert racine.find("g:graph", ns).get("edgedefault") == "directed"
assert [(int(e.get("source")[1:]), int(e.get("target")[1:])) for e in racine.iter(f"{{{ns['g']}}}edge")] == \
    [(e["from"], e["to"]) for e in g["edges"]]

# csv: one row per relation, in order, with the names.
with open(f"{d}/sortie.csv", encoding="utf-8", newline="") as f:
    texte = f.read()
assert texte.endswith("\r\n") and "\n" not in texte.replace("\r\n", "")
lignes = list(csv.reader(texte.splitlines(True)))
assert lignes[0] == ["x", "relation", "y", "x_name", "y_name"]
# A cell a spreadsheet would run as a formula comes after a "'".
def protege(c):
    return "'" + c if c.lstrip("'")[:1] in ("=", "+", "-", "@", "\t", "\r") and c.lstrip("'") else c
attendu = [[protege(c) for c in (r[:2], r[2:4], r[4:], noms.get(r[0], ""), noms.get(r[4], ""))] for r in j["relations"]]
assert any(l[1] == "'==" for l in attendu) and any(l[3] == "'=Sol\uffff" for l in attendu), attendu[:4]
assert lignes[1:] == attendu, (lignes[1:5], attendu[:4])
PY

# A name longer than Graphviz reads in one string is cut to what it reads.
{ echo 'x,relation,y'; python3 -c 'print("é" * 12000 + ",before,B")'; } >"$travail/long.csv"
"$check" --format dot "$travail/long.csv" >"$travail/long.dot" || echec "no DOT for a long name"
dot -Tcanon "$travail/long.dot" >/dev/null 2>"$travail/long.err" || echec "Graphviz refused a long label: $(cat "$travail/long.err")"
grep -q '…"' "$travail/long.dot" || echec "a long label is not cut with …"

# A model with conflicts has no graph: nothing on stdout, a message, status 1.
printf 'x,relation,y\nA,before,B\nB,before,A\n' >"$travail/conflit.csv"
"$check" --format dot "$travail/conflit.csv" >"$travail/conflit.dot" 2>"$travail/conflit.err"
[ $? = 1 ] || echec "a model with conflicts did not give status 1"
[ -s "$travail/conflit.dot" ] && echec "a model with conflicts wrote a DOT"
grep -q "pas de graphe" "$travail/conflit.err" || echec "no message for a model with conflicts"
echo "exports read by Graphviz, networkx and csv"
exit 0

#!/usr/bin/env bash
# The built checker on a whole folder of models: the same bytes on 1 and on 8 threads, each
# file's report the one it gets alone, one JSON record per line that parses on its own, a
# missing file told while the others are still checked, and the man page readable by man.
# Usage: e2e_verificateur.sh path/to/virol-check folder-of-models path/to/virol-check.1
set -uo pipefail
check=$1
dossier=$2
page=$3
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

mapfile -t fichiers < <(find "$dossier" -name '*.mod' | LC_ALL=C sort)
[ "${#fichiers[@]}" -ge 5 ] || echec "too few models under $dossier"

for mode in "" "--json"; do
  "$check" $mode --jobs 1 "$dossier" >"$travail/un" 2>"$travail/un.err"; s1=$?
  "$check" $mode --jobs 8 "$dossier" >"$travail/huit" 2>"$travail/huit.err"; s8=$?
  [ "$s1" = "$s8" ] || echec "status $s1 on one thread, $s8 on eight ($mode)"
  cmp -s "$travail/un" "$travail/huit" || echec "output differs between 1 and 8 threads ($mode)"
  cmp -s "$travail/un.err" "$travail/huit.err" || echec "messages differ between 1 and 8 threads ($mode)"
done

# Each report in the folder's run is the file's report alone, in sorted path order.
"$check" --jobs 4 "$dossier" >"$travail/tous" 2>/dev/null
attendu="$travail/attendu"
: >"$attendu"
for f in "${fichiers[@]}"; do
  echo "== $f" >>"$attendu"
  "$check" "$f" >>"$attendu" 2>/dev/null
done
cmp -s "$travail/tous" "$attendu" || echec "a file's report in the folder differs from its report alone"

if command -v python3 >/dev/null; then
  "$check" --json "$dossier" "$dossier/absent.mod" >"$travail/lignes" 2>/dev/null
  python3 - "$travail/lignes" "${#fichiers[@]}" <<'PY' || echec "the JSON Lines do not parse one by one"
import json, sys
lignes = open(sys.argv[1], encoding="utf-8").read().split("\n")
assert lignes[-1] == "", "no line break at the end"
objets = [json.loads(l) for l in lignes[:-1]]
assert len(objets) == int(sys.argv[2]) + 1, len(objets)
assert all(next(iter(o)) == "file" for o in objets)
assert set(objets[-1]) == {"file", "error"}
PY
else
  echo "python3 is missing: the JSON Lines are not parsed"
fi

cp "${fichiers[0]}" "$travail/bon.mod"
"$check" "$travail/bon.mod" "$travail/absent.mod" "$travail/bon.mod" >"$travail/sortie" 2>"$travail/erreurs"
[ $? = 2 ] || echec "a missing file among good ones does not give status 2"
[ "$(grep -c '^== ' "$travail/sortie")" = 2 ] || echec "the good files around a missing one are not all reported"
grep -q "fichier introuvable : $travail/absent.mod" "$travail/erreurs" || echec "the missing file is not told"

if command -v man >/dev/null; then
  LANG=C.UTF-8 MANWIDTH=80 man -l "$page" 2>"$travail/man.err" | grep -q "CODE DE RETOUR" || echec "man cannot read $page"
  [ ! -s "$travail/man.err" ] || { cat "$travail/man.err"; echec "man warns about $page"; }
fi
echo "PASS: e2e_verificateur"

#!/usr/bin/env bash
# A check split the GNU parallel way, as over several machines, gives the JSON Lines and the
# messages of one run: the models under a folder, copied a few times over with a broken link
# among them, listed in the checker's order, checked in shares of a few files (the last one of
# a single file), the shares' outputs kept in order.
# Usage: repartition.sh path/to/virol-check folder-of-models
set -uo pipefail
check=$1
source_=$2
command -v parallel >/dev/null || { echo "SKIP: GNU parallel is not installed" >&2; exit 77; }
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec() {
  echo "FAIL: $*" >&2
  exit 1
}

corpus="$travail/corpus"
mapfile -t modeles < <(find "$source_" -name '*.mod' -type f | LC_ALL=C sort)
[ "${#modeles[@]}" -ge 3 ] || echec "too few models under $source_"
for copie in a b c; do
  mkdir -p "$corpus/$copie"
  for i in "${!modeles[@]}"; do cp "${modeles[$i]}" "$corpus/$copie/m$i.mod"; done
done
ln -s absent.mod "$corpus/b/lien_casse.mod"
# 3 copies and the link: a number of files that shares of 7 do not divide, whatever the source.
while (($(find "$corpus" -name '*.mod' | wc -l) % 7 != 1)); do cp "${modeles[0]}" "$corpus/c/x$RANDOM.mod"; done

"$check" --json --jobs 3 "$corpus" >"$travail/un" 2>"$travail/un.err"
statut_un=$?
find "$corpus" -name '*.mod' | LC_ALL=C sort >"$travail/liste"
# ":" is this machine; several machines would be "--sshlogin 8/hote1,8/hote2".
parallel --keep-order --jobs 4 -N 7 --sshlogin : --joblog "$travail/journal" \
  "$check" --json --batch --jobs 1 <"$travail/liste" >"$travail/parts" 2>"$travail/parts.err"
# The whole run's status is the largest of the shares', as the single run's is of the files'.
statut_parts=$(awk 'NR > 1 && $7 > m { m = $7 } END { print m + 0 }' "$travail/journal")

[ -s "$travail/un" ] || echec "the single run wrote nothing"
cmp -s "$travail/un" "$travail/parts" || echec "the split run's JSON Lines differ from the single run's"
cmp -s "$travail/un.err" "$travail/parts.err" || echec "the split run's messages differ from the single run's"
[ "$statut_un" = 2 ] || echec "the broken link did not give status 2 ($statut_un)"
[ "$statut_parts" = "$statut_un" ] || echec "the shares' largest status is $statut_parts, not $statut_un"
[ "$(wc -l <"$travail/un")" = "$(wc -l <"$travail/liste")" ] || echec "not one line per file"
echo "PASS: $(wc -l <"$travail/liste") files in shares of 7, the same output as one run"

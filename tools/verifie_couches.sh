#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a higher layer, or of another folder of its
# own layer. The core, from the bottom: engine and platform; graph and patterns; model; views;
# shell and check. Every Qt face (*_qt.*) stands above the whole core, so that a widget may
# observe the document, and the Qt faces keep the folders' order among themselves. A core file
# never includes a Qt face.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A etage=([engine]=0 [platform]=0 [graph]=1 [patterns]=1 [model]=2 [views]=3 [shell]=4 [check]=4)
rang() {  # folder, file name
  local r=${etage[$1]:-}
  [ -n "$r" ] || return 1
  case "$2" in *_qt.*) r=$((r + 10)) ;; esac
  echo "$r"
}
fautes=0
while IFS=: read -r fichier _ ligne; do
  de=${fichier%%/*}
  cible=$(sed -n 's/^#include "\([a-z]*\/[^"]*\)"/\1/p' <<<"$ligne")
  [ -n "$cible" ] || continue
  vers=${cible%%/*}
  r_de=$(rang "$de" "$fichier") || continue
  if ! r_vers=$(rang "$vers" "$cible"); then
    echo "$fichier : ${ligne#\#include } inclut un dossier inconnu $vers"
    fautes=$((fautes + 1))
    continue
  fi
  if [ "$vers" = "$de" ] && { [ "$r_vers" -le "$r_de" ] || [ "$r_de" -ge 10 ]; }; then continue; fi
  if [ "$r_vers" -ge "$r_de" ] || { [ "$r_de" -lt 10 ] && [ "$r_vers" -ge 10 ]; }; then
    echo "$fichier : ${ligne#\#include } monte de $de vers $vers"
    fautes=$((fautes + 1))
  fi
done < <(grep -rn '^#include "' --include='*.h' --include='*.cpp' . | sed 's#^\./##')
[ "$fautes" -eq 0 ]

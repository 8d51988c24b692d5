#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a higher layer, or of another folder of its
# own layer: engine and platform at the bottom; graph and patterns; model; views; shell and check.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A etage=([engine]=0 [platform]=0 [graph]=1 [patterns]=1 [model]=2 [views]=3 [shell]=4 [check]=4)
fautes=0
while IFS=: read -r fichier _ ligne; do
  de=${fichier%%/*}
  inclus=$(sed -n 's/^#include "\([a-z]*\)\/.*"/\1/p' <<<"$ligne")
  [ -n "$inclus" ] && [ "$inclus" != "$de" ] || continue
  if [ -z "${etage[$inclus]:-}" ] || [ "${etage[$inclus]}" -ge "${etage[$de]}" ]; then
    echo "$fichier : ${ligne#\#include } monte de $de vers $inclus"
    fautes=$((fautes + 1))
  fi
done < <(grep -rn '^#include "' --include='*.h' --include='*.cpp' .  | sed 's#^\./##')
[ "$fautes" -eq 0 ]

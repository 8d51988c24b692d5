#!/usr/bin/env bash
# Fails when an include of src/ breaks the layers:
# - src/core includes only the core and, of the system, the C++ standard headers and the system
#   interfaces listed below: nothing of gui or check, nothing of Qt;
# - src/check includes only the core and check, with the same headers of the system;
# - src/gui includes only the core and gui.
# Inside core and inside gui a folder includes only its own and those below it, from the bottom:
#   core: engine and platform; graph and patterns; model; views and exchange;
#   gui: painting and commands; dialogs; widgets; output; window; then main.cpp at its root.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A coeur=([engine]=0 [platform]=0 [graph]=1 [patterns]=1 [model]=2 [views]=3 [exchange]=3)
declare -A gui=([painting]=0 [commands]=0 [dialogs]=1 [widgets]=2 [output]=3 [window]=4)
# Beside the C++ standard library, the system interfaces that the core and the checker may use.
systeme=" dirent.h emmintrin.h fcntl.h limits.h linux/fs.h pwd.h signal.h stdio.h sys/file.h sys/ioctl.h
  sys/stat.h sys/xattr.h unistd.h "
systeme=${systeme//$'\n'/ }

fautes=0
faute() {
  echo "$fichier : $1"
  fautes=$((fautes + 1))
}
# The rank of a file's folder in its layer's order; a file at the layer's root stands above it.
rang() {  # name of the layer's table, folder
  local -n table=$1
  if [ -z "$2" ]; then echo 99; else echo "${table[$2]:-}"; fi
}
while IFS=: read -r fichier _ ligne; do
  couche=${fichier%%/*}
  reste=${fichier#*/}
  dossier=${reste%/*}
  [ "$dossier" != "$reste" ] || dossier=
  case $couche in
  core) ici=$(rang coeur "$dossier") ;;
  gui) ici=$(rang gui "$dossier") ;;
  check) ici=0 ;;
  *) ici= ;;
  esac
  if [ -z "$ici" ] || [ "$couche" = "$fichier" ]; then
    faute "est hors des dossiers des couches"
    continue
  fi

  if [[ $ligne =~ ^#include\ *\<([^>]*)\> ]]; then
    entete=${BASH_REMATCH[1]}
    # The C++ standard headers are the lower-case names without an extension.
    if [ "$couche" != gui ] && [[ ! $entete =~ ^[a-z_0-9]+$ ]] && [[ $systeme != *" $entete "* ]]; then
      faute "#include <$entete> n'est ni du C++ standard ni une interface du système admise dans $couche"
    fi
    continue
  fi
  [[ $ligne =~ ^#include\ *\"([^\"]*)\" ]] || continue
  cible=${BASH_REMATCH[1]}
  vers=${cible%%/*}
  inclusion="#include \"$cible\""
  if [ "$vers" = "$cible" ]; then
    faute "$inclusion ne nomme pas le dossier de l'en-tête"
  elif [ -n "${coeur[$vers]:-}" ]; then
    if [ "$couche" = core ] && [ "$vers" != "$dossier" ] && [ "${coeur[$vers]}" -ge "$ici" ]; then
      faute "$inclusion monte de $dossier vers $vers"
    fi
  elif [ "$couche" = check ]; then
    [ "$vers" = check ] || faute "$inclusion n'est ni du cœur ni du vérificateur"
  elif [ "$couche" = core ]; then
    faute "$inclusion sort du cœur"
  elif [ -z "${gui[$vers]:-}" ]; then
    faute "$inclusion n'est ni du cœur ni de gui"
  elif [ "$vers" != "$dossier" ] && [ "${gui[$vers]}" -ge "$ici" ]; then
    faute "$inclusion monte de $dossier vers $vers"
  fi
done < <(grep -rn '^#include' --include='*.h' --include='*.cpp' . | sed 's#^\./##')
[ "$fautes" -eq 0 ]

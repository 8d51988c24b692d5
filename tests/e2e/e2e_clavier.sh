#!/usr/bin/env bash
# Daily work from the keyboard under a window manager: Delete removes the clicked history line,
# a double click edits a line through the labelling dialog (its second letter retyped),
# Ctrl+Up moves it, Ctrl+Z undoes the move, each saved with Ctrl+S and read back from the file;
# Ctrl+O opens the open dialog, F10 the first menu, from which Q quits.
# Usage: e2e_clavier.sh path/to/virol output-folder
set -uo pipefail
virol=$1
sortie=$2
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
capture_echec=e2e_clavier_echec.png

exige Xvfb openbox
outils xdotool import
demarre_affichage
export HOME="$travail"
demarre_gestionnaire

entree() { printf 'Patron %d numero=9\r\nPatron %d libelles=%s\r\nPatron %d valeur=%s\r\n' "$1" "$1" "$2" "$1" "$3"; }
ab=(AABB 'A-<<A+<<B-<<B+')
cd=(CCDD 'C-<<C+<<D-<<D+')
ef=(EEFF 'E-<<E+<<F-<<F+')
eg=(EEGG 'E-<<E+<<G-<<G+')
# The model file holding the entries given as pairs of array names.
modele() {
  printf '[Modele]\r\n'
  local i=0 n
  for n in "$@"; do
    local -n e=$n
    entree "$i" "${e[0]}" "${e[1]}"
    i=$((i + 1))
  done
}
fichier="$travail/m.mod"
modele ab cd ef >"$fichier"

"$virol" "$fichier" >"$travail/virol.log" 2>&1 &
virol_pid=$!
fenetre=$(attend "^V\.I\.R\.O\.L\.  - ") || echec "no main window"
jusqu_a dessinee "$fenetre" || echec "the main window was never drawn"

# The history's lines are 120 pixels high, the first one's middle 90 pixels down the window.
ligne() { echo $((90 + 120 * ($1 - 1))); }
tient() { cmp -s "$fichier" <(modele "$@"); }
enregistre_et_compare() {
  touche "$fenetre" ctrl+s
  jusqu_a tient "$@" || { cat "$fichier"; echec "after $etape the file does not hold: $*"; }
}

etape="Delete on line 2"
xdotool mousemove --window "$fenetre" 90 "$(ligne 2)" click 1
xdotool key Delete
enregistre_et_compare ab ef

etape="editing line 2"
xdotool mousemove --window "$fenetre" 90 "$(ligne 2)" click --repeat 2 --delay 80 1
etiquetage=$(attend_nom "Etiquettage de patron") || echec "no labelling dialog after a double click"
pret "$etiquetage"
capture e2e_clavier_etiquetage.png
xdotool key Tab
xdotool type G
xdotool key Return
ferme '^Etiquettage de patron$' || echec "OK left the labelling dialog open"
enregistre_et_compare ab eg

etape="Ctrl+Up"
touche "$fenetre" ctrl+Up
enregistre_et_compare eg ab

etape="Ctrl+Z"
touche "$fenetre" ctrl+z
enregistre_et_compare ab eg

touche "$fenetre" ctrl+o
ouverture=$(attend "^Ouverture d'un modèle$") || echec "no open dialog after Ctrl+O"
pret "$ouverture"
xdotool key Escape
ferme "^Ouverture d'un modèle$" || echec "Escape left the open dialog open"

menus F10 q
fin_attendue e2e_clavier_echec.png "F10, Q"
echo "PASS: Delete, editing by double click, Ctrl+Up, Ctrl+Z, Ctrl+S, Ctrl+O and F10 from the keyboard"

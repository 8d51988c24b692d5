#!/usr/bin/env bash
# Under a window manager: the splash screen is on the screen, painted, as soon as start-up has
# shown it; each dialog's Motif hints ask for exactly its functions and decorations (the
# position dialog: move only, a bare title; the others: move and close, a title with its menu),
# and a click on the title bar where the manager draws a minimise, maximise or close button
# changes nothing the dialog does not ask for.
# Usage: e2e_fenetres.sh path/to/virol path/to/sonde_accueil output-folder
set -uo pipefail
virol=$1
sonde_accueil=$2
sortie=$3
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
capture_echec=e2e_fenetres_echec.png

exige Xvfb openbox
outils xdotool xprop xwininfo import convert
demarre_affichage
export HOME="$travail"
demarre_gestionnaire

"$sonde_accueil" >"$travail/sonde.log" 2>&1 || { cat "$travail/sonde.log" >&2; echec "the splash screen was not painted on the screen"; }

modele="$travail/m.mod"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n' >"$modele"
"$virol" "$modele" >"$travail/virol.log" 2>&1 &
virol_pid=$!
fenetre=$(attend "^V\.I\.R\.O\.L\.  - ") || echec "no main window"
jusqu_a dessinee "$fenetre" || echec "the main window was never drawn"

indications() { xprop -id "$1" _MOTIF_WM_HINTS | sed 's/^.* = //'; }
# The frame the manager put around the window $1: "left top right bottom", and the client's top.
cadre() {
  local parent
  parent=$(xwininfo -id "$1" -children | awk '/Parent window id/ {print $4}')
  xwininfo -id "$parent" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, x + w - 1, y + h - 1}'
}
haut_client() { xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}'; }
etat() { echo "$(xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null | tr '\n' ' ') $(cadre "$1")"; }

# Clicks at the right end of $1's title bar, $2 pixels from the frame's right edge; the dialog
# must keep its state and place.
clic_titre() {
  local avant apres g
  avant=$(etat "$1")
  read -r -a g <<<"$(cadre "$1")"
  local y=$(((g[1] + $(haut_client "$1")) / 2))
  xdotool mousemove $((g[2] - $2)) "$y" click 1
  sleep 0.8
  apres=$(etat "$1")
  [ "$avant" = "$apres" ] || echec "a click $2 px from the right of the title bar of $3 changed [$avant] into [$apres]"
}

# The first vertex's letter: the darkest pixels nearest the top left of the graph.
import -window "$fenetre" "$travail/fenetre.png"
largeur=$(convert "$travail/fenetre.png" -format %w info:)
zone=$(convert "$travail/fenetre.png" -crop "$((largeur - 220))x250+210+70" +repage \
  -fill white -fuzz 20% +opaque black -format %@ info:)
x=$(echo "$zone" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1/')
y=$(echo "$zone" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\2/')
[ -n "$x" ] && [ -n "$y" ] || echec "no graph found in the window ($zone)"
xdotool mousemove --window "$fenetre" $((210 + x + 2)) $((70 + y + 2)) click 1
position=$(attend '^\(A-\)$') || echec "no position dialog"
pret "$position"
[ "$(indications "$position")" = "0x3, 0x4, 0xa, 0x0, 0x0" ] ||
  echec "position dialog hints: $(indications "$position")"
capture e2e_fenetres_position.png
for d in 12 28 44; do clic_titre "$position" "$d" "the position dialog"; done
xdotool key Escape
ferme '^\(A-\)$' || echec "Escape left the position dialog open"

menu p a Return
etiquetage=$(attend_nom "Etiquettage de patron") || echec "no labelling dialog"
pret "$etiquetage"
[ "$(indications "$etiquetage")" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] ||
  echec "labelling dialog hints: $(indications "$etiquetage")"
# Minimise and maximise, where the manager draws them: the dialog stays as it is.
for d in 28 44; do clic_titre "$etiquetage" "$d" "the labelling dialog"; done
xdotool key Escape
ferme '^Etiquettage de patron$' || echec "Escape left the labelling dialog open"

# "?", one menu to the left of "Fichier".
menu f Left a
apropos=$(attend_nom "A propos") || echec "no about box"
pret "$apropos"
[ "$(indications "$apropos")" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] || echec "about box hints: $(indications "$apropos")"
xdotool key Return
ferme '^A propos$' || echec "Return left the about box open"

menu f q
fin_attendue e2e_fenetres_echec.png "Quitter"
echo "PASS: splash painted from its first frame, dialog hints exact, title-bar clicks change nothing"

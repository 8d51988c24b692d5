#!/usr/bin/env bash
# Starts virol in its own Xvfb under a window manager and reads the titles the X server holds
# for the main window (at start, after "Ouvrir...", after "Nouveau", after "Enregistrer Sous...")
# and for the file dialogs, the overwrite question, the labelling dialog and its message, the
# position dialog, the about box and the unsaved-changes question: each must be exactly its
# caption, nothing appended.
# Usage: e2e_titres.sh path/to/virol output-folder
set -uo pipefail
virol=$1
sortie=$2
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
capture_echec=e2e_titres_echec.png

exige Xvfb openbox
outils xdotool import convert
demarre_affichage
# No settings of the user's: neither the window manager's nor the program's.
export HOME="$travail"
demarre_gestionnaire

"$virol" >"$travail/virol.log" 2>&1 &
virol_pid=$!

# The id of the visible window whose title is exactly $1, waited for within the bound.
attend_titre() {
  local id nom
  for _ in $(seq "$attente_max"); do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      nom=$(xdotool getwindowname "$id" 2>/dev/null) || continue
      [ "$nom" = "$1" ] && { echo "$id"; return 0; }
    done
    kill -0 "$virol_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Fails with every visible title when none is exactly $1.
titre() {
  local id
  id=$(attend_titre "$1") && { echo "$id"; return 0; }
  local vus=""
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    vus="$vus [$(xdotool getwindowname "$id" 2>/dev/null)]"
  done
  echec "no window titled [$1]; titles seen:$vus"
}

fenetre=$(titre "V.I.R.O.L. ") || exit 1
jusqu_a dessinee "$fenetre" || echec "the main window was never drawn"

modele="$travail/m.mod"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n' >"$modele"

menu f o
id=$(titre "Ouverture d'un modèle") || exit 1
pret "$id"
xdotool type --delay 20 "$modele"
xdotool key Return
titre "V.I.R.O.L.  - $modele" >/dev/null

menu f n
titre "V.I.R.O.L. " >/dev/null

menu f o
id=$(titre "Ouverture d'un modèle") || exit 1
pret "$id"
xdotool type --delay 20 "$modele"
xdotool key Return
titre "V.I.R.O.L.  - $modele" >/dev/null

# Saved under another name, then over it again: the overwrite question is captioned like its dialog.
menu f s
id=$(titre "Sauvegarde d'un modèle") || exit 1
pret "$id"
xdotool key ctrl+a
xdotool type --delay 20 "$travail/copie"
xdotool key Return
titre "V.I.R.O.L.  - $travail/copie.mod" >/dev/null
menu f s
dialogue=$(titre "Sauvegarde d'un modèle") || exit 1
pret "$dialogue"
xdotool key ctrl+a
xdotool type --delay 20 "$travail/copie.mod"
xdotool key Return
question=$(attend_autre '^Sauvegarde' "$dialogue") || echec "no overwrite question"
[ "$(xdotool getwindowname "$question")" = "Sauvegarde d'un modèle" ] ||
  echec "the overwrite question is titled [$(xdotool getwindowname "$question")]"
pret "$question"
import -window root "$sortie/e2e_titres_ecrasement.png"
# Escape answers No: back to the dialog, which Escape closes.
xdotool key Escape
disparait "$question" || echec "Escape left the overwrite question open"
pret "$dialogue"
xdotool key Escape
titre "V.I.R.O.L.  - $travail/copie.mod" >/dev/null

# The first pattern; OK with no element chosen gives the "Domaine" message.
menu p a Return
etiquetage=$(titre "Etiquettage de patron") || exit 1
pret "$etiquetage"
import -window root "$sortie/e2e_titres_etiquettage.png"
xdotool key Return
domaine=$(titre "Domaine") || exit 1
pret "$domaine"
xdotool key Return
disparait "$domaine" || echec "Return left the message open"
pret "$etiquetage"
xdotool key Escape
titre "V.I.R.O.L.  - $travail/copie.mod" >/dev/null

# A click on the first vertex's letter, the darkest pixels nearest the top left of the graph.
import -window "$fenetre" "$travail/fenetre.png"
largeur=$(convert "$travail/fenetre.png" -format %w info:)
zone=$(convert "$travail/fenetre.png" -crop "$((largeur - 220))x250+210+70" +repage \
  -fill white -fuzz 20% +opaque black -format %@ info:)
x=$(echo "$zone" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1/')
y=$(echo "$zone" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\2/')
[ -n "$x" ] && [ -n "$y" ] || echec "no graph found in the window ($zone)"
xdotool mousemove --window "$fenetre" $((210 + x + 2)) $((70 + y + 2)) click 1
id=$(titre "(A-)") || exit 1
pret "$id"
import -window root "$sortie/e2e_titres_position.png"
xdotool key Escape
titre "V.I.R.O.L.  - $travail/copie.mod" >/dev/null

# "?", one menu to the left of "Fichier".
menu f Left a
id=$(titre "A propos") || exit 1
pret "$id"
import -window root "$sortie/e2e_titres_apropos.png"
xdotool key Return
titre "V.I.R.O.L.  - $travail/copie.mod" >/dev/null

# The only entry removed, "Nouveau" asks about the unsaved change; Escape cancels.
xdotool mousemove --window "$fenetre" 90 90 click 1
menu p r
menu f n
id=$(titre "V.I.R.O.L. ") || exit 1
pret "$id"
import -window root "$sortie/e2e_titres_question.png"
xdotool key Escape
titre "V.I.R.O.L.  - $travail/copie.mod" >/dev/null

echo "PASS: the main window's and the dialogs' X titles are exactly their captions"

#!/usr/bin/env bash
# Two saves through the real window: "Enregistrer Sous" over a file that is no text (after the
# dialog's overwrite question), which must then hold the model alone and open again; and
# "Enregistrer" over that file once another program has rewritten it, which asks first: No keeps
# the other program's content, Yes writes the model. Then quitting asks nothing and ends with 0.
# Usage: e2e_enregistrement.sh path/to/virol path/to/virol-check output-folder
set -uo pipefail
virol=$1
verificateur=$2
sortie=$3

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
for outil in xdotool import convert; do
  command -v "$outil" >/dev/null || { echo "FAIL: $outil is missing"; exit 1; }
done

travail=$(mktemp -d)
xvfb_pid=""
virol_pid=""
nettoie() {
  [ -n "$virol_pid" ] && kill "$virol_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$travail"
}
trap nettoie EXIT
echec() { echo "FAIL: $*"; [ -f "$travail/virol.log" ] && cat "$travail/virol.log"; exit 1; }

# -displayfd lets the server pick a free display and tell us which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$travail/affichage" 2>"$travail/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$travail/affichage" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$travail/xvfb.log"; echec "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$travail/affichage" ] || echec "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$travail/affichage")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

"$virol" >"$travail/virol.log" 2>&1 &
virol_pid=$!

fenetre=""
for _ in $(seq 300); do
  fenetre=$(xdotool search --onlyvisible --name '^V\.I\.R\.O\.L\. $' 2>/dev/null | head -n1)
  [ -n "$fenetre" ] && break
  kill -0 "$virol_pid" 2>/dev/null || echec "virol ended before showing its window"
  sleep 0.1
done
[ -n "$fenetre" ] || echec "no window titled 'V.I.R.O.L. '"
sleep 0.5

import -window root "$sortie/e2e_enr_fenetre.png" || echec "screenshot failed"
# The main window is drawn: the screenshot is more than the server's black background.
couleurs=$(convert "$sortie/e2e_enr_fenetre.png" -format %k info:)
[ "$couleurs" -gt 8 ] || echec "the screenshot shows nothing ($couleurs colours)"

# The window whose title matches the pattern, waited for up to 10 s.
attend() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$virol_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
motif() { printf '%s' "$1" | sed 's/[.[\*^$]/\\&/g'; }
# A menu opens asynchronously; the item's key goes once it is there.
menu() {
  xdotool windowfocus --sync "$fenetre" 2>/dev/null
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.5
  xdotool key --clearmodifiers "$2"
}
capture() { import -window root "$sortie/$1" || echec "screenshot $1 failed"; }

# Until no visible window's title matches the pattern, up to 10 s.
ferme() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Until the file holds what printf makes of the format, up to 10 s: the save ends after the box.
contient() {
  for _ in $(seq 100); do
    cmp -s "$1" <(printf "$2") && return 0
    sleep 0.1
  done
  return 1
}

entree="$travail/entrée.mod"
printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n' >"$entree"
binaire="$travail/musique.mod"
printf 'M.K.\0\0\037\100[Modele]\r\nPatron 0 numero=1\r\n\0\0\0musique' >"$binaire"
autre='[Modele]\r\nPatron 0 numero=1\r\nPatron 0 libelles=AB\r\nPatron 0 valeur=A-<<B-\r\n'

menu f o
attend "^Ouverture d'un modèle$" >/dev/null || echec "no open dialog after Alt+F, O"
sleep 0.5
xdotool type --delay 20 "$entree"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $entree")\$" >/dev/null || { capture e2e_enr_echec.png; echec "the model was not opened"; }

# Save As over the binary file: the dialog asks before replacing it, "&Oui" agrees.
menu f s
attend "^Sauvegarde d'un modèle$" >/dev/null || echec "no save dialog after Alt+F, S"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$binaire"
xdotool key Return
sleep 1.5
capture e2e_enr_remplacer.png
xdotool key o
attend "^$(motif "V.I.R.O.L.  - $binaire")\$" >/dev/null || { capture e2e_enr_echec.png; echec "the model was not saved over the binary file"; }
cmp -s "$entree" "$binaire" || echec "the binary file does not hold the model alone"
"$verificateur" "$binaire" >/dev/null || echec "virol-check cannot read the model saved over the binary file"

# Another program rewrites the file; the model is changed and saved: the question comes.
xdotool mousemove --window "$fenetre" 90 90 click 1
sleep 0.3
menu p r
sleep 0.3
printf "$autre" >"$binaire"
menu f e
question=$(attend '^V\.I\.R\.O\.L\. $') || { capture e2e_enr_echec.png; echec "no question before overwriting the changed file"; }
sleep 0.5
capture e2e_enr_modifie.png
xdotool key n
ferme '^V\.I\.R\.O\.L\. $' || echec "the question stayed open after No"
cmp -s "$binaire" <(printf "$autre") || echec "No at the question did not keep the other program's content"
menu f e
attend '^V\.I\.R\.O\.L\. $' >/dev/null || { capture e2e_enr_echec.png; echec "no question the second time"; }
sleep 0.3
xdotool key o
ferme '^V\.I\.R\.O\.L\. $' || echec "the question stayed open after Yes"
attendu='[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n'
contient "$binaire" "$attendu" || { cat -A "$binaire"; echec "Yes at the question did not write the model"; }

# Saved: quitting asks nothing.
menu f q
for _ in $(seq 50); do
  kill -0 "$virol_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$virol_pid" 2>/dev/null; then
  capture e2e_enr_echec.png
  echec "virol still running after quitting a saved model"
fi
wait "$virol_pid"
statut=$?
virol_pid=""
[ "$statut" -eq 0 ] || echec "virol ended with status $statut"
ls -A "$travail" | grep -q '^\.~virol-' && echec "a temporary file was left beside the model"
echo "PASS: saved over a binary file, which then opens; asked before overwriting a file another program changed, No kept it, Yes wrote the model; ended with status 0"

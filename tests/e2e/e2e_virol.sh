#!/usr/bin/env bash
# Starts virol in its own Xvfb, waits for the window "V.I.R.O.L. ", takes a screenshot, opens
# a model and saves it under another name through the real file dialogs, removes an entry,
# cancels the question that quitting asks, quits again answering Yes, and expects the program
# to end by itself with status 0 and the saved file to hold what is left of the model.
# Usage: e2e_virol.sh path/to/virol output-folder
set -uo pipefail
virol=$1
sortie=$2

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

import -window root "$sortie/e2e_fenetre.png" || echec "screenshot failed"
# The main window is drawn: the screenshot is more than the server's black background.
couleurs=$(convert "$sortie/e2e_fenetre.png" -format %k info:)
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

entree="$travail/entrée.mod"
printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n' >"$entree"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n' >"$travail/attendu.mod"

menu f o
dialogue=$(attend "^Ouverture d'un modèle$") || echec "no open dialog after Alt+F, O"
sleep 0.5
capture e2e_ouverture.png
xdotool type --delay 20 "$entree"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $entree")\$" >/dev/null || { capture e2e_echec.png; echec "the model was not opened"; }

menu f s
dialogue=$(attend "^Sauvegarde d'un modèle$") || echec "no save dialog after Alt+F, S"
sleep 0.5
capture e2e_sauvegarde.png
# The name box holds "*.mod": replace it with a name without extension.
xdotool key ctrl+a
xdotool type --delay 20 "$travail/copie"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $travail/copie.mod")\$" >/dev/null || { capture e2e_echec.png; echec "the model was not saved"; }
cmp -s "$entree" "$travail/copie.mod" || echec "copie.mod differs from the model opened"

# Removing the first entry changes the model, so quitting asks.
xdotool mousemove --window "$fenetre" 90 90 click 1
sleep 0.3
menu p r
sleep 0.3
menu f q
question=$(attend '^V\.I\.R\.O\.L\. $') || { capture e2e_echec.png; echec "no question after removing an entry"; }
sleep 0.5
capture e2e_question.png
xdotool key Escape
sleep 1
kill -0 "$virol_pid" 2>/dev/null || echec "Escape at the question ended the program"
menu f q
attend '^V\.I\.R\.O\.L\. $' >/dev/null || echec "no question the second time"
sleep 0.3
# "&Oui": writes the model to its current file, then the window closes.
xdotool key o
for _ in $(seq 50); do
  kill -0 "$virol_pid" 2>/dev/null || break
  sleep 0.1
done

if kill -0 "$virol_pid" 2>/dev/null; then
  capture e2e_echec.png
  echec "virol still running after Yes at the question"
fi
wait "$virol_pid"
statut=$?
virol_pid=""
[ "$statut" -eq 0 ] || echec "virol ended with status $statut"
cmp -s "$travail/attendu.mod" "$travail/copie.mod" || echec "copie.mod does not hold the model left after the removal"
cmp -s "$entree" <(printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n') ||
  echec "the model opened was changed"
echo "PASS: window shown, model opened and saved through the file dialogs, question cancelled, Yes saved and ended the program with status 0"

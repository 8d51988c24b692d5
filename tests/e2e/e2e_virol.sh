#!/usr/bin/env bash
# Starts virol in its own Xvfb, waits for the window "V.I.R.O.L. ", takes a screenshot,
# quits with Alt+F then Q and expects the program to end by itself with status 0.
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

xdotool windowfocus --sync "$fenetre" 2>/dev/null
# The menu opens asynchronously; a key that came too early is sent again.
for _ in 1 2 3; do
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key --clearmodifiers q
  for _ in $(seq 50); do
    kill -0 "$virol_pid" 2>/dev/null || break 2
    sleep 0.1
  done
done

if kill -0 "$virol_pid" 2>/dev/null; then
  import -window root "$sortie/e2e_echec.png"
  echec "virol still running after Alt+F, Q"
fi
wait "$virol_pid"
statut=$?
virol_pid=""
[ "$statut" -eq 0 ] || echec "virol ended with status $statut"
echo "PASS: window shown, screenshot taken, Alt+F Q ended the program with status 0"

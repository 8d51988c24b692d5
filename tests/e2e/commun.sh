# shellcheck shell=bash
# Sourced by the end-to-end scripts: their working folder and its clean-up, the X server, the
# window manager, and the helpers that drive the program from the outside. The caller sets
# `sortie` (where screenshots go) and, for the GUI helpers, starts virol into `virol_pid`.

travail=$(mktemp -d)
xvfb_pid=""
wm_pid=""
virol_pid=""
presse_pid=""
fenetre=""
# A script that starts other programs kills them in its own nettoie_scenario.
nettoie() {
  declare -F nettoie_scenario >/dev/null && nettoie_scenario
  [ -n "$virol_pid" ] && kill "$virol_pid" 2>/dev/null
  [ -n "$presse_pid" ] && kill "$presse_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  # A scenario may leave a read-only folder behind.
  chmod -R u+w "$travail" 2>/dev/null
  rm -rf "$travail"
}
trap nettoie EXIT

# To stderr: failures also happen inside command substitutions. With `capture_echec` set, the
# screen at the failure is kept under that name.
echec() {
  echo "FAIL: $*" >&2
  [ -n "${capture_echec:-}" ] && import -window root "$sortie/$capture_echec" 2>/dev/null
  [ -f "$travail/virol.log" ] && cat "$travail/virol.log" >&2
  exit 1
}

# Skipped (77) without one of these programs.
exige() {
  local outil
  for outil in "$@"; do
    command -v "$outil" >/dev/null || { echo "$outil is not installed: skipped"; exit 77; }
  done
}
# Failed without one of these: they come with the X server's packages.
outils() {
  local outil
  for outil in "$@"; do
    command -v "$outil" >/dev/null || { echo "FAIL: $outil is missing"; exit 1; }
  done
}

# -displayfd lets the server pick a free display and tell us which. -noreset: a scenario that
# runs no window manager kills the program and starts it again, and a server resetting as its
# last client leaves refused the next one now and then.
demarre_affichage() {
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$travail/affichage" 2>"$travail/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$travail/affichage" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$travail/xvfb.log" >&2; echec "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$travail/affichage" ] || echec "Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$travail/affichage")"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# A window manager when there is one: it gives the focus as a desktop does. Waited for until it
# owns the screen, then a little more.
demarre_gestionnaire() {
  command -v openbox >/dev/null || return 0
  openbox --sm-disable >"$travail/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    command -v xprop >/dev/null || { sleep 1; break; }
    sleep 0.1
  done
  sleep 0.5
}

# virol without a file, and its main window in `fenetre`, waited for up to 30 s.
demarre_virol() {
  "$virol" >"$travail/virol.log" 2>&1 &
  virol_pid=$!
  for _ in $(seq 300); do
    fenetre=$(xdotool search --onlyvisible --name '^V\.I\.R\.O\.L\. $' 2>/dev/null | head -n1)
    [ -n "$fenetre" ] && break
    kill -0 "$virol_pid" 2>/dev/null || echec "virol ended before showing its window"
    sleep 0.1
  done
  [ -n "$fenetre" ] || echec "no window titled 'V.I.R.O.L. '"
  sleep 0.5
}

# The regular expression matching exactly the text $1.
motif() { printf '%s' "$1" | sed 's/[.[\*^$]/\\&/g'; }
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
# The window titled exactly $1.
attend_nom() { attend "^$(motif "$1")\$"; }
# Until no visible window's title matches the pattern, up to 10 s.
ferme() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# A key to the window $1, once it has the focus.
touche() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers "$2"
}
# A menu of the main window by its accelerator, then its keys. The menu opens asynchronously:
# the keys go once it is there.
menu() {
  touche "$fenetre" "alt+$1"
  sleep 0.5
  shift
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}

# Text into the focused widget by the clipboard and Ctrl+V, for any text with a character out of
# ASCII: xdotool types such a character by remapping a spare key on the fly, and under load the
# program may read the key before the new mapping and lose the character ("entrée.mod" arrived as
# "entre.mod"). Non-ASCII file names matter to French users, so they are still tested: pasted
# here, given as the file argument or dropped, never typed. Needs `presse_papiers`, the path of
# the helper that holds the clipboard; it stays until the next paste or the end of the script.
colle() {
  [ -n "$presse_pid" ] && kill "$presse_pid" 2>/dev/null && wait "$presse_pid" 2>/dev/null
  "$presse_papiers" "$1" >"$travail/presse_papiers.log" 2>&1 &
  presse_pid=$!
  for _ in $(seq 100); do
    grep -q '^pret$' "$travail/presse_papiers.log" && break
    kill -0 "$presse_pid" 2>/dev/null || { cat "$travail/presse_papiers.log" >&2; echec "the clipboard helper ended"; }
    sleep 0.1
  done
  grep -q '^pret$' "$travail/presse_papiers.log" || echec "the clipboard helper did not take the clipboard"
  xdotool key --clearmodifiers ctrl+v
}

capture() { import -window root "$sortie/$1" || echec "screenshot $1 failed"; }
# The screenshot shows a window drawn: more than the server's black background.
capture_dessinee() {
  capture "$1"
  local couleurs
  couleurs=$(convert "$sortie/$1" -format %k info:)
  [ "$couleurs" -gt 8 ] || echec "the screenshot shows nothing ($couleurs colours)"
}

# virol ends by itself within 5 s, with status 0; otherwise the screen goes to $1 and the
# failure names what was done last ($2).
fin_attendue() {
  for _ in $(seq 50); do
    kill -0 "$virol_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$virol_pid" 2>/dev/null; then
    capture "$1"
    echec "virol still running after $2"
  fi
  wait "$virol_pid"
  local statut=$?
  virol_pid=""
  [ "$statut" -eq 0 ] || echec "virol ended with status $statut"
}

# shellcheck shell=bash
# Sourced by the end-to-end scripts: their working folder and its clean-up, the X server, the
# window manager, and the helpers that drive the program from the outside. The caller sets
# `sortie` (where screenshots go) and, for the GUI helpers, starts virol into `virol_pid`.
# The helpers wait for what the next step needs (a window with the keyboard focus, a menu open,
# a file written), never for a fixed time.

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

# Each wait polls ten times a second for at most a minute: a loaded machine may take seconds to
# show a window or to write a file.
attente_max=600
# Until the command succeeds, within the bound.
jusqu_a() {
  for _ in $(seq "$attente_max"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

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
  # What the helpers below drive and read the screen with.
  outils xdotool xwininfo import convert
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$travail/affichage" 2>"$travail/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq "$attente_max"); do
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
# owns the screen: it has taken the root window's events before it says so.
gere_l_ecran() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
demarre_gestionnaire() {
  command -v openbox >/dev/null || return 0
  outils xprop
  openbox --sm-disable >"$travail/openbox.log" 2>&1 &
  wm_pid=$!
  jusqu_a gere_l_ecran || { cat "$travail/openbox.log" >&2; echec "the window manager did not take the screen"; }
}

# The window $1 drawn: more colours than an empty frame has.
dessinee() {
  local couleurs
  couleurs=$(import -window "$1" png:- 2>/dev/null | convert - -format %k info: 2>/dev/null)
  [ "${couleurs:-0}" -gt 8 ]
}

# virol without a file, and its main window in `fenetre`, shown and drawn.
demarre_virol() {
  "$virol" >"$travail/virol.log" 2>&1 &
  virol_pid=$!
  fenetre=$(attend '^V\.I\.R\.O\.L\. $') || echec "no window titled 'V.I.R.O.L. '"
  jusqu_a dessinee "$fenetre" || echec "the main window was never drawn"
}

# The regular expression matching exactly the text $1.
motif() { printf '%s' "$1" | sed 's/[.[\*^$]/\\&/g'; }
# The window whose title matches the pattern, waited for within the bound.
attend() {
  local id=""
  for _ in $(seq "$attente_max"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$virol_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# The window titled exactly $1.
attend_nom() { attend "^$(motif "$1")\$"; }
# A window whose title matches the pattern other than the window $2: a question captioned like
# the dialog it comes from.
attend_autre() {
  local id=""
  for _ in $(seq "$attente_max"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$2" | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$virol_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Until no visible window's title matches the pattern.
aucune() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
ferme() { jusqu_a aucune "$1"; }
# Until the window $1 is off the screen, unmapped or destroyed.
cachee() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
disparait() { jusqu_a cachee "$1"; }

# Until the window $1 has the keyboard focus and is drawn: the program has shown it whole, and
# the keys typed next go to it. A dialog takes the focus as it opens.
a_le_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
pret() {
  local nom
  nom=$(xdotool getwindowname "$1" 2>/dev/null)
  jusqu_a a_le_focus "$1" || echec "the window '$nom' never got the keyboard focus"
  jusqu_a dessinee "$1" || echec "the window '$nom' was never drawn"
}

# A key to the window $1, once it has the focus.
touche() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers "$2"
}

# The program's menus on the screen, one window id a line: its windows that no window manager
# handles (the window type Qt gives a menu is not always there). Tooltips are such windows too:
# `menus` keeps the pointer off the program.
menus_ouverts() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$virol_pid" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
  done | sort
}
aucun_menu() { [ -z "$(menus_ouverts)" ]; }
# The menus differ from $1; with keys still to come ($2 > 0), one is open for them.
menus_changes() {
  local maintenant
  maintenant=$(menus_ouverts)
  [ "$maintenant" != "$1" ] && { [ "$2" -eq 0 ] || [ -n "$maintenant" ]; }
}
# The key $1 to the main window, then each other key once the one before has acted: a menu or a
# submenu opened, a neighbour in its place, or all closed by the last key. Menus open
# asynchronously: a key sent early would land in the wrong one.
menus() {
  local avant k
  # In the screen's corner, off the program: no tooltip comes, no item is chosen by hovering;
  # one shown before goes.
  xdotool mousemove 0 0
  jusqu_a aucun_menu || echec "a menu or a tooltip stays open before $1"
  avant=""
  local premiere=$1
  touche "$fenetre" "$premiere"
  shift
  jusqu_a menus_changes "$avant" "$#" || echec "no menu opened by $premiere"
  while [ "$#" -gt 0 ]; do
    k=$1
    shift
    avant=$(menus_ouverts)
    xdotool key --clearmodifiers "$k"
    jusqu_a menus_changes "$avant" "$#" || echec "the menus did not follow the key $k"
  done
}
# A menu of the main window by its accelerator, then its keys.
menu() {
  local lettre=$1
  shift
  menus "alt+$lettre" "$@"
}

# The file $1 holds what printf makes of the format $2.
contient() { cmp -s "$1" <(printf "$2"); }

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
  for _ in $(seq "$attente_max"); do
    grep -q '^pret$' "$travail/presse_papiers.log" && break
    kill -0 "$presse_pid" 2>/dev/null || { cat "$travail/presse_papiers.log" >&2; echec "the clipboard helper ended"; }
    sleep 0.1
  done
  grep -q '^pret$' "$travail/presse_papiers.log" || echec "the clipboard helper did not take the clipboard"
  xdotool key --clearmodifiers ctrl+v
}

capture() { import -window root "$sortie/$1" || echec "screenshot $1 failed"; }
# The screenshot shows a window drawn: more than the server's black background.
ecran_dessine() {
  capture "$1"
  [ "$(convert "$sortie/$1" -format %k info:)" -gt 8 ]
}
capture_dessinee() { jusqu_a ecran_dessine "$1" || echec "the screenshot shows nothing"; }

# virol ends by itself within the bound, with status 0; otherwise the screen goes to $1 and the
# failure names what was done last ($2).
fin_attendue() {
  for _ in $(seq "$attente_max"); do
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

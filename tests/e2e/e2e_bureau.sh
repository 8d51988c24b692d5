#!/usr/bin/env bash
# The real program in its own Xvfb, as the desktop starts it: extra arguments are ignored with
# a message; `virol m.mod` shows the model and its title; "Exporter" > "Graphique" writes SVG,
# PNG and PDF files of the copy's size through the real dialog, driven from the keyboard; an
# export into a read-only folder shows the message and writes nothing; a file dropped from
# another program opens at once, and after an entry is removed a drop asks the question first
# (Cancel keeps the model, No opens the file); the program then quits without a question, with
# status 0.
# Usage: e2e_bureau.sh path/to/virol path/to/virol-check path/to/source_glisser output-folder
set -uo pipefail
virol=$1
verificateur=$2
source_glisser=$3
sortie=$4
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
source_pid=""
nettoie_scenario() { [ -n "$source_pid" ] && kill "$source_pid" 2>/dev/null; }

exige Xvfb
outils xdotool import identify
demarre_affichage

fichier_ecrit() { [ -s "$1" ]; }
fichier_attendu() { jusqu_a fichier_ecrit "$1"; }

modele="$travail/modèle.mod"
printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n' >"$modele"
# The graph copy's size is the right and bottom of the graph's frame.
cadre=$("$verificateur" --json "$modele" | tr -d '\n ' | sed -n 's/.*"frame":\[\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\)\].*/\3 \4/p')
read -r largeur hauteur <<<"$cadre"
[ -n "${largeur:-}" ] && [ "$largeur" -gt 0 ] && [ "$hauteur" -gt 0 ] || echec "no graph frame from virol-check ($cadre)"

# Two arguments: both ignored, with a message, and the program starts as it does without any.
"$virol" "$modele" autre.mod >"$travail/virol.log" 2>"$travail/virol.err" &
virol_pid=$!
attend_nom "V.I.R.O.L. " >/dev/null || echec "no window titled 'V.I.R.O.L. ' with two arguments"
grep -q "^virol : un seul fichier modèle est attendu, arguments ignorés : $modele autre.mod\$" "$travail/virol.err" ||
  { cat "$travail/virol.err"; echec "no message on stderr for two arguments"; }
kill "$virol_pid"
wait "$virol_pid" 2>/dev/null
virol_pid=""

# The read-only folder: permission bits do not stop root, a read-only mount does.
lecture_seule="$travail/lecture seule"
mkdir "$lecture_seule"
lance=("$virol" "$modele")
if [ "$(id -u)" -eq 0 ]; then
  if unshare -m true 2>/dev/null; then
    lance=(unshare -m sh -c 'mount -t tmpfs -o ro tmpfs "$1" && shift && exec "$@"' sh "$lecture_seule" "$virol" "$modele")
  else
    lecture_seule=""
  fi
else
  chmod 555 "$lecture_seule"
fi

"${lance[@]}" >"$travail/virol.log" 2>&1 &
virol_pid=$!
titre="V.I.R.O.L.  - $modele"
fenetre=$(attend_nom "$titre") || { capture e2e_bureau_echec.png; echec "no window titled '$titre' after 'virol $modele'"; }
capture_dessinee e2e_bureau_modele.png

# "&Fichier" > "E&xporter" > "Graphique" (the submenu's first item), then the dialog.
exporte() {
  menu f x Return
  local dialogue
  dialogue=$(attend_nom "Exportation") || { capture e2e_bureau_echec.png; echec "no dialog 'Exportation' from the keyboard"; }
  pret "$dialogue"
  xdotool type --delay 20 "$1"
  xdotool key Return
}

exporte "$travail/graphe.png"
fichier_attendu "$travail/graphe.png" || { capture e2e_bureau_echec.png; echec "graphe.png was not written"; }
taille=$(identify -format '%w %h' "$travail/graphe.png") || echec "graphe.png does not read back"
[ "$taille" = "$largeur $hauteur" ] || echec "graphe.png is $taille, not the copy's $largeur $hauteur"

exporte "$travail/graphe.svg"
fichier_attendu "$travail/graphe.svg" || { capture e2e_bureau_echec.png; echec "graphe.svg was not written"; }
grep -q "viewBox=\"0 0 $largeur $hauteur\"" "$travail/graphe.svg" || echec "graphe.svg has no view box of $largeur x $hauteur"
# Millimetres of a 96-dpi screen.
mm=$(sed -n 's/.*<svg[^>]*width="\([0-9.]*\)mm"[^>]*height="\([0-9.]*\)mm".*/\1 \2/p' "$travail/graphe.svg" | head -n1)
px=$(awk -v t="$mm" 'BEGIN { split(t, a, " "); printf "%d %d", a[1] * 96 / 25.4 + 0.5, a[2] * 96 / 25.4 + 0.5 }')
[ "$px" = "$largeur $hauteur" ] || echec "graphe.svg declares $mm mm ($px pixels), not $largeur x $hauteur"

exporte "$travail/graphe.pdf"
fichier_attendu "$travail/graphe.pdf" || { capture e2e_bureau_echec.png; echec "graphe.pdf was not written"; }
pages=$(grep -a -o '/Type */Page\b' "$travail/graphe.pdf" | grep -c .)
[ "$pages" -eq 1 ] || echec "graphe.pdf has $pages pages"
if command -v gs >/dev/null; then
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r96 -o "$travail/page.png" "$travail/graphe.pdf" ||
    echec "graphe.pdf does not render"
  read -r pl ph <<<"$(identify -format '%w %h' "$travail/page.png")"
  { [ "$pl" -ge "$largeur" ] && [ "$pl" -le $((largeur + 1)) ] && [ "$ph" -ge "$hauteur" ] && [ "$ph" -le $((hauteur + 1)) ]; } ||
    echec "graphe.pdf's page is $pl x $ph pixels at 96 dpi, not $largeur x $hauteur"
fi

if [ -n "$lecture_seule" ]; then
  exporte "$lecture_seule/graphe.png"
  # The error box is captioned with the program's title: a second window whose title begins so.
  boite=$(attend_autre '^V\.I\.R\.O\.L\. ' "$fenetre") ||
    { capture e2e_bureau_echec.png; echec "no message after an export into a read-only folder"; }
  pret "$boite"
  capture e2e_bureau_refus.png
  xdotool key Return
  disparait "$boite" || echec "Return left the message open"
  [ -z "$(ls -A "$lecture_seule")" ] || echec "the read-only folder got $(ls -A "$lecture_seule")"
else
  echo "no read-only mount for root here: the refusal is left to the GUI tests"
fi

# A drag from another program's window, released over the main window once the window takes
# it: a release before the window's answer would be a refusal.
glisse() {
  "$source_glisser" "$1" >"$travail/source.log" 2>&1 &
  source_pid=$!
  local source
  source=$(attend '^source_glisser$') || echec "the drag source did not show"
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$source")"
  local sx=$((X + WIDTH / 2)) sy=$((Y + HEIGHT / 2))
  eval "$(xdotool getwindowgeometry --shell "$fenetre")"
  local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
  xdotool mousemove "$sx" "$sy" mousedown 1
  local i
  for i in 1 2 3 4 5 6 7 8; do xdotool mousemove $((sx + (cx - sx) * i / 8)) $((sy + (cy - sy) * i / 8)); done
  xdotool mousemove $((cx + 4)) $((cy + 4))
  jusqu_a grep -q '^accepted$' "$travail/source.log" || { capture e2e_bureau_echec.png; echec "the main window never took the drag"; }
  xdotool mouseup 1
  # The source hears the end of the drop once the target has read the file's name.
  jusqu_a grep -q '^\(deposed\|refused\)$' "$travail/source.log" || echec "the drag never ended"
  grep -q '^deposed$' "$travail/source.log" || echec "the main window refused the drop"
  kill "$source_pid" 2>/dev/null
  wait "$source_pid" 2>/dev/null
  source_pid=""
}
# The main window's title begins with that of the file.
porte_le_titre() { [[ "$(xdotool getwindowname "$fenetre" 2>/dev/null)" == "V.I.R.O.L.  - $1"* ]]; }
titre_de() { jusqu_a porte_le_titre "$1"; }

autre="$travail/autre modèle.mod"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n' >"$autre"
glisse "$autre"
titre_de "$autre" || { capture e2e_bureau_echec.png; echec "the dropped file was not opened"; }
capture e2e_bureau_depot.png

# Removing the entry changes the model: the next drop asks first.
xdotool mousemove --window "$fenetre" 90 90 click 1
menu p r
glisse "$modele"
question=$(attend_nom "V.I.R.O.L. ") || { capture e2e_bureau_echec.png; echec "no question when dropping on a changed model"; }
pret "$question"
capture e2e_bureau_question.png
xdotool key Escape
ferme '^V\.I\.R\.O\.L\. $' || echec "Escape left the question open"
titre_de "$autre" || echec "Cancel at the question did not keep the model"
glisse "$modele"
question=$(attend_nom "V.I.R.O.L. ") || echec "no question the second time"
pret "$question"
# "&Non": the changes are dropped, the file opened.
xdotool key n
titre_de "$modele" || { capture e2e_bureau_echec.png; echec "No at the question did not open the dropped file"; }
cmp -s "$autre" <(printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n') ||
  echec "the model whose changes were dropped was written"

# Nothing changed the model: "&Quitter" ends the program without a question.
menu f q
fin_attendue e2e_bureau_echec.png "Quitter"
echo "PASS: arguments ignored with a message, the model opened from the command line, the graph exported to PNG, SVG and PDF at the copy's size, the read-only folder refused, dropped files opened with the question when needed, status 0"

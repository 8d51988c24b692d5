#!/usr/bin/env bash
# Starts virol in its own Xvfb, waits for the window "V.I.R.O.L. ", takes a screenshot, opens
# a model and saves it under another name through the real file dialogs, removes an entry,
# cancels the question that quitting asks, quits again answering Yes, and expects the program
# to end by itself with status 0 and the saved file to hold what is left of the model.
# Usage: e2e_virol.sh path/to/virol path/to/presse_papiers output-folder
set -uo pipefail
virol=$1
presse_papiers=$2
sortie=$3
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

exige Xvfb
outils xdotool import convert
demarre_affichage
demarre_virol
capture_dessinee e2e_fenetre.png

entree="$travail/entrée.mod"
printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n' >"$entree"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n' >"$travail/attendu.mod"

menu f o
dialogue=$(attend "^Ouverture d'un modèle$") || echec "no open dialog after Alt+F, O"
pret "$dialogue"
capture e2e_ouverture.png
colle "$entree"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $entree")\$" >/dev/null || { capture e2e_echec.png; echec "the model was not opened"; }

menu f s
dialogue=$(attend "^Sauvegarde d'un modèle$") || echec "no save dialog after Alt+F, S"
pret "$dialogue"
capture e2e_sauvegarde.png
# The name box holds "*.mod": replace it with a name without extension.
xdotool key ctrl+a
xdotool type --delay 20 "$travail/copie"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $travail/copie.mod")\$" >/dev/null || { capture e2e_echec.png; echec "the model was not saved"; }
cmp -s "$entree" "$travail/copie.mod" || echec "copie.mod differs from the model opened"

# Removing the first entry changes the model, so quitting asks.
xdotool mousemove --window "$fenetre" 90 90 click 1
menu p r
menu f q
question=$(attend '^V\.I\.R\.O\.L\. $') || { capture e2e_echec.png; echec "no question after removing an entry"; }
pret "$question"
capture e2e_question.png
xdotool key Escape
disparait "$question" || echec "Escape left the question open"
kill -0 "$virol_pid" 2>/dev/null || echec "Escape at the question ended the program"
menu f q
question=$(attend '^V\.I\.R\.O\.L\. $') || echec "no question the second time"
pret "$question"
# "&Oui": writes the model to its current file, then the window closes.
xdotool key o
fin_attendue e2e_echec.png "Yes at the question"
cmp -s "$travail/attendu.mod" "$travail/copie.mod" || echec "copie.mod does not hold the model left after the removal"
cmp -s "$entree" <(printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n') ||
  echec "the model opened was changed"
echo "PASS: window shown, model opened and saved through the file dialogs, question cancelled, Yes saved and ended the program with status 0"

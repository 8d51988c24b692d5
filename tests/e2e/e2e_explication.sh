#!/usr/bin/env bash
# The explanation of the conflicts in the real program: opens a contradictory model, opens
# "Patrons", "Expliquer les conflits..." from the keyboard, removes the entry to blame with its
# button's accelerator, closes the window with Escape, double clicks a sentence of the message
# pane, saves, and expects the saved file to hold the model without that entry.
# Usage: e2e_explication.sh path/to/virol output-folder
set -uo pipefail
virol=$1
sortie=$2
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

exige Xvfb
outils xdotool import
demarre_affichage
demarre_gestionnaire
demarre_virol

# Entries 2 and 4 contradict each other (B+ before A- against A+ before B-); 1 and 3 look on.
modele="$travail/conflits.mod"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=CCDD\r\nPatron 0 valeur=C-<<C+<<D-<<D+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\nPatron 2 numero=9\r\nPatron 2 libelles=DDEE\r\nPatron 2 valeur=D-<<D+<<E-<<E+\r\nPatron 3 numero=11\r\nPatron 3 libelles=BBAA\r\nPatron 3 valeur=B-<<B+<=A-<<A+\r\n' >"$modele"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=CCDD\r\nPatron 0 valeur=C-<<C+<<D-<<D+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\nPatron 2 numero=9\r\nPatron 2 libelles=DDEE\r\nPatron 2 valeur=D-<<D+<<E-<<E+\r\n' >"$travail/attendu.mod"

menu f o
attend "^Ouverture d'un modèle" >/dev/null || echec "no open dialog after Alt+F, O"
sleep 0.5
xdotool type --delay 20 "$modele"
xdotool key Return
attend "conflits\.mod" >/dev/null || { capture e2e_explication_echec.png; echec "the model was not opened"; }
sleep 0.5

menu p e
explication=$(attend "^Explication des conflits") || { capture e2e_explication_echec.png; echec "no window after Alt+P, E"; }
sleep 0.5
capture e2e_explication.png
# "Retirer le patron n°4", from its accelerator.
touche "$explication" alt+4
sleep 0.7
capture e2e_explication_retrait.png
touche "$explication" Escape
ferme "^Explication des conflits" || echec "Escape did not close the window"

# A double click on the pane's first sentence opens the window again (on a model with a conflict).
menu f o
attend '^V\.I\.R\.O\.L\. $' >/dev/null || echec "no question about the changed model"
sleep 0.3
xdotool key --clearmodifiers n  # "Non": the changed model is not saved
attend "^Ouverture d'un modèle" >/dev/null || echec "no open dialog the second time"
sleep 0.5
xdotool type --delay 20 "$modele"
xdotool key Return
sleep 1
xdotool mousemove --window "$fenetre" 300 40 click --repeat 2 --delay 80 1
attend "^Explication des conflits" >/dev/null || { capture e2e_explication_echec.png; echec "no window after a double click on a sentence"; }
sleep 0.3
capture e2e_explication_phrase.png
explication=$(attend "^Explication des conflits")
touche "$explication" alt+4
sleep 0.5
touche "$explication" Escape
ferme "^Explication des conflits" || echec "Escape did not close the window the second time"

menu f e
sleep 1
cmp -s "$travail/attendu.mod" "$modele" || echec "the saved model is not the model without entry 4"
echo "PASS: explanation opened from the menu and from a sentence, entry 4 removed by its accelerator, Escape closed it, the save holds the rest"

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
outils xdotool import convert compare
demarre_affichage
demarre_gestionnaire
demarre_virol

# Entries 2 and 4 contradict each other (B+ before A- against A+ before B-); 1 and 3 look on.
modele="$travail/conflits.mod"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=CCDD\r\nPatron 0 valeur=C-<<C+<<D-<<D+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\nPatron 2 numero=9\r\nPatron 2 libelles=DDEE\r\nPatron 2 valeur=D-<<D+<<E-<<E+\r\nPatron 3 numero=11\r\nPatron 3 libelles=BBAA\r\nPatron 3 valeur=B-<<B+<=A-<<A+\r\n' >"$modele"
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=CCDD\r\nPatron 0 valeur=C-<<C+<<D-<<D+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\nPatron 2 numero=9\r\nPatron 2 libelles=DDEE\r\nPatron 2 valeur=D-<<D+<<E-<<E+\r\n' >"$travail/attendu.mod"

# The window's picture differs from the one in the file $2: it has changed since.
image_changee() {
  import -window "$1" "$travail/maintenant.png" 2>/dev/null &&
    ! compare -metric AE "$travail/maintenant.png" "$2" null: 2>/dev/null
}

# The bar in the history's margin beside an entry of the conflict.
conflit_montre() {
  import -window "$fenetre" "$travail/fenetre.png" 2>/dev/null &&
    [ "$(convert "$travail/fenetre.png" -crop 12x320+158+100 +repage -fuzz 10% -fill white +opaque 'rgb(220,0,0)' -format %k info:)" -gt 1 ]
}

menu f o
dialogue=$(attend "^Ouverture d'un modèle") || echec "no open dialog after Alt+F, O"
pret "$dialogue"
xdotool type --delay 20 "$modele"
xdotool key Return
attend "conflits\.mod" >/dev/null || { capture e2e_explication_echec.png; echec "the model was not opened"; }

menu p e
explication=$(attend "^Explication des conflits") || { capture e2e_explication_echec.png; echec "no window after Alt+P, E"; }
jusqu_a dessinee "$explication" || echec "the explanation window was never drawn"
capture e2e_explication.png
import -window "$explication" "$travail/avant.png"
# "Retirer le patron n°4", from its accelerator: the window then tells the model has no conflict.
touche "$explication" alt+4
jusqu_a image_changee "$explication" "$travail/avant.png" || { capture e2e_explication_echec.png; echec "Alt+4 changed nothing in the window"; }
capture e2e_explication_retrait.png
touche "$explication" Escape
ferme "^Explication des conflits" || echec "Escape did not close the window"

# A double click on the pane's first sentence opens the window again (on a model with a conflict).
menu f o
question=$(attend '^V\.I\.R\.O\.L\. $') || echec "no question about the changed model"
pret "$question"
xdotool key --clearmodifiers n  # "Non": the changed model is not saved
dialogue=$(attend "^Ouverture d'un modèle") || echec "no open dialog the second time"
pret "$dialogue"
xdotool type --delay 20 "$modele"
xdotool key Return
disparait "$dialogue" || echec "the open dialog stayed open"
# Opened again: the conflict is shown, and its sentences in the pane.
jusqu_a conflit_montre || { capture e2e_explication_echec.png; echec "the model was not opened again"; }
xdotool mousemove --window "$fenetre" 300 40 click --repeat 2 --delay 80 1
explication=$(attend "^Explication des conflits") || { capture e2e_explication_echec.png; echec "no window after a double click on a sentence"; }
capture e2e_explication_phrase.png
touche "$explication" alt+4
touche "$explication" Escape
ferme "^Explication des conflits" || echec "Escape did not close the window the second time"

menu f e
jusqu_a cmp -s "$travail/attendu.mod" "$modele" || echec "the saved model is not the model without entry 4"
echo "PASS: explanation opened from the menu and from a sentence, entry 4 removed by its accelerator, Escape closed it, the save holds the rest"

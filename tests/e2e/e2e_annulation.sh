#!/usr/bin/env bash
# Starts virol in its own Xvfb and, as a user would with the keyboard and the mouse, adds a
# pattern through the Add-pattern menu and the labelling dialog, removes it with "Retirer un
# patron", takes the removal back with Ctrl+Z, saves under a new name through the real save
# dialog, and expects the file to hold the entry and the program to quit without a question.
# Usage: e2e_annulation.sh path/to/virol output-folder
set -uo pipefail
virol=$1
sortie=$2
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

exige Xvfb
outils xdotool import convert
demarre_affichage
demarre_virol

# The colours in the history list's top, from a picture of the main window: 1 when it is empty.
couleurs_historique() {
  import -window "$fenetre" "$travail/historique.png" || echec "screenshot of the window failed"
  convert "$travail/historique.png" -crop 170x150+4+23 +repage -format %k info:
}
historique_vide() { [ "$(couleurs_historique)" -eq 1 ]; }
historique_rempli() { [ "$(couleurs_historique)" -gt 1 ]; }

attendu="$travail/attendu.mod"
printf '[Modele]\r\nPatron 0 numero=1\r\nPatron 0 libelles=ABAB\r\nPatron 0 valeur=A-==B-<<A+==B+\r\n' >"$attendu"

# "Patrons", "Ajouter un patron", line A (pattern 1, one variant, chosen at once).
menu p a a
dialogue=$(attend '^Etiquettage de patron') || { capture annulation_echec.png; echec "no labelling dialog after Alt+P, A, A"; }
pret "$dialogue"
xdotool type --delay 20 A
xdotool key Tab
xdotool type --delay 20 B
capture annulation_dialogue.png
xdotool key Return
ferme '^Etiquettage de patron' || { capture annulation_echec.png; echec "the labelling dialog stayed open"; }

# The new line is the first of the history list; choosing it lets "Retirer un patron" remove it.
jusqu_a historique_rempli || { capture annulation_echec.png; echec "the new entry is not in the history list"; }
xdotool mousemove --window "$fenetre" 90 90 click 1
menu p r
jusqu_a historique_vide || { capture annulation_echec.png; echec "the history list is not empty after the removal"; }
capture annulation_retrait.png
touche "$fenetre" ctrl+z
jusqu_a historique_rempli || { capture annulation_echec.png; echec "Ctrl+Z did not put the entry back in the history list"; }
capture annulation_annule.png

menu f s
dialogue=$(attend "^Sauvegarde d'un modèle$") || { capture annulation_echec.png; echec "no save dialog after Alt+F, S"; }
pret "$dialogue"
xdotool key ctrl+a
xdotool type --delay 20 "$travail/annule"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $travail/annule.mod")\$" >/dev/null || { capture annulation_echec.png; echec "the model was not saved"; }
cmp -s "$attendu" "$travail/annule.mod" || { cat -A "$travail/annule.mod"; echec "annule.mod does not hold the entry put back by Ctrl+Z"; }

# Saved: quitting asks nothing and ends the program.
menu f q
fin_attendue annulation_echec.png "Quitter on a saved model"
echo "PASS: pattern added, removed, put back by Ctrl+Z, saved under a new name with the entry, quit without a question"

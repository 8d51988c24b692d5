#!/usr/bin/env bash
# Two saves through the real window: "Enregistrer Sous" over a file that is no text (after the
# dialog's overwrite question), which must then hold the model alone and open again; and
# "Enregistrer" over that file once another program has rewritten it, which asks first: No keeps
# the other program's content, Yes writes the model. Then quitting asks nothing and ends with 0.
# Usage: e2e_enregistrement.sh path/to/virol path/to/virol-check path/to/presse_papiers output-folder
set -uo pipefail
virol=$1
verificateur=$2
presse_papiers=$3
sortie=$4
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

exige Xvfb
outils xdotool import convert
demarre_affichage
demarre_virol
capture_dessinee e2e_enr_fenetre.png

entree="$travail/entrée.mod"
printf '[Modele]\r\nPatron 0 numero=4\r\nPatron 0 libelles=FCCF\r\nPatron 0 valeur=F-<<C-<<C+==F+\r\nPatron 1 numero=9\r\nPatron 1 libelles=AABB\r\nPatron 1 valeur=A-<<A+<<B-<<B+\r\n' >"$entree"
binaire="$travail/musique.mod"
printf 'M.K.\0\0\037\100[Modele]\r\nPatron 0 numero=1\r\n\0\0\0musique' >"$binaire"
autre='[Modele]\r\nPatron 0 numero=1\r\nPatron 0 libelles=AB\r\nPatron 0 valeur=A-<<B-\r\n'

menu f o
dialogue=$(attend "^Ouverture d'un modèle$") || echec "no open dialog after Alt+F, O"
pret "$dialogue"
colle "$entree"
xdotool key Return
attend "^$(motif "V.I.R.O.L.  - $entree")\$" >/dev/null || { capture e2e_enr_echec.png; echec "the model was not opened"; }

# Save As over the binary file: the dialog asks before replacing it, "&Oui" agrees.
menu f s
dialogue=$(attend "^Sauvegarde d'un modèle$") || echec "no save dialog after Alt+F, S"
pret "$dialogue"
xdotool key ctrl+a
xdotool type --delay 20 "$binaire"
xdotool key Return
# The question is captioned like the dialog.
question=$(attend_autre "^Sauvegarde d'un modèle$" "$dialogue") || { capture e2e_enr_echec.png; echec "no question before replacing the binary file"; }
pret "$question"
capture e2e_enr_remplacer.png
xdotool key o
attend "^$(motif "V.I.R.O.L.  - $binaire")\$" >/dev/null || { capture e2e_enr_echec.png; echec "the model was not saved over the binary file"; }
cmp -s "$entree" "$binaire" || echec "the binary file does not hold the model alone"
"$verificateur" "$binaire" >/dev/null || echec "virol-check cannot read the model saved over the binary file"

# Another program rewrites the file; the model is changed and saved: the question comes.
xdotool mousemove --window "$fenetre" 90 90 click 1
menu p r
printf "$autre" >"$binaire"
menu f e
question=$(attend '^V\.I\.R\.O\.L\. $') || { capture e2e_enr_echec.png; echec "no question before overwriting the changed file"; }
pret "$question"
capture e2e_enr_modifie.png
xdotool key n
ferme '^V\.I\.R\.O\.L\. $' || echec "the question stayed open after No"
contient "$binaire" "$autre" || echec "No at the question did not keep the other program's content"
menu f e
question=$(attend '^V\.I\.R\.O\.L\. $') || { capture e2e_enr_echec.png; echec "no question the second time"; }
pret "$question"
xdotool key o
ferme '^V\.I\.R\.O\.L\. $' || echec "the question stayed open after Yes"
# The save ends after the box.
attendu='[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n'
jusqu_a contient "$binaire" "$attendu" || { cat -A "$binaire"; echec "Yes at the question did not write the model"; }

# Saved: quitting asks nothing.
menu f q
fin_attendue e2e_enr_echec.png "quitting a saved model"
ls -A "$travail" | grep -q '^\.~virol-' && echec "a temporary file was left beside the model"
echo "PASS: saved over a binary file, which then opens; asked before overwriting a file another program changed, No kept it, Yes wrote the model; ended with status 0"

; commentaire
[Modele]
Patron 0 numero=5
Patron 0 valeur=A-==B-<<A+==B+
[Autre]
k=v
[ MODELE ]
Patron 1 numero=6
Patron 1 valeur=B-<<A-

[Modele]
Patron 0 numero=9
Patron 0 libelles=AABB
Patron 0 valeur=A-<<A+<<B-<<B+
[Autre]
cle=valeur

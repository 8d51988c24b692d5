[Modele]
Patron 0 numero=9
Patron 0 libelles=AABB
Patron 0 valeur=A-<<A+<<B-<<B+
Patron 1 numero=9
Patron 1 libelles=ADDA
Patron 1 valeur=A-<<D-<<D+<<A+
Patron 2 numero=9
Patron 2 libelles=BBCC
Patron 2 valeur=B-<<B+<<C-<<C+
Patron 3 numero=9
Patron 3 libelles=CCAA
Patron 3 valeur=C-<<C+<<A-<<A+

[Modele]
Patron 0 numero=8
Patron 0 libelles=AABB
Patron 0 valeur=A-<<A+==B-<<B+
Patron 1 numero=8
Patron 1 libelles=BBCC
Patron 1 valeur=B-<<B+==C-<<C+
Patron 2 numero=9
Patron 2 libelles=ADAD
Patron 2 valeur=A-<<D-<<A+<<D+
Patron 3 numero=9
Patron 3 libelles=DCDC
Patron 3 valeur=D-<<C-<<D+<<C+
Patron 4 numero=9
Patron 4 libelles=BEEB
Patron 4 valeur=B-<<E-<<E+<<B+

[Modele]
Patron 0 numero=8
Patron 0 libelles=AABB
Patron 0 valeur=A-<<A+==B-<<B+
Patron 1 numero=11
Patron 1 libelles=BBCC
Patron 1 valeur=B-<<B+<=C-<<C+
Patron 2 numero=9
Patron 2 libelles=CCDD
Patron 2 valeur=C-<<C+<<D-<<D+
Patron 3 numero=8
Patron 3 libelles=DDEE
Patron 3 valeur=D-<<D+==E-<<E+

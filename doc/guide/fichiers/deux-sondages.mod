[Modele]
Patron 0 numero=8
Patron 0 libelles=AABB
Patron 0 valeur=A-<<A+==B-<<B+
Patron 1 numero=11
Patron 1 libelles=BBCC
Patron 1 valeur=B-<<B+<=C-<<C+
Patron 2 numero=8
Patron 2 libelles=DDEE
Patron 2 valeur=D-<<D+==E-<<E+

[Modele]
Patron 0 numero=4
Patron 0 libelles=FCCF
Patron 0 valeur=F-<<C-<<C+==F+
Patron 1 numero=9
Patron 1 libelles=AABB
Patron 1 valeur=A-<<A+<<B-<<B+

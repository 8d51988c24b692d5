[Modele]
Patron 0 numero=1
Patron 0 libelles=AABB
Patron 0 valeur=A-<<B-<<A+<<B+
Patron 1 numero=1
Patron 1 libelles=BA
Patron 1 valeur=B+<<A-

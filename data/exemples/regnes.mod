[Modele]
Patron 0 numero=4
Patron 0 libelles=ABAB
Patron 0 valeur=A-<<B-<<A+==B+
Patron 1 numero=8
Patron 1 libelles=BBCC
Patron 1 valeur=B-<<B+==C-<<C+
Patron 2 numero=2
Patron 2 libelles=DCDC
Patron 2 valeur=D-==C-<<D+<<C+

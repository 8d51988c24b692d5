[Modele]
Patron 0 numero=2
Patron 1 numero=2
Patron 2 numero=2
Patron 2 valeur=C-<<A-
Patron 3 numero=2
Patron 4 numero=2
Patron 4 valeur=r=A-<<A+

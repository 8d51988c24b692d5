[Modele]
Patron 0 numero=2
Patron 1 numero=2
Patron 1 valeur=C+<<A-
Patron 2 numero=2
Patron 3 numero=2
Patron 3 valeur=C+A-<<A+

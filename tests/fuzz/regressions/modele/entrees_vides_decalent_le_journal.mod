[Modele
Patron 0 numero=2
Patron 0 valeur=D+==F+
Patron 1 numero=2
Patron 2 numero=2
Patron 3 numero=2
Patron 4 numero=2
Patron 4 valeur=C+<=F+C+<<D+
[Modele]
Patron 0 numero=2
Patron 0 valeur=D-<=F-<<D+==F+
Patron 1 numero=2
Patron 1 valeur=F-==G-<<F+<<G+
Patron 2 numero=2
Patron 2 valeur=F-<<E-<<E+<=F+
Patron 3 numero=2
Patron 3 valeur=F-<=D-<=F+<<D+
Patron 4 numero=2
Patron 4 valeur=C-<<C+<=F+  C-<<F-<<F+
Patron 5 numero=2
Patron 5 valeur=F-<<F+<=C+  F-<<C-<<C+
Patron 6 numero=2
Patron 6 valeur=D-<<C-<=D+<=C+
Patron 7 numero=2
Patron 7 valeur=C-<=D-<<C+<<D+
Patron 8 numero=2
Patron 8 valeur=F-==E-<<F+<=E+

[Modele]
Patron 0 numero=1
Patron 0 valeur=A-??B-
Patron 1 numero=1
Patron 1 valeur=A-<<B-  B-??C-<<C+

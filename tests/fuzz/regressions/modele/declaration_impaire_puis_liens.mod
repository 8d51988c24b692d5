[Modele]
Patron 0 numero=1
Patron 0 valeur=A-??BÅ-
Patron 1 numero=1
atron 1 numero=1
Patron 1 valeur=A-<<B-  B-??C-<Patron 1 valeur=A-<<B-  B-??C-<<C+

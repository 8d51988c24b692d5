[Modele]
Patron 0 numero=10
Patron 0 libelles=ABAB
Patron 0 valeur=A-<=B-<<A+<<B+
Patron 1 numero=9
Patron 1 libelles=ABAB
Patron 1 valeur=A-<<B-<<A+<<B+

[Preferences]
x=1
[Modele]
Patron 0 numero=3
Patron 0 libelles=ABAB
Patron 0 valeur=A-<<B-<<A+<<B+  C-==A-<<C+==A+
[Restrictions]
lettres=B

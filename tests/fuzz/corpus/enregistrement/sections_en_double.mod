avant
[ modele ]
Patron 0 numero=3
[MODELE]
Patron 0 numero=4
[Fin]
k=v

[Modele]
Patron 0 numero=2147483647
Patron 0 libelles=ιθÿ
Patron 0 valeur=ι-<<A-"\
Patron 1 numero=-2147483648
Patron 1 valeur=Z-<<Y-<<X-<<W+

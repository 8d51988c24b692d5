[modele]
patron 0 NUMERO=+7
PATRON 0 Valeur =  A->>B-<>C-??D-->E+>=A+  
Patron 1 numero=12
Patron 1 valeur=B-<=C- D-<<E-   F-==a-
Patron 2 numero=abc

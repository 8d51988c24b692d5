/*
 * Checks a canvas's text measurements at one font size, without a GUI.
 */
#include "platform/canvas_enregistreur.h"

#include <QtTest>

class test_smoke : public QObject {
    Q_OBJECT
private slots:
    void metrique() {
        virol::canvas_enregistreur c;
        c.police.taille = 10;
        QCOMPARE(c.hauteur_texte("A"), 13);
        // Width counts two characters, not their five UTF-8 bytes.
        QCOMPARE(c.largeur_texte("é≤"), 12);
    }
};

QTEST_GUILESS_MAIN(test_smoke)
#include "test_smoke.moc"

// The main window Form1: the history panel, the three views and the message pane, the
// status bar and the menus. It lays out the views, which observe the document themselves, and
// turns the user's commands into steps of the undo stack; its handlers live in the window's
// files by theme (file commands, history, menus).
#pragma once

#include "engine/bornes.h"
#include "model/modele.h"
#include "platform/canvas.h"
#include "window/choix.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSessionManager;
class QSplitter;
class QTabWidget;

namespace virol {

class tannulation;
class TAboutBox;
class TDlgetiquettage;
class TOKRightDlg;
class tgrille_precedences;
class tliste_historique;
class tpanneau;
class tstyle_menus;
class texplication;
class tsurface_dessin;
class Tchronologie;
struct timage_copie;

// Tags of the Restrictions items: 1000 + the element.
inline constexpr int tag_restriction = 1000;
inline bool est_tag_restriction(int tag) { return tag >= tag_restriction && tag < tag_restriction + nb_elements; }

// The main window's controls under their form names; private to it (see TForm1::controles).
struct tcontroles_form1 {
    QMenu* Fichier1 = nullptr;
    QAction* Nouveau1 = nullptr;
    QAction* Ouvrir1 = nullptr;
    // "Ouvrir un exe&mple": one line per example model of the data folder.
    QMenu* Exemples1 = nullptr;
    QAction* Enregistrer1 = nullptr;
    QAction* EnregistrerSous1 = nullptr;
    QAction* Importerdesrelations1 = nullptr;
    QMenu* Copier1 = nullptr;
    QAction* Graphique1 = nullptr;
    QAction* Patronslectionn1 = nullptr;
    QAction* Chronologie1 = nullptr;
    QAction* Prcdences1 = nullptr;
    QMenu* Exporter1 = nullptr;
    QAction* ExporterGraphique1 = nullptr;
    QAction* ExporterPatron1 = nullptr;
    QAction* ExporterChronologie1 = nullptr;
    QAction* ExporterPrecedences1 = nullptr;
    QAction* ExporterRelations1 = nullptr;
    QAction* Imprimer1 = nullptr;
    QAction* Apercu1 = nullptr;
    QAction* Quitter1 = nullptr;
    QMenu* Menu_Patrons = nullptr;
    QMenu* Ajouterunpatron = nullptr;
    QAction* Retirerunpatron = nullptr;
    QAction* Modifierlepatron1 = nullptr;
    QAction* Monter1 = nullptr;
    QAction* Descendre1 = nullptr;
    QAction* Expliquerlesconflits = nullptr;
    QAction* Nommerleslments1 = nullptr;
    QAction* Patronsredondants1 = nullptr;
    // "Annu&ler ..." and "Réta&blir ...", after a separator at the end of "&Patrons".
    QAction* Annuler1 = nullptr;
    QAction* Rtablir1 = nullptr;
    QMenu* Menu_Restrictions = nullptr;
    // Empty until the Restrictions menu is built.
    std::array<QAction*, nb_elements> Restriction_items{};
    QMenu* Aide1;
    QAction* Guide1;
    QAction* AproposdeVIROL1;
    QAction* Vueajuste1;

    QStatusBar* StatusBar1;
    QSplitter* Splitter1;
    tpanneau* Historique;
    tliste_historique* Liste_historique;
    tpanneau* Panel2;
    QTabWidget* PageControl1;
    QWidget* Pagegraphique;
    QWidget* TabSheet2;
    QWidget* Chronologie;
    QPlainTextEdit* Memo1;
    tgrille_precedences* DrawGrid1;

    // Created by FormCreate.
    tsurface_dessin* Surface_dessin = nullptr;
    Tchronologie* Chronologie_vue = nullptr;

    // Made when first asked for, then kept.
    texplication* Explication = nullptr;
};

class TForm1 : public QMainWindow, public tobservateur_modele, private tcontroles_form1 {
    Q_OBJECT
public:
    // choix answers the file commands' questions, null meaning the real dialogs.
    explicit TForm1(tmodele& modele, std::unique_ptr<tchoix> choix = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // The forms made after this one, which its commands open; none of them is required.
    void fixe_formulaires(TDlgetiquettage* etiquetage, TAboutBox* apropos, TOKRightDlg* position);

    tmodele& modele() { return modele_; }
    // The undo stack of the document's entries.
    tannulation& annulation() { return *annulation_; }

    // The controls, for the tests only: the window's code is their one user.
    const tcontroles_form1& controles() const { return *this; }
    // The host of the vertex position dialog.
    QWidget* vue_graphe() const;

    // The status bar's single text.
    QString texte_statut() const;
    void fixe_texte_statut(const QString& texte);
    // Window title and application title together.
    void fixe_titre(const QString& titre);

    // True once the model is cleared; false when the user cancelled or the save failed.
    bool ferme_modele();

    // The model file seen from the window: a failure is shown in the error box and changes nothing.
    // Saving over the current file that another program changed since asks first; No cancels.
    enum class tresultat_enregistrement { enregistre, annule, echoue };
    tresultat_enregistrement enregistre_modele(const QString& chemin);
    bool charge_modele(const QString& chemin);
    // A file named on the command line or dropped on the window, opened as "Ouvrir..." opens
    // the file its dialog gives: the unsaved-changes question first, a cancel keeping the model.
    void ouvre_fichier(const QString& chemin);

    // The folder holding the guide and the examples (share/virol beside the program by
    // default); the examples' menu is made again from it.
    void fixe_dossier_donnees(const QString& dossier);
    const QString& dossier_donnees() const { return donnees_; }
    // An example opens as "Ouvrir..." opens a file, but as an untitled model: a save asks for a
    // name and never writes into the installed folder.
    void ouvre_exemple(const QString& chemin);
    // The guide's first page in the desktop's browser; a message says where it is otherwise.
    void Guide1Click();

    // Start-up.
    void FormCreate();
    void AproposdeVIROL1Click();
    void Vueajuste1Click();

    // File commands.
    void Nouveau1Click();
    void Ouvrir1Click();
    void Enregistrer1Click();
    void EnregistrerSous1Click();
    void Quitter1Click();
    bool FormCloseQuery();
    // The desktop session is ending: the same question as closing the window.
    void fin_de_session(QSessionManager& session);

    // Copy and print.
    void Graphique1Click();
    void Patronslectionn1Click();
    void Chronologie1Click();
    void Prcdences1Click();
    void Imprimer1Click();

    // Export to a file and print preview.
    void ExporterGraphique1Click();
    void ExporterPatron1Click();
    void ExporterChronologie1Click();
    void ExporterPrecedences1Click();
    // The relations as a CSV table.
    void ExporterRelations1Click();
    // A relation table made a new, untitled, modified model, after the unsaved-changes question;
    // a bad table is refused whole and changes nothing.
    void Importerdesrelations1Click();
    // The elements' names, one undo step.
    void Nommerleslments1Click();
    // The redundant entries, to remove one by one or all in one undo step.
    void Patronsredondants1Click();
    void Apercu1Click();

    // History list.
    void HistoriqueResize();
    std::int32_t Liste_historiqueMeasureItem(int index);
    void Liste_historiqueDrawItem(canvas& c, int index, trect rect, bool selectionne);
    void Liste_historiqueEnter();
    void Liste_historiqueExit();
    void Liste_historiqueClick();
    void Liste_historiqueMouseMove(int x, int y);
    void RetirerunpatronClick();
    // The selected entry through the labelling dialog, replaced in place; also a double click.
    void Modifierlepatron1Click();
    // "Monter" (-1) and "Descendre" (+1): the selected entry one place, which may change the
    // entry a conflict is charged to.
    void deplace_ligne(int sens);

    // Add-pattern menu, and the drawing shared with the Restrictions menu.
    void construit_menu_patrons();
    void Menu_PatronsMeasureItem(QAction* item, canvas& c, std::int32_t& largeur, std::int32_t& hauteur);
    void Menu_PatronsDrawItem(QAction* item, canvas& c, trect r, bool selectionne);
    void Menu_PatronsClick(QAction* item);

    // Restrictions menu.
    void construit_menu_restrictions();
    void A1Click(QAction* item);

    // The explanation of the conflicts, from the menu or a sentence of the message pane.
    void ExpliquerlesconflitsClick();
    void Memo1DblClick(int x, int y);
    // The history marks the entries the sentences under the pane's cursor or selection are charged to.
    void Memo1SelectionChange();

    tchoix& choix() { return *choix_; }

    // What the document reports to the window itself: its menus, its title and its layout.
    void restriction_changee(int element) override;
    void etat_change() override;
    void modele_reconstruit() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The message pane's double clicks.
    bool eventFilter(QObject* objet, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    enum class tresultat_fermeture { fermee, annulee, echouee };
    // ferme_modele telling a cancel from a failed save, which "Nouveau" treats apart.
    tresultat_fermeture tente_fermeture();
    // Its question and save alone: fermee when the model may go.
    tresultat_fermeture demande_enregistrement();

    void cree_controles();
    void cree_menus();
    // "Retirer un patron" is enabled exactly when a line is selected.
    void regle_retrait();
    void regle_edition(bool choisie);
    // After an undo or a redo: "Retirer un patron" off if its line is gone.
    void apres_pas();
    // Menus drawn by the owner-draw handlers.
    void dessine_soi_meme(QMenu* menu);
    // The explanation window on record i of the last report (0-based).
    void explique(int conflit);

    // The save dialog, then the file; says so when the picture is empty.
    void exporte(const timage_copie& image);

    // A slow read or rebuild is running (en_attendant): the window does not close meanwhile.
    bool occupe_ = false;

    // The title the document's file gives: "V.I.R.O.L. " alone, or followed by the path.
    void titre_du_fichier();

    void remplit_menu_exemples();
    QString donnees_;

    tmodele& modele_;
    std::unique_ptr<tchoix> choix_;
    std::unique_ptr<tannulation> annulation_;
    TDlgetiquettage* etiquetage_ = nullptr;
    TAboutBox* apropos_ = nullptr;
    QLabel* texte_statut_ = nullptr;
    tstyle_menus* style_menus_ = nullptr;
    std::vector<QMenu*> menus_dessines_;
};

// The label a menu line shows: its caption from the second character on, at most two.
QString libelle_affiche(const QString& caption);

}  // namespace virol

/*
 * Builds the main window around a document it does not own, and keeps its menus, title and layout
 * in step with that document. The constructor makes the panes, then the undo stack, then the
 * menus, and ends with FormCreate, which adds the views, clears the model and fills the menus that
 * depend on it; later steps use what earlier ones made, so the order matters. After that, control
 * comes in two ways: menu actions call the click handlers, and the document calls the window back
 * as its observer. The destructor cuts the links that would otherwise outlive the window.
 */
#include "window/fenetre_principale.h"

#include "commands/annulation.h"
#include "dialogs/dialogue_position.h"
#include "output/copie_impression.h"
#include "painting/menus_proprietaires.h"
#include "painting/panneaux.h"
#include "widgets/chronologie.h"
#include "widgets/grille_precedences.h"
#include "widgets/historique.h"
#include "widgets/vue_graphe.h"
#include "window/application.h"
#include "window/apropos.h"
#include "window/attente.h"
#include "window/donnees.h"
#include "window/explication.h"
#include "window/images.h"
#include "window/titres.h"
#include "window/volets.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace virol {

namespace {

// Makes contenu fill the page and follow its size, with no border. The page must not have a layout
// yet, as Qt keeps only one per widget.
void remplit(QWidget* page, QWidget* contenu) {
    auto* disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(contenu);
}

}  // namespace

// "&A" gives "A" and " B2" gives "B2"; a caption of one character or none gives an empty label.
QString libelle_affiche(const QString& caption) { return caption.mid(1, 2); }

// The model is kept by reference and must outlive the window. A null choix is replaced at once, so
// the file commands have an object to ask from the start.
TForm1::TForm1(tmodele& modele, std::unique_ptr<tchoix> choix, QWidget* parent)
    : QMainWindow(parent), modele_(modele), choix_(choix ? std::move(choix) : std::make_unique<tchoix_standard>()) {
    // From here on the model may call the window back. It must not be rebuilt before the panes and
    // menus exist, because modele_reconstruit uses them without a test.
    modele_.ajoute_observateur(this);
    // The document's replays run beside the event loop: the window goes on repainting.
    modele_.fixe_execution_rejeu([this](const std::function<void()>& rejeu) { en_attendant(occupe_, rejeu); });
    // A passing title: FormCreate puts the program's title in its place.
    setWindowTitle(QStringLiteral("Form1"));
    move(180, 152);
    resize(623, 483);
    cree_controles();
    // Must come before cree_menus, which asks the stack for the undo and redo actions.
    annulation_ = std::make_unique<tannulation>(modele_);
    connect(annulation_.get(), &tannulation::pas_rejoue, this, &TForm1::apres_pas);
    cree_menus();
    // The prefix is needed: inside the class the plain name means the member function that returns
    // the stored folder. The call follows cree_menus because it makes the examples' menu again.
    fixe_dossier_donnees(virol::dossier_donnees());
    // A model file dropped on the window opens it.
    setAcceptDrops(true);
    // Last, because it clears the model, and the callbacks that follow use the panes and the menu
    // items made above.
    FormCreate();
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::fin_de_session);
#endif
}

TForm1::~TForm1() {
    // The menus go after this body; they must not paint through a style that is gone.
    for (QMenu* m : menus_dessines_) m->setStyle(nullptr);
    // The function given to the model captures this window, and the model may live on after it; an
    // empty function takes its place before the window goes.
    modele_.fixe_execution_rejeu({});
    modele_.retire_observateur(this);
}

// Null until FormCreate has made the drawing surface.
QWidget* TForm1::vue_graphe() const { return Surface_dessin; }

// The window keeps plain pointers and deletes none of these forms, so they must stay alive while
// it can use them. Without etiquetage a click in the Add-pattern menu does nothing; without
// apropos a box is made for each showing.
void TForm1::fixe_formulaires(TDlgetiquettage* etiquetage, TAboutBox* apropos, TOKRightDlg* position) {
    etiquetage_ = etiquetage;
    apropos_ = apropos;
    if (Surface_dessin) Surface_dessin->fixe_dialogue(position);
}

// Makes the status bar and the two sides of the splitter: the history on the left, the tabs with
// the message pane on the right. Qt parents own the widgets, so nothing here is deleted by hand.
// The graph and chronology pages stay empty until FormCreate.
void TForm1::cree_controles() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(37);
    auto* statut = new ttexte_statut(modele_, StatusBar1);
    // The tooltip text follows the status, so it holds in full a text that the bar may cut.
    connect(statut, &ttexte_statut::statut_change, StatusBar1, &QWidget::setToolTip);
    texte_statut_ = statut;
    // A long graph status is cut at the bar's end instead of widening the window.
    texte_statut_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(texte_statut_, 1);
    auto* sans_bulle = new tsans_bulle(this);
    StatusBar1->installEventFilter(sans_bulle);
    setStatusBar(StatusBar1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(3);
    // Neither side can be dragged down to nothing, so the history stays reachable.
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);

    Historique = new tpanneau(Splitter1);
    Liste_historique = new tliste_historique(modele_, Historique);
    Historique->remplit_avec(Liste_historique);
    connect(Historique, &tpanneau::redimensionne, this, &TForm1::HistoriqueResize);
    connect(Liste_historique, &tliste_historique::entree, this, &TForm1::Liste_historiqueEnter);
    connect(Liste_historique, &tliste_historique::sortie, this, &TForm1::Liste_historiqueExit);
    connect(Liste_historique, &tliste_historique::selection_changee, this, &TForm1::Liste_historiqueClick);
    connect(Liste_historique, &tliste_historique::souris_deplacee, this, &TForm1::Liste_historiqueMouseMove);
    // A scrolling widget gets its mouse events on its viewport; a filter on the list itself would
    // not see them.
    Liste_historique->viewport()->installEventFilter(this);

    Panel2 = new tpanneau(Splitter1);
    PageControl1 = new QTabWidget(Panel2);
    Pagegraphique = new QWidget;
    TabSheet2 = new QWidget;
    Chronologie = new QWidget;
    PageControl1->addTab(Pagegraphique, image_onglet(0), QStringLiteral("Graphique"));
    PageControl1->addTab(TabSheet2, image_onglet(1), QStringLiteral("Précédences"));
    PageControl1->addTab(Chronologie, image_onglet(2), QStringLiteral("Chronologie"));
    PageControl1->setCurrentIndex(0);
    Panel2->remplit_avec(PageControl1);

    // Made here but tied to the model only in FormCreate, by observe.
    DrawGrid1 = new tgrille_precedences(TabSheet2);
    remplit(TabSheet2, DrawGrid1);

    Memo1 = new tvolet_messages(modele_, Panel2);
    Memo1->viewport()->installEventFilter(this);
    connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, &TForm1::Memo1SelectionChange);
    // 72 is only the starting height: each rebuild sets the pane to the panel's full height or to
    // 0.
    Panel2->ancre_en_bas(Memo1, 72);

    // Both panels already have the splitter as parent; adding them again settles the order,
    // history at index 0 and tabs at index 1, which the stretch factors and sizes below rely on.
    Splitter1->addWidget(Historique);
    Splitter1->addWidget(Panel2);
    // When the window is resized, the history keeps its width and the tabs take the difference.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The splitter shares out its own width: it must have it before the history panel gets 185.
    layout()->activate();
    // In a splitter 623 wide with a handle of 3, the tabs get 623 - 185 - 3 = 435.
    Splitter1->setSizes({185, Splitter1->width() - 185 - Splitter1->handleWidth()});
}

// Makes the menu bar and connects its items to their handlers. Letters after "&" are kept distinct
// within a menu, so that one key press reaches one item. The Add-pattern, examples and
// Restrictions menus are only created here; other methods fill them.
void TForm1::cree_menus() {
    QMenuBar* barre = menuBar();
    // The style sends the measuring and drawing of a line back to this window. It acts only on
    // menus passed to dessine_soi_meme; the others keep the application's look.
    style_menus_ = new tstyle_menus(
        this,
        [this](QAction* item, canvas& c, std::int32_t& l, std::int32_t& h) { Menu_PatronsMeasureItem(item, c, l, h); },
        [this](QAction* item, canvas& c, trect r, bool s) { Menu_PatronsDrawItem(item, c, r, s); });

    Fichier1 = barre->addMenu(QStringLiteral("&Fichier"));
    Nouveau1 = Fichier1->addAction(QStringLiteral("&Nouveau"), this, &TForm1::Nouveau1Click);
    Nouveau1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Ouvrir1 = Fichier1->addAction(QStringLiteral("&Ouvrir..."), this, &TForm1::Ouvrir1Click);
    Ouvrir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Not e&xemple: "E&xporter" holds the x, and a shared letter reaches neither item at once.
    Exemples1 = Fichier1->addMenu(QStringLiteral("Ouvrir un exe&mple"));
    Enregistrer1 = Fichier1->addAction(QStringLiteral("&Enregistrer"), this, &TForm1::Enregistrer1Click);
    Enregistrer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    EnregistrerSous1 =
        Fichier1->addAction(QStringLiteral("Enregistrer &Sous..."), this, &TForm1::EnregistrerSous1Click);
    Importerdesrelations1 =
        Fichier1->addAction(QStringLiteral("Importer des &relations..."), this, &TForm1::Importerdesrelations1Click);
    Fichier1->addSeparator();
    Copier1 = Fichier1->addMenu(QStringLiteral("&Copier"));
    Graphique1 = Copier1->addAction(QStringLiteral("&Graphique"), this, &TForm1::Graphique1Click);
    Patronslectionn1 = Copier1->addAction(QStringLiteral("&Patron"), this, &TForm1::Patronslectionn1Click);
    Chronologie1 = Copier1->addAction(QStringLiteral("&Chronologie"), this, &TForm1::Chronologie1Click);
    Prcdences1 = Copier1->addAction(QStringLiteral("P&récédences"), this, &TForm1::Prcdences1Click);
    Exporter1 = Fichier1->addMenu(QStringLiteral("E&xporter"));
    // Each opens a file dialog.
    ExporterGraphique1 = Exporter1->addAction(QStringLiteral("&Graphique..."), this, &TForm1::ExporterGraphique1Click);
    ExporterPatron1 = Exporter1->addAction(QStringLiteral("&Patron..."), this, &TForm1::ExporterPatron1Click);
    ExporterChronologie1 =
        Exporter1->addAction(QStringLiteral("&Chronologie..."), this, &TForm1::ExporterChronologie1Click);
    ExporterPrecedences1 =
        Exporter1->addAction(QStringLiteral("P&récédences..."), this, &TForm1::ExporterPrecedences1Click);
    // "&Relations" would share its key with "P&récédences...".
    ExporterRelations1 =
        Exporter1->addAction(QStringLiteral("Re&lations (CSV)..."), this, &TForm1::ExporterRelations1Click);
    Fichier1->addSeparator();
    Imprimer1 = Fichier1->addAction(QStringLiteral("&Imprimer"), this, &TForm1::Imprimer1Click);
    Imprimer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Apercu1 = Fichier1->addAction(QStringLiteral("&Aperçu avant impression..."), this, &TForm1::Apercu1Click);
    Fichier1->addSeparator();
    Quitter1 = Fichier1->addAction(QStringLiteral("&Quitter"), this, &TForm1::Quitter1Click);

    Menu_Patrons = barre->addMenu(QStringLiteral("&Patrons"));
    Ajouterunpatron = Menu_Patrons->addMenu(QStringLiteral("&Ajouter un patron   "));
    // The editing of the selected entry, before its removal.
    Modifierlepatron1 =
        Menu_Patrons->addAction(QStringLiteral("&Modifier le patron..."), this, &TForm1::Modifierlepatron1Click);
    Monter1 = Menu_Patrons->addAction(QStringLiteral("Mon&ter"), this, [this] { deplace_ligne(-1); });
    Monter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    Descendre1 = Menu_Patrons->addAction(QStringLiteral("&Descendre"), this, [this] { deplace_ligne(1); });
    Descendre1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    Retirerunpatron =
        Menu_Patrons->addAction(QStringLiteral("&Retirer un patron"), this, &TForm1::RetirerunpatronClick);
    // Only while the history list has the focus and a line (regle_retrait), so Delete elsewhere
    // removes nothing.
    Retirerunpatron->setShortcut(QKeySequence(Qt::Key_Delete));
    Menu_Patrons->addSeparator();
    Expliquerlesconflits =
        Menu_Patrons->addAction(QStringLiteral("&Expliquer les conflits..."), this, &TForm1::ExpliquerlesconflitsClick);
    Nommerleslments1 =
        Menu_Patrons->addAction(QStringLiteral("&Nommer les éléments..."), this, &TForm1::Nommerleslments1Click);
    Patronsredondants1 =
        Menu_Patrons->addAction(QStringLiteral("&Patrons redondants..."), this, &TForm1::Patronsredondants1Click);
    // The undo stack makes these two actions itself, so they are added as they are instead of
    // being made from a text and a handler.
    Annuler1 = annulation_->cree_annuler(Menu_Patrons);
    Rtablir1 = annulation_->cree_retablir(Menu_Patrons);
    Menu_Patrons->addAction(Annuler1);
    Menu_Patrons->addAction(Rtablir1);

    // Left empty here: construit_menu_restrictions adds the items once the model has been cleared,
    // and reads their ticks from it.
    Menu_Restrictions = barre->addMenu(QStringLiteral("&Restrictions"));

    Aide1 = barre->addMenu(QStringLiteral("&?"));
    Guide1 = Aide1->addAction(QStringLiteral("&Guide de l'utilisateur"), this, &TForm1::Guide1Click);
    Guide1->setShortcut(QKeySequence(Qt::Key_F1));
    AproposdeVIROL1 =
        Aide1->addAction(QStringLiteral("&A propos de V.I.R.O.L. ..."), this, &TForm1::AproposdeVIROL1Click);
    Vueajuste1 = Aide1->addAction(QStringLiteral("&Vue ajustée"), this, &TForm1::Vueajuste1Click);

    // F10 opens the first menu, as on the desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(Fichier1->menuAction()); });

    // Tests and tools find the items by their form names.
    const std::pair<QObject*, const char*> noms[] = {{Fichier1, "Fichier1"},
                                                     {Nouveau1, "Nouveau1"},
                                                     {Ouvrir1, "Ouvrir1"},
                                                     {Exemples1, "Exemples1"},
                                                     {Enregistrer1, "Enregistrer1"},
                                                     {EnregistrerSous1, "EnregistrerSous1"},
                                                     {Importerdesrelations1, "Importerdesrelations1"},
                                                     {Copier1, "Copier1"},
                                                     {Graphique1, "Graphique1"},
                                                     {Patronslectionn1, "Patronslectionn1"},
                                                     {Chronologie1, "Chronologie1"},
                                                     {Prcdences1, "Prcdences1"},
                                                     {Exporter1, "Exporter1"},
                                                     {ExporterGraphique1, "ExporterGraphique1"},
                                                     {ExporterPatron1, "ExporterPatron1"},
                                                     {ExporterChronologie1, "ExporterChronologie1"},
                                                     {ExporterPrecedences1, "ExporterPrecedences1"},
                                                     {ExporterRelations1, "ExporterRelations1"},
                                                     {Imprimer1, "Imprimer1"},
                                                     {Apercu1, "Apercu1"},
                                                     {Quitter1, "Quitter1"},
                                                     {Menu_Patrons, "Menu_Patrons"},
                                                     {Ajouterunpatron, "Ajouterunpatron"},
                                                     {Retirerunpatron, "Retirerunpatron"},
                                                     {Modifierlepatron1, "Modifierlepatron1"},
                                                     {Monter1, "Monter1"},
                                                     {Descendre1, "Descendre1"},
                                                     {Expliquerlesconflits, "Expliquerlesconflits"},
                                                     {Nommerleslments1, "Nommerleslments1"},
                                                     {Patronsredondants1, "Patronsredondants1"},
                                                     {Annuler1, "Annuler1"},
                                                     {Rtablir1, "Rtablir1"},
                                                     {Menu_Restrictions, "Menu_Restrictions"},
                                                     {Aide1, "Aide1"},
                                                     {Guide1, "Guide1"},
                                                     {AproposdeVIROL1, "AproposdeVIROL1"},
                                                     {Vueajuste1, "Vueajuste1"}};
    // Each pointer is used at once, so the item must have been made above. An item added to the
    // menus needs its own line in the table to be found by name.
    for (const auto& [objet, nom] : noms) objet->setObjectName(QLatin1String(nom));
}

// Second half of the start-up. The views are made and tied to the model first, so that clearing it
// reaches them; the two menus come last.
void TForm1::FormCreate() {
    Chronologie->setToolTip(
        QStringLiteral("Cette chronologie est\nuniquement valable\nsous l'hyphothèse de\n"
                       "minimisation du nombre\nd'instants créés !"));
    Chronologie->installEventFilter(new tsans_bulle(Chronologie));

    DrawGrid1->observe(modele_);

    // Must exist before the model is cleared, since modele_reconstruit sizes it and skips that
    // step while the pointer is null.
    Chronologie_vue = new Tchronologie(Chronologie, modele_);
    remplit(Chronologie, Chronologie_vue);
    Chronologie_vue->setVisible(true);

    Surface_dessin = new tsurface_dessin(Pagegraphique, modele_);
    remplit(Pagegraphique, Surface_dessin);
    Surface_dessin->setEnabled(true);

    // Clearing the model rebuilds it: every view shows the empty model.
    fixe_titre(titre_programme());
    ferme_modele();

    // The menus follow the clearing so that the ticks match the cleared model. Until then
    // Restriction_items holds null pointers, which restriction_changee passes over.
    construit_menu_patrons();
    construit_menu_restrictions();

    // Takes off one waiting cursor if the start-up had set one; Qt ignores the call when there is
    // none.
    QApplication::restoreOverrideCursor();
}

QString TForm1::texte_statut() const { return texte_statut_->text(); }

void TForm1::fixe_texte_statut(const QString& texte) { texte_statut_->setText(texte); }

void TForm1::fixe_titre(const QString& titre) {
    setWindowTitle(titre);
    fixe_titre_application(titre);
}

// Brings a tick into line when the model changes. setChecked does not emit triggered, the signal
// A1Click is connected to, so the change does not come back to the model as a click.
void TForm1::restriction_changee(int element) {
    // The menu has the letters' items; a unit beyond them has none.
    if (element < 0 || element >= nb_elements) return;
    if (QAction* item = Restriction_items[static_cast<std::size_t>(element)])
        item->setChecked(modele_.restriction(element));
}

void TForm1::etat_change() {
    titre_du_fichier();
    // The file dialogs open where the model is; a model without a file leaves them where they were.
    const std::string& f = modele_.fichier_courant();
    // absolutePath drops the file name: a model at /travail/essais/un.mod sets the folder to
    // /travail/essais.
    if (!f.empty() && choix_) choix_->fixe_dossier(QFileInfo(chemin_de(f)).absolutePath());
}

void TForm1::titre_du_fichier() {
    const std::string& f = modele_.fichier_courant();
    fixe_titre(f.empty() ? titre_programme() : titre_avec_fichier(chemin_de(f)));
}

// Chooses between two layouts after each rebuild. If the report has messages, the message pane
// covers the right side; otherwise it shrinks to nothing and the tabs show. The marks and the
// "explain" item are updated first, as both layouts need them.
void TForm1::modele_reconstruit() {
    const tbilan_reconstruction& bilan = modele_.bilan();
    // The conflict marks of the history follow the new report.
    Memo1SelectionChange();
    Liste_historique->viewport()->update();
    // Tested on the conflicts and not on the messages, so a report with messages but no conflict
    // leaves the item disabled.
    Expliquerlesconflits->setEnabled(!bilan.conflits.empty());
    if (!bilan.messages.empty()) {
        // The report takes the page, in black.
        Panel2->fixe_hauteur_bas(Panel2->client().height());
        // Works on a copy of the palette, so the other roles keep their colours; child widgets
        // inherit the two changed ones unless they set their own.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Text, Qt::black);
        setPalette(p);
        update();
        return;
    }
    // Height 0 hides the pane without destroying it, and the next report with messages opens it
    // again.
    Panel2->fixe_hauteur_bas(0);
    // A tab that is not shown keeps the size it had when last shown (or none at all), and the
    // copy is drawn at the control's size: both are set from the page control's client area.
    if (Chronologie_vue) {
        // QTabWidget keeps its pages in a stacked widget of its own. The search stops at direct
        // children so that one nested inside a page is not taken for it; if none is found the page
        // keeps its size.
        if (const auto* pages = PageControl1->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
            Chronologie->setGeometry(pages->contentsRect());
        // After the page, because the view's size is taken from the page's new contents rectangle.
        Chronologie_vue->setGeometry(Chronologie->contentsRect());
    }
}

// Uses the shared box if the window was given one. Otherwise a local box is made, and it is gone
// when exec returns, that is, when the user closes it.
void TForm1::AproposdeVIROL1Click() {
    if (apropos_) {
        apropos_->exec();
    } else {
        TAboutBox boite(this);
        boite.exec();
    }
}

void TForm1::Vueajuste1Click() {
    if (!Surface_dessin) return;
    const bool ajustee = Surface_dessin->bascule_vue_ajustee();
    // The caption names what the next click will do: once the view is fitted, the item offers the
    // normal view.
    Vueajuste1->setText(ajustee ? QStringLiteral("&Vue normale") : QStringLiteral("&Vue ajustée"));
    Surface_dessin->viewport()->update();
}

// The graph is copied from the model's data, whereas the chronology and precedence copies below
// are given the control itself.
void TForm1::Graphique1Click() { copie_graphe(modele_.graphe()); }

// Copies the pattern of the selected history line. With no line chosen, or an index past the last
// entry, nothing is copied.
void TForm1::Patronslectionn1Click() {
    const int i = Liste_historique->ligne_choisie();
    if (i < 0 || static_cast<std::size_t>(i) >= modele_.nombre_entrees()) return;
    const tpatron& p = modele_.entree(static_cast<std::size_t>(i)).patron;
    // The picture gets the list's present width and the height measured for that line, so its size
    // follows the history panel.
    copie_patron(p.numero, texte_modele(p.libelles), Liste_historique->width(), Liste_historiqueMeasureItem(i));
}

void TForm1::Chronologie1Click() { copie_chronologie(Chronologie_vue); }

void TForm1::Prcdences1Click() { copie_precedences(*DrawGrid1); }

void TForm1::Imprimer1Click() { imprime_graphe(modele_.graphe(), this); }

// Qt does not take ownership of a style set on a widget. Each menu is therefore recorded, so that
// the destructor can take the style off again; a menu given style_menus_ by another way would miss
// that step.
void TForm1::dessine_soi_meme(QMenu* menu) {
    menu->setStyle(style_menus_);
    menus_dessines_.push_back(menu);
}

}  // namespace virol

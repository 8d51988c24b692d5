/*
 * Builds the main window and runs its File, Copy and closing commands. The model's entries are the
 * rows of Liste_historique and its restrictions are the checked items of Restriction_items;
 * reconstruit reads both, recomputes grille_ and graphe_, then refreshes either the message pane
 * or the views. Opening, starting afresh, quitting and the end of a session all go through
 * tente_fermeture, which may save first and then empties the model. The globals modifie and
 * fichier_courant carry the saved state between these commands. Callers that change the list or
 * the restrictions must call reconstruit themselves.
 */
#include "shell/fenetre_principale_qt.h"

#include "engine/grille.h"
#include "engine/reconstruction.h"
#include "graph/graphe.h"
#include "graph/vue_graphe_qt.h"
#include "model/historique_qt.h"
#include "model/restrictions_qt.h"
#include "patterns/menu_patrons_qt.h"
#include "shell/application_qt.h"
#include "shell/apropos_qt.h"
#include "shell/choix_qt.h"
#include "shell/etat_modele.h"
#include "shell/fichier_modele.h"
#include "shell/images_qt.h"
#include "shell/panneaux_qt.h"
#include "shell/splash_qt.h"
#include "views/chronologie_qt.h"
#include "views/export_qt.h"
#include "views/grille_precedences_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace virol {

// The destructor resets this only if it still points at the window being destroyed, so another
// window's pointer survives.
TForm1* Form1 = nullptr;

namespace {

const QString titre_programme = QStringLiteral("V.I.R.O.L. ");

// For a file m.mod the title ends in " - m.mod"; a model without a file shows titre_programme
// alone.
QString titre_avec_fichier(const QString& chemin) { return titre_programme + QStringLiteral(" - ") + chemin; }

// Paths travel as the file system's bytes.
std::string octets_chemin(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }
// Inverse of octets_chemin, needed because fichier_courant holds bytes while the dialogs and
// titles use QString.
QString chemin_de(const std::string& octets) { return QFile::decodeName(QByteArray::fromStdString(octets)); }

// Zero margins let the content cover the page to its edges; the layout then resizes it with the
// page.
void remplit(QWidget* page, QWidget* contenu) {
    auto* disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(contenu);
}

}  // namespace

// Skips the first character and keeps at most the next two: "&AB" gives "AB", and a caption of one
// character or none gives an empty string.
QString libelle_affiche(const QString& caption) { return caption.mid(1, 2); }

// A null choix is replaced by the standard dialogs, so choix_ can be used without a test.
// FormCreate comes last because its rebuild writes to the grid, memo and status bar and reads the
// list.
TForm1::TForm1(std::unique_ptr<tchoix> choix, QWidget* parent)
    : QMainWindow(parent), choix_(choix ? std::move(choix) : std::make_unique<tchoix_standard>()) {
    setWindowTitle(QStringLiteral("Form1"));
    move(180, 152);
    resize(623, 483);
    cree_controles();
    cree_menus();
    FormCreate();
#if QT_CONFIG(sessionmanager)
    // Lets the end of a desktop session ask the same save question as closing the window.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::fin_de_session);
#endif
}

TForm1::~TForm1() {
    // The menus go after this body; they must not paint through a style that is gone.
    for (QMenu* m : menus_dessines_) m->setStyle(nullptr);
    if (Form1 == this) Form1 = nullptr;
}

// Creates the status bar, then the splitter with the history list on its left and the tabs above
// the message memo on its right. The chronology and graph pages stay empty here: FormCreate fills
// them once the grid and graph exist.
void TForm1::cree_controles() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(37);
    texte_statut_ = new QLabel(StatusBar1);
    // A long graph status is cut at the bar's end instead of widening the window.
    texte_statut_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(texte_statut_, 1);
    auto* sans_bulle = new tsans_bulle(this);
    StatusBar1->installEventFilter(sans_bulle);
    setStatusBar(StatusBar1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);

    Historique = new tpanneau(Splitter1);
    Liste_historique = new tliste_historique(Historique);
    Historique->remplit_avec(Liste_historique);
    // The list asks the window for each row's height and painting, so these callbacks capture this
    // and rely on the list not outliving the window.
    Liste_historique->mesure_ligne = [this](int i) { return Liste_historiqueMeasureItem(i); };
    Liste_historique->dessine_ligne = [this](canvas& c, int i, trect r, bool s) {
        Liste_historiqueDrawItem(c, i, r, s);
    };
    connect(Historique, &tpanneau::redimensionne, this, &TForm1::HistoriqueResize);
    connect(Liste_historique, &tliste_historique::entree, this, &TForm1::Liste_historiqueEnter);
    connect(Liste_historique, &tliste_historique::sortie, this, &TForm1::Liste_historiqueExit);
    // Tied to the selection and not to the mouse, so a choice made by keyboard or by code also
    // reaches this handler.
    connect(Liste_historique, &QListWidget::itemSelectionChanged, this, &TForm1::Liste_historiqueClick);
    connect(Liste_historique, &tliste_historique::souris_deplacee, this, &TForm1::Liste_historiqueMouseMove);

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

    DrawGrid1 = new tgrille_precedences(TabSheet2);
    remplit(TabSheet2, DrawGrid1);

    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setReadOnly(true);
    Panel2->ancre_en_bas(Memo1, 72);

    Splitter1->addWidget(Historique);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The splitter shares out its own width: it must have it before the history panel gets 185.
    layout()->activate();
    // The right side gets what the history and the handle leave: a splitter 623 wide gives 623 -
    // 185 - 3 = 435.
    Splitter1->setSizes({185, Splitter1->width() - 185 - Splitter1->handleWidth()});
}

void TForm1::cree_menus() {
    QMenuBar* barre = menuBar();
    // Must exist before the first call of dessine_soi_meme, which hands it to a menu.
    style_menus_ = new tstyle_menus(this);

    Fichier1 = barre->addMenu(QStringLiteral("&Fichier"));
    Nouveau1 = Fichier1->addAction(QStringLiteral("&Nouveau"), this, &TForm1::Nouveau1Click);
    Ouvrir1 = Fichier1->addAction(QStringLiteral("&Ouvrir..."), this, &TForm1::Ouvrir1Click);
    Enregistrer1 = Fichier1->addAction(QStringLiteral("&Enregistrer"), this, &TForm1::Enregistrer1Click);
    EnregistrerSous1 = Fichier1->addAction(QStringLiteral("Enregistrer &Sous..."), this, &TForm1::EnregistrerSous1Click);
    Fichier1->addSeparator();
    Copier1 = Fichier1->addMenu(QStringLiteral("&Copier"));
    Graphique1 = Copier1->addAction(QStringLiteral("Graphique"), this, &TForm1::Graphique1Click);
    Patronslectionn1 = Copier1->addAction(QStringLiteral("Patron"), this, &TForm1::Patronslectionn1Click);
    Chronologie1 = Copier1->addAction(QStringLiteral("Chronologie"), this, &TForm1::Chronologie1Click);
    Prcdences1 = Copier1->addAction(QStringLiteral("Précédences"), this, &TForm1::Prcdences1Click);
    Fichier1->addSeparator();
    Imprimer1 = Fichier1->addAction(QStringLiteral("&Imprimer"), this, &TForm1::Imprimer1Click);
    Fichier1->addSeparator();
    Quitter1 = Fichier1->addAction(QStringLiteral("&Quitter"), this, &TForm1::Quitter1Click);

    Menu_Patrons = barre->addMenu(QStringLiteral("&Patrons"));
    Ajouterunpatron = Menu_Patrons->addMenu(QStringLiteral("&Ajouter un patron   "));
    Retirerunpatron = Menu_Patrons->addAction(QStringLiteral("&Retirer un patron"), this,
                                              &TForm1::RetirerunpatronClick);

    Menu_Restrictions = barre->addMenu(QStringLiteral("Restrictions"));

    Aide1 = barre->addMenu(QStringLiteral("?"));
    AproposdeVIROL1 = Aide1->addAction(QStringLiteral("&A propos de V.I.R.O.L. ..."), this,
                                       &TForm1::AproposdeVIROL1Click);
    Vueajuste1 = Aide1->addAction(QStringLiteral("Vue ajustée"), this, &TForm1::Vueajuste1Click);

    // Tests and tools find the items by their form names.
    const std::pair<QObject*, const char*> noms[] = {
        {Fichier1, "Fichier1"}, {Nouveau1, "Nouveau1"}, {Ouvrir1, "Ouvrir1"}, {Enregistrer1, "Enregistrer1"},
        {EnregistrerSous1, "EnregistrerSous1"}, {Copier1, "Copier1"}, {Graphique1, "Graphique1"},
        {Patronslectionn1, "Patronslectionn1"}, {Chronologie1, "Chronologie1"}, {Prcdences1, "Prcdences1"},
        {Imprimer1, "Imprimer1"}, {Quitter1, "Quitter1"}, {Menu_Patrons, "Menu_Patrons"},
        {Ajouterunpatron, "Ajouterunpatron"}, {Retirerunpatron, "Retirerunpatron"},
        {Menu_Restrictions, "Menu_Restrictions"}, {Aide1, "Aide1"}, {AproposdeVIROL1, "AproposdeVIROL1"},
        {Vueajuste1, "Vueajuste1"}};
    for (const auto& [objet, nom] : noms) objet->setObjectName(QLatin1String(nom));
}

// The order matters. The grid and graph come first, since reconstruit returns at once without
// them. The first rebuild runs while the two drawing views and the restriction items are not yet
// made, which is why reconstruit tests each for null. The views are then given plain pointers to
// objects the window owns.
void TForm1::FormCreate() {
    Chronologie->setToolTip(QStringLiteral("Cette chronologie est\nuniquement valable\nsous l'hyphothèse de\n"
                                           "minimisation du nombre\nd'instants créés !"));
    Chronologie->installEventFilter(new tsans_bulle(Chronologie));

    grille_ = std::make_unique<tgrille>();
    graphe_ = std::make_unique<tgraphe>();
    DrawGrid1->fixe_grille(grille_.get());

    reconstruit();

    fixe_titre(titre_programme);
    // Puts the title, file name and change flag in their empty state; the save question appears
    // only if modifie is already set.
    ferme_modele();

    Chronologie_vue = new Tchronologie(Chronologie, graphe_.get(), grille_.get());
    remplit(Chronologie, Chronologie_vue);
    Chronologie_vue->setVisible(true);

    Surface_dessin = new tsurface_dessin(Pagegraphique, graphe_.get(), grille_.get());
    remplit(Pagegraphique, Surface_dessin);
    Surface_dessin->setEnabled(true);

    construit_menu_patrons();
    construit_menu_restrictions();

    // Takes off one override cursor, such as a start-up hourglass; Qt ignores the call when none
    // is set.
    QApplication::restoreOverrideCursor();
    if (Splash) Splash->close();
}

QString TForm1::texte_statut() const { return texte_statut_->text(); }

void TForm1::fixe_texte_statut(const QString& texte) { texte_statut_->setText(texte); }

void TForm1::fixe_titre(const QString& titre) {
    setWindowTitle(titre);
    // Equal titles keep the platform from appending the application's name to the window's.
    QGuiApplication::setApplicationDisplayName(titre);
}

// Reads the model back from the rows, in list order. Latin-1 maps each byte to one character and
// back, so the text set by ajoute_entree returns as the same bytes.
std::vector<tentree_modele> TForm1::entrees() const {
    std::vector<tentree_modele> resultat;
    for (int i = 0; i < Liste_historique->count(); ++i) {
        const tligne_historique* l = Liste_historique->ligne(i);
        resultat.push_back({l->text().toLatin1().toStdString(), l->patron});
    }
    return resultat;
}

// Only appends the row: it neither sets modifie nor rebuilds, so loading a file does not count as
// a change.
void TForm1::ajoute_entree(const tentree_modele& entree) {
    Liste_historique->addItem(new tligne_historique(QString::fromLatin1(entree.valeur), entree.patron));
}

// Recomputes everything from the rows and the checked restrictions. The memo is emptied and its
// pane closed first, so messages of an earlier run never remain. When the engine returns messages,
// they take the panel and the method ends there, leaving the status text and drawing views
// unrefreshed; otherwise the views and status are updated.
void TForm1::reconstruit() {
    if (!grille_ || !graphe_) return;

    std::vector<std::string> valeurs;
    for (const tentree_modele& e : entrees()) valeurs.push_back(e.valeur);
    std::array<bool, nb_elements> restrictions{};
    for (int i = 0; i < nb_elements; ++i) {
        const QAction* item = Restriction_items[static_cast<std::size_t>(i)];
        // A restriction item that has not been created counts as unchecked.
        restrictions[static_cast<std::size_t>(i)] = item && item->isChecked();
    }
    Memo1->clear();
    Panel2->fixe_hauteur_bas(0);

    const tbilan_reconstruction bilan = virol::reconstruit(*grille_, *graphe_, valeurs, restrictions);

    for (int i = 0; i < nb_elements; ++i) {
        const bool cache = bilan.cache[static_cast<std::size_t>(i)];
        for (int ligne : {2 * i + 1, 2 * i + 2}) {
            DrawGrid1->fixe_largeur_colonne(ligne, cache ? -1 : tgrille_precedences::largeur_defaut);
            DrawGrid1->fixe_hauteur_ligne(ligne, cache ? -1 : tgrille_precedences::hauteur_defaut);
        }
    }
    DrawGrid1->viewport()->update();

    if (!bilan.messages.empty()) {
        // One setPlainText: appending line by line costs a layout per line, seconds for a long report.
        QStringList lignes;
        lignes.reserve(static_cast<qsizetype>(bilan.messages.size()));
        for (const std::string& ligne : bilan.messages) lignes << QString::fromStdString(ligne);
        Memo1->setPlainText(lignes.join(QLatin1Char('\n')));
        // The pane takes the panel's whole height, so the report covers the tabs until a rebuild
        // without messages closes it.
        Panel2->fixe_hauteur_bas(Panel2->client().height());
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Text, Qt::black);
        setPalette(p);
        update();
        return;
    }

    if (Surface_dessin) Surface_dessin->vue()->update();
    if (Chronologie_vue) {
        Chronologie_vue->setGeometry(Chronologie->contentsRect());
        Chronologie_vue->update();
    }
    const QString statut = QString::fromStdString(graphe_->statut());
    fixe_texte_statut(statut);
    StatusBar1->setToolTip(statut);
    // Comes after the engine has filled the graph, whose new extents the surface has to take into
    // account.
    if (Surface_dessin) Surface_dessin->etendues_apres_construction();
}

// Cancelled and failed both give false; callers that must tell them apart use tente_fermeture.
bool TForm1::ferme_modele() { return tente_fermeture() == tissue_fermeture::fermee; }

// Asks about unsaved changes, saves if told to, then empties the model. Each early return comes
// before the first change to the list or restrictions, so a cancel or a failed save loses nothing.
// It does not rebuild: a caller that keeps the window open must do so.
TForm1::tissue_fermeture TForm1::tente_fermeture() {
    if (modifie) {
        switch (choix_->question(this,
                                 QStringLiteral("Les données du modèle courant seront perdues, désirez-vous les "
                                                "enregistrer au préalable ?"),
                                 titre_programme)) {
        case reponse::annuler: return tissue_fermeture::annulee;
        case reponse::oui: {
            // The file dialog appears only for a model that has no file; otherwise the current
            // file is overwritten without asking for a name.
            const std::optional<QString> chemin = fichier_courant.empty()
                                                      ? choix_->fichier_a_enregistrer(this, QString())
                                                      : std::optional<QString>(chemin_de(fichier_courant));
            // The user asked to keep the changes: without a file to put them in, nothing is lost.
            if (!chemin) return tissue_fermeture::annulee;
            // The user has already seen the error box, shown by enregistre_modele.
            if (!enregistre_modele(*chemin)) return tissue_fermeture::echouee;
            break;
        }
        // Declining to save goes on to the clearing below, which drops the changes.
        case reponse::non: break;
        }
    }
    for (QAction* item : Restriction_items)
        if (item && item->isChecked()) item->setChecked(false);
    Liste_historique->clear();
    Liste_historique->viewport()->update();
    fixe_titre(titre_programme);
    fichier_courant.clear();
    // Set after the unchecking and clearing, so a change flagged by their signals does not leave
    // the empty model marked as modified.
    modifie = false;
    return tissue_fermeture::fermee;
}

// Title, flag and current file change only once the write has succeeded; after an error the model
// still counts as modified and keeps its former file. Only the entries are passed on, not the
// restrictions.
bool TForm1::enregistre_modele(const QString& chemin) {
    const std::string octets = octets_chemin(chemin);
    try {
        // The qualifier is needed: inside the class the plain name means this method and not the
        // free function that writes the file.
        virol::enregistre_modele(octets, entrees());
    } catch (const terreur_ecriture& e) {
        montre_erreur(QString::fromUtf8(e.what()));
        return false;
    }
    fixe_titre(titre_avec_fichier(chemin));
    modifie = false;
    fichier_courant = octets;
    return true;
}

// Adds the file's entries to the list without clearing it, so the caller must have closed the
// previous model. The whole file is read before the first row is added: a read error leaves the
// list as it was. The rebuild is also left to the caller.
bool TForm1::charge_modele(const QString& chemin) {
    const std::string octets = octets_chemin(chemin);
    std::vector<tentree_modele> lues;
    try {
        lues = virol::charge_modele(octets);
    } catch (const terreur_lecture& e) {
        // No fichier_courant: a later save must not put an empty model over that file.
        montre_erreur(QString::fromUtf8(e.what()));
        return false;
    }
    for (const tentree_modele& e : lues) ajoute_entree(e);
    Liste_historique->viewport()->update();
    fixe_titre(titre_avec_fichier(chemin));
    fichier_courant = octets;
    return true;
}

void TForm1::AproposdeVIROL1Click() {
    if (AboutBox) {
        AboutBox->exec();
    } else {
        // Without the shared about box, a temporary one serves for this single showing.
        TAboutBox boite(this);
        boite.exec();
    }
}

void TForm1::Vueajuste1Click() {
    if (!Surface_dessin) return;
    const bool ajustee = Surface_dessin->bascule_vue_ajustee();
    // The item names the view a further click would bring, not the current one: in the adjusted
    // view it reads "Vue normale".
    Vueajuste1->setText(ajustee ? QStringLiteral("Vue normale") : QStringLiteral("Vue ajustée"));
    Surface_dessin->viewport()->update();
}

void TForm1::Nouveau1Click() {
    // A cancel rebuilds the unchanged model; a failed save ends the command there.
    if (tente_fermeture() != tissue_fermeture::echouee) reconstruit();
}

// The current model is closed before the file is chosen, so cancelling the file dialog leaves an
// empty model, which the final rebuild then shows.
void TForm1::Ouvrir1Click() {
    if (!ferme_modele()) return;
    if (const std::optional<QString> chemin = choix_->fichier_a_ouvrir(this, QString())) charge_modele(*chemin);
    reconstruit();
}

void TForm1::Enregistrer1Click() {
    if (fichier_courant.empty())
        EnregistrerSous1Click();
    else
        enregistre_modele(chemin_de(fichier_courant));
}

// A cancelled dialog changes nothing; a successful save makes the chosen file the current one.
void TForm1::EnregistrerSous1Click() {
    if (const std::optional<QString> chemin = choix_->fichier_a_enregistrer(this, QStringLiteral("*.mod")))
        enregistre_modele(*chemin);
}

void TForm1::Quitter1Click() { close(); }

// More than a query: when it returns true the list has been emptied and modifie cleared, so asking
// again straight away raises no second question.
bool TForm1::FormCloseQuery() { return ferme_modele(); }

#if QT_CONFIG(sessionmanager)
void TForm1::fin_de_session(QSessionManager& session) {
    // Without leave to ask, the model is left as it is rather than saved or dropped unasked.
    if (!session.allowsInteraction()) return;
    const bool fermee = FormCloseQuery();
    // Interaction is given back as soon as the question is answered, so other programs can ask
    // theirs; a cancelled or failed save then stops the session's end.
    session.release();
    if (!fermee) session.cancel();
}
#endif

void TForm1::closeEvent(QCloseEvent* e) {
    // Refused until the question says otherwise, so that a failed save keeps the window open.
    e->ignore();
    if (FormCloseQuery()) e->accept();
}

void TForm1::Graphique1Click() { copie_graphe(*graphe_); }

// Copies the chosen pattern at its size in the list: the height is two thirds of the width, so a
// list 180 wide gives a 180 by 120 picture. Nothing is copied without a chosen row.
void TForm1::Patronslectionn1Click() {
    const int i = Liste_historique->ligne_choisie();
    if (i < 0) return;
    const tpatron& p = Liste_historique->ligne(i)->patron;
    copie_patron(p.numero, p.libelles, Liste_historique->width(), Liste_historiqueMeasureItem(i));
}

void TForm1::Chronologie1Click() { copie_chronologie(Chronologie_vue); }

void TForm1::Prcdences1Click() { copie_precedences(*DrawGrid1); }

void TForm1::Imprimer1Click() { imprime_graphe(*graphe_, this); }

// setStyle does not take ownership, so the menu is remembered for the destructor to detach it from
// the style.
void TForm1::dessine_soi_meme(QMenu* menu) {
    menu->setStyle(style_menus_);
    menus_dessines_.push_back(menu);
}

}  // namespace virol

#include "window/explication.h"

#include "commands/annulation.h"
#include "commands/commandes.h"
#include "engine/explication.h"
#include "painting/canvas_qt.h"
#include "painting/couleurs_systeme.h"
#include "widgets/ligne_historique.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace virol {

namespace {

// The history list's proportions: two thirds of the width.
constexpr int largeur_vignette = 180;
constexpr int hauteur_vignette = largeur_vignette * 2 / 3;
// The window's size when its texts are short; it grows, up to the screen, for longer ones.
constexpr int largeur_fenetre = 560;
constexpr int hauteur_fenetre = 520;

QString joint(const std::vector<std::string>& lignes) {
    QStringList l;
    for (const std::string& s : lignes) l << QString::fromStdString(s);
    return l.join(QLatin1Char('\n'));
}

// "Retirer le patron n°k" with its accelerator on a digit of k that no earlier button took,
// the last digit when all are taken.
QString texte_retrait(int numero, QString& pris) {
    const QString n = QString::number(numero);
    qsizetype i = n.size() - 1;
    for (qsizetype k = 0; k < n.size(); ++k)
        if (!pris.contains(n[k])) {
            i = k;
            break;
        }
    pris += n[i];
    return QStringLiteral("Retirer le patron n°") + n.left(i) + QLatin1Char('&') + n.mid(i);
}

// The texts under the entries: as tall as they are at the area's width, so that the window's
// first size holds them whole, and scrolled when the window is too small for them.
class tdefilement_textes final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const QWidget* textes = widget();
        if (textes == nullptr) return QScrollArea::sizeHint();
        const int cadre = 2 * frameWidth();
        // A word wider than the area (a long name) makes it scroll sideways too.
        const int largeur = std::max(width() - cadre, textes->minimumSizeHint().width());
        int h = textes->hasHeightForWidth() ? textes->heightForWidth(largeur) : textes->sizeHint().height();
        if (largeur > width() - cadre) h += horizontalScrollBar()->sizeHint().height();
        return {QScrollArea::sizeHint().width(), h + cadre};
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        // The texts wrap anew: another height.
        if (e->size().width() != e->oldSize().width()) updateGeometry();
    }
};

// A text that wraps inside a word longer than a line, such as a hand-edited name: an invisible
// break after every 30 characters of a longer word, none in a shorter one.
QString secable(const QString& texte) {
    constexpr int longueur_mot = 30;
    QString r;
    r.reserve(texte.size());
    int mot = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        mot = c.isSpace() ? 0 : mot + 1;
        r += c;
        // Never inside a character outside the basic plane, nor before an accent it carries.
        const bool suite = i + 1 < texte.size() && (texte[i + 1].isLowSurrogate() || texte[i + 1].isMark());
        if (mot >= longueur_mot && !suite && i + 1 < texte.size() && !texte[i + 1].isSpace()) {
            r += QChar(0x200B);
            mot = 0;
        }
    }
    return r;
}

QLabel* texte_brut(QWidget* parent) {
    auto* l = new QLabel(parent);
    // Names and entries are shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

}  // namespace

tvignette_patron::tvignette_patron(const tmodele& modele, int indice, QWidget* parent)
    : QFrame(parent), modele_(modele), indice_(indice) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(largeur_vignette, hauteur_vignette);
}

QSize tvignette_patron::sizeHint() const { return {largeur_vignette, hauteur_vignette}; }

void tvignette_patron::paintEvent(QPaintEvent*) {
    QPainter p(this);
    canvas_qt c(p);
    c.brosse.couleur = couleur_fond_liste();
    c.police = police_bureau(couleur_texte_fenetre());
    dessine_ligne_historique(c, modele_, indice_, trect{0, 0, width(), height()}, hasFocus());
}

void tvignette_patron::focusInEvent(QFocusEvent* e) {
    QFrame::focusInEvent(e);
    update();
    emit choisie(indice_);
}

void tvignette_patron::focusOutEvent(QFocusEvent* e) {
    QFrame::focusOutEvent(e);
    update();
}

void tvignette_patron::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    e->accept();
}

texplication::texplication(tmodele& modele, tannulation& annulation, QWidget* parent)
    : QDialog(parent), modele_(modele), annulation_(annulation) {
    modele_.ajoute_observateur(this);
    setWindowTitle(QStringLiteral("Explication des conflits"));
    auto* disposition = new QVBoxLayout(this);

    Verdict = texte_brut(this);
    disposition->addWidget(Verdict);

    patrons_ = new QWidget;
    lignes_patrons_ = new QVBoxLayout(patrons_);
    lignes_patrons_->setContentsMargins(0, 0, 0, 0);
    defilement_ = new QScrollArea(this);
    defilement_->setWidget(patrons_);
    defilement_->setWidgetResizable(true);
    defilement_->setFrameShape(QFrame::NoFrame);
    // At least one entry in full, however long the texts.
    defilement_->setMinimumHeight(hauteur_vignette + 2 * defilement_->frameWidth());
    disposition->addWidget(defilement_, 1);

    auto* textes = new QWidget;
    auto* lignes_textes = new QVBoxLayout(textes);
    lignes_textes->setContentsMargins(0, 0, 0, 0);
    Cycle = texte_brut(textes);
    Cycle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lignes_textes->addWidget(Cycle);

    auto* choix = new QHBoxLayout;
    Libelle_conflit = new QLabel(QStringLiteral("&Conflit :"), textes);
    Choix_conflit = new QSpinBox(textes);
    Libelle_conflit->setBuddy(Choix_conflit);
    choix->addWidget(Libelle_conflit);
    choix->addWidget(Choix_conflit);
    choix->addStretch(1);
    lignes_textes->addLayout(choix);
    connect(Choix_conflit, &QSpinBox::valueChanged, this, [this] { montre_conflit(); });

    Conflit = texte_brut(textes);
    Conflit->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lignes_textes->addWidget(Conflit);

    Legende = texte_brut(textes);
    Legende->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lignes_textes->addWidget(Legende);
    lignes_textes->addStretch(1);

    defilement_textes_ = new tdefilement_textes(this);
    defilement_textes_->setWidget(textes);
    defilement_textes_->setWidgetResizable(true);
    defilement_textes_->setFrameShape(QFrame::NoFrame);
    // Never more than its texts while the list of entries can take the room.
    defilement_textes_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    disposition->addWidget(defilement_textes_);

    // Takes the room the list of entries leaves when it is hidden, so the texts stay at the top.
    disposition->addStretch(0);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    Fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    Fermer->setAutoDefault(false);
    connect(Fermer, &QPushButton::clicked, this, &QDialog::close);
    bas->addWidget(Fermer);
    disposition->addLayout(bas);

    resize(largeur_fenetre, hauteur_fenetre);
}

texplication::~texplication() { modele_.retire_observateur(this); }

void texplication::modele_reconstruit() {
    if (isVisible()) actualise();
}

void texplication::noms_changes() { montre_legende(); }

void texplication::montre_legende() {
    // What the window shows that names endpoints: the set's entries, its cycle, the record.
    const tbilan_reconstruction& bilan = modele_.bilan();
    std::string textes;
    for (const int e : bilan.diagnostic.entrees)
        if (e >= 1 && static_cast<std::size_t>(e) <= modele_.nombre_entrees())
            textes += modele_.entree(static_cast<std::size_t>(e - 1)).valeur + ' ';
    for (const tetape_cycle& c : bilan.diagnostic.cycle) textes += c.p + c.q + ' ';
    const int i = Choix_conflit->value() - 1;
    if (i >= 0 && i < static_cast<int>(bilan.conflits.size())) {
        const tconflit& c = bilan.conflits[static_cast<std::size_t>(i)];
        textes += c.p + c.q;
    }
    const std::string legende = legende_noms(modele_.noms(), textes);
    Legende->setText(secable(QString::fromStdString(legende)));
    Legende->setVisible(!legende.empty());
}

void texplication::montre(int conflit) {
    actualise();
    Choix_conflit->setValue(conflit + 1);
    montre_conflit();
    if (!isVisible()) prend_premiere_taille();
    show();
    raise();
    activateWindow();
}

void texplication::prend_premiere_taille() {
    // Laid out at the first size, so that the texts' area knows the width it wraps them at;
    // the window adds what the area then lacks (the list of entries gives up room down to one
    // picture before the texts do).
    resize(largeur_fenetre, hauteur_fenetre);
    layout()->invalidate();
    layout()->activate();
    defilement_textes_->updateGeometry();
    int hauteur = height() + std::max(0, defilement_textes_->sizeHint().height() - defilement_textes_->height());
    if (const QScreen* ecran = screen()) {
        // Less the frame that the window has, or will get as the main window has.
        const QWidget* principale = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        const int barre =
            std::max(frameGeometry().height() - height(),
                     principale != nullptr ? principale->frameGeometry().height() - principale->height() : 0);
        hauteur = std::min(hauteur, ecran->availableGeometry().height() - barre);
    }
    resize(largeur_fenetre, hauteur);
}

void texplication::actualise() {
    const tbilan_reconstruction& bilan = modele_.bilan();
    const tdiagnostic& d = bilan.diagnostic;
    if (d.contradictoire)
        Verdict->setText(QString::fromStdString(phrase_contradictoires(d.entrees)));
    else if (!bilan.conflits.empty())
        Verdict->setText(joint(phrases_sans_contradiction(ordre_inverse_sans_conflit(modele_.valeurs()))));
    else
        Verdict->setText(QStringLiteral("Les patrons ne sont pas contradictoires et ne signalent aucun conflit."));
    remplit_patrons(d.entrees);
    Cycle->setText(joint(phrases_cycle(d.cycle)));
    Cycle->setVisible(d.contradictoire);

    const bool conflits = !bilan.conflits.empty();
    const int n = static_cast<int>(bilan.conflits.size());
    {
        const QSignalBlocker bloque(Choix_conflit);
        Choix_conflit->setRange(conflits ? 1 : 0, n);
        Choix_conflit->setSuffix(QStringLiteral(" sur ") + QString::number(n));
    }
    Libelle_conflit->setVisible(conflits);
    Choix_conflit->setVisible(conflits);
    Conflit->setVisible(conflits);
    montre_conflit();
    // The button just pressed may be gone with its entry.
    if (isActiveWindow()) (boutons_retrait.empty() ? Fermer : boutons_retrait.front())->setFocus();
}

void texplication::remplit_patrons(const std::vector<int>& entrees) {
    // The buttons are remade: after a removal the numbers have changed.
    for (QPushButton* b : boutons_retrait) b->deleteLater();
    for (tvignette_patron* v : vignettes) v->deleteLater();
    while (QLayoutItem* l = lignes_patrons_->takeAt(0)) delete l;
    boutons_retrait.clear();
    vignettes.clear();

    QWidget* precedent = nullptr;
    QString pris;
    for (int numero : entrees) {
        auto* ligne = new QHBoxLayout;
        auto* v = new tvignette_patron(modele_, numero - 1, patrons_);
        connect(v, &tvignette_patron::choisie, this, &texplication::entree_choisie);
        auto* b = new QPushButton(texte_retrait(numero, pris), patrons_);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, numero] {
            // The line chosen, then removed, as the menu removes it.
            emit entree_choisie(numero - 1);
            annulation_.pousse(new tretrait_entree(modele_, static_cast<std::size_t>(numero - 1)));
        });
        ligne->addWidget(v);
        ligne->addWidget(b, 0, Qt::AlignVCenter);
        ligne->addStretch(1);
        lignes_patrons_->addLayout(ligne);
        // Tab runs down the list: each picture, then its button.
        if (precedent) setTabOrder(precedent, v);
        setTabOrder(v, b);
        precedent = b;
        vignettes.push_back(v);
        boutons_retrait.push_back(b);
    }
    lignes_patrons_->addStretch(1);
    defilement_->setVisible(!entrees.empty());
    if (precedent) setTabOrder(precedent, Choix_conflit);
}

void texplication::montre_conflit() {
    const tbilan_reconstruction& bilan = modele_.bilan();
    const int i = Choix_conflit->value() - 1;
    montre_legende();
    if (i < 0 || i >= static_cast<int>(bilan.conflits.size())) {
        Conflit->clear();
    } else {
        const tconflit& c = bilan.conflits[static_cast<std::size_t>(i)];
        Conflit->setText(QString::fromStdString(c.phrase) + QLatin1Char('\n') +
                         QString::fromStdString(phrase_genre(genre_conflit(c.nouveau, c.precedent))) +
                         QLatin1Char('\n') + QString::fromStdString(phrase_raisons(modele_.raisons(c))));
    }
    // The texts' new height, for the window's layout.
    defilement_textes_->updateGeometry();
}

}  // namespace virol

/*
 * Shows the redundant entries of the model as rows with a picture, the text and a removal button.
 * remplit does the whole display: it discards the old rows, computes the list afresh and builds
 * new ones, at construction and after each of the two model notifications handled here. The
 * buttons change nothing themselves; they call the functions set by the owner, and the resulting
 * change of the model comes back as a notification. Numbers in the list are 1-based, while the
 * indices passed out are 0-based.
 */
#include "dialogs/dialogue_redondants.h"

#include "engine/diagnostic.h"
#include "painting/canvas_qt.h"
#include "patterns/peintre_patron.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace virol {

namespace {

constexpr int largeur_image = 96, hauteur_image = 64;

QPixmap image(const tpatron& p) {
    QPixmap pm(largeur_image, hauteur_image);
    pm.fill(Qt::white);
    QPainter peintre(&pm);
    canvas_qt c(peintre);
    // Labels read from a file are Latin-1 bytes; the canvas writes UTF-8.
    const std::string libelles = QString::fromLatin1(p.libelles.substr(0, 4)).toStdString();
    // The range is tested before the narrowing cast: 257 would otherwise wrap to 1 and be drawn as
    // another pattern.
    dessine_patron(p.numero >= 1 && p.numero <= 38 ? static_cast<std::uint8_t>(p.numero) : 0, c, 0, 0, largeur_image,
                   hauteur_image, libelles, noir);
    return pm;
}

}  // namespace

tdialogue_redondants::tdialogue_redondants(const tmodele& modele, QWidget* parent)
    : tdialogue_fixe(parent), modele_(modele) {
    setWindowTitle(QStringLiteral("Patrons redondants"));
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(440, 400);
    etat_ = new QLabel(this);
    etat_->setGeometry(8, 8, 424, 17);
    auto* defile = new QScrollArea(this);
    defile->setGeometry(8, 30, 424, 322);
    defile->setWidgetResizable(true);
    // Created without a parent: the scroll area takes ownership in setWidget. The layout is
    // installed before that call, as QScrollArea requires for the content to show.
    lignes_ = new QWidget;
    disposition_ = new QVBoxLayout(lignes_);
    disposition_->setAlignment(Qt::AlignTop);
    defile->setWidget(lignes_);
    tous_ = new QPushButton(QStringLiteral("Retirer les patrons redondants"), this);
    tous_->setGeometry(8, 364, 220, 25);
    connect(tous_, &QPushButton::clicked, this, [this] {
        // A separate copy, because a removal can run remplit, which rewrites listees_ while the
        // callback still uses the indices. Rows 2 and 5 are passed as 1 and 4.
        std::vector<std::size_t> indices;
        for (int n : listees_) indices.push_back(static_cast<std::size_t>(n - 1));
        if (retire_tous && !indices.empty()) retire_tous(indices);
    });
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setGeometry(357, 364, 75, 25);
    fermer->setDefault(true);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    // Registered once the widgets exist, since a notification runs remplit, which uses them.
    modele_.ajoute_observateur(this);
    remplit();
}

// The model must not keep a pointer to a destroyed dialog.
tdialogue_redondants::~tdialogue_redondants() { modele_.retire_observateur(this); }

QPushButton* tdialogue_redondants::bouton_retrait(int numero) const {
    // listees_ and boutons_ run in parallel, one button for each listed number; a number that is
    // not listed gives null.
    for (std::size_t i = 0; i < listees_.size(); ++i)
        if (listees_[i] == numero) return boutons_[i];
    return nullptr;
}

void tdialogue_redondants::modele_reconstruit() { remplit(); }
void tdialogue_redondants::entrees_remplacees() { remplit(); }

void tdialogue_redondants::remplit() {
    // Later: the row of the button being pressed may be among them.
    while (QLayoutItem* l = disposition_->takeAt(0)) {
        if (QWidget* w = l->widget()) {
            // Hidden at once, because the deletion waits for the event loop and the old row would
            // show until then.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller; deleting it does not delete the widget.
        delete l;
    }
    boutons_.clear();
    // Three outcomes: no value when the entries contradict each other, an empty list when none is
    // redundant, otherwise the 1-based numbers.
    const std::optional<std::vector<int>> r = entrees_redondantes(modele_.valeurs());
    listees_ = r.value_or(std::vector<int>{});
    if (!r)
        etat_->setText(QStringLiteral("Les patrons sont contradictoires : aucun n'est redondant."));
    else if (r->empty())
        etat_->setText(QStringLiteral("Aucun patron n'est redondant."));
    else
        etat_->setText(QStringLiteral("Ces patrons peuvent être retirés ensemble sans changer aucune relation."));
    // A contradiction leaves listees_ empty as well, so the button is disabled in both cases.
    tous_->setEnabled(!listees_.empty());
    for (const int n : listees_) {
        const tentree_modele& e = modele_.entree(static_cast<std::size_t>(n - 1));
        // Made without a parent; adding the row to the layout below gives it to lignes_.
        auto* ligne = new QWidget;
        auto* h = new QHBoxLayout(ligne);
        h->setContentsMargins(0, 0, 0, 0);
        auto* img = new QLabel;
        img->setPixmap(image(e.patron));
        img->setFixedSize(largeur_image, hauteur_image);
        h->addWidget(img);
        auto* texte = new QLabel(QStringLiteral("Patron n°%1 : ").arg(n) + QString::fromLatin1(e.valeur));
        // A hand-edited entry is no markup.
        texte->setTextFormat(Qt::PlainText);
        texte->setWordWrap(true);
        h->addWidget(texte, 1);
        auto* b = new QPushButton(QStringLiteral("Retirer le patron n°%1").arg(n));
        // n is captured by value and remains right for the life of the row, since a notified
        // change replaces the rows and their numbers together.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (retire_un) retire_un(static_cast<std::size_t>(n - 1));
        });
        h->addWidget(b);
        boutons_.push_back(b);
        disposition_->addWidget(ligne);
    }
}

}  // namespace virol

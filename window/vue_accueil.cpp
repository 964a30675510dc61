#include "window/vue_accueil.h"

#include "core/moteur.h"
#include "window/anneau.h"
#include "window/boutons_minuteur.h"
#include "window/colonne_droite.h"
#include "window/elements.h"
#include "window/geometrie.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

namespace {

constexpr int ESPACE_COLONNES = 14; // above the columns frame
constexpr int ESPACE_NOTE = 2;      // above the long-break note
constexpr int SOUS_PHASE = 12;      // under the phase line
constexpr int ESPACE_LEGENDE = 12;  // above the legend
constexpr int ESPACE_BOUTONS = 18;  // above the round buttons

QVBoxLayout* pile(QWidget* w) {
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    return v;
}

QWidget* colonne(QWidget* parent, int largeur, QVBoxLayout*& sa_pile) {
    auto* c = new QWidget(parent);
    c->setFixedWidth(largeur);
    sa_pile = pile(c);
    // The one-pixel spacer every column starts with.
    sa_pile->addSpacing(1);
    return c;
}

} // namespace

VueAccueil::VueAccueil(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme)
    : QWidget(parent) {
    QVBoxLayout* vue = pile(this);

    colonnes_ = new QWidget(this);
    auto* h = new QHBoxLayout(colonnes_);
    h->setContentsMargins(0, ESPACE_COLONNES, 0, 0);
    h->setSpacing(0);
    gauche_ = colonne(colonnes_, LARGEUR_COLONNE_G, pile_gauche_);
    droite_ = colonne(colonnes_, LARGEUR_COLONNE_D, pile_droite_);
    h->addWidget(gauche_, 0, Qt::AlignTop);
    h->addSpacing(ECART_COLONNES);
    h->addWidget(droite_, 0, Qt::AlignTop);
    h->addStretch(1);

    // Left: phase line, ring, legend.
    pile_gauche_->addWidget(ligne_phase(theme), 0, Qt::AlignHCenter);
    anneau_ = new Anneau(gauche_, theme);
    pile_gauche_->addWidget(anneau_, 0, Qt::AlignHCenter);
    pile_gauche_->addWidget(construire_legende(theme), 0, Qt::AlignHCenter);
    // The intention's reminder, 10 px under the legend, shown only when there is one.
    rappel_ = etiquette(gauche_, QString(), 12, true);
    rappel_->setAlignment(Qt::AlignCenter);
    rappel_->setWordWrap(true);
    rappel_->setFixedWidth(LARGEUR_COLONNE_G);
    rappel_->setContentsMargins(0, 10, 0, 0);
    rappel_->hide();
    pile_gauche_->addWidget(rappel_, 0, Qt::AlignHCenter);

    // Right: the intention zone, the round buttons 18 px under it, then the mode's blocks.
    intention_ = new ZoneIntention(droite_, theme);
    pile_droite_->addWidget(intention_);
    intention_->sur_changement = [this] { refresh_rappel_intention(); };
    boutons_ = new BoutonsMinuteur(droite_, timers, clock, theme);
    boutons_->setContentsMargins(0, ESPACE_BOUTONS, 0, 0);
    pile_droite_->addWidget(boutons_, 0, Qt::AlignHCenter);
    blocs_ = new QWidget(droite_);
    pile_blocs_ = pile(blocs_);
    rythmes_ = new ZoneRythmes(blocs_, theme);
    rapide_ = new ZoneRapide(blocs_, theme, {});
    ligne_bureau_ = new LigneBureau(blocs_, timers, clock, theme, false, {});
    bandeau_ = new BandeauBureau(blocs_, theme);
    pile_droite_->addWidget(blocs_);

    note_ = etiquette(this, QString(), 10);
    note_->setContentsMargins(0, ESPACE_NOTE, 0, 0);
    vue->addWidget(colonnes_);
    vue->addWidget(note_, 0, Qt::AlignHCenter);
    vue->addStretch(1);
    refresh_bandeau_bureau(false);
}

void VueAccueil::refresh_bandeau_bureau(bool bureau) {
    // Every block comes out and goes back in the mode's order, each with its gap above.
    struct Bloc {
        QWidget* w;
        int espace;
    };
    std::vector<Bloc> ordre;
    if (bureau)
        ordre = {{ligne_bureau_, 18}, {bandeau_, 14}};
    else
        ordre = {{rythmes_, 18}, {rapide_, 18}, {ligne_bureau_, 18}};
    while (QLayoutItem* item = pile_blocs_->takeAt(0))
        delete item;
    for (QWidget* w : std::initializer_list<QWidget*>{rythmes_, rapide_, ligne_bureau_, bandeau_})
        w->hide();
    for (const Bloc& b : ordre) {
        pile_blocs_->addSpacing(b.espace);
        pile_blocs_->addWidget(b.w);
        b.w->show();
    }
    // The note goes with the columns: a break panel in their place keeps it hidden.
    note_->setVisible(!bureau && !colonnes_->isHidden());
}

void VueAccueil::ceder_colonnes() {
    colonnes_->hide();
    note_cachee_ = note_->isHidden();
    note_->hide();
}

void VueAccueil::reprendre_colonnes() {
    colonnes_->show();
    if (!note_cachee_) note_->show();
}

void VueAccueil::refresh_rappel_intention() {
    const std::string texte = intention_->intention_texte();
    // Two lines at most: an intention pasted whole must not stretch the window off the screen.
    texte_borne(rappel_, QString::fromStdString(texte), 2);
    rappel_->setVisible(!texte.empty());
}

bool VueAccueil::rappel_visible() const {
    return !rappel_->isHidden();
}

QWidget* VueAccueil::ligne_phase(const Palette& theme) {
    auto* ligne = new QWidget(gauche_);
    auto* h = new QHBoxLayout(ligne);
    h->setContentsMargins(0, 0, 0, SOUS_PHASE);
    h->setSpacing(0);
    point_phase_ = new Pastille(ligne, 8, theme);
    phase_ = etiquette(ligne, QStringLiteral("Travail"), 13, true);
    h->addWidget(point_phase_, 0, Qt::AlignVCenter);
    h->addSpacing(7);
    h->addWidget(phase_, 0, Qt::AlignVCenter);
    return ligne;
}

QWidget* VueAccueil::construire_legende(const Palette& theme) {
    legende_ = new QWidget(gauche_);
    auto* g = new QGridLayout(legende_);
    g->setContentsMargins(0, ESPACE_LEGENDE, 0, 0);
    g->setSpacing(0);
    for (std::size_t i = 0; i < PHASES_LEGENDE.size(); ++i) {
        auto* cellule = new QWidget(legende_);
        auto* h = new QHBoxLayout(cellule);
        h->setContentsMargins(0, 3, 12, 3);
        h->setSpacing(0);
        points_legende_[i] = new Pastille(cellule, 7, theme);
        libelles_legende_[i] =
            etiquette(cellule, QString::fromStdString(libelle_phase(PHASES_LEGENDE[i])), 11);
        h->addWidget(points_legende_[i], 0, Qt::AlignVCenter);
        h->addSpacing(5);
        h->addWidget(libelles_legende_[i], 0, Qt::AlignVCenter);
        g->addWidget(cellule, int(i / 2), int(i % 2), Qt::AlignLeft);
    }
    return legende_;
}

void VueAccueil::set_phase(const QString& libelle) {
    phase_->setText(libelle);
}

void VueAccueil::set_note(const QString& texte) {
    note_->setText(texte);
}

void VueAccueil::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    point_phase_->apply_theme(p, t.accent);
    encrer(phase_, t.accent, p.bg);
    anneau_->apply_theme(p, t.accent);
    for (std::size_t i = 0; i < PHASES_LEGENDE.size(); ++i) {
        auto it = t.phases.find(PHASES_LEGENDE[i]);
        points_legende_[i]->apply_theme(p, it == t.phases.end() ? t.accent : it->second);
        encrer(libelles_legende_[i], p.muted, p.bg);
    }
    boutons_->apply_theme(t);
    encrer(note_, p.muted, p.bg);
    encrer(rappel_, t.accent, p.bg);
    intention_->apply_theme(p);
    rapide_->apply_theme(t);
    auto dej = t.phases.find("dej");
    const std::string teinte_dej = dej == t.phases.end() ? t.accent : dej->second;
    ligne_bureau_->apply_theme(p, t.accent, teinte_dej);
    bandeau_->apply_theme(p, t.accent, teinte_dej);
    if (apres_theme) apres_theme(t);
}

} // namespace veltora

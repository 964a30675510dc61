/*
 * Builds the welcome card and walks it through the steps of ACCUEIL. montrer_accueil starts the
 * tour unless the settings already mark it as seen; the two pills then drive it, one going on to
 * the next step and the other ending it. etape_ is the only state of the walk, and refresh_accueil
 * turns it into the title, text, counter and pill label, so it has to run after each change of
 * etape_. Closing writes the seen flag, hides the card and lets the window adjust its height.
 */
#include "window/carte_bienvenue.h"

#include "controls/card.h"
#include "controls/pilule.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

const std::array<EtapeAccueil, 3> ACCUEIL = {{
    {"Travaille par cycles",
     "Choisis un rythme, ecris ce sur quoi tu veux avancer, et lance. Le compteur reste visible "
     "sur ton ecran meme si tu ranges la fenetre."},
    {"Fais de vraies pauses",
     "Quand la pause arrive, l'application te propose quelque chose a faire : un geste court pour "
     "les yeux, le dos, la respiration ou la tete."},
    {"Dis-lui ce que ca t'a fait",
     "Apres chaque pause, trois reponses suffisent. Les pauses qui te font du bien reviendront "
     "plus souvent."},
}};

CarteBienvenue::CarteBienvenue(QWidget* parent, Reglages& reglages, const Palette& theme)
    : QWidget(parent), reglages_(reglages) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 14, 0, 0);
    v->setSpacing(0);
    carte_ = new Card(this, theme);
    v->addWidget(carte_);
    QWidget* c = carte_->contenu();
    QVBoxLayout* l = carte_->lignes();

    titre_ = etiquette(c, QString(), 13, true);
    titre_->setContentsMargins(14, 12, 14, 4);
    texte_ = etiquette(c, QString(), 11);
    texte_->setWordWrap(true);
    // The 28 is the two side margins of 14 set just below, which leaves the text itself 290 wide,
    // the width refresh_accueil wraps it at.
    texte_->setFixedWidth(290 + 28);
    texte_->setContentsMargins(14, 0, 14, 0);
    l->addWidget(titre_);
    l->addWidget(texte_);

    ligne_ = new QWidget(c);
    auto* h = new QHBoxLayout(ligne_);
    h->setContentsMargins(14, 10, 14, 12);
    h->setSpacing(0);
    compteur_ = etiquette(ligne_, QString(), 10);
    passer_ = new Pilule(
        ligne_, "Passer", [this] { accueil_fermer(); }, theme, "discret", 10);
    suivant_ = new Pilule(
        ligne_, "Suivant", [this] { accueil_avancer(); }, theme, "accent");
    h->addWidget(compteur_, 0, Qt::AlignVCenter);
    h->addStretch(1);
    h->addWidget(passer_, 0, Qt::AlignVCenter);
    h->addSpacing(6);
    h->addWidget(suivant_, 0, Qt::AlignVCenter);
    l->addWidget(ligne_);
    hide();
}

void CarteBienvenue::montrer_accueil() {
    if (reglages_.get(CLE_ACCUEIL_VU)) return;
    etape_ = 0;
    // Shown before the refresh, so that ajuster_hauteur, called at its end, runs with the card
    // already visible.
    show();
    refresh_accueil();
}

void CarteBienvenue::refresh_accueil() {
    // etape_ must stay between 0 and 2, as this access is not checked; accueil_avancer keeps it
    // there by closing rather than going past the last step.
    const EtapeAccueil& e = ACCUEIL[std::size_t(etape_)];
    titre_->setText(QString::fromUtf8(e.titre));
    texte_->setText(QString::fromUtf8(e.texte));
    // Its height for its width: guessed at a wider one, the card would come out short and its
    // last row would sit on its bottom edge.
    enrouler(texte_, 290);
    compteur_->setText(QStringLiteral("%1 sur %2").arg(etape_ + 1).arg(int(ACCUEIL.size())));
    // Same limit as in accueil_avancer: at etape_ 2, 2 + 1 equals 3, so the label announces that
    // the next press closes the tour.
    suivant_->set_texte(etape_ + 1 == int(ACCUEIL.size()) ? "C'est parti" : "Suivant");
    if (ajuster_hauteur) ajuster_hauteur();
}

void CarteBienvenue::accueil_avancer() {
    if (etape_ + 1 >= int(ACCUEIL.size())) {
        accueil_fermer();
        return;
    }
    ++etape_;
    refresh_accueil();
}

void CarteBienvenue::accueil_fermer() {
    reglages_.set(CLE_ACCUEIL_VU, true); // saved by the settings' listener
    hide();
    if (ajuster_hauteur) ajuster_hauteur();
}

void CarteBienvenue::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    carte_->apply_theme(p, std::nullopt, p.bg);
    encrer(titre_, p.text, p.card);
    encrer(texte_, p.muted, p.card);
    encrer(compteur_, p.muted, p.card);
    passer_->apply_theme(p, t.accent, p.card);
    suivant_->apply_theme(p, t.accent, p.card);
}

} // namespace veltora

/*
 * Stacks the check-in question, the exercise card, the source, the tip and the action row, and
 * moves between the moments of a break by hiding and showing them. Clicks go to EtatPause, while
 * the VuePause methods change what is on screen: the question, then the card with its steps, then
 * the feeling question, then closing. The sections' own hidden flags carry the state between these
 * calls, and visible_ records whether the panel is open. The callbacks towards the window are
 * tested before use, so the panel also works while they are unset.
 */
#include "window/panneau_pause.h"

#include "controls/pilule.h"
#include "core/ressources.h"
#include "window/elements.h"
#include "window/geometrie.h"
#include "window/pause/actions_pause.h"
#include "window/pause/carte_exercice.h"
#include "window/pause/elements_pause.h"
#include "window/pause/question_pause.h"
#include "window/vue_accueil.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace veltora {

PanneauPause::PanneauPause(VueAccueil* accueil, EtatPause& etat, std::string ressources,
                           const Palette& theme)
    : QWidget(accueil), accueil_(accueil), etat_(etat), ressources_(std::move(ressources)) {
    teintes_.palette = theme;
    // A stand-by accent until apply_theme brings the window's real one.
    teintes_.accent = theme.text;
    pile_ = new QVBoxLayout(this);
    pile_->setContentsMargins(0, 0, 0, 0);
    pile_->setSpacing(0);
    question_ =
        new QuestionPause(this, theme, [this](const std::string& cle) { etat_.choisir_etat(cle); });
    pile_->addWidget(question_);
    CarteExercice::Actions exercice;
    exercice.precedente = [this] { etat_.etape_precedente(); };
    exercice.suivante = [this] { etat_.etape_suivante(); };
    exercice.ressenti = [this](const std::string& cle) { etat_.noter_ressenti(cle); };
    carte_ = new CarteExercice(this, theme, std::move(exercice));
    // Looks up the panel's callback at call time, since it is still empty while the constructor
    // runs.
    carte_->ajuster_hauteur = [this] {
        if (ajuster_hauteur) ajuster_hauteur();
    };
    pile_->addWidget(carte_);
    construire_dessous(theme);
    // Qt shows a parent's children along with it unless they were hidden explicitly. Hiding each
    // section here means a later show() of the panel brings up just the ones a method has chosen.
    question_->hide();
    carte_->hide();
    source_->parentWidget()->hide();
    conseil_zone_->hide();
    actions_->hide();
    hide();
}

// The source and the tip under the card, then the action row.
void PanneauPause::construire_dessous(const Palette& theme) {
    source_ = texte_pause(this, 11);
    // This row, not the label alone, is what gets hidden and shown, so its top margin of 14
    // disappears with the text.
    QWidget* r = rang_pause(this, source_, {0, 14, 0, 0});
    r->setAutoFillBackground(true);
    pile_->addWidget(r);

    conseil_zone_ = new QWidget(this);
    conseil_zone_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(conseil_zone_);
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(2);
    conseil_titre_ = texte_pause(conseil_zone_, 11, true);
    conseil_texte_ = texte_pause(conseil_zone_, 10);
    conseil_geste_ = texte_pause(conseil_zone_, 10, false, true);
    v->addWidget(conseil_titre_);
    v->addWidget(conseil_texte_);
    v->addWidget(conseil_geste_);
    pile_->addWidget(conseil_zone_);

    ActionsPause::Actions a;
    a.terminer = [this] { etat_.pause_terminee(); };
    a.reporter = [this] { etat_.reporter_pause(); };
    a.passer = [this] { etat_.pause_passee(); };
    a.autre = [this] { etat_.pause_suivante(); };
    actions_ = new ActionsPause(this, theme, std::move(a));
    pile_->addWidget(actions_);
}

std::vector<QLabel*> PanneauPause::labels_largeur() const {
    // The tip's lines too: under the card they read as one column with its text.
    std::vector<QLabel*> l = carte_->textes_largeur();
    for (QLabel* x :
         {source_, question_->sous_titre(), conseil_titre_, conseil_texte_, conseil_geste_})
        l.push_back(x);
    return l;
}

void PanneauPause::largeur_conseil(int w) {
    for (QLabel* l : {conseil_titre_, conseil_texte_, conseil_geste_})
        l->setMaximumWidth(w);
}

// Width limit for the break's texts, taken from the card. A card 500 px wide gives 456. Under 100
// px the card counts as not laid out, and the window decides: 600 gives 552, then 508. The result
// is at least 260.
int PanneauPause::largeur_texte_pause() const {
    int w = carte_->width();
    if (w < 100) w = std::max(360, window()->width() - 48); // not laid out yet
    return std::max(260, w - 44);
}

// Asks for a new height only if a label's limit really changed, so a repeated call at the same
// width does nothing.
void PanneauPause::ajuster_largeur_texte_pause() {
    int w = largeur_texte_pause();
    bool change = false;
    for (QLabel* l : labels_largeur())
        if (l->maximumWidth() != w) {
            l->setMaximumWidth(w);
            change = true;
        }
    // A narrower width can take one more line: the window grows to show it.
    if (change && ajuster_hauteur) ajuster_hauteur();
}

bool PanneauPause::ressenti_visible() const {
    return carte_->ressenti_visible();
}

bool PanneauPause::question_visible() const {
    // isHidden() reads the widget's own flag, whereas isVisible() would be false while the panel
    // itself is closed. ouvrir_panneau needs the answer before it calls show().
    return !question_->isHidden();
}

// Does nothing when already open, so the columns are given up once per opening. The card appears
// unless the question is already waiting in its place.
void PanneauPause::ouvrir_panneau() {
    if (visible_) return;
    accueil_->ceder_colonnes();
    if (!question_visible()) carte_->show();
    show();
    // Set before the callbacks below, so that panneau_visible() already answers true while they
    // run.
    visible_ = true;
    if (maj_entete) maj_entete();
    if (forcer_repeinture) forcer_repeinture();
    if (show_main) show_main();
}

// Leaves the question as the one section on show. This works before the panel opens too:
// ouvrir_panneau then finds the question and keeps the card hidden.
void PanneauPause::montrer_etats() {
    carte_->hide();
    source_->parentWidget()->hide();
    conseil_zone_->hide();
    actions_->hide();
    question_->show();
    question_->effacer();
    if (ajuster_hauteur) ajuster_hauteur();
}

// Swaps the question for the card. The source, tip and action row stay hidden until montrer_pause
// fills them.
void PanneauPause::etat_repondu(const std::string& cle) {
    question_->marquer(cle, teintes_.accent);
    question_->hide();
    carte_->show();
}

// Fills the sections first and then shows those that have content. If the question is still up,
// the card is filled but stays hidden until etat_repondu shows it.
void PanneauPause::montrer_pause(const Pause& pause, const std::optional<Conseil>& conseil) {
    ajuster_largeur_texte_pause();
    source_->setText(pause.source.empty() ? QString() : qs("Exercice issu de : " + pause.source));
    // Without a tip the labels keep their old text, which stays out of sight because the zone is
    // hidden further down.
    if (conseil) {
        conseil_titre_->setText(qs("Au passage : " + conseil->title));
        conseil_texte_->setText(qs(conseil->texte));
        conseil_geste_->setText(qs(conseil->geste));
    }
    // Takes back the inset set by montrer_ressenti; the width pass at the top has already reset
    // the tip's width limits.
    conseil_zone_->layout()->setContentsMargins(0, 10, 0, 0);

    std::optional<std::string> chemin;
    // A break without an id has no path to look up, and the card then hides its picture frame.
    if (pause.id) chemin = chemin_illustration(ressources_, *pause.id);
    const int cote = largeur_illustration(hauteur_ecran ? hauteur_ecran() : std::nullopt);
    carte_->montrer_pause(pause, chemin, cote);
    source_->parentWidget()->setVisible(!pause.source.empty());
    conseil_zone_->setVisible(conseil.has_value());
    actions_->show();
    if (!question_visible()) carte_->show();

    // The first width pass may have used the estimate from the window, so the limits are computed
    // again once the card has its real width.
    if (plus_tard) plus_tard([this] { ajuster_largeur_texte_pause(); });
    if (ajuster_hauteur) ajuster_hauteur();
    maj_bouton_passer();
}

void PanneauPause::montrer_etape(int etape) {
    carte_->peindre_etape(etat_.pause_courante, etape);
}

// The action row goes, but a tip on show stays. It is inset by 14 on both sides, like the answers
// in the card, and its width limit loses the same 28.
void PanneauPause::montrer_ressenti() {
    carte_->montrer_ressenti();
    actions_->hide();
    if (!conseil_zone_->isHidden()) {
        conseil_zone_->layout()->setContentsMargins(14, 10, 14, 0);
        largeur_conseil(std::min(largeur_texte_pause(), LARGEUR_CONTENU - 28));
    }
    if (ajuster_hauteur) ajuster_hauteur();
}

// Hides every section, not just the panel, so the next opening starts from a blank stack. It does
// nothing when the panel is already closed.
void PanneauPause::fermer_panneau_pause() {
    if (!visible_) return;
    carte_->hide();
    question_->hide();
    source_->parentWidget()->hide();
    conseil_zone_->hide();
    actions_->hide();
    carte_->zone_ressenti()->hide();
    hide();
    accueil_->reprendre_colonnes();
    if (masquer_reglages) masquer_reglages();
    // Cleared after the columns are back and before the header is refreshed: masquer_reglages
    // still sees the panel as open, maj_entete sees it closed.
    visible_ = false;
    if (maj_entete) maj_entete();
    if (forcer_repeinture) forcer_repeinture();
}

// Nothing here ticks: the seconds on the button go down only when this is called again.
void PanneauPause::maj_bouton_passer() {
    actions_->maj_bouton_passer(etat_.strict_restant());
}

void PanneauPause::apply_theme(const TeintesFenetre& t) {
    teintes_ = t;
    const Palette& p = t.palette;
    question_->apply_theme(t);
    carte_->apply_theme(t);
    encrer(source_->parentWidget(), p.muted, p.card);
    encrer(source_, p.muted, p.card);
    encrer(conseil_zone_, p.text, p.card);
    encrer(conseil_titre_, p.text, p.card);
    encrer(conseil_texte_, p.muted, p.card);
    encrer(conseil_geste_, p.muted, p.card);
    actions_->apply_theme(t);
    // The gauge keeps the colours it was last drawn with, so the current step is painted again,
    // after carte_ has received the new theme.
    if (etat_.pause_courante && carte_->etapes_visibles())
        carte_->peindre_etape(etat_.pause_courante, etat_.etape);
    if (visible_) maj_bouton_passer();
}

// This and the accessors below hand out live child widgets. Qt's parent tree owns them, so callers
// must not delete them or keep them beyond the panel's life.
Card* PanneauPause::carte() const {
    return carte_;
}
QWidget* PanneauPause::zone_etats() const {
    return question_;
}
QLabel* PanneauPause::position() const {
    return carte_->position();
}
QLabel* PanneauPause::texte_etape() const {
    return carte_->texte_etape();
}
QLabel* PanneauPause::citation() const {
    return carte_->citation();
}
QLabel* PanneauPause::sous_titre_etats() const {
    return question_->sous_titre();
}
QLabel* PanneauPause::titre() const {
    return carte_->titre();
}
QLabel* PanneauPause::sous_titre() const {
    return carte_->sous_titre();
}
Jauge* PanneauPause::jauge() const {
    return carte_->jauge();
}
ImageArrondie* PanneauPause::illustration() const {
    return carte_->illustration();
}
Pilule* PanneauPause::bouton_passer() const {
    return actions_->passer();
}
Pilule* PanneauPause::bouton_suivant() const {
    return carte_->bouton_suivant();
}
Pilule* PanneauPause::bouton_precedent() const {
    return carte_->bouton_precedent();
}
QWidget* PanneauPause::ligne_actions() const {
    return actions_;
}
QWidget* PanneauPause::zone_ressenti() const {
    return carte_->zone_ressenti();
}

} // namespace veltora

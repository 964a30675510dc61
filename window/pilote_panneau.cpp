/*
 * Places the welcome card and the break panel in the home view and keeps them, and the window's
 * header, in step with the engine. The constructor only stores what it is given; brancher() brings
 * the engine and creates the widgets and the break state, and the public methods do little or
 * nothing before it. At a phase change, maj_panneau_pause() goes from the journal to the colours,
 * then to the break state, which has the panel as its view.
 */
#include "window/pilote_panneau.h"

#include "breaks/etat_pause.h"
#include "platform/shared/systeme.h"
#include "themes/nom_theme.h"
#include "themes/teintes.h"
#include "tracking/journal_seance.h"
#include "window/carte_bienvenue.h"
#include "window/chrome.h"
#include "window/elements.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/panneau_pause.h"
#include "window/vue_accueil.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace veltora {

PilotePanneau::PilotePanneau(FenetrePrincipale& fenetre, Reglages& reglages,
                             const Catalogue& contenus, JournalSeance& journal, const Clock& clock,
                             Timers& timers, Random& hasard, std::string ressources,
                             bool mouvement_reduit, Liens liens)
    : fenetre_(fenetre), reglages_(reglages), contenus_(contenus), journal_(journal), clock_(clock),
      timers_(timers), hasard_(hasard), ressources_(std::move(ressources)),
      mouvement_reduit_(mouvement_reduit), liens_(std::move(liens)) {}

// Defined here, where EtatPause is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
PilotePanneau::~PilotePanneau() = default;

// Reads moteur_ unchecked: callers first test a member that brancher() fills after the engine.
TeintesFenetre PilotePanneau::teintes() const {
    return teintes_fenetre(nom_theme(reglages_), id_phase(moteur_->etat().phase), &reglages_.json(),
                           mouvement_reduit_);
}

// To be called once, since each call inserts another card and another panel. The engine and both
// references captured below, the chrome and the journal, must outlive the callbacks that use them.
void PilotePanneau::brancher(Moteur& moteur) {
    moteur_ = &moteur;
    VueAccueil* accueil = fenetre_.accueil();
    // Unchecked cast: the home view's layout has to remain a QVBoxLayout, because the two
    // insertions below count positions in it.
    auto* vue = static_cast<QVBoxLayout*>(accueil->layout());
    const Palette theme = palette_theme(nom_theme(reglages_));
    ChromeFenetre& chrome = fenetre_.chrome();

    bienvenue_ = new CarteBienvenue(accueil, reglages_, theme);
    bienvenue_->ajuster_hauteur = [&chrome] { chrome.ajuster_hauteur(); };
    vue->insertWidget(0, bienvenue_);

    Journal& j = journal_.journal();
    AccesJournal acces{j.historique(), j.entree_pause, [&j] { return j.sauver(); }};
    etat_pause_ = std::make_unique<EtatPause>(reglages_.json(), contenus_, moteur, journal_,
                                              std::move(acces), clock_, hasard_);
    panneau_ = new PanneauPause(accueil, *etat_pause_, ressources_, theme);
    vue->insertWidget(vue->count() - 1, panneau_); // before the closing stretch
    panneau_->ajuster_hauteur = [&chrome] { chrome.ajuster_hauteur(); };
    panneau_->forcer_repeinture = [&chrome] { chrome.forcer_repeinture(); };
    panneau_->show_main = liens_.show_main;
    panneau_->maj_entete = [this] { maj_entete(); };
    panneau_->masquer_reglages = liens_.masquer_reglages;
    panneau_->plus_tard = [this](std::function<void()> f) { timers_.arm(60, std::move(f)); };
    panneau_->hauteur_ecran = [this]() -> std::optional<int> {
        QScreen* s = fenetre_.screen() ? fenetre_.screen() : QGuiApplication::primaryScreen();
        if (!s) return std::nullopt;
        // In the window system's own units, as a layout counts: a dense screen is no taller.
        return s->geometry().height();
    };
    // Given last, so the break state finds the panel with its callbacks already set.
    etat_pause_->set_vue(panneau_);
}

void PilotePanneau::apply_theme() {
    // One test is enough: brancher() sets the engine and the welcome card before the panel.
    if (!panneau_) return;
    const TeintesFenetre t = teintes();
    panneau_->apply_theme(t);
    bienvenue_->apply_theme(t);
    maj_entete();
}

void PilotePanneau::maj_panneau_pause() {
    if (!etat_pause_) return;
    // A running break chooses its exercise from what the journal says helped.
    const EtatMoteur e = moteur_->etat();
    if (e.running && est_pause(e.phase)) journal_.charger();
    // A phase start: the panel and the welcome card take the new phase's colours with the rest
    // of the window.
    const TeintesFenetre t = teintes();
    panneau_->apply_theme(t);
    if (bienvenue_) bienvenue_->apply_theme(t);
    etat_pause_->maj_panneau_pause();
}

bool PilotePanneau::panneau_visible() const {
    return panneau_ && panneau_->panneau_visible();
}

void PilotePanneau::entete_panneau() {
    if (fenetre_.chrome().fenetre_visible()) maj_entete();
}

void PilotePanneau::bouton_passer_panneau() {
    if (panneau_) panneau_->maj_bouton_passer();
}

// With the panel open, the title is the phase's label and the clock text, "Pause" standing in for
// an empty label, and the dot takes the phase's colour. Closed, the title returns to APP_NAME and
// the empty `point` removes the colour.
void PilotePanneau::maj_entete() {
    if (!moteur_) return;
    Entete& e = *fenetre_.entete();
    QString titre = QString::fromUtf8(APP_NAME);
    std::optional<std::string> point;
    if (panneau_visible()) {
        EtatMoteur etat = moteur_->etat();
        std::string lib = libelle_phase(etat.phase);
        if (lib.empty()) lib = "Pause";
        titre = QString::fromStdString(lib + " · " + etat.clock_text);
        point = couleur_phase(nom_theme(reglages_), id_phase(etat.phase), &reglages_.json());
    }
    // Compared first because this runs at every display refresh: an unchanged title or dot is left
    // alone.
    if (e.titre()->text() != titre) e.titre()->setText(titre);
    if (e.point()->couleur() != point) e.set_point(point);
}

void PilotePanneau::remplir(ContexteEntree& c) const {
    if (etat_pause_) etat_pause_->remplir(c);
}

} // namespace veltora

/*
 * Carries out what a phase change asks of the system: sound, speech, notification, glow and the
 * window's return. DiscretionAppels decides how much of it may happen; alert asks for its verdict,
 * then drives the services and the glow accordingly. Until brancher supplies the engine, texts and
 * colours are built from a default EtatMoteur.
 */
#include "window/alentours.h"

#include "core/alertes.h"
#include "platform/shared/services.h"
#include "themes/couleurs.h"
#include "themes/nom_theme.h"
#include "tracking/journal_seance.h"
#include "tracking/statistiques.h"
#include "window/discretion_appels.h"
#include "window/halo.h"

namespace veltora {

// discretion_ is given the member relever_, because the parameter has been moved from by then.
// This works only while relever_ is declared before discretion_.
Alentours::Alentours(Reglages& reglages, ServicesSysteme& services, JournalSeance& journal,
                     Timers& timers, const Clock& clock, bool mouvement_reduit,
                     const Capacites& capacites, std::function<void()> relever)
    : reglages_(reglages), services_(services), journal_(journal), timers_(timers), clock_(clock),
      relever_(std::move(relever)),
      glow_(std::make_unique<ScreenGlow>(reglages.json(), timers, clock, mouvement_reduit,
                                         capacites)),
      discretion_(
          std::make_unique<DiscretionAppels>(reglages, services, clock, capacites, relever_)) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
Alentours::~Alentours() = default;

void Alentours::brancher(Moteur& moteur) {
    moteur_ = &moteur;
    discretion_->brancher(moteur);
}

std::optional<double> Alentours::fin_de_phase(Phase phase_finie, bool pause_suit, bool rattrapage) {
    return discretion_->fin_de_phase(phase_finie, pause_suit, rattrapage);
}

void Alentours::alert(Phase phase_finie, bool rattrapage) {
    const EtatMoteur e = moteur_ ? moteur_->etat() : EtatMoteur{};
    const bool bureau = moteur_ && moteur_->bureau_actif();
    TextesAlerte t =
        textes_alerte(e.finished, bureau, id_phase(phase_finie), id_phase(e.phase), rattrapage);
    // Decided before anything was raised: once the window is in front, it hides the call.
    const Issue issue = discretion_->issue_alerte();
    // A discreet change stops at the notification: no sound, speech, glow or raised window.
    if (issue == Issue::discrete) {
        services_.notify(t.notification); // silent text, which the system may hold back itself
        return;
    }
    services_.play_sound(id_phase(phase_finie));
    // Issue::muette drops only the speech. The words are copied into the callback, since t is gone
    // when the timer fires.
    if (issue != Issue::muette)
        timers_.arm(DELAI_PAROLE_MS, [this, parole = t.parole] { services_.speak(parole); });
    services_.notify(t.notification);
    glow_->start(couleur_alerte());
    if (relever_) relever_();
}

void Alentours::set_awake(bool on) {
    services_.set_awake(on);
    discretion_->suivre(on);
}

void Alentours::stop_glow() {
    glow_->stop();
    discretion_->liberer_fenetre(); // the user acts: the window may come forward again
}

bool Alentours::fenetre_retenue() const {
    return discretion_->fenetre_retenue();
}

std::string Alentours::couleur_alerte() const {
    const EtatMoteur e = moteur_ ? moteur_->etat() : EtatMoteur{};
    const std::string theme = nom_theme(reglages_);
    // The end wins over the phase the engine still reports.
    if (e.finished) return palette_theme(theme).muted;
    return couleur_phase(theme, id_phase(e.phase), &reglages_.json());
}

void Alentours::bilan_du_jour() {
    // The summary marks the day in a copy of the settings, and its save stores that mark.
    Json cfg = reglages_.json();
    SortiesBilan sorties;
    // Capturing the local cfg by reference is sound because annoncer_bilan runs the callbacks
    // before it returns. The mark is read when the save runs, after it was written.
    sorties.sauver_config = [this, &cfg] {
        reglages_.set(CLE_BILAN_DIT, lire(cfg, CLE_BILAN_DIT));
    };
    sorties.notifier = [this](const std::string& t, const std::string& x) {
        // The order is swapped: the callback gets the title first, notify takes it last.
        services_.notify(x, t);
    };
    sorties.dire = [this](const std::string& x) { services_.speak(x); };
    annoncer_bilan(cfg, journal_.historique(), clock_.now(), sorties);
}

} // namespace veltora

/*
 * Weighs each phase end against what is in front and holds the answer until the alert asks for it.
 * fin_de_phase stores the issue and issue_alerte takes it out; changement, run by the watcher,
 * later releases an owed break or a window held back. retenue_ links the two: it is set at a phase
 * end and dropped once the front is free. Until brancher has given an engine, changement does
 * nothing.
 */
#include "window/discretion_appels.h"

#include "platform/shared/capacites.h"
#include "platform/shared/devant.h"
#include "platform/shared/services.h"

namespace veltora {

DiscretionAppels::DiscretionAppels(Reglages& reglages, ServicesSysteme& services,
                                   const Clock& clock, const Capacites& capacites,
                                   std::function<void()> relever)
    : reglages_(reglages), services_(services), clock_(clock), relever_(std::move(relever)) {
    try {
        if (capacites.guet_devant) guet_ = capacites.guet_devant();
    } catch (...) {
        guet_.reset();
    }
    // An absent factory, a null result and an exception all end here: no watcher, no listener, and
    // ecoute_ stays 0, which the destructor reads as nothing to forget.
    if (!guet_) return;
    guet_->changement = [this] { changement(); };
    // Replays the last running state, so flipping the setting in mid-phase updates the watch at
    // once.
    ecoute_ = reglages_.ecouter<bool>(CLE_DISCRET_APPELS, [this](bool) { suivre(en_marche_); });
}

DiscretionAppels::~DiscretionAppels() {
    if (ecoute_) reglages_.oublier(ecoute_);
}

void DiscretionAppels::suivre(bool on) {
    en_marche_ = on;
    try {
        if (guet_) guet_->suivre(on && reglages_.get(CLE_DISCRET_APPELS));
    } catch (...) {
    }
}

Devant DiscretionAppels::devant() {
    const bool discret = reglages_.get(CLE_DISCRET_APPELS);
    if (!discret && !reglages_.get(CLE_SILENCE_APPEL)) return {};
    try {
        if (guet_)
            if (std::optional<Devant> d = guet_->devant()) return *d;
    } catch (...) {
    }
    // Where nothing is watched, the services' one-off call test (the front application).
    return {services_.en_appel(), false};
}

std::optional<double> DiscretionAppels::fin_de_phase(Phase, bool pause_suit, bool rattrapage) {
    SituationFin s;
    s.discret = reglages_.get(CLE_DISCRET_APPELS);
    s.silence_appel = reglages_.get(CLE_SILENCE_APPEL);
    s.devant = devant();
    s.bureau = moteur_ && moteur_->bureau_actif();
    s.pause_suit = pause_suit;
    s.rattrapage = rattrapage;
    const bool due = moteur_ && moteur_->etat().dette_appel();
    Issue i = dette_.fin_de_phase(s, due, clock_.now());
    // A postponed break raises no alert; the next one asks afresh.
    if (i == Issue::reportee)
        issue_.reset();
    else
        issue_ = i;
    retenue_ = i == Issue::discrete || i == Issue::reportee;
    if (i == Issue::reportee) return DettePause::REPIT;
    return std::nullopt;
}

Issue DiscretionAppels::issue_alerte() {
    // An alert without a stored issue is judged here as if no break followed. Reading empties
    // issue_, so a second call evaluates the front again.
    if (!issue_) fin_de_phase(Phase::travail, false, false);
    Issue i = issue_.value_or(Issue::normale);
    issue_.reset();
    return i;
}

void DiscretionAppels::changement() {
    if (!moteur_) return;
    const bool discret = reglages_.get(CLE_DISCRET_APPELS);
    const Devant d = devant();
    const bool occupe = discret && (d.appel || d.plein_ecran);
    const EtatMoteur e = moteur_->etat();
    if (DettePause::liberer(discret, d, e.dette_appel() && e.running)) {
        // Cleared before the engine is called, and the method then returns, so starting the owed
        // break does not also raise the window through the branch below.
        retenue_ = false;
        moteur_->lever_pause_due();
        return;
    }
    if (retenue_ && !occupe) {
        // A break that began quietly (office mode) comes forward once the call is over.
        retenue_ = false;
        if (e.running && est_pause(e.phase) && relever_) relever_();
    }
}

} // namespace veltora

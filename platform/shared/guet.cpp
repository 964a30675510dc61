#include "platform/shared/guet.h"

#include "core/journal.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "platform/shared/instance.h"
#include "platform/shared/services.h"
#include "platform/shared/systeme.h"
#include "platform/shared/veille_fichier.h"

namespace veltora {

Guet::Guet(const Moteur& moteur, JourneeBureau& bureau, Journal& journal, const Reglages& reglages,
           ServicesSysteme& services, const Clock& clock, Timers& timers, std::string maison,
           Telecommande::Actions actions)
    : moteur_(moteur), bureau_(bureau), journal_(journal), reglages_(reglages), services_(services),
      clock_(clock), timers_(timers), maison_(std::move(maison)) {
    telecommande_ = std::make_unique<Telecommande>(maison_, std::move(actions), timers_, [this] {
        return etat_exterieur(moteur_.etat(), clock_.now());
    });
}

Guet::~Guet() {
    if (veille_id_) timers_.cancel(veille_id_);
}

void Guet::demarrer() {
    // A second launch drops its signal file in the home folder: the folder's change notice says
    // so at once, with nothing to wake for in between.
    surveillance_ = std::make_unique<VeilleFichier>(maison_, SIGNAL_NOM, [this] {
        verifier_signal();
        // A watch that ended hands over to the one-second check.
        armer();
    });
    armer();
}

void Guet::arreter() {
    arrete_ = true;
    if (veille_id_) timers_.cancel(veille_id_);
    veille_id_ = 0;
}

void Guet::mesurer_absence() {
    veltora::mesurer_absence(moteur_.etat().running, reglages_.get(CLE_ABSENCES), clock_.now(),
                             journal_.absence_sonde, journal_.absence_cumul,
                             [this] { return services_.secondes_inactivite(); });
}

void Guet::verifier_signal() {
    telecommande_->relever();
}

void Guet::veille_signal() {
    veille_id_ = 0;
    mesurer_absence();
    bureau_.suivre_plan_a_larret();
    verifier_signal();
    armer();
}

void Guet::relever() {
    mesurer_absence();
    if (!surveillance_ || !surveillance_->active()) verifier_signal();
}

bool Guet::veille_utile() const {
    const EtatMoteur e = moteur_.etat();
    // While a phase runs, the display update does the watch's work.
    if (e.running) return false;
    if (!surveillance_ || !surveillance_->active()) return true;
    // The office day's block moves on by itself while the timer stands still.
    return !e.finished && bureau_.bureau_actif() && !bureau_.suspendu();
}

void Guet::armer() {
    if (arrete_ || veille_id_ || !veille_utile()) return;
    veille_id_ = timers_.arm(1000, [this] { veille_signal(); });
}

void Guet::apres_affichage() {
    if (moteur_.etat().running) relever();
    armer();
}

} // namespace veltora

// The watch while the timer stands still: a second launch's signal, the office day's moving
// block, the user's absence. It wakes once a second only while something it serves needs it;
// while a phase runs, the display update does its work.
#pragma once

#include "core/config.h"
#include "core/seams.h"
#include "platform/shared/telecommande.h"

#include <memory>
#include <string>

namespace veltora {

class Journal;
class JourneeBureau;
class Moteur;
class ServicesSysteme;
class VeilleFichier;

class Guet {
  public:
    // `actions` are what a second launch's commands do.
    Guet(const Moteur& moteur, JourneeBureau& bureau, Journal& journal, const Reglages& reglages,
         ServicesSysteme& services, const Clock& clock, Timers& timers, std::string maison,
         Telecommande::Actions actions);
    ~Guet();
    Guet(const Guet&) = delete;
    Guet& operator=(const Guet&) = delete;

    // Watches the home folder for the signal file and arms the one-second check if it serves.
    void demarrer();
    // At the quit: nothing is armed again.
    void arreter();

    // The one-second check.
    void veille_signal();
    // The watch's work where something else wakes anyway (a running phase, the pointer poll):
    // the absence, and the signal file when its folder cannot be watched.
    void relever();
    // After each display update: the work while a phase runs, the check re-armed once stopped.
    void apres_affichage();
    // The engine's state changed: published for scripts.
    void changement() { telecommande_->changement(); }

    Telecommande& telecommande() { return *telecommande_; }

  private:
    void mesurer_absence();
    void verifier_signal();
    bool veille_utile() const;
    void armer();

    const Moteur& moteur_;
    JourneeBureau& bureau_;
    Journal& journal_;
    const Reglages& reglages_;
    ServicesSysteme& services_;
    const Clock& clock_;
    Timers& timers_;
    std::string maison_;
    std::unique_ptr<Telecommande> telecommande_;
    std::unique_ptr<VeilleFichier> surveillance_;
    Timers::Id veille_id_ = 0;
    bool arrete_ = false;
};

} // namespace veltora

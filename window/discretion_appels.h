// Discreet during calls and full-screen work: at a phase change, what is in front is asked before
// anything is raised; a break that would pop over a meeting waits as owed work goes on, and starts
// as soon as the user is free again.
#pragma once

#include "core/config.h"
#include "core/discretion.h"
#include "core/moteur.h"
#include "core/seams.h"

#include <functional>
#include <memory>
#include <optional>

namespace veltora {

class GuetDevant;
class ServicesSysteme;
struct Capacites;

class DiscretionAppels {
  public:
    // `relever` brings the main window forward.
    DiscretionAppels(Reglages& reglages, ServicesSysteme& services, const Clock& clock,
                     const Capacites& capacites, std::function<void()> relever);
    ~DiscretionAppels();
    DiscretionAppels(const DiscretionAppels&) = delete;
    DiscretionAppels& operator=(const DiscretionAppels&) = delete;

    void brancher(Moteur& moteur) { moteur_ = &moteur; }
    // What is in front is watched only while a phase runs.
    void suivre(bool on);

    // The engine's question at a phase end, before anything moves.
    std::optional<double> fin_de_phase(Phase phase_finie, bool pause_suit, bool rattrapage);
    // How loud the alert that follows may be; asked once per alert.
    Issue issue_alerte();
    // A discreet change keeps the window where it is until the user is free or acts.
    bool fenetre_retenue() const { return retenue_; }
    void liberer_fenetre() { retenue_ = false; }

  private:
    Devant devant();
    void changement();

    Reglages& reglages_;
    std::size_t ecoute_ = 0;
    bool en_marche_ = false;
    ServicesSysteme& services_;
    const Clock& clock_;
    std::function<void()> relever_;
    std::unique_ptr<GuetDevant> guet_;
    Moteur* moteur_ = nullptr;
    DettePause dette_;
    std::optional<Issue> issue_;
    bool retenue_ = false;
};

} // namespace veltora

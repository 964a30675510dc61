// What happens around the window as phases run and end: the alert (sound, spoken words,
// notification, glow, the window brought forward), keep-awake, and the day's summary. The
// engine's surroundings role.
#pragma once

#include "core/config.h"
#include "core/moteur.h"
#include "core/seams.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltora {

class DiscretionAppels;
class JournalSeance;
class ScreenGlow;
struct Capacites;
class ServicesSysteme;

class Alentours final : public AlentoursMoteur {
  public:
    // `relever` brings the main window forward; `mouvement_reduit` is the system's preference.
    Alentours(Reglages& reglages, ServicesSysteme& services, JournalSeance& journal, Timers& timers,
              const Clock& clock, bool mouvement_reduit, const Capacites& capacites,
              std::function<void()> relever);
    ~Alentours() override;
    Alentours(const Alentours&) = delete;
    Alentours& operator=(const Alentours&) = delete;

    // The engine whose phases these are; read from its first alert on.
    void brancher(Moteur& moteur);

    std::optional<double> fin_de_phase(Phase phase_finie, bool pause_suit,
                                       bool rattrapage) override;
    void alert(Phase phase_finie, bool rattrapage) override;
    void set_awake(bool on) override;
    void stop_glow() override;
    void bilan_du_jour() override;

    // The glow's colour at a phase change: the new phase's, or muted once the series or the
    // office day is over.
    std::string couleur_alerte() const;
    const ScreenGlow& glow() const { return *glow_; }
    // A discreet phase change keeps the window where it is.
    bool fenetre_retenue() const;

  private:
    Reglages& reglages_;
    ServicesSysteme& services_;
    JournalSeance& journal_;
    Timers& timers_;
    const Clock& clock_;
    std::function<void()> relever_;
    std::unique_ptr<ScreenGlow> glow_;
    std::unique_ptr<DiscretionAppels> discretion_;
    Moteur* moteur_ = nullptr;
};

} // namespace veltora

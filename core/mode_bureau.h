// Office mode: the engine follows the planned day on the wall clock. Stopped, the countdown
// still moves with the clock; following, every block boundary closes and opens a journal record
// and raises one alert; suspended, the countdown freezes.
#pragma once

#include "core/moteur.h"
#include "core/plan_bureau.h"

#include <optional>
#include <string>

namespace veltora {

class JourneeBureau final : public ModeBureau {
  public:
    // Settings changed here are told to the settings' listeners, which save them.
    JourneeBureau(Reglages& reglages, const Clock& clock, Moteur& moteur, RolesMoteur roles);

    // The engine's office branches.
    bool actif() const override { return bureau_actif(); }
    void toggle() override;
    void reset() override;
    void tick(bool dormi) override;
    std::string texte_cycle() const override { return bureau_info; }

    bool bureau_actif() const;

    // Puts the engine on the block holding `maintenant`: index in the plan, -1 before the first
    // block, nothing after the last one or without a plan (then nothing changes). Raises no
    // alert and writes no journal record.
    std::optional<int> bureau_sync(double maintenant);

    // The one-second watch: while stopped and not suspended, the countdown follows the clock.
    void suivre_plan_a_larret();

    // An office field's text changed (every keystroke). Stores the value when the text passes
    // the field's test; true when it did.
    bool on_bureau_changed(const std::string& cle, const std::string& texte);

    // Turns the mode on or off: stores and saves the setting, then resets the engine.
    void changer_mode(bool actif);
    // The way back to the free timer.
    void quitter_mode_bureau() { changer_mode(false); }

    // The block followed: -1 before the first, none when not following.
    std::optional<int> bloc_suivi() const { return bureau_bloc; }
    bool suspendu() const { return plan_suspendu; }

  private:
    std::optional<int> bureau_bloc;
    std::string bureau_info; // the cycle text of the timer face
    bool plan_suspendu = false;
    Reglages& reglages_;
    const Clock& clock_;
    Moteur& moteur_;
    RolesMoteur roles_;
};

} // namespace veltora

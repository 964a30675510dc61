// The floating timer's controller: makes or removes the timer as its setting says, follows its
// other settings, brings it back under the pointer and keeps its place. Where a see-through
// window gets no pointer events, a control strip and a pointer poll stand in for its own.
#pragma once

#include "core/config.h"
#include "core/moteur.h"
#include "core/seams.h"
#include "platform/shared/capacites.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace veltora {

class CarteFlottant;
class ControlStrip;
class Overlay;
class VueReglages;

class PiloteFlottant {
  public:
    struct Liens {
        std::function<EtatMoteur()> etat;
        std::function<void()> toggle, show_main, stop_glow, basculer_theme;
        // Writes the settings file.
        std::function<void()> sauver;
        // Work that needs a regular look while the pointer poll runs anyway.
        std::function<void()> au_sondage;
    };
    // `capacites`: whether the window system gives a see-through window its pointer events,
    // puts a window where it is asked, or has an overlay layer for the timer.
    PiloteFlottant(Reglages& reglages, Timers& timers, Liens liens, const Capacites& capacites,
                   bool mouvement_reduit);
    ~PiloteFlottant();
    PiloteFlottant(const PiloteFlottant&) = delete;
    PiloteFlottant& operator=(const PiloteFlottant&) = delete;

    void set_overlay(bool on);
    void basculer_overlay();
    // To the screen under the pointer, with a short flash where it lands; saved.
    void ramener_minuteur();
    // In memory only: the callers save when they need to.
    void remember_overlay_pos();
    // After each display update; `force` repaints in the current theme.
    void refresh_overlay(bool force = false);
    // The pointer over the timer, four times a second.
    void poll_pointer();
    void stop_poll();
    // The settings view's card for the timer.
    void construire_carte(VueReglages& vue);

    Overlay* overlay() const { return overlay_.get(); }
    ControlStrip* strip() const { return strip_.get(); }

  private:
    void reglage_change(const std::string& cle);

    Reglages& reglages_;
    Timers& timers_;
    Liens liens_;
    const bool evenements_propres_;
    const bool placement_libre_;
    const bool mouvement_reduit_;
    const FabriqueCouches couches_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<ControlStrip> strip_;
    Timers::Id poll_id_ = 0;
    CarteFlottant* carte_ = nullptr;
    std::size_t ecoute_ = 0;
};

} // namespace veltora

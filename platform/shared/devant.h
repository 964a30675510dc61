// The window in front, watched while a phase runs: is it a call, or another program's
// full-screen window? The watch reacts to the system's own events and never polls.
#pragma once

#include "core/discretion.h"
#include "platform/shared/systeme.h"

#include <functional>
#include <optional>
#include <string>

namespace veltora {

class GuetDevant {
  public:
    virtual ~GuetDevant() = default;
    // Watching only while `on` (a phase runs): no subscription, no wake-up otherwise.
    virtual void suivre(bool on) = 0;
    // What is in front now; none when the system tells nothing (then the one-off call test of
    // the services stands in).
    virtual std::optional<Devant> devant() = 0;
    // Called on the event loop when what is in front changes.
    std::function<void()> changement;
};

// The window that counts, as the system describes it. The program's own windows never count as
// in front (the user looking at the timer has not left the call): while one of them is active,
// the other program's window that was in front before counts, as long as it still shows.
struct FenetreDevant {
    ClasseFenetre classe;
    std::string titre;
    bool plein_ecran = false;
};

inline Devant devant_fenetre(const std::optional<FenetreDevant>& f) {
    if (!f) return {};
    return {est_appel_fenetre(f->classe, f->titre), f->plein_ecran};
}

} // namespace veltora

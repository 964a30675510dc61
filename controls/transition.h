// The eased transition the animated controls run on the event-loop seam.
#pragma once

#include "core/seams.h"

#include <functional>

namespace veltora {

// Eases from 0 to 1 over `duree` seconds (cubic ease-out, e = 1 - (1 - p)^3), one step at once and
// then one every 16 ms, timed on the monotonic clock. At most one step is pending; none is left
// once the last step (p = 1) has run, or after `arreter`.
class Transition {
  public:
    static constexpr int PAS_MS = 16;

    Transition(Timers& timers, const Clock& clock, double duree);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Cancels the transition under way and starts a new one; `pas` receives the eased progress.
    void lancer(std::function<void(double)> pas);
    void arreter();
    bool en_cours() const { return pending_ != 0; }

  private:
    void etape();

    Timers& timers_;
    const Clock& clock_;
    double duree_;
    double debut_ = 0;
    std::function<void(double)> pas_;
    Timers::Id pending_ = 0;
};

} // namespace veltora

/*
 * Runs an eased animation as a chain of timer steps, each one arming the next until the duration
 * has elapsed.
 */
#include "controls/transition.h"

#include <algorithm>

namespace veltora {

Transition::Transition(Timers& timers, const Clock& clock, double duree)
    : timers_(timers), clock_(clock), duree_(duree) {}

Transition::~Transition() {
    arreter();
}

void Transition::lancer(std::function<void(double)> pas) {
    arreter();
    pas_ = std::move(pas);
    debut_ = clock_.monotonic();
    etape();
}

void Transition::arreter() {
    if (pending_) timers_.cancel(pending_);
    pending_ = 0;
}

void Transition::etape() {
    // Forget the fired timer's id; after the last step en_cours() then stays false.
    pending_ = 0;
    double p = std::min(1.0, (clock_.monotonic() - debut_) / duree_);
    double q = 1 - p;
    if (pas_) pas_(1 - q * q * q);
    if (p < 1) pending_ = timers_.arm(PAS_MS, [this] { etape(); });
}

} // namespace veltora

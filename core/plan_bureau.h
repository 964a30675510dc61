// The office day: equal work blocks with short breaks and one lunch between them, from the
// arrival, departure and lunch settings, anchored on the local day that holds a given time.
#pragma once

#include "core/fichiers.h"

#include <optional>
#include <string>
#include <vector>

namespace veltora {

struct BlocBureau {
    std::string phase; // "work", "short" or "dej"
    double debut = 0;  // wall-clock seconds
    double fin = 0;    // equals the next block's start
};

using PlanBureau = std::vector<BlocBureau>;

// The blocks of the local day holding `maintenant`, in time order, starting and ending with work;
// nothing when the settings do not make a day. Pure: no state, no clock of its own.
std::optional<PlanBureau> plan_bureau(const Json& cfg, double maintenant);

} // namespace veltora

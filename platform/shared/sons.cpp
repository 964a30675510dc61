/*
 * Starts the player command son_pour gives, or else tries every tone in order, even after one has
 * failed.
 */
#include "platform/shared/sons.h"

#include "platform/shared/services.h"

namespace veltora {

bool SonsSysteme::jouer(const std::string& phase_finie) {
    Son s = son_pour(p_, phase_finie);
    if (!s.argv.empty()) return processes_.start_detached(s.argv);
    bool ok = true;
    for (auto [hz, ms] : s.bips)
        ok = natifs_.beep(hz, ms) && ok;
    return ok;
}

} // namespace veltora

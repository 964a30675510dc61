/*
 * Answers the reduced-animations question by passing Processes to reduction_selon_defaults.
 */
#include "platform/shared/mouvement.h"

namespace veltora {

bool reduire_animations(Processes& processes) {
    return reduction_selon_defaults(processes);
}

} // namespace veltora

#include "platform/shared/mouvement.h"

namespace veltora {

// No preference is read here: motion stays on.
bool reduire_animations(Processes&) {
    return false;
}

} // namespace veltora

// Built without the Wayland client library: no layer surfaces.
#include "platform/linux/couche_wayland.h"

namespace veltora {

FabriqueCouches fabrique_couches_wayland() {
    return {};
}

} // namespace veltora

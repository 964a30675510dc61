// The desktop's overlay layer through a Wayland connection of our own, beside the toolkit's.
#pragma once

#include "platform/shared/surface_couche.h"

namespace veltora {

// Connects once; empty when there is no Wayland display or its compositor has no overlay layer.
FabriqueCouches fabrique_couches_wayland();

} // namespace veltora

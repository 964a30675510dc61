// The theme the settings ask for, by the name the palettes and colour rules take.
#pragma once

#include "core/config.h"

namespace veltora {

// "dark" or "light".
inline const char* nom_theme(const Reglages& reglages) {
    return reglages.get(CLE_DARK) ? "dark" : "light";
}

} // namespace veltora

// What a phase-end alert says, in the notification and aloud.
#pragma once

#include <string>

namespace veltora {

struct TextesAlerte {
    std::string notification;
    std::string parole;
};

// `phase_finie` is the phase that ended; `phase` the one that runs now; `fini` whether the series
// (or office day) is over. After a sleep the notification starts with "Reveil : ".
TextesAlerte textes_alerte(bool fini, bool bureau, const std::string& phase_finie,
                           const std::string& phase, bool rattrapage);

inline constexpr int DELAI_PAROLE_MS = 900;

} // namespace veltora

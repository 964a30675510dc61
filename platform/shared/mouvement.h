// The system's preference for reduced motion, read once at start-up. Only macOS has one that the
// program reads; the logic of that read is portable so it can be checked anywhere.
#pragma once

#include "core/seams.h"

#include <string>
#include <vector>

namespace veltora {

// `defaults read com.apple.universalaccess reduceMotion`, given at most 2 s.
std::vector<std::string> commande_reduction_mouvement();
inline constexpr int DELAI_REDUCTION_MS = 2000;

// True exactly when that command finished and printed "1" (surrounding blanks aside).
bool reduction_selon_defaults(Processes& processes);

// The platform's answer: the `defaults` read on macOS, false elsewhere and on any failure.
bool reduire_animations(Processes& processes);

} // namespace veltora

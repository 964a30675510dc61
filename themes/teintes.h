// The colours one theme application hands to the whole window: the palette, the accent of the
// current phase, each phase's own colour (the legend, the glow) and the motion preference.
#pragma once

#include "core/fichiers.h"
#include "themes/couleurs.h"

#include <map>
#include <string>

namespace veltora {

struct TeintesFenetre {
    Palette palette;
    std::string accent;
    std::map<std::string, std::string> phases; // work, short, long, attente, dej
    bool reduce_motion = false;
};

// The palette of `theme_name`, the accent of `phase` and the phase colours, with the user's
// colours from `cfg` when given.
TeintesFenetre teintes_fenetre(const std::string& theme_name, const std::string& phase,
                               const Json* cfg, bool reduce_motion = false);

} // namespace veltora

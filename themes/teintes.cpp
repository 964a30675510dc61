/*
 * Gathers a theme's palette, the accent and five phase colours into one value; accent and phases
 * both use couleur_phase, so a user's colour reaches both.
 */
#include "themes/teintes.h"

namespace veltora {

TeintesFenetre teintes_fenetre(const std::string& theme_name, const std::string& phase,
                               const Json* cfg, bool reduce_motion) {
    TeintesFenetre t;
    t.palette = palette_theme(theme_name);
    t.accent = couleur_phase(theme_name, phase, cfg);
    for (const char* id : {"work", "short", "long", "attente", "dej"})
        t.phases[id] = couleur_phase(theme_name, id, cfg);
    t.reduce_motion = reduce_motion;
    return t;
}

} // namespace veltora

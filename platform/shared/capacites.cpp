/*
 * Gives each system's fixed capabilities and derives two window choices from plain inputs, without
 * asking the running system.
 */
#include "platform/shared/capacites.h"

namespace veltora {

Capacites capacites_de(Plateforme p) {
    // Fields a case leaves alone keep the header's defaults.
    Capacites c;
    switch (p) {
    case Plateforme::Mac:
        c.barre_menus_haut = 44;
        c.fenetre_sans_titre = true;
        // a see-through window lets the pointer through to the windows below
        c.clics_fenetre_transparente = false;
        break;
    case Plateforme::Windows:
        c.icone_fenetre = "Veltora.ico";
        break;
    case Plateforme::Autre:
        break;
    }
    return c;
}

bool halo_possible(const Capacites& c) {
    return c.placement_libre || bool(c.couches);
}

std::optional<std::string>
plateforme_fenetres(const std::function<std::string(const char*)>& variable) {
    if (!variable("QT_QPA_PLATFORM").empty()) return std::nullopt;
    // Both must be set: wayland-0 with :0 gives xcb, either one alone gives nothing.
    if (variable("WAYLAND_DISPLAY").empty() || variable("DISPLAY").empty()) return std::nullopt;
    return "xcb";
}

} // namespace veltora

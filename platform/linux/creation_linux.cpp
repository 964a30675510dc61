// Linux and the other free desktops: speech, sound and links by command; notifications,
// keep-awake and presence from the session.
#include "platform/linux/couche_wayland.h"
#include "platform/linux/freedesktop.h"
#include "platform/linux/x11.h"
#include "platform/shared/devant.h"
#include "platform/shared/services.h"
#include "platform/shared/transparence.h"

#include <QGuiApplication>

namespace veltora {

Systeme creer_systeme() {
    Systeme s{creer_natifs(), capacites_de(Plateforme::Autre)};
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // An ordinary Wayland window goes where the compositor puts it, tiled or below the others.
    s.capacites.placement_libre = !wayland;
    s.capacites.raccourci_par_le_bureau = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A window's opacity needs a compositing window server; Wayland has no per-window opacity.
    s.capacites.opacite_animable = [] {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
        return translucidite_possible();
    };
    // The overlay layer is drawn on a connection of our own, next to the toolkit's: only when
    // the toolkit itself talks Wayland, so that both show on the same desktop.
    if (wayland) s.capacites.couches = fabrique_couches_wayland();
    // The window in front: X11 only; native Wayland tells no program what is in front.
    s.capacites.guet_devant = [] { return guet_devant_x11(); };
    return s;
}

std::unique_ptr<ServicesSysteme> creer_services(Processes& processes, NatifsSysteme& natifs,
                                                const Json& cfg, std::string dossier_ressources) {
    const std::string icone = icone_notification(dossier_ressources);
    PiecesServices s = pieces_commandes(Plateforme::Autre, processes, natifs, dossier_ressources);
    s.notifications = std::make_unique<NotificationsDbus>(std::move(s.notifications), icone);
    s.eveil = std::make_unique<EveilDbus>();
    s.presence = std::make_unique<PresenceLinux>();
    return std::make_unique<ServicesSysteme>(std::move(s), natifs, cfg);
}

} // namespace veltora

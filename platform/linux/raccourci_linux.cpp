#include "platform/linux/raccourci_linux.h"

#include <QtGlobal>

namespace veltora {

std::unique_ptr<RaccourciSysteme> creer_raccourci_global(std::function<bool()> arme,
                                                         std::function<void()> action) {
    // In a Wayland session an X11 grab, even through XWayland, hears only the keys typed in X11
    // windows: the desktop's portal is the one way to every application.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        if (auto x = raccourci_x11(arme, action)) return x;
    return raccourci_portail(std::move(arme), std::move(action));
}

} // namespace veltora

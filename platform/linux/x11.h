// Questions for the X server the program's windows live on. Nothing is known when the program
// runs on another window system (Wayland, offscreen) or was built without the X11 libraries.
#pragma once

#include "platform/shared/systeme.h"

#include <memory>
#include <optional>
#include <string>

namespace veltora {

class GuetDevant;

// True when the toolkit talks to the X server of an X11 session (not XWayland).
bool session_x11();
// Whether that server has the screen-saver extension, which keeps the input idle time.
bool extension_inactivite_x11();
// Whole seconds since the last input the X server saw.
std::optional<long long> inactivite_x11();

// The window in front, by _NET_ACTIVE_WINDOW: its WM_CLASS and its title.
struct FenetreActive {
    ClasseFenetre classe;
    std::string titre;
};
std::optional<FenetreActive> fenetre_active_x11();

// A watch of the window in front; it tells nothing where there is no X server.
std::unique_ptr<GuetDevant> guet_devant_x11();

} // namespace veltora

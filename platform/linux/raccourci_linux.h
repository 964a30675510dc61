// The two ways to a global key on Linux, picked by the session at start-up.
#pragma once

#include "platform/shared/raccourci_global.h"

namespace veltora {

// A passive grab on the X server; nothing (null) outside an X11 session.
std::unique_ptr<RaccourciSysteme> raccourci_x11(std::function<bool()> arme,
                                                std::function<void()> action);
// The desktop portal's global shortcuts (Wayland); inert where the portal does not offer them.
std::unique_ptr<RaccourciSysteme> raccourci_portail(std::function<bool()> arme,
                                                    std::function<void()> action);

} // namespace veltora

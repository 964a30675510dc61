// What the system this build runs on can do, as the layers above platform/ need to know it. They
// receive it from the system's creation function and never ask which system they run on.
#pragma once

#include "platform/shared/fabrique_couches.h"
#include "platform/shared/systeme.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltora {

class GuetDevant;

struct Capacites {
    // The menu bar sits at the top of the screen and takes this many pixels; 0 where there is none.
    int barre_menus_haut = 0;
    // The main window may go without a title bar and keep its rounded corners and its shadow.
    bool fenetre_sans_titre = false;
    // A see-through window receives the pointer events on what it paints; where it does not, the
    // floating timer needs a handle window and a pointer poll.
    bool clics_fenetre_transparente = true;
    // The window system puts a frameless window where it is asked, keeps it above the others and
    // leaves it unmanaged (X11, macOS, Windows); an ordinary Wayland window goes where the
    // compositor decides, below the others, tiled.
    bool placement_libre = true;
    // A global key needs the desktop's consent (Wayland): where it gives none, the user binds the
    // command line in the desktop's keyboard settings.
    bool raccourci_par_le_bureau = false;
    // The window icon, in the resource folder.
    std::string icone_fenetre = "icone/veltora-128.png";
    // Whether a window's opacity shows, and so can be animated: a compositing manager may come or
    // go during the day, so it is asked each time. Empty: it never shows.
    std::function<bool()> opacite_animable;
    // Surfaces on the desktop's overlay layer, for the floating timer and the glow; empty where
    // the compositor offers none.
    FabriqueCouches couches;
    // A watch of the window in front (calls, full screen). Empty: the system tells nothing.
    std::function<std::unique_ptr<GuetDevant>()> guet_devant;
};

// Each system's fixed capabilities, as plain data; its creation function adds the questions
// that need the running window system.
Capacites capacites_de(Plateforme p);

// The glow needs bands laid on the screen's edges, above everything: without them, no glow
// (the other alerts remain) rather than windows where they would cover the screen.
bool halo_possible(const Capacites& c);

// The toolkit's window system to ask for before the application object exists, from the
// session's variables (`variable` gives a value, empty when unset): X11 in a Wayland session that
// also offers XWayland, where every window goes where it is asked, as on X11. Nothing when the
// user chose one (QT_QPA_PLATFORM) or the session has a single window system.
std::optional<std::string>
plateforme_fenetres(const std::function<std::string(const char*)>& variable);

} // namespace veltora

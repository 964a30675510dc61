// What the system this build runs on can do, as the layers above platform/ need to know it. They
// receive it from the system's creation function and never ask which system they run on.
#pragma once

#include "platform/shared/systeme.h"

#include <functional>
#include <memory>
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
    // The window icon, in the resource folder.
    std::string icone_fenetre = "icone/veltora-128.png";
    // Whether a window's opacity shows, and so can be animated: a compositing manager may come or
    // go during the day, so it is asked each time. Empty: it never shows.
    std::function<bool()> opacite_animable;
    // A watch of the window in front (calls, full screen). Empty: the system tells nothing.
    std::function<std::unique_ptr<GuetDevant>()> guet_devant;
};

// Each system's fixed capabilities, as plain data; its creation function adds the questions
// that need the running window system.
Capacites capacites_de(Plateforme p);

} // namespace veltora

// Everything the program takes from the machine it runs on. `main` builds the real one; tests
// build one of fakes and run the whole program in virtual time.
#pragma once

#include "core/seams.h"
#include "platform/shared/capacites.h"
#include "platform/shared/services.h"

#include <string>

namespace veltora {

struct Environnement {
    const Clock& clock;
    Timers& timers;
    Processes& processes;
    Random& hasard;
    NatifsSysteme& natifs;
    // What the system can do: the layers above never ask which system it is.
    Capacites capacites;
    // The user's home folder, where the signal file of a second launch appears.
    std::string maison;
    // The executable's folder: the resource folder is looked for from there.
    std::string dossier_programme;
};

} // namespace veltora

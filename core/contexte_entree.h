// What the break state tells the journal when it closes a phase's entry.
#pragma once

#include "core/fichiers.h"

#include <optional>
#include <string>

namespace veltora {

struct ContexteEntree {
    bool mode_bureau = false;
    std::string intention;
    bool pause_courante = false;     // a guided break is on screen
    Json pause_id;                   // its id: a string, or null when the catalogue item has none
    std::optional<std::string> etat; // chosen zone; "" is "Je vais bien" and adds nothing
    std::optional<bool> pause_faite;
    std::optional<std::string> ressenti;
    bool apres_appel = false; // the break waited for a call or a full-screen window to end
};

} // namespace veltora

// Choices about the main window's frame and icon that depend only on the system and the files.
#pragma once

#include "core/fichiers.h"
#include "platform/shared/capacites.h"

#include <optional>
#include <string>

namespace veltora {

// Whether the main window goes without a title bar: where the system allows it, while
// `fenetre_epuree` is on (the default); an ordinary window everywhere else.
bool fenetre_epuree(const Capacites& c, const Json& cfg);

// The system's window icon in the resource folder; nothing when the file is missing.
std::optional<std::string> chemin_icone_fenetre(const Capacites& c, const std::string& ressources);

} // namespace veltora

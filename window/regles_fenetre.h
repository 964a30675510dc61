// Choices about the main window's frame and icon that depend only on the system and the files.
#pragma once

#include "core/fichiers.h"
#include "platform/systeme.h"

#include <optional>
#include <string>

namespace veltora {

// Whether the main window goes without a title bar: on macOS while `fenetre_epuree` is on (the
// default); an ordinary window everywhere else.
bool fenetre_epuree(Plateforme p, const Json& cfg);

// The window icon in the resource folder: "Veltora.ico" at its top on Windows,
// "icone/veltora-128.png" elsewhere; nothing when the file is missing.
std::optional<std::string> chemin_icone_fenetre(Plateforme p, const std::string& ressources);

} // namespace veltora

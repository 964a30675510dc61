// Where the program's own files are: the resource folder for the three layouts people meet
// (build tree, installed tree, macOS bundle), the content files and the pictures in it.
#pragma once

#include "core/fichiers.h"

#include <optional>
#include <string>

namespace veltora {

// The resource folder, from the folder that holds the executable: the bundle's
// "Contents/Resources" when the executable sits in "Contents/MacOS", the executable's own folder
// (build tree, flat package), then "<prefix>/share/veltora" beside "<prefix>/bin". The first of
// these that holds "contenus" wins; with none, the executable's folder. Links are resolved.
std::string dossier_ressources(const std::string& dossier_executable);

// "contenus" inside the resource folder (path only).
std::string dossier_contenus(const std::string& ressources);

// The picture of a break: "<id>@2x.png", "<id>.png", "<id>@2x.gif", "<id>.gif" in
// "contenus/illustrations", the first that exists. An id that could name a file elsewhere
// (separators, "..", a drive or root) has no picture.
std::optional<std::string> chemin_illustration(const std::string& ressources,
                                               const std::string& id);

// The menu-bar icon "barre-menus@2x.png", directly in the resource folder, else in "icone".
std::optional<std::string> chemin_icone_barre(const std::string& ressources);

// The top-level array of a content file in "contenus"; an empty array when the file is missing,
// unreadable, not JSON or not an array.
Json load_json_contenu(const std::string& ressources, const std::string& nom);

} // namespace veltora

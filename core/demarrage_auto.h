// Starting Veltora when the user opens a session: the entry each system reads, built here as
// text so that every system's form is checked on any machine. Writing it is the platform's job.
#pragma once

#include <string>

namespace veltora {

inline constexpr const char* ID_APPLICATION = "fr.veltora.Veltora";

// The XDG autostart entry (~/.config/autostart/<id>.desktop) that runs `programme`.
std::string entree_xdg(const std::string& programme);
// Whether an autostart entry's text starts the program: not hidden, not turned off by the
// desktop's own switch (a user may have turned it off in the desktop's settings).
bool entree_xdg_active(const std::string& texte);
// `programme` as one Exec argument: quoted when it needs to be, '%' doubled.
std::string argument_exec(const std::string& programme);

// Where the entry goes: $XDG_CONFIG_HOME/autostart when that is an absolute path, else
// ~/.config/autostart.
std::string chemin_entree_xdg(const std::string& maison, const char* xdg_config_home);

// The per-user LaunchAgent property list (~/Library/LaunchAgents/<id>.plist).
std::string agent_launchd(const std::string& programme);
std::string chemin_agent_launchd(const std::string& maison);

// The data of the per-user Run registry value: the program's path, quoted.
std::string valeur_run(const std::string& programme);

} // namespace veltora

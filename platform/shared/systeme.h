// What the program asks of each operating system, as plain data: argument vectors, scripts,
// flag words and the parsing of command output. No call is made here, so every system's path
// can be checked on any machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// The systems the builders below know. Which one this build runs on is decided once, by CMake,
// through the creation function it compiles (platform/shared/services.h).
enum class Plateforme { Mac, Windows, Autre };

using Argv = std::vector<std::string>;

inline constexpr const char* APP_NAME = "Veltora";

// A PowerShell single-quoted literal: the ASCII apostrophe and the four typographic single
// quotes (U+2018, U+2019, U+201A, U+201B) are doubled.
std::string litteral_powershell(const std::string& texte);
// An AppleScript double-quoted literal: backslashes and double quotes get a backslash.
std::string litteral_applescript(const std::string& texte);

// Speech; nothing where the system has no speech command.
Argv argv_speak(Plateforme p, const std::string& texte, const std::string& voix);

// Phase-end sound.
struct Son {
    Argv argv;                             // a player to start, or empty
    std::vector<std::pair<int, int>> bips; // Windows tones: (Hz, ms)
};
Son son_pour(Plateforme p, const std::string& phase_finie);

// Notification. `applet` is the full path of Notifieur.app when it exists beside the program.
Argv argv_notify(Plateforme p, const std::string& message, const std::string& titre,
                 const std::string& applet);

// Keep-awake.
Argv argv_caffeinate(long long pid);
inline constexpr std::uint32_t ES_CONTINUOUS = 0x80000000u;
inline constexpr std::uint32_t ES_SYSTEM_REQUIRED = 0x00000001u;
inline constexpr std::uint32_t ES_AWAYMODE_REQUIRED = 0x00000040u;
std::uint32_t drapeaux_execution(bool on);

// The command that lists the installed voices: `say -v ?`, `spd-say -L`; none on Windows.
Argv argv_liste_voix(Plateforme p);
// French voices from the output of `say -v ?`: fr_FR and fr_CA only, once each, in order.
std::vector<std::string> voix_depuis_liste(const std::string& sortie);
// French voices from speech-dispatcher's list (`spd-say -L`: name, language, variant a line):
// the languages fr, fr-FR and fr-CA, as on macOS; once each, in order.
std::vector<std::string> voix_speech_dispatcher(const std::string& sortie);

// Opening an address; empty on Windows, where the shell's open action does it.
Argv argv_ouvrir(Plateforme p, const std::string& adresse);

// Presence.
inline constexpr double ABSENCE_SEUIL = 180.0;
inline constexpr double ABSENCE_PAS = 10.0;
const std::vector<std::string>& APPS_APPEL();
// Idle seconds from `ioreg -c IOHIDSystem`: the first line with HIDIdleTime, after its last "=".
std::optional<long long> inactivite_ioreg(const std::string& sortie);
// Idle seconds from two 32-bit tick counts, right across the wrap.
long long inactivite_ticks(std::uint32_t maintenant, std::uint32_t derniere_entree);
// The application name in `lsappinfo info -only name` output, lower-cased; "" when none.
std::string nom_lsappinfo(const std::string& sortie);
bool est_appel(const std::string& nom_application);
// The two strings of an X11 WM_CLASS property ("instance\0class\0"); empty when absent.
struct ClasseFenetre {
    std::string instance;
    std::string classe;
};
ClasseFenetre classe_wm(const std::string& octets);
// An X11 window in front is a call when its class names a call application; a browser window
// counts only when its title is that of a meeting (Meet, Jitsi, Teams, Zoom, Webex, Whereby).
bool est_appel_fenetre(const ClasseFenetre& c, const std::string& titre);

// Where the idle time comes from on Linux, in the order tried: the X server's screen-saver
// extension when the program runs on X11 and the server has it (exact and local); otherwise the
// session's own clock over D-Bus, GNOME's idle monitor first, then the freedesktop screensaver.
enum class SourceInactivite { X11, Mutter, EcranVeille };
// A Wayland session, from WAYLAND_DISPLAY and XDG_SESSION_TYPE: there, even a program on XWayland
// must not trust the X server, which sees none of the input given to the other windows.
bool session_wayland(const char* wayland_display, const char* type_session);
std::vector<SourceInactivite> ordre_inactivite(bool session_x11, bool extension_x11);

// One absence probe: adds to `cumul` the time away beyond the threshold, at most 20 s a probe,
// at most one probe every 10 s. `inactivite` is asked only when a probe is due.
template <class F>
void mesurer_absence(bool running, bool absences, double maintenant, double& sonde, double& cumul,
                     F&& inactivite) {
    if (!running || !absences) return;
    if (maintenant - sonde < ABSENCE_PAS) return;
    double ecoule = maintenant - sonde;
    sonde = maintenant;
    std::optional<long long> idle = inactivite();
    if (idle && static_cast<double>(*idle) >= ABSENCE_SEUIL)
        cumul += ecoule < 2 * ABSENCE_PAS ? ecoule : 2 * ABSENCE_PAS;
}

} // namespace veltora

/*
 * Builds, as plain strings, what makes a program start with the user's session: a desktop entry
 * for XDG desktops, a property list for launchd and a quoted path for the Windows Run key. Callers
 * pass the raw program path, since each format needs its own quoting and the builder applies it.
 * ID_APPLICATION names the two files and is also the launchd label. No file is read or written
 * here; entree_xdg_active judges text it is given.
 */
#include "core/demarrage_auto.h"

#include <filesystem>
#include <sstream>

namespace veltora {

std::string argument_exec(const std::string& programme) {
    // Characters the Exec key reserves; a path holding any of them is quoted.
    const std::string reserves = " \t\n\"'\\><~|&;$*?#()`";
    std::string sortie;
    // Decided for the whole path before the loop, because the escapes for quotes, dollars,
    // backquotes and backslashes apply only inside quotes. For example, /opt/a$b is written
    // "/opt/a\\$b": the file format turns the two backslashes into one, and the Exec rules then
    // read \$ as a plain dollar.
    const bool guillemets = programme.find_first_of(reserves) != std::string::npos;
    for (char c : programme) {
        if (c == '%') {
            // A single % would begin a field code such as %f.
            sortie += "%%";
        } else if (guillemets && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            // Escaped inside the quotes, and the backslash itself escaped again for the file.
            sortie += c == '\\' ? "\\\\\\\\" : std::string("\\\\") + c;
        } else if (c == '\n') {
            // A raw line break would end the Exec line in the middle of the path.
            sortie += "\\n";
        } else {
            sortie += c;
        }
    }
    return guillemets ? "\"" + sortie + "\"" : sortie;
}

std::string entree_xdg(const std::string& programme) {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Veltora\n"
                       "Comment=Minuteur de concentration et pauses guidées\n"
                       "Exec=") +
           argument_exec(programme) +
           "\n"
           "Icon=" +
           ID_APPLICATION +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool entree_xdg_active(const std::string& texte) {
    std::istringstream lignes(texte);
    std::string l;
    bool section = false;
    // Text with neither switch, even empty text, counts as active, so the caller checks separately
    // that the entry exists.
    bool active = true;
    while (std::getline(lignes, l)) {
        // The comparisons below are exact, so the \r of a CRLF file and trailing spaces have to go
        // first.
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.pop_back();
        if (!l.empty() && l[0] == '[') {
            section = l == "[Desktop Entry]";
            continue;
        }
        // Other groups, such as desktop actions, may hold keys with the same names that say
        // nothing about starting.
        if (!section) continue;
        if (l == "Hidden=true" || l == "X-GNOME-Autostart-enabled=false") active = false;
    }
    return active;
}

namespace {
// Works character by character, so the & of an entity just added is not escaped again: "A&B" gives
// "A&amp;B".
std::string xml(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r += c;
        }
    }
    return r;
}
} // namespace

// The path is a single element of ProgramArguments, which no shell splits: spaces need no quoting,
// only XML escaping.
std::string agent_launchd(const std::string& programme) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n"
                       "<dict>\n"
                       "\t<key>Label</key>\n"
                       "\t<string>") +
           ID_APPLICATION +
           "</string>\n"
           "\t<key>ProgramArguments</key>\n"
           "\t<array>\n"
           "\t\t<string>" +
           xml(programme) +
           "</string>\n"
           "\t</array>\n"
           "\t<key>RunAtLoad</key>\n"
           "\t<true/>\n"
           "\t<key>ProcessType</key>\n"
           "\t<string>Interactive</string>\n"
           "</dict>\n"
           "</plist>\n";
}

std::string chemin_entree_xdg(const std::string& maison, const char* xdg_config_home) {
    std::filesystem::path base = xdg_config_home ? std::filesystem::path(xdg_config_home) : "";
    // An unset, empty or relative value all end here, as none makes an absolute path.
    if (!base.is_absolute()) base = std::filesystem::path(maison) / ".config";
    return (base / "autostart" / (std::string(ID_APPLICATION) + ".desktop")).string();
}

std::string chemin_agent_launchd(const std::string& maison) {
    return (std::filesystem::path(maison) / "Library" / "LaunchAgents" /
            (std::string(ID_APPLICATION) + ".plist"))
        .string();
}

std::string valeur_run(const std::string& programme) {
    // The quotes keep a path with spaces in one piece; Windows file names cannot contain a quote,
    // so none needs escaping.
    return "\"" + programme + "\"";
}

} // namespace veltora

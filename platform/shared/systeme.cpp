/*
 * Builds the argument vectors and scripts each system needs and parses what its commands print,
 * without starting anything itself. A builder returns an empty vector where the system has no
 * command for the job. Text placed inside a PowerShell or AppleScript script goes through the
 * matching literal function first; elsewhere it travels as an argument of its own. The call tests
 * lower-case a name or title before searching it, so the tables they search must stay in lower
 * case.
 */
#include "platform/shared/systeme.h"

#include <algorithm>
#include <cctype>

namespace veltora {

namespace {

// The casts matter: a UTF-8 byte such as 0xC3 may be negative as a plain char, which isspace does
// not accept. For blank text a reaches b, and the result is empty.
std::string rogner(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// Works byte by byte: in the default C locale only A to Z change, and accented UTF-8 letters stay
// as they are.
std::string minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Argv powershell(const std::string& script) {
    return {"powershell", "-NoProfile", "-WindowStyle", "Hidden", "-Command", script};
}

} // namespace

// PowerShell also takes the typographic single quotes as delimiters, so one left single would end
// the literal early. For example, l'eau becomes 'l''eau'.
std::string litteral_powershell(const std::string& texte) {
    // U+2018..U+201B are E2 80 98..9B in UTF-8
    std::string out = "'";
    for (std::size_t i = 0; i < texte.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(texte[i]);
        if (c == '\'') {
            out += "''";
        } else if (c == 0xE2 && i + 2 < texte.size() &&
                   static_cast<unsigned char>(texte[i + 1]) == 0x80 &&
                   static_cast<unsigned char>(texte[i + 2]) >= 0x98 &&
                   static_cast<unsigned char>(texte[i + 2]) <= 0x9B) {
            // Reached only with all three bytes present; a sequence cut short at the end is copied
            // byte by byte below.
            std::string q = texte.substr(i, 3);
            out += q + q;
            // With the loop's own ++i this moves past the three bytes, so none is copied again.
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

// Looks at input characters only, so a backslash added here is never escaped a second time: C:\x
// becomes "C:\\x".
std::string litteral_applescript(const std::string& texte) {
    std::string out = "\"";
    for (char c : texte) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

Argv argv_speak(Plateforme p, const std::string& texte, const std::string& voix) {
    switch (p) {
    case Plateforme::Mac: {
        Argv a{"say"};
        if (!voix.empty()) a.insert(a.end(), {"-v", voix});
        a.push_back(texte);
        return a;
    }
    case Plateforme::Windows:
        return powershell("Add-Type -AssemblyName System.Speech; "
                          "$s = New-Object System.Speech.Synthesis.SpeechSynthesizer; "
                          "$s.Speak(" +
                          litteral_powershell(texte) + ")");
    case Plateforme::Autre:
        if (voix.empty()) return {"spd-say", texte};
        return {"spd-say", "-y", voix, texte};
    }
    // No named system gets here, since each case returns; this covers a value outside the enum.
    return {};
}

// Any phase other than exactly "work", the empty string included, counts as the end of a break.
// Either argv or bips is filled, not both, and the caller tells them apart by whether argv is
// empty.
Son son_pour(Plateforme p, const std::string& phase_finie) {
    bool travail = phase_finie == "work";
    Son s;
    switch (p) {
    case Plateforme::Mac: {
        std::string f =
            travail ? "/System/Library/Sounds/Glass.aiff" : "/System/Library/Sounds/Hero.aiff";
        // played twice, one after the other; the path is ours, never the user's
        s.argv = {"sh", "-c", "afplay '" + f + "'; afplay '" + f + "'"};
        break;
    }
    case Plateforme::Windows:
        s.bips = travail ? std::vector<std::pair<int, int>>{{880, 200}, {660, 200}, {880, 200}}
                         : std::vector<std::pair<int, int>>{{660, 200}, {880, 200}, {990, 200}};
        break;
    case Plateforme::Autre:
        s.argv = {"paplay", "/usr/share/sounds/freedesktop/stereo/complete.oga"};
        break;
    }
    return s;
}

Argv argv_notify(Plateforme p, const std::string& message, const std::string& titre,
                 const std::string& applet) {
    switch (p) {
    case Plateforme::Mac:
        // The applet gets the message before the title, the reverse of notify-send below.
        if (!applet.empty()) return {"open", "-n", "-a", applet, "--args", message, titre};
        return {"osascript", "-e",
                "display notification " + litteral_applescript(message) + " with title " +
                    litteral_applescript(titre)};
    case Plateforme::Windows:
        // The icon has to outlive the balloon, so the script sleeps five seconds before Dispose;
        // the command therefore lasts at least that long.
        return powershell(
            "Add-Type -AssemblyName System.Windows.Forms; Add-Type -AssemblyName System.Drawing; "
            "$n = New-Object System.Windows.Forms.NotifyIcon; "
            "$n.Icon = [System.Drawing.SystemIcons]::Information; "
            "$n.BalloonTipTitle = " +
            litteral_powershell(titre) +
            "; "
            "$n.BalloonTipText = " +
            litteral_powershell(message) +
            "; "
            "$n.Visible = $true; $n.ShowBalloonTip(5000); Start-Sleep -s 5; $n.Dispose()");
    case Plateforme::Autre:
        return {"notify-send", titre, message};
    }
    return {};
}

// With -w, caffeinate ends when the process pid does, so the machine is not kept awake after a
// crash.
Argv argv_caffeinate(long long pid) {
    return {"caffeinate", "-i", "-w", std::to_string(pid)};
}

// A continuous request holds until the next one, so turning it off takes a call too: ES_CONTINUOUS
// alone clears the others. On gives 0x80000041.
std::uint32_t drapeaux_execution(bool on) {
    return on ? (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED) : ES_CONTINUOUS;
}

std::vector<std::string> voix_depuis_liste(const std::string& sortie) {
    std::vector<std::string> noms;
    std::size_t debut = 0;
    // At debut equal to the size, substr still yields an empty line, which is skipped; debut then
    // passes the size and the loop ends.
    while (debut <= sortie.size()) {
        std::size_t fin = sortie.find('\n', debut);
        if (fin == std::string::npos) fin = sortie.size();
        std::string ligne = sortie.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.find("fr_FR") == std::string::npos && ligne.find("fr_CA") == std::string::npos)
            continue;
        // The name is all that stands before the first "fr_", inner spaces kept: "Thomas   fr_FR
        // # Bonjour" gives "Thomas".
        std::string nom = rogner(ligne.substr(0, ligne.find("fr_")));
        if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end())
            noms.push_back(nom);
    }
    return noms;
}

Argv argv_liste_voix(Plateforme p) {
    switch (p) {
    case Plateforme::Mac:
        return {"say", "-v", "?"};
    case Plateforme::Windows:
        return {};
    case Plateforme::Autre:
        return {"spd-say", "-L"};
    }
    return {};
}

// Reads each line from its end, since only the name may hold spaces. For "Marie  fr-FR  none", v
// is 13, l_fin 11 and l 6: the language is the 5 characters from 7, and the name is "Marie" once
// trimmed.
std::vector<std::string> voix_speech_dispatcher(const std::string& sortie) {
    static const char* const LANGUES[] = {"fr", "fr-fr", "fr_fr", "fr-ca", "fr_ca"};
    const char* blancs = " \t\r\f\v";
    std::vector<std::string> noms;
    std::size_t debut = 0;
    while (debut < sortie.size()) {
        std::size_t fin = sortie.find('\n', debut);
        if (fin == std::string::npos) fin = sortie.size();
        std::string ligne = rogner(sortie.substr(debut, fin - debut));
        debut = fin + 1;
        // the last two columns are the language and the variant; the name may hold spaces
        std::size_t v = ligne.find_last_of(blancs);
        // Lines with fewer than three columns are dropped here or at the tests below. A heading
        // line goes too, as its language column is not in LANGUES.
        if (v == std::string::npos) continue;
        std::size_t l_fin = ligne.find_last_not_of(blancs, v);
        if (l_fin == std::string::npos) continue;
        std::size_t l = ligne.find_last_of(blancs, l_fin);
        if (l == std::string::npos) continue;
        std::string langue = minuscules(ligne.substr(l + 1, l_fin - l));
        std::string nom = rogner(ligne.substr(0, l));
        if (nom.empty() ||
            std::find(std::begin(LANGUES), std::end(LANGUES), langue) == std::end(LANGUES))
            continue;
        if (std::find(noms.begin(), noms.end(), nom) == noms.end()) noms.push_back(nom);
    }
    return noms;
}

Argv argv_ouvrir(Plateforme p, const std::string& adresse) {
    switch (p) {
    case Plateforme::Mac:
        return {"open", adresse};
    case Plateforme::Windows:
        return {};
    case Plateforme::Autre:
        return {"xdg-open", adresse};
    }
    return {};
}

// Built at the first call, then shared. Entries are searched for inside longer names, so "zoom"
// also matches "zoom.us", and a short new entry could match unrelated programs.
const std::vector<std::string>& APPS_APPEL() {
    static const std::vector<std::string> a = {
        "zoom",        "microsoft teams", "teams",     "webex",   "facetime",
        "skype",       "google meet",     "whereby",   "discord", "slack call",
        "ringcentral", "gotomeeting",     "bluejeans",
    };
    return a;
}

std::optional<long long> inactivite_ioreg(const std::string& sortie) {
    std::size_t debut = 0;
    while (debut < sortie.size()) {
        std::size_t fin = sortie.find('\n', debut);
        if (fin == std::string::npos) fin = sortie.size();
        std::string ligne = sortie.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.find("HIDIdleTime") == std::string::npos) continue;
        std::size_t eg = ligne.rfind('=');
        // The first line naming HIDIdleTime decides: if its value cannot be read, no later line is
        // tried.
        if (eg == std::string::npos) return std::nullopt;
        std::string n = rogner(ligne.substr(eg + 1));
        // Nineteen digits always fit in 64 unsigned bits, so with the digit check below stoull
        // cannot throw.
        if (n.empty() || n.size() > 19) return std::nullopt;
        for (char c : n)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        unsigned long long ns = std::stoull(n);
        // Nanoseconds to whole seconds, rounded down: 4500000000 gives 4.
        return static_cast<long long>(ns / 1000000000ull);
    }
    return std::nullopt;
}

long long inactivite_ticks(std::uint32_t maintenant, std::uint32_t derniere_entree) {
    // Unsigned subtraction gives the true gap across a wrap: 500 - 4294966796 is 1000 ms, so 1 s.
    // A gap of 2^32 ms, about 49.7 days, starts again from 0.
    std::uint32_t ms = maintenant - derniere_entree; // modulo 2^32
    return static_cast<long long>(ms / 1000u);
}

// Splits at the quotes and takes the piece before the last one. "LSDisplayName"="Safari" gives
// five pieces, the fourth being Safari, so the result is "safari".
std::string nom_lsappinfo(const std::string& sortie) {
    if (sortie.find('"') == std::string::npos) return "";
    std::vector<std::string> morceaux;
    std::size_t debut = 0;
    for (;;) {
        std::size_t q = sortie.find('"', debut);
        morceaux.push_back(
            sortie.substr(debut, q == std::string::npos ? std::string::npos : q - debut));
        if (q == std::string::npos) break;
        debut = q + 1;
    }
    if (morceaux.size() < 2) return "";
    return minuscules(morceaux[morceaux.size() - 2]);
}

bool est_appel(const std::string& nom_application) {
    if (nom_application.empty()) return false;
    std::string nom = minuscules(nom_application);
    for (const auto& a : APPS_APPEL())
        if (nom.find(a) != std::string::npos) return true;
    return false;
}

ClasseFenetre classe_wm(const std::string& octets) {
    ClasseFenetre c;
    std::size_t zero = octets.find('\0');
    // With no NUL, zero is npos: the whole string becomes the instance and the class stays empty.
    c.instance = octets.substr(0, zero);
    if (zero != std::string::npos) {
        std::size_t fin = octets.find('\0', zero + 1);
        // A class without its closing NUL runs to the end. For navigator, NUL, Firefox, NUL, zero
        // is 9 and fin 17, so the length is 17 - 9 - 1 = 7.
        c.classe = octets.substr(zero + 1, fin == std::string::npos ? fin : fin - zero - 1);
    }
    return c;
}

bool est_appel_fenetre(const ClasseFenetre& c, const std::string& titre) {
    // Either string may name the program, so both are searched at once. A match on a call
    // application settles it without looking at the title.
    std::string nom = minuscules(c.classe + " " + c.instance);
    if (est_appel(nom) || nom.find("jitsi") != std::string::npos) return true;
    static const char* const NAVIGATEURS[] = {"firefox",  "chrom",     "brave",
                                              "edge",     "vivaldi",   "opera",
                                              "epiphany", "librewolf", "navigator"};
    bool navigateur = false;
    for (const char* n : NAVIGATEURS)
        navigateur = navigateur || nom.find(n) != std::string::npos;
    if (!navigateur) return false;
    // a tab's title, not any page that mentions a call application
    static const char* const REUNIONS[] = {"google meet",     "meet - ",    "meet \u2013 ",
                                           "meet.google.com", "jitsi meet", "microsoft teams",
                                           "zoom meeting",    "webex",      "whereby"};
    // The dash in some entries sets a meeting's title apart from ordinary words: "Meet - abc"
    // matches, "Where to meet" does not.
    std::string t = minuscules(titre);
    for (const char* r : REUNIONS)
        if (t.find(r) != std::string::npos) return true;
    return false;
}

bool session_wayland(const char* wayland_display, const char* type_session) {
    // A non-empty WAYLAND_DISPLAY is enough, whatever the session type says; null and empty both
    // count as unset.
    if (wayland_display && *wayland_display) return true;
    return type_session && minuscules(type_session) == "wayland";
}

// The two D-Bus sources are listed in every case, so the result is never empty, and X11 comes
// first when it is usable.
std::vector<SourceInactivite> ordre_inactivite(bool session_x11, bool extension_x11) {
    std::vector<SourceInactivite> ordre;
    if (session_x11 && extension_x11) ordre.push_back(SourceInactivite::X11);
    ordre.push_back(SourceInactivite::Mutter);
    ordre.push_back(SourceInactivite::EcranVeille);
    return ordre;
}

} // namespace veltora

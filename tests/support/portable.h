// What the tests ask of the system, the same way on POSIX and on Windows: a scratch folder and
// the environment. Paths are UTF-8 text, as everywhere in the program.
#pragma once

#include "core/fichiers.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

namespace veltora::test {

// Sets an environment variable, or removes it when `valeur` is null.
inline void poser_env(const std::string& nom, const char* valeur) {
#ifdef _WIN32
    // wide: the narrow environment is in the ANSI code page; an empty value removes the name
    const std::wstring v = valeur ? chemin_systeme(valeur).wstring() : std::wstring();
    _wputenv_s(chemin_systeme(nom).c_str(), v.c_str());
#else
    if (valeur)
        ::setenv(nom.c_str(), valeur, 1);
    else
        ::unsetenv(nom.c_str());
#endif
}

// Makes the C library read TZ again.
inline void relire_fuseau() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
}

// A new empty folder in the system's temporary folder, "<prefixe>-" and random digits, in its
// canonical form; the temporary folder itself when none can be made.
inline std::string dossier_temporaire(const std::string& prefixe) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    base = fs::canonical(base, ec);
    std::random_device alea;
    for (int essai = 0; essai < 100; ++essai) {
        const fs::path p = base / chemin_systeme(prefixe + "-" + std::to_string(alea()));
        if (fs::create_directory(p, ec)) return texte_chemin(p);
    }
    return texte_chemin(base);
}

// `relatif` ("a/b") inside `dossier`, with the system's separator, as the program gives paths.
inline std::string chemin_natif(const std::string& dossier, const std::string& relatif) {
    auto p = chemin_systeme(dossier) / chemin_systeme(relatif);
    return texte_chemin(p.make_preferred());
}

// Whether symbolic links can be made in `dossier`: wine has none, and Windows grants them only
// with developer mode or an administrator's right.
inline bool liens_possibles(const std::string& dossier) {
    namespace fs = std::filesystem;
    const fs::path lien = chemin_systeme(dossier) / "essai-lien";
    std::error_code ec;
    fs::create_symlink("cible", lien, ec);
    const bool possible = !ec && fs::is_symlink(fs::symlink_status(lien, ec));
    fs::remove(lien, ec);
    return possible;
}
inline constexpr const char* SANS_LIENS =
    "no symbolic links here (wine has none; Windows needs developer mode for them)";

} // namespace veltora::test

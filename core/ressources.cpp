/*
 * Finds the folder that holds the program's data, then the pictures, icon and JSON lists inside
 * it. The result of dossier_ressources is what the other functions take as their resource folder,
 * so it comes first. No result is cached: each file lookup asks the disk again. A picture or icon
 * that is not found comes back as an empty optional.
 */
#include "core/ressources.h"

#include <filesystem>

namespace veltora {

namespace fs = std::filesystem;

namespace {

// The error_code form makes a path that cannot be examined count as no folder instead of throwing.
bool dossier(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool fichier(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Absolute, links followed, no trailing separator. Each step that fails falls back on the path
// obtained so far, so a folder that cannot be resolved still gives a usable name.
fs::path resolu(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    if (ec) a = p;
    fs::path r = fs::weakly_canonical(a, ec);
    if (ec) r = a.lexically_normal();
    // With a trailing separator, filename() would be empty and parent_path() would give the same
    // folder, which would break the layout tests in dossier_ressources. A bare root is left alone.
    if (!r.has_filename() && r.has_relative_path()) r = r.parent_path(); // "bin/" is "bin"
    return r;
}

// An id is used as a file name, never as a path.
bool nom_sur(const std::string& id) {
    // The explicit length 3 brings the NUL character into the set; without it the literal would
    // end before it.
    if (id.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    if (id.find("..") != std::string::npos) return false;
    try {
        fs::path p = chemin_systeme(id);
        // Catches what has no separator, such as a Windows drive prefix in "C:x".
        return !p.is_absolute() && !p.has_root_name() && !p.has_root_directory();
    } catch (...) {
        return false; // not UTF-8: names no file
    }
}

} // namespace

std::string dossier_ressources(const std::string& dossier_executable) try {
    fs::path exe = resolu(chemin_systeme(dossier_executable.empty() ? "." : dossier_executable));
    fs::path candidats[3];
    int n = 0;
    if (exe.filename() == "MacOS" && exe.parent_path().filename() == "Contents")
        candidats[n++] = exe.parent_path() / "Resources";
    candidats[n++] = exe;
    candidats[n++] = exe.parent_path() / "share" / "veltora";
    for (int i = 0; i < n; ++i)
        if (dossier(candidats[i] / "contenus")) return texte_chemin(resolu(candidats[i]));
    // No candidate holds "contenus": callers still get a folder, and their lookups in it then find
    // nothing.
    return texte_chemin(exe);
} catch (...) {
    return dossier_executable;
}

std::string dossier_contenus(const std::string& ressources) {
    return chemin_dans(ressources, "contenus");
}

std::optional<std::string> chemin_illustration(const std::string& ressources,
                                               const std::string& id) {
    if (!nom_sur(id)) return std::nullopt;
    try {
        fs::path base = chemin_systeme(dossier_contenus(ressources)) / "illustrations";
        for (const char* suffixe : {"@2x.png", ".png", "@2x.gif", ".gif"}) {
            fs::path p = base / chemin_systeme(id + suffixe);
            // A folder bearing the picture's name is passed over, and the next suffix is tried.
            if (fichier(p)) return texte_chemin(p);
        }
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<std::string> chemin_icone_barre(const std::string& ressources) {
    try {
        fs::path r = chemin_systeme(ressources);
        for (const fs::path& p : {r / "barre-menus@2x.png", r / "icone" / "barre-menus@2x.png"})
            if (fichier(p)) return texte_chemin(p);
    } catch (...) {
    }
    return std::nullopt;
}

Json load_json_contenu(const std::string& ressources, const std::string& nom) {
    auto texte = lire_fichier(chemin_dans(dossier_contenus(ressources), nom));
    if (!texte) return Json::array();
    auto v = lire_json(*texte);
    if (!v || !v->is_array()) return Json::array();
    return std::move(*v);
}

} // namespace veltora

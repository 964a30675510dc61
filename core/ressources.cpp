#include "core/ressources.h"

#include <filesystem>

namespace veltora {

namespace fs = std::filesystem;

namespace {

bool dossier(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool fichier(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path resolu(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    if (ec) a = p;
    fs::path r = fs::weakly_canonical(a, ec);
    if (ec) r = a.lexically_normal();
    if (!r.has_filename() && r.has_relative_path()) r = r.parent_path(); // "bin/" is "bin"
    return r;
}

// An id is used as a file name, never as a path.
bool nom_sur(const std::string& id) {
    if (id.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    if (id.find("..") != std::string::npos) return false;
    fs::path p(id);
    return !p.is_absolute() && !p.has_root_name() && !p.has_root_directory();
}

} // namespace

std::string dossier_ressources(const std::string& dossier_executable) {
    fs::path exe = resolu(dossier_executable.empty() ? "." : dossier_executable);
    fs::path candidats[3];
    int n = 0;
    if (exe.filename() == "MacOS" && exe.parent_path().filename() == "Contents")
        candidats[n++] = exe.parent_path() / "Resources";
    candidats[n++] = exe;
    candidats[n++] = exe.parent_path() / "share" / "veltora";
    for (int i = 0; i < n; ++i)
        if (dossier(candidats[i] / "contenus")) return resolu(candidats[i]).string();
    return exe.string();
}

std::string dossier_contenus(const std::string& ressources) {
    return (fs::path(ressources) / "contenus").string();
}

std::optional<std::string> chemin_illustration(const std::string& ressources,
                                               const std::string& id) {
    if (!nom_sur(id)) return std::nullopt;
    fs::path base = fs::path(dossier_contenus(ressources)) / "illustrations";
    for (const char* suffixe : {"@2x.png", ".png", "@2x.gif", ".gif"}) {
        fs::path p = base / (id + suffixe);
        if (fichier(p)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> chemin_icone_barre(const std::string& ressources) {
    fs::path r(ressources);
    for (const fs::path& p : {r / "barre-menus@2x.png", r / "icone" / "barre-menus@2x.png"})
        if (fichier(p)) return p.string();
    return std::nullopt;
}

Json load_json_contenu(const std::string& ressources, const std::string& nom) {
    auto texte = lire_fichier((fs::path(dossier_contenus(ressources)) / nom).string());
    if (!texte) return Json::array();
    auto v = lire_json(*texte);
    if (!v || !v->is_array()) return Json::array();
    return std::move(*v);
}

} // namespace veltora

#include "platform/shared/instance.h"

#include "core/fichiers.h"

#include <cctype>
#include <filesystem>

namespace veltora {

std::string LOCK_PATH() {
    return chemin_maison(LOCK_NOM);
}
std::string SIGNAL_PATH() {
    return chemin_maison(SIGNAL_NOM);
}

std::optional<long long> lire_numero(const std::string& texte) {
    std::size_t i = 0, n = texte.size();
    while (i < n && std::isspace(static_cast<unsigned char>(texte[i])))
        ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(texte[n - 1])))
        --n;
    if (i < n && texte[i] == '+') ++i;
    if (i == n || n - i > 18) return std::nullopt;
    long long v = 0;
    for (std::size_t k = i; k < n; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(texte[k]))) return std::nullopt;
        v = v * 10 + (texte[k] - '0');
    }
    if (v <= 0) return std::nullopt;
    return v;
}

void supprimer(const std::string& chemin) {
    std::error_code ec;
    try {
        std::filesystem::remove(chemin_systeme(chemin), ec);
    } catch (...) {
    }
}

std::optional<std::string> relever_commandes(const std::string& chemin) {
    namespace fs = std::filesystem;
    try {
        const fs::path signal = chemin_systeme(chemin);
        // Moved aside first: a command written meanwhile starts a new file, and a new notice.
        const fs::path pris = chemin_systeme(chemin + ".lu");
        std::error_code ec;
        fs::rename(signal, pris, ec);
        if (ec) {
            // No file: nothing to do, even if one appears now (its own notice follows).
            if (ec == std::errc::no_such_file_or_directory) return std::nullopt;
            if (!fs::exists(fs::symlink_status(signal, ec))) return std::nullopt;
            // Cannot be moved (a folder in its place, a read-only home): it is only removed.
            fs::remove(signal, ec);
            return std::string();
        }
        attendre_ecritures(chemin + ".lu");
        std::string texte;
        const auto statut = fs::symlink_status(pris, ec);
        if (!ec && fs::is_regular_file(statut) && fs::file_size(pris, ec) <= 4096 && !ec)
            texte = lire_fichier(chemin + ".lu").value_or("");
        fs::remove(pris, ec);
        return texte;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace veltora

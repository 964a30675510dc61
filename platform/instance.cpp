/*
 * Helpers for the lock and signal files: their paths under the home directory, a strict reader for
 * the number inside, and a delete that swallows errors.
 */
#include "platform/instance.h"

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
    // At most 18 digits, leading zeros included, keeps v below 10^18, so it cannot overflow; "
    // +42\n" gives 42, "42x" and "0" give nothing.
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

} // namespace veltora

/*
 * Starts the notification command built by argv_notify and picks the icon a notification may show.
 * Both look in the resource folder first and fall back when the item is missing or its path cannot
 * be built.
 */
#include "platform/shared/notification.h"

#include "core/fichiers.h"

#include <filesystem>

namespace veltora {

void NotificationsCommandes::notifier(const std::string& message, const std::string& titre) {
    std::string applet;
    if (p_ == Plateforme::Mac && !ressources_.empty()) {
        try {
            const auto chemin = chemin_systeme(ressources_) / "Notifieur.app";
            std::error_code ec;
            // Left empty when the bundle is absent, so the command is still started without it.
            if (std::filesystem::is_directory(chemin, ec)) applet = texte_chemin(chemin);
        } catch (...) {
        }
    }
    processes_.start_detached(argv_notify(p_, message, titre, applet));
}

std::string icone_notification(const std::string& ressources) {
    if (!ressources.empty()) {
        try {
            std::error_code ec;
            auto chemin = std::filesystem::absolute(
                chemin_systeme(ressources) / "icone" / "veltora-128.png", ec);
            if (!ec && std::filesystem::is_regular_file(chemin, ec))
                return "file://" + texte_chemin(chemin);
        } catch (...) {
        }
    }
    return "fr.veltora.Veltora";
}

} // namespace veltora

/*
 * Starts a detached command for each notification and works out the icon reference to go with one.
 * On macOS the command also receives the applet's path, but only if that folder exists.
 */
#include "platform/notification.h"

#include <filesystem>

namespace veltora {

void NotificationsCommandes::notifier(const std::string& message, const std::string& titre) {
    std::string applet;
    if (p_ == Plateforme::Mac && !ressources_.empty()) {
        std::string chemin = (std::filesystem::path(ressources_) / "Notifieur.app").string();
        std::error_code ec;
        if (std::filesystem::is_directory(chemin, ec)) applet = chemin;
    }
    processes_.start_detached(argv_notify(p_, message, titre, applet));
}

std::string icone_notification(const std::string& ressources) {
    if (!ressources.empty()) {
        std::error_code ec;
        auto chemin = std::filesystem::absolute(
            std::filesystem::path(ressources) / "icone" / "veltora-128.png", ec);
        // A file URI needs an absolute path; any failure falls through to the plain name below.
        if (!ec && std::filesystem::is_regular_file(chemin, ec)) return "file://" + chemin.string();
    }
    return "fr.veltora.Veltora";
}

} // namespace veltora

// System notifications.
#pragma once

#include "core/seams.h"
#include "platform/shared/systeme.h"

#include <string>

namespace veltora {

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void notifier(const std::string& message, const std::string& titre) = 0;
};

// The Notifieur.app applet or osascript, the Windows balloon, or notify-send.
class NotificationsCommandes final : public Notifications {
  public:
    NotificationsCommandes(Plateforme p, Processes& processes, std::string ressources)
        : p_(p), processes_(processes), ressources_(std::move(ressources)) {}
    void notifier(const std::string& message, const std::string& titre) override;

  private:
    Plateforme p_;
    Processes& processes_;
    std::string ressources_;
};

// The program's icon for a notification: the file in the resource folder as a file:// address
// when it is there, else the icon installed under the application's id.
std::string icone_notification(const std::string& ressources);

} // namespace veltora

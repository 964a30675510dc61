// Linux desktop services over D-Bus, with the X server where it knows better. Every call is
// asynchronous and bounded, so a slow or hung service never holds the window; a missing bus or
// service falls back to the command (notifications) or to "not known" (the rest).
#pragma once

#include "platform/shared/eveil.h"
#include "platform/shared/notification.h"
#include "platform/shared/presence.h"

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace veltora {

// Longest wait for any answer on the bus.
inline constexpr int DELAI_BUS_MS = 3000;

// org.freedesktop.Notifications: title, message and the program's icon; each notification
// replaces the program's previous one of the same title, so that the day's summary is not swept
// away by the end of the series right behind it. notify-send when no notification service
// answers.
class NotificationsDbus final : public Notifications {
  public:
    NotificationsDbus(std::unique_ptr<Notifications> secours, const std::string& icone);
    void notifier(const std::string& message, const std::string& titre) override;

  private:
    std::unique_ptr<Notifications> secours_;
    QString icone_;
    std::map<QString, std::uint32_t> dernieres_;
    QObject contexte_; // last, so that it goes first with its pending answers
};

// The session's screensaver inhibition (org.freedesktop.ScreenSaver), else logind's idle
// inhibition. Both die with the program: the screensaver forgets the cookies of a client that
// left the bus, and logind's hold is a file descriptor that the kernel closes.
class EveilDbus final : public Eveil {
  public:
    EveilDbus() = default;
    ~EveilDbus() override;
    void garder(bool on) override;
    bool tenu() const override { return voulu_ && (en_cours_ || cookie_ || verrou_.isValid()); }

  private:
    void demander_ecran_veille();
    void demander_login1();
    void relacher();

    bool voulu_ = false;
    bool en_cours_ = false;
    std::optional<std::uint32_t> cookie_;
    QDBusUnixFileDescriptor verrou_;
    QObject contexte_; // last, so that it goes first with its pending answers
};

// Idle time from the X server, else from the session over D-Bus (the answer of the previous
// probe, since the bus is never waited on); calls from the class and title of the X11 window in
// front.
class PresenceLinux final : public Presence {
  public:
    PresenceLinux();
    std::optional<long long> secondes_inactivite() override;
    std::string application_au_premier_plan() override;
    bool en_appel() override;

  private:
    void demander(std::size_t i);

    std::vector<SourceInactivite> ordre_;
    bool en_cours_ = false;
    std::optional<long long> reponse_;
    std::chrono::steady_clock::time_point reponse_a_;
    QObject contexte_; // last, so that it goes first with its pending answers
};

} // namespace veltora

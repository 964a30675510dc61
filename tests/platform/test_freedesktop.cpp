// Without a session bus or an X server (as the tests run), the session's services fall back:
// notifications to the command, the rest to "not known".
#include "platform/linux/freedesktop.h"
#include "platform/shared/services.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace veltora;

namespace {
// Stands in for the fallback notifier and keeps each pair as message, then title.
struct NotificationsEnregistrees : Notifications {
    std::vector<std::pair<std::string, std::string>> recues;
    void notifier(const std::string& m, const std::string& t) override {
        recues.emplace_back(m, t);
    }
};
} // namespace

TEST(SessionAbsente, EveryServiceFallsBackQuietly) {
    auto secours = std::make_unique<NotificationsEnregistrees>();
    // The pointer is taken before the move, since `secours` is empty afterwards. The test relies
    // on `notifications` keeping the recorder alive until the checks are done.
    auto* recues = secours.get();
    NotificationsDbus notifications(std::move(secours), "fr.veltora.Veltora");
    notifications.notifier("Fin du temps de travail, place a la pause.", "Veltora");
    ASSERT_EQ(recues->recues.size(), 1u);
    EXPECT_EQ(recues->recues[0].second, "Veltora");

    EveilDbus eveil;
    eveil.garder(true);
    // Asking to stay awake is not enough: with nobody to grant the request, nothing is held, and
    // letting go afterwards must still be harmless.
    EXPECT_FALSE(eveil.tenu());
    eveil.garder(false);

    PresenceLinux presence;
    EXPECT_FALSE(presence.secondes_inactivite());
    EXPECT_FALSE(presence.en_appel());
    EXPECT_EQ(presence.application_au_premier_plan(), "");
}

TEST(SessionAbsente, TheProgramsServicesStillRun) {
    veltora::test::RecordingProcesses proc;
    NatifsSysteme natifs;
    // No setting is present, yet speech goes out below: a missing voice setting does not silence
    // the program.
    Json cfg = Json::object();
    auto services = creer_services(proc, natifs, cfg, "");
    services->notify("Message");
    EXPECT_EQ(proc.started.back(), (Argv{"notify-send", "Veltora", "Message"}));
    services->set_awake(true);
    EXPECT_FALSE(services->garde_eveil());
    services->speak("Pause");
    EXPECT_EQ(proc.started.back(), (Argv{"spd-say", "Pause"}));
}

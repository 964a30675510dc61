/*
 * Drives the alerts of a phase end with a fake clock, fake timers and a process recorder, so no
 * sound is played and no real time passes. The recorder's list of started commands shows what was
 * launched, and the timers decide when the delayed speech comes.
 */
#include "core/alertes.h"
#include "platform/shared/capacites.h"
#include "platform/shared/services.h"
#include "support/fakes.h"
#include "tracking/journal_seance.h"
#include "window/alentours.h"
#include "window/halo.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

// A phase end: sound, notification, glow and the window forward at once; the spoken words a
// moment later, so that they do not cover the sound.
TEST(Alentours, APhaseEndAlertsAndSpeaksAMomentLater) {
    TempHome home;
    FakeClock clock;
    FakeTimers timers{clock};
    RecordingProcesses processes;
    NatifsSysteme natifs;
    Reglages reglages;
    ServicesSysteme services(Plateforme::Autre, processes, natifs, reglages.json(), "");
    JournalSeance journal(clock, home.path, {});
    int releve = 0;
    const Capacites capacites = capacites_de(Plateforme::Autre);
    // The last argument is called to bring the window forward; here it only counts.
    Alentours a(reglages, services, journal, timers, clock, false, capacites, [&] { ++releve; });
    // Counts launches by program name, reading the list afresh at each call.
    auto lance = [&](const char* commande) {
        return std::count_if(
            processes.started.begin(), processes.started.end(),
            [&](const auto& argv) { return !argv.empty() && argv[0] == commande; });
    };

    a.alert(Phase::travail, false);
    EXPECT_EQ(lance("paplay"), 1);
    EXPECT_EQ(lance("notify-send"), 1);
    EXPECT_TRUE(a.glow().visible());
    EXPECT_EQ(releve, 1);
    EXPECT_EQ(lance("spd-say"), 0);
    // The delay is in milliseconds and the fake timers advance in seconds.
    timers.advance(DELAI_PAROLE_MS / 1000.0);
    EXPECT_EQ(lance("spd-say"), 1);

    a.stop_glow();
    EXPECT_FALSE(a.glow().visible());
}

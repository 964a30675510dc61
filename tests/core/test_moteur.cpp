#include "core/config.h"
#include "core/moteur.h"
#include "support/fakes.h"
#include "support/sorties.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

struct Banc {
    Reglages reglages;
    FakeClock clock;
    FakeTimers timers{clock};
    RolesEnregistres out{clock};
    Moteur m{reglages, clock, timers, out.roles()};
    Banc() { m.reset(); }
    EtatMoteur e() const { return m.etat(); }
    std::string phase() const { return id_phase(m.etat().phase); }
    // Durations in seconds, then a fresh series.
    void durees(double work, double court, long long cycles = 4) {
        reglages.set(CLE_WORK, work);
        reglages.set(CLE_SHORT, court);
        reglages.set(CLE_CYCLES, cycles);
        m.reset();
    }
};

} // namespace

TEST(FormatHorloge, Table) {
    const std::pair<double, const char*> cas[] = {
        {3600, "1:00:00"},   {59.5, "01:00"}, {58.5, "00:58"}, {-3, "00:00"},
        {0, "00:00"},        {7, "00:07"},    {1500, "25:00"}, {3929, "1:05:29"},
        {90000, "25:00:00"}, {0.5, "00:00"},  {1.5, "00:02"},
    };
    for (auto [s, t] : cas)
        EXPECT_EQ(format_horloge(s), t) << s;
}

TEST(Moteur, StartsPausesAndResumesOnTheSecond) {
    Banc b;
    EXPECT_EQ(b.out.titre, "Veltora");
    EXPECT_EQ(b.out.libelle, "Demarrer");
    EXPECT_EQ(b.out.cycle, "Session 1 / 4");
    EXPECT_EQ(b.out.note, "Pause longue toutes les 4 sessions");
    EXPECT_EQ(b.timers.armed(), 0u); // no wake-up while stopped

    b.m.toggle();
    EXPECT_EQ(b.out.titre, "25:00 Veltora - Travail");
    EXPECT_EQ(b.out.horloge, "25:00");
    EXPECT_EQ(b.out.libelle, "Pause");
    EXPECT_TRUE(b.out.eveille);
    EXPECT_TRUE(b.out.verrou);
    b.timers.advance(1.0);
    EXPECT_EQ(b.out.titre, "24:59 Veltora - Travail");
    b.timers.advance(0.6);
    b.m.toggle(); // 1498.4 left
    EXPECT_NEAR(b.e().remaining, 1498.4, 1e-6);
    EXPECT_EQ(b.out.titre, "24:59 Veltora - Travail (en pause)");
    EXPECT_EQ(b.out.libelle, "Reprendre");
    EXPECT_FALSE(b.out.eveille);
    EXPECT_TRUE(b.out.verrou);
    EXPECT_EQ(b.timers.armed(), 0u);
    b.timers.advance(600);
    b.m.toggle();
    EXPECT_EQ(b.timers.delays.back(), 400); // lands just after 1498.0
    b.timers.advance(0.4);
    EXPECT_EQ(b.out.horloge, "24:58");
}

TEST(Moteur, PausingWithAFractionShowsTheRoundedUpSecond) {
    Banc b;
    b.m.toggle();
    b.timers.advance(0.6); // 1499.4 left, the tick has not come yet
    b.m.toggle();
    EXPECT_EQ(b.e().clock_text, "25:00");
    b.m.toggle();
    EXPECT_NEAR(b.e().remaining, 1499.4, 1e-6);
}

TEST(Moteur, TickDelays) {
    const std::pair<double, int> cas[] = {{1499.37, 370}, {1499.01, 1000}, {1499.05, 60},
                                          {1499.0, 1000}, {0.5, 500},      {1499.999, 999},
                                          {0.01, 60},     {1499.3704, 371}};
    for (auto [reste, delai] : cas) {
        // Paused and resumed with `reste` seconds left of a 1500 s phase.
        Banc b;
        b.m.toggle();
        b.timers.advance(1500 - reste);
        b.m.toggle();
        ASSERT_NEAR(b.e().remaining, reste, 1e-6);
        b.m.toggle();
        EXPECT_EQ(b.timers.delays.back(), delai) << reste;
        EXPECT_EQ(b.timers.armed(), 1u); // never two
        b.m.toggle();
        EXPECT_EQ(b.timers.armed(), 0u);
    }
}

TEST(Moteur, ALateTickCarriesTheOvershoot) {
    Banc b;
    b.durees(10, 300);
    b.m.toggle();
    b.timers.advance(9.0);
    b.timers.sleep(3.5); // the tick due at 10 s comes 2.5 s late
    b.timers.advance(0.0);
    b.timers.advance(0.001);
    EXPECT_EQ(b.phase(), "short");
    EXPECT_NEAR(b.e().remaining, 297.5, 0.01);
    ASSERT_EQ(b.out.alertes.size(), 1u);
    EXPECT_EQ(b.out.alertes[0], std::make_pair(std::string("work"), false));
    ASSERT_EQ(b.out.journal.size(), 1u);
    EXPECT_TRUE(b.out.journal[0].terminee);
}

TEST(Moteur, ShortPhasesEndOnTimeAndAreRecordedWhole) {
    Banc b;
    b.durees(5, 3, 2);
    b.m.toggle();
    double debut = b.clock.now();
    b.timers.advance(5.0005); // the first end is seen within a millisecond of the deadline
    ASSERT_EQ(b.phase(), "short");
    EXPECT_LT(b.clock.now() - debut, 5.002);
    b.timers.advance(3.01);
    ASSERT_EQ(b.out.journal.size(), 2u); // a 3 s break is long enough to be journaled
    EXPECT_NEAR(b.out.journal[1].fin - b.out.journal[1].debut, 3.0, 0.002);
    EXPECT_NEAR(b.out.journal[1].debut, debut + 5.0, 1e-9); // it began at the old deadline
}

TEST(Moteur, ThirtyMinutesAsleepCatchUpInOneTick) {
    Banc b;
    b.m.toggle();
    b.timers.advance(900); // 600 s left
    ASSERT_NEAR(b.e().remaining, 600, 1.0);
    b.timers.sleep(1800);
    b.timers.advance(1.0);
    EXPECT_EQ(b.phase(), "work");
    EXPECT_EQ(b.e().session, 2);
    EXPECT_NEAR(b.e().remaining, 600, 1.0);
    ASSERT_EQ(b.out.alertes.size(), 1u);
    EXPECT_EQ(b.out.alertes[0], std::make_pair(std::string("short"), true));
    ASSERT_EQ(b.out.journal.size(), 1u); // the passed-over break lasted no time at all
    EXPECT_EQ(b.out.journal[0].type, "work");
    EXPECT_NEAR(b.out.journal[0].fin - b.out.journal[0].debut, 2700, 2.0);
    EXPECT_EQ(b.timers.armed(), 1u);
}

TEST(Moteur, ALongSleepStopsAfterFiveHundredRoundsAndGoesOnNextTick) {
    Banc b;
    b.reglages.set(CLE_LONG, 1.0);
    b.durees(1, 1, 100000);
    b.m.toggle();
    b.timers.sleep(2000);
    b.timers.advance(0.999);
    EXPECT_EQ(b.out.alertes.size(), 1u);
    EXPECT_LE(b.e().remaining, 0);
    EXPECT_EQ(b.timers.delays.back(), 1000);
    b.timers.advance(1.0);
    EXPECT_EQ(b.out.alertes.size(), 2u);
}

TEST(Moteur, SeriesWithALongBreakAndItsEnd) {
    Banc b;
    b.reglages.set(CLE_CYCLES, 5LL);
    b.reglages.set(CLE_LONG_EVERY, 4LL);
    b.m.reset();
    std::vector<std::string> vu;
    for (int i = 0; i < 12 && !b.e().finished; ++i) {
        vu.push_back(b.phase() + std::to_string(b.e().session));
        b.m.skip();
    }
    EXPECT_EQ(vu, (std::vector<std::string>{"work1", "short1", "work2", "short2", "work3", "short3",
                                            "work4", "long4", "work5"}));
    EXPECT_TRUE(b.e().finished);
    EXPECT_EQ(b.out.phase, "Terminé");
    EXPECT_EQ(b.out.cycle, "Toutes les sessions sont faites");
    EXPECT_EQ(b.out.titre, "Veltora - termine");
    EXPECT_EQ(b.out.etendue, 0.0);
    EXPECT_EQ(b.out.bilans, 1);
    EXPECT_TRUE(b.out.alertes.empty()); // skipping the last session raises no alert
    b.m.skip();
    EXPECT_TRUE(b.e().finished);
    b.m.toggle(); // a toggle on the end screen only resets
    EXPECT_FALSE(b.e().finished);
    EXPECT_FALSE(b.e().running);
    EXPECT_EQ(b.e().session, 1);
}

TEST(Moteur, DefaultSeriesEndsWithoutALongBreakAndTheLastTickAlerts) {
    Banc b;
    b.durees(5, 3, 2);
    b.m.toggle();
    b.timers.advance(5 + 3 + 5 + 0.5);
    EXPECT_TRUE(b.e().finished);
    EXPECT_FALSE(b.e().running);
    EXPECT_EQ(b.timers.armed(), 0u);
    ASSERT_EQ(b.out.alertes.size(), 3u);
    EXPECT_EQ(b.out.alertes.back().first, "work");
    EXPECT_EQ(b.out.journal.size(), 3u);
    EXPECT_EQ(b.out.bilans, 1);
}

TEST(Moteur, PostponedBreakComesBackAfterTheExtraWork) {
    Banc b;
    b.m.skip();
    b.m.skip();
    b.m.skip(); // short after session 2
    ASSERT_EQ(b.phase(), "short");
    ASSERT_EQ(b.e().session, 2);
    // "Plus tard": the break is due again after 300 s of work with the same number
    b.m.reporter_pause(300);
    EXPECT_EQ(b.phase(), "work");
    EXPECT_EQ(b.e().session, 2);
    EXPECT_EQ(b.e().total, 300);
    EXPECT_EQ(b.e().pause_due, Phase::pause);
    b.m.skip();
    EXPECT_EQ(b.phase(), "short");
    EXPECT_EQ(b.e().session, 2);
    EXPECT_FALSE(b.e().pause_due);
    b.m.skip();
    EXPECT_EQ(b.phase(), "work");
    EXPECT_EQ(b.e().session, 3);

    // A postponed break survives a reset and follows the first work phase.
    b.m.skip();
    b.m.reporter_pause(300);
    b.m.reset();
    EXPECT_EQ(b.e().pause_due, Phase::pause);
    b.m.skip();
    EXPECT_EQ(b.phase(), "short");
    EXPECT_EQ(b.e().session, 1);
}

TEST(Moteur, SkipAndResetCloseTheRecord) {
    Banc b;
    b.m.toggle();
    b.timers.advance(60);
    b.m.skip(); // work skipped: not completed, not skipped
    EXPECT_TRUE(b.e().running);
    EXPECT_EQ(b.phase(), "short");
    b.timers.advance(60);
    b.m.skip(); // a break skipped
    b.timers.advance(2);
    b.m.reset(); // within 2 s: nothing written
    ASSERT_EQ(b.out.journal.size(), 2u);
    EXPECT_FALSE(b.out.journal[0].terminee);
    EXPECT_FALSE(b.out.journal[0].sautee);
    EXPECT_FALSE(b.out.journal[1].terminee);
    EXPECT_TRUE(b.out.journal[1].sautee);
    EXPECT_FALSE(b.e().running);
    EXPECT_EQ(b.timers.armed(), 0u);
    EXPECT_EQ(b.out.titre, "Veltora");
    EXPECT_FALSE(b.out.verrou);
    EXPECT_GE(b.out.halos, 3);
}

TEST(Moteur, ProgressArc) {
    Banc b;
    b.durees(100, 300);
    EXPECT_EQ(b.out.etendue, 0.0);
    b.m.toggle();
    b.timers.advance(50);
    EXPECT_EQ(b.out.etendue, -180.0);
    b.timers.advance(25);
    EXPECT_EQ(b.out.etendue, -270.0);
}

TEST(Moteur, HiddenWindowOnlyUpdatesTheTitle) {
    Banc b;
    b.m.toggle();
    b.out.visible = false;
    auto n = b.out.horloges.size();
    b.timers.advance(3);
    EXPECT_EQ(b.out.horloges.size(), n);
    EXPECT_EQ(b.out.titre, "24:57 Veltora - Travail");
    b.out.visible = true;
    b.timers.advance(1);
    EXPECT_EQ(b.out.horloge, "24:56");
}

TEST(Moteur, AStallDoesNotJournalThePhasesItPassedOver) {
    // 10 s late at the end of a 5 s work phase, awake: the 3 s break and the next work phase
    // went by unseen. Only the work phase that ran is written; the break that runs at the tick
    // began at its own deadline, after the work phase before it.
    Banc b;
    b.durees(5, 3);
    b.m.toggle();
    double debut = b.clock.now();
    b.timers.sleep(15);
    b.timers.advance(0.001);
    EXPECT_FALSE(b.out.alertes.back().second); // not a sleep
    EXPECT_EQ(b.phase(), "short");
    EXPECT_EQ(b.e().session, 2);
    ASSERT_EQ(b.out.journal.size(), 1u);
    EXPECT_EQ(b.out.journal[0].type, "work");
    b.timers.advance(1.5);
    ASSERT_EQ(b.out.journal.size(), 2u);
    EXPECT_EQ(b.out.journal[1].type, "short");
    EXPECT_NEAR(b.out.journal[1].debut, debut + 13, 0.01);
    EXPECT_NEAR(b.out.journal[1].fin - b.out.journal[1].debut, 3, 0.01);
}

TEST(Moteur, DurationsBelowASecondCountAsOne) {
    for (double duree : {0.0, -5.0, 0.4}) {
        Banc b;
        b.durees(duree, duree, 100000);
        EXPECT_EQ(b.e().total, 1.0) << duree;
        EXPECT_EQ(b.reglages.get(CLE_WORK), duree); // the settings keep what was written
        b.m.toggle();
        b.timers.sleep(5); // a stall: the first tick comes 4 s late
        b.timers.advance(10);
        // The work phase that stalled is the only record long enough to be written.
        EXPECT_LE(b.out.journal.size(), 1u) << duree;
        EXPECT_LE(b.out.alertes.size(), 12u) << duree;
        EXPECT_TRUE(b.e().running);
    }
}

/*
 * Drives the office-day timer through a simulated 10 June 2025 and checks what it shows, journals
 * and announces. Each test builds a Bureau, where a fake clock and fake timers feed a Moteur and a
 * JourneeBureau that write into the same recording outputs. While the day is followed, the
 * engine's own tick moves it on; while stopped, a one-second watch refreshes the countdown. Tests
 * therefore move time first, then read the outputs. Many boundaries are checked half a second late
 * so that the callback due there has run.
 */
#include "core/alertes.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/mode_bureau.h"
#include "support/fakes.h"
#include "support/sorties.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// The recording roles, plus the mode each record is closed under.
struct SortiesBureau : RolesEnregistres {
    SortiesBureau(const Clock& c, const Reglages& r) : RolesEnregistres(c), reglages(r) {}
    const Reglages& reglages;
    std::vector<bool> modes;
    void log_phase(bool terminee, bool sautee) override {
        // The base class can decline to write a record, for instance one closed within 2 s, so a
        // mode is added only when the journal grew. This keeps modes aligned with the journal.
        std::size_t avant = journal.size();
        RolesEnregistres::log_phase(terminee, sautee);
        if (journal.size() > avant) modes.push_back(reglages.get(CLE_BUREAU));
    }
};

// Hours may run past 23 to reach the following day: a(32, 30) is 24 h + 8 h 30, so 08:30 on 11
// June.
double a(int h, int m, double s = 0) {
    return depuis_local(2025, 6, 10, h, m, s);
}
std::string hm(double t) {
    return format_local(t, "%H:%M");
}

// Office mode on, the default day, stopped at the given time with the one-second watch going.
struct Bureau {
    // Members are built in declaration order and depend on the ones above them: the timers on the
    // clock, the engine on the timers and outputs, the office day on the engine. Keep this order.
    Reglages reglages;
    FakeClock clock;
    FakeTimers timers{clock};
    SortiesBureau out{clock, reglages};
    Moteur m{reglages, clock, timers, out.roles()};
    JourneeBureau b{reglages, clock, m, out.roles()};
    int sauvegardes = 0; // settings changes heard, each one saved by the program

    Bureau(int h, int mi, bool actif = true) {
        // Written before the listener is attached, so the set-up itself does not count in
        // sauvegardes.
        reglages.set(CLE_BUREAU, actif);
        reglages.ecouter([this](const std::string&) { ++sauvegardes; });
        // The time and the office day must be in place before reset, which draws the first screen
        // from them.
        clock.wall = a(h, mi);
        m.set_bureau(&b);
        m.reset();
        veille();
    }
    // Each one-shot timer arms the next, so the watch keeps a timer of its own going. That is why
    // these tests ask tick_arme() about the engine instead of counting armed timers. The callback
    // captures this, so a Bureau must stay where it was built.
    void veille() {
        timers.arm(1000, [this] {
            b.suivre_plan_a_larret();
            veille();
        });
    }
    // What the last alert says, as the application words it.
    std::string annonce() const {
        // Needs at least one recorded alert, since back() on an empty vector is undefined. The
        // wording also uses the engine's present state, so call it before moving time on.
        auto [finie, rattrapage] = out.alertes.back();
        EtatMoteur e = m.etat();
        return textes_alerte(e.finished, m.bureau_actif(), finie, id_phase(e.phase), rattrapage)
            .notification;
    }
    // Runs the event loop up to a local time of the day.
    void jusqua(int h, int mi, double s = 0) { timers.advance(a(h, mi, s) - clock.wall); }
};

} // namespace

// Followed from 08:30, the plan counts down to 09:00, then changes block at the planned times. The
// wait ends with an alert of its own but leaves no journal entry.
TEST(ModeBureau, WaitsForTheDayThenFollowsIt) {
    Bureau t(8, 30);
    EXPECT_EQ(t.out.phase, "Avant le debut");
    EXPECT_EQ(t.out.cycle, "Debut a 09:00");
    EXPECT_EQ(t.out.titre, "30:00 Veltora - Avant le debut");
    EXPECT_EQ(t.out.libelle, "Suivre");
    EXPECT_EQ(t.out.note, "Le plan suit l'heure réelle, meme après une veille");
    EXPECT_FALSE(t.m.tick_arme());
    t.jusqua(8, 30, 1);
    EXPECT_EQ(t.out.titre, "29:59 Veltora - Avant le debut");

    t.m.toggle();
    EXPECT_TRUE(t.m.etat().running);
    EXPECT_EQ(t.b.bloc_suivi(), -1);
    EXPECT_EQ(t.out.libelle, "Pause");
    EXPECT_TRUE(t.out.eveille);
    EXPECT_FALSE(t.out.ouvert); // no record while waiting
    t.jusqua(8, 59, 59.5);
    EXPECT_TRUE(t.out.alertes.empty());
    t.jusqua(9, 0, 0.5);
    ASSERT_EQ(t.out.alertes.size(), 1u);
    EXPECT_EQ(t.out.alertes[0], std::make_pair(std::string("attente"), false));
    EXPECT_EQ(t.annonce(), "La journée commence, au travail.");
    EXPECT_EQ(t.out.phase, "Travail");
    EXPECT_EQ(t.out.cycle, "Bloc 1 / 6 - fin a 10:10");
    ASSERT_TRUE(t.out.ouvert);
    EXPECT_EQ(t.out.ouvert->first, "work");
    EXPECT_TRUE(t.out.journal.empty());

    // Every boundary: the block closes as completed, the next one opens, one alert.
    t.jusqua(10, 10, 0.5);
    EXPECT_EQ(t.out.cycle, "Reprise a 10:25");
    ASSERT_EQ(t.out.journal.size(), 1u);
    EXPECT_EQ(hm(t.out.journal[0].debut), "09:00");
    EXPECT_TRUE(t.out.journal[0].terminee);
    EXPECT_EQ(t.out.alertes.back(), std::make_pair(std::string("work"), false));
    t.jusqua(10, 25, 0.5);
    EXPECT_EQ(t.out.alertes.back(), std::make_pair(std::string("short"), false));
    EXPECT_EQ(t.out.cycle, "Bloc 2 / 6 - fin a 11:35");
    // skip leaves the plan alone
    t.m.skip();
    EXPECT_EQ(t.out.cycle, "Bloc 2 / 6 - fin a 11:35");
    EXPECT_EQ(t.out.journal.size(), 2u);
}

// While stopped, the watch still moves the display from block to block, but with no alert, journal
// entry or open record.
TEST(ModeBureau, StoppedCountdownFollowsTheClockQuietly) {
    Bureau t(10, 0);
    EXPECT_EQ(t.out.cycle, "Bloc 1 / 6 - fin a 10:10");
    // This is the time left before 10:10, in minutes and seconds, not the time of day.
    EXPECT_EQ(t.out.horloge, "10:00");
    int couleurs = t.out.recolorations;
    t.jusqua(10, 0, 1);
    EXPECT_EQ(t.out.horloge, "09:59");
    t.jusqua(10, 0, 2);
    EXPECT_EQ(t.out.horloge, "09:58");
    t.jusqua(10, 10, 0.5);
    EXPECT_EQ(t.out.cycle, "Reprise a 10:25");
    EXPECT_EQ(t.out.phase, "Pause");
    EXPECT_EQ(t.out.recolorations, couleurs + 1); // the break's colour
    // Further watch rounds within the same break must not recolour: the colour follows a change of
    // phase, not each refresh.
    t.jusqua(10, 12);
    EXPECT_EQ(t.out.recolorations, couleurs + 1);
    EXPECT_TRUE(t.out.alertes.empty());
    EXPECT_TRUE(t.out.journal.empty());
    EXPECT_FALSE(t.out.ouvert);
    EXPECT_FALSE(t.m.tick_arme());
}

// Suspending at 09:40 holds the countdown at the 30 minutes left before 10:10. The plan itself
// does not shift, so following again at 10:20 lands in the break the clock has reached.
TEST(ModeBureau, SuspensionFreezesAndFollowingAgainJumpsToTheClock) {
    Bureau t(9, 30);
    t.m.toggle();
    t.jusqua(9, 40);
    t.m.toggle(); // suspend
    EXPECT_TRUE(t.b.suspendu());
    EXPECT_EQ(t.out.libelle, "Suivre");
    EXPECT_FALSE(t.out.eveille);
    EXPECT_EQ(t.out.horloge, "30:00");
    EXPECT_TRUE(t.out.ouvert); // still open
    t.jusqua(10, 20);
    EXPECT_EQ(t.out.horloge, "30:00");
    EXPECT_EQ(t.out.cycle, "Bloc 1 / 6 - fin a 10:10");
    EXPECT_TRUE(t.out.alertes.empty());

    int couleurs = t.out.recolorations;
    t.m.toggle(); // follow again: now in the 10:10 break
    EXPECT_EQ(t.out.cycle, "Reprise a 10:25");
    EXPECT_EQ(t.out.horloge, "05:00");
    EXPECT_EQ(t.out.recolorations, couleurs + 1);
    ASSERT_TRUE(t.out.ouvert);
    EXPECT_EQ(t.out.ouvert->first, "short");
    // The new record starts when following resumed, at 10:20, and not at the break's planned
    // 10:10.
    EXPECT_EQ(t.out.ouvert->second, a(10, 20));
    EXPECT_TRUE(t.out.journal.empty());
    EXPECT_TRUE(t.out.alertes.empty());
}

// A wake-up closes one record and raises one alert, however many boundaries went by: here 11:35,
// 11:50, 13:00 and 13:45 all pass during the sleep.
TEST(ModeBureau, SleepClosesOnlyTheOpenBlockAndAlertsOnce) {
    Bureau t(10, 20);
    t.m.toggle();
    t.jusqua(11, 0);
    ASSERT_EQ(t.out.journal.size(), 1u); // the 10:10 break
    std::size_t alertes = t.out.alertes.size();
    t.timers.sleep(a(14, 0) - t.clock.wall);
    t.timers.advance(0.001);
    ASSERT_EQ(t.out.journal.size(), 2u);
    const Journalise& bloc = t.out.journal[1];
    EXPECT_EQ(bloc.type, "work");
    EXPECT_EQ(hm(bloc.debut), "10:25");
    // 10:25 to 14:00 is 3 h 35 min, or 12900 s: the record runs to the wake-up, not to the block's
    // planned end at 11:35.
    EXPECT_NEAR(bloc.fin - bloc.debut, 3 * 3600 + 35 * 60, 1.0); // wall-clock, sleep included
    EXPECT_TRUE(bloc.terminee);
    ASSERT_EQ(t.out.alertes.size(), alertes + 1);
    // Lunch comes just before the 13:45 block, and its end is reported under the same "short" name
    // as a break. The true flag marks the catch-up after a sleep.
    EXPECT_EQ(t.out.alertes.back(), std::make_pair(std::string("short"), true));
    EXPECT_EQ(t.annonce(), "Reveil : Fin de la pause, on repart au travail.");
    EXPECT_EQ(t.out.cycle, "Bloc 4 / 6 - fin a 14:55");
    EXPECT_EQ(t.out.ouvert->first, "work");
    t.jusqua(14, 5);
    EXPECT_EQ(t.out.alertes.size(), alertes + 1);
    EXPECT_EQ(t.out.journal.size(), 2u);
}

TEST(ModeBureau, EndOfTheDay) {
    {
        // Following into the end: the last block closes, the end screen, the summary, one alert.
        Bureau t(17, 40);
        t.m.toggle();
        t.jusqua(17, 45, 0.5);
        EXPECT_TRUE(t.m.etat().finished);
        EXPECT_FALSE(t.m.etat().running);
        EXPECT_EQ(t.out.phase, "Journée terminée");
        EXPECT_EQ(t.out.cycle, "A demain");
        EXPECT_EQ(t.out.titre, "Veltora - termine");
        EXPECT_EQ(t.out.bilans, 1);
        ASSERT_EQ(t.out.journal.size(), 1u);
        EXPECT_TRUE(t.out.journal[0].terminee);
        EXPECT_EQ(t.out.alertes, (std::vector<std::pair<std::string, bool>>{{"work", false}}));
        EXPECT_EQ(t.annonce(), "Journée terminée, a demain.");
        EXPECT_FALSE(t.m.tick_arme());
        // a toggle on the end screen only resets
        t.m.toggle();
        EXPECT_TRUE(t.m.etat().finished);
        EXPECT_FALSE(t.m.etat().running);
    }
    {
        // Stopped past the day: starting does nothing at all, a reset shows the end screen.
        Bureau t(17, 40);
        // The watch has not run since 17:40, so the title still belongs to that time. The
        // comparison below shows that toggle left it alone.
        t.timers.sleep(a(18, 0) - t.clock.wall);
        std::string titre = t.out.titre;
        t.m.toggle();
        EXPECT_FALSE(t.m.etat().running);
        EXPECT_FALSE(t.out.ouvert);
        EXPECT_EQ(t.out.titre, titre);
        t.m.reset();
        EXPECT_TRUE(t.m.etat().finished);
        EXPECT_EQ(t.out.phase, "Journée terminée");
        EXPECT_EQ(t.out.cycle, "A demain");
        EXPECT_TRUE(t.out.alertes.empty());
        // the next morning, a toggle resets onto the new day without starting it
        t.timers.sleep(a(32, 30) - t.clock.wall);
        t.m.toggle();
        EXPECT_FALSE(t.m.etat().finished);
        EXPECT_FALSE(t.m.etat().running);
        EXPECT_EQ(t.out.phase, "Avant le debut");
    }
}

// A departure at 08:00 with the arrival at 09:00 yields no plan. The watch and toggle then change
// nothing, while reset falls back on the end screen.
TEST(ModeBureau, NoPlanIsNoFailure) {
    Bureau t(10, 0);
    t.reglages.set(CLE_BUREAU_FIN, std::string("08:00"));
    t.jusqua(10, 0, 3);
    EXPECT_EQ(t.out.horloge, "10:00"); // the last value stays
    t.m.toggle();
    EXPECT_FALSE(t.m.etat().running);
    t.m.reset();
    EXPECT_TRUE(t.m.etat().finished);
    EXPECT_EQ(t.out.cycle, "A demain");
}

TEST(ModeBureau, FieldChecks) {
    struct Cas {
        const char* cle;
        const char* texte;
        bool accepte;
        Json valeur; // stored value when accepted
    };
    // The cases pin 1 to 24 sessions, breaks from 60 to 14400 s, and a lunch of 0 or of five
    // minutes and up, with four minutes refused. A bare number means minutes, so "5" is stored as
    // 300. Times of day stay as typed apart from outer spaces: " 9h " becomes "9h". The keys
    // bureau and work are refused even with a plausible value.
    const Cas cas[] = {
        {"bureau_sessions", "2", true, 2},
        {"bureau_sessions", " 12 ", true, 12},
        {"bureau_sessions", "24", true, 24},
        {"bureau_sessions", "25", false, {}},
        {"bureau_sessions", "0", false, {}},
        {"bureau_sessions", "", false, {}},
        {"bureau_sessions", "6.5", false, {}},
        {"bureau_pause_duree", "1", true, 60},
        {"bureau_pause_duree", "00:15:00", true, 900},
        {"bureau_pause_duree", "4:00:00", true, 14400},
        {"bureau_pause_duree", "4:00:01", false, {}},
        {"bureau_pause_duree", "0:59", false, {}},
        {"bureau_pause_duree", "", false, {}},
        {"bureau_dej_duree", "0", true, 0},
        {"bureau_dej_duree", "00:45:00", true, 2700},
        {"bureau_dej_duree", "5", true, 300},
        {"bureau_dej_duree", "00:04:00", false, {}},
        {"bureau_dej_duree", "241", false, {}},
        {"bureau_debut", " 9h ", true, "9h"},
        {"bureau_fin", "17:30", true, "17:30"},
        {"bureau_dej_debut", "12h15", true, "12h15"},
        {"bureau_debut", "9h6", true, "9h6"},
        {"bureau_debut", "25", false, {}},
        {"bureau_fin", "17:", true, "17:"},
        {"bureau_fin", "17:3 0", true, "17:3 0"},
        {"bureau", "1", false, {}},
        {"work", "25", false, {}},
    };
    for (const auto& c : cas) {
        Bureau t(10, 0);
        Json avant = t.reglages.json();
        EXPECT_EQ(t.b.on_bureau_changed(c.cle, c.texte), c.accepte) << c.cle << " " << c.texte;
        if (c.accepte) {
            EXPECT_EQ(t.reglages.json().at(c.cle), c.valeur) << c.cle << " " << c.texte;
            EXPECT_EQ(t.sauvegardes, 1);
        } else {
            EXPECT_EQ(t.reglages.json(), avant) << c.cle << " " << c.texte;
            EXPECT_EQ(t.sauvegardes, 0);
        }
    }
}

// Time never moves in this test, so each change on the screen comes from the edit itself and not
// from a watch round.
TEST(ModeBureau, TypingReplansAtOnceWhileStopped) {
    Bureau t(8, 30);
    // "25" typed key by key: "2" passes on the way, "25" does not.
    EXPECT_TRUE(t.b.on_bureau_changed("bureau_sessions", "2"));
    EXPECT_FALSE(t.b.on_bureau_changed("bureau_sessions", "25"));
    EXPECT_EQ(t.reglages.get(CLE_BUREAU_SESSIONS), 2);
    EXPECT_EQ(t.m.etat().sessions_total, 2);

    EXPECT_TRUE(t.b.on_bureau_changed("bureau_debut", "9h"));
    // The start is shown as typed, so "9h" replaces the default's "09:00".
    EXPECT_EQ(t.out.cycle, "Debut a 9h");

    EXPECT_TRUE(t.b.on_bureau_changed("bureau_dej_duree", "0"));
    auto plan = plan_bureau(t.reglages.json(), t.clock.now());
    ASSERT_TRUE(plan);
    for (const auto& bloc : *plan)
        EXPECT_NE(bloc.phase, "dej");
    EXPECT_FALSE(t.b.on_bureau_changed("bureau_dej_duree", "00:04:00"));
    EXPECT_EQ(t.reglages.get(CLE_BUREAU_DEJ_DUREE), 0);

    // A departure before the arrival is stored but makes no day: the screen stays as it was.
    EXPECT_TRUE(t.b.on_bureau_changed("bureau_fin", "8"));
    EXPECT_FALSE(t.m.etat().finished);
    EXPECT_EQ(t.out.cycle, "Debut a 9h");
}

// The new setting is stored before the open record is closed. SortiesBureau reads it during that
// closing, so each record carries the mode being entered: true, then false.
TEST(ModeBureau, SwitchingTheModeClosesThePhaseUnderTheNewMode) {
    Bureau t(10, 0, false);
    EXPECT_EQ(t.out.cycle, "Session 1 / 4");
    t.m.toggle();
    t.timers.advance(60);
    t.b.changer_mode(true);
    EXPECT_EQ(t.sauvegardes, 1);
    ASSERT_EQ(t.out.journal.size(), 1u);
    EXPECT_FALSE(t.out.journal[0].terminee);
    EXPECT_EQ(t.out.modes, std::vector<bool>{true});
    EXPECT_FALSE(t.m.etat().running);
    EXPECT_EQ(t.out.libelle, "Suivre");
    EXPECT_EQ(t.out.cycle, "Bloc 1 / 6 - fin a 10:10");
    EXPECT_EQ(t.out.horloge, "09:00");

    t.m.toggle();
    t.timers.advance(60);
    t.m.toggle(); // suspended with an open record
    t.b.quitter_mode_bureau();
    EXPECT_FALSE(t.reglages.get(CLE_BUREAU));
    EXPECT_EQ(t.sauvegardes, 2);
    ASSERT_EQ(t.out.journal.size(), 2u);
    EXPECT_EQ(t.out.modes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t.b.suspendu() || t.m.etat().running);
    EXPECT_EQ(t.out.libelle, "Demarrer");
    EXPECT_EQ(t.out.phase, "Travail");
    EXPECT_EQ(t.out.cycle, "Session 1 / 4");
    EXPECT_EQ(t.out.titre, "Veltora");
    // the watch leaves the free timer alone
    t.timers.advance(5);
    EXPECT_EQ(t.out.horloge, "25:00");
}

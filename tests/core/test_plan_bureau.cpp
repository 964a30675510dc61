/*
 * Checks how the settings of an office day become a list of dated blocks, or no plan at all. The
 * tests lay changes over DEFAULTS(), ask plan_bureau for the day holding a given moment, and
 * compare the blocks as text or in seconds. Expected times are local, and the clock-change test
 * needs a time zone that changes on 30 March and 26 October 2025.
 */
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/plan_bureau.h"

#include <gtest/gtest.h>

using namespace veltora;

namespace {

// "work 09:00-10:10, short 10:10-10:25, ..." in local time.
std::string decrit(const PlanBureau& plan) {
    // Only hours and minutes are printed, so a stray second would not show; tests that need exact
    // lengths compare debut and fin directly.
    std::string s;
    for (const auto& b : plan) {
        if (!s.empty()) s += ", ";
        s += b.phase + " " + format_local(b.debut, "%H:%M") + "-" + format_local(b.fin, "%H:%M");
    }
    return s;
}

Json reglages(const Json& changes) {
    Json cfg = DEFAULTS();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        cfg[it.key()] = it.value();
    return cfg;
}

const double MIDI = depuis_local(2025, 6, 10, 12, 0);

// The 510 minutes from 09:00 to 17:30 lose 45 for lunch and 60 for four breaks. The remaining 405
// over six sessions give 67.5, rounded to 70, so the day ends at 17:45.
const char* JOURNEE_TYPE =
    "work 09:00-10:10, short 10:10-10:25, work 10:25-11:35, short 11:35-11:50, "
    "work 11:50-13:00, dej 13:00-13:45, work 13:45-14:55, short 14:55-15:10, "
    "work 15:10-16:20, short 16:20-16:35, work 16:35-17:45";

} // namespace

TEST(PlanBureau, DefaultDay) {
    auto plan = plan_bureau(DEFAULTS(), MIDI);
    ASSERT_TRUE(plan);
    EXPECT_EQ(decrit(*plan), JOURNEE_TYPE);
    EXPECT_EQ(plan->front().debut, depuis_local(2025, 6, 10, 9, 0));
    for (std::size_t i = 1; i < plan->size(); ++i)
        EXPECT_EQ((*plan)[i].debut, (*plan)[i - 1].fin);
    // Any time of the day gives the same day.
    EXPECT_EQ(decrit(*plan_bureau(DEFAULTS(), depuis_local(2025, 6, 10, 0, 0))), JOURNEE_TYPE);
    EXPECT_EQ(decrit(*plan_bureau(DEFAULTS(), depuis_local(2025, 6, 10, 23, 59, 59.5))),
              JOURNEE_TYPE);
}

TEST(PlanBureau, Shapes) {
    struct Cas {
        const char* nom;
        Json changes;
        double bloc;     // work block length, s
        const char* dej; // lunch block, or "" for none
        const char* fin; // end of the day
        int courtes;
    };
    // Rounding the blocks can move the end of the day either way. In the 10:03 case, 3600 s less
    // three 60 s breaks is 3420, a quarter of that is 855, rounded to 900, and 4 x 900 + 180 s
    // ends at 10:03. Lunch replaces the break at the nearest block end: in the tie case, 10:00 and
    // 11:10 are both 35 minutes from 10:35. A lunch outside the day, at either edge of it or under
    // a minute is dropped, and a short break takes its gap.
    const Cas cas[] = {
        {"lunch before arrival", {{"bureau_dej_debut", "08:00"}}, 4200, "", "17:15", 5},
        {"lunch at arrival", {{"bureau_dej_debut", "09:00"}}, 4200, "", "17:15", 5},
        {"lunch at departure", {{"bureau_dej_debut", "17:30"}}, 4200, "", "17:15", 5},
        {"lunch of 59 s", {{"bureau_dej_duree", 59}}, 4200, "", "17:15", 5},
        {"unreadable lunch time", {{"bureau_dej_debut", "midi"}}, 4200, "", "17:15", 5},
        {"one session", {{"bureau_sessions", 1}}, 30600, "", "17:30", 0},
        {"24 sessions", {{"bureau_sessions", 24}}, 360, "dej 12:57-13:42", "17:39", 22},
        {"tie goes to the earlier boundary",
         {{"bureau_fin", "12:20"},
          {"bureau_sessions", 3},
          {"bureau_pause_duree", 600},
          {"bureau_dej_debut", "10:35"},
          {"bureau_dej_duree", 600}},
         3600,
         "dej 10:00-10:10",
         "12:20",
         1},
        {"855 s rounds to 900 s, the day ends at 10:03",
         {{"bureau_fin", "10:00"}, {"bureau_sessions", 4}, {"bureau_pause_duree", 60}},
         900,
         "",
         "10:03",
         3},
        {"arrival typed as 9h", {{"bureau_debut", "9h"}}, 4200, "dej 13:00-13:45", "17:45", 4},
        {"sessions read as int() does",
         {{"bureau_sessions", 6.9}},
         4200,
         "dej 13:00-13:45",
         "17:45",
         4},
    };
    for (const auto& c : cas) {
        auto plan = plan_bureau(reglages(c.changes), MIDI);
        ASSERT_TRUE(plan) << c.nom;
        std::string dej;
        int courtes = 0;
        for (const auto& b : *plan) {
            if (b.phase == "work") {
                EXPECT_EQ(b.fin - b.debut, c.bloc) << c.nom;
            }
            if (b.phase == "dej") dej = decrit({b});
            // There is one gap fewer than sessions, and lunch takes one of them: 24 sessions leave
            // 22 short breaks.
            courtes += b.phase == "short";
        }
        EXPECT_EQ(format_local(plan->front().debut, "%H:%M"), "09:00") << c.nom;
        EXPECT_EQ(plan->back().phase, "work") << c.nom;
        EXPECT_EQ(dej, c.dej) << c.nom;
        EXPECT_EQ(format_local(plan->back().fin, "%H:%M"), c.fin) << c.nom;
        EXPECT_EQ(courtes, c.courtes) << c.nom;
    }
    // No lunch at all and a lunch outside the day are the same day.
    EXPECT_EQ(decrit(*plan_bureau(reglages({{"bureau_dej_duree", 0}}), MIDI)),
              decrit(*plan_bureau(reglages({{"bureau_dej_debut", "08:00"}}), MIDI)));
}

TEST(PlanBureau, NoDay) {
    // An unusable setting gives an empty result, not a partial day. With 24 sessions between 09:00
    // and 11:00, 22 breaks of 15 minutes alone take 330 of the 120 minutes available.
    const std::pair<const char*, Json> cas[] = {
        {"unreadable arrival", {{"bureau_debut", "neuf heures"}}},
        {"empty departure", {{"bureau_fin", ""}}},
        {"departure at arrival", {{"bureau_fin", "9h"}}},
        {"departure before arrival", {{"bureau_fin", "08:59"}}},
        {"no session", {{"bureau_sessions", 0}}},
        {"25 sessions", {{"bureau_sessions", 25}}},
        {"sessions not a number", {{"bureau_sessions", "six"}}},
        {"break under a minute", {{"bureau_pause_duree", 59}}},
        {"24 sessions in two hours", {{"bureau_sessions", 24}, {"bureau_fin", "11:00"}}},
        {"breaks eat the day", {{"bureau_pause_duree", 100000000000LL}}},
        {"arrival not a text", {{"bureau_debut", 9}}},
    };
    for (const auto& [nom, changes] : cas)
        EXPECT_FALSE(plan_bureau(reglages(changes), MIDI)) << nom;
}

// On the two clock-change days the blocks keep their wall-clock times and their real lengths.
TEST(PlanBureau, ClockChangeDays) {
    for (int mois : {3, 10}) {
        int jour = mois == 3 ? 30 : 26;
        // 00:30 comes before the night's clock change and the other hours after it; the plan must
        // be the same from either side.
        for (int h : {0, 4, 12, 23}) {
            double t = depuis_local(2025, mois, jour, h, 30);
            auto plan = plan_bureau(DEFAULTS(), t);
            ASSERT_TRUE(plan);
            EXPECT_EQ(decrit(*plan), JOURNEE_TYPE) << mois << " " << h;
            EXPECT_EQ(plan->front().fin - plan->front().debut, 4200);
            EXPECT_EQ(plan->back().fin - plan->front().debut, 8 * 3600 + 45 * 60);
            EXPECT_EQ(en_local(plan->front().debut).jour, jour);
        }
    }
    // The clock moved overnight: 09:00 comes 8 real hours after that midnight in spring, 10 in
    // autumn.
    for (auto [mois, jour, heures] : {std::tuple{3, 30, 8}, std::tuple{10, 26, 10}}) {
        double midi = depuis_local(2025, mois, jour, 12, 0);
        // In spring the night loses an hour, so 09:00 comes 28800 s after midnight; adding nine
        // fixed hours to midnight would give 10:00.
        EXPECT_EQ(plan_bureau(DEFAULTS(), midi)->front().debut - minuit_local(midi), heures * 3600);
    }
}

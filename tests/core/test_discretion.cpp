/*
 * Checks what happens when a phase ends while a call or a full-screen window is in front.
 * issue_fin decides from one situation; DettePause adds the memory of when a break was first put
 * off and feeds that age into the same kind of decision. Times are plain seconds passed in, so an
 * hour goes by without waiting.
 */
#include "core/discretion.h"

#include <gtest/gtest.h>

using namespace veltora;

namespace {
// Both flags are false: nothing is in front. The first flag is the call, the second the full
// screen.
constexpr Devant LIBRE{};
constexpr Devant APPEL{true, false};
constexpr Devant PLEIN_ECRAN{false, true};
} // namespace

TEST(Discretion, WhatAPhaseChangeMayDo) {
    struct Cas {
        const char* nom;
        SituationFin s;
        Issue attendue;
    };
    // The other fields keep their defaults, so the rows below also rely on discret and
    // silence_appel starting out true.
    auto fin = [](Devant d, bool pause_suit) {
        SituationFin s;
        s.devant = d;
        s.pause_suit = pause_suit;
        return s;
    };
    // The situation is taken by value, so a row changes its own copy.
    auto avec = [](SituationFin s, auto&& f) {
        f(s);
        return s;
    };
    // Only a break that follows can be put off; at the end of the series there is none, so the
    // result is discrete. With discret off, silence_appel alone still mutes a call.
    const Cas cas[] = {
        {"free", fin(LIBRE, true), Issue::normale},
        {"a call at the end of work", fin(APPEL, true), Issue::reportee},
        {"full screen at the end of work", fin(PLEIN_ECRAN, true), Issue::reportee},
        {"the end of the series in a call", fin(APPEL, false), Issue::discrete},
        {"owed for 59 minutes", avec(fin(APPEL, true), [](auto& s) { s.due_depuis = 3599; }),
         Issue::reportee},
        // after an hour the break comes whatever is in front; only speech stays out of a call
        {"owed for an hour, a call", avec(fin(APPEL, true), [](auto& s) { s.due_depuis = 3600; }),
         Issue::muette},
        {"owed for an hour, full screen",
         avec(fin(PLEIN_ECRAN, true), [](auto& s) { s.due_depuis = 3600; }), Issue::normale},
        {"office mode", avec(fin(APPEL, true), [](auto& s) { s.bureau = true; }), Issue::discrete},
        {"just woken", avec(fin(APPEL, true), [](auto& s) { s.rattrapage = true; }),
         Issue::discrete},
        {"setting off, a call", avec(fin(APPEL, true), [](auto& s) { s.discret = false; }),
         Issue::muette},
        {"setting off, full screen",
         avec(fin(PLEIN_ECRAN, true), [](auto& s) { s.discret = false; }), Issue::normale},
        {"both off, a call",
         avec(fin(APPEL, true),
              [](auto& s) {
                  s.discret = false;
                  s.silence_appel = false;
              }),
         Issue::normale},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(issue_fin(c.s), c.attendue) << c.nom;
}

TEST(Discretion, TheDebtCountsFromTheFirstPostponementUntilTheBreakComes) {
    DettePause dette;
    SituationFin s;
    s.devant = APPEL;
    s.pause_suit = true;
    // The second argument says whether the engine still holds the owed break. False starts the
    // count at this time; true continues it, so 3300 s is still postponed and 3600 s is not.
    EXPECT_EQ(dette.fin_de_phase(s, false, 1000), Issue::reportee);
    EXPECT_EQ(dette.fin_de_phase(s, true, 1000 + 3300), Issue::reportee);
    EXPECT_EQ(dette.fin_de_phase(s, true, 1000 + 3600), Issue::muette);
    // The break came; a new call pushes the next one back afresh.
    EXPECT_EQ(dette.fin_de_phase(s, false, 9000), Issue::reportee);
    // A debt the engine no longer holds (a reset) starts again from zero.
    EXPECT_EQ(dette.fin_de_phase(s, false, 9000 + 4000), Issue::reportee);
    // The count restarted at 13000, so the debt is 300 s old. Counted from 9000 it would be 4300
    // s, past the hour, and the break would come.
    EXPECT_EQ(dette.fin_de_phase(s, true, 9000 + 4000 + 300), Issue::reportee);
}

TEST(Discretion, TheOwedBreakStartsOnceNothingBusyIsInFront) {
    // The arguments are the setting, what is in front, and whether a break is owed.
    EXPECT_TRUE(DettePause::liberer(true, LIBRE, true));
    EXPECT_FALSE(DettePause::liberer(true, APPEL, true));
    EXPECT_FALSE(DettePause::liberer(true, PLEIN_ECRAN, true));
    EXPECT_FALSE(DettePause::liberer(true, LIBRE, false)); // nothing owed
    EXPECT_TRUE(DettePause::liberer(false, APPEL, true));  // the switch turned off meanwhile
}

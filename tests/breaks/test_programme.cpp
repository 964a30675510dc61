/*
 * Checks how a programme's day follows from two settings, its id and its start date, and from the
 * local time of the call. The tests plant those settings through the bench, or let
 * basculer_programme write them, then ask for the day, the main break or the card at chosen
 * instants. Three situations matter: no programme, a day in progress, and a finished programme,
 * which is still found but has no day. Programmes and breaks are compared by address, so results
 * must point into the bench's catalogue.
 */
#include "breaks/programme.h"
#include "core/config.h"
#include "core/heure_locale.h"

#include <gtest/gtest.h>

using namespace veltora;

namespace {

// The seven days name p1 to p7 as main breaks while the catalogue holds p1 to p6, so day 7 leads
// to a break that cannot be found.
struct Banc {
    Catalogue cat;
    Json cfg = DEFAULTS();
    Banc() {
        Programme p;
        p.id = "sept";
        p.title = "7 jours pour mieux faire des pauses";
        for (int i = 1; i <= 7; ++i) {
            JourProgramme j;
            j.day = i;
            j.theme = "theme " + std::to_string(i);
            j.phrase = "phrase " + std::to_string(i);
            j.mini_exercice = "mini " + std::to_string(i);
            j.pause_principale = "p" + std::to_string(i);
            p.days.push_back(j);
        }
        cat.programmes = {p};
        for (int i = 1; i <= 6; ++i) { // no break for day 7
            Pause b;
            b.id = "p" + std::to_string(i);
            cat.pauses.push_back(b);
        }
    }
    // Writes the date as given, unchecked, so that tests can also plant unreadable ones.
    void demarre(const char* date) {
        cfg["programme_id"] = "sept";
        cfg["programme_debut"] = date;
    }
    // 1-based day shown, 0 when not running or over
    long long jour(double t) const {
        // Folds two cases into 0. To tell a finished programme from an absent one, look at the
        // programme pointer of jour_programme itself.
        auto jc = jour_programme(cfg, cat.programmes, t);
        return jc.jour ? jc.jour->day : 0;
    }
};

} // namespace

// Days must be counted on the calendar, not in blocks of 24 hours. From 28 March, midnight on 1
// April is only 95 hours away: 95 / 24 rounds down to 3, which would show day 4 instead of 5.
TEST(Programme, OneDayPerCalendarDayAcrossBothDaylightChanges) {
    // Paris moves to summer time on 31 March 2024 and back on 27 October 2024.
    for (auto [a, m, j] : {std::tuple{2024, 3, 28}, std::tuple{2024, 10, 24}}) {
        Banc b;
        char debut[16];
        // The zero padding matters: "2024-5-14" is among the dates refused below.
        std::snprintf(debut, sizeof debut, "%04d-%02d-%02d", a, m, j);
        b.demarre(debut);
        for (int n = 0; n < 7; ++n)
            for (auto [h, mi, s] : {std::tuple{0, 0, 0}, std::tuple{0, 30, 0}, std::tuple{12, 0, 0},
                                    std::tuple{23, 59, 59}}) {
                // The day may run past the month's end: 28 March + 6 is passed as 34 March and
                // must come out as 3 April.
                double t = depuis_local(a, m, j + n, h, mi, s);
                EXPECT_EQ(b.jour(t), n + 1) << debut << " +" << n << " " << h << ":" << mi;
            }
        double lendemain = depuis_local(a, m, j + 7, 0, 0, 1);
        auto jc = jour_programme(b.cfg, b.cat.programmes, lendemain);
        EXPECT_EQ(jc.programme, &b.cat.programmes[0]);
        EXPECT_EQ(jc.jour, nullptr);
        EXPECT_EQ(b.jour(depuis_local(a, m, j - 1, 23, 59, 59)), 0); // the start is in the future
    }
}

TEST(Programme, WhatCountsAsNoProgramme) {
    Banc b;
    double t = depuis_local(2024, 5, 14, 10, 0, 0);
    // In order: empty, wrong layout, no zero padding, a day February lacks even in a leap year,
    // and a word.
    const char* debuts[] = {"", "14/05/2024", "2024-5-14", "2024-02-30", "demain"};
    for (const char* debut : debuts) {
        b.demarre(debut);
        EXPECT_EQ(jour_programme(b.cfg, b.cat.programmes, t).programme, nullptr) << debut;
    }
    // The date is valid from here on, so only the id can explain the refusals.
    b.demarre("2024-05-14");
    b.cfg["programme_id"] = "ancien"; // the content changed
    EXPECT_EQ(programme_actif(b.cfg, b.cat.programmes), nullptr);
    // A setting of the wrong JSON type must count as no programme rather than throw.
    b.cfg["programme_id"] = 3;
    EXPECT_EQ(programme_actif(b.cfg, b.cat.programmes), nullptr);
    // a programme without id never runs, even with the setting empty
    b.cat.programmes[0].id.reset();
    b.cfg["programme_id"] = "";
    EXPECT_EQ(programme_actif(b.cfg, b.cat.programmes), nullptr);
}

TEST(Programme, MainBreakOfTheDay) {
    Banc b;
    b.demarre("2024-05-14");
    EXPECT_EQ(pause_du_jour(b.cfg, b.cat, depuis_local(2024, 5, 14, 9)), &b.cat.pauses[0]);
    // 19 May is day 6 of a start on the 14th, hence p6 at index 5.
    EXPECT_EQ(pause_du_jour(b.cfg, b.cat, depuis_local(2024, 5, 19, 9)), &b.cat.pauses[5]);
    EXPECT_EQ(pause_du_jour(b.cfg, b.cat, depuis_local(2024, 5, 20, 9)), nullptr); // no such break
    EXPECT_EQ(pause_du_jour(b.cfg, b.cat, depuis_local(2024, 5, 21, 9)), nullptr); // over
    b.cat.programmes.clear();
    EXPECT_EQ(pause_du_jour(b.cfg, b.cat, depuis_local(2024, 5, 14, 9)), nullptr);
}

// One button goes through the whole cycle: it starts when idle, stops while a day is running and
// restarts once the programme is over. The steps share the same settings, so their order matters.
TEST(Programme, StartStopRestartAndTheCardTexts) {
    Banc b;
    double t = depuis_local(2024, 5, 14, 10, 0, 0);
    auto carte = carte_programme(b.cfg, b.cat.programmes, t);
    ASSERT_TRUE(carte);
    EXPECT_EQ(carte->detail, "7 jours pour mieux faire des pauses\nSept jours pour apprendre a "
                             "vraiment couper, un theme par jour.");
    EXPECT_EQ(carte->exercice, "Chaque jour : un rythme de travail conseille, une pause guidee "
                               "choisie pour le theme, une phrase et un petit exercice. 7 jours, "
                               "quelques minutes chacun.");
    EXPECT_EQ(carte->bouton, "Commencer");

    EXPECT_TRUE(basculer_programme(b.cfg, b.cat.programmes, t));
    EXPECT_EQ(b.cfg["programme_id"], "sept");
    EXPECT_EQ(b.cfg["programme_debut"], "2024-05-14");
    carte = carte_programme(b.cfg, b.cat.programmes, t);
    EXPECT_EQ(carte->detail, "Jour 1 sur 7 - theme 1\nphrase 1");
    EXPECT_EQ(carte->exercice, "mini 1");
    EXPECT_EQ(carte->bouton, "Arreter le programme");

    // The 14th plus seven days: the first morning after day 7.
    double apres = depuis_local(2024, 5, 21, 8, 0, 0);
    carte = carte_programme(b.cfg, b.cat.programmes, apres);
    EXPECT_EQ(carte->detail, "7 jours pour mieux faire des pauses : terminé.");
    EXPECT_EQ(carte->exercice, "Tu peux le recommencer quand tu veux.");
    EXPECT_EQ(carte->bouton, "Recommencer");
    EXPECT_TRUE(basculer_programme(b.cfg, b.cat.programmes, apres)); // starts again today
    EXPECT_EQ(b.cfg["programme_debut"], "2024-05-21");
    EXPECT_EQ(carte_programme(b.cfg, b.cat.programmes, apres)->detail,
              "Jour 1 sur 7 - theme 1\nphrase 1");

    // The same instant as the restart, but the programme is now on day 1, so this call stops it.
    EXPECT_TRUE(basculer_programme(b.cfg, b.cat.programmes, apres)); // stops
    EXPECT_EQ(b.cfg["programme_id"], "");
    EXPECT_EQ(b.cfg["programme_debut"], "");
    EXPECT_EQ(carte_programme(b.cfg, b.cat.programmes, apres)->bouton, "Commencer");

    b.cat.programmes.clear();
    EXPECT_FALSE(basculer_programme(b.cfg, b.cat.programmes, apres));
    EXPECT_EQ(carte_programme(b.cfg, b.cat.programmes, apres), std::nullopt);
}

/*
 * Checks the figures drawn from the journal: totals per period, the summary sentence, the last
 * seven days, the breaks rated helpful and the daily announcement. Tests build entries by hand and
 * pass a fixed "now" made by depuis_local, so results do not depend on the day they run. Dates are
 * local, and the daylight saving cases expect the process to be in the Europe/Paris zone, which
 * Fuseau also puts back after a change.
 */
#include "core/config.h"
#include "core/heure_locale.h"
#include "support/portable.h"
#include "tracking/statistiques.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

// The start and end times stay the same whatever the length, so an expected figure has to come
// from `reelle` and `absent`, not from fin - debut.
Json entree(const std::string& date, const std::string& type, long long reelle, bool terminee,
            bool sautee = false, long long absent = 0) {
    Json e = {{"date", date},         {"debut", "09:00:00"},  {"fin", "09:25:00"},
              {"type", type},         {"duree_prevue", 1500}, {"duree_reelle", reelle},
              {"terminee", terminee}, {"sautee", sautee},     {"mode", "classique"}};
    // The key is left out when there is no absence, so the readers are also tried on entries
    // without it.
    if (absent) e["absent_s"] = absent;
    return e;
}

// The day of the edge cases: three sessions, an abandoned one with absence, breaks.
Json journee(const std::string& d) {
    return Json::array({entree(d, "work", 1500, true), entree(d, "short", 300, true),
                        entree(d, "work", 1500, true), entree(d, "short", 60, false, true),
                        entree(d, "work", 1500, true), entree(d, "long", 900, true),
                        entree(d, "work", 600, false, false, 120)});
}

// Runs a block with another TZ, then puts Europe/Paris back.
struct Fuseau {
    // The variable has to be set before the C library is told to read it again; the comma operator
    // keeps that order.
    explicit Fuseau(const char* tz) { test::poser_env("TZ", tz), test::relire_fuseau(); }
    // Puts back a fixed zone, not the one found on entry, so nesting two of these would not
    // restore the outer one.
    ~Fuseau() { test::poser_env("TZ", "Europe/Paris"), test::relire_fuseau(); }
};

} // namespace

TEST(Statistiques, ADayOfWork) {
    double maintenant = depuis_local(2025, 3, 12, 18, 0, 0);
    Json h = journee("2025-03-12");
    h.push_back(entree("2025-03-11", "work", 1500, true));    // yesterday: week and month only
    h.push_back(entree("2025-03-12", "attente", 1500, true)); // counts nowhere
    StatsPeriode j = stats_periode(Historique(h), maintenant);
    // The abandoned work entry adds its time but is not a session.
    EXPECT_EQ(j.sessions, 3);
    // 3 * 1500 for the finished sessions, plus 600 - 120 for the abandoned one: 4980 s.
    EXPECT_EQ(j.travail_s, 4980);
    EXPECT_EQ(j.absent_s, 120);
    EXPECT_EQ(j.pauses_prises, 2);
    EXPECT_EQ(j.pauses_sautees, 1);
    EXPECT_EQ(j.jours_actifs, 1);
    // 4980 s is 83 minutes, hence 1 heure 23. Skipped breaks get a sentence of their own.
    EXPECT_EQ(phrase_bilan(Historique(h), maintenant),
              "3 sessions, 1 heure 23 de travail, 2 pauses prises. 1 pause passee.");
    StatsPeriode s = stats_periode(Historique(h), maintenant, "semaine");
    // The 11th is the Tuesday of the same week, so its session joins the three of the 12th and
    // makes a second active day.
    EXPECT_EQ(s.sessions, 4);
    EXPECT_EQ(s.jours_actifs, 2);

    // the single walk agrees with the separate readers
    ResumeJournal r = resume_journal(Historique(h), {}, maintenant);
    EXPECT_EQ(r.jour.travail_s, j.travail_s);
    EXPECT_EQ(r.semaine.sessions, s.sessions);
    EXPECT_EQ(r.mois.jours_actifs, stats_periode(Historique(h), maintenant, "mois").jours_actifs);
    // The last of the seven days is today: 4980 / 60 = 83.
    EXPECT_EQ(r.sept_jours.back().minutes, 83);
}

TEST(Statistiques, SummarySentences) {
    double maintenant = depuis_local(2025, 3, 12, 18, 0, 0);
    const std::string d = "2025-03-12";
    // Seconds are cut, not rounded: 119 s is 1 minute and 59 s is 0. The plural starts at two.
    // From 60 minutes on the text gives hours and two-digit minutes: 7500 + 1500 = 9000 s is 2
    // heures 30. Lunch counts as a break taken. In the absence row, 600 - 900 would cancel the
    // other 300 s if it were not held at zero. Skipped breaks alone, or work from another day
    // alone, give an empty sentence.
    const std::pair<Json, const char*> cas[] = {
        {Json::array({entree(d, "work", 1500, true)}),
         "1 session, 25 minutes de travail, 0 pause prise."},
        {Json::array({entree(d, "work", 119, true)}),
         "1 session, 1 minute de travail, 0 pause prise."},
        {Json::array({entree(d, "work", 120, true)}),
         "1 session, 2 minutes de travail, 0 pause prise."},
        {Json::array({entree(d, "work", 59, true)}),
         "1 session, 0 minute de travail, 0 pause prise."},
        {Json::array({entree(d, "work", 3600, true), entree(d, "short", 300, true)}),
         "1 session, 1 heure 00 de travail, 1 pause prise."},
        {Json::array({entree(d, "work", 7500, true), entree(d, "work", 1500, true),
                      entree(d, "dej", 2700, true), entree(d, "short", 300, true)}),
         "2 sessions, 2 heures 30 de travail, 2 pauses prises."},
        // absence beyond the real length counts no work, never less
        {Json::array({entree(d, "work", 600, true, false, 900), entree(d, "work", 300, true)}),
         "2 sessions, 5 minutes de travail, 0 pause prise."},
        {Json::array({entree(d, "short", 60, false, true), entree(d, "long", 60, false, true)}),
         ""},
        {Json::array({entree("2025-03-11", "work", 1500, true)}), ""},
    };
    for (const auto& [h, phrase] : cas)
        EXPECT_EQ(phrase_bilan(Historique(h), maintenant), phrase) << h.dump();
}

TEST(Statistiques, PeriodsStartOnMondayAndOnTheFirst) {
    using V = std::vector<std::string>;
    // Monday 10 March: the week is today alone
    EXPECT_EQ(dates_periode("semaine", depuis_local(2025, 3, 10, 8, 0, 0)), V{"2025-03-10"});
    // The dates run from the oldest to today, both included.
    EXPECT_EQ(dates_periode("semaine", depuis_local(2025, 3, 12, 23, 59, 0)),
              (V{"2025-03-10", "2025-03-11", "2025-03-12"}));
    EXPECT_EQ(dates_periode("mois", depuis_local(2025, 4, 1, 0, 0, 0)), V{"2025-04-01"});
    // A period name that is not known is read as the month.
    EXPECT_EQ(dates_periode("autre", depuis_local(2025, 3, 3, 12, 0, 0)),
              (V{"2025-03-01", "2025-03-02", "2025-03-03"}));
    EXPECT_EQ(dates_periode("jour", depuis_local(2025, 3, 3, 12, 0, 0)), V{"2025-03-03"});
}

TEST(Statistiques, DaylightSavingDaysAreNeitherSkippedNorRepeated) {
    // Sunday 27 October 2024 lasts 25 hours in Paris; late that evening the week still starts
    // on Monday 21 and the month on the 1st.
    double dimanche_soir = depuis_local(2024, 10, 27, 23, 30, 0);
    // Stepping back by 86400 s would miss the Monday: six such steps from Sunday 23:30 winter time
    // land on Tuesday 22 at 00:30 summer time. The days have to be counted on the calendar.
    auto semaine = dates_periode("semaine", dimanche_soir);
    ASSERT_EQ(semaine.size(), 7u);
    EXPECT_EQ(semaine.front(), "2024-10-21");
    // The same trap over a month: thirty steps of 86400 s from the 31st at 23:30 end on 2 October
    // at 00:30.
    auto mois = dates_periode("mois", depuis_local(2024, 10, 31, 23, 30, 0));
    ASSERT_EQ(mois.size(), 31u);
    EXPECT_EQ(mois.front(), "2024-10-01");
    // Sunday 31 March 2024 lasts 23 hours; just after midnight on Monday the seven days hold it.
    Json h = Json::array({entree("2024-03-31", "work", 1500, true)});
    // Here a step of 86400 s goes too far: from Monday 00:30 it lands on Saturday 23:30 and
    // Sunday's work would be lost.
    auto sept = travail_sept_jours(Historique(h), depuis_local(2024, 4, 1, 0, 30, 0));
    std::vector<std::string> noms;
    for (auto& j : sept)
        noms.push_back(j.nom);
    EXPECT_EQ(noms, (std::vector<std::string>{"mar", "mer", "jeu", "ven", "sam", "dim", "lun"}));
    // Index 5 is yesterday, the short Sunday; 1500 s is 25 minutes.
    EXPECT_EQ(sept[5].minutes, 25);
    // and elsewhere in the world (the Windows C runtime reads TZ in a format of its own, without
    // zone names: there the system's zone alone is checked)
#ifndef _WIN32
    Fuseau ny("America/New_York");
    // New York leaves summer time on this Sunday, so the late evening is the same trap in another
    // zone. The named object holds the zone until the test ends.
    EXPECT_EQ(dates_periode("semaine", depuis_local(2024, 11, 3, 23, 30, 0)).front(), "2024-10-28");
#endif
}

TEST(Statistiques, SevenDays) {
    double maintenant = depuis_local(2025, 3, 12, 10, 0, 0); // a Wednesday
    // The window is today and the six days before it, so the 6th is its first day, the 5th falls
    // just outside, and a later date must not be added to today.
    Json h = Json::array({entree("2025-03-12", "work", 1800, true),
                          entree("2025-03-12", "short", 300, true),
                          entree("2025-03-10", "work", 600, false, false, 61),
                          entree("2025-03-06", "work", 3600, true),   // Thursday, 6 days ago
                          entree("2025-03-05", "work", 3600, true),   // too old
                          entree("2025-03-13", "work", 3600, true)}); // tomorrow: nowhere
    auto sept = travail_sept_jours(Historique(h), maintenant);
    ASSERT_EQ(sept.size(), 7u);
    const char* noms[] = {"jeu", "ven", "sam", "dim", "lun", "mar", "mer"};
    // The 8 is 600 - 61 = 539 s cut to whole minutes; today's 30 leaves the break out.
    const long long minutes[] = {60, 0, 0, 0, 8, 0, 30};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(sept[i].nom, noms[i]);
        EXPECT_EQ(sept[i].minutes, minutes[i]) << i;
        EXPECT_EQ(sept[i].aujourdhui, i == 6);
    }
}

TEST(Statistiques, HelpfulBreaks) {
    auto pause = [](const char* id, const char* ressenti) {
        // No length and no "terminee": the ranking needs only the break's id and the feedback.
        return Json{
            {"date", "2025-03-12"}, {"type", "short"}, {"pause_id", id}, {"ressenti", ressenti}};
    };
    // "mieux" is worth 2 and "pareil" nothing: c has two "mieux" and scores 4, a has one of each
    // and scores 2.
    Json h = Json::array({pause("a", "pareil"), pause("b", "mieux"), pause("c", "mieux"),
                          pause("a", "mieux"), pause("d", "moins_bien"), pause("c", "mieux"),
                          pause("e", "mieux"), pause("e", "moins_bien")});
    // The last two items, one without an id and one not an object, must not disturb the lookup of
    // the others. A break missing from the catalogue is shown by its id.
    std::vector<Pause> catalogue =
        lire_pauses(Json::array({{{"id", "a"}, {"title", "Les yeux au loin"}},
                                 {{"id", "c"}, {"title", "La nuque"}},
                                 {{"title", "sans id"}},
                                 3}));
    using P = std::vector<std::pair<std::string, int>>;
    // c 4, then a and b at 2 in the order of their first feedback; "b" left the catalogue
    EXPECT_EQ(pauses_utiles(Historique(h), catalogue),
              (P{{"La nuque", 4}, {"Les yeux au loin", 2}, {"b", 2}}));
    // The limit applies after sorting, so 1 keeps the best score.
    EXPECT_EQ(pauses_utiles(Historique(h), catalogue, 1), (P{{"La nuque", 4}}));
    // Breaks that never helped are left out, even when that empties the list.
    EXPECT_EQ(
        pauses_utiles(Historique(Json::array({pause("a", "moins_bien"), pause("e", "pareil")})),
                      catalogue),
        P{});
    // The last argument of resume_journal is the same limit, here 2, which drops "b".
    EXPECT_EQ(resume_journal(Historique(h), catalogue, depuis_local(2025, 3, 12, 12, 0, 0), 2)
                  .pauses_utiles,
              (P{{"La nuque", 4}, {"Les yeux au loin", 2}}));
}

TEST(Statistiques, TheSummaryIsAnnouncedOncePerDay) {
    Json cfg = DEFAULTS();
    std::vector<std::string> ordre;
    SortiesBilan s;
    // Reads the setting at the moment of saving, so the recorded text shows whether the day was
    // marked before the save.
    s.sauver_config = [&] { ordre.push_back("sauver " + lire(cfg, CLE_BILAN_DIT)); };
    s.notifier = [&](const std::string& t, const std::string& x) {
        ordre.push_back(t + " | " + x);
    };
    s.dire = [&](const std::string& x) { ordre.push_back("dire " + x); };

    double matin = depuis_local(2025, 3, 12, 9, 0, 0), soir = depuis_local(2025, 3, 12, 18, 0, 0);
    // A skipped break alone gives an empty sentence, which must not use up the day's announcement.
    Json h = Json::array({entree("2025-03-12", "short", 60, false, true)});
    EXPECT_FALSE(
        annoncer_bilan(cfg, Historique(h), matin, s)); // nothing to say: the day stays open
    EXPECT_EQ(cfg["bilan_dit"], "");
    h.push_back(entree("2025-03-12", "work", 1500, true));
    EXPECT_TRUE(annoncer_bilan(cfg, Historique(h), soir, s));
    const std::string phrase = "1 session, 25 minutes de travail, 0 pause prise. 1 pause passee.";
    // The day is saved before anything is shown or spoken.
    EXPECT_EQ(ordre, (std::vector<std::string>{"sauver 2025-03-12", "Ta journée | " + phrase,
                                               "dire " + phrase}));
    EXPECT_FALSE(annoncer_bilan(cfg, Historique(h), soir + 60, s));
    h.push_back(entree("2025-03-13", "work", 1500, true));
    // 86400 s later is the same hour on the 13th, as no clock change falls between; the new date
    // opens the announcement again.
    EXPECT_TRUE(annoncer_bilan(cfg, Historique(h), soir + 86400, s));
    EXPECT_EQ(cfg["bilan_dit"], "2025-03-13");
    // Two announcements of three calls each, so the refused ones called nothing.
    EXPECT_EQ(ordre.size(), 6u);
}

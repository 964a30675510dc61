/*
 * Checks which break and which tip the selector draws, with the clock and the random numbers
 * scripted. A zone narrows the breaks by itself; without one, the programme's main break comes
 * first unless a category is set, then the category narrows the catalogue. A filter that matches
 * nothing gives way to the whole catalogue, the break on screen is set aside if another candidate
 * remains, and feedback weighs the final draw. Tests change the catalogue, settings and history
 * after the selector is built, and expect the next draw to follow. A draw of 0.0 gives the first
 * candidate and one close to 1 the last, which is how most expectations reveal both ends of the
 * candidate list.
 */
#include "breaks/selection.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// A null id or category leaves that field unset, which is a different case from an empty string.
Pause pause(const char* id, std::vector<std::string> zones = {}, const char* cat = nullptr,
            std::vector<std::string> contexts = {}) {
    Pause p;
    if (id) p.id = id;
    // The title is set to "" for a null id because a std::string cannot be built from a null
    // pointer.
    p.title = id ? id : "";
    if (cat) p.category = cat;
    p.zones = std::move(zones);
    p.contexts = std::move(contexts);
    return p;
}

Conseil conseil(const char* titre, const char* signal) {
    Conseil c{titre, "", "", std::nullopt};
    if (signal) c.signal = signal;
    return c;
}

struct Banc {
    Catalogue cat;
    Historique historique;
    Json cfg = DEFAULTS();
    FakeClock clock;
    ScriptedRandom hasard;
    // Declared last because it is built from the members above, which must exist before it and
    // outlive it.
    Selecteur sel{cat, historique, cfg, clock, hasard};

    Banc() { clock.wall = depuis_local(2024, 5, 14, 10, 0, 0); }
    std::string aujourdhui() const { return date_iso(clock.wall); }
    // The old default date lets feedback count towards the weights without making the break look
    // already seen today.
    void noter(const char* id, const char* ressenti, std::string date = "2020-01-01") {
        historique.ajouter(
            {{"date", date}, {"type", "short"}, {"pause_id", id}, {"ressenti", ressenti}});
    }
    // The id drawn for the uniform value `u`.
    std::string tire(double u, const std::optional<std::string>& etat = std::nullopt,
                     const Pause* courante = nullptr) {
        // Replaces the script, so draws left over from an earlier call cannot shift this one.
        hasard.draws = {u};
        const Pause* p = sel.choisir_pause(etat, courante);
        // Two markers keep a break without id apart from no break at all.
        return p ? p->id.value_or("<sans id>") : "<aucune>";
    }
    void programme(const char* principale) {
        Programme p;
        p.id = "sept";
        p.days.resize(7);
        // The same break on all seven days, so the result does not depend on which day is running.
        for (auto& j : p.days)
            j.pause_principale = principale;
        cat.programmes = {p};
        cfg["programme_id"] = "sept";
        cfg["programme_debut"] = aujourdhui();
    }
};

} // namespace

// The weights cut the range from 0 to 11 into [0, 7) for a, [7, 10) for b and [10, 11) for c. The
// values of u sit just on either side of the cuts: 7.1 / 11 is the first to leave a.
TEST(Selection, WeightsFollowTheFeedback) {
    Banc b;
    b.cat.pauses = {pause("a"), pause("b"), pause("c")};
    b.noter("a", "mieux");
    b.noter("a", "mieux");
    b.noter("a", "pareil");
    for (int i = 0; i < 3; ++i)
        b.noter("c", "moins_bien");
    // An unknown feedback word changes nothing: b keeps 3, the weight of a zero score.
    b.noter("b", "inconnu");
    // weights 7, 3 and 1 out of 11
    const std::pair<double, const char*> cas[] = {
        {0.0, "a"},      {6.9 / 11, "a"},  {7.1 / 11, "b"},
        {9.9 / 11, "b"}, {10.1 / 11, "c"}, {0.9999, "c"},
    };
    for (auto [u, id] : cas)
        EXPECT_EQ(b.tire(u), id) << u;
    // The weight stops falling at 1, so a disliked break becomes rare but can still be drawn.
    EXPECT_EQ(poids_pause(-2), 1);
    EXPECT_EQ(poids_pause(-40), 1);
    EXPECT_EQ(poids_pause(0), 3);
}

TEST(Selection, EmptyAndOneBreakCatalogues) {
    Banc b;
    EXPECT_EQ(b.tire(0.5), "<aucune>");
    EXPECT_EQ(b.tire(0.5, "dos"), "<aucune>");
    b.cat.pauses = {pause("seule", {"yeux"})};
    const Pause* seule = &b.cat.pauses[0];
    // Being on screen does not exclude the only candidate, otherwise nothing would be left to
    // show.
    EXPECT_EQ(b.tire(0.9, std::nullopt, seule), "seule");
    EXPECT_EQ(b.tire(0.9, "yeux", seule), "seule");
    EXPECT_EQ(b.tire(0.9, "moral", seule), "seule");
}

TEST(Selection, ZonePathIgnoresProgrammeAndCategory) {
    Banc b;
    b.cat.pauses = {pause("p1", {"yeux"}, "yeux"), pause("d1", {"dos"}, "mobilite"),
                    pause("d2", {"dos", "nuque"}, "mobilite"), pause("main", {}, "respiration")};
    // The programme and the category below would each lead to another break, so getting d1 and d2
    // shows that the zone alone decides.
    b.programme("main");
    b.cfg["pause_categorie"] = "yeux";
    EXPECT_EQ(b.tire(0.0, "dos"), "d1");
    EXPECT_EQ(b.tire(0.99, "dos"), "d2");
    // the repeat rule on the zone path
    EXPECT_EQ(b.tire(0.0, "dos", &b.cat.pauses[1]), "d2");
    // a zone no break lists, an unknown key: the whole catalogue
    for (const char* z : {"moral", "pas-une-zone"}) {
        EXPECT_EQ(b.tire(0.0, z), "p1") << z;
        EXPECT_EQ(b.tire(0.99, z), "main") << z;
    }
    // An empty zone filters nothing, while "nuque" is listed by d2 alone.
    EXPECT_EQ(b.sel.pauses_pour_zone("").size(), 4u);
    EXPECT_EQ(b.sel.pauses_pour_zone("nuque").size(), 1u);
}

TEST(Selection, JeVaisBienFollowsTheProgrammeUntilTheMainBreakIsJournaled) {
    Banc b;
    b.cat.pauses = {pause("a"), pause("main"), pause("c")};
    b.programme("main");
    // Stays valid because this test adds no break to the vector after taking the address.
    const Pause* main = &b.cat.pauses[1];
    for (std::optional<std::string> etat :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        // An ordinary draw at 0.0 would give "a", the first break, so "main" can only come from
        // the programme.
        EXPECT_EQ(b.tire(0.0, etat), "main");
        // "Une autre" with the main break on screen gives it again
        EXPECT_EQ(b.tire(0.0, etat, main), "main");
    }
    // seen on another day, or another break seen today: still due
    b.historique.ajouter({{"date", "2024-05-13"}, {"pause_id", "main"}});
    b.historique.ajouter({{"date", b.aujourdhui()}, {"pause_id", "a"}});
    EXPECT_EQ(b.tire(0.0, std::nullopt, main), "main");
    // once a break phase that showed it is journaled today, the ordinary draw comes back
    b.historique.ajouter({{"date", b.aujourdhui()}, {"pause_id", "main"}});
    EXPECT_TRUE(b.sel.pause_vue_aujourdhui("main"));
    // The break on screen is now subject to the repeat rule again, which leaves a and c.
    EXPECT_EQ(b.tire(0.0, std::nullopt, main), "a");
    EXPECT_EQ(b.tire(0.99, std::nullopt, main), "c");
    // a category setting bypasses the programme
    // (and today's entry no longer names it)
    b.historique.remplacer(b.historique.size() - 1, {{"date", "2024-05-13"}, {"pause_id", "main"}});
    // No break here has this category, so the draw covers the whole catalogue. It still gives "a"
    // and not the main break, which is due again: setting a category is enough to set the
    // programme aside.
    b.cfg["pause_categorie"] = "respiration";
    EXPECT_EQ(b.tire(0.0, ""), "a");
}

TEST(Selection, CategoryAndRepeatRule) {
    Banc b;
    b.cat.pauses = {pause("y1", {}, "yeux"), pause("m1", {}, "mobilite"), pause("y2", {}, "yeux"),
                    pause(nullptr, {}, "yeux")};
    b.cfg["pause_categorie"] = "yeux";
    EXPECT_EQ(b.tire(0.0), "y1");
    EXPECT_EQ(b.tire(0.0, std::nullopt, &b.cat.pauses[0]), "y2");
    EXPECT_EQ(b.tire(0.99, std::nullopt, &b.cat.pauses[0]), "<sans id>");
    b.cfg["pause_categorie"] = "Nuque"; // no break has it, so all are candidates
    // Four equal weights of 3 make 12, and 0.3 × 12 = 3.6 falls in the second share, from 3 to 6.
    EXPECT_EQ(b.tire(0.3), "m1");
    b.cfg["pause_categorie"] = "mobilite"; // one candidate: kept even though it is on screen
    EXPECT_EQ(b.tire(0.0, std::nullopt, &b.cat.pauses[1]), "m1");
    // a break on screen without id excludes nothing
    b.cfg["pause_categorie"] = "auto";
    EXPECT_EQ(b.tire(0.99, std::nullopt, &b.cat.pauses[3]), "<sans id>");
}

// Settings files written before the categories took their accents hold "mobilite", "energie".
TEST(Selection, CategorySettingFindsItsBreaksWhateverTheAccentsAndCase) {
    Banc b;
    b.cat.pauses = {pause("m", {}, "Mobilité"), pause("e1", {}, "Énergie"), pause("y", {}, "Yeux"),
                    pause("e2", {}, "Énergie"), pause("sans")};
    // The two ends of the candidate list, read with draws of 0.0 and 0.99. "m" to "sans" is the
    // whole catalogue, which is what an incomplete word such as "énergi" gives.
    struct Cas {
        const char* reglage;
        const char* premier;
        const char* dernier;
    };
    for (const Cas& c : {Cas{"Énergie", "e1", "e2"}, Cas{"energie", "e1", "e2"},
                         Cas{"ÉNERGIE", "e1", "e2"}, Cas{"mobilite", "m", "m"},
                         Cas{"yeux", "y", "y"}, Cas{"énergi", "m", "sans"}, Cas{"", "m", "sans"}}) {
        b.cfg["pause_categorie"] = c.reglage;
        EXPECT_EQ(b.tire(0.0), c.premier) << c.reglage;
        EXPECT_EQ(b.tire(0.99), c.dernier) << c.reglage;
    }
    // an exact match keeps the others out
    b.cat.pauses.push_back(pause("ancienne", {}, "mobilite"));
    b.cfg["pause_categorie"] = "mobilite";
    // "m" comes first in the catalogue and would win at 0.0 if matches that ignore accents were
    // still mixed in.
    EXPECT_EQ(b.tire(0.0), "ancienne");
    b.cfg["pause_categorie"] = "Mobilité";
    // The same check from the other end: "ancienne" is last and would win at 0.99.
    EXPECT_EQ(b.tire(0.99), "m");
}

TEST(Selection, TipTargetsNearbyAndAbsentSignals) {
    Banc b;
    // Each field leads to something different: the context and the category each match a tip's
    // signal, the zone matches none.
    Pause dos = pause("d", {"dos"}, "mobilite", {"posture"});
    Pause nue = pause("n");
    b.cat.conseils = {conseil("yeux", "yeux"), conseil("posture", "posture"),
                      conseil("libre", nullptr), conseil("mobilite", "mobilite"),
                      conseil("tension", "tension")};
    auto titre = [&](const Pause& p, std::optional<std::string> etat, double u) {
        b.hasard.draws = {u};
        auto c = b.sel.choisir_conseil(p, etat);
        return c ? c->title : "<aucun>";
    };
    EXPECT_EQ(titre(dos, "yeux", 0.9), "yeux");
    // The tip's signal need not carry the zone's name: "poignets" leads to "tension".
    EXPECT_EQ(titre(dos, "poignets", 0.0), "tension");
    // "dos" targets no tip: nearby ones from contexts, zones and category
    EXPECT_EQ(titre(dos, "dos", 0.0), "posture");
    // "tension" is last in the list, so stopping at "mobilite" shows that tips unrelated to the
    // break are left out.
    EXPECT_EQ(titre(dos, "dos", 0.99), "mobilite");
    EXPECT_EQ(titre(dos, std::nullopt, 0.99), "mobilite");
    // "energie" asks for no signal: the tips without one
    EXPECT_EQ(titre(dos, "energie", 0.99), "libre");
    // a break without category is near the tips without signal
    EXPECT_EQ(titre(nue, "", 0.99), "libre");
    // nothing near: any tip
    b.cat.conseils = {conseil("yeux", "yeux"), conseil("tension", "tension")};
    EXPECT_EQ(titre(nue, std::nullopt, 0.99), "tension");
    b.cat.conseils.clear();
    EXPECT_EQ(titre(dos, "yeux", 0.0), "<aucun>");
}

TEST(Selection, WaterRemindersOnlyWhenAsked) {
    Banc b;
    Pause p = pause("p");
    // The first 0.0 would trigger a reminder if the setting were on.
    b.hasard.draws = {0.0, 0.0};
    EXPECT_EQ(b.sel.choisir_conseil(p, std::nullopt), std::nullopt); // off, no tips
    b.cat.conseils = {conseil("t", nullptr)};
    b.hasard.draws = {0.0, 0.0};
    EXPECT_EQ(b.sel.choisir_conseil(p, std::nullopt)->title, "t");

    b.cfg["hydratation"] = true;
    // With no tips left, whatever comes back can only be a reminder.
    b.cat.conseils.clear();
    // The first draw decides whether a reminder is given, the second which one. The limit is 0.34,
    // itself excluded: 0.339 gives a reminder, even with a zone chosen, and 0.34 further down does
    // not.
    b.hasard.draws = {0.339, 0.99};
    auto c = b.sel.choisir_conseil(p, "yeux");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->title, "Un verre, deux minutes");
    EXPECT_EQ(c->signal, "eau");
    EXPECT_EQ(c->geste, "");
    b.hasard.draws = {0.1, 0.0};
    EXPECT_EQ(b.sel.choisir_conseil(p, std::nullopt)->title, "Un verre d'eau");
    b.hasard.draws = {0.34};
    EXPECT_EQ(b.sel.choisir_conseil(p, std::nullopt), std::nullopt); // no reminder, no tips
    ASSERT_EQ(RAPPELS_EAU().size(), 6u);
}

TEST(Selection, EtatsTable) {
    // An assertion that stops the test, because the lines below index up to 7.
    ASSERT_EQ(ETATS().size(), 8u);
    EXPECT_EQ(ETATS()[1].libelle, "La nuque, les épaules");
    // The empty key is the one the break draw treats like no state at all.
    EXPECT_EQ(ETATS()[7].cle, "");
    EXPECT_EQ(ETATS()[7].icone, "bien");
    EXPECT_EQ(zone_vers_signal("tete"), "dispersion");
    EXPECT_EQ(zone_vers_signal("moral"), std::nullopt);
}

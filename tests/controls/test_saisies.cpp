/*
 * Feeds simulated mouse events to the switch, the slider, the settings tabs and the quick-step
 * rail, then checks the commands they send, their state, their redraws and their pixels. User
 * actions run the command, while setters called by the owner change the state silently. The tabs
 * go further and keep the old highlight until the owner calls marquer. The switch animation runs
 * on a fake clock, so time moves when a test calls advance and no test has to wait.
 */
#include "controls/curseur.h"
#include "controls/onglets_reglages.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "evenements.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {
const Palette& SOMBRE = palette_theme("dark");
const Palette& CLAIR = palette_theme("light");
} // namespace

TEST(Switch, ClickCallsOnceWithTheNewStateAndTheKnobSlides) {
    // The clock and timers are declared before the switch, so they are destroyed after it and stay
    // valid for as long as it may use them.
    FakeClock clock;
    FakeTimers timers(clock);
    std::vector<bool> appels;
    Switch s(
        nullptr, timers, clock, false, [&](bool e) { appels.push_back(e); }, CLAIR);
    s.apply_theme(CLAIR, "#cc3712");
    EXPECT_EQ(s.size(), QSize(46, 27));
    EXPECT_EQ(hex(rendu(&s), 38, 13), CLAIR.elevated); // off, the knob spans 3 to 24
    EXPECT_EQ(hex(rendu(&s), 13, 13), "#ffffff");
    EXPECT_EQ(hex(rendu(&s), 0, 0), CLAIR.card);

    presser(&s, centre(&s));
    EXPECT_EQ(appels, std::vector<bool>{true});
    EXPECT_TRUE(s.etat());
    // The first step runs inside the press while the clock has not moved, so the position is still
    // 0 although the state has already changed.
    EXPECT_EQ(s.position(), 0); // first step at once
    timers.advance(0.08);
    // The slide lasts 0.16 s and slows towards its end: halfway, the position is 1 - 0.5³ = 0.875.
    EXPECT_NEAR(s.position(), 1 - std::pow(1 - 0.08 / 0.16, 3), 1e-9);
    // The track colour follows the same position as the knob. By this time the knob has moved
    // clear of x = 8.
    EXPECT_EQ(hex(rendu(&s), 8, 13), melange_hex(CLAIR.elevated, "#cc3712", s.position()));
    // In total 0.18 s have passed, more than the slide needs. The position must stop at exactly 1
    // and the timer must be released.
    timers.advance(0.1);
    EXPECT_EQ(s.position(), 1);
    EXPECT_EQ(timers.armed(), 0u);
    QImage img = rendu(&s);
    EXPECT_EQ(hex(img, 8, 13), "#cc3712");
    EXPECT_EQ(hex(img, 32, 13), "#ffffff"); // knob spans 22 to 43 when on

    int avant = s.redraws();
    s.set(true); // same state: nothing, and no command
    EXPECT_EQ(s.redraws(), avant);
    EXPECT_EQ(timers.armed(), 0u);
    s.set(false);
    // The one call comes from the press; set(false) changed the state without running the command.
    EXPECT_EQ(appels.size(), 1u);
}

TEST(Switch, ReducedMotionJumpsInOneRepaint) {
    FakeClock clock;
    FakeTimers timers(clock);
    Switch s(nullptr, timers, clock, true, {}, SOMBRE);
    s.set_reduce_motion(true);
    int avant = s.redraws();
    // No command was given, so toggling must also work without one. The position is final on
    // return, with no timer to advance.
    s.basculer();
    EXPECT_EQ(s.position(), 0);
    EXPECT_EQ(s.redraws(), avant + 1);
    EXPECT_EQ(timers.armed(), 0u);
    EXPECT_EQ(hex(rendu(&s), 13, 13), "#ffffff");
    EXPECT_EQ(hex(rendu(&s), 38, 13), SOMBRE.elevated);
}

TEST(Curseur, ValuesSnapToMultiplesOfTheStepFromZero) {
    struct Cas {
        int mini, maxi, pas;
    };
    for (const Cas c : {Cas{50, 400, 10}, Cas{5, 100, 5}, Cas{0, 10, 1}}) {
        Curseur k(nullptr, c.mini, c.maxi, c.mini, {}, SOMBRE, 200, c.pas);
        std::set<int> vus;
        // The sweep goes past both ends to test the clamping. The finest case has 35 steps over
        // 178 px, about 5 px each, so moving by half a pixel cannot jump over a value.
        for (double x = -20; x <= 220; x += 0.5) {
            int v = k.valeur_en(x);
            EXPECT_EQ(v % c.pas, 0) << x;
            EXPECT_GE(v, c.mini);
            EXPECT_LE(v, c.maxi);
            vus.insert(v);
        }
        EXPECT_EQ(k.valeur_en(0), c.mini); // left of the usable range
        EXPECT_EQ(k.valeur_en(11), c.mini);
        EXPECT_EQ(k.valeur_en(189), c.maxi);
        EXPECT_EQ(k.valeur_en(500), c.maxi);
        // Both ends count, hence the + 1: 50 to 400 by 10 gives 36 values.
        EXPECT_EQ(int(vus.size()), (c.maxi - c.mini) / c.pas + 1);
    }
    // The step 5.9 is truncated to 5 and the initial 0 is raised to the minimum, 3, without
    // snapping. At the left end the raw value 3 is nearer to 5 than to 0, so the slider gives 5.
    Curseur k(nullptr, 3, 20, 0, {}, SOMBRE, 200, 5.9); // step 5, counted from 0, not from 3
    EXPECT_EQ(k.pas(), 5);
    EXPECT_EQ(k.valeur(), 3);
    EXPECT_EQ(k.valeur_en(11), 5);
    // A step of 0 becomes 1, as snapping divides by the step.
    EXPECT_EQ(Curseur(nullptr, 0, 10, 5, {}, SOMBRE, 200, 0).pas(), 1);
}

TEST(Curseur, DragCallsOncePerDistinctValue) {
    std::vector<int> appels;
    Curseur k(
        nullptr, 50, 400, 200, [&](int v) { appels.push_back(v); }, SOMBRE, 200, 10);
    // The knob centre runs from 11 to 189, a course of 178 px for 350 units. One step of 10 covers
    // about 5 px, so the moves of 1 px below stay on 250.
    double x = 11 + (250 - 50) / 350.0 * 178; // value 250
    presser(&k, {x, 10});
    bouger(&k, {x + 1, 10}, true);
    bouger(&k, {x - 1, 10}, true);
    EXPECT_EQ(appels, std::vector<int>{250});
    relacher(&k, {x, 10});
    presser(&k, {x, 10}); // already the value: nothing
    EXPECT_EQ(appels.size(), 1u);
    // 300 lies beyond the 200 px width and is held at the maximum, 400.
    bouger(&k, {300, 10}, true);
    bouger(&k, {300, 10}, false); // no button held: ignored
    EXPECT_EQ(appels, (std::vector<int>{250, 400}));
    // Fractions are cut, not rounded: 120.7 gives 120. Values out of range are brought to the
    // nearest bound.
    k.set(120.7);
    EXPECT_EQ(k.valeur(), 120);
    k.set(-5);
    EXPECT_EQ(k.valeur(), 50);
    EXPECT_EQ(appels.size(), 2u); // set never calls the command
}

TEST(Curseur, PaintsTrackFillAndKnob) {
    // The value 50 puts the knob centre at 11 + 0.5 × 178 = 100.
    Curseur k(nullptr, 0, 100, 50, {}, CLAIR, 200, 1);
    k.apply_theme(CLAIR, "#0a7d5b", CLAIR.card);
    QImage img = rendu(&k);
    EXPECT_EQ(hex(img, 40, 10), "#0a7d5b");       // filled part left of the knob
    EXPECT_EQ(hex(img, 150, 10), CLAIR.elevated); // track right of it
    EXPECT_EQ(hex(img, 100, 10), "#0a7d5b");      // knob centre (x = 100)
    EXPECT_EQ(hex(img, 100, 2), CLAIR.card);      // knob ring
    EXPECT_EQ(hex(img, 40, 2), CLAIR.card);
}

TEST(Curseur, ANarrowLayoutKeepsThePreviousWidth) {
    Curseur k(nullptr, 0, 100, 0, {}, SOMBRE);
    // Qt holds back resize events until a widget is shown, so the slider must be visible to react
    // to the sizes below.
    k.show();
    // A width of 8 is ignored and the earlier 200 stays in force, while 11 is accepted.
    k.resize(8, 20);
    EXPECT_EQ(k.largeur(), 200);
    k.resize(11, 20);
    EXPECT_EQ(k.largeur(), 11);
    k.resize(300, 20);
    EXPECT_EQ(k.largeur(), 300);
}

TEST(Onglets, HitTestExcludesTheTopAndBottomMargins) {
    // With 3 px margins, 306 px leave 300 for three tabs of 100 px, so tab 1 runs from 103 to 203.
    OngletsReglages o(nullptr, {{"a", "A"}, {"b", "B"}, {"c", "C"}}, {}, SOMBRE, 306);
    struct Cas {
        double x, y;
        int attendu;
    };
    // The outer limits 3 and 33 are inside. A border shared by two tabs belongs to the left one: x
    // = 103 is still tab 0 and 103.5 is tab 1.
    const Cas cas[] = {
        {50, 2.9, -1}, {50, 3, 0},   {50, 33, 0},    {50, 33.1, -1}, {2.9, 18, -1},
        {3, 18, 0},    {103, 18, 0}, {103.5, 18, 1}, {303, 18, 2},   {303.5, 18, -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(o.onglet_en({c.x, c.y}), c.attendu) << c.x << "," << c.y;
    EXPECT_EQ(o.bornes(1), (std::pair<double, double>{103, 203}));
}

TEST(Onglets, ChoosingLeavesTheHighlightToTheOwner) {
    std::vector<std::string> choix;
    OngletsReglages o(
        nullptr, {{"minuteur", "Minuteur"}, {"pauses", "Pauses"}},
        [&](const std::string& c) { choix.push_back(c); }, SOMBRE, 206);
    presser(&o, {50, 18}); // the active tab
    EXPECT_TRUE(choix.empty());
    presser(&o, {150, 18});
    EXPECT_EQ(choix, std::vector<std::string>{"pauses"});
    EXPECT_EQ(o.actif(), "minuteur");
    QImage img = rendu(&o);
    // x = 7 and x = 107 are each 4 px inside a tab, left of its label.
    EXPECT_EQ(hex(img, 7, 18), SOMBRE.card);       // pill of the active tab
    EXPECT_EQ(hex(img, 107, 18), SOMBRE.elevated); // bare rail
    int avant = o.redraws();
    o.marquer("pauses");
    o.marquer("pauses");
    EXPECT_EQ(o.redraws(), avant + 1);
    EXPECT_EQ(hex(rendu(&o), 107, 18), SOMBRE.card);
    EXPECT_EQ(hex(rendu(&o), 7, 18), SOMBRE.elevated);
}

TEST(Onglets, HoverRepaintsOnlyWhenTheTabChanges) {
    OngletsReglages o(nullptr, {{"a", "Alpha"}, {"b", "Beta"}}, {}, CLAIR, 206);
    int avant = o.redraws();
    bouger(&o, {120, 18});
    bouger(&o, {130, 18});
    bouger(&o, {150, 20});
    EXPECT_EQ(o.redraws(), avant + 1);
    EXPECT_EQ(o.survole(), "b");
    // y = 1 lies in the top margin, so no tab is hovered although x is still over the second one.
    bouger(&o, {150, 1});
    EXPECT_EQ(o.survole(), std::nullopt);
    bouger(&o, {150, 18});
    sortir(&o);
    EXPECT_EQ(o.survole(), std::nullopt);
    // Four changes of tab: onto "b", off it through the margin, back onto it, then out of the
    // control.
    EXPECT_EQ(o.redraws(), avant + 4);
}

TEST(RailRapide, BoxesLaidFromBothEndsWithTheTrueMinusSign) {
    RailRapide r(nullptr, {-5, -1, 1, 5}, {}, SOMBRE, 300);
    const auto& b = r.boites();
    ASSERT_EQ(b.size(), 4u);
    // The label uses U+2212, the typographic minus, so code that looks for an ordinary hyphen in
    // it finds none.
    EXPECT_EQ(b[0].libelle, QString::fromUtf8("\u22125"));
    EXPECT_EQ(b[1].libelle, QString::fromUtf8("\u22121"));
    EXPECT_FALSE(b[0].libelle.contains('-'));
    // The boxes do not follow the order of the given steps: the positive ones are stored from the
    // right edge inwards, so +5 comes before +1.
    EXPECT_EQ(b[2].libelle, "+5");
    EXPECT_EQ(b[3].libelle, "+1");
    EXPECT_EQ(b[0].x0, 6);
    EXPECT_EQ(b[1].x0, b[0].x1 + 2);
    EXPECT_EQ(b[2].x1, 294); // +5 outermost on the right
    EXPECT_EQ(b[3].x1, b[2].x0 - 2);
    EXPECT_EQ(r.height(), 38);
    // Band of the step pills: 6 to 32.
    EXPECT_EQ(r.pas_en({b[0].x0, 6}), -5);
    EXPECT_EQ(r.pas_en({b[0].x1, 32}), -5); // borders included
    EXPECT_EQ(r.pas_en({b[0].x0, 5.9}), std::nullopt);
    EXPECT_EQ(r.pas_en({b[1].x0 - 1, 19}), std::nullopt); // the 2 px between boxes
    EXPECT_EQ(r.pas_en({b[3].x0 + 1, 19}), 1);
    EXPECT_EQ(r.pas_en({150, 19}), std::nullopt); // the value in the middle
}

TEST(RailRapide, CustomHeightReplacesTheMeasures) {
    RailRapide r(nullptr, {-5, -1, 1, 5}, {}, SOMBRE, 300, 32, "card");
    EXPECT_EQ(r.mesures().hauteur, 32);
    // The step pills are 24 px high in a rail of 32, leaving 4 px above and below; this is why y =
    // 3.9 misses and y = 4 hits further down. Their radius is half their height, 12.
    EXPECT_EQ(r.mesures().hauteur_pas, 24);
    EXPECT_EQ(r.mesures().rayon_pas, 12);
    EXPECT_EQ(r.mesures().rayon, 11);
    EXPECT_EQ(r.mesures().marge, 5);
    EXPECT_EQ(r.boites()[0].x0, 5);
    EXPECT_EQ(r.boites()[2].x1, 295);
    EXPECT_EQ(r.height(), 32);
    EXPECT_EQ(r.pas_en({r.boites()[0].x0 + 1, 3.9}), std::nullopt);
    EXPECT_EQ(r.pas_en({r.boites()[0].x0 + 1, 4}), -5);
}

TEST(RailRapide, HoverAndSurfaceColours) {
    struct Cas {
        // derriere is the colour behind the rail's corners, dedans the inside of the rail, and
        // pilule the background of the step under the pointer.
        std::optional<std::string> role;
        std::string derriere, dedans, pilule;
    };
    const Cas cas[] = {
        {std::nullopt, CLAIR.bg, CLAIR.elevated, CLAIR.card},
        {"card", CLAIR.card, CLAIR.bg, CLAIR.card}, // a hollow rail cut into a card
    };
    for (const auto& c : cas) {
        std::vector<int> pas;
        RailRapide r(
            nullptr, {-5, -1, 1, 5}, [&](int p) { pas.push_back(p); }, CLAIR, 300, 0, c.role);
        r.apply_theme(CLAIR);
        // Three pixels into the +5 box the probe is inside its pill but left of the label. At y =
        // 19 it is at mid-height of the 38 px rail.
        int x5 = int(r.boites()[2].x0) + 3;
        QImage img = rendu(&r);
        EXPECT_EQ(hex(img, 0, 0), c.derriere);
        EXPECT_EQ(hex(img, x5, 19), c.dedans);
        int avant = r.redraws();
        // Both moves stay in the same box, so they must cost a single redraw.
        bouger(&r, {double(x5), 19});
        bouger(&r, {double(x5 + 1), 20});
        EXPECT_EQ(r.redraws(), avant + 1);
        EXPECT_EQ(hex(rendu(&r), x5, 19), c.pilule);
        presser(&r, {double(x5), 19});
        EXPECT_EQ(pas, std::vector<int>{5});
        sortir(&r);
        EXPECT_EQ(hex(rendu(&r), x5, 19), c.dedans);
    }
    RailRapide r(nullptr, {-5, -1, 1, 5}, {}, SOMBRE, 300);
    int avant = r.redraws();
    r.set_valeur("25 min");
    r.set_valeur("25 min");
    EXPECT_EQ(r.redraws(), avant + 1);
}

/*
 * Checks the round button's animation, click rule and colours without real time or a real pointer.
 * Events sent to the button start an easing run by fake timers; the tests advance the clock, then
 * read the blend level, the repaint count, the armed timers or pixels of a rendering. Hover and
 * press have levels that move gradually, or at once with reduced motion, and a click depends on
 * the press level at release. The pictograms are also drawn alone, on a plain image.
 */
#include "controls/circle_button.h"
#include "evenements.h"
#include "support/fakes.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// The expected curve, fast then slow: halfway through, 1 - 0.5³ = 0.875 is already done. Progress
// is capped at 1 so that a late step cannot overshoot.
double ease(double p) {
    return 1 - std::pow(1 - std::min(1.0, p), 3);
}

// The clock and the timers come before the button, which uses them and must be destroyed first.
struct BoutonRond : ::testing::Test {
    FakeClock clock;
    FakeTimers timers{clock};
    Palette theme = palette_theme("dark");
    int clics = 0;
    CircleButton bouton{nullptr, timers, clock, "lecture", [this] { ++clics; }, theme, true};

    BoutonRond() { bouton.apply_theme(theme, "#ff7d63"); }
    // A point near the top of the disc, clear of the pictogram, so it shows the fill alone.
    std::string fill() { return hex(rendu(&bouton), 28, 5); }
};

} // namespace

TEST_F(BoutonRond, HoverEasesInSixteenMillisecondStepsThenStops) {
    int avant = bouton.redraws();
    entrer(&bouton);
    EXPECT_EQ(bouton.melange(), 0); // the first step runs at once, at progress 0
    EXPECT_EQ(timers.armed(), 1u);
    // The easing lasts 130 ms. Eight steps reach 128 ms, just short of the end, so a ninth is
    // needed to arrive at exactly 1.
    for (int pas = 1; pas <= 8; ++pas) {
        timers.advance(0.016);
        EXPECT_NEAR(bouton.melange(), ease(pas * 0.016 / 0.13), 1e-9) << pas;
        // One repaint for the immediate first step, then one for each timer step.
        EXPECT_EQ(bouton.redraws(), avant + 1 + pas);
        EXPECT_EQ(timers.armed(), 1u); // never more than one step pending
    }
    timers.advance(0.016); // 144 ms: past the end
    EXPECT_EQ(bouton.melange(), 1);
    EXPECT_EQ(timers.armed(), 0u);
    EXPECT_FALSE(bouton.anime());
    int fin = bouton.redraws();
    timers.advance(1.0);
    EXPECT_EQ(bouton.redraws(), fin); // still: nothing runs
    for (int d : timers.delays)
        EXPECT_EQ(d, 16);
    EXPECT_EQ(fill(), melange_hex("#ff7d63", "#ffffff", 0.12));
}

TEST_F(BoutonRond, ANewRequestStartsFromTheLevelsReached) {
    entrer(&bouton);
    timers.advance(0.048);
    double atteint = bouton.melange();
    sortir(&bouton);
    EXPECT_DOUBLE_EQ(bouton.melange(), atteint); // no jump
    // The leaving animation replaces the pending hover step; two chains running together would
    // fight over the level.
    EXPECT_EQ(timers.armed(), 1u);
    timers.advance(0.2);
    EXPECT_EQ(bouton.melange(), 0);
    EXPECT_EQ(timers.armed(), 0u);
}

TEST_F(BoutonRond, ClickRunsWhenThePressRegistered) {
    struct Cas {
        const char* nom;
        bool reduit;
        // At 10 ms only the immediate step, at progress 0, has run, so the press has not
        // registered. At 16 ms the next step has raised the level and the click counts.
        double tenu;   // seconds between press and release (or leave)
        double dehors; // seconds spent outside before the release; < 0: never leaves
        int clics;
    };
    const Cas cas[] = {
        {"release within the first step", false, 0.010, -1, 0},
        {"release at the second step", false, 0.016, -1, 1},
        {"long press", false, 0.3, -1, 1},
        {"reduced motion, instant click", true, 0.0, -1, 1},
        {"left and waited until the level fell", false, 0.3, 0.1, 0},
        {"left and released at once", false, 0.3, 0.016, 1},
        {"reduced motion, left", true, 0.3, 0.0, 0},
    };
    for (const auto& c : cas) {
        FakeClock horloge;
        FakeTimers t(horloge);
        int n = 0;
        CircleButton b(
            nullptr, t, horloge, "lecture", [&] { ++n; }, theme, true);
        b.apply_theme(theme, "#ff7d63");
        b.set_reduce_motion(c.reduit);
        entrer(&b);
        presser(&b, centre(&b));
        t.advance(c.tenu);
        QPointF ou = centre(&b);
        if (c.dehors >= 0) {
            ou = {-20, -20};
            // Leaving is a move with the button held, not a Leave event. The release then happens
            // outside, and still clicks if the level has not had time to fall.
            bouger(&b, ou, true);
            t.advance(c.dehors);
        }
        relacher(&b, ou);
        EXPECT_EQ(n, c.clics) << c.nom;
        t.advance(1);
        // Whatever the outcome, the animations must end and leave no timer armed.
        EXPECT_EQ(t.armed(), 0u) << c.nom;
    }
}

TEST_F(BoutonRond, ReducedMotionChangesTheLookInOneRepaint) {
    bouton.set_reduce_motion(true);
    int avant = bouton.redraws();
    entrer(&bouton);
    EXPECT_EQ(bouton.redraws(), avant + 1);
    EXPECT_EQ(timers.armed(), 0u);
    EXPECT_EQ(fill(), melange_hex("#ff7d63", "#ffffff", 0.12));
    presser(&bouton, centre(&bouton));
    // The rendering made by fill() in between is not counted: only the button's own changes of
    // look are.
    EXPECT_EQ(bouton.redraws(), avant + 2);
    // The press darkens the hover colour, not the bare accent, so the order of the two blends
    // matters.
    EXPECT_EQ(fill(), melange_hex(melange_hex("#ff7d63", "#ffffff", 0.12), "#000000", 0.2));
    // Pressed, the disc shrinks 2 px on each side.
    QImage img = rendu(&bouton);
    EXPECT_EQ(hex(img, 28, 1), theme.bg);
    EXPECT_EQ(hex(img, 28, 4),
              melange_hex(melange_hex("#ff7d63", "#ffffff", 0.12), "#000000", 0.2));
}

TEST_F(BoutonRond, InkIsTheReadableOneOnThePhaseColour) {
    struct Cas {
        const char* theme;
        const char* accent;
        bool primary;
        std::string encre;
    };
    const Cas cas[] = {
        {"dark", "#3ddba0", true, ENCRE_SOMBRE},   // light phase colour
        {"light", "#0a7d5b", true, ENCRE_BLANCHE}, // deep phase colour
        {"dark", "#3ddba0", false, "#eaeef7"},     // secondary: the text colour on elevated
        {"light", "#0a7d5b", false, "#0f1320"},
    };
    for (const auto& c : cas) {
        const Palette& p = palette_theme(c.theme);
        CircleButton b(nullptr, timers, clock, "pause", {}, p, c.primary);
        b.apply_theme(p, c.accent);
        QImage img = rendu(&b);
        EXPECT_EQ(hex(img, 0, 0), p.bg);
        // A secondary button ignores the accent and takes the theme's raised surface colour.
        EXPECT_EQ(hex(img, 28, 5), c.primary ? c.accent : p.elevated);
        // The pause bars' middles are solid ink.
        EXPECT_EQ(hex(img, int(28 - 0.3 * 56 * 0.3), 28), c.encre) << c.theme << c.primary;
    }
}

TEST_F(BoutonRond, GlyphChangesRepaintOnlyWhenTheNameDiffers) {
    int avant = bouton.redraws();
    bouton.set_glyphe("lecture");
    EXPECT_EQ(bouton.redraws(), avant);
    bouton.set_glyphe("pause");
    EXPECT_EQ(bouton.redraws(), avant + 1);
    bouton.set_glyphe("inconnu"); // a bare disc
    QImage img = rendu(&bouton);
    EXPECT_EQ(hex(img, 28, 28), "#ff7d63");
    // With the centre above, this shows that the previous pause glyph was erased and not left
    // under the new name.
    EXPECT_EQ(hex(img, 20, 28), "#ff7d63");
}

TEST(Pictogrammes, UnknownNamesDrawNothing) {
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    dessiner_picto(p, "stop", 20, 20, 15, Qt::black);
    // Each known name must leave ink with the same size and colour, otherwise a blank result for
    // "stop" would prove nothing.
    for (const char* nom : {"lecture", "pause", "suivant", "agrandir", "reset"}) {
        QImage autre(40, 40, QImage::Format_RGB32);
        autre.fill(Qt::white);
        QPainter q(&autre);
        dessiner_picto(q, nom, 20, 20, 15, Qt::black);
        EXPECT_NE(autre, img) << nom;
    }
    // Painting is ended before the image is compared with the blank one.
    p.end();
    QImage blanc(40, 40, QImage::Format_RGB32);
    blanc.fill(Qt::white);
    EXPECT_EQ(img, blanc);
}

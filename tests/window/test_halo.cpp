/*
 * Tests the glow around the screen, from its arithmetic to its windows, and the texts of the
 * alerts. Band rectangles and opacity are plain functions checked on numbers. ScreenGlow then runs
 * on a fake clock, with a configuration it consults again at a new start and capabilities that say
 * whether opacity can be animated and windows placed. The bands go when the duration ends, on a
 * click, or when a start finds the glow switched off, and the tests look for timers left armed
 * afterwards.
 */
#include "core/alertes.h"
#include "core/config.h"
#include "platform/shared/capacites.h"
#include "support/fakes.h"
#include "window/halo.h"
#include "window/halo_calcul.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

TEST(Halo, BandsFrameTheScreenWithoutItsCentre) {
    // Bands are {x, y, width, height}, 46 thick. With 44 px kept for the menu bar, the top one
    // ends at 44 + 46 = 90 and the bottom one starts at 900 - 46 = 854, so the sides are 854 - 90
    // = 764 high; the right one starts at 1440 - 46 = 1394. The corners belong to the top and
    // bottom bands, so nothing overlaps.
    EXPECT_EQ(bandes_halo(1440, 900, capacites_de(Plateforme::Mac).barre_menus_haut),
              (std::vector<Bande>{
                  {0, 44, 1440, 46}, {0, 854, 1440, 46}, {0, 90, 46, 764}, {1394, 90, 46, 764}}));
    EXPECT_EQ(bandes_halo(1440, 900, capacites_de(Plateforme::Autre).barre_menus_haut),
              (std::vector<Bande>{
                  {0, 0, 1440, 46}, {0, 854, 1440, 46}, {0, 46, 46, 808}, {1394, 46, 46, 808}}));
    EXPECT_EQ(bandes_halo(300, 92, 0).size(), 2u); // no room left for the sides
    EXPECT_TRUE(bandes_halo(0, 0, 0).empty());
}

TEST(Halo, Breathing) {
    // One breath lasts 2.6 s: 0.1 at the start, 0.42 at 1.3 s and halfway between them, 0.26, at a
    // quarter. The third check adds seven whole breaths. Reduced motion holds the middle value
    // whatever the time.
    EXPECT_DOUBLE_EQ(opacite_halo(0.0, false), 0.1);
    EXPECT_NEAR(opacite_halo(1.3, false), 0.42, 1e-12);
    EXPECT_NEAR(opacite_halo(2.6 * 7 + 0.65, false), 0.26, 1e-9);
    for (double t : {0.0, 0.4, 1.3, 99.0})
        EXPECT_DOUBLE_EQ(opacite_halo(t, true), 0.26);
}

namespace {
struct BancHalo {
    // A copy of the defaults, which a test can alter without touching the others; the glow sees
    // changes made after its construction.
    Json cfg = DEFAULTS();
    FakeClock clock;
    FakeTimers timers{clock};
};
// The offscreen platform composites nothing: these benches say whether opacity shows.
Capacites opacite(std::function<bool()> animable) {
    Capacites c;
    c.opacite_animable = std::move(animable);
    return c;
}
const Capacites COMPOSITE = opacite([] { return true; });
int bandes_vivantes(const ScreenGlow& g) {
    int n = 0;
    for (auto& b : g.bandes())
        n += (b && b->isVisible());
    return n;
}
} // namespace

TEST(HaloFenetres, LastsItsDurationAndStopsWithNoTimerLeft) {
    BancHalo b;
    ScreenGlow g(b.cfg, b.timers, b.clock, false, COMPOSITE);
    g.start("#3fa66b");
    EXPECT_EQ(bandes_vivantes(g), 4);
    QRect ecran = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(g.bandes()[0]->geometry(), QRect(ecran.x(), ecran.y(), ecran.width(), 46));
    // The breathing step is 40 ms and the default duration 40 s; 1.0 + 39.05 = 40.05 s goes just
    // past it, with room for one step.
    b.timers.advance(1.0);
    EXPECT_EQ(b.timers.delays.back(), 40);
    EXPECT_EQ(b.timers.armed(), 1u);
    b.timers.advance(39.05); // at most one step late
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(b.timers.armed(), 0u);
}

TEST(HaloFenetres, SettingsAndReducedMotion) {
    BancHalo b;
    b.cfg["glow_duree"] = 0;
    ScreenGlow g(b.cfg, b.timers, b.clock, true, COMPOSITE);
    g.start("#3fa66b");
    EXPECT_FALSE(g.visible()); // created and removed at the first step
    b.cfg["glow_duree"] = 40;
    g.start("#3fa66b");
    b.timers.advance(2.0);
    EXPECT_DOUBLE_EQ(g.opacite(), 0.26);
    // Under reduced motion the opacity does not change, so the steps can be 400 ms apart instead
    // of 40.
    EXPECT_EQ(b.timers.delays.back(), 400);
    g.start("#e0a030"); // a new start replaces the old bands
    EXPECT_EQ(g.bandes().size(), 4u);
    // Starting with the setting off also takes down the glow already running, along with its
    // timer.
    b.cfg["glow"] = false;
    g.start("#e0a030");
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(b.timers.armed(), 0u);
}

TEST(HaloFenetres, WhereOpacityIsIgnoredTheBandsStayStillWithOneWakeUp) {
    BancHalo b;
    int questions = 0;
    bool composite = false;
    ScreenGlow g(b.cfg, b.timers, b.clock, false, opacite([&] {
                     // Counts the queries: two starts must give two, so the answer is asked for
                     // again at a start and not kept from the first.
                     ++questions;
                     return composite;
                 }));
    g.start("#3fa66b");
    EXPECT_FALSE(g.respire());
    EXPECT_EQ(bandes_vivantes(g), 4);
    EXPECT_NEAR(g.bandes()[0]->windowOpacity(), 0.26, 0.01); // kept in 255 steps
    // Still bands need no steps, so one timer covers the whole 40 s: at 39.99 s no other delay has
    // been requested, and at 40.01 s the bands are gone.
    EXPECT_EQ(b.timers.delays, std::vector<int>{40000});
    b.timers.advance(39.99);
    EXPECT_EQ(bandes_vivantes(g), 4);
    EXPECT_EQ(b.timers.delays.size(), 1u);
    b.timers.advance(0.02);
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(b.timers.armed(), 0u);

    // a compositing manager started since: the next glow breathes again
    composite = true;
    g.start("#3fa66b");
    EXPECT_TRUE(g.respire());
    b.timers.advance(0.5);
    EXPECT_EQ(b.timers.delays.back(), 40);
    EXPECT_EQ(questions, 2);

    // a click still removes the still bands, with their one pending step
    composite = false;
    g.start("#3fa66b");
    QTest::mouseClick(g.bandes()[1].data(), Qt::LeftButton);
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(b.timers.armed(), 0u);
}

TEST(HaloFenetres, AClickOnAnyBandRemovesAllFour) {
    BancHalo b;
    ScreenGlow g(b.cfg, b.timers, b.clock, false, Capacites{});
    g.start("#3fa66b");
    ASSERT_EQ(g.bandes().size(), 4u);
    QTest::mouseClick(g.bandes()[2].data(), Qt::LeftButton);
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(b.timers.armed(), 0u);
}

// An ordinary Wayland window would be tiled over the screen and take the focus: no glow there,
// and no timer left behind.
TEST(HaloFenetres, NoBandsWhereTheyCannotBePlaced) {
    BancHalo b;
    Capacites c = COMPOSITE;
    c.placement_libre = false;
    ScreenGlow g(b.cfg, b.timers, b.clock, false, c);
    g.start("#3fa66b");
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(b.timers.armed(), 0u);
}

TEST(HaloFenetres, BandsNeverTakeTheFocusNorAFrame) {
    BancHalo b;
    ScreenGlow g(b.cfg, b.timers, b.clock, false, COMPOSITE);
    g.start("#3fa66b");
    ASSERT_EQ(g.bandes().size(), 4u);
    for (auto& bande : g.bandes()) {
        const Qt::WindowFlags f = bande->windowFlags();
        for (Qt::WindowType drapeau : {Qt::WindowDoesNotAcceptFocus, Qt::FramelessWindowHint,
                                       Qt::X11BypassWindowManagerHint, Qt::WindowStaysOnTopHint})
            EXPECT_TRUE(f.testFlag(drapeau)) << drapeau;
        // Window types share bits in Qt, so the type is compared whole under the mask; testing the
        // Tool flag alone would also accept types that contain its bits.
        EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(bande->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(bande->focusPolicy(), Qt::NoFocus);
    }
}

TEST(Alertes, TextsByFirstMatchingRow) {
    struct Cas {
        bool fini, bureau;
        const char *finie, *phase;
        bool reveil;
        const char *notif, *parole;
    };
    // With fini set, the text is the end of the series or, if bureau is set too, of the day,
    // although both phases are work. The other rows take their text from the phases, dej giving
    // the lunch message. The reveil flag adds a prefix to the notification and leaves the spoken
    // text alone.
    const Cas cas[] = {
        {false, false, "work", "short", false, "Fin du temps de travail, place a la pause.",
         "Pause"},
        {false, false, "short", "work", true, "Reveil : Fin de la pause, on repart au travail.",
         "Reprise, au travail"},
        {false, true, "attente", "work", false, "La journée commence, au travail.", "Au travail"},
        {false, true, "work", "dej", false, "C'est l'heure du déjeuner, bon appétit.",
         "Bon appétit"},
        {true, false, "work", "work", false, "Série terminée, bravo.", "Série terminée"},
        {true, true, "work", "work", true, "Reveil : Journée terminée, a demain.",
         "Journée terminée"},
    };
    for (const auto& c : cas) {
        auto t = textes_alerte(c.fini, c.bureau, c.finie, c.phase, c.reveil);
        EXPECT_EQ(t.notification, c.notif);
        EXPECT_EQ(t.parole, c.parole);
    }
}

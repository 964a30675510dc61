#include "floating/mesures_overlay.h"
#include "floating/overlay.h"
#include "floating/pilote_flottant.h"
#include "floating/poignee.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

// Where a see-through window gets no pointer events, a strip and a pointer poll stand in; the
// poll runs only while the timer shows, and the timer's place is kept when it goes.
TEST(PiloteFlottant, TheStandInPollLivesWithTheTimer) {
    FakeClock clock;
    FakeTimers timers{clock};
    for (bool evenements_propres : {false, true}) {
        SCOPED_TRACE(evenements_propres);
        Reglages reglages; // the timer is on by default
        int sondages = 0, sauvegardes = 0;
        PiloteFlottant::Liens liens;
        liens.etat = [] { return EtatMoteur{}; };
        liens.au_sondage = [&] { ++sondages; };
        liens.sauver = [&] { ++sauvegardes; };
        Capacites capacites;
        capacites.clics_fenetre_transparente = evenements_propres;
        PiloteFlottant f(reglages, timers, liens, capacites, true);
        ASSERT_NE(f.overlay(), nullptr);
        EXPECT_EQ(f.strip() == nullptr, evenements_propres);
        timers.advance(1.0);
        EXPECT_EQ(sondages, evenements_propres ? 0 : 5); // at once, then four times a second

        f.ramener_minuteur();
        EXPECT_EQ(sauvegardes, 1);
        const QPoint ici = f.overlay()->pos();
        reglages.set(CLE_OVERLAY, false);
        EXPECT_EQ(f.overlay(), nullptr);
        EXPECT_EQ(timers.armed(), 0u); // nothing left to wake for
        EXPECT_EQ(reglages.get(CLE_OVERLAY_POS), texte_position(ici.x(), ici.y()));
    }
}

// Where the compositor places the window (Wayland without overlay surfaces) the timer still shows,
// a small window of its own size, never focused; its place there is not the user's and is not
// kept, so the one chosen elsewhere survives.
TEST(PiloteFlottant, PlacedByTheCompositorItKeepsNoPlace) {
    FakeClock clock;
    FakeTimers timers{clock};
    Reglages reglages;
    reglages.poser(CLE_OVERLAY_POS, texte_position(300, 200));
    int sauvegardes = 0;
    PiloteFlottant::Liens liens;
    liens.etat = [] { return EtatMoteur{}; };
    liens.sauver = [&] { ++sauvegardes; };
    Capacites capacites;
    capacites.placement_libre = false;
    PiloteFlottant f(reglages, timers, liens, capacites, true);
    Overlay* o = f.overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isVisible());
    // a fixed size: tiling compositors float such a window
    EXPECT_EQ(o->minimumSize(), o->maximumSize());
    const Qt::WindowFlags drapeaux = o->windowFlags();
    EXPECT_TRUE(drapeaux.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(drapeaux.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(drapeaux.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_EQ(drapeaux & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(o->testAttribute(Qt::WA_ShowWithoutActivating));

    f.ramener_minuteur();
    EXPECT_EQ(sauvegardes, 0);
    reglages.set(CLE_OVERLAY, false);
    EXPECT_EQ(reglages.get(CLE_OVERLAY_POS), texte_position(300, 200));
}

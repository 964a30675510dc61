#include "floating/overlay.h"

#include <gtest/gtest.h>

using namespace veltora;

TEST(Overlay, ShapeComposedFromRememberedPiecesIsThePaintedOne) {
    // Each form, typeface and size the settings offer, shadow or not, over the texts a
    // countdown shows: the shape made of remembered pieces covers exactly the painted pixels.
    struct Cas {
        const char* forme;
        const char* police;
        long long taille;
        long long alpha;
    };
    const Cas cas[] = {{"chiffres", "rounded", 100, 90}, {"chiffres", "rounded", 100, 20},
                       {"chiffres", "mono", 150, 90},    {"chiffres", "condensed", 60, 90},
                       {"anneau", "rounded", 100, 90},   {"anneau", "mono", 230, 50}};
    for (const Cas& c : cas) {
        Json cfg = DEFAULTS();
        cfg["overlay_forme"] = c.forme;
        cfg["overlay_police"] = c.police;
        cfg["overlay_taille"] = c.taille;
        cfg["overlay_alpha"] = c.alpha;
        Reglages reglages(cfg);
        EtatMoteur etat;
        etat.running = true;
        etat.total = 1500;
        Overlay::Liens liens;
        liens.etat = [&] { return etat; };
        liens.theme_name = [] { return std::string("dark"); };
        Overlay o(reglages, liens, true);
        for (const char* texte : {"24:59", "11:11", "10:08", "00:00", "1:05:09", "0:59"}) {
            etat.clock_text = texte;
            etat.remaining = 1200;
            o.on_tick();
            EXPECT_FALSE(o.forme().isEmpty());
            // The same pixels; the rectangles may be cut otherwise.
            EXPECT_TRUE((o.forme() ^ o.forme_peinte()).isEmpty())
                << c.forme << " " << c.police << " " << texte;
        }
        // The buttons' shape is painted with them.
        o.montrer_boutons();
        const QRegion avec_boutons = o.forme();
        EXPECT_TRUE((avec_boutons ^ o.forme_peinte()).isEmpty());
        o.cacher_boutons();
        EXPECT_TRUE(avec_boutons != o.forme()) << c.forme;
    }
}

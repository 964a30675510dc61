/*
 * Checks the floating timer's layout and behaviour as plain values, with no window opened.
 * Settings go in as JSON built over the defaults, and the text width comes from a function each
 * test supplies, so results do not depend on installed fonts. The measures from mesurer_overlay
 * then feed boutons_overlay, whose list bouton_sous searches for the button under a point.
 * Colours, opacity, position strings and the drag gesture are checked separately; the gesture is
 * the one part that keeps state between calls.
 */
#include "floating/mesures_overlay.h"

#include "themes/couleurs.h"

#include <gtest/gtest.h>

namespace veltora {
namespace {

// Starts from a copy of the defaults, so a test names just the keys it changes. A key given twice
// keeps its last value.
Json reglages(std::initializer_list<std::pair<const char*, Json>> valeurs) {
    Json cfg = DEFAULTS();
    for (auto& [cle, v] : valeurs)
        cfg[cle] = v;
    return cfg;
}

// Claims 120 px at every font size, so the digits' width L must come out as 120 + 28 = 148 in the
// whole table.
const auto LARGEUR_FIXE = [](int) -> std::optional<int> { return 120; };

TEST(MesuresOverlay, TableDesTailles) {
    struct Cas {
        int taille, anneau, corps_anneau, trait, h, corps;
    };
    // Sizes are held between 50 and 400: 20 gives the row of 50, and 1000 that of 400. The stroke
    // is not 7 x factor rounded half up: at 50, 3.5 becomes 4, but at 150, 10.5 becomes 10.
    for (Cas c : {Cas{50, 60, 14, 4, 32, 22}, Cas{100, 120, 28, 7, 64, 44},
                  Cas{150, 180, 42, 10, 96, 66}, Cas{400, 480, 113, 28, 256, 176},
                  Cas{20, 60, 14, 4, 32, 22}, Cas{1000, 480, 113, 28, 256, 176}}) {
        SCOPED_TRACE(c.taille);
        MesuresOverlay a = mesurer_overlay(
            reglages({{"overlay_taille", c.taille}, {"overlay_forme", "anneau"}}), "25:00", {});
        EXPECT_EQ(a.anneau, c.anneau);
        EXPECT_EQ(a.corps, c.corps_anneau);
        EXPECT_EQ(a.trait, c.trait);
        EXPECT_EQ(a.L, c.anneau);
        // The extra 92 is 46 px on each side, which is why X_HORLOGE below starts from 46.
        EXPECT_EQ(a.L_TOTAL, c.anneau + 92);
        EXPECT_DOUBLE_EQ(a.Y_HORLOGE, c.anneau * 0.5);
        MesuresOverlay d =
            mesurer_overlay(reglages({{"overlay_taille", c.taille}}), "25:00", LARGEUR_FIXE);
        EXPECT_EQ(d.anneau, 0);
        EXPECT_EQ(d.H, c.h);
        EXPECT_EQ(d.corps, c.corps);
        EXPECT_EQ(d.L, 120 + 28);
        EXPECT_EQ(d.H_TOTAL, c.h + 34);
        EXPECT_DOUBLE_EQ(d.X_HORLOGE, 46 + d.L / 2.0);
    }
}

TEST(MesuresOverlay, LargeurDesChiffres) {
    // At 150 the factor is 1.5, so the fallback width is 210 x 1.5 = 315, while the 60 px floor
    // and the added 28 do not scale.
    Json cfg = reglages({{"overlay_taille", 150}});
    // too narrow a text still leaves 60 px; an unmeasurable one takes 210 x factor
    EXPECT_EQ(mesurer_overlay(cfg, "1:00", [](int) { return std::optional<int>(20); }).L, 60 + 28);
    EXPECT_EQ(mesurer_overlay(cfg, "", [](int) { return std::optional<int>(); }).L, 315 + 28);
    // The template counts at least five characters, even for an empty text, and grows with a
    // longer one.
    EXPECT_EQ(mesurer_overlay(cfg, "", LARGEUR_FIXE).gabarit, 5);
    EXPECT_EQ(mesurer_overlay(cfg, "1:00:00", LARGEUR_FIXE).gabarit, 7);
}

TEST(MesuresOverlay, OpaciteEtOmbre) {
    EXPECT_DOUBLE_EQ(alpha_repos(reglages({{"overlay_alpha", 0}})), 0.05);
    EXPECT_DOUBLE_EQ(alpha_repos(reglages({{"overlay_alpha", 250}})), 1.0);
    // A value that is not a number falls back to 0.72 instead of being clamped.
    EXPECT_DOUBLE_EQ(alpha_repos(reglages({{"overlay_alpha", "beaucoup"}})), 0.72);
    // The shadow starts somewhere above 35 and by 40; the ring has none even at 90.
    EXPECT_FALSE(ombre_chiffres(reglages({{"overlay_alpha", 35}})));
    EXPECT_TRUE(ombre_chiffres(reglages({{"overlay_alpha", 40}})));
    EXPECT_FALSE(ombre_chiffres(reglages({{"overlay_alpha", 90}, {"overlay_forme", "anneau"}})));
}

TEST(MesuresOverlay, CouleurDesChiffres) {
    EXPECT_EQ(couleur_chiffres(reglages({{"overlay_couleur", "#1f6ae8"}}), "dark", "work", false),
              "#1f6ae8");
    Json cfg = reglages({});
    EXPECT_EQ(couleur_chiffres(cfg, "dark", "short", false),
              eclaircir(couleur_phase("dark", "short", &cfg), 0.5));
    EXPECT_EQ(couleur_chiffres(cfg, "light", "work", true),
              eclaircir(palette_theme("light").muted, 0.5));
    // not a colour: follows the phase
    EXPECT_EQ(couleur_chiffres(reglages({{"overlay_couleur", "#12"}}), "dark", "work", false),
              couleur_chiffres(cfg, "dark", "work", false));
}

TEST(MesuresOverlay, Boutons) {
    MesuresOverlay m = mesurer_overlay(reglages({}), "25:00", LARGEUR_FIXE);
    auto en_marche = boutons_overlay(m, true);
    // Stops the test here on a wrong count, since the lines below index up to 2.
    ASSERT_EQ(en_marche.size(), 3u);
    EXPECT_TRUE(en_marche[0].utile);  // pause
    EXPECT_FALSE(en_marche[1].utile); // play
    EXPECT_TRUE(en_marche[2].utile);  // expand, always
    auto arrete = boutons_overlay(m, false);
    EXPECT_FALSE(arrete[0].utile);
    EXPECT_TRUE(arrete[1].utile);
    EXPECT_DOUBLE_EQ(en_marche[0].cx, 26);
    EXPECT_DOUBLE_EQ(en_marche[1].cx, m.L_TOTAL - 26);
    EXPECT_DOUBLE_EQ(en_marche[2].cy, m.H + 17);

    EXPECT_EQ(bouton_sous(en_marche, false, 26, m.H / 2.0), std::nullopt);
    // 23 px off on both axes is about 32.5 px from the centre and still hits, so the target is a
    // square and not a circle.
    EXPECT_EQ(bouton_sous(en_marche, true, 26 + 23, m.H / 2.0 - 23), "pause");
    EXPECT_EQ(bouton_sous(en_marche, true, 26 + 24, m.H / 2.0), std::nullopt);
    EXPECT_EQ(bouton_sous(en_marche, true, m.L_TOTAL / 2.0, m.H + 17), "agrandir");
}

TEST(MesuresOverlay, Positions) {
    EXPECT_EQ(texte_position(1200, -60), "+1200+-60");
    EXPECT_EQ(lire_position("+1200+-60"), (std::pair{1200, -60}));
    for (const char* faux : {"", "1200+60", "+12x+60", "+", "+1+", "++5"})
        EXPECT_EQ(lire_position(faux), std::nullopt) << faux;
    // Far off any screen: held where the window system can still place it, never wrapped.
    EXPECT_EQ(lire_position("+9999999+9999999"), (std::pair{32767, 32767}));
    // Cut to 16 bits, 65536 would wrap to 0; it must stop at the limit instead.
    EXPECT_EQ(lire_position("+65536+-65536"), (std::pair{32767, -32768}));
    EXPECT_EQ(lire_position("+32767+-32768"), (std::pair{32767, -32768}));
    // 40 px inside the right edge; a narrow screen puts it at its left edge
    EXPECT_EQ(position_sur_ecran(-1920, 0, 1920, 300, 120), (std::pair{-1920 + 1580, 120}));
    // 200 - 300 - 40 would give -140, so the screen's left edge wins.
    EXPECT_EQ(position_sur_ecran(0, 0, 200, 300, 120), (std::pair{0, 120}));
}

TEST(MesuresOverlay, GesteClicOuDeplacement) {
    GesteOverlay g;
    EXPECT_EQ(g.glisser(5, 5), std::nullopt);
    EXPECT_FALSE(g.relacher().presse);

    // the window follows from the first pixel, but 3 px is still a click
    g.appuyer(100, 100, 1000, 170);
    // 3 px on both axes is about 4.2 px in a straight line and still a click, so each axis is
    // compared with the limit by itself.
    EXPECT_EQ(g.glisser(103, 97), (std::pair{1003, 167}));
    GesteOverlay::Fin clic = g.relacher();
    EXPECT_TRUE(clic.presse);
    EXPECT_FALSE(clic.deplace);

    // beyond 3 px it is a move, even when the pointer comes back
    g.appuyer(100, 100, 1000, 170);
    g.glisser(100, 104);
    g.glisser(100, 100);
    EXPECT_TRUE(g.relacher().deplace);
    EXPECT_FALSE(g.en_cours());
}

} // namespace
} // namespace veltora

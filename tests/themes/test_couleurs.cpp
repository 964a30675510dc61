/*
 * Checks the colour arithmetic and the colour tables: luminance, the choice of ink on a
 * background, mixing of two hex colours, and the lookup of a phase's colour by theme and settings.
 * Most tests walk a local table of inputs and expected text, and print the input when a row fails.
 * Colours are compared as text, so letter case counts.
 */
#include "themes/couleurs.h"

#include <gtest/gtest.h>

using namespace veltora;

TEST(Couleurs, InkFollowsTheHigherContrast) {
    // The dark theme's phase colours must be light enough to take dark ink, and the light theme's
    // dark enough to take white; a table colour changed across that limit fails here under its
    // phase's name.
    for (auto& [phase, c] : PHASE_COLORS())
        EXPECT_EQ(encre_sur(c), ENCRE_SOMBRE) << phase;
    for (auto& [phase, c] : PHASE_COLORS_LIGHT())
        EXPECT_EQ(encre_sur(c), ENCRE_BLANCHE) << phase;

    struct Cas {
        const char* fond;
        const char* encre;
    };
    const Cas cas[] = {
        {"#3f8f1f", "#ffffff"}, // 4.07 against 4.06: white by a hair
        {"#ffffff", "#1c1f24"}, {"#0f1320", "#ffffff"},
        {"#000000", "#ffffff"}, {"#f2b705", "#1c1f24"},
    };
    for (auto& c : cas)
        EXPECT_EQ(encre_sur(c.fond), c.encre) << c.fond;
}

TEST(Couleurs, LuminanceFollowsWcag) {
    EXPECT_DOUBLE_EQ(luminance("#000000"), 0.0);
    EXPECT_DOUBLE_EQ(luminance("#ffffff"), 1.0);
    EXPECT_NEAR(luminance("#1c1f24"), 0.013542, 1e-6);
    // 0x80 is 128/255 = 0.50196; ((0.50196 + 0.055) / 1.055) to the power 2.4 gives 0.2159. The
    // three channels are equal and their weights add up to 1, so this is also the luminance.
    EXPECT_NEAR(luminance("#808080"), 0.215861, 1e-6);
    // Full red alone leaves just the red weight, 0.2126.
    EXPECT_DOUBLE_EQ(luminance("##ff0000"), 0.2126); // every leading "#" is dropped
    EXPECT_DOUBLE_EQ(luminance("#zz0000"), 0.0);     // unreadable pairs count as 0
    EXPECT_DOUBLE_EQ(luminance(""), 0.0);
}

TEST(Couleurs, MixingRoundsHalvesToEven) {
    struct Cas {
        const char* a;
        const char* b;
        double t;
        const char* attendu;
    };
    // Each channel moves from a to b by t. In the 0.08 row red goes from 23 to 255: 23 + 232 *
    // 0.08 = 41.56, rounded to 42, "2a"; green gives 35.76, so 36, "24"; blue gives 48.4, so 48,
    // "30".
    const Cas cas[] = {
        {"#000000", "#ffffff", 0.5, "#808080"},  // 127.5 goes to 128
        {"#000000", "#020202", 0.25, "#000000"}, // 0.5 goes to 0
        {"#000000", "#060606", 0.25, "#020202"}, // 1.5 goes to 2
        {"#ABCDEF", "#000000", 0.0, "#abcdef"},  // t = 0 gives a, lower-cased
        {"#123456", "#FEDCBA", 1.0, "#fedcba"},  // t = 1 gives b
        {"#171c2c", "#ff7d63", 0.08, "#2a2430"},
        {"#000000", "#ffffff", 1.7, "#ffffff"}, // out-of-range t stays a colour
    };
    for (auto& c : cas)
        EXPECT_EQ(melange_hex(c.a, c.b, c.t), c.attendu) << c.a << " " << c.b;
    // Lightening is mixing towards white, with 0 leaving the colour alone and 1 giving white.
    EXPECT_EQ(eclaircir("#000000", 0.5), "#808080");
    EXPECT_EQ(eclaircir("#204060", 0.0), "#204060");
    EXPECT_EQ(eclaircir("#204060", 1.0), "#ffffff");
}

TEST(Couleurs, PhaseColourTakesAValidCustomColourInBothThemes) {
    Json cfg = {{"couleurs_phases",
                 {{"work", "#abc"}, {"short", "#12AB34"}, {"long", 42}, {"attente", "#010203"}}}};
    struct Cas {
        const char* theme;
        const char* phase;
        const Json* cfg;
        const char* attendu;
    };
    // Settings of the wrong shape: text where an object of colours is expected, then a number in
    // place of the whole settings. Both must fall back to the theme's table.
    Json pas_objet = {{"couleurs_phases", "#ff0000"}};
    Json autre = 7;
    // A valid custom colour comes back exactly as written, capitals included. Without one the
    // theme's table answers, and a phase it does not know gets the colour of work: "inconnue" in
    // dark gives "#ff7d63", as in the first row.
    const Cas cas[] = {
        {"dark", "work", &cfg, "#ff7d63"},   // four characters: ignored
        {"light", "work", &cfg, "#cc3712"},  //
        {"dark", "short", &cfg, "#12AB34"},  // valid: the same in both themes
        {"light", "short", &cfg, "#12AB34"}, //
        {"light", "long", &cfg, "#1966e7"},  // not a string
        {"light", "attente", &cfg, "#010203"},   {"light", "dej", nullptr, "#8a3af0"},
        {"sepia", "dej", nullptr, "#c58cff"}, // any other theme name: dark colours
        {"dark", "attente", nullptr, "#8f9cb8"}, {"light", "work", &pas_objet, "#cc3712"},
        {"dark", "short", &autre, "#3ddba0"},    {"dark", "inconnue", nullptr, "#ff7d63"},
    };
    for (auto& c : cas)
        EXPECT_EQ(couleur_phase(c.theme, c.phase, c.cfg), c.attendu) << c.theme << " " << c.phase;
}

TEST(Couleurs, TablesHoldTheirRoles) {
    EXPECT_EQ(palette_theme("dark").card, "#171c2c");
    EXPECT_EQ(palette_theme("light").separator, "#dfe3ec");
    EXPECT_EQ(palette_theme("autre"), palette_theme("dark"));
    EXPECT_EQ(palette_theme("light").role("elevated"), "#e6eaf2");
    EXPECT_EQ(palette_theme("light").role("fond"), std::nullopt);
    // Counts the pairs of a swatch and a phase colour that are equal, over both tables; changing a
    // swatch or a phase colour can move this total.
    int trouves = 0;
    for (auto* c : NUANCIER) {
        EXPECT_TRUE(couleur_valide(c)) << c;
        for (auto& [p, pc] : PHASE_COLORS_LIGHT())
            trouves += pc == c;
        for (auto& [p, pc] : PHASE_COLORS())
            trouves += pc == c;
    }
    EXPECT_EQ(trouves, 1); // only the light lunch colour is among the swatches
}

/*
 * Checks the sums that place a rectangle on a screen by anchored edges and margins, size its
 * picture memory and fade part of its pixels. They are plain functions of their arguments, so no
 * window or screen is needed.
 */
#include "platform/shared/couche_calcul.h"

#include <gtest/gtest.h>

using namespace veltora;

TEST(CoucheCalcul, EachRectangleHangsFromItsNearestEdges) {
    struct Cas {
        const char* quoi;
        int x, y, l, h;
        // As the cases below fill it: anchors, width, height, then the top, right, bottom and left
        // margins. A margin counts from an anchored edge, so the timer moved bottom left has 900 -
        // 700 - 98 = 102 below it and 30 to its left. A size of 0 goes with anchors on both
        // opposite edges.
        PlacementCouche attendu;
    };
    constexpr std::uint32_t H = ANCRE_HAUT, B = ANCRE_BAS, G = ANCRE_GAUCHE, D = ANCRE_DROITE;
    // A 1440 × 900 screen; the floating timer is 242 × 98 at its default place.
    const Cas cas[] = {
        {"timer, top right", 1440 - 242 - 40, 170, 242, 98, {H | D, 242, 98, 170, 40, 0, 0}},
        {"timer moved bottom left", 30, 700, 242, 98, {B | G, 242, 98, 0, 0, 102, 30}},
        {"top band spans the width", 0, 0, 1440, 46, {H | G | D, 0, 46, 0, 0, 0, 0}},
        {"top band under a menu bar", 0, 44, 1440, 46, {H | G | D, 0, 46, 44, 0, 0, 0}},
        {"bottom band", 0, 854, 1440, 46, {B | G | D, 0, 46, 0, 0, 0, 0}},
        {"left band, as far from both ends", 0, 46, 46, 808, {H | G, 46, 808, 46, 0, 0, 0}},
        {"right band", 1394, 46, 46, 808, {H | D, 46, 808, 46, 0, 0, 0}},
        {"a whole screen", 0, 0, 1440, 900, {H | B | G | D, 0, 0, 0, 0, 0, 0}},
        {"wider than the screen", -10, 0, 1500, 46, {H | G | D, 0, 46, 0, 0, 0, 0}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(placement_couche(c.x, c.y, c.l, c.h, 1440, 900), c.attendu) << c.quoi;
}

TEST(CoucheCalcul, PictureMemoryIsFourBytesAPixelAndBounded) {
    ASSERT_TRUE(taille_tampon(242, 98));
    EXPECT_EQ(taille_tampon(242, 98)->pas, 968);
    EXPECT_EQ(taille_tampon(242, 98)->octets, 968u * 98);
    EXPECT_EQ(taille_tampon(1, 1)->octets, 4u);
    // 70000 × 1000 would take 280,000,000 bytes, more than the 268,435,456 of 8192 × 8192 accepted
    // below.
    for (auto [l, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {1 << 20, 1 << 20}, {70000, 1000}})
        EXPECT_FALSE(taille_tampon(l, h)) << l << "x" << h;
    EXPECT_TRUE(taille_tampon(8192, 8192)); // 256 MiB: the largest a screen needs and more
}

// The zone alone fades, every channel by the same share, rows found by their byte step.
TEST(CoucheCalcul, FadingScalesTheZoneAndNothingElse) {
    // 3 × 2 pixels in rows of 16 bytes (one pixel of padding).
    std::uint32_t image[8] = {0xff804020, 0xff804020, 0xff804020, 0xdeadbeef,
                              0xff804020, 0xff804020, 0xff804020, 0xdeadbeef};
    attenuer(image, 16, 1, 0, 2, 2, 0.5);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(image[4 * j], 0xff804020u) << "left of the zone, row " << j;
        // Half of ff, 80, 40 and 20 is 80, 40, 20 and 10: alpha fades with the colours, and 127.5
        // rounds up to 128.
        EXPECT_EQ(image[4 * j + 1], 0x80402010u) << j;
        EXPECT_EQ(image[4 * j + 2], 0x80402010u) << j;
        EXPECT_EQ(image[4 * j + 3], 0xdeadbeefu) << "padding, row " << j;
    }
    struct Cas {
        double opacite;
        std::uint32_t attendu;
    };
    // An opacity outside 0 to 1 acts as the nearer bound.
    for (const Cas c : {Cas{1.0, 0xff804020u}, Cas{1.5, 0xff804020u}, Cas{0.0, 0u}, Cas{-1, 0u}}) {
        std::uint32_t p = 0xff804020;
        attenuer(&p, 4, 0, 0, 1, 1, c.opacite);
        EXPECT_EQ(p, c.attendu) << c.opacite;
    }
}

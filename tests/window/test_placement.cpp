#include "window/placement.h"

#include <gtest/gtest.h>

using namespace veltora;

TEST(Placement, UnderTheMenuBarIcon) {
    struct Cas {
        double centre, bas;
        int h, W, H;
        Position attendu;
    };
    const Cas cas[] = {
        {700, 24, 600, 1440, 900, {360, 30}},     // centred on the icon, 6 px below it
        {1400, 24, 600, 1440, 900, {752, 30}},    // right edge kept 8 px from the screen's
        {100, 24, 600, 1440, 900, {8, 30}},       // left edge kept 8 px in
        {300, 24, 600, 690, 900, {8, 30}},        // narrower than 696: the left margin wins
        {700, 24, 880, 1440, 900, {360, 12}},     // too tall: moved up to 8 px above the bottom
        {700, 24, 1000, 1440, 900, {360, 0}},     // never above the top
        {700.5, 23.5, 600, 1440, 900, {360, 30}}, // halves go to the even neighbour
        {701.5, 24.5, 600, 1440, 900, {362, 30}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(poser_sous_la_barre(c.centre, c.bas, c.h, c.W, c.H), c.attendu)
            << c.centre << " " << c.h << " " << c.W;
}

/*
 * Draws the bar icon at 22 pixels and reads the picture back: corner, background, then the box
 * around the digits. Sizes and centres are checked with a tolerance, as the exact glyphs depend on
 * the font.
 */
#include "platform/shared/icone_barre.h"
#include "themes/couleurs.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

// The box of the pixels close to `encre`.
QRect boite_encre(const QImage& image, QColor encre) {
    // A null rectangle united with a pixel gives that pixel, so the first match starts the box; no
    // match leaves a width and height of 0.
    QRect b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - encre.red()) + std::abs(c.green() - encre.green()) +
                    std::abs(c.blue() - encre.blue()) <
                60)
                b |= QRect(x, y, 1, 1);
        }
    return b;
}

} // namespace

TEST(IconeBarre, DigitsFillTheSquareInThePhaseColour) {
    for (const char* fond : {"#e0604f", "#f2d16b"}) {
        QImage i = image_icone_barre("25", fond, 22);
        ASSERT_EQ(i.size(), QSize(22, 22));
        EXPECT_EQ(i.pixelColor(0, 0).alpha(), 0) << "rounded corner";
        // Near the top edge, halfway across, this pixel shows background rather than ink.
        EXPECT_EQ(i.pixelColor(11, 1).name().toStdString(), fond);
        // Ink of the better contrast, two digits across most of the width, centred.
        QRect b = boite_encre(i, QColor(QString::fromStdString(encre_sur(fond))));
        EXPECT_GE(b.width(), 13) << fond;
        EXPECT_GE(b.height(), 10) << fond;
        // Columns run from 0 to 21, so their middle is 10.5.
        EXPECT_NEAR(b.center().x(), 10.5, 1.5) << fond;
    }
    QRect un = boite_encre(image_icone_barre("9", "#e0604f", 22),
                           QColor(QString::fromStdString(encre_sur("#e0604f"))));
    EXPECT_GE(un.height(), 10);
    EXPECT_NEAR(un.center().x(), 10.5, 1.5);
}

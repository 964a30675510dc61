#include "platform/shared/transparence.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace veltora;

TEST(Transparence, WithoutACompositorTheWindowIsOpaqueDarkCard) {
    // The offscreen platform composites nothing, as a bare X server would not.
    QWidget fenetre;
    EXPECT_FALSE(translucidite_possible());
    QColor c = fond_transparent(&fenetre);
    EXPECT_EQ(c.name(), "#171c2c");
    EXPECT_FALSE(fenetre.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(fenetre.palette().color(QPalette::Window).name(), "#171c2c");
}

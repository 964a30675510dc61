#include "../controls/evenements.h"
#include "window/anneau.h"

#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace veltora;
using namespace veltora::test;

namespace {

const Palette CLAIR = palette_theme("light");
const std::string ACCENT = "#0a7d5b";

struct Face : ::testing::Test {
    Anneau anneau{nullptr, CLAIR};
    Face() { anneau.apply_theme(CLAIR, ACCENT); }

    // The point on the middle of the stroke, `degres` clockwise from the top.
    static QPoint sur_le_trait(double degres) {
        double a = degres * std::numbers::pi / 180;
        return {int(std::lround(110 + 105 * std::sin(a))),
                int(std::lround(110 - 105 * std::cos(a)))};
    }

    // Extent of the dark ink (the digits) inside the ring, above the cycle text.
    static QRect encre_horloge(const QImage& img) {
        int x0 = 1000, x1 = -1, y0 = 1000, y1 = -1;
        for (int y = 40; y < 124; ++y)
            for (int x = 12; x < 208; ++x)
                if (qGray(img.pixel(x, y)) < 90) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        return QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
};

} // namespace

TEST_F(Face, ArcRunsClockwiseFromTheTopInTheAccent) {
    QImage vide = rendu(&anneau);
    for (double d : {1.0, 90.0, 180.0, 359.0})
        EXPECT_EQ(hex(vide, sur_le_trait(d).x(), sur_le_trait(d).y()), CLAIR.track) << d;

    anneau.set_etendue(-90); // a quarter done
    QImage quart = rendu(&anneau);
    EXPECT_EQ(hex(quart, sur_le_trait(45).x(), sur_le_trait(45).y()), ACCENT);
    EXPECT_EQ(hex(quart, sur_le_trait(135).x(), sur_le_trait(135).y()), CLAIR.track);
    EXPECT_EQ(hex(quart, sur_le_trait(315).x(), sur_le_trait(315).y()), CLAIR.track);

    anneau.set_etendue(-359.999); // done: the ring looks closed
    QImage plein = rendu(&anneau);
    for (double d : {2.0, 90.0, 180.0, 270.0, 357.0})
        EXPECT_EQ(hex(plein, sur_le_trait(d).x(), sur_le_trait(d).y()), ACCENT) << d;
    EXPECT_EQ(hex(plein, 110, 170), CLAIR.bg); // stroke only
}

TEST_F(Face, ClockCentredOnTheAxisWithAndWithoutHours) {
    for (const char* texte : {"25:00", "1:05:09", "00:07"}) {
        anneau.dessine_horloge(QString::fromLatin1(texte));
        QRect encre = encre_horloge(rendu(&anneau));
        ASSERT_TRUE(encre.isValid()) << texte;
        EXPECT_NEAR(encre.center().x(), 110, 3) << texte;
        EXPECT_NEAR(encre.center().y(), Anneau::Y_HORLOGE, 4) << texte;
        EXPECT_LE(encre.width(), Anneau::LARGEUR_MAX_HORLOGE) << texte; // inside the track
    }
}

TEST_F(Face, DigitsStayPutAsTheSecondsChange) {
    // The minutes must not move when the seconds change width ("1" is narrow in most fonts).
    anneau.dessine_horloge(QStringLiteral("24:59"));
    QImage a = rendu(&anneau);
    anneau.dessine_horloge(QStringLiteral("24:11"));
    QImage b = rendu(&anneau);
    EXPECT_EQ(Anneau::police_pour("24:59"), Anneau::police_pour("24:11"));
    for (int y = 40; y < 124; ++y)
        for (int x = 12; x < 105; ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

TEST_F(Face, InksFollowTheTheme) {
    anneau.dessine_horloge(QStringLiteral("25:00"));
    anneau.set_cycle(QStringLiteral("Session 1 / 4"));
    const Palette sombre = palette_theme("dark");
    anneau.apply_theme(sombre, "#ff7d63");
    QImage img = rendu(&anneau);
    EXPECT_EQ(hex(img, 110, 170), sombre.bg);
    EXPECT_EQ(hex(img, 5 + 0, 110), sombre.track);
    EXPECT_TRUE(contient(img, QRect(30, 60, 160, 60), sombre.text, 2));
    EXPECT_TRUE(contient(img, QRect(40, 124, 140, 22), sombre.muted, TOL_PETIT_TEXTE));
    EXPECT_FALSE(contient(img, QRect(40, 124, 140, 22), sombre.text, 2));
}

namespace {

// The regions a widget is asked to repaint.
struct Espion : QObject {
    QRegion peint;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) peint += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

TEST_F(Face, ASecondRepaintsTheChangedDigitsAndTheArcStepOnlyAndLeavesNoStalePixel) {
    anneau.dessine_horloge(QStringLiteral("1:00:00"));
    anneau.set_etendue(-90);
    anneau.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&anneau));
    Espion espion;
    anneau.installEventFilter(&espion);

    // from an hour to less (another font), a second alone, an arc step, a reset
    struct Pas {
        const char* horloge;
        double etendue;
    };
    for (Pas pas : {Pas{"59:59", -90.5}, Pas{"59:58", -90.5}, Pas{"59:57", -91}, Pas{"00:00", 0}}) {
        espion.peint = {};
        anneau.dessine_horloge(QString::fromLatin1(pas.horloge));
        anneau.set_etendue(pas.etendue);
        QTest::qWait(20);
        if (pas.etendue != 0) {
            // never the track's sides and bottom, where nothing changed
            for (QPoint p : {sur_le_trait(180), sur_le_trait(100), sur_le_trait(260)})
                EXPECT_FALSE(espion.peint.contains(p)) << pas.horloge;
            // the digits: all of them when the font changes, else the last one alone
            const int y = int(Anneau::Y_HORLOGE);
            EXPECT_TRUE(espion.peint.contains(QPoint(162, y))) << pas.horloge;
            const bool meme_police = pas.horloge != std::string("59:59");
            EXPECT_EQ(espion.peint.contains(QPoint(58, y)), !meme_police) << pas.horloge;
        }
        // what the screen shows is what a full paint draws
        QImage ecran = anneau.screen()->grabWindow(anneau.winId()).toImage();
        Anneau temoin{nullptr, CLAIR};
        temoin.apply_theme(CLAIR, ACCENT);
        temoin.dessine_horloge(QString::fromLatin1(pas.horloge));
        temoin.set_etendue(pas.etendue);
        EXPECT_EQ(ecran.convertToFormat(QImage::Format_RGB32),
                  rendu(&temoin).convertToFormat(QImage::Format_RGB32))
            << pas.horloge;
    }
    EXPECT_TRUE(espion.peint.contains(sur_le_trait(45))); // the reset clears the arc
}

/*
 * Exercises the rounded-shape pixmaps with their shared cache, the polygon points that stand in
 * when no pixmap can be made, and the font helpers for family choice, pixel sizes, loading
 * typefaces and drawing text. Shape tests read back single pixels or compare cache keys and
 * counts; the text tests compare measured widths or whole images. Two pieces of state belong to
 * the process rather than to one test: the shape cache and the set of installed families, which
 * loading typefaces can extend. Checks therefore compare against values read on the spot, or loop
 * over the families found at run time.
 */
#include "controls/formes.h"
#include "controls/polices.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

using namespace veltora;

namespace {
// Coordinates are in device pixels, whatever the pixmap's ratio. QColor::name() gives lowercase
// "#rrggbb" without alpha, so expected colours must be written in lowercase.
std::string px(const QPixmap& p, int x, int y) {
    return p.toImage().pixelColor(x, y).name().toStdString();
}
} // namespace

TEST(Formes, RoundedImageHasRoundEndsAndMeltsIntoItsSurface) {
    // The radius of 100 is far too large for a height of 30 and is expected to be cut to 15. The
    // left end is then a half circle centred near x = 15, which is why (15, 0) is filled while (0,
    // 0) keeps the first colour, the surface.
    QPixmap img = image_arrondie(80, 30, 100, QColor("#0f1320"), QColor("#ff7d63"), false);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(80, 30));
    EXPECT_EQ(px(img, 0, 0), "#0f1320");  // corner outside the half circle
    EXPECT_EQ(px(img, 1, 15), "#ff7d63"); // the round end reaches the side at mid-height
    EXPECT_EQ(px(img, 15, 0), "#ff7d63"); // top of the half circle
    EXPECT_EQ(px(img, 40, 15), "#ff7d63");

    // The last argument is the pixel ratio: 80 by 30 logical pixels become 160 by 60, because
    // QPixmap::size() counts device pixels.
    QPixmap dense = image_arrondie(80, 30, 15, QColor("#0f1320"), QColor("#ff7d63"), false, 2.0);
    EXPECT_EQ(dense.size(), QSize(160, 60)); // sized for the screen's density
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
}

TEST(Formes, EmptyRequestsYieldNothingAndCallersDrawThePolygon) {
    EXPECT_TRUE(image_arrondie(0, 30, 12, Qt::black, Qt::white).isNull());
    EXPECT_TRUE(image_arrondie(30, 0, 12, Qt::black, Qt::white).isNull());
    // The image passed in is null, so the points must come from the callable.
    Forme f = poser_forme(
        {2, 3}, image_arrondie(0, 30, 12, Qt::black, Qt::white),
        [] { return points_arrondis(0, 0, 10, 10, 3); }, Qt::white);
    EXPECT_TRUE(f.image.isNull());
    // Four corners of 7 points each, as 6 segments need 7 points: 4 × 7 = 28.
    EXPECT_EQ(f.contour.size(), 28);
}

TEST(Formes, CacheSharesImagesByRoundedRadiusAndEmptiesPastFourHundred) {
    // The cache key holds the radius to one decimal: 12.02 and 12.04 both become 12.0 and share
    // one pixmap, while 12.06 becomes 12.1 and gets its own.
    QPixmap a = image_arrondie(40, 20, 12.02, QColor("#010101"), QColor("#020202"));
    QPixmap b = image_arrondie(40, 20, 12.04, QColor("#010101"), QColor("#020202"));
    QPixmap c = image_arrondie(40, 20, 12.06, QColor("#010101"), QColor("#020202"));
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    EXPECT_NE(a.cacheKey(), c.cacheKey());
    // Read just before the call, since the three shapes above and earlier tests have already put
    // entries in the cache.
    std::size_t avant = taille_cache_formes();
    image_arrondie(41, 20, 5, Qt::black, Qt::white, false);
    EXPECT_EQ(taille_cache_formes(), avant); // uncached requests leave no trace

    // Fill the cache to 401 entries; the next new shape empties it before being stored.
    QPixmap garde = image_arrondie(50, 50, 25, QColor("#0f1320"), QColor("#3ddba0"));
    // The loop stops on the cache size, not on i, because the starting count is unknown. The
    // remainder and quotient make each size new: i = 299 gives 309 by 5 and i = 300 gives 10 by 6.
    // If the cache emptied itself before reaching 401, the loop would never end, so a lower limit
    // there means changing the count here.
    for (int i = 0; taille_cache_formes() < 401; ++i)
        image_arrondie(10 + i % 300, 5 + i / 300, 2, QColor("#123456"), QColor("#654321"));
    // A width of 999 lies outside the 10 to 309 used by the loop, so the request cannot be a cache
    // hit, which would leave the count at 401.
    image_arrondie(999, 3, 1, QColor("#123456"), QColor("#654321"));
    EXPECT_EQ(taille_cache_formes(), 1u);
    // QPixmap data is implicitly shared, so garde keeps its pixels alive after the cache drops its
    // own reference.
    EXPECT_EQ(px(garde, 25, 25), "#3ddba0"); // a shape already shown stays whole
}

TEST(Formes, RoundedPointsRunClockwiseFromTheBottomRight) {
    // With 6 segments a corner takes 7 points, so corner n starts at index 7n: 0 is the bottom
    // right, 7 the bottom left, 14 the top left. With y growing downwards, right to bottom to left
    // is clockwise on screen.
    QPolygonF p = points_arrondis(0, 0, 20, 10, 100, 6); // radius limited to 5
    ASSERT_EQ(p.size(), 28);
    EXPECT_NEAR(p[0].x(), 20, 1e-9);
    EXPECT_NEAR(p[0].y(), 5, 1e-9);
    EXPECT_NEAR(p[6].x(), 15, 1e-9); // end of the first corner: bottom edge
    EXPECT_NEAR(p[6].y(), 10, 1e-9);
    EXPECT_NEAR(p[14].x(), 0, 1e-9); // third corner starts on the left edge
    EXPECT_NEAR(p[14].y(), 5, 1e-9);
    EXPECT_EQ(points_arrondis(0, 0, 30, 30, 4, 10).size(), 44);
}

TEST(Polices, FirstInstalledFamilyElseHelveticaNeue) {
    QFont f = police(Familles{"Aucune Police", "Pas Installee"}, 13, true);
    // family() returns the name asked for, not the font the system matched, so this holds even
    // where Helvetica Neue is absent.
    EXPECT_EQ(f.family(), "Helvetica Neue");
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_EQ(f.weight(), QFont::Bold);
    ASSERT_FALSE(familles_dispo().empty());
    // Taking a family from the machine itself keeps the test independent of what is installed. It
    // goes second in the list to show that a missing first choice is skipped.
    QString installee = *familles_dispo().begin();
    QFont g = police(Familles{"Aucune Police", installee.toStdString()}, 11);
    EXPECT_EQ(g.family(), installee);
    EXPECT_EQ(g.weight(), QFont::Normal);
    EXPECT_EQ(POLICES_OVERLAY().front().libelle, "San Francisco");
    EXPECT_EQ(POLICES_OVERLAY().back().cle, "condensed");
}

TEST(Polices, SizesAreLogicalPixelsWhateverTheScreen) {
    for (double taille : {10.0, 11.0, 12.4, 52.0}) {
        QFont f = police(FAMILLES_TEXTE(), taille);
        EXPECT_EQ(f.pixelSize(), int(std::lround(taille)));
        // The same font on a 96 dpi screen and on a 72 dpi one: one height.
        QImage a(10, 10, QImage::Format_RGB32), b(10, 10, QImage::Format_RGB32);
        // 3780 dots per metre × 0.0254 is about 96 dpi, and 2835 is about 72. A font sized in
        // points would get different heights on the two images; one sized in pixels does not.
        a.setDotsPerMeterX(3780);
        a.setDotsPerMeterY(3780);
        b.setDotsPerMeterX(2835);
        b.setDotsPerMeterY(2835);
        EXPECT_EQ(QFontMetricsF(f, &a).height(), QFontMetricsF(f, &b).height()) << taille;
    }
    // QFont does not accept a pixel size of zero, and NaN has no integer value to round to, so
    // both must be brought to 1 before the size is set.
    EXPECT_EQ(police(FAMILLES_TEXTE(), 0).pixelSize(), 1);
    EXPECT_EQ(police(FAMILLES_TEXTE(), std::nan("")).pixelSize(), 1);
}

TEST(Polices, ShippedTypefacesAreRegisteredFromTheResourceFolder) {
    EXPECT_TRUE(charger_polices("/nulle/part").empty());

    // A broken file beside the real ones adds nothing and costs nothing.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // charger_polices receives the parent folder and looks in its "polices" subfolder.
    QDir(dossier.path()).mkdir("polices");
    QFile casse(dossier.filePath("polices/Casse.ttf"));
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    casse.write("pas une police");
    // Closing flushes the buffered bytes, so the loader finds the broken file with its content.
    casse.close();
    for (const char* nom : {"Montserrat-Regular.ttf", "Montserrat-Bold.ttf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELTORA_RACINE "/polices/") + nom,
                                dossier.filePath(QStringLiteral("polices/") + nom)));

    std::vector<QString> familles = charger_polices(dossier.path().toStdString());
    // Two files of the same family must give one name, and the broken file none.
    EXPECT_EQ(familles, std::vector<QString>{"Montserrat"});
    // Other tests may have asked for the families earlier, so the set must take in fonts added
    // later instead of keeping its first answer.
    EXPECT_TRUE(familles_dispo().count("Montserrat"));
    QFont texte = police(FAMILLES_TEXTE(), 12, true);
    EXPECT_EQ(texte.family(), "Montserrat");
    EXPECT_EQ(QFontInfo(texte).family(), "Montserrat"); // really drawn in it, bold included
    EXPECT_TRUE(QFontInfo(texte).bold());
    EXPECT_EQ(QFontInfo(police(FAMILLES_TEXTE(), 12)).family(), "Montserrat");
}

TEST(Polices, FixedPitchMakesOnesAndEightsEqualWidth) {
    QFont f = police(FAMILLES_CHIFFRES(), 30, true);
    // 17 is the width of a digit cell and 8 that of the colon.
    std::pair<int, int> pas{17, 8};
    Chiffres uns = disposer_chiffres("11:11", f, 100, pas);
    Chiffres huits = disposer_chiffres("88:88", f, 100, pas);
    EXPECT_EQ(uns.total, huits.total);
    EXPECT_EQ(uns.total, 4 * 17 + 8);
    ASSERT_EQ(uns.cellules.size(), 5u);
    // Each cell stores its text and the x of its centre. The total is 76, so the line starts at
    // 100 - 38 = 62 and the first digit is centred half a cell further, at 70.5.
    EXPECT_DOUBLE_EQ(uns.cellules[0].second, 100 - 38 + 8.5);
    EXPECT_DOUBLE_EQ(uns.cellules[2].second, 100); // the colon sits on the centre
    // Equal-width digits: the text stays one piece.
    Chiffres un = disposer_chiffres("25:00", f, 100, std::nullopt);
    ASSERT_EQ(un.cellules.size(), 1u);
    EXPECT_EQ(un.cellules[0].first, "25:00");

    // Whatever the installed fonts, the pitch answer matches their digits.
    for (const QString& famille : familles_dispo()) {
        QFont g(famille);
        g.setPixelSize(20);
        auto p = pas_des_chiffres(g);
        int l1 = mesure(g, "1"), l8 = mesure(g, "8");
        // No pitch means the digits already share one width. Otherwise the pitch must be at least
        // as wide as the wider of the two digits, or a glyph would spill out of its cell.
        if (!p) {
            EXPECT_EQ(l1, l8) << famille.toStdString();
            continue;
        }
        Chiffres a = disposer_chiffres("11:11", g, 0, p), b = disposer_chiffres("88:88", g, 0, p);
        EXPECT_EQ(a.total, b.total) << famille.toStdString();
        EXPECT_GE(p->first, std::max(l1, l8));
    }
}

TEST(Polices, ShadowIsABlackCopyOneRightTwoDown) {
    QFont f = police(FAMILLES_CHIFFRES(), 28, true);
    auto boites = [&](bool ombre) {
        QImage img(160, 60, QImage::Format_RGB32);
        // Mid grey is far from both white and black, so the thresholds below pick up fully covered
        // pixels and leave out the background and the blended edges.
        img.fill(QColor(128, 128, 128));
        QPainter p(&img);
        dessiner_chiffres(p, 80, 30, "18:88", f, Qt::white, ombre);
        p.end();
        QRect blanc, noir;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                int v = qGray(img.pixel(x, y));
                if (v > 250) blanc |= QRect(x, y, 1, 1);
                if (v < 5) noir |= QRect(x, y, 1, 1);
            }
        return std::pair{blanc, noir};
    };
    auto [blanc, noir] = boites(true);
    EXPECT_TRUE(boites(false).second.isNull());
    ASSERT_FALSE(noir.isNull());
    // Right and bottom are the sides where the shadow sticks out; on the left and top the white
    // text covers part of it.
    EXPECT_EQ(noir.right(), blanc.right() + 1);
    EXPECT_EQ(noir.bottom(), blanc.bottom() + 2);
}

TEST(Polices, TextsDrawnFromRememberedGlyphsMatchTheShaper) {
    // Every installed face, at sizes and fractional positions the controls use: clock texts
    // composed from remembered glyphs, and other lines shaped once and kept, give the same
    // pixels and the same width as text shaped on each draw, kerning and all.
    std::vector<QFont> polices;
    for (const QString& famille : familles_dispo())
        for (auto [taille, gras] : {std::pair{13, false}, {28, true}, {52, true}}) {
            QFont f(famille);
            f.setPixelSize(taille);
            f.setWeight(gras ? QFont::Bold : QFont::Normal);
            polices.push_back(f);
        }
    ASSERT_FALSE(polices.empty());
    const QFont horloge = police(FAMILLES_CHIFFRES(), 52, true);
    // A clock text gets one origin per character. The plus sign makes the list empty, so such a
    // text has to be drawn as a shaped line.
    EXPECT_EQ(origines_chiffres(100, 40, "24:59", horloge).size(), 5u);
    EXPECT_TRUE(origines_chiffres(100, 40, "+0:05", horloge).empty());
    for (const QFont& f : polices)
        for (QString texte : {"24:59", "1:05:09", "00:00", "11:11", "7", ":", "+0:05", "Fini",
                              "Session 2 sur 4 · Pause", "Été affiné", "AVA Tokyo"}) {
            // A whole position, then two fractional ones, so that a glyph snapped to whole pixels
            // would show up as a difference.
            for (QPointF point : {QPointF(450, 40), QPointF(450.5, 40.25), QPointF(447.3, 41.7)}) {
                auto rendu = [&](bool rapide) {
                    QImage img(900, 90, QImage::Format_ARGB32_Premultiplied);
                    img.fill(Qt::transparent);
                    QPainter p(&img);
                    p.setRenderHint(QPainter::Antialiasing);
                    if (rapide) {
                        dessiner_texte(p, point, texte, f, QColor("#eaeef7"));
                    } else {
                        // The reference centres the text on the point. With an ascent of 30, a
                        // descent of 10 and y = 40, the baseline falls at 50 and the text spans 20
                        // to 60.
                        QFontMetricsF m(f);
                        p.setFont(f);
                        p.setPen(QColor("#eaeef7"));
                        p.drawText(QPointF(point.x() - m.horizontalAdvance(texte) / 2,
                                           point.y() + (m.ascent() - m.descent()) / 2),
                                   texte);
                    }
                    return img;
                };
                EXPECT_TRUE(rendu(true) == rendu(false))
                    << f.family().toStdString() << " " << f.pixelSize() << " "
                    << texte.toStdString() << " at " << point.x();
            }
            EXPECT_EQ(mesure(f, texte), std::lround(QFontMetricsF(f).horizontalAdvance(texte)))
                << f.family().toStdString() << " " << texte.toStdString();
        }
}

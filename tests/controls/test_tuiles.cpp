/*
 * Checks the rounded picture frame, the state tile, the colour swatch grid and the statistic icons
 * by rendering them and probing pixels. Solid pixmaps and plain white images serve as inputs, so a
 * pixel of another colour must come from the control's own drawing. The tile and the grid report a
 * press through their command and leave the marking to the owner, who calls marquer. The grid's
 * tests depend on the fixed layout of its swatches, either through written coordinates or through
 * Nuancier::boite.
 */
#include "controls/case_etat.h"
#include "controls/icone_stat.h"
#include "controls/image_arrondie.h"
#include "controls/nuancier.h"
#include "evenements.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {
const Palette& SOMBRE = palette_theme("dark");
const Palette& CLAIR = palette_theme("light");

QPixmap uni(int l, int h, const char* c) {
    QPixmap p(l, h);
    p.fill(QColor(c));
    return p;
}
} // namespace

TEST(ImageArrondie, CornersTakeTheSurroundingColour) {
    ImageArrondie vide(nullptr, CLAIR.card);
    EXPECT_EQ(vide.size(), QSize(1, 1));

    ImageArrondie cadre(nullptr, CLAIR.card);
    // Showing a picture resizes the frame to it, from the 1 by 1 of an empty frame.
    cadre.montrer(uni(120, 80, "#3366cc"));
    EXPECT_EQ(cadre.size(), QSize(120, 80));
    QImage img = rendu(&cadre);
    for (QPoint coin : {QPoint(0, 0), QPoint(119, 0), QPoint(119, 79), QPoint(0, 79)})
        EXPECT_EQ(hex(img, coin.x(), coin.y()), CLAIR.card) << coin.x() << "," << coin.y();
    EXPECT_EQ(hex(img, 14, 0), "#3366cc"); // radius 14: straight edge from there on
    EXPECT_EQ(hex(img, 0, 14), "#3366cc");
    EXPECT_EQ(hex(img, 60, 40), "#3366cc");
    // The corners of a picture already shown must be redrawn in the new colour, without a second
    // call to montrer.
    cadre.apply_fond(SOMBRE.card);
    EXPECT_EQ(hex(rendu(&cadre), 0, 0), SOMBRE.card);

    struct Cas {
        int l, h, rayon;
    };
    // The radius is half the shorter side, at most 14, and 0 below 4 px: a side of 20 gives 10, 4
    // gives 2, 3 gives 0, and 200 stops at 14.
    for (const Cas c :
         {Cas{3, 80, 0}, Cas{80, 3, 0}, Cas{4, 80, 2}, Cas{20, 80, 10}, Cas{200, 200, 14}})
        EXPECT_EQ(ImageArrondie::rayon_pour(c.l, c.h), c.rayon) << c.l << "x" << c.h;
    ImageArrondie etroit(nullptr, CLAIR.card);
    etroit.montrer(uni(3, 80, "#3366cc"));
    EXPECT_EQ(hex(rendu(&etroit), 0, 0), "#3366cc"); // too narrow to round
}

TEST(CaseEtat, ChosenTakesTheAccentAndHoverTouchesOnlyTheOthers) {
    struct Cas {
        bool choisie, survol;
        std::string fill, encre;
    };
    // Hover mixes 8 % of the text colour into the fill of a tile not chosen; the two chosen cases
    // must look the same with and without the pointer.
    const Cas cas[] = {
        {false, false, SOMBRE.card, SOMBRE.text},
        {false, true, melange_hex(SOMBRE.card, SOMBRE.text, 0.08), SOMBRE.text},
        {true, false, "#3ddba0", ENCRE_SOMBRE},
        {true, true, "#3ddba0", ENCRE_SOMBRE},
    };
    for (const auto& c : cas) {
        CaseEtat t(nullptr, "yeux", "Les yeux", icone_etat("yeux"), {}, SOMBRE, 180);
        t.apply_theme(SOMBRE, "#3ddba0");
        t.marquer(c.choisie);
        if (c.survol) entrer(&t);
        QImage img = rendu(&t);
        EXPECT_EQ(t.height(), 62);
        EXPECT_EQ(hex(img, 0, 0), SOMBRE.bg);
        // x = 6 is inside the tile and left of the icon, whose area starts at 14; y = 31 is the
        // middle of the 62 px height.
        EXPECT_EQ(hex(img, 6, 31), c.fill) << c.choisie << c.survol;
        EXPECT_TRUE(contient(img, QRect(14, 20, 23, 23), c.encre, 12)); // the icon
    }
}

TEST(CaseEtat, PressHandsTheKeyBackWithoutMarking) {
    std::vector<std::string> cles;
    CaseEtat t(
        nullptr, "", "Je vais bien", icone_etat(""),
        [&](const std::string& k) { cles.push_back(k); }, CLAIR, 180);
    presser(&t, centre(&t));
    EXPECT_EQ(cles, std::vector<std::string>{""});
    EXPECT_FALSE(t.choisie());
    EXPECT_EQ(icone_etat(""), "bien");
    // Different keys may share an icon: "genoux" gets "bien", while "nuque" has its own.
    EXPECT_EQ(icone_etat("genoux"), "bien");
    EXPECT_EQ(icone_etat("nuque"), "nuque");
    EXPECT_EQ(ICONES_ETATS().size(), 8u);
}

TEST(Nuancier, HitBoxesIncludeTheirBordersAndGapsChooseNothing) {
    std::vector<std::string> choix;
    Nuancier n(
        nullptr, [&](const std::string& c) { choix.push_back(c); }, CLAIR);
    // Swatches of 26 px repeat every 34 px, leaving gaps of 8. Seven columns take 6 × 34 + 26 =
    // 230 and two rows 34 + 26 = 60.
    EXPECT_EQ(n.size(), QSize(230, 60));
    struct Cas {
        double x, y;
        std::optional<std::string> couleur;
    };
    const Cas cas[] = {
        {0, 0, "#0f1320"},        {26, 26, "#0f1320"},  {26.5, 10, std::nullopt},
        {33.9, 10, std::nullopt}, {34, 10, "#5b6478"},  {10, 30, std::nullopt},
        {0, 34, "#3f8f1f"},       {230, 60, "#e0347a"}, {204, 0, "#f2b705"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(n.couleur_en({c.x, c.y}), c.couleur) << c.x << "," << c.y;
        presser(&n, {c.x, c.y});
    }
    // Three of the nine points fall in gaps and send nothing, so six presses reach the command.
    EXPECT_EQ(choix.size(), 6u);
    EXPECT_EQ(n.choix(), std::nullopt); // the owner marks
}

TEST(Nuancier, RingInTheReadableInkAndWhiteStaysOutlinedOnWhite) {
    Nuancier n(nullptr, {}, CLAIR);
    n.apply_theme(CLAIR);
    // Renders the grid again at each call and reads a point 4 px inside the left edge of swatch i
    // at mid-height. The ring of a chosen swatch passes there; without a ring the swatch's own
    // colour shows.
    auto anneau = [&](int i) {
        QRectF b = Nuancier::boite(i);
        return hex(rendu(&n), int(b.x()) + 4, int(b.y()) + 13);
    };
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(anneau(i), NUANCIER[i]) << i; // no choice, no ring
    n.marquer("#ffffff");
    EXPECT_EQ(anneau(3), ENCRE_SOMBRE);
    n.marquer("#1f6ae8");
    // Marking the blue swatch must also remove the ring from the white one, since a single choice
    // is held.
    EXPECT_EQ(anneau(3), "#ffffff");
    EXPECT_EQ(anneau(10), ENCRE_BLANCHE);
    int avant = n.redraws();
    n.marquer("#1f6ae8");
    EXPECT_EQ(n.redraws(), avant);
    n.marquer(std::nullopt);
    EXPECT_EQ(anneau(10), "#1f6ae8");

    // The white swatch on the white card: its outline is the separator colour.
    QImage img = rendu(&n);
    QRectF b = Nuancier::boite(3);
    // Five pixels in the middle of the left and top edges are examined, where the rounded corners
    // do not reach. The tight tolerance of 3 keeps white from passing for the separator colour.
    EXPECT_TRUE(contient(img, QRect(int(b.x()), int(b.y()) + 11, 1, 5), CLAIR.separator, 3));
    EXPECT_TRUE(contient(img, QRect(int(b.x()) + 11, int(b.y()), 5, 1), CLAIR.separator, 3));
    EXPECT_FALSE(contient(img, QRect(int(b.x()), int(b.y()) + 11, 1, 5), "#ffffff", 10));
    EXPECT_EQ(hex(img, int(b.x()) + 13, int(b.y()) + 13), "#ffffff");
    // Four pixels left of the swatch is the middle of the 8 px gap, where the outline must not
    // spill.
    EXPECT_EQ(hex(img, int(b.x()) - 4, int(b.y()) + 13), CLAIR.card); // the gap
}

TEST(IconesStat, UnknownNamesLeaveTheAreaEmpty) {
    // Draws an icon on the same white 22 by 22 image as the blank reference, so a difference
    // between the two can come from nothing but the icon.
    auto dessin = [](const std::string& nom) {
        QImage img(22, 22, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        dessiner_icone_stat(p, nom, Qt::black);
        return img;
    };
    QImage vide(22, 22, QImage::Format_RGB32);
    vide.fill(Qt::white);
    EXPECT_EQ(dessin("autre"), vide);
    for (const char* nom : {"sessions", "temps", "pause", "passee"})
        EXPECT_NE(dessin(nom), vide);
    // The two pause bars are 2.4 px wide around x = 8 and x = 14.
    QImage pause = dessin("pause");
    // The left bar covers 6.8 to 9.2, so pixel 8 is wholly black. Pixel 11 lies between the bars,
    // clear of both, and stays white.
    EXPECT_EQ(pause.pixelColor(8, 11).name(), "#000000");
    EXPECT_EQ(pause.pixelColor(11, 11).name(), "#ffffff");

    IconeStat ic(nullptr, "sessions", SOMBRE);
    ic.apply_theme(SOMBRE);
    QImage img = rendu(&ic);
    EXPECT_EQ(hex(img, 0, 0), SOMBRE.card);
    EXPECT_TRUE(contient(img, QRect(0, 0, 22, 22), SOMBRE.muted, 10));
}

/*
 * Checks the pill button, the header link, the rhythm pill and the card through their sizes,
 * redraw counts and rendered pixels. A typical test builds a control from a palette, calls
 * apply_theme with an accent or a surface, sends a mouse event if needed, then renders it and
 * probes fixed points. Expected colours mostly come from the palette, so they follow a palette
 * change, while the probe coordinates depend on the margins, heights and radii of the controls.
 * Redraw counts are compared with a value read just before the action.
 */
#include "controls/card.h"
#include "controls/lien_entete.h"
#include "controls/pilule.h"
#include "controls/pilule_rythme.h"
#include "controls/polices.h"
#include "evenements.h"

#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {
// Initialised before main runs the tests, so palette_theme must work without any earlier setup.
const Palette& SOMBRE = palette_theme("dark");
const Palette& CLAIR = palette_theme("light");
} // namespace

TEST(Pilule, WidthIsTextPlusMarginsButNeverBelowHeight) {
    Pilule courte(nullptr, "", {}, SOMBRE, "neutre", 11, 40);
    // An empty text would leave just the two margins, so the width is raised to the height and the
    // pill becomes a circle.
    EXPECT_EQ(courte.width(), 40);
    EXPECT_EQ(courte.height(), 40);
    Pilule longue(nullptr, "Mode sombre", {}, SOMBRE);
    EXPECT_EQ(longue.height(), Pilule::HAUTEUR);
    EXPECT_EQ(longue.width(), mesure(longue.police(), "Mode sombre") + 2 * Pilule::MARGE);
    // A height of 0 gives 30 instead of a pill with no height.
    Pilule zero(nullptr, "x", {}, SOMBRE, "neutre", 11, 0);
    EXPECT_EQ(zero.height(), 30);
}

TEST(Pilule, TonesAndHover) {
    // fill is the colour expected in the state under test, repos the one expected once the pointer
    // has left. Where they differ, the case also proves that hover is undone.
    struct Cas {
        const char* ton;
        bool survol;
        std::string fill, encre, repos;
    };
    const std::string accent = "#3ddba0";
    const Cas cas[] = {
        {"accent", false, accent, ENCRE_SOMBRE, accent},
        {"accent", true, accent, ENCRE_SOMBRE, accent}, // hover leaves the accent alone
        {"neutre", false, SOMBRE.elevated, SOMBRE.text, SOMBRE.elevated},
        {"neutre", true, melange_hex(SOMBRE.elevated, SOMBRE.text, 0.12), SOMBRE.text,
         SOMBRE.elevated},
        {"discret", false, SOMBRE.card, SOMBRE.muted, SOMBRE.card},
        {"discret", true, melange_hex(SOMBRE.card, SOMBRE.text, 0.12), SOMBRE.muted, SOMBRE.card},
        {"primaire", true, melange_hex(SOMBRE.elevated, SOMBRE.text, 0.12), SOMBRE.text,
         SOMBRE.elevated}, // unknown tones are neutral
    };
    for (const auto& c : cas) {
        Pilule p(nullptr, "Passer", {}, SOMBRE, c.ton);
        // The third argument is the surface behind the pill. Passing the card colour instead of
        // the theme's background lets the corner probe tell which one was used.
        p.apply_theme(SOMBRE, accent, SOMBRE.card);
        if (c.survol) entrer(&p);
        QImage img = rendu(&p);
        EXPECT_EQ(hex(img, 0, 0), SOMBRE.card) << c.ton; // corner: the parent's surface
        // At x = 6 and mid-height the point is inside the round end but still left of the text.
        EXPECT_EQ(hex(img, 6, 15), c.fill) << c.ton << c.survol;
        // Small antialiased text seldom reaches its pure colour, hence the tolerance. The strip
        // leaves out 16 px at each side, where the ends curve.
        EXPECT_TRUE(contient(img, QRect(16, 5, p.width() - 32, 20), c.encre, TOL_PETIT_TEXTE))
            << c.ton;
        sortir(&p);
        EXPECT_EQ(hex(rendu(&p), 6, 15), c.repos) << c.ton;
    }
}

TEST(Pilule, SetTextOrToneUnchangedDoesNothing) {
    Pilule p(nullptr, "Pause", {}, SOMBRE);
    int avant = p.redraws();
    int largeur = p.width();
    p.set_texte("Pause");
    p.set_ton("neutre");
    EXPECT_EQ(p.redraws(), avant);
    p.set_texte("Une pause bien plus longue");
    EXPECT_GT(p.width(), largeur);
    // A longer text both widens and repaints the pill, yet must count as a single redraw.
    EXPECT_EQ(p.redraws(), avant + 1);
}

TEST(Pilule, PressRunsTheCommand) {
    int n = 0;
    Pilule p(
        nullptr, "Go", [&] { ++n; }, SOMBRE);
    presser(&p, centre(&p));
    EXPECT_EQ(n, 1); // on the press, before any release
    relacher(&p, centre(&p));
    EXPECT_EQ(n, 1);
}

TEST(Pilule, SurfaceResetsToBgWhereTheLinkKeepsIt) {
    Pilule p(nullptr, "Go", {}, SOMBRE);
    p.apply_theme(SOMBRE, std::nullopt, SOMBRE.card);
    EXPECT_EQ(hex(rendu(&p), 0, 0), SOMBRE.card);
    // Without a surface argument the pill falls back to the theme's bg, so an owner that places it
    // on a card must pass the card colour at each theme change.
    p.apply_theme(CLAIR);
    EXPECT_EQ(hex(rendu(&p), 0, 0), CLAIR.bg);

    LienEntete l(nullptr, "Réglages", "roue", {}, SOMBRE);
    l.apply_theme(SOMBRE, "#ff7d63", SOMBRE.card);
    // Given the palette alone, the link takes its fill from the new theme but keeps the earlier
    // surface and accent: the corner stays the dark card colour and the gear stays orange.
    l.apply_theme(CLAIR);
    QImage img = rendu(&l);
    EXPECT_EQ(hex(img, 0, 0), SOMBRE.card);
    EXPECT_EQ(hex(img, 13, 2), CLAIR.card);
    EXPECT_TRUE(contient(img, QRect(5, 5, 16, 16), "#ff7d63", 40)); // the gear, in the accent
}

TEST(LienEntete, MeasuresAlwaysAndMixesTowardTheAccentOnHover) {
    LienEntete l(nullptr, "Réglages", "roue", {}, SOMBRE);
    l.apply_theme(SOMBRE, "#ff7d63", SOMBRE.bg);
    // The text is measured in the same 11 px bold font that the link uses; the 24 and 20 are fixed
    // additions to its width.
    EXPECT_EQ(l.width(), mesure(police(FAMILLES_TEXTE(), 11, true), "Réglages") + 24 + 20);
    EXPECT_EQ(l.height(), 26);
    int avant = l.redraws();
    l.set_texte("Réglages");
    // Unlike the pill, the link measures and repaints even when the text is the same.
    EXPECT_EQ(l.redraws(), avant + 1);
    l.set_texte("Accueil", "maison");
    EXPECT_EQ(l.icone(), "maison");
    EXPECT_EQ(l.cursor().shape(), Qt::PointingHandCursor);
    // Six pixels from the right edge the probe is past the text, so it reads the bare fill.
    int x = l.width() - 6;
    EXPECT_EQ(hex(rendu(&l), x, 13), SOMBRE.card);
    entrer(&l);
    EXPECT_EQ(hex(rendu(&l), x, 13), melange_hex(SOMBRE.card, "#ff7d63", 0.08));
}

TEST(PiluleRythme, NumbersTakeThePhaseColoursExceptInTheAccentTone) {
    // The first colour belongs to the number 25, the second to the 5.
    const std::pair<std::string, std::string> phases{"#ff0000", "#0000ff"};
    for (const char* ton : {"neutre", "accent"}) {
        PiluleRythme r(nullptr, "Classique", 25, 5, true, {}, SOMBRE, ton);
        r.apply_theme(SOMBRE, "#ffcc00", std::nullopt, phases);
        EXPECT_EQ(r.height(), 48);
        QImage img = rendu(&r);
        // The numbers lie in the strip from y = 25 to 40, below the name, which is looked for from
        // y = 5 to 22.
        QRect nombres(0, 25, r.width(), 16);
        bool accent = std::string(ton) == "accent";
        // Comparing with !accent checks both directions: the phase colours must appear in the
        // neutral tone and be absent in the accent one, where the numbers take the dark ink.
        EXPECT_EQ(contient(img, nombres, "#ff0000", 30), !accent) << ton;
        EXPECT_EQ(contient(img, nombres, "#0000ff", 30), !accent) << ton;
        EXPECT_EQ(contient(img, nombres, SOMBRE.muted, 12), !accent) << ton; // the " / "
        if (accent) {
            EXPECT_TRUE(contient(img, nombres, ENCRE_SOMBRE, 12));
            EXPECT_TRUE(contient(img, QRect(0, 5, r.width(), 18), ENCRE_SOMBRE, 12));
        }
        EXPECT_EQ(hex(img, 2, 24), accent ? "#ffcc00" : SOMBRE.elevated);
        EXPECT_EQ(hex(img, 1, 1), SOMBRE.bg); // radius 14, not 24
    }
}

TEST(PiluleRythme, ALongNameIsCutToTheWidthAndWholeInTheTooltip) {
    const std::string long_nom(500, 'x');
    // 500 letters cannot fit in 362 px, so the shown name must be cut; nom() still returns it
    // whole, as owners may need the real name.
    PiluleRythme r(nullptr, long_nom, 25, 5, false, {}, SOMBRE);
    r.limiter_largeur(362);
    EXPECT_EQ(r.width(), 362);
    EXPECT_EQ(r.nom(), long_nom);
    EXPECT_TRUE(r.nom_affiche().endsWith(QChar(0x2026)));
    EXPECT_EQ(r.toolTip().toStdString(), long_nom);
    PiluleRythme court(nullptr, "Classique", 25, 5, true, {}, SOMBRE);
    const int largeur = court.width();
    // The limit is a maximum, not a width to fill: a name that fits keeps its own width and gets
    // no tooltip.
    court.limiter_largeur(362);
    EXPECT_EQ(court.width(), largeur);
    EXPECT_EQ(court.nom_affiche(), "Classique");
    EXPECT_TRUE(court.toolTip().isEmpty());
}

TEST(Card, RoundedBackgroundAboveFourPixelsOnly) {
    for (const char* nom : {"dark", "light"}) {
        const Palette& p = palette_theme(nom);
        Card c(nullptr, p);
        c.apply_theme(p);
        c.resize(200, 100);
        QImage img = rendu(&c);
        EXPECT_EQ(hex(img, 0, 0), p.bg);
        EXPECT_EQ(hex(img, 2, 2), p.bg);
        EXPECT_EQ(hex(img, 100, 1), p.card);
        EXPECT_EQ(hex(img, 100, 50), p.card);
        // At 3 px wide the card must paint no rounded background, so even a pixel at its middle
        // shows the bg colour.
        c.resize(3, 100);
        img = rendu(&c);
        EXPECT_EQ(hex(img, 1, 50), p.bg);
    }
}

TEST(Card, SpacersShowNoLineAndHairlinesSitFourteenPixelsIn) {
    for (const char* nom : {"dark", "light"}) {
        const Palette& p = palette_theme(nom);
        Card c(nullptr, p);
        // The rows add up from the top: 1 px of border, the first spacer on rows 1 to 20, the line
        // on row 21, then the second spacer from row 22. The probes at 10, 21 and 40 fall in these
        // three parts.
        c.cale(20);
        c.separateur();
        c.cale(20);
        c.apply_theme(p);
        c.resize(200, 60);
        // Showing the card makes its layout place the spacers and the line at the new size before
        // the pixels are read.
        c.show();
        QImage img = rendu(&c);
        // Each column is checked, so a gap in the line or a stray mark in a spacer fails at its
        // exact x.
        for (int x = 20; x < 180; ++x) {
            EXPECT_EQ(hex(img, x, 10), p.card) << nom << x;
            EXPECT_EQ(hex(img, x, 21), p.separator) << nom << x;
            EXPECT_EQ(hex(img, x, 40), p.card) << nom << x;
        }
        EXPECT_EQ(hex(img, 14, 21), p.card); // 1 px border + 14 px padding
        EXPECT_EQ(hex(img, 15, 21), p.separator);
        EXPECT_EQ(hex(img, 2, 2), p.bg); // a spacer at the top keeps the corners round
    }
}

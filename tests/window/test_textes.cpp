// Texts at the design's sizes, in the shipped typeface, stay inside the shapes drawn for them.
#include "../controls/evenements.h"
#include "breaks/selection.h"
#include "controls/case_etat.h"
#include "controls/onglets_reglages.h"
#include "controls/polices.h"
#include "window/anneau.h"
#include "window/geometrie.h"
#include "window/vue_reglages.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

struct Textes : ::testing::Test {
    static void SetUpTestSuite() { charger_polices(VELTORA_RACINE); }
};

// Pixels that differ between two renderings of the same control.
std::vector<QPoint> differences(const QImage& a, const QImage& b) {
    std::vector<QPoint> d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) d.emplace_back(x, y);
    return d;
}

} // namespace

TEST_F(Textes, ClockAtFiftyTwoPixelsAndTheEndTextInsideTheTrack) {
    EXPECT_EQ(Anneau::police_pour("25:00").pixelSize(), 52);
    EXPECT_EQ(Anneau::police_pour("25:00").family(), police(FAMILLES_CHIFFRES(), 52).family());

    const Palette& p = palette_theme("dark");
    for (const char* texte : {"Toutes les sessions sont faites", "Cycle 1 sur 4", "A demain"}) {
        Anneau a(nullptr, p);
        a.apply_theme(p, "#ff7d63");
        a.dessine_horloge("00:00");
        a.set_cycle(QString());
        QImage sans = rendu(&a);
        a.set_cycle(QString::fromUtf8(texte));
        std::vector<QPoint> encre = differences(sans, rendu(&a));
        ASSERT_FALSE(encre.empty()) << texte;
        // The track's inside edge is 100 px from the centre; the text keeps clear of it.
        for (QPoint pt : encre)
            ASSERT_LT(std::hypot(pt.x() - 110.0, pt.y() - 110.0), 97) << texte << " " << pt.x();
    }
}

TEST_F(Textes, SettingsTabLabelsStayInsideTheirTabs) {
    const Palette& p = palette_theme("light");
    OngletsReglages o(nullptr, SECTIONS(), {}, p, LARGEUR_CONTENU);
    o.apply_theme(p);
    for (std::size_t i = 0; i < SECTIONS().size(); ++i) {
        o.marquer(SECTIONS()[i].first);
        QImage img = rendu(&o);
        auto [x0, x1] = o.bornes(int(i));
        // The active tab's pill spans x0 + 1 to x1 - 1: its label's ink stays 4 px inside.
        int gauche = int(x0) + 5, droite = int(x1) - 5;
        QRect bord_g(int(x0) + 1, 8, gauche - int(x0) - 1, 20);
        QRect bord_d(droite, 8, int(x1) - 1 - droite, 20);
        EXPECT_FALSE(contient(img, bord_g, p.text, 60)) << SECTIONS()[i].second;
        EXPECT_FALSE(contient(img, bord_d, p.text, 60)) << SECTIONS()[i].second;
        EXPECT_TRUE(contient(img, QRect(gauche, 8, droite - gauche, 20), p.text, 2));
    }
}

TEST_F(Textes, CheckInLabelsStayInsideTheirTiles) {
    const Palette& p = palette_theme("dark");
    const int largeur = (LARGEUR_CONTENU - 10) / 2; // two tiles to a row, 10 px apart
    for (const Etat& e : ETATS()) {
        CaseEtat t(nullptr, e.cle, e.libelle, e.icone, {}, p, largeur);
        t.apply_theme(p, "#ff7d63");
        QImage img = rendu(&t);
        EXPECT_TRUE(contient(img, QRect(48, 20, 40, 22), p.text, TOL_PETIT_TEXTE)) << e.libelle;
        // Nothing of the label within the tile's last 14 px, its margin.
        EXPECT_FALSE(contient(img, QRect(largeur - 14, 0, 14, 62), p.text, 60)) << e.libelle;
    }
}

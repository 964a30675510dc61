#include "../controls/evenements.h"
#include "core/config.h"
#include "app/veltora.h"
#include "support/fakes.h"
#include "window/anneau.h"
#include "window/fenetre_principale.h"
#include "window/vue_accueil.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

struct Application : ::testing::Test {
    TempHome home;
    Veltora app;
    FenetrePrincipale& win = *app.win();

    void touche(Qt::Key k) { QTest::keyClick(&win, k); }
    std::string fond() { return hex(rendu(&win), 3, 3); }
    Json fichier() { return lire_json(lire_fichier(CONFIG_PATH()).value_or("")).value_or(Json()); }
};

} // namespace

TEST_F(Application, WindowKeys) {
    // Shown at once, and the display update at showing titles the stopped window.
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.windowTitle(), "25:00 Veltora - Travail");
    touche(Qt::Key_Space);
    EXPECT_TRUE(app.moteur().running);
    touche(Qt::Key_Space);
    EXPECT_FALSE(app.moteur().running);
    EXPECT_TRUE(app.moteur().en_pause());
    touche(Qt::Key_S);
    EXPECT_EQ(app.moteur().phase, "short");
    EXPECT_EQ(win.accueil()->phase()->text(), "Pause");
    touche(Qt::Key_R);
    EXPECT_EQ(app.moteur().phase, "work");
    EXPECT_FALSE(app.moteur().en_pause());

    touche(Qt::Key_Escape); // on the home view: nothing at all
    EXPECT_FALSE(win.reglages_ouverts());
    EXPECT_EQ(app.moteur().phase, "work");
    EXPECT_FALSE(app.moteur().running);

    touche(Qt::Key_Comma);
    EXPECT_TRUE(win.reglages_ouverts());
    touche(Qt::Key_Comma);
    EXPECT_FALSE(win.reglages_ouverts());
    touche(Qt::Key_Comma);
    touche(Qt::Key_Escape);
    EXPECT_FALSE(win.reglages_ouverts());
}

TEST_F(Application, ThemeSwitchSavesAndRecolours) {
    const Palette clair = palette_theme("light"), sombre = palette_theme("dark");
    EXPECT_EQ(app.theme_name(), "light");
    EXPECT_EQ(fond(), clair.bg);
    touche(Qt::Key_D);
    EXPECT_EQ(app.theme_name(), "dark");
    EXPECT_EQ(fichier()["dark"], true);
    QImage img = rendu(&win);
    EXPECT_EQ(hex(img, 3, 3), sombre.bg);
    QLabel* phase = win.accueil()->phase();
    EXPECT_TRUE(contient(img, QRect(phase->mapTo(&win, QPoint()), phase->size()),
                         couleur_phase("dark", "work"), 2));
    Anneau* a = win.accueil()->anneau();
    EXPECT_TRUE(
        contient(img, QRect(a->mapTo(&win, QPoint(30, 60)), QSize(160, 60)), sombre.text, 2));
    touche(Qt::Key_D);
    EXPECT_EQ(app.theme_name(), "light");
    EXPECT_EQ(fichier()["dark"], false);
    EXPECT_EQ(fond(), clair.bg);
}

TEST_F(Application, AccentFollowsThePhaseAndTheGlowColour) {
    EXPECT_EQ(app.couleur_alerte(), couleur_phase("light", "work"));
    app.skip(); // a phase start recolours
    QLabel* phase = win.accueil()->phase();
    EXPECT_TRUE(contient(rendu(phase), phase->rect(), couleur_phase("light", "short"), 2));
    EXPECT_EQ(app.couleur_alerte(), couleur_phase("light", "short"));

    app.cfg["couleurs_phases"] = {{"short", "#e0347a"}};
    EXPECT_EQ(app.couleur_alerte(), "#e0347a");
    app.moteur().finished = true; // series over: muted
    EXPECT_EQ(app.couleur_alerte(), palette_theme("light").muted);
}

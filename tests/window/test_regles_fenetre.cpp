/*
 * Checks the window rules that depend on the platform, then the colours handed to the window.
 * Platform capabilities are passed in rather than read from the host, so the cases for all three
 * run on one machine. The icon test fills its folder step by step, and the order of its checks
 * matters: a lookup is expected to fail before the file it needs is created.
 */
#include "support/fakes.h"
#include "themes/teintes.h"
#include "window/regles_fenetre.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace veltora;

TEST(ReglesFenetre, NoTitleBarOnlyOnMacWhileTheSettingIsOn) {
    const Json vide = Json::object();
    const Json non = {{"fenetre_epuree", false}};
    const Json oui = {{"fenetre_epuree", true}};
    EXPECT_TRUE(fenetre_epuree(capacites_de(Plateforme::Mac), vide)); // on by default
    EXPECT_TRUE(fenetre_epuree(capacites_de(Plateforme::Mac), oui));
    EXPECT_FALSE(fenetre_epuree(capacites_de(Plateforme::Mac), non));
    // The setting can only take the title bar away where the platform allows it: even an explicit
    // true changes nothing here.
    for (Plateforme p : {Plateforme::Windows, Plateforme::Autre}) {
        EXPECT_FALSE(fenetre_epuree(capacites_de(p), vide));
        EXPECT_FALSE(fenetre_epuree(capacites_de(p), oui));
    }
}

TEST(ReglesFenetre, IconFromTheResourceFolder) {
    test::TempHome dossier;
    const std::string r = dossier.path;
    for (Plateforme p : {Plateforme::Mac, Plateforme::Windows, Plateforme::Autre})
        EXPECT_FALSE(chemin_icone_fenetre(capacites_de(p), r)) << "nothing there yet";
    std::filesystem::create_directories(r + "/icone");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next lookup.
    std::ofstream(r + "/icone/veltora-128.png") << "png";
    EXPECT_EQ(chemin_icone_fenetre(capacites_de(Plateforme::Autre), r),
              r + "/icone/veltora-128.png");
    EXPECT_EQ(chemin_icone_fenetre(capacites_de(Plateforme::Mac), r), r + "/icone/veltora-128.png");
    // Windows looks for the .ico at the top of the folder, and only there.
    EXPECT_FALSE(chemin_icone_fenetre(capacites_de(Plateforme::Windows), r));
    std::ofstream(r + "/Veltora.ico") << "ico";
    EXPECT_EQ(chemin_icone_fenetre(capacites_de(Plateforme::Windows), r), r + "/Veltora.ico");
    EXPECT_FALSE(chemin_icone_fenetre(capacites_de(Plateforme::Autre), ""));
}

TEST(Teintes, AccentFollowsThePhaseAndTheUserColours) {
    TeintesFenetre clair = teintes_fenetre("light", "short", nullptr);
    EXPECT_EQ(clair.palette, palette_theme("light"));
    EXPECT_EQ(clair.accent, "#0a7d5b");
    EXPECT_EQ(clair.phases.at("dej"), "#8a3af0");
    EXPECT_EQ(teintes_fenetre("dark", "attente", nullptr).accent, "#8f9cb8");

    // "#abc" has four characters where couleur_valide wants seven, so "short" falls back to the
    // dark theme's shipped colour.
    Json cfg = {{"couleurs_phases", {{"work", "#112233"}, {"short", "#abc"}}}};
    TeintesFenetre perso = teintes_fenetre("dark", "work", &cfg, true);
    EXPECT_EQ(perso.accent, "#112233");
    EXPECT_EQ(perso.phases.at("work"), "#112233");
    EXPECT_EQ(perso.phases.at("short"), "#3ddba0"); // "#abc" is not a colour
    EXPECT_TRUE(perso.reduce_motion);
}

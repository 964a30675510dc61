/*
 * Drives the whole program through its settings cards and window keys, with a virtual clock and
 * recorded processes. SetUp writes the configuration, a journal and a programme to a temporary
 * home before building the program, since these are its starting data. The tests then act through
 * the cards or the settings driver and check both what is displayed and what reached the
 * configuration file. Expected figures are worked out from the journal entries and the fixed date,
 * so changing either means recomputing them.
 */
#include "../controls/evenements.h"
#include "app/veltora.h"
#include "controls/pilule.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "support/fakes.h"
#include "support/machine.h"
#include "window/anneau.h"
#include "window/fenetre_principale.h"
#include "window/pilote_reglages.h"
#include "window/reglages/carte_couleurs.h"
#include "window/reglages/carte_programme.h"
#include "window/reglages/carte_raccourcis.h"
#include "window/reglages/carte_stats.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

std::string entree(const char* date, const char* type, int duree, bool terminee,
                   bool sautee = false) {
    // One duration serves as both planned and real length, in seconds; the start and end times are
    // the same for every entry and do not match it.
    Json e = {{"date", date},         {"debut", "09:00:00"},   {"fin", "09:30:00"},
              {"type", type},         {"duree_prevue", duree}, {"duree_reelle", duree},
              {"terminee", terminee}, {"sautee", sautee},      {"mode", "classique"}};
    return e.dump();
}

// The whole program in virtual time, on a Wednesday, with a week of journal behind it and a
// two-day programme shipped.
struct Cartes : ::testing::Test, MachineFactice {
    // Built in SetUp, once the files are written, and destroyed before the machine it runs on,
    // which is a base class.
    std::unique_ptr<Veltora> app;

    void SetUp() override {
        // The date decides what counts as today and this week, so it is set before the program is
        // built.
        clock.wall = depuis_local(2025, 3, 12, 10, 0, 0);
        // With durations in seconds a work phase lasts 5 s, so a test can finish one with a small
        // step of the clock. Announcements are off, which the voice test relies on.
        ecrire_atomique(home.file(".veltora.json"),
                        R"({"en_secondes": true, "work": 5, "short": 300, "voice": false})");
        // Seven work sessions over five days. The 5th and the 7th fall in the week before; Monday
        // 10th to Wednesday 12th make up the current one. The break of the 11th is skipped, the
        // other two are completed.
        const std::string journal = "[" + entree("2025-03-05", "work", 3000, true) + "," +
                                    entree("2025-03-07", "work", 1200, true) + "," +
                                    entree("2025-03-10", "work", 1500, true) + "," +
                                    entree("2025-03-10", "work", 1500, true) + "," +
                                    entree("2025-03-10", "short", 300, true) + "," +
                                    entree("2025-03-11", "work", 3000, true) + "," +
                                    entree("2025-03-11", "short", 60, false, true) + "," +
                                    entree("2025-03-12", "work", 1500, true) + "," +
                                    entree("2025-03-12", "work", 900, true) + "," +
                                    entree("2025-03-12", "short", 300, true) + "]";
        ecrire_atomique(HISTO_PATH(), journal);
        std::filesystem::create_directories(home.path + "/prog/contenus");
        ecrire_atomique(home.path + "/prog/contenus/programmes_orniva.json",
                        R"([{"id": "p1", "title": "Deux jours", "days": [
                            {"day": 1, "theme": "Lever", "phrase": "Debout.", "mini_exercice": "Marcher."},
                            {"day": 2, "theme": "Voir", "phrase": "Loin.", "mini_exercice": "Regarder."}]}])");
        app = std::make_unique<Veltora>(Environnement{clock, timers, processes, hasard, natifs,
                                                      capacites_de(Plateforme::Autre), home.path,
                                                      home.path + "/prog"});
    }
    // Reads the file again at each call, so a check sees what was really saved. A missing or
    // unreadable file gives an empty value and fails the comparison without throwing here.
    Json fichier() { return lire_json(lire_fichier(CONFIG_PATH()).value_or("")).value_or(Json()); }
    // The four figures in card order: work sessions, time worked, breaks completed, breaks
    // skipped.
    std::vector<std::string> valeurs() {
        std::vector<std::string> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(
                app->pilote_reglages().cartes_reglages().stats->valeur(i)->text().toStdString());
        return v;
    }
};

} // namespace

TEST_F(Cartes, StatisticsFromTheJournalFollowEachWrite) {
    // The journal is read after the window's first picture, at the latest a second after start.
    EXPECT_FALSE(app->journal().lu());
    timers.advance(1);
    EXPECT_TRUE(app->journal().lu());
    // The settings view and its cards are made the first time they are asked for.
    CarteStats& c = *app->pilote_reglages().cartes_reglages().stats;
    EXPECT_EQ(c.periode(), "jour");
    // Today holds two work sessions, 1500 + 900 = 2400 s or 40 min, one completed break and no
    // skipped one.
    EXPECT_EQ(valeurs(), (std::vector<std::string>{"2", "40 min", "1", "0"}));
    c.choisir_periode("semaine");
    // From Monday: 1500 + 1500 + 3000 + 1500 + 900 = 8400 s, or 2h20, in five sessions.
    EXPECT_EQ(valeurs(), (std::vector<std::string>{"5", "2h20", "2", "1"}));
    // 8400 s over three days is 2800 s a day, 46 min once the seconds are dropped. Only the start
    // of the line is compared.
    EXPECT_EQ(c.ligne_utile()->text().toStdString().rfind("3 jours travailles, 0h46 par jour", 0),
              0u);
    // Thursday 6th to today: the 5th is out of the chart.
    const auto& b = c.graphique()->barres();
    ASSERT_EQ(b.size(), 7u);
    // A flat bar marks a day without work: here the 6th, 8th and 9th.
    const bool plates[] = {true, false, true, true, false, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(b[i].plate, plates[i]) << i;
    EXPECT_EQ(b[6].nom, "mer");
    // The longest day sets the scale: the 10th has 3000 s, or 50 min, and takes the full height of
    // 56. Today's 40 min give 56 * 40 / 50 = 44.8.
    EXPECT_DOUBLE_EQ(b[4].barre.height(), 56);
    EXPECT_DOUBLE_EQ(b[6].barre.height(), 56 * 40 / 50.0);

    // A work phase completes: one more session at once, on whatever tab is shown.
    app->toggle();
    // Six seconds run past the 5 s work phase, so its entry is written: the week goes from 5 to 6
    // and the day from 2 to 3.
    timers.advance(6);
    EXPECT_EQ(valeurs()[0], "6");
    c.choisir_periode("jour");
    EXPECT_EQ(valeurs()[0], "3");
}

TEST_F(Cartes, TheProgrammeStartsStopsAndIsStored) {
    CarteDuProgramme& c = *app->pilote_reglages().cartes_reglages().programme;
    EXPECT_EQ(c.bouton()->texte(), "Commencer");
    EXPECT_EQ(c.detail()->text().toStdString(),
              "Deux jours\nSept jours pour apprendre a vraiment couper, un theme par jour.");
    presser(c.bouton(), centre(c.bouton()));
    EXPECT_EQ(fichier()["programme_id"], "p1");
    // The stored start is the virtual date, which makes today day 1 of 2.
    EXPECT_EQ(fichier()["programme_debut"], "2025-03-12");
    EXPECT_EQ(c.detail()->text().toStdString(), "Jour 1 sur 2 - Lever\nDebout.");
    EXPECT_EQ(c.exercice()->text(), "Marcher.");
    EXPECT_EQ(c.bouton()->texte(), "Arreter le programme");
    presser(c.bouton(), centre(c.bouton()));
    // Stopping keeps both keys in the file with empty text.
    EXPECT_EQ(fichier()["programme_id"], "");
    EXPECT_EQ(fichier()["programme_debut"], "");
    EXPECT_EQ(c.bouton()->texte(), "Commencer");
}

TEST_F(Cartes, AChosenSwatchRecoloursTheWindowAtOnceAndIsSaved) {
    FenetrePrincipale& win = *app->win();
    app->pilote_reglages().ouvrir_nuancier("work");
    app->pilote_reglages().choisir_couleur_phase("#0d8fa8");
    EXPECT_EQ(fichier()["couleurs_phases"], (Json{{"work", "#0d8fa8"}}));
    EXPECT_EQ(app->pilote_reglages().cartes_reglages().couleurs->texte_couleur(0)->text(),
              "#0d8fa8");
    QLabel* phase = win.accueil()->phase();
    // The label is rendered and its pixels searched, so this checks the colour really drawn and
    // not just the setting.
    EXPECT_TRUE(contient(rendu(phase), phase->rect(), "#0d8fa8", 2));
    // The shipped colour takes the override away.
    app->pilote_reglages().choisir_couleur_phase(couleur_phase("light", "work"));
    // Choosing the default leaves an empty object, with no entry equal to the default.
    EXPECT_EQ(fichier()["couleurs_phases"], Json::object());
    // Nothing is edited once the grid is closed.
    app->pilote_reglages().ouvrir_nuancier("work");
    // The grid was still open for this phase, so asking for it again closed it, and this choice
    // has no phase to apply to.
    app->pilote_reglages().choisir_couleur_phase("#e0347a");
    EXPECT_EQ(fichier()["couleurs_phases"], Json::object());
}

TEST_F(Cartes, TheVoiceTestSpeaksWithAnnouncementsOffAndLeavesThemOff) {
    // Forgets what start-up launched, so the last entry can only come from the voice test.
    processes.started.clear();
    app->pilote_reglages().essayer_voix();
    ASSERT_FALSE(processes.started.empty());
    EXPECT_EQ(processes.started.back(),
              (std::vector<std::string>{"spd-say", "Pause terminée, on reprend en douceur"}));
    EXPECT_FALSE(app->reglages().get(CLE_VOICE));
    EXPECT_EQ(fichier()["voice"], false);
    // No French voice: the name stays the system's and a click does nothing.
    app->pilote_reglages().voix_suivante();
    EXPECT_EQ(app->reglages().get(CLE_VOIX), "");
}

TEST_F(Cartes, TheVoicesAreAskedForOnlyWhenTheirCardShows) {
    auto demandes = [&] {
        // Counts the probes sent to the speech program; the empty check comes first because a[0]
        // needs an element.
        return std::count_if(processes.probed.begin(), processes.probed.end(),
                             [](const auto& a) { return !a.empty() && a[0] == "spd-say"; });
    };
    EXPECT_EQ(demandes(), 0);
    app->basculer_reglages();
    app->pilote_reglages().montrer_groupe("alertes");
    QCoreApplication::processEvents();
    // Building the program asked nothing; showing the group asks once, and coming back to it below
    // does not ask again.
    EXPECT_EQ(demandes(), 1);
    app->pilote_reglages().montrer_groupe("suivi");
    app->pilote_reglages().montrer_groupe("alertes");
    EXPECT_EQ(demandes(), 1);
}

TEST_F(Cartes, TheShortcutTableBindsTheWindowKeys) {
    FenetrePrincipale& win = *app->win();
    EXPECT_EQ(app->pilote_reglages().cartes_reglages().raccourcis->lignes_affichees(), 9);
    // These plain letters must leave the timer stopped; further down, Space starts it and Shift+D
    // changes the theme.
    const Qt::Key sans_effet[] = {Qt::Key_M, Qt::Key_F};
    for (Qt::Key k : sans_effet) {
        QTest::keyClick(&win, k);
        EXPECT_FALSE(app->etat().running);
    }
    QTest::keyClick(&win, Qt::Key_R, Qt::ShiftModifier);
    QTest::keyClick(&win, Qt::Key_Space);
    EXPECT_TRUE(app->etat().running);
    QTest::keyClick(&win, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(app->theme_name(), "dark");
}

/*
 * Checks that a setting changed in one place reaches the others: the settings view, the home view,
 * the window title, the floating timer and the JSON file. Reglages_ builds the program in a
 * temporary home on the real clock and Qt timers, so a test that needs elapsed time really waits.
 * Presses and key clicks go to the widgets, then what is shown is compared with what fichier()
 * reads back from disk. The intention tests also make sure that typing in the field does not set
 * off the window's shortcuts.
 */
#include "../controls/evenements.h"
#include "app/seams_qt.h"
#include "app/veltora.h"
#include "controls/pilule.h"
#include "controls/pilule_rythme.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "core/journal.h"
#include "floating/pilote_flottant.h"
#include "support/fakes.h"
#include "window/anneau.h"
#include "window/colonne_droite.h"
#include "window/fenetre_principale.h"
#include "window/pilote_reglages.h"
#include "window/reglages/carte_bureau.h"
#include "window/reglages/carte_couleurs.h"
#include "window/reglages/carte_durees.h"
#include "window/reglages/carte_favoris.h"
#include "window/reglages/carte_voix.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// The order of the members matters: the services come first because the program is built from
// them, and the references to its window and home view come after it. Destruction runs the other
// way, so the program goes before its services.
struct Reglages_ : ::testing::Test {
    TempHome home;
    SystemClock clock;
    QtTimers timers;
    RecordingProcesses processes;
    ScriptedRandom hasard;
    NatifsSysteme natifs;
    Veltora app{Environnement{clock, timers, processes, hasard, natifs,
                              capacites_de(Plateforme::Autre), home.path,
                              QCoreApplication::applicationDirPath().toStdString()}};
    FenetrePrincipale& win = *app.win();
    VueAccueil& accueil = *win.accueil();

    // Reads the disk again at each call, so it sees what was really saved and not the settings in
    // memory. A missing or unreadable file gives a null Json.
    Json fichier() { return lire_json(lire_fichier(CONFIG_PATH()).value_or("")).value_or(Json()); }
    // A press on a rail's step button.
    static void pas(RailRapide* rail, int pas) {
        for (const auto& b : rail->boites())
            if (b.pas == pas) return presser(rail, {(b.x0 + b.x1) / 2, rail->height() / 2.0});
        FAIL() << "no step " << pas;
    }
    // Keyboard focus needs the window active.
    void focaliser(QWidget* w) {
        // The wait lasts at most one second and its result is dropped, so a window that does not
        // become active shows up later, in the checks that depend on focus.
        win.activateWindow();
        (void)QTest::qWaitForWindowActive(&win, 1000);
        w->setFocus();
        // Delivers the focus events now, so that what the field does on receiving focus is done
        // before the test goes on.
        QApplication::processEvents();
    }
    // One tone per rhythm pill, in the order of the row, so an index here is the index of the
    // pill.
    std::vector<std::string> tons() {
        std::vector<std::string> t;
        for (PiluleRythme* p : accueil.rythmes()->pilules())
            t.push_back(p->ton());
        return t;
    }
};

} // namespace

TEST_F(Reglages_, DurationRailStoresResetsAndLocks) {
    RailRapide* travail = app.pilote_reglages().cartes_reglages().durees->rail(0);
    EXPECT_EQ(travail->valeur(), "25 min");
    EXPECT_EQ(tons()[0], "accent");
    pas(travail, 1);
    // Comparing the dumped text also checks that an integer was written: 1560.0 would equal 1560
    // as a number but not as text. One minute more makes 1500 + 60.
    EXPECT_EQ(fichier()["work"].dump(), "1560");
    EXPECT_EQ(travail->valeur(), "26 min");
    EXPECT_EQ(win.windowTitle(), "26:00 Veltora - Travail");
    EXPECT_EQ(tons()[0], "neutre"); // 26 minutes match no rhythm
    EXPECT_EQ(accueil.rapide()->rail()->valeur(), "26 min");

    app.toggle();
    EXPECT_TRUE(app.pilote_reglages().durees_verrouillees());
    // On a locked rail the press does nothing; otherwise the file would hold 1560 + 300 = 1860.
    pas(travail, 5);
    EXPECT_EQ(fichier()["work"], 1560);
    // The lock shows as well: the row's label takes the theme's muted colour.
    EXPECT_EQ(app.pilote_reglages()
                  .cartes_reglages()
                  .durees->libelle(0)
                  ->palette()
                  .color(QPalette::WindowText)
                  .name(),
              QString::fromStdString(palette_theme(app.theme_name()).muted));
    // The quick rail still works while running, and leaves the phase as it is.
    pas(accueil.rapide()->rail(), 1);
    EXPECT_EQ(fichier()["work"], 1620);
    EXPECT_TRUE(app.etat().running);
    app.reset();
    EXPECT_FALSE(app.pilote_reglages().durees_verrouillees());
    // The settings rail has picked up the minute added from the quick rail: 1620 / 60 = 27.
    EXPECT_EQ(travail->valeur(), "27 min");
}

TEST_F(Reglages_, QuickRailFollowsTheBreak) {
    // Starting and then skipping the work phase leads to the short break, which the quick rail
    // should now adjust.
    app.toggle();
    app.skip();
    ASSERT_EQ(id_phase(app.etat().phase), std::string("short"));
    EXPECT_EQ(accueil.rapide()->titre()->text(), "Réglage rapide · Pause");
    pas(accueil.rapide()->rail(), -5);
    EXPECT_EQ(fichier()["short"], 60);
    // Counts from the value just stored: 60 + 5 x 60 = 360 s, shown as 6 min.
    pas(accueil.rapide()->rail(), 5);
    EXPECT_EQ(fichier()["short"], 360);
    EXPECT_EQ(accueil.rapide()->rail()->valeur(), "6 min");
}

TEST_F(Reglages_, EveryPartOfAnOptionRowFlipsIt) {
    win.montrer_reglages();
    // The option sits under this tab, and the label has to be visible before it is pressed.
    app.pilote_reglages().montrer_groupe("alertes");
    QLabel* detail = nullptr;
    for (QLabel* l : win.reglages()->findChildren<QLabel*>())
        if (l->text() == "Annonce la phase à voix haute au changement.") detail = l;
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isVisible());
    // Presses the explanatory text, away from the switch itself, to show that the row reacts as a
    // whole.
    presser(detail, {3, 3});
    EXPECT_EQ(fichier()["voice"], false);
    EXPECT_FALSE(app.pilote_reglages().cartes_reglages().switches.at("voice")->etat());
    // The switch lies inside the row. If both handled the same press, the option would flip twice
    // and end up false again.
    presser(app.pilote_reglages().cartes_reglages().switches.at("voice"), {5, 5});
    EXPECT_EQ(fichier()["voice"], true);

    // A command flips the switch too, and the feature follows at once.
    app.pilote_reglages().toggle_option("overlay");
    // Turning the option off removes the floating timer altogether: the pointer is null, not a
    // hidden window.
    EXPECT_EQ(app.flottant().overlay(), nullptr);
    EXPECT_FALSE(app.pilote_reglages().cartes_reglages().switches.at("overlay")->etat());
    EXPECT_EQ(fichier()["overlay"], false);
    // The F key goes through the setting alone: the switch follows it all the same.
    QTest::keyClick(&win, Qt::Key_F);
    EXPECT_EQ(fichier()["overlay"], true);
    EXPECT_NE(app.flottant().overlay(), nullptr);
    EXPECT_TRUE(app.pilote_reglages().cartes_reglages().switches.at("overlay")->etat());
}

TEST_F(Reglages_, TabsShowOnlyTheirCardsAndSurviveLeaving) {
    win.montrer_reglages();
    app.pilote_reglages().montrer_groupe("alertes");
    EXPECT_FALSE(app.pilote_reglages().cartes_reglages().durees->isVisible());
    EXPECT_TRUE(app.pilote_reglages().cartes_reglages().switches.at("glow")->isVisible());
    // Closing and reopening the view must keep the chosen tab and not go back to the first one.
    win.cacher_reglages();
    win.montrer_reglages();
    EXPECT_EQ(win.reglages()->groupe_actif(), "alertes");
    // The voice card, added before the switch cards, still comes after them; the colour code
    // after the floating timer's card, added last.
    EXPECT_EQ(win.reglages()->cartes("alertes").size(), 4u);
    // The view lists the frames of its cards and the content is a child of its frame, hence the
    // comparison through the parent.
    EXPECT_EQ(app.pilote_reglages().cartes_reglages().voix->parentWidget(),
              win.reglages()->cartes("alertes").back());
    EXPECT_EQ(app.pilote_reglages().cartes_reglages().couleurs->parentWidget(),
              win.reglages()->cartes("apparence").back());
}

TEST_F(Reglages_, OfficeSwitchesStayInStepAndTheColumnFollows) {
    EXPECT_TRUE(accueil.rythmes()->isVisible());
    EXPECT_FALSE(accueil.bandeau()->isVisible());
    // The same setting has a switch on the home view and another on the settings card. This half
    // presses the first and expects the second to follow; the end of the test goes the other way.
    presser(accueil.ligne_bureau()->interrupteur(), {5, 5});
    EXPECT_EQ(fichier()["bureau"], true);
    EXPECT_TRUE(app.pilote_reglages().cartes_reglages().bureau->interrupteur()->etat());
    EXPECT_TRUE(app.pilote_reglages().cartes_reglages().bureau->champs_visibles());
    EXPECT_TRUE(accueil.bandeau()->isVisible());
    EXPECT_FALSE(accueil.rythmes()->isVisible());
    EXPECT_FALSE(accueil.rapide()->isVisible());
    EXPECT_FALSE(accueil.note()->isVisible());
    EXPECT_EQ(accueil.ligne_bureau()->badge(), "Actif");
    EXPECT_TRUE(
        app.pilote_reglages().durees_verrouillees()); // the office day locks the rails even stopped
    // The banner's order: row first, banner under it.
    EXPECT_LT(accueil.ligne_bureau()->y(), accueil.bandeau()->y());

    // Leaving office mode from the banner has to undo the whole change: file, both switches,
    // column, badge and lock.
    presser(accueil.bandeau()->revenir(), {5, 5});
    EXPECT_EQ(fichier()["bureau"], false);
    EXPECT_FALSE(accueil.ligne_bureau()->interrupteur()->etat());
    EXPECT_FALSE(app.pilote_reglages().cartes_reglages().bureau->interrupteur()->etat());
    EXPECT_TRUE(accueil.rythmes()->isVisible());
    EXPECT_FALSE(accueil.bandeau()->isVisible());
    // The row moves with the mode: under the quick rail when office mode is off, above the banner
    // when it is on.
    EXPECT_LT(accueil.rapide()->y(), accueil.ligne_bureau()->y());
    EXPECT_EQ(accueil.ligne_bureau()->badge(), "Inactif");
    EXPECT_FALSE(app.pilote_reglages().durees_verrouillees());

    // The card's switch drives the row's; "Modifier mes horaires" focuses the arrival field.
    presser(app.pilote_reglages().cartes_reglages().bureau->interrupteur(), {5, 5});
    EXPECT_TRUE(accueil.ligne_bureau()->interrupteur()->etat());
    presser(accueil.bandeau()->modifier(), {5, 5});
    EXPECT_TRUE(win.reglages_ouverts());
    EXPECT_EQ(win.reglages()->groupe_actif(), "minuteur");
}

TEST_F(Reglages_, DeepWorkDuringAPhaseClosesItAndWaits) {
    app.toggle();
    // Real time has to pass here: a phase that is too short is not kept in the journal, and the
    // test expects one entry.
    QTest::qWait(3100);
    // The second pill sets 50 minutes and 3 sessions. Chosen during a phase, it closes that phase
    // as unfinished and leaves the timer stopped on the new duration.
    presser(accueil.rythmes()->pilules()[1], {5, 5});
    EXPECT_FALSE(app.etat().running);
    EXPECT_EQ(win.windowTitle(), "50:00 Veltora - Travail");
    EXPECT_EQ(accueil.anneau()->cycle(), "Session 1 / 3");
    ASSERT_EQ(app.journal().historique().size(), 1u);
    EXPECT_EQ(app.journal().historique().en_json(0)["terminee"], false);
    EXPECT_EQ(tons()[1], "accent");
}

TEST_F(Reglages_, FavouritesSaveRenameAndRemove) {
    CarteFavoris& f = *app.pilote_reglages().cartes_reglages().favoris;
    presser(f.enregistrer(), {5, 5});
    EXPECT_TRUE(f.champs().empty()); // Classique's durations: nothing new
    // One minute more makes a set of durations that no rhythm in the row has, so there is now
    // something to save.
    app.pilote_reglages().ajuster_duree("work", 1);
    presser(f.enregistrer(), {5, 5});
    ASSERT_EQ(f.champs().size(), 1u);
    // Three built-in rhythms plus the favourite, which comes last; hence index 3 further down.
    EXPECT_EQ(accueil.rythmes()->pilules().size(), 4u);
    QLineEdit* champ = f.champs()[0];
    win.montrer_reglages();
    focaliser(champ);
    // Selects the default name so that the typed one replaces it instead of being added to it.
    champ->selectAll();
    QTest::keyClicks(champ, "Lecture");
    // The name is already on disk while the field still has the focus: nothing has to be
    // confirmed.
    EXPECT_EQ(fichier()["favoris"][0]["nom"], "Lecture");
    EXPECT_EQ(f.champs()[0], champ); // not rebuilt: the field keeps the focus
    EXPECT_EQ(accueil.rythmes()->pilules()[3]->nom(), "Lecture");
    champ->clear();
    // A name made of a single space counts as empty, so the last real name stays in the file.
    QTest::keyClick(champ, Qt::Key_Space);
    EXPECT_EQ(fichier()["favoris"][0]["nom"], "Lecture");
    QTest::keyClick(champ, Qt::Key_Escape); // still leaves the settings
    EXPECT_FALSE(win.reglages_ouverts());
    presser(f.retirer()[0], {5, 5});
    EXPECT_TRUE(fichier()["favoris"].empty());
    EXPECT_EQ(accueil.rythmes()->pilules().size(), 3u);
}

TEST_F(Reglages_, IntentionTypedLeavesTheTimerAndReachesTheJournal) {
    ZoneIntention& z = *accueil.intention();
    // The prompt is real text in the field, so intention_texte() has to tell it from something
    // typed and return an empty string.
    EXPECT_EQ(z.champ()->text().toStdString(), INVITE_INTENTION);
    EXPECT_EQ(app.pilote_reglages().intention_texte(), "");
    focaliser(z.champ());
    EXPECT_TRUE(z.champ()->text().isEmpty());
    EXPECT_FALSE(accueil.rappel_visible());
    // Space, letters and the comma type.
    QTest::keyClicks(z.champ(), " relire le chapitre 3, d ");
    // The typed text contains a space, a d and a comma, which elsewhere in the window start the
    // timer, change the theme and open the settings. None of the three may happen here.
    EXPECT_FALSE(app.etat().running);
    EXPECT_EQ(app.theme_name(), "light");
    EXPECT_FALSE(win.reglages_ouverts());
    // Spaces at both ends are dropped, while those between the words stay.
    EXPECT_EQ(app.pilote_reglages().intention_texte(), "relire le chapitre 3, d");
    EXPECT_TRUE(accueil.rappel_visible());
    EXPECT_EQ(accueil.rappel()->text(), "relire le chapitre 3, d");

    app.toggle();
    QTest::qWait(3100);
    // Resetting closes the running phase, and that is when its entry is written, with the
    // intention attached.
    app.reset();
    ASSERT_EQ(app.journal().historique().size(), 1u);
    EXPECT_EQ(app.journal().historique().en_json(0)["intention"], "relire le chapitre 3, d");

    // Emptied and left: the prompt comes back and nothing is recorded.
    z.champ()->clear();
    EXPECT_FALSE(accueil.rappel_visible());
    // Focus has to leave the field for the prompt to come back; clearing the text is not enough.
    win.setFocus();
    z.champ()->clearFocus();
    QApplication::processEvents();
    EXPECT_TRUE(z.intention_vide());
    EXPECT_EQ(app.pilote_reglages().intention_texte(), "");
}

TEST_F(Reglages_, AVeryLongIntentionKeepsTwoLinesUnderTheTimer) {
    ZoneIntention& z = *accueil.intention();
    focaliser(z.champ());
    // 25 characters repeated 400 times make 10,000, far more than two lines can hold. The last one
    // is a space, which trimming removes.
    const QString longue = QString(QStringLiteral("relire le chapitre trois ")).repeated(400);
    z.champ()->setText(longue);
    QLabel* r = accueil.rappel();
    // A single line break means two lines: the text itself is cut to fit and ends with an
    // ellipsis, while the tooltip keeps it whole.
    EXPECT_EQ(r->text().count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(r->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(r->toolTip(), longue.trimmed());
    EXPECT_EQ(app.pilote_reglages().intention_texte(),
              longue.trimmed().toStdString()); // kept whole
    // Also catches a third line made by word wrap, which counting the line breaks would miss. The
    // 10 px leave room for margins.
    EXPECT_LT(r->sizeHint().height(), 3 * QFontMetrics(r->font()).lineSpacing() + 10);
    // A text that fits is shown as it is, and the tooltip of the long one has to go.
    z.champ()->setText(QStringLiteral("court"));
    EXPECT_EQ(r->text(), "court");
    EXPECT_TRUE(r->toolTip().isEmpty());
}

TEST_F(Reglages_, ThemeSwitchKeepsThePromptGreyAndNamesTheOtherTheme) {
    auto encre = [&] {
        return accueil.intention()->champ()->palette().color(QPalette::Text).name().toStdString();
    };
    Pilule* pilule = nullptr;
    win.montrer_reglages(); // its cards are made the first time the view shows
    // The pill is found by its label, which names the theme it leads to and not the current one.
    // The pointer is kept, since that label changes after the press.
    for (Pilule* p : enfants<Pilule>(win.reglages()))
        if (p->texte() == "Mode sombre") pilule = p;
    ASSERT_NE(pilule, nullptr);
    presser(pilule, {5, 5});
    EXPECT_EQ(app.theme_name(), "dark");
    EXPECT_EQ(pilule->texte(), "Mode clair");
    // The field still shows the prompt, so the new theme must give it the muted ink and not the
    // ink of typed text.
    EXPECT_EQ(encre(), palette_theme("dark").muted);
    focaliser(accueil.intention()->champ());
    QTest::keyClicks(accueil.intention()->champ(), "x");
    app.toggle_theme();
    // With a letter typed, the same change of theme must now give the normal text colour.
    EXPECT_EQ(encre(), palette_theme("light").text);
    // Two changes of theme have recoloured the row without adding pills to it.
    EXPECT_EQ(accueil.rythmes()->pilules().size(), 3u);
}

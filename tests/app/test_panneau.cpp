/*
 * Runs the break panel inside the whole program on fake time, from the check-in question through
 * the exercise steps to the feedback answer, then reads back the journal entry that the break
 * leaves. Pause130 writes a settings file, builds the program on it and advances virtual time into
 * the break, in that order, because the durations come from the file. Its helpers click through
 * accessible names or at a pill's centre. Further tests cover text widths, strict mode,
 * postponing, the welcome card, and the helpers that compute the subtitle, the gauge width and the
 * picture.
 */
#include "../controls/evenements.h"
#include "app/seams_qt.h"
#include "app/veltora.h"
#include "breaks/etat_pause.h"
#include "controls/card.h"
#include "controls/case_etat.h"
#include "controls/image_arrondie.h"
#include "controls/pilule.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "support/fakes.h"
#include "support/journal.h"
#include "support/machine.h"
#include "themes/teintes.h"
#include "window/carte_bienvenue.h"
#include "window/elements.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/panneau_pause.h"
#include "window/pilote_panneau.h"
#include "window/vue_accueil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// The whole program in virtual time, with the shipped content, a 3 s work phase and a 130 s
// break, so that the break starts with the check-in question.
struct Pause130 : ::testing::Test, MachineFactice {
    // Being a member of the derived class, it is destroyed before the fakes in the base class that
    // it was built from.
    std::unique_ptr<Veltora> app;

    // Leaves the program half a second into the break: 3.5 s of virtual time against a 3 s work
    // phase. The extra text is pasted just before the closing brace of the JSON, so it has to
    // begin with a comma.
    void demarrer(const std::string& extra = "") {
        ecrire_atomique(home.file(".veltora.json"),
                        R"({"en_secondes": true, "work": 3, "short": 130, "cycles": 2,
                            "accueil_vu": true, "demander_etat": true)" +
                            extra + "}");
        // Set before the program is built, so that it starts at a known local date and hour.
        clock.wall = depuis_local(2025, 3, 10, 9, 0, 0);
        app = std::make_unique<Veltora>(Environnement{clock, timers, processes, hasard, natifs,
                                                      capacites_de(Plateforme::Autre), home.path,
                                                      VELTORA_RACINE});
        app->toggle();
        timers.advance(3.5);
    }
    // Dereferences both the program and its panel, so a test has to build the program first.
    PanneauPause& p() { return *app->pilote_panneau().panneau(); }
    std::string titre_entete() { return app->win()->entete()->titre()->text().toStdString(); }
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on and
    // fails further down.
    void choisir(const char* libelle) {
        ASSERT_TRUE(presser_accessible(accessible_nomme(p().zone_etats(), libelle)));
    }
    void clic(Pilule* pl) { presser(pl, centre(pl)); }
    // Walks the history from the newest entry back and stops at the first one that is not work.
    // With a missing file or no break logged yet, the result is a null Json.
    Json derniere_pause() {
        Json h = en_tableau(historique_depuis(lire_fichier(HISTO_PATH()).value_or("")));
        for (auto it = h.rbegin(); it != h.rend(); ++it)
            if ((*it)["type"] != "work") return *it;
        return Json();
    }
};

} // namespace

TEST_F(Pause130, CheckInStepsFeedbackAndTheJournal) {
    demarrer();
    ASSERT_EQ(std::string(id_phase(app->etat().phase)), "short");
    EXPECT_TRUE(p().panneau_visible());
    EXPECT_TRUE(p().question_visible());
    EXPECT_TRUE(p().carte()->isHidden());
    EXPECT_TRUE(app->win()->accueil()->colonnes()->isHidden());
    EXPECT_TRUE(app->win()->accueil()->note()->isHidden()); // the note goes with the columns
    // rfind with position 0 is a starts-with test. The seconds are left out, since half a second
    // of the 130 has already gone.
    EXPECT_EQ(titre_entete().rfind("Pause · 02:", 0), 0u) << titre_entete();
    EXPECT_TRUE(app->win()->entete()->point()->couleur().has_value());
    auto enfants = p().zone_etats()->findChildren<QWidget*>();
    // The zone has other child widgets, such as its labels, so the cast picks out the answer boxes
    // before their size is compared.
    EXPECT_EQ(std::count_if(enfants.begin(), enfants.end(),
                            [](QWidget* w) {
                                auto* c = dynamic_cast<CaseEtat*>(w);
                                return c && c->width() == 311 && c->height() == 62;
                            }),
              8);

    choisir("Les yeux");
    EXPECT_FALSE(p().question_visible());
    EXPECT_FALSE(p().carte()->isHidden());
    const Pause* pause = app->pilote_panneau().etat_pause()->pause_courante;
    // Stops the test here on a null pointer, which the next lines would dereference.
    ASSERT_NE(pause, nullptr);
    EXPECT_NE(std::find(pause->zones.begin(), pause->zones.end(), "yeux"), pause->zones.end());
    const int n = int(pause->steps.size());
    // The number of steps is read from the break that was drawn, so the test does not depend on
    // which exercise came up.
    EXPECT_EQ(p().position()->text(), QString("Étape 1 sur %1").arg(n));
    EXPECT_EQ(p().jauge()->width(), largeur_jauge(n));
    EXPECT_EQ(p().illustration()->image().width(), 150); // the offscreen screen is small
    EXPECT_EQ(p().bouton_precedent()->ton(), "discret");
    EXPECT_TRUE(p().citation()->parentWidget()->isHidden());
    // n - 1 clicks lead from step 1 to step n: with 4 steps, i takes 1, 2 and 3. One more would go
    // past the last step, where the button reads differently.
    for (int i = 1; i < n; ++i)
        clic(p().bouton_suivant());
    EXPECT_EQ(p().bouton_suivant()->texte(), "C'est fait");
    EXPECT_EQ(p().jauge()->allumees(), n);
    EXPECT_FALSE(p().citation()->parentWidget()->isHidden());
    EXPECT_EQ(p().citation()->text().toStdString(), pause->quote);

    // Called directly instead of clicking the last button; the panel then swaps its action row for
    // the feedback question.
    app->pilote_panneau().etat_pause()->pause_terminee();
    EXPECT_TRUE(p().ressenti_visible());
    EXPECT_TRUE(p().ligne_actions()->isHidden());
    ASSERT_TRUE(presser_accessible(accessible_nomme(p().zone_ressenti(), "Mieux")));
    EXPECT_FALSE(p().panneau_visible());
    EXPECT_FALSE(app->win()->accueil()->colonnes()->isHidden());
    EXPECT_FALSE(app->win()->accueil()->note()->isHidden());
    EXPECT_EQ(titre_entete(), "Veltora");
    EXPECT_EQ(std::string(id_phase(app->etat().phase)), "short"); // the break itself goes on

    // The break had already run 0.5 s, so 131 s more goes past its 130 s end. Its entry is read
    // after that, once the phase has closed.
    timers.advance(131);
    Json e = derniere_pause();
    EXPECT_EQ(e["pause_id"], *pause->id);
    // The journal holds short identifiers, not the labels shown: "Les yeux" is stored as "yeux"
    // and "Mieux" as "mieux".
    EXPECT_EQ(e["etat"], "yeux");
    EXPECT_EQ(e["pause_faite"], true);
    EXPECT_EQ(e["ressenti"], "mieux");
}

TEST_F(Pause130, TextsWrapAtTheCardsWidthAndTheQuestionStaysCentred) {
    demarrer();
    // The question's subtitle: one line, centred under the title, at the first break and after.
    auto sous_titre_centre = [&] {
        // Lets pending layout events run, otherwise the positions read below could be stale.
        QApplication::processEvents();
        QLabel* l = p().sous_titre_etats();
        // The label's centre is converted to the zone's coordinates before comparing; the
        // tolerance of 1 px absorbs integer rounding.
        const int centre = l->mapTo(p().zone_etats(), l->rect().center()).x();
        EXPECT_NEAR(centre, p().zone_etats()->width() / 2, 1);
        const QMargins m = l->contentsMargins();
        // With its margins taken off, the label is exactly one line spacing high, which shows that
        // the text did not wrap.
        EXPECT_EQ(l->height() - m.top() - m.bottom(), QFontMetrics(l->font()).lineSpacing());
    };
    ASSERT_TRUE(p().question_visible());
    sous_titre_centre();
    choisir("Les yeux");
    // Virtual time fires the delayed pass, and processEvents then delivers the layout changes it
    // caused. Both are needed before the width is read.
    timers.advance(0.2); // the second pass, once the card is laid out
    QApplication::processEvents();
    const int largeur = p().largeur_texte_pause();
    EXPECT_LT(largeur, 632);
    EXPECT_EQ(p().conseil_texte()->maximumWidth(), largeur); // the tip's lines too
    EXPECT_EQ(p().texte_etape()->maximumWidth(), largeur);
    clic(p().bouton_precedent()); // on the first step: the question again
    ASSERT_TRUE(p().question_visible());
    // The subtitle now carries the width limit measured on the card, which is why its centring is
    // checked a second time.
    EXPECT_EQ(p().sous_titre_etats()->maximumWidth(), largeur);
    sous_titre_centre();
}

TEST_F(Pause130, StrictModeHoldsPasserBack) {
    demarrer(", \"strict\": true");
    choisir("La nuque, les épaules");
    Pilule* passer = p().bouton_passer();
    EXPECT_EQ(passer->texte(), "Passer dans 45 s");
    EXPECT_EQ(passer->ton(), "discret");
    // The label is refreshed by hand after each jump in time, so that it is compared at a known
    // instant.
    timers.advance(1.0);
    p().maj_bouton_passer();
    EXPECT_EQ(passer->texte(), "Passer dans 44 s");
    clic(passer);
    EXPECT_TRUE(p().panneau_visible()); // refused
    // 1 + 44.5 = 45.5 s since the choice, just past the 45 s of holding back.
    timers.advance(44.5);
    p().maj_bouton_passer();
    EXPECT_EQ(passer->texte(), "Passer");
    EXPECT_EQ(passer->ton(), "neutre");
    clic(passer);
    EXPECT_FALSE(p().panneau_visible());
    // Skipping closed the panel but not the break, so time has to run past 130 s before its entry
    // can be read.
    timers.advance(100);
    Json e = derniere_pause();
    EXPECT_EQ(e["pause_faite"], false);
    // The key is absent, not null: a skipped exercise does not lead to the feedback question.
    EXPECT_FALSE(e.contains("ressenti"));
}

TEST_F(Pause130, PlusTardGivesFiveMinutesThenTheSameBreak) {
    demarrer();
    choisir("Je vais bien");
    // Kept to check at the end that postponing does not count as a new session.
    int session = app->etat().session;
    timers.advance(10);
    app->pilote_panneau().etat_pause()->reporter_pause();
    EXPECT_FALSE(p().panneau_visible());
    Json e = derniere_pause();
    EXPECT_EQ(e["terminee"], false);
    EXPECT_EQ(e["sautee"], false);
    // The check-in was answered, yet a postponed break stores neither that answer nor whether the
    // exercise was done.
    EXPECT_FALSE(e.contains("pause_faite"));
    EXPECT_FALSE(e.contains("etat"));
    EXPECT_EQ(std::string(id_phase(app->etat().phase)), "work");
    // The title shows the five added minutes, not the 3 s work phase of the settings file.
    EXPECT_EQ(app->win()->windowTitle(), "05:00 Veltora - Travail");
    timers.advance(300.5);
    EXPECT_EQ(std::string(id_phase(app->etat().phase)), "short");
    EXPECT_EQ(app->etat().session, session);
    EXPECT_TRUE(p().panneau_visible());
}

TEST_F(Pause130, ABreakUnderTheSettingsLeavesThemOnScreen) {
    // Written here rather than through demarrer(), because the settings view has to be open before
    // the work phase ends.
    ecrire_atomique(home.file(".veltora.json"),
                    R"({"en_secondes": true, "work": 3, "short": 60, "accueil_vu": true})");
    app = std::make_unique<Veltora>(Environnement{clock, timers, processes, hasard, natifs,
                                                  capacites_de(Plateforme::Autre), home.path,
                                                  VELTORA_RACINE});
    app->basculer_reglages();
    app->toggle();
    timers.advance(3.5);
    EXPECT_TRUE(app->win()->reglages_ouverts());
    EXPECT_TRUE(p().panneau_visible());
    EXPECT_FALSE(p().question_visible()); // 60 s: straight to an exercise
    EXPECT_EQ(titre_entete().rfind("Pause · ", 0), 0u);
    app->basculer_reglages();
    // isHidden() looks at the widget's own flag and not at its parents, so it tells what the panel
    // decided for the card whatever view is in front.
    EXPECT_FALSE(p().carte()->isHidden());
    app->reset();
    EXPECT_FALSE(p().panneau_visible());
    EXPECT_FALSE(app->win()->accueil()->colonnes()->isHidden());
}

TEST(PanneauPause, SubtitleGaugeAndPictureSize) {
    // The expected values fit rounding to the nearest minute with ties to even: 90 s is 1.5 and
    // gives 2, 150 s is 2.5 and gives 2 as well. 30 s is 0.5, which would give 0, but the text
    // says at least 1. The accented capital has to be lowered too.
    const std::pair<double, const char*> cas[] = {{90, "Mobilité - environ 2 min"},
                                                  {150, "Mobilité - environ 2 min"},
                                                  {30, "Mobilité - environ 1 min"},
                                                  {60, "Mobilité - environ 1 min"}};
    for (auto [duree, attendu] : cas) {
        Pause pause;
        pause.category = "MOBILITÉ";
        pause.duration = duree;
        EXPECT_EQ(sous_titre_pause(pause), attendu) << duree;
    }
    EXPECT_EQ(sous_titre_pause(Pause{}), " - environ 1 min");
    // The values fit 22 px per step less 4 px: 1 step gives 18 and 5 give 110 - 4 = 106. No step
    // would give -4, and the width expected is 1.
    EXPECT_EQ(largeur_jauge(1), 18);
    EXPECT_EQ(largeur_jauge(5), 106);
    EXPECT_EQ(largeur_jauge(0), 1);
    // The larger size begins at exactly 1200; an unknown measure falls back to the smaller one.
    EXPECT_EQ(largeur_illustration(1199), 150);
    EXPECT_EQ(largeur_illustration(1200), 200);
    EXPECT_EQ(largeur_illustration(std::nullopt), 150);
}

TEST(PanneauPause, TransparentPictureTakesTheCardColour) {
    TempHome home;
    QImage source(40, 40, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before the square is drawn.
    source.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter pt(&source);
        pt.fillRect(10, 10, 20, 20, QColor("#ff0000"));
    }
    std::string chemin = home.file("p.png");
    ASSERT_TRUE(source.save(QString::fromStdString(chemin)));
    QImage sortie = preparer_illustration(chemin, 150, "#fafafa");
    ASSERT_EQ(sortie.size(), QSize(150, 150));
    // Scaled from 40 to 150 px, the red square covers about 37 to 112 on both axes: (2, 2) falls
    // in the transparent border and (75, 75) inside the square.
    EXPECT_EQ(hex(sortie, 2, 2), "#fafafa");
    EXPECT_EQ(hex(sortie, 75, 75), "#ff0000");
    EXPECT_TRUE(preparer_illustration(home.file("absente.png"), 150, "#fafafa").isNull());
    // On a dense screen, as many device pixels as the screen has, shown at 150 px.
    QImage dense = preparer_illustration(chemin, 150, "#fafafa", 2.0);
    // 150 px at a ratio of 2 makes 300 device pixels; the device-independent size divides by the
    // ratio and comes back to 150.
    EXPECT_EQ(dense.size(), QSize(300, 300));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(150, 150));
    EXPECT_EQ(hex(dense, 150, 150), "#ff0000");
}

TEST(Bienvenue, ShownOnceUntilFinishedOrDismissed) {
    MachineFactice m;
    // Each launch shares the same home, so what one run saves is what the next one reads.
    auto lancer = [&] {
        return std::make_unique<Veltora>(Environnement{m.clock, m.timers, m.processes, m.hasard,
                                                       m.natifs, capacites_de(Plateforme::Autre),
                                                       m.home.path, VELTORA_RACINE});
    };
    auto app = lancer();
    CarteBienvenue* b = app->pilote_panneau().bienvenue();
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(b->compteur()->text(), "1 sur 3");
    EXPECT_EQ(b->titre()->text(), "Travaille par cycles");
    b->accueil_avancer();
    b->accueil_avancer();
    EXPECT_EQ(b->compteur()->text(), "3 sur 3");
    EXPECT_EQ(b->suivant()->texte(), "C'est parti");
    // Destroys the first program before the second is built. Assigning straight away would build
    // the new one while the old was still alive.
    app.reset();
    app = lancer(); // neither finished nor dismissed: from step 1 again
    EXPECT_FALSE(app->pilote_panneau().bienvenue()->isHidden());
    // The step index starts at 0, which the counter shows as "1 sur 3".
    EXPECT_EQ(app->pilote_panneau().bienvenue()->accueil_etape(), 0);
    ASSERT_TRUE(presser_accessible(accessible_nomme(app->pilote_panneau().bienvenue(), "Passer")));
    EXPECT_TRUE(app->pilote_panneau().bienvenue()->isHidden());
    Json cfg = lire_json(lire_fichier(CONFIG_PATH()).value_or("")).value_or(Json());
    EXPECT_EQ(cfg["accueil_vu"], true);
    app.reset();
    app = lancer();
    EXPECT_TRUE(app->pilote_panneau().bienvenue()->isHidden());
}

TEST_F(Pause130, TheWelcomeCardsPillsFollowThePhase) {
    ecrire_atomique(home.file(".veltora.json"), R"({"en_secondes": true, "work": 3, "short": 60})");
    app = std::make_unique<Veltora>(Environnement{clock, timers, processes, hasard, natifs,
                                                  capacites_de(Plateforme::Autre), home.path,
                                                  VELTORA_RACINE});
    auto accent = [&](const char* phase) {
        return teintes_fenetre(app->theme_name(), phase, &app->reglages().json(), false).accent;
    };
    // If both phases had the same accent, the comparisons below would pass without any
    // recolouring.
    ASSERT_NE(accent("work"), accent("short"));
    EXPECT_EQ(app->pilote_panneau().bienvenue()->suivant()->accent(), accent("work"));
    app->toggle();
    timers.advance(3.5);
    ASSERT_EQ(std::string(id_phase(app->etat().phase)), "short");
    EXPECT_EQ(app->pilote_panneau().bienvenue()->suivant()->accent(), accent("short"));
}

// Tips of every length under the card: each line gets the height its wrapped text needs, so no
// line runs over the next one, at any screen density.
TEST_F(Pause130, TipLinesNeverOverlap) {
    demarrer();
    choisir("Les yeux");
    timers.advance(0.2);
    QApplication::processEvents();
    Pause pause;
    pause.category = "YEUX";
    pause.title = "Regarder loin";
    pause.duration = 60;
    const std::string mot = "respiration ";
    // The word and its space take 12 characters, so the texts run from 48 to 360 characters and
    // wrap at many different points.
    for (int n = 4; n <= 30; ++n) {
        std::string long_texte;
        for (int i = 0; i < n; ++i)
            long_texte += mot;
        p().montrer_pause(pause, Conseil{"Astuce " + long_texte, long_texte, long_texte, {}});
        timers.advance(0.2);
        QApplication::processEvents();
        QLabel* t = p().conseil_texte();
        QWidget* zone = t->parentWidget();
        // Bottom edge of the previous visible line; -1 lets the first one start at 0. The
        // comparison relies on the labels being listed from top to bottom.
        int bas = -1;
        for (QLabel* l : zone->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (l->isHidden()) continue;
            // heightForWidth() counts the margins and contentsRect() does not, so they are
            // subtracted before comparing.
            EXPECT_GE(l->contentsRect().height(), l->heightForWidth(l->width()) -
                                                      l->contentsMargins().top() -
                                                      l->contentsMargins().bottom())
                << n << " " << l->text().toStdString();
            EXPECT_GE(l->geometry().top(), bas) << n;
            bas = l->geometry().bottom();
        }
    }
}

#include "../controls/evenements.h"
#include "app/seams_qt.h"
#include "app/veltora.h"
#include "core/commandes.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "core/plan_bureau.h"
#include "floating/overlay.h"
#include "floating/pilote_flottant.h"
#include "platform/shared/devant.h"
#include "platform/shared/guet.h"
#include "platform/shared/instance.h"
#include "platform/shared/telecommande.h"
#include "support/fakes.h"
#include "support/journal.h"
#include "support/machine.h"
#include "window/alentours.h"
#include "window/anneau.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/halo.h"
#include "window/pilote_reglages.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// The real clock and timers; no child process is started.
struct Application : ::testing::Test {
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
    std::string phase() { return id_phase(app.etat().phase); }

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
    EXPECT_TRUE(app.etat().running);
    touche(Qt::Key_Space);
    EXPECT_FALSE(app.etat().running);
    EXPECT_TRUE(app.etat().en_pause());
    touche(Qt::Key_S);
    EXPECT_EQ(phase(), "short");
    EXPECT_EQ(win.accueil()->phase()->text(), "Pause");
    touche(Qt::Key_R);
    EXPECT_EQ(phase(), "work");
    EXPECT_FALSE(app.etat().en_pause());

    touche(Qt::Key_Escape); // on the home view: nothing at all
    EXPECT_FALSE(win.reglages_ouverts());
    EXPECT_EQ(phase(), "work");
    EXPECT_FALSE(app.etat().running);

    touche(Qt::Key_Comma);
    EXPECT_TRUE(win.reglages_ouverts());
    touche(Qt::Key_Comma);
    EXPECT_FALSE(win.reglages_ouverts());
    touche(Qt::Key_Comma);
    touche(Qt::Key_Escape);
    EXPECT_FALSE(win.reglages_ouverts());
}

TEST_F(Application, GoingToAnotherApplicationAndBackRepaintsNothing) {
    // Counts the paints of the main window and of everything in it.
    struct Peintures : QObject {
        QWidget* fenetre = nullptr;
        int n = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->isWidgetType() &&
                static_cast<QWidget*>(o)->window() == fenetre)
                ++n;
            return false;
        }
    } peintures;
    peintures.fenetre = &win;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    QTest::qWait(200); // the start-up drawing, the forced first paint included
    qApp->installEventFilter(&peintures);
    EXPECT_TRUE(QApplication::palette().isEqual(QPalette::Active, QPalette::Inactive));
    for (QEvent::Type t : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent activation(t);
        QApplication::sendEvent(&win, &activation);
    }
    QFocusEvent sortie(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&win, &sortie);
    QFocusEvent entree(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&win, &entree);
    QTest::qWait(50);
    qApp->removeEventFilter(&peintures);
    EXPECT_EQ(peintures.n, 0);
}

TEST_F(Application, ASecondLaunchsSignalShowsTheWindow) {
    win.hide();
    const std::string signal = (std::filesystem::path(home.path) / SIGNAL_NOM).string();
    toucher(signal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win.isVisible(); }, 3000));
    EXPECT_FALSE(existe(signal));
}

TEST_F(Application, FloatingTimerFollowsItsSettingsAtOnce) {
    Overlay* o = app.flottant().overlay();
    ASSERT_NE(o, nullptr); // on by default
    const QPoint coin = o->pos();
    const int largeur = o->width();
    app.reglages().set(CLE_OVERLAY_TAILLE, 150LL);
    EXPECT_EQ(o->pos(), coin); // it grows from its top-left corner
    EXPECT_GT(o->width(), largeur);
    EXPECT_EQ(o->mesures().anneau, 0);
    app.reglages().set(CLE_OVERLAY_FORME, std::string("anneau"));
    EXPECT_GT(o->mesures().anneau, 0);
    EXPECT_EQ(o->pos(), coin);
    touche(Qt::Key_F);
    EXPECT_EQ(app.flottant().overlay(), nullptr);
    EXPECT_FALSE(fichier()["overlay"].get<bool>());
    touche(Qt::Key_F);
    ASSERT_NE(app.flottant().overlay(), nullptr);
    EXPECT_EQ(app.flottant().overlay()->pos(), coin);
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
    EXPECT_EQ(app.alentours().couleur_alerte(), couleur_phase("light", "work"));
    app.skip(); // a phase start recolours
    QLabel* phase = win.accueil()->phase();
    EXPECT_TRUE(contient(rendu(phase), phase->rect(), couleur_phase("light", "short"), 2));
    EXPECT_EQ(app.alentours().couleur_alerte(), couleur_phase("light", "short"));

    app.reglages().set(CLE_COULEURS_PHASES, Json{{"short", "#e0347a"}});
    EXPECT_EQ(app.alentours().couleur_alerte(), "#e0347a");
    EXPECT_EQ(fichier()["couleurs_phases"]["short"], "#e0347a"); // saved at once
    app.reglages().set(CLE_CYCLES, 1LL);
    app.reset();
    app.skip(); // series over: muted
    ASSERT_TRUE(app.etat().finished);
    EXPECT_EQ(app.alentours().couleur_alerte(), palette_theme("light").muted);
}

// The whole program on the fakes: every timer, the window's included, runs in virtual time.
TEST(ProgrammeComplet, ASeriesWithHalfAnHourAsleep) {
    TempHome home;
    // The program's home is the one it is given, not $HOME.
    const std::string maison = home.file("ailleurs");
    std::filesystem::create_directory(maison);
    ecrire_atomique(CONFIG_PATH(maison),
                    R"({"en_secondes": true, "work": 1500, "short": 300, "cycles": 2})");
    FakeClock clock;
    clock.wall = depuis_local(2025, 3, 10, 9, 0, 0);
    FakeTimers timers{clock};
    RecordingProcesses processes;
    ScriptedRandom hasard;
    NatifsSysteme natifs;
    Veltora app{Environnement{clock, timers, processes, hasard, natifs,
                              capacites_de(Plateforme::Autre), maison, "/nonexistent"}};
    QWidget& win = *app.fenetre();
    EXPECT_EQ(win.windowTitle(), "25:00 Veltora - Travail");

    app.toggle();
    timers.advance(900.2);
    EXPECT_EQ(win.windowTitle(), "10:00 Veltora - Travail");
    timers.sleep(1800); // work 1 ends asleep; the short break passes unseen
    timers.advance(0.5);
    EXPECT_EQ(win.windowTitle(), "10:00 Veltora - Travail");
    EXPECT_EQ(app.etat().session, 2);
    timers.advance(600);
    EXPECT_EQ(win.windowTitle(), "Veltora - termine");
    EXPECT_TRUE(app.etat().finished);
    // Nothing left to wake for once the series is over.
    timers.advance(60);
    EXPECT_EQ(timers.armed(), 0u);

    EXPECT_FALSE(existe(HISTO_PATH()));
    Json h = en_tableau(historique_depuis(lire_fichier(HISTO_PATH(maison)).value_or("")));
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0]["type"], "work");
    EXPECT_EQ(h[0]["debut"], "09:00:00");
    EXPECT_EQ(h[0]["duree_reelle"], 2700); // its wall-clock length, the sleep included
    EXPECT_EQ(h[0]["terminee"], true);
    EXPECT_EQ(h[1]["type"], "work");
    EXPECT_EQ(h[1]["debut"], "09:45:00");
    EXPECT_EQ(h[1]["duree_reelle"], 600);
    EXPECT_EQ(h[1]["terminee"], true);
    // The day's summary was told once and remembered in the settings file.
    EXPECT_FALSE(existe(CONFIG_PATH()));
    Json cfg = lire_json(lire_fichier(CONFIG_PATH(maison)).value_or("")).value_or(Json());
    EXPECT_EQ(cfg["bilan_dit"], "2025-03-10");
    EXPECT_EQ(cfg["work"], 1500);
}

// Driven from outside on the fakes: the words a second launch leaves, and the state that scripts
// read, written at each change and never as the seconds pass.
TEST(ProgrammeComplet, CommandsFromOutsideAndThePublishedState) {
    MachineFactice m;
    auto& [home, clock, timers, processes, hasard, natifs] = m;
    const std::string signal = home.file(SIGNAL_NOM), fichier_etat = home.file(ETAT_NOM);
    auto publie = [&] { return lire_etat(lire_fichier(fichier_etat).value_or("")); };
    {
        Veltora app{Environnement{clock, timers, processes, hasard, natifs,
                                  capacites_de(Plateforme::Autre), home.path, "/nonexistent"}};
        timers.advance(0.1);
        ASSERT_TRUE(publie());
        EXPECT_FALSE(publie()->en_marche);
        EXPECT_EQ(publie()->restant, 1500);

        ASSERT_TRUE(deposer_commande(signal, "basculer"));
        app.guet().veille_signal();
        timers.advance(0.1);
        EXPECT_TRUE(app.etat().running);
        EXPECT_FALSE(existe(signal));
        ASSERT_TRUE(publie());
        EXPECT_TRUE(publie()->en_marche);
        const long long fin = publie()->fin;
        EXPECT_NEAR(double(fin), (clock.now() - 0.1 + 1500) * 1000, 1.0);
        const std::string avant = lire_fichier(fichier_etat).value_or("");
        timers.advance(30); // the seconds passing are no change
        EXPECT_EQ(lire_fichier(fichier_etat).value_or(""), avant);

        // In order; an unknown line is skipped.
        deposer_commande(signal, "basculer");
        deposer_commande(signal, "quelque chose");
        deposer_commande(signal, "passer");
        app.guet().veille_signal();
        timers.advance(0.1);
        EXPECT_EQ(app.etat().phase, Phase::pause);
        EXPECT_FALSE(app.etat().running);
        EXPECT_EQ(publie()->phase, "short");
        EXPECT_EQ(publie()->fin, 0);

        deposer_commande(signal, "reinitialiser");
        app.guet().veille_signal();
        timers.advance(0.1);
        EXPECT_EQ(publie()->phase, "work");
        EXPECT_EQ(publie()->restant, 1500);
    }
    // Gone with the program: a script never reads a state nobody keeps.
    EXPECT_FALSE(existe(fichier_etat));
}

// A settings file of the wrong types everywhere, and list items of every wrong shape: each view
// and tab opens on the defaults, a phase runs and reaches the journal at the quit.
TEST(ProgrammeComplet, NoStoredValueCanThrow) {
    const Json mauvais = Json::array({nullptr, true, 5, 2.5, "x", Json::array(), Json::object()});
    Json formes = Json::array(), couleurs = Json::object();
    for (const Json& m : mauvais) {
        formes.push_back(m);
        formes.push_back({{"work", m}, {"short", m}, {"long", m}, {"cycles", m}, {"nom", m}});
        formes.push_back({{"nom", m}});
    }
    for (const char* ph : {"work", "short", "long", "dej", "attente"})
        couleurs[ph] = mauvais[std::size_t(ph[0]) % mauvais.size()];
    std::vector<Json> fichiers;
    for (const Json& m : mauvais) {
        Json f = Json::object();
        for (auto it = DEFAULTS().begin(); it != DEFAULTS().end(); ++it)
            f[it.key()] = m;
        fichiers.push_back(f);
    }
    fichiers.push_back({{"favoris", formes}, {"couleurs_phases", couleurs}});

    for (const Json& contenu : fichiers) {
        SCOPED_TRACE(contenu.dump().substr(0, 120));
        TempHome home;
        ecrire_atomique(CONFIG_PATH(home.path), contenu.dump());
        FakeClock clock;
        clock.wall = depuis_local(2025, 3, 10, 10, 0, 0);
        FakeTimers timers{clock};
        RecordingProcesses processes;
        ScriptedRandom hasard;
        NatifsSysteme natifs;
        Veltora app{Environnement{clock, timers, processes, hasard, natifs,
                                  capacites_de(Plateforme::Autre), home.path,
                                  QCoreApplication::applicationDirPath().toStdString()}};
        // Numbers are the right type for the durations, and true turns office mode on.
        const Json& premier = *contenu.begin();
        if (!premier.is_number() && !premier.is_boolean()) {
            EXPECT_EQ(app.fenetre()->windowTitle(), "25:00 Veltora - Travail");
        }
        EXPECT_LE(lire(app.reglages().json(), CLE_FAVORIS).size(), MAX_FAVORIS);

        if (!app.etat().running) app.toggle();
        timers.advance(10);
        app.basculer_reglages();
        for (const auto& [cle, nom] : SECTIONS())
            app.pilote_reglages().montrer_groupe(cle);
        app.pilote_reglages().refresh_rythmes();
        app.pilote_reglages().refresh_favoris();
        app.cacher_reglages();
        app.quit_app();
        Json h = en_tableau(historique_depuis(lire_fichier(HISTO_PATH(home.path)).value_or("")));
        // (phases of 2.5 s are below what the journal keeps)
        if (!premier.is_number() || premier.get<double>() >= MIN_DUREE_LOG) {
            ASSERT_FALSE(h.empty());
            EXPECT_GE(h.back()["duree_reelle"].get<double>(), 5);
        }
        // What was saved reads back whole.
        EXPECT_TRUE(lire_json(lire_fichier(CONFIG_PATH(home.path)).value_or("")).has_value());
    }
}

namespace {

// What is in front, set by the test; the program learns of a change as it would from the system.
struct GuetFactice : GuetDevant {
    Devant d;
    bool suivi = false;
    void suivre(bool on) override { suivi = on; }
    std::optional<Devant> devant() override { return d; }
    void poser(Devant n) {
        d = n;
        if (suivi && changement) changement();
    }
};

// The whole program on fakes, one-minute work phases, with a window in front the test decides.
struct Occupe : MachineFactice {
    GuetFactice* guet = nullptr;
    std::unique_ptr<Veltora> app;

    explicit Occupe(const std::string& reglages) {
        ecrire_atomique(CONFIG_PATH(home.path), reglages);
        clock.wall = depuis_local(2025, 3, 10, 9, 0, 0);
        Capacites c = capacites_de(Plateforme::Autre);
        c.guet_devant = [this] {
            auto g = std::make_unique<GuetFactice>();
            guet = g.get();
            return std::unique_ptr<GuetDevant>(std::move(g));
        };
        app = std::make_unique<Veltora>(
            Environnement{clock, timers, processes, hasard, natifs, c, home.path, "/nonexistent"});
    }
    int lances(const std::string& commande, const std::string& argument = "") const {
        int n = 0;
        for (const auto& a : processes.started)
            n += !a.empty() && a[0] == commande && (argument.empty() || a.back() == argument);
        return n;
    }
    std::string titre() const { return app->fenetre()->windowTitle().toStdString(); }
    std::string note() const { return app->win()->entete()->note()->text().toStdString(); }
    Json entree(std::size_t depuis_la_fin) {
        const Historique& h = app->journal().historique();
        return h.en_json(h.size() - 1 - depuis_la_fin);
    }
};

constexpr const char* MINUTE = R"({"en_secondes": true, "work": 60, "short": 30, "cycles": 4})";

} // namespace

TEST(ProgrammeComplet, ACallPushesTheBreakBackUntilItEnds) {
    Occupe o(MINUTE);
    o.app->toggle();
    ASSERT_TRUE(o.guet && o.guet->suivi); // watched while the phase runs
    o.guet->poser({true, false});
    o.timers.advance(60.5);
    // Nothing pops over the meeting: the work goes on five more minutes, quietly.
    EXPECT_EQ(o.titre(), "05:00 Veltora - Travail");
    EXPECT_EQ(o.app->etat().session, 1);
    EXPECT_EQ(o.note(), "Pause après l'appel");
    o.timers.advance(2);
    EXPECT_EQ(o.lances("paplay") + o.lances("spd-say") + o.lances("notify-send"), 0);
    EXPECT_FALSE(o.app->alentours().glow().visible());
    // Twelve minutes of call: two more postponements, still nothing.
    o.timers.advance(720);
    EXPECT_EQ(o.app->etat().phase, Phase::travail);
    EXPECT_EQ(o.lances("paplay") + o.lances("spd-say"), 0);

    // The call ends: the owed break starts at once, with its alert.
    o.guet->poser({});
    EXPECT_EQ(o.app->etat().phase, Phase::pause);
    EXPECT_EQ(o.app->etat().session, 1);
    EXPECT_EQ(o.note(), "");
    EXPECT_TRUE(o.app->alentours().glow().visible());
    o.timers.advance(1.0);
    EXPECT_EQ(o.lances("spd-say", "Pause"), 1);
    o.timers.advance(30);
    EXPECT_EQ(o.app->etat().phase, Phase::travail);
    EXPECT_EQ(o.app->etat().session, 2);
    Json pause = o.entree(0);
    EXPECT_EQ(pause["type"], "short");
    EXPECT_EQ(pause["apres_appel"], true);
    EXPECT_EQ(o.entree(1)["type"], "work"); // the added work, cut short by the call's end
    EXPECT_EQ(o.entree(1)["terminee"], false);
    EXPECT_FALSE(o.entree(1).contains("apres_appel"));
}

TEST(ProgrammeComplet, AfterAnHourOwedTheBreakComesWhateverIsInFront) {
    Occupe o(MINUTE);
    o.app->toggle();
    o.guet->poser({false, true}); // a full-screen film, for instance
    o.timers.advance(60.5 + 3590);
    EXPECT_EQ(o.app->etat().phase, Phase::travail);
    EXPECT_EQ(o.lances("paplay"), 0);
    o.timers.advance(11);
    EXPECT_EQ(o.app->etat().phase, Phase::pause);
    EXPECT_EQ(o.lances("paplay"), 1);
    EXPECT_TRUE(o.app->alentours().glow().visible());
}

TEST(ProgrammeComplet, WithTheSwitchOffACallOnlySilencesTheSpeech) {
    Occupe o(R"({"en_secondes": true, "work": 60, "short": 30, "discret_appels": false})");
    o.app->toggle();
    EXPECT_FALSE(o.guet->suivi);
    o.guet->d = {true, false};
    o.timers.advance(62);
    EXPECT_EQ(o.app->etat().phase, Phase::pause);
    EXPECT_EQ(o.lances("paplay"), 1);
    EXPECT_EQ(o.lances("spd-say"), 0);
    EXPECT_TRUE(o.app->alentours().glow().visible());
}

TEST(ProgrammeComplet, InOfficeModeTheBreakKeepsItsTimeQuietlyAndComesForwardAfterTheCall) {
    const std::string reglages =
        R"({"bureau": true, "bureau_debut": "09:00", "bureau_fin": "17:30", "accueil_vu": true})";
    Occupe o(reglages);
    o.app->toggle(); // follows the plan
    ASSERT_EQ(o.app->etat().phase, Phase::travail);
    const double fin_bloc = plan_bureau(lire_json(reglages).value(), o.clock.now())->front().fin;
    o.guet->poser({true, false});
    o.timers.advance(fin_bloc - o.clock.now() - 5);
    o.app->fenetre()->hide(); // folded away during the call
    o.timers.advance(6.5);
    // The plan cannot move: the break is on time, but nothing comes over the call.
    EXPECT_EQ(o.app->etat().phase, Phase::pause);
    EXPECT_EQ(o.lances("paplay") + o.lances("spd-say"), 0);
    EXPECT_FALSE(o.app->alentours().glow().visible());
    EXPECT_TRUE(o.app->alentours().fenetre_retenue());
    EXPECT_EQ(o.note(), ""); // nothing is owed
    EXPECT_FALSE(o.app->fenetre()->isVisible());
    o.guet->poser({});
    EXPECT_TRUE(o.app->fenetre()->isVisible());
    EXPECT_EQ(o.app->etat().phase, Phase::pause);
}

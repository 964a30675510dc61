/*
 * Runs the whole program where no tray exists and checks two things: the menu bar item stays
 * absent with its settings off, and commands put in the bar's queue wait for the event loop. The
 * fixture builds the program on a temporary home with test doubles.
 */
#include "app/seams_qt.h"
#include "app/veltora.h"
#include "core/journal.h"
#include "platform/shared/barre.h"
#include "support/fakes.h"
#include "window/integration_systeme.h"
#include "window/pilote_reglages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// Offscreen there is no tray: the item cannot be made.
struct Barre : ::testing::Test {
    TempHome home;
    SystemClock clock;
    QtTimers timers;
    RecordingProcesses processes;
    ScriptedRandom hasard;
    NatifsSysteme natifs;
    // Declared last: members are built in order, so everything passed here exists before the
    // program does.
    Veltora app{Environnement{clock, timers, processes, hasard, natifs,
                              capacites_de(Plateforme::Autre), home.path,
                              QCoreApplication::applicationDirPath().toStdString()}};
};

} // namespace

TEST_F(Barre, WithoutATrayTheProgramRunsAndTheItemIsOff) {
    EXPECT_EQ(app.integration().menubar(), nullptr);
    EXPECT_FALSE(app.reglages().get(CLE_MENUBAR));
    // Living in the bar cannot hold here either.
    app.pilote_reglages().toggle_option(CLE_DISCRET_BARRE.nom);
    EXPECT_FALSE(app.reglages().get(CLE_DISCRET_BARRE));
    EXPECT_EQ(app.integration().menubar(), nullptr);
}

TEST_F(Barre, QueuedCommandsRunOnTheNextTurnOfTheLoop) {
    app.integration().file_barre().demander("passer");
    app.integration().file_barre().demander("nimporte");
    app.integration().file_barre().demander("basculer");
    // Nothing has run yet. The next turn of the loop takes all three words in order: the first
    // moves work to the short break, the unknown one changes nothing, the last starts the timer.
    EXPECT_EQ(std::string(id_phase(app.etat().phase)), "work");
    QCoreApplication::processEvents();
    EXPECT_EQ(std::string(id_phase(app.etat().phase)), "short");
    EXPECT_TRUE(app.etat().running);
    EXPECT_EQ(app.integration().file_barre().en_attente(), 0u);
}

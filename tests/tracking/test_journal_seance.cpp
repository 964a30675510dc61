#include "core/journal.h"
#include "support/fakes.h"
#include "support/journal.h"
#include "tracking/journal_seance.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

struct Seance : ::testing::Test {
    TempHome home;
    FakeClock clock;
    int changements = 0;
    std::vector<bool> ouverte_a_la_note;
    ContexteEntree contexte;
    JournalSeance seance{clock,
                         home.path,
                         {[this] { return contexte; }, [this] { ++changements; },
                          [this] { ouverte_a_la_note.push_back(seance.phase_ouverte()); }}};

    Json fichier() {
        return en_tableau(historique_depuis(lire_fichier(HISTO_PATH()).value_or("")));
    }
};

} // namespace

// A record closed before anyone read the journal lands after the entries on file, with what the
// session says at the moment it closes.
TEST_F(Seance, AClosedRecordReadsTheJournalFirstAndTakesTheSessionsContext) {
    ecrire_atomique(HISTO_PATH(), R"([{"date": "2025-03-10", "type": "work"}])");
    seance.note_phase(Phase::travail, 1500);
    EXPECT_EQ(ouverte_a_la_note, std::vector<bool>{true});
    EXPECT_FALSE(seance.lu());
    clock.advance(600);
    contexte.intention = "relire";
    contexte.mode_bureau = true;
    seance.log_phase(false, false);
    EXPECT_TRUE(seance.lu());
    EXPECT_EQ(changements, 2); // the read, then the write
    Json h = fichier();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0]["date"], "2025-03-10");
    EXPECT_EQ(h[1]["intention"], "relire");
    EXPECT_EQ(h[1]["mode"], "bureau");
    EXPECT_EQ(h[1]["duree_reelle"], 600);

    // Too short to keep: nothing written, nothing to refresh.
    seance.note_phase(Phase::pause, 300);
    clock.advance(MIN_DUREE_LOG / 2);
    seance.log_phase(false, true);
    EXPECT_EQ(changements, 2);
    EXPECT_EQ(fichier().size(), 2u);
}

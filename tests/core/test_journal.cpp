/*
 * Runs a journal through whole phases and compares the entries in memory with the bytes on disk.
 * In Banc, advancing the fake timers makes the engine end its phases, and SortiesJournal passes
 * the engine's calls on to the journal with the context set by the test. The JournalFichier tests
 * do without the engine: they call note_phase to open a record, move the clock, then call
 * log_phase to close and save it. Engine and journal share one fake clock, so every date and
 * length is exact.
 */
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "core/moteur.h"
#include "support/fakes.h"
#include "support/journal.h"
#include "support/sorties.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace veltora;
using namespace veltora::test;

namespace {

// Binary mode keeps line ends and odd bytes as given, which the byte-for-byte comparisons need.
void ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}
// A missing file reads as a visible marker, so a comparison fails with a clear text instead of
// throwing.
std::string lire(const std::string& chemin) {
    return lire_fichier(chemin).value_or("<absent>");
}

// The engine driving a real journal, as the application object does.
class SortiesJournal : public RolesEnregistres {
  public:
    SortiesJournal(const Clock& c, Journal& j) : RolesEnregistres(c), vrai(j) {}
    Journal& vrai;
    // Read when a phase is logged, not when it starts, so a test may change it between two phases.
    ContexteEntree contexte;
    // Adds one for each call of log_phase that answers true.
    int ecritures = 0;
    void note_phase(Phase p, double prevue) override { vrai.note_phase(id_phase(p), prevue); }
    void log_phase(bool t, bool s) override { ecritures += vrai.log_phase(t, s, contexte); }
    void oublier_phase() override { vrai.oublier_phase(); }
    void reculer_debut(double s) override { vrai.reculer_debut(s); }
    bool phase_ouverte() const override { return vrai.phase_ouverte(); }
};

// The members are built in the order they are declared, and the later ones hold references to the
// earlier ones: timers and journal need the clock, the outputs need the journal, the engine needs
// them all. Moving a line here can bind a reference to an object not built yet.
struct Banc {
    TempHome home;
    Reglages reglages;
    FakeClock clock;
    FakeTimers timers{clock};
    Journal journal{clock};
    SortiesJournal out{clock, journal};
    Moteur m{reglages, clock, timers, out.roles()};
    Banc() {
        clock.wall = depuis_local(2025, 3, 10, 9, 0, 0); // a Monday
        journal.load_historique();
        m.reset();
    }
    Json h() { return en_tableau(journal.historique()); }
    // Parses the file again at each call, so comparing it with h() shows whether memory and disk
    // agree.
    Json fichier() { return en_tableau(historique_depuis(lire(HISTO_PATH()))); }
};

} // namespace

TEST(Journal, CompletedPhaseIsWrittenInTheFileForm) {
    Banc b;
    b.m.toggle();
    b.timers.advance(1500.5); // work ends, the short break runs 0.5 s
    ASSERT_EQ(b.h().size(), 1u);
    EXPECT_EQ(lire(HISTO_PATH()),
              R"([{"date": "2025-03-10", "debut": "09:00:00", "fin": "09:25:00", "type": "work", )"
              R"("duree_prevue": 1500, "duree_reelle": 1500, "terminee": true, "sautee": false, )"
              R"("mode": "classique"}])");
    EXPECT_STREQ(id_phase(b.m.etat().phase), "short");
    EXPECT_TRUE(b.journal.phase_ouverte());
}

// An entry tells its ending by two flags: a completed phase has "terminee" true, and a break cut
// short by skip has "sautee" true. A work phase cut the same way keeps "sautee" false.
TEST(Journal, WhatEachWayOfEndingAPhaseWrites) {
    Banc b;
    // under 3 s: nothing
    b.m.toggle();
    b.timers.advance(2.0);
    // Two seconds have run, so reset drops the record without creating the file.
    b.m.reset();
    EXPECT_EQ(b.h().size(), 0u);
    EXPECT_FALSE(existe(HISTO_PATH()));

    // paused ten minutes in the middle, then completed: the pause counts in the real length
    b.m.toggle();
    b.timers.advance(750);
    b.m.toggle();
    b.timers.advance(600);
    b.m.toggle();
    // Running time reaches 750 + 750 = 1500 and ends the phase, while the clock has moved 750 +
    // 600 + 750 = 2100 s. The extra 0.2 s already belongs to the break, which the next 59.8 s
    // bring to 60.
    b.timers.advance(750.2);
    ASSERT_EQ(b.h().size(), 1u);
    EXPECT_EQ(b.h()[0]["duree_prevue"], 1500);
    EXPECT_EQ(b.h()[0]["duree_reelle"], 2100);
    EXPECT_EQ(b.h()[0]["terminee"], true);

    // a break skipped after 60 s, then a work phase skipped after 60 s
    b.timers.advance(59.8);
    b.m.skip();
    b.timers.advance(60);
    b.m.skip();
    ASSERT_EQ(b.h().size(), 3u);
    EXPECT_EQ(b.h()[1]["type"], "short");
    EXPECT_EQ(b.h()[1]["duree_reelle"], 60);
    EXPECT_EQ(b.h()[1]["terminee"], false);
    EXPECT_EQ(b.h()[1]["sautee"], true);
    EXPECT_EQ(b.h()[2]["type"], "work");
    EXPECT_EQ(b.h()[2]["sautee"], false);
    EXPECT_EQ(b.fichier(), b.h());
}

TEST(Journal, AbsenceIsKeptApartAndCappedByTheRealLength) {
    Banc b;
    b.m.toggle();
    b.journal.ajouter_absence(420);
    b.timers.advance(1500);
    EXPECT_EQ(b.h()[0]["absent_s"], 420);
    // The running total goes back to zero with each entry, or the next phase would inherit this
    // absence.
    EXPECT_EQ(b.journal.absence_cumul, 0.0);
    b.journal.ajouter_absence(400); // more than the 300 s break lasts
    b.timers.advance(300);
    EXPECT_EQ(b.h()[1]["absent_s"], 300);
    b.timers.advance(1500);
    // With no absence the key is left out, not written as zero.
    EXPECT_FALSE(b.h()[2].contains("absent_s"));
}

// The same context serves both phases, and the type of the phase picks the fields: work takes the
// intention, trimmed at both ends, and the break takes the guided break fields.
TEST(Journal, IntentionAndGuidedBreakFields) {
    Banc b;
    b.out.contexte.intention = "  finir le rapport à l'été \n";
    b.out.contexte.pause_courante = true;
    b.out.contexte.pause_id = "nuque-1";
    b.out.contexte.etat = "dos";
    b.out.contexte.pause_faite = true;
    b.out.contexte.ressenti = "mieux";
    b.m.toggle();
    b.timers.advance(1500);
    b.timers.advance(300);
    const Json w = b.h()[0];
    const Json p = b.h()[1];
    EXPECT_EQ(w["intention"], "finir le rapport à l'été");
    EXPECT_FALSE(w.contains("pause_id"));
    EXPECT_FALSE(p.contains("intention"));
    std::vector<std::string> cles;
    for (auto it = p.begin(); it != p.end(); ++it)
        cles.push_back(it.key());
    EXPECT_EQ(cles, (std::vector<std::string>{"date", "debut", "fin", "type", "duree_prevue",
                                              "duree_reelle", "terminee", "sautee", "mode",
                                              "pause_id", "etat", "pause_faite", "ressenti"}));
    // Index of the latest break entry, through which a later answer can find it: 1 here, then 3
    // after another work phase and break.
    EXPECT_EQ(b.journal.entree_pause, 1u);
    // accents are written as they are, not as escapes
    EXPECT_NE(lire(HISTO_PATH()).find("à l'été"), std::string::npos);

    // "Je vais bien", no answer yet, a catalogue item without id; a blank intention adds nothing
    b.out.contexte = {};
    b.out.contexte.intention = "   ";
    b.out.contexte.pause_courante = true;
    b.out.contexte.etat = "";
    b.out.contexte.mode_bureau = true;
    b.timers.advance(1500);
    b.timers.advance(300);
    EXPECT_FALSE(b.h()[2].contains("intention"));
    // Cutting the text from "mode" to its end also proves that nothing follows pause_id.
    EXPECT_EQ(
        json_une_ligne(b.h()[3], false).substr(json_une_ligne(b.h()[3], false).find("\"mode")),
        R"("mode": "bureau", "pause_id": null})");
    EXPECT_EQ(b.journal.entree_pause, 3u);

    // a key added later goes at the end
    Json faite = b.h()[1], ressenti = b.h()[3];
    // This key exists already, so it changes in place; "ressenti" is new in the other entry and
    // lands last, which back() checks below.
    faite["pause_faite"] = false;
    ressenti["ressenti"] = "pareil";
    b.journal.historique().remplacer(1, faite);
    b.journal.historique().remplacer(3, ressenti);
    EXPECT_TRUE(b.journal.sauver());
    EXPECT_EQ(b.fichier()[3].back(), "pareil");
    EXPECT_EQ(b.fichier()[1]["pause_faite"], false);
}

TEST(Journal, WaitingBeforeTheOfficeDayOpensNoRecord) {
    Banc b;
    b.journal.note_phase("attente", 600);
    EXPECT_FALSE(b.journal.phase_ouverte());
    b.journal.note_phase("dej", 2700);
    b.clock.advance(2700);
    EXPECT_TRUE(b.journal.log_phase(true, false, {}));
    EXPECT_EQ(b.h()[0]["type"], "dej");
    EXPECT_FALSE(b.journal.log_phase(true, false, {})); // nothing open any more
}

// The date comes from the start alone: 23:50 plus 25 minutes ends at 00:15, so "fin" is smaller
// than "debut" in such an entry.
TEST(Journal, APhaseAcrossMidnightKeepsItsStartDate) {
    Banc b;
    b.clock.wall = depuis_local(2025, 3, 10, 23, 50, 0);
    b.m.toggle();
    b.timers.advance(1500);
    EXPECT_EQ(b.h()[0]["date"], "2025-03-10");
    EXPECT_EQ(b.h()[0]["debut"], "23:50:00");
    EXPECT_EQ(b.h()[0]["fin"], "00:15:00");
}

// Loading may fall back on the older file name, but saving goes to HISTO_PATH and leaves the older
// file as it was.
TEST(JournalFichier, LoadsOnlyATopLevelArrayAndSavesItByteForByte) {
    TempHome home;
    FakeClock clock;
    Journal j(clock);
    EXPECT_TRUE(j.load_historique().empty()); // no file

    // older name, read but never written
    const std::string ancien =
        R"([{"date": "2024-01-02", "type": "work", "intention": "café ☕ 𝄞", "x": [1, {"y": null}], "z": 1.5}, 3, "a"])";
    ecrire(home.file(".talvenne_historique.json"), ancien);
    EXPECT_EQ(j.load_historique().size(), 3u);
    EXPECT_TRUE(j.sauver());
    EXPECT_EQ(lire(HISTO_PATH()), ancien);
    EXPECT_EQ(lire(home.file(".talvenne_historique.json")), ancien);

    // an object is no journal: empty, and the first save replaces it
    ecrire(HISTO_PATH(), R"({"date": "2024-01-02"})");
    EXPECT_TRUE(j.load_historique().empty());
    j.note_phase("work", 1500);
    clock.advance(10);
    EXPECT_TRUE(j.log_phase(false, false, {}));
    EXPECT_EQ(historique_depuis(lire(HISTO_PATH())).size(), 1u);
}

TEST(JournalFichier, AnUnreadableJournalIsKeptBeforeTheFirstSave) {
    TempHome home;
    FakeClock clock;
    clock.wall = depuis_local(2025, 3, 10, 14, 5, 9);
    // The byte 0xff never occurs in UTF-8, so the whole text is refused, including its sound
    // second entry.
    const std::string abime = std::string(R"([{"date": "2024-01-02", "intention": "x)") + '\xff' +
                              R"("}, {"date": "2024-01-03"}])";
    ecrire(HISTO_PATH(), abime);
    Journal j(clock);
    EXPECT_TRUE(j.load_historique().empty());
    EXPECT_EQ(lire(HISTO_PATH()), abime); // loading touches nothing
    j.note_phase("work", 1500);
    clock.advance(60);
    EXPECT_TRUE(j.log_phase(false, false, {}));
    // The suffix is the time of the save, not of the load: 14:05:09 plus the 60 s phase gives
    // 140609.
    EXPECT_EQ(lire(HISTO_PATH() + ".illisible-20250310-140609"), abime);
    EXPECT_EQ(historique_depuis(lire(HISTO_PATH())).size(), 1u);
    // kept once: the next save does not copy the new journal over the kept one
    j.note_phase("short", 300);
    clock.advance(60);
    EXPECT_TRUE(j.log_phase(true, false, {}));
    int gardes = 0;
    for (auto& f : std::filesystem::directory_iterator(home.path))
        gardes += f.path().filename().string().find("illisible") != std::string::npos;
    EXPECT_EQ(gardes, 1);
}

TEST(JournalFichier, AFailedWriteKeepsTheJournalForTheNextOne) {
    TempHome home;
    FakeClock clock;
    Journal j(clock);
    j.load_historique();
    std::filesystem::create_directory(HISTO_PATH()); // nothing can be renamed over it
    j.note_phase("work", 1500);
    clock.advance(1500);
    // True means that an entry was made, even though the write failed; sauver is the call that
    // reports the disk.
    EXPECT_TRUE(j.log_phase(true, false, {}));
    EXPECT_FALSE(j.sauver());
    std::filesystem::remove(HISTO_PATH());
    j.note_phase("short", 300);
    clock.advance(300);
    EXPECT_TRUE(j.log_phase(true, false, {}));
    EXPECT_EQ(historique_depuis(lire(HISTO_PATH())).size(), 2u);
}

TEST(JournalFichier, TwoWritersInTurnEraseNothing) {
    TempHome home;
    FakeClock clock;
    clock.wall = depuis_local(2025, 3, 10, 9, 0, 0);
    Journal a(clock), b(clock);
    a.load_historique();
    b.load_historique();
    auto phase = [&](Journal& j, const char* type) {
        j.note_phase(type, 60);
        clock.advance(60);
        EXPECT_TRUE(j.log_phase(true, false, {}));
    };
    for (int tour = 0; tour < 3; ++tour) {
        // Each save first takes in what the other writer left in the file. Writing its own list
        // alone would erase the other's last phase.
        phase(a, "work");
        phase(b, "short");
    }
    Json f = en_tableau(historique_depuis(lire(HISTO_PATH())));
    // Six phases of 60 s follow one another on the shared clock, so their six start times all
    // differ.
    ASSERT_EQ(f.size(), 6u);
    // Each writer now holds the other's entries too, each once.
    EXPECT_EQ(a.historique().size(), 5u);
    // The fifth phase was the last save of a, which has not yet seen the sixth; b wrote last and
    // holds all six.
    EXPECT_EQ(b.historique().size(), 6u);
    std::set<std::string> debuts;
    for (const Json& e : f)
        debuts.insert(e["debut"].get<std::string>());
    EXPECT_EQ(debuts.size(), 6u);
    // An entry changed later (a break's answer) is the same entry, not a new one.
    Json e = en_tableau(a.historique()).back();
    e["ressenti"] = "mieux";
    a.historique().remplacer(a.historique().size() - 1, e);
    // This save must take in the sixth entry and still recognise the changed one: 5 would mean a
    // phase lost, 7 an entry counted twice.
    EXPECT_TRUE(a.sauver());
    EXPECT_EQ(historique_depuis(lire(HISTO_PATH())).size(), 6u);
}

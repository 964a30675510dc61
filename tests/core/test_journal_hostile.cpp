// Damaged and hostile journal files, and a writer killed at any moment.
#include "breaks/catalogue.h"
#include "breaks/score.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "support/fakes.h"
#include "support/journal.h"
#include "tracking/export.h"
#include "tracking/statistiques.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace veltora;
using namespace veltora::test;

namespace {

// Binary mode matters here: the damaged bytes must reach the disk unchanged.
void ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

// Every reader of the journal, over whatever it holds.
void tout_lire(const Historique& h, double maintenant) {
    // The results are dropped on purpose: a reader passes by returning, and one that throws or
    // crashes fails the test.
    for (const char* p : {"jour", "semaine", "mois"})
        stats_periode(h, maintenant, p);
    travail_sept_jours(h, maintenant);
    // The journal's own array also plays the break catalogue, so lire_pauses meets the same wrong
    // types.
    pauses_utiles(h, lire_pauses(en_tableau(h)), 3);
    phrase_bilan(h, maintenant);
    score_pauses(h);
    journal_csv(h);
    journal_json(h);
    historique_en_texte(h);
}

} // namespace

// Each text is paired with the number of elements that must load. Wrong types inside an array keep
// their element, while text that is cut, badly encoded, nested too deep or not an array gives an
// empty journal.
TEST(JournalHostile, LoadsAndReadsWhateverTheFileHolds) {
    const double maintenant = depuis_local(2025, 3, 10, 12, 0, 0);
    const std::string abime = std::string("[{\"intention\": \"a\xff\xfe\"}]");
    // Some numbers sit just past a limit: 1e308 and -1e308 lie 2e308 apart, more than a double can
    // hold, and -9223372036854775809 is one below the smallest 64-bit integer.
    const std::pair<std::string, std::size_t> cas[] = {
        {R"([{"date": 5, "debut": [], "fin": {}, "type": null, "duree_prevue": "x",
             "duree_reelle": true, "terminee": "oui", "sautee": 1, "mode": 3, "absent_s": "12",
             "intention": 7, "pause_id": {"a": 1}, "etat": [], "pause_faite": "non",
             "ressenti": 2}])",
         1},
        {R"([{"date": "2025-03-10", "type": 1, "terminee": true},
             {"date": "2025-03-10", "type": "work", "terminee": 1, "pause_id": 3, "ressenti": "mieux"},
             {"date": ["2025-03-10"], "type": "work", "terminee": true}])",
         3},
        {R"([1, "a", null, [], true, {}, 1.5e300])", 7},
        {R"([{"date": "2025-03-10", "type": "work", "terminee": true, "duree_reelle": 1e308,
             "absent_s": -1e308},
             {"date": "2025-03-10", "type": "work", "duree_reelle": 123456789012345678901234567890},
             {"date": "2025-03-10", "type": "short", "duree_prevue": -9223372036854775809}])",
         3},
        {std::string(100000, '[') + std::string(100000, ']'), 0},
        {std::string(150, '[') + std::string(150, ']'), 1},
        {abime, 0},
        {"\xEF\xBB\xBF[]", 0},
        {"[{\"date\": \"2025-03-10\"}", 0},
        {R"({"date": "2025-03-10", "type": "work"})", 0},
        {"", 0},
        {"null", 0},
    };
    for (const auto& [texte, taille] : cas) {
        // A new home for each case, so that no file from the case before can be loaded.
        TempHome home;
        FakeClock clock;
        clock.wall = maintenant;
        ecrire(HISTO_PATH(), texte);
        Journal j(clock);
        ASSERT_EQ(j.load_historique().size(), taille) << texte.substr(0, 80);
        tout_lire(j.historique(), maintenant);
        // the next phase is written, and the file then parses
        j.note_phase("work", 1500);
        clock.advance(10);
        EXPECT_TRUE(j.log_phase(false, false, {}));
        // One more than was loaded: the odd elements are saved again beside the new one, and a
        // refused file ends with the new entry alone.
        EXPECT_EQ(historique_depuis(lire_fichier(HISTO_PATH()).value_or("")).size(), taille + 1);
    }
}

TEST(JournalHostile, HugeNumbersAndWrongTypesTakeTheirDefaults) {
    const double maintenant = depuis_local(2025, 3, 10, 12, 0, 0);
    Historique h(Json::parse(R"([
        {"date": "2025-03-10", "type": "work", "terminee": true, "duree_reelle": "1500"},
        {"date": "2025-03-10", "type": "work", "terminee": "true", "duree_reelle": 600, "absent_s": "60"},
        {"date": "2025-03-10", "type": "work", "terminee": true, "duree_reelle": 1e308, "absent_s": 1e308},
        {"date": "2025-03-10", "type": "short", "terminee": 1, "sautee": true}])"));
    // Two sessions come from the entries whose "terminee" is a real boolean, the first and the
    // third. The 600 s come from the second alone: it counts as work time although its "terminee"
    // is text, and its absence, also text, takes nothing off. The first has a length in text,
    // worth 0, and the third adds nothing.
    StatsPeriode s = stats_periode(h, maintenant);
    EXPECT_EQ(s.sessions, 2);
    EXPECT_EQ(s.travail_s, 600);
    // The number 1 is not read as true, so this break is not taken, but its "sautee" is a real
    // boolean and counts as skipped.
    EXPECT_EQ(s.pauses_prises, 0);
    EXPECT_EQ(s.pauses_sautees, 1);
    EXPECT_EQ(phrase_bilan(h, maintenant), "2 sessions, 10 minutes de travail, 0 pause prise. "
                                           "1 pause passee.");
}

TEST(JournalHostile, AnObjectWithAHundredThousandKeys) {
    TempHome home;
    FakeClock clock;
    std::string texte = "[{";
    for (int i = 0; i < 100000; ++i)
        texte += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    texte += "\"k7\": \"dernier\"}]"; // a repeated key: the last value, at the first place
    ecrire(HISTO_PATH(), texte);
    Journal j(clock);
    ASSERT_EQ(j.load_historique().size(), 1u);
    const Json e = j.historique().en_json(0);
    EXPECT_EQ(e.size(), 100000u);
    EXPECT_EQ(e["k7"], "dernier");
    // Counting from zero, k0 to k6 come first, so the repeated key has kept its place.
    EXPECT_EQ(std::next(e.begin(), 7).key(), "k7");
    tout_lire(j.historique(), clock.now());
}

TEST(JournalHostile, FiftyMegabytes) {
    TempHome home;
    FakeClock clock;
    // 50 << 20 is 52428800 bytes in a single text.
    const std::string grand = R"([{"date": "2025-03-10", "type": "work", "intention": ")" +
                              std::string(50u << 20, 'a') + R"("}])";
    ecrire(HISTO_PATH(), grand);
    Journal j(clock);
    EXPECT_EQ(j.load_historique().size(), 1u);
    // The noise comes from a fixed formula, not a random source, so a failure repeats. Its first
    // byte is zero, which cannot begin a JSON text.
    std::string bruit(50u << 20, '\0');
    for (std::size_t i = 0; i < bruit.size(); ++i)
        bruit[i] = static_cast<char>((i * 2654435761u) >> 13);
    ecrire(HISTO_PATH(), bruit);
    // The second load on the same journal also drops the large entry of the first.
    EXPECT_TRUE(j.load_historique().empty());
}

// A writer killed at any moment leaves either no file or a whole journal, never a cut one.
TEST(JournalCrash, SigkillDuringWritesLeavesAJournalThatParses) {
#ifdef _WIN32
    GTEST_SKIP() << "needs fork and SIGKILL";
#else
    TempHome home;
    for (int essai = 0; essai < 12; ++essai) {
        // Without this, a journal from the attempt before could pass for the work of this one.
        std::remove(HISTO_PATH().c_str());
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FakeClock clock;
            Journal j(clock);
            Json entree = Json::parse(R"({"date": "2025-03-10", "debut": "09:00:00",
                "fin": "09:25:00", "type": "work", "duree_prevue": 1500, "duree_reelle": 1500,
                "terminee": true, "sautee": false, "mode": "classique", "intention": "été"})");
            for (int i = 0; i < 100000; ++i) {
                // Entries go in by 200 between saves, so a whole journal holds a multiple of 200;
                // 350 entries, say, would betray a partial write even if the text parsed.
                for (int k = 0; k < 200; ++k)
                    j.historique().ajouter(entree);
                j.sauver();
            }
            // _exit runs no destructor and no exit handler, so the child does not do the cleanup
            // that belongs to the parent.
            _exit(0);
        }
        // The delay, in microseconds, moves the kill to a different moment each time: 3000 at
        // first, 3000 + 7919 = 10919 next, and at most 58433, at attempt 7.
        usleep(static_cast<useconds_t>(3000 + essai * 7919 % 60000));
        kill(pid, SIGKILL);
        int statut = 0;
        // Waits until the child is really gone; otherwise it could still replace the file during
        // the checks below.
        waitpid(pid, &statut, 0);
        auto texte = lire_fichier(HISTO_PATH());
        if (!texte) continue; // killed before the first rename
        auto j = lire_json(*texte);
        ASSERT_TRUE(j && j->is_array()) << "essai " << essai << ", " << texte->size() << " octets";
        EXPECT_EQ(j->size() % 200, 0u);
    }
#endif
}

TEST(JournalHostile, AFifoInPlaceOfTheJournalIsKeptAsideWithoutWaiting) {
#ifdef _WIN32
    GTEST_SKIP() << "no FIFO in a Windows folder";
#else
    TempHome home;
    FakeClock clock;
    ASSERT_EQ(::mkfifo(HISTO_PATH().c_str(), 0600), 0);
    Journal j(clock);
    // Opening a FIFO to read normally blocks until someone opens it to write, so a plain open here
    // would hang the test.
    EXPECT_TRUE(j.load_historique().empty());
    j.note_phase("work", 1500);
    clock.advance(10);
    ASSERT_TRUE(j.log_phase(true, false, {}));
    EXPECT_EQ(historique_depuis(lire_fichier(HISTO_PATH()).value_or("")).size(), 1u);
    int fifos = 0;
    for (auto& e : std::filesystem::directory_iterator(home.path))
        fifos += std::filesystem::is_fifo(e.path());
    // The FIFO still exists under another name, since its old path now holds a regular file that
    // parses.
    EXPECT_EQ(fifos, 1);
#endif
}

// A write that fails keeps the entries in memory; the next write, or the one at quit, brings
// them all to disk.
TEST(JournalHostile, EntriesOfFailedWritesWaitForTheNextOne) {
    TempHome home;
    FakeClock clock;
    Journal j(clock);
    j.load_historique();
    auto une_phase = [&] {
        j.note_phase("work", 1500);
        clock.advance(60);
        return j.log_phase(true, false, {});
    };
    ASSERT_TRUE(une_phase());
    // A folder that cannot be replaced stands for a full disk or a read-only home.
    std::filesystem::remove(HISTO_PATH());
    // The folder is given a child because a rename can replace an empty folder on some systems,
    // but not a full one.
    std::filesystem::create_directories(HISTO_PATH() + "/plein");
    // log_phase answers true for the entry it made, whatever became of the write.
    EXPECT_TRUE(une_phase());
    EXPECT_TRUE(une_phase());
    EXPECT_FALSE(j.sauver_en_attente());
    std::filesystem::remove_all(HISTO_PATH());
    ASSERT_TRUE(j.sauver_en_attente());
    // The first phase and the two whose writes failed.
    EXPECT_EQ(historique_depuis(lire_fichier(HISTO_PATH()).value_or("")).size(), 3u);
    // nothing waits: nothing is written
    std::filesystem::remove(HISTO_PATH());
    // True also means that nothing was waiting, so the deleted file is not made again.
    EXPECT_TRUE(j.sauver_en_attente());
    EXPECT_FALSE(existe(HISTO_PATH()));
    // and a failure is also caught up by the next entry's own write
    std::filesystem::create_directories(HISTO_PATH() + "/plein");
    EXPECT_TRUE(une_phase());
    std::filesystem::remove_all(HISTO_PATH());
    EXPECT_TRUE(une_phase());
    // The file was gone, so all five come from memory: the three from before, the one whose write
    // failed and the last.
    EXPECT_EQ(historique_depuis(lire_fichier(HISTO_PATH()).value_or("")).size(), 5u);
}

// A disk that fills during a write leaves the previous journal whole, and no temporary file.
TEST(JournalHostile, AFullDiskCutsNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is played by a file size limit (setrlimit) and fork";
#else
    TempHome home;
    FakeClock clock;
    Journal j(clock);
    j.load_historique();
    for (int i = 0; i < 20; ++i)
        j.historique().ajouter(Json{{"type", "work"}, {"i", i}});
    // Twenty short entries stay far below 4096 bytes, so this journal is complete before the limit
    // comes in.
    ASSERT_TRUE(j.sauver());
    const std::string avant = lire_fichier(HISTO_PATH()).value();
    // The limit cannot be raised again once set, so it is put on a child process and the test
    // runner keeps its own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // the file system refuses anything past 4 KiB, as a full disk would
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limite);
        // 200 texts of 100 letters make over 20000 bytes, well past the limit.
        for (int i = 0; i < 200; ++i)
            j.historique().ajouter(Json{{"type", "work"}, {"intention", std::string(100, 'a')}});
        // Exit code 0 means that both attempts failed, as they must; the second runs only if the
        // first fails.
        _exit(j.sauver() || j.sauver_en_attente() ? 1 : 0);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    // A child killed by a signal has no exit code to read, so this comes before the next check.
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "the write did not fail";
    EXPECT_EQ(lire_fichier(HISTO_PATH()), avant);
    int fichiers = 0;
    for (auto& e : std::filesystem::directory_iterator(home.path))
        fichiers += !e.is_directory();
    // Only the journal itself may remain; a leftover temporary file would make it 2.
    EXPECT_EQ(fichiers, 1);
#endif
}

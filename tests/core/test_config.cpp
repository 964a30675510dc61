/*
 * Checks how settings text becomes a complete configuration and how it is written back. Text
 * passes through a sieve, is merged over the defaults and migrated to seconds; saving then writes
 * one ASCII line under the current file name. The store tests run in a temporary home and often
 * load with a fresh ConfigStore, so what they see comes from disk and not from an earlier object.
 * Where an existing file cannot be read, load and save are called on the same store, in that
 * order.
 */
#include "core/config.h"
#include "core/tamis_json.h"
#include "support/fakes.h"
#include "support/utilisateur.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace veltora;
using veltora::test::TempHome;

namespace {
// Binary mode keeps newlines as given on every platform. The temporary stream closes at the end of
// the statement, so the text is on file before the next call reads it.
void ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}
// The marker makes a missing file differ from an empty one in a failed comparison.
std::string lire(const std::string& chemin) {
    return lire_fichier(chemin).value_or("<absent>");
}
} // namespace

TEST(Config, DefaultsHoldEveryKeyInOrder) {
    const Json& d = DEFAULTS();
    // ASSERT rather than EXPECT: the fixed indexes below, up to 33, would run past the vector if
    // keys were missing. Adding a setting changes this count and the 43 in the migration test, and
    // may shift the positions.
    ASSERT_EQ(d.size(), 43u);
    EXPECT_EQ(d.begin().key(), "en_secondes");
    EXPECT_EQ((--d.end()).key(), "programme_debut");
    std::vector<std::string> cles;
    for (auto it = d.begin(); it != d.end(); ++it)
        cles.push_back(it.key());
    EXPECT_EQ(cles[12], "glow_duree");
    EXPECT_EQ(cles[31], "couleurs_phases");
    EXPECT_EQ(cles[33], "favoris");
}

// Expected values are in seconds, whatever unit the file used.
struct CasMigration {
    const char* fichier;
    long long work, shrt, lng, sessions;
};

TEST(Config, MergesAndMigratesOlderFiles) {
    // Without a true en_secondes, durations are minutes: 25 gives 1500, 25.9 is cut to 25 first,
    // and the text "30" counts as 30. An absent duration keeps its default, already in seconds.
    // bureau_pauses counts the gaps between sessions, so 5 gives 6, but an explicit
    // bureau_sessions wins. In the "beaucoup" case work stays 25, which shows that the pauses are
    // migrated before the minutes.
    const CasMigration cas[] = {
        {R"({"work": 25, "short": 5})", 1500, 300, 900, 6},
        {R"({"en_secondes": true, "work": 25})", 25, 300, 900, 6},
        {R"({"en_secondes": false, "work": 25.9, "long": 20})", 1500, 300, 1200, 6},
        {R"({"en_secondes": 0, "work": "30"})", 1800, 300, 900, 6},
        // an empty text, null, an empty list or object: minutes, like false
        {R"({"en_secondes": "", "work": 25})", 1500, 300, 900, 6},
        {R"({"en_secondes": null, "short": 5})", 1500, 300, 900, 6},
        {R"({"en_secondes": [], "long": 20})", 1500, 300, 1200, 6},
        {R"({"en_secondes": {}, "work": 25})", 1500, 300, 900, 6},
        {R"({"en_secondes": "oui", "work": 25})", 25, 300, 900, 6},
        {R"({"en_secondes": true, "bureau_pauses": 5})", 1500, 300, 900, 6},
        {R"({"en_secondes": true, "bureau_pauses": 3, "bureau_sessions": 9})", 1500, 300, 900, 9},
        // a failing migration keeps what was merged so far and skips the rest
        {R"({"work": 25, "bureau_pauses": "beaucoup"})", 25, 300, 900, 6},
        {R"({"work": [1], "short": 5})", 1500, 5, 900, 6},
    };
    for (const auto& c : cas) {
        Json cfg = config_depuis(Json::parse(c.fichier));
        SCOPED_TRACE(c.fichier);
        EXPECT_EQ(cfg["work"].get<long long>(), c.work);
        EXPECT_EQ(cfg["short"].get<long long>(), c.shrt);
        EXPECT_EQ(cfg["long"].get<long long>(), c.lng);
        EXPECT_EQ(cfg["bureau_sessions"].get<long long>(), c.sessions);
        EXPECT_EQ(cfg.size(), 43u);
        // saved in seconds, it reads back the same
        EXPECT_EQ(cfg["en_secondes"], true);
        // Loading must be repeatable: if the saved mark were lost, 1500 would be taken for minutes
        // and become 90000.
        EXPECT_EQ(config_depuis(cfg), cfg);
    }
    // A minutes migration stopped half-way still marks the file as in seconds, so the
    // durations it converted are not multiplied by 60 again at the next start.
    Json une_fois =
        config_depuis(Json::parse(R"({"en_secondes": false, "work": 25, "short": "x"})"));
    // work is converted before short fails, so the file holds a converted value and the mark has
    // to be set even though the migration did not finish.
    EXPECT_EQ(une_fois["work"], 1500);
    EXPECT_EQ(une_fois["en_secondes"], true);
    EXPECT_EQ(config_depuis(une_fois)["work"], 1500);
}

TEST(Config, WrongTypesFallBackAndUnknownKeysAreDropped) {
    Json cfg = config_depuis(Json::parse(
        R"({"en_secondes": true, "dark": "oui", "cycles": true, "voix": 3, "favoris": {},
            "couleurs_phases": [], "bureau_debut": "9h30", "inconnu": 1, "glow_duree": 12})"));
    EXPECT_EQ(cfg["dark"], false);
    // A boolean is not accepted as the number 1, so the default of 4 stays.
    EXPECT_EQ(cfg["cycles"], 4);
    EXPECT_EQ(cfg["voix"], "");
    EXPECT_TRUE(cfg["favoris"].is_array());
    EXPECT_TRUE(cfg["couleurs_phases"].is_object());
    // The type is checked here, not the format: any text passes for this key, even one that is not
    // written as a clock time.
    EXPECT_EQ(cfg["bureau_debut"], "9h30");
    EXPECT_EQ(cfg["glow_duree"], 12);
    EXPECT_FALSE(cfg.contains("inconnu"));
    // A root that is not an object counts as holding no settings.
    EXPECT_EQ(config_depuis(Json::array()), DEFAULTS());
}

TEST(Config, ReadsOlderNamesAndSavesOnlyTheCurrentOne) {
    TempHome home;
    ecrire(home.file(".cadenzo_timer.json"), R"({"work": 25, "short": 5})");
    ConfigStore store;
    Json cfg = store.load_config();
    EXPECT_EQ(cfg["work"], 1500);
    EXPECT_EQ(cfg["short"], 300);
    // Saving goes to the current name and leaves the older file as it was, so the values read from
    // it are copied, not moved.
    EXPECT_TRUE(store.save_config(cfg, 0));
    EXPECT_EQ(lire(home.file(".cadenzo_timer.json")), R"({"work": 25, "short": 5})");
    // .talvenne.json comes before .cadenzo_timer.json, and the current file before both
    ecrire(home.file(".talvenne.json"), R"({"en_secondes": true, "work": 10})");
    EXPECT_EQ(ConfigStore().load_config()["work"], 1500);
    // With the current file gone, 10 can only come from the newer of the two old names; the other
    // would give 1500. Its en_secondes mark keeps 10 from being multiplied.
    std::filesystem::remove(home.file(".veltora.json"));
    EXPECT_EQ(ConfigStore().load_config()["work"], 10);
}

TEST(Config, SavesOneLineWithAsciiEscapes) {
    TempHome home;
    Json cfg = DEFAULTS();
    cfg["favoris"] = Json::array({Json{{"nom", "Élan 🌿"}, {"work", 3000}}});
    cfg["voix"] = "Amélie";
    ConfigStore store;
    ASSERT_TRUE(store.save_config(cfg, 0));
    std::string s = lire(home.file(".veltora.json"));
    EXPECT_EQ(s.find('\n'), std::string::npos);
    EXPECT_EQ(s.rfind("{\"en_secondes\": true, \"work\": 1500, \"short\": 300, ", 0), 0u);
    EXPECT_NE(s.find(R"("nom": "\u00c9lan \ud83c\udf3f")"), std::string::npos);
    EXPECT_NE(s.find(R"("voix": "Am\u00e9lie")"), std::string::npos);
    EXPECT_TRUE(s.ends_with(R"(, "programme_id": "", "programme_debut": ""})"));
    // The loop variable is unsigned because a signed char would make bytes from 0x80 up negative,
    // and they would pass the comparison.
    for (unsigned char c : s)
        EXPECT_LT(c, 0x80);
    Json relu = ConfigStore().load_config();
    EXPECT_EQ(relu, cfg);
}

TEST(Config, AnUnreadableFileIsKeptBeforeTheFirstSave) {
    TempHome home;
    ecrire(home.file(".veltora.json"), R"({"work": 600, "short)");
    ConfigStore store;
    // The cut-off text gives the defaults, not the work value that could still be made out. Saving
    // from this store must then put the old file aside first, or the user's text would be
    // overwritten.
    Json cfg = store.load_config();
    EXPECT_EQ(cfg, DEFAULTS());
    ASSERT_TRUE(store.save_config(cfg, 1'765'790'000.0));
    int gardes = 0;
    for (auto& e : std::filesystem::directory_iterator(home.path)) {
        std::string nom = e.path().filename().string();
        if (nom.rfind(".veltora.json.illisible-", 0) == 0) {
            ++gardes;
            EXPECT_EQ(lire(e.path().string()), R"({"work": 600, "short)");
        }
        // Neither the save nor the renaming may leave a temporary file behind.
        EXPECT_EQ(nom.find(".tmp-"), std::string::npos) << nom;
    }
    EXPECT_EQ(gardes, 1);
    // If the file were missing, the marker returned by lire would begin with '<' and fail here.
    EXPECT_EQ(lire(home.file(".veltora.json")).front(), '{');
}

TEST(Config, AFailedWriteLeavesTheOldFile) {
    TempHome home;
    std::filesystem::create_directory(home.file(".veltora.json")); // rename over a folder fails
    // This store has not loaded anything, and its save reports failure with the folder still in
    // place. In the DOSSIER case further down, the store loads first and its save succeeds.
    EXPECT_FALSE(ConfigStore().save_config(DEFAULTS(), 0));
    EXPECT_EQ(ConfigStore().load_config(), DEFAULTS());
}

TEST(JsonLine, WritesTheProgramsForm) {
    Json j = Json::parse(R"({"a": [1, 2.5, true, null], "b": {"c": "x\"y\\z\n\u0001\u007f"}})");
    EXPECT_EQ(json_une_ligne(j, true), R"({"a": [1, 2.5, true, null], "b": {"c": "x\"y\\z\n\u0001)"
                                       "\x7f"
                                       R"("}})");
    EXPECT_EQ(json_une_ligne(Json("é"), false), "\"é\"");
    EXPECT_EQ(json_une_ligne(Json("é"), true), "\"\\u00e9\"");
    EXPECT_EQ(json_une_ligne(Json::array(), true), "[]");
    EXPECT_EQ(json_une_ligne(Json::object(), true), "{}");
    // invalid UTF-8 never throws
    Json bad = std::string("a\xff"
                           "b");
    // The bad byte is replaced by U+FFFD, whose UTF-8 form is ef bf bd. The literals are split
    // before b, which would otherwise be read as another hex digit.
    EXPECT_EQ(json_une_ligne(bad, false), "\"a\xef\xbf\xbd"
                                          "b\"");
}

TEST(JsonLine, ParsingRefusesHostileText) {
    // Nesting has to be bounded, because a parser that recurses on each bracket could exhaust the
    // stack.
    EXPECT_FALSE(lire_json(std::string(100000, '[')).has_value());
    EXPECT_FALSE(lire_json("[\"\xff\"]").has_value());
    EXPECT_FALSE(lire_json("").has_value());
    EXPECT_TRUE(lire_json("[1e400]").has_value() || true); // must not crash
    // Brackets inside a string are text; counted as nesting, they would leave this array unclosed.
    EXPECT_TRUE(lire_json("[\"[[[[\"]").has_value());
}

// A FIFO, a folder or a file its owner may not read in place of the settings: the start does
// not hang, the thing is kept aside, and a readable file takes its place.
TEST(Config, SettingsThatCannotBeReadAreKeptAsideAndARegularFileWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs, POSIX modes and a second user (fork, setuid)";
#else
    enum Sorte { FIFO, DOSSIER, MODE_000 };
    for (Sorte sorte : {FIFO, DOSSIER, MODE_000}) {
        TempHome home;
        SCOPED_TRACE(sorte);
        const std::string f = home.file(".veltora.json");
        const std::string reglages = R"({"en_secondes": true, "work": 600})";
        // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
        // here.
        if (sorte == FIFO) {
            ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
        }
        if (sorte == DOSSIER) {
            std::filesystem::create_directory(f);
            // With a file inside, the folder cannot simply be removed as an empty one; its content
            // must survive the move.
            ecrire(f + "/dedans", "x");
        }
        if (sorte == MODE_000) {
            ecrire(f, reglages);
            ::chmod(f.c_str(), 0);
            // Root can read a file whatever its mode, so the file is given to an ordinary user for
            // whom mode 0 really does forbid reading.
            if (::geteuid() == 0) ::chown(f.c_str(), test::UTILISATEUR_ORDINAIRE, 0);
        }
        // The lambda answers with a bool instead of using EXPECT, since a failure recorded in a
        // forked child would not reach this process.
        EXPECT_TRUE(test::comme_utilisateur(home.path, [&] {
            ConfigStore store;
            Json cfg = store.load_config();
            if (cfg != DEFAULTS() || !store.save_config(cfg, 1'765'790'000.0)) return false;
            struct stat st {};
            // The new file must be a regular one with mode 0600, and must read back as the
            // defaults that were saved.
            return ::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                   (st.st_mode & 0777) == 0600 && ConfigStore().load_config() == DEFAULTS();
        }));
        int gardes = 0;
        for (auto& e : std::filesystem::directory_iterator(home.path)) {
            if (e.path().filename().string().rfind(".veltora.json.illisible-", 0) != 0) continue;
            ++gardes;
            // An ordinary user gets the text back only if the kept copy has become readable again;
            // at mode 0, lire would return its marker. The FIFO has no content to compare and is
            // just counted.
            if (sorte == MODE_000) {
                EXPECT_EQ(lire(e.path().string()), reglages);
            } else if (sorte == DOSSIER) {
                EXPECT_EQ(lire(e.path().string() + "/dedans"), "x");
            }
        }
        EXPECT_EQ(gardes, 1);
    }
#endif
}

TEST(Config, ListsAndFilesOfAnySize) {
    TempHome home;
    // Ten thousand favourites: the newest twelve stay.
    Json favoris = Json::array();
    for (int i = 0; i < 10000; ++i)
        favoris.push_back({{"work", 60 * (i + 1)},
                           {"short", 300},
                           {"long", 900},
                           {"cycles", 4},
                           {"nom", "F" + std::to_string(i)}});
    Json cfg = config_depuis(Json{{"en_secondes", true}, {"favoris", favoris}});
    // The list is trimmed from the front: of F0 to F9999 the last twelve remain, F9988 to F9999,
    // in their old order.
    ASSERT_EQ(cfg["favoris"].size(), MAX_FAVORIS);
    EXPECT_EQ(cfg["favoris"].front()["nom"], "F9988");
    EXPECT_EQ(cfg["favoris"].back()["nom"], "F9999");

    // Three million unknown keys around the known ones, a repeated known key the last one wins;
    // the reader keeps nothing of the others.
    std::string texte = R"({"work": 1, "en_secondes": true, "bureau_pauses": 2)";
    texte.reserve(70'000'000);
    for (int i = 0; i < 3'000'000; ++i)
        texte += ", \"k" + std::to_string(i) + "\": [" + std::to_string(i) + ", {\"a\": null}]";
    texte += R"(, "work": 1200})";
    ecrire(CONFIG_PATH(), texte);
    cfg = ConfigStore().load_config();
    EXPECT_EQ(cfg["work"], 1200);
    // Two pauses make three sessions. As the default is 6, this shows a real migration and not a
    // fallback, and that the older key passes the sieve too.
    EXPECT_EQ(cfg["bureau_sessions"], 3);
    EXPECT_EQ(cfg.size(), DEFAULTS().size());
}

// The settings are read through a sieve that keeps the known members and only checks the shape
// of the others. Each text is read whole and one byte at a time, with the same result.
TEST(Config, TheSieveKeepsKnownMembersAndRefusesBrokenText) {
    struct Cas {
        std::string texte;
        std::optional<int> cycles; // nothing: the text is refused
    };
    // Valid JSON, but 250 arrays deep: it is refused for its depth, even under an unknown key.
    std::string profond = R"({"x": )" + std::string(250, '[') + std::string(250, ']') + "}";
    const Cas cas[] = {
        {"{}", 4},
        {"\xEF\xBB\xBF{\"cycles\": 5}", 5},
        {"\xEF\xBB{\"cycles\": 5}", {}},
        {" \n{\"cycles\": 5}\t ", 5},
        {R"({"cycles": 5,})", {}},
        {R"({"cycles": 5)", {}},
        {R"({"cycles" 5})", {}},
        {R"({"cycles": 5} x)", {}},
        {R"({, "cycles": 5})", {}},
        {R"({"x": [1, {"a": "}]"}], "cycles": 7})", 7},
        {R"({"x": "a\"b\\", "cycles": 7})", 7},
        {R"({"x": [1, 2}, "cycles": 7})", {}},
        {R"({"x": tru, "cycles": 7})", {}},
        {R"({"x": 01, "cycles": 7})", {}},
        {R"({"x": -, "cycles": 7})", {}},
        {"{\"x\": \"a\nb\", \"cycles\": 7}", {}},
        {R"({"x":1.5e3,"cycles":7})", 7},
        {R"({"cycl\u0065s": 9})", 9},
        {R"({"cycles": [1 2]})", {}},
        {R"({"cycles": 1, "x": {}, "cycles": 8})", 8},
        {profond, {}},
        {"[1]", {}},
        {"", {}},
    };
    auto cycles = [](const std::optional<Json>& j) -> std::optional<int> {
        if (!j) return std::nullopt;
        return (*j)["cycles"].get<int>();
    };
    for (const auto& c : cas) {
        EXPECT_EQ(cycles(config_depuis_texte(c.texte)), c.cycles) << c.texte;
        // cle_connue decides which keys are kept. Two separate sieves are needed because a sieve
        // carries its state from one ajouter to the next until finir.
        TamisObjet entier(cle_connue), octets(cle_connue);
        entier.ajouter(c.texte);
        // Single bytes split every token, escape and multi-byte character across calls, so a sieve
        // that needed a whole token in one piece would differ here.
        for (char o : c.texte)
            octets.ajouter(std::string_view(&o, 1));
        EXPECT_EQ(entier.finir(), octets.finir()) << c.texte;
    }
}

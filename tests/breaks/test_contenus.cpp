// The content shipped with the program: valid records, unique ids, every check-in answer and
// every tip signal served, every programme day pointing at a real exercise.
#include "breaks/catalogue.h"
#include "breaks/selection.h"
#include "core/ressources.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <set>

using namespace veltora;

namespace {

// The raw JSON reads, charger_catalogue and chemin_illustration are all given this one root, so
// the records checked by hand and the loaded catalogue come from the same tree.
const std::string RACINE = VELTORA_SOURCES;

// A missing file and text that doesn't parse both end as JSON null. The is_array assertion that
// opens each content test then fails cleanly, with no exception thrown from here.
Json fichier(const char* nom) {
    auto texte = lire_fichier(RACINE + "/contenus/" + nom);
    if (!texte) return nullptr;
    return lire_json(*texte).value_or(nullptr);
}

// The contains test has to come first: on a const Json, operator[] requires the key to exist. The
// type test likewise comes before get, which throws on a value that isn't a string.
bool texte_plein(const Json& o, const char* cle) {
    return o.contains(cle) && o[cle].is_string() && !o[cle].get<std::string>().empty();
}

// Keys outside the schema are ignored by the program, so a misspelt one would go unnoticed.
void cles_connues(const Json& o, const std::set<std::string>& permises, const std::string& ou) {
    for (auto it = o.begin(); it != o.end(); ++it)
        EXPECT_TRUE(permises.count(it.key())) << ou << ": unknown key " << it.key();
}

} // namespace

TEST(Contenus, Exercises) {
    Json pauses = fichier(FICHIER_PAUSES);
    ASSERT_TRUE(pauses.is_array());
    EXPECT_GE(pauses.size(), 24u);
    const std::set<std::string> zones_permises = {"yeux", "nuque",   "dos",  "poignets",
                                                  "tete", "energie", "moral"};
    // Groups of lowercase letters or digits joined by single hyphens. regex_match must cover the
    // whole string, so "dos-rond" passes while "Dos-rond", "dos--rond" and "dos-" fail. The
    // picture test builds file names from these ids.
    const std::regex forme_id("[a-z0-9]+(-[a-z0-9]+)*");
    const std::set<std::string> categories_connues = {"Yeux", "Mobilité", "Énergie", "Détente",
                                                      "Respiration"};
    std::set<std::string> ids, categories;
    std::map<std::string, int> par_zone;
    for (const Json& p : pauses) {
        // An ASSERT leaves the whole test, not just this record, so it is kept for shapes the
        // following lines depend on. The EXPECT checks let the loop go on and report several
        // faulty records in one run.
        ASSERT_TRUE(p.is_object());
        // A missing id becomes an empty string, which then fails the pattern below because that
        // needs at least one character.
        std::string id = p.value("id", "");
        cles_connues(p,
                     {"id", "title", "category", "zones", "contexts", "steps", "duration", "quote",
                      "securite", "autrement", "source"},
                     id);
        EXPECT_TRUE(std::regex_match(id, forme_id)) << id;
        EXPECT_TRUE(ids.insert(id).second) << "duplicate " << id;
        EXPECT_TRUE(texte_plein(p, "title")) << id;
        EXPECT_TRUE(texte_plein(p, "category")) << id;
        // shown as the card's subtitle, and compared with the category setting
        EXPECT_TRUE(categories_connues.count(p.value("category", ""))) << id;
        EXPECT_TRUE(texte_plein(p, "quote")) << id;
        categories.insert(p.value("category", ""));
        ASSERT_TRUE(p["zones"].is_array()) << id;
        EXPECT_FALSE(p["zones"].empty()) << id;
        for (const Json& z : p["zones"]) {
            EXPECT_TRUE(z.is_string() && zones_permises.count(z.get<std::string>())) << id;
            // Counted once per zone listed, so an exercise for both "dos" and "nuque" helps both
            // totals. The type is tested again because get would throw on a non-string that the
            // EXPECT above has only reported.
            if (z.is_string()) ++par_zone[z.get<std::string>()];
        }
        ASSERT_TRUE(p["steps"].is_array()) << id;
        EXPECT_GE(p["steps"].size(), 3u) << id;
        EXPECT_LE(p["steps"].size(), 6u) << id;
        for (const Json& e : p["steps"])
            EXPECT_TRUE(e.is_string() && !e.get<std::string>().empty()) << id;
        ASSERT_TRUE(p["duration"].is_number()) << id;
        EXPECT_GE(p["duration"].get<double>(), 30) << id;
        EXPECT_LE(p["duration"].get<double>(), 300) << id;
        // These three keys may be absent, but one that is present must hold some text.
        for (const char* cle : {"securite", "autrement", "source"}) {
            if (p.contains(cle)) {
                EXPECT_TRUE(texte_plein(p, cle)) << id << " " << cle;
            }
        }
        // Without the key the default is an empty array, so the loop simply doesn't run.
        for (const Json& c : p.value("contexts", Json::array()))
            EXPECT_TRUE(c.is_string()) << id;
    }
    // Ties the content to the check-in: every answer with a key needs at least three exercises
    // whose zones name it. A zone never counted reads as 0 through operator[], so it fails here
    // without a separate lookup.
    for (const Etat& e : ETATS()) {
        if (!e.cle.empty()) {
            EXPECT_GE(par_zone[e.cle], 3) << e.cle;
        }
    }
    EXPECT_GE(categories.size(), 4u);
    // The reader must return as many exercises as the raw array holds; a record it dropped would
    // show up here even if the checks above had passed.
    EXPECT_EQ(lire_pauses(pauses).size(), pauses.size());
}

TEST(Contenus, Tips) {
    Json conseils = fichier(FICHIER_CONSEILS);
    ASSERT_TRUE(conseils.is_array());
    EXPECT_GE(conseils.size(), 24u);
    std::map<std::string, int> par_signal;
    int sans_signal = 0;
    for (const Json& c : conseils) {
        ASSERT_TRUE(c.is_object());
        std::string titre = c.value("title", "");
        cles_connues(c, {"title", "texte", "geste", "signal"}, titre);
        for (const char* cle : {"title", "texte", "geste"})
            EXPECT_TRUE(texte_plein(c, cle)) << titre << " " << cle;
        if (c.contains("signal")) {
            ASSERT_TRUE(c["signal"].is_string()) << titre;
            ++par_signal[c["signal"].get<std::string>()];
        } else {
            ++sans_signal;
        }
    }
    // Reading with operator[] also inserts a zero for a missing signal, so after this loop all
    // five names are in the map. The size check that follows can therefore only fail on an extra
    // one: a sixth signal in the content would make it 6.
    for (const char* s : {"yeux", "nuque", "dos", "tension", "dispersion"})
        EXPECT_GE(par_signal[s], 3) << s;
    EXPECT_EQ(par_signal.size(), 5u); // no signal that nothing asks for
    EXPECT_GT(sans_signal, 0);
}

TEST(Contenus, ProgrammeOfSevenDays) {
    Json programmes = fichier(FICHIER_PROGRAMMES);
    ASSERT_TRUE(programmes.is_array());
    ASSERT_FALSE(programmes.empty());
    const Json& p = programmes[0];
    cles_connues(p, {"id", "title", "days"}, "programme");
    EXPECT_TRUE(texte_plein(p, "id"));
    // the card shows its own fixed title just above this one
    EXPECT_TRUE(texte_plein(p, "title"));
    EXPECT_NE(p.value("title", ""), "7 jours pour mieux faire des pauses");
    ASSERT_TRUE(p["days"].is_array());
    ASSERT_EQ(p["days"].size(), 7u);
    Catalogue cat = charger_catalogue(RACINE);
    int n = 0;
    for (const Json& j : p["days"]) {
        ++n;
        cles_connues(j, {"day", "theme", "phrase", "mini_exercice", "pause_principale"},
                     "day " + std::to_string(n));
        // Days must be numbered by position from 1, so the third element carries 3. A missing
        // number reads as 0, which n never equals inside the loop.
        EXPECT_EQ(j.value("day", 0), n);
        for (const char* cle : {"theme", "phrase", "mini_exercice", "pause_principale"})
            EXPECT_TRUE(texte_plein(j, cle)) << n << " " << cle;
        // Looked up in the catalogue as the program's own loader builds it, not in the raw JSON,
        // so the day's exercise must also survive loading.
        EXPECT_NE(pause_par_id(cat.pauses, j.value("pause_principale", "")), nullptr) << n;
    }
}

namespace {

// Width and height from the IHDR chunk, which a PNG must start with; none for anything else.
std::optional<std::pair<std::uint32_t, std::uint32_t>> taille_png(const std::string& octets) {
    // None of the eight bytes is zero, so building the string from a C literal keeps them all.
    static const std::string SIGNATURE = "\x89PNG\r\n\x1a\n";
    // 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and height
    // (4 each). The size is tested first because compare throws when its start lies past the end.
    if (octets.size() < 24 || octets.compare(0, 8, SIGNATURE) != 0 ||
        octets.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // Reads four bytes, most significant first. The cast stops a byte above 127 from being
    // sign-extended: 00 00 01 90 gives 0, 0, 1, then 256 + 144 = 400.
    auto u32 = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(octets[i + k]);
        return v;
    };
    return std::pair{u32(16), u32(20)};
}

} // namespace

TEST(Contenus, EveryExerciseHasItsPicture) {
    Catalogue cat = charger_catalogue(RACINE);
    ASSERT_FALSE(cat.pauses.empty());
    std::set<std::string> attendues;
    for (const Pause& p : cat.pauses) {
        std::string id = p.id.value_or("");
        auto chemin = chemin_illustration(RACINE, id);
        // Noted without leaving the loop, so one run lists all the exercises that lack a picture.
        if (!chemin) {
            ADD_FAILURE() << id << ": no picture";
            continue;
        }
        // the sharp one, found before any other spelling
        EXPECT_EQ(std::filesystem::path(*chemin).filename(), id + "@2x.png");
        auto octets = lire_fichier(*chemin);
        // An unreadable file and one that isn't a PNG both give nullopt, which never equals a
        // pair, so the single comparison below covers these cases as well as a wrong size.
        auto taille = octets ? taille_png(*octets) : std::nullopt;
        EXPECT_EQ(taille, std::pair(400u, 400u)) << id << ": not a 400 × 400 PNG";
        attendues.insert(id + "@2x.png");
    }
    // a picture nobody asks for is one whose exercise was renamed
    for (const auto& f : std::filesystem::directory_iterator(RACINE + "/contenus/illustrations")) {
        std::string nom = f.path().filename().string();
        if (nom.ends_with(".png") || nom.ends_with(".gif")) {
            EXPECT_TRUE(attendues.count(nom)) << nom;
        }
    }
}

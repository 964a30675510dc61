/*
 * Checks how the journal is turned into CSV and JSON text, then how it is written to disk. The
 * text of each form is compared in full first, so the file tests only need to compare a file with
 * what journal_csv or journal_json returns for the same entries. Files go into a TempHome folder.
 */
#include "support/fakes.h"
#include "tracking/export.h"

#include <gtest/gtest.h>

using namespace veltora;
using veltora::test::TempHome;

namespace {

// The sample gathers the awkward cases: a semicolon and a line break inside a text, a null, a
// field without a column, missing fields, and an entry that is not an object. In the raw string
// the \n is a JSON escape, so the parsed intention holds a real line break.
Json journal_exemple() {
    return Json::parse(R"([
 {"date": "2025-03-12", "debut": "09:00:00", "fin": "09:25:00", "type": "work", "duree_prevue": 1500,
  "duree_reelle": 1500, "terminee": true, "sautee": false, "mode": "classique", "absent_s": 420,
  "intention": "finir; relire\nle mémoire"},
 {"date": "2025-03-12", "debut": "09:25:00", "fin": "09:30:00", "type": "short", "duree_prevue": 300,
  "duree_reelle": 300, "terminee": true, "sautee": false, "mode": "bureau", "pause_id": null,
  "etat": "dos", "pause_faite": true, "ressenti": "mieux", "autre": [1, 2]},
 "pas une entrée"])");
}

} // namespace

TEST(Export, Csv) {
    // A semicolon or line break inside a cell would split the row, so they become a comma and a
    // space. Missing and null values leave the cell empty, and "etat" and "autre" are left out.
    // The entry that is not an object still takes a row, of empty cells.
    EXPECT_EQ(journal_csv(Historique(journal_exemple())),
              "\xEF\xBB\xBF"
              "date;debut;fin;type;duree_prevue;duree_reelle;absent_s;terminee;sautee;mode;"
              "intention;pause_id;pause_faite;ressenti\n"
              "2025-03-12;09:00:00;09:25:00;work;1500;1500;420;oui;non;classique;"
              "finir, relire le mémoire;;;\n"
              "2025-03-12;09:25:00;09:30:00;short;300;300;;oui;non;bureau;;;oui;mieux\n"
              ";;;;;;;;;;;;;\n");
    std::string vide = journal_csv(Historique(Json::array()));
    // 23 bytes: 3 for the byte order mark and 20 for the first four column names with their
    // semicolons.
    EXPECT_EQ(vide.substr(0, 23), "\xEF\xBB\xBF"
                                  "date;debut;fin;type;");
    // The first line break is also the last byte, so an empty journal gives the header alone.
    EXPECT_EQ(vide.find('\n'), vide.size() - 1);
}

TEST(Export, Json) {
    EXPECT_EQ(journal_json(Historique(Json::array())), "[]");
    // Keys stay in the order they were read, with "n" after "x", and accented letters stay plain
    // UTF-8.
    Json h = Json::parse(R"([{"date": "2025-03-12", "etat": "nuque", "intention": "été",
                              "x": {"y": [], "z": {}}, "n": null}])");
    EXPECT_EQ(journal_json(Historique(h)), "[\n"
                                           "  {\n"
                                           "    \"date\": \"2025-03-12\",\n"
                                           "    \"etat\": \"nuque\",\n"
                                           "    \"intention\": \"été\",\n"
                                           "    \"x\": {\n"
                                           "      \"y\": [],\n"
                                           "      \"z\": {}\n"
                                           "    },\n"
                                           "    \"n\": null\n"
                                           "  }\n"
                                           "]");
}

TEST(Export, TheExtensionChoosesTheForm) {
    TempHome home;
    Json h = journal_exemple();
    // The extension is matched whatever its case.
    for (const char* nom : {"journal.JSON", "journal.json", "journal.Json"}) {
        auto chemin = exporter_journal(Historique(h), home.file(nom));
        ASSERT_TRUE(chemin);
        EXPECT_EQ(lire_fichier(*chemin), journal_json(Historique(h))) << nom;
    }
    // Only the last extension counts, so "journal.json.bak" gives CSV; ".json" is a bare name with
    // no extension and gives CSV too.
    for (const char* nom : {"journal.txt", "journal.csv", "journal", "journal.json.bak", ".json"}) {
        ASSERT_TRUE(exporter_journal(Historique(h), home.file(nom))) << nom;
        EXPECT_EQ(lire_fichier(home.file(nom)), journal_csv(Historique(h))) << nom;
    }
    // a folder that does not exist: no value and no file
    EXPECT_FALSE(exporter_journal(Historique(h), home.file("absent/journal.csv")));
    EXPECT_FALSE(existe(home.file("absent")));
}

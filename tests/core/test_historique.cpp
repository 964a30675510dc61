// The journal's entries as held in memory: what goes in comes back out byte for byte.
#include "core/config.h"
#include "core/historique.h"
#include "core/journal.h"
#include "core/lecture_json.h"
#include "support/fakes.h"
#include "support/journal.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// Everything a journal file may hold besides the program's own entries.
const std::string DOCUMENT = "\xEF\xBB\xBF "
                             R"([
  {"date": "2025-03-10", "debut": "09:00:00", "fin": "23:59:59", "type": "work",
   "duree_prevue": 1500, "duree_reelle": 1499, "terminee": true, "sautee": false,
   "mode": "classique", "cle_inconnue": {"b": [1, 2.5, null], "a": {}}, "absent_s": 60},
  {"zz": 1, "aa": 2, "date": "2025-03-10", "aa": "repeated", "vide": [], "rien": null},
  {"debut": "7:05:00", "fin": "25:00:00", "autre": "12:60:00", "minuit": "00:00:00",
   "presque": "09:00:00 ", "date": 20250310},
  {"entiers": 9223372036854775807, "negatif": -9223372036854775808,
   "naturel": 18446744073709551615, "au_dela": 18446744073709551616,
   "zero_neg": -0.0, "grand": 1e300, "petit": 5e-324, "cinq": 5.0, "moins": -12, "zero": 0},
  {"texte": "\u00e9t\u00e9 \ud83d\ude00 \"guillemets\" \\ \/ \b\f\n\r\t \u0001 \u007f",
   "é clé": "ñ", "": ""},
  "un texte seul", 42, null, [1, {"a": 2}], true, {}
] )";

Historique charge(const std::string& texte) {
    Historique h;
    EXPECT_TRUE(h.lire(texte));
    return h;
}

} // namespace

// Load, then save: the bytes the document writer gives for the same document, and each entry
// rebuilt with its keys in order and its values of the same types.
TEST(Historique, RoundTripKeepsEveryByte) {
    const Json document = *analyser_json(DOCUMENT);
    const std::string attendu = json_une_ligne(document, false);

    TempHome home;
    FakeClock clock;
    std::ofstream(HISTO_PATH(), std::ios::binary) << DOCUMENT;
    Journal j(clock);
    ASSERT_EQ(j.load_historique().size(), document.size());
    ASSERT_TRUE(j.sauver());
    EXPECT_EQ(lire_fichier(HISTO_PATH()), attendu);

    const Historique& h = j.historique();
    for (std::size_t i = 0; i < document.size(); ++i)
        EXPECT_EQ(json_une_ligne(h.en_json(i), false), json_une_ligne(document[i], false)) << i;
    // the repeated key keeps its first place with the last value
    EXPECT_EQ(json_une_ligne(h.en_json(1), false),
              R"({"zz": 1, "aa": "repeated", "date": "2025-03-10", "vide": [], "rien": null})");

    // a journal built from the document holds the same, and reads back the same
    const Historique construit(document);
    EXPECT_EQ(historique_en_texte(construit), attendu);
    EXPECT_TRUE(historique_depuis(attendu) == construit);
}

TEST(Historique, ViewsReadEachFieldInPlace) {
    const Historique h = charge(DOCUMENT);
    const auto e = h[0];
    ASSERT_TRUE(e.est_objet());
    std::vector<std::string> cles;
    for (const auto& c : e)
        cles.emplace_back(c.cle());
    EXPECT_EQ(cles, (std::vector<std::string>{"date", "debut", "fin", "type", "duree_prevue",
                                              "duree_reelle", "terminee", "sautee", "mode",
                                              "cle_inconnue", "absent_s"}));
    EXPECT_EQ(e.trouver("debut")->texte(), "09:00:00");
    EXPECT_EQ(e.trouver("fin")->texte(), "23:59:59");
    EXPECT_EQ(e.trouver("duree_reelle")->nombre(), 1499.0);
    EXPECT_TRUE(e.trouver("terminee")->booleen());
    EXPECT_TRUE(e.trouver("sautee")->est_booleen());
    EXPECT_FALSE(e.trouver("sautee")->booleen());
    EXPECT_TRUE(e.trouver("cle_inconnue")->est_compose());
    EXPECT_FALSE(e.trouver("absente"));

    // wrong types read as their defaults
    const auto autre = h[2];
    EXPECT_FALSE(autre.trouver("date")->est_texte());
    EXPECT_EQ(autre.trouver("date")->texte(), "");
    EXPECT_EQ(autre.trouver("date")->nombre(), 20250310.0);
    EXPECT_EQ(autre.trouver("debut")->texte(), "7:05:00");
    EXPECT_EQ(autre.trouver("fin")->nombre(), 0.0);
    EXPECT_TRUE(h[1].trouver("rien")->est_nul());
    EXPECT_EQ(h[3].trouver("naturel")->nombre(), 18446744073709551615.0);

    // elements that are not objects have no field and come back whole
    EXPECT_FALSE(h[5].est_objet());
    EXPECT_EQ(h[5].taille(), 0u);
    EXPECT_FALSE(h[5].trouver("date"));
    EXPECT_EQ(h[8].en_json(), Json::parse(R"([1, {"a": 2}])"));
    EXPECT_TRUE(h[10].est_objet());
    EXPECT_EQ(h[10].taille(), 0u);
}

TEST(Historique, ReplacingTheLastOrAMiddleEntry) {
    const Json a = {{"date", "2025-03-10"}, {"type", "work"}, {"debut", "09:00:00"}};
    const Json b = {{"date", "2025-03-10"}, {"type", "short"}, {"pause_id", "nuque"}};
    const Json c = Json::array({1, 2});
    Json attendu = Json::array({a, b, c});
    Historique h(attendu);

    Json derniere = b;
    derniere["ressenti"] = "mieux";
    attendu[2] = derniere;
    h.remplacer(2, derniere);
    attendu[0] = c;
    h.remplacer(0, c);
    h.remplacer(3, a); // no such entry: nothing happens
    h.ajouter(a);
    attendu.push_back(a);
    EXPECT_EQ(historique_en_texte(h), json_une_ligne(attendu, false));

    // a middle entry rewritten many times: the room it leaves is taken back, the rest intact
    Json grande = Json::object();
    for (int k = 0; k < 40; ++k)
        grande["k" + std::to_string(k)] = k * 1000003;
    for (int fois = 0; fois < 3000; ++fois) {
        grande["fois"] = fois;
        h.remplacer(1, grande);
    }
    attendu[1] = grande;
    EXPECT_EQ(historique_en_texte(h), json_une_ligne(attendu, false));
    EXPECT_LT(h.octets(), 64u * 1024 * 4);

    // a copy stands on its own
    Historique copie = h;
    h.vider();
    EXPECT_TRUE(h.empty());
    copie.ajouter(b);
    attendu.push_back(b);
    EXPECT_EQ(historique_en_texte(copie), json_une_ligne(attendu, false));
}

// Distinct texts fill block after block; long ones take blocks of their own in between.
TEST(Historique, ManyDistinctAndLongTextsReadBack) {
    Json attendu = Json::array();
    for (int i = 0; i < 6000; ++i) {
        std::string intention = "intention numero " + std::to_string(i) + " — été";
        if (i % 1000 == 500) intention = std::string(20000 + i, 'x');
        if (i == 3001) intention = std::string(200000, 'y');
        attendu.push_back({{"date", "2025-03-10"}, {"intention", intention}, {"i", i}});
    }
    Historique h(attendu);
    const Historique copie = h;
    h.vider();
    h.ajouter(attendu[0]);
    EXPECT_EQ(en_tableau(copie), attendu);
    EXPECT_EQ(h.en_json(0), attendu[0]);
}

// The element-by-element reader takes exactly the arrays the document reader takes.
TEST(Historique, ReadsWhatTheDocumentReaderReads) {
    const std::string cas[] = {
        "[]",
        " \n[ ]\t",
        "\xEF\xBB\xBF[1]",
        "[1, 2] x",
        "[1,]",
        "[,1]",
        "[{\"date\": \"2025-03-10\"}",
        "[{\"date\": \"2025-03-10\"}, {\"a\": tru}]",
        R"({"date": "2025-03-10"})",
        "\"texte\"",
        "",
        "[\"\xff\"]",
        "[\"\\ud800\"]",
        "[1e400]",
        std::string(200, '[') + std::string(200, ']'),
        std::string(201, '[') + std::string(201, ']'),
    };
    for (const std::string& texte : cas) {
        const auto document = analyser_json(texte);
        const bool tableau = document && document->is_array();
        Historique h(Json::array({{{"garde", true}}}));
        EXPECT_EQ(h.lire(texte), tableau) << texte.substr(0, 40);
        EXPECT_EQ(en_tableau(h), tableau ? *document : Json::array({{{"garde", true}}}))
            << texte.substr(0, 40);
    }
}

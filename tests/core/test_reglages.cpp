/*
 * Checks the typed settings keys against the table of defaults, and how a settings store tells its
 * listeners about writes. lire takes one key out of a JSON object and falls back to the default
 * when the value is missing or cannot be used. Reglages holds such an object: set stores and
 * notifies, poser stores silently, and ecouter gives back the id that oublier needs to end the
 * subscription.
 */
#include "core/config.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace veltora;

TEST(Reglages, EveryKeyHasItsConstantOfTheDefaultsType) {
    // In file order: a constant with a misspelt name or the wrong type shows here.
    const std::vector<std::pair<const char*, Json::value_t>> cles = {
#define CLE(c) {c.nom, Json(lire(DEFAULTS(), c)).type()}
        CLE(CLE_EN_SECONDES),
        CLE(CLE_WORK),
        CLE(CLE_SHORT),
        CLE(CLE_LONG),
        CLE(CLE_CYCLES),
        CLE(CLE_LONG_EVERY),
        CLE(CLE_DARK),
        CLE(CLE_VOICE),
        CLE(CLE_AWAKE),
        CLE(CLE_OVERLAY),
        CLE(CLE_OVERLAY_POS),
        CLE(CLE_GLOW),
        CLE(CLE_GLOW_DUREE),
        CLE(CLE_MENUBAR),
        CLE(CLE_DISCRET_BARRE),
        CLE(CLE_BUREAU),
        CLE(CLE_BUREAU_DEBUT),
        CLE(CLE_BUREAU_FIN),
        CLE(CLE_BUREAU_SESSIONS),
        CLE(CLE_BUREAU_PAUSE_DUREE),
        CLE(CLE_BUREAU_DEJ_DEBUT),
        CLE(CLE_BUREAU_DEJ_DUREE),
        CLE(CLE_PAUSE_CATEGORIE),
        CLE(CLE_STRICT),
        CLE(CLE_DEMANDER_ETAT),
        CLE(CLE_HYDRATATION),
        CLE(CLE_FENETRE_EPUREE),
        CLE(CLE_OVERLAY_FORME),
        CLE(CLE_OVERLAY_TAILLE),
        CLE(CLE_OVERLAY_ALPHA),
        CLE(CLE_OVERLAY_COULEUR),
        CLE(CLE_COULEURS_PHASES),
        CLE(CLE_OVERLAY_POLICE),
        CLE(CLE_FAVORIS),
        CLE(CLE_VOIX),
        CLE(CLE_ABSENCES),
        CLE(CLE_SILENCE_APPEL),
        CLE(CLE_DISCRET_APPELS),
        CLE(CLE_BILAN_DIT),
        CLE(CLE_ACCUEIL_VU),
        CLE(CLE_RACCOURCI_GLOBAL),
        CLE(CLE_PROGRAMME_ID),
        CLE(CLE_PROGRAMME_DEBUT),
#undef CLE
    };
    // The sizes must agree before the walk below: cles[i] moves in step with the defaults, and a
    // shorter list would be read past its end.
    ASSERT_EQ(cles.size(), DEFAULTS().size());
    std::size_t i = 0;
    for (auto it = DEFAULTS().begin(); it != DEFAULTS().end(); ++it, ++i) {
        EXPECT_EQ(cles[i].first, it.key());
        // A Json built from a value_t is an empty value of that type, so is_number judges the type
        // alone. Numbers match loosely because a default written as an integer may belong to a key
        // that reads as a double.
        bool nombres = it->is_number() && Json(cles[i].second).is_number();
        if (!nombres) {
            EXPECT_EQ(cles[i].second, it->type()) << it.key();
        }
    }
}

TEST(Reglages, AWrongValueReadsAsTheDefault) {
    Json cfg = Json::object();
    EXPECT_EQ(lire(cfg, CLE_WORK), 1500); // missing
    EXPECT_TRUE(lire(cfg, CLE_VOICE));
    cfg["work"] = "25";
    cfg["cycles"] = 6.9;
    cfg["voice"] = 0;
    cfg["voix"] = 3;
    cfg["couleurs_phases"] = Json::array();
    // Infinity is a JSON number by type, so a type check alone would let it through; the default
    // 40 is expected instead.
    cfg["glow_duree"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(lire(cfg, CLE_WORK), 1500);
    EXPECT_EQ(lire(cfg, CLE_CYCLES), 6); // truncated toward zero
    EXPECT_TRUE(lire(cfg, CLE_VOICE));
    EXPECT_EQ(lire(cfg, CLE_VOIX), "");
    EXPECT_EQ(lire(cfg, CLE_COULEURS_PHASES), Json::object());
    EXPECT_EQ(lire(cfg, CLE_GLOW_DUREE), 40);
    // The key's own type decides what happens to a fraction: work keeps 2.5, while cycles turned
    // 6.9 into 6.
    cfg["work"] = 2.5;
    EXPECT_EQ(lire(cfg, CLE_WORK), 2.5);
}

TEST(Reglages, EveryChangeIsToldToTheListenersUntilTheyLeave) {
    Reglages r;
    std::vector<std::string> entendu;
    std::size_t id = r.ecouter([&](const std::string& cle) { entendu.push_back(cle); });
    r.set(CLE_DARK, true);
    r.set(CLE_DARK, true); // the same value is still a change the user made
    r.set(CLE_BUREAU_DEBUT, std::string("9h"));
    EXPECT_EQ(entendu, (std::vector<std::string>{"dark", "dark", "bureau_debut"}));
    EXPECT_TRUE(r.get(CLE_DARK));
    EXPECT_EQ(r.json()["bureau_debut"], "9h");
    // The file order does not change with the writes.
    EXPECT_EQ(r.json().begin().key(), "en_secondes");
    r.oublier(id);
    r.set(CLE_DARK, false);
    EXPECT_EQ(entendu.size(), 3u);
}

TEST(Reglages, AListenerOfOneKeyHearsOnlyItAndQuietWritesReachNoOne) {
    Reglages r;
    std::vector<std::string> voix;
    int changements = 0;
    r.ecouter([&](const std::string&) { ++changements; });
    // The typed form hands its callback the new value, where the general one above gets the name
    // of the key.
    const std::size_t id =
        r.ecouter<std::string>(CLE_VOIX, [&](const std::string& v) { voix.push_back(v); });
    r.set(CLE_DARK, true);
    r.set(CLE_VOIX, std::string("Amélie"));
    EXPECT_EQ(voix, std::vector<std::string>{"Amélie"});
    // In memory only: stored, heard by no one (nothing saves it before the next change).
    r.poser(CLE_OVERLAY_POS, std::string("10,20"));
    r.poser(CLE_VOIX, std::string("Thomas"));
    // The two set calls, dark and voix, make the 2; the two poser calls add nothing.
    EXPECT_EQ(changements, 2);
    EXPECT_EQ(voix.size(), 1u);
    EXPECT_EQ(r.get(CLE_OVERLAY_POS), "10,20");
    EXPECT_EQ(r.get(CLE_VOIX), "Thomas");
    r.oublier(id);
    r.set(CLE_VOIX, std::string());
    EXPECT_EQ(voix.size(), 1u);
}

/*
 * Checks the rhythms, sets of work, short, long and cycles values that are either provided or
 * saved by the user under favoris. rythme_courant looks the current settings up in the combined
 * list, and appliquer_rythme takes an index in that same list. The calls that rename or forget a
 * favourite count within the favourites alone. The rail functions show one value and move it by
 * steps within bounds.
 */
#include "core/rythmes.h"

#include <gtest/gtest.h>

using namespace veltora;

namespace {

// The entries must be objects, because value throws on any other JSON type.
std::vector<std::string> noms(const Json& cfg) {
    std::vector<std::string> n;
    for (const Json& f : lire(cfg, CLE_FAVORIS))
        n.push_back(f.value("nom", ""));
    return n;
}

// Keys typed as whole numbers are made on the spot so that integers are stored. long and cycles
// keep their current values.
void durees(Reglages& r, long long work, long long courte = 300) {
    r.set(Cle<long long>{"work"}, work);
    r.set(Cle<long long>{"short"}, courte);
}

} // namespace

TEST(Rythmes, ListeEtRythmeCourant) {
    Reglages r;
    EXPECT_EQ(rythme_courant(r.json()), 0u); // Classique with the defaults
    Json cfg = r.json();
    cfg["favoris"] =
        Json::array({"pas un rythme",
                     {{"work", 1560}, {"short", 300}, {"long", 900}, {"cycles", 4}, {"nom", "A"}}});
    Json tous = tous_les_rythmes(cfg);
    // Three provided rhythms and one favourite: the string is skipped, so the favourite has index
    // 3.
    ASSERT_EQ(tous.size(), 4u);
    EXPECT_TRUE(tous[2]["fourni"]);
    EXPECT_FALSE(tous[3]["fourni"]);
    cfg["work"] = 1560.0; // compared as whole numbers
    EXPECT_EQ(rythme_courant(cfg), 3u);
    // Reading "x" as the default 4 would match index 3 again; a bad value must match nothing.
    cfg["cycles"] = "x";
    EXPECT_EQ(rythme_courant(cfg), std::nullopt);
}

TEST(Rythmes, AppliquerEcritDesSecondesEntieres) {
    Reglages r;
    EXPECT_FALSE(appliquer_rythme(r, 3));
    EXPECT_TRUE(appliquer_rythme(r, 1));
    // Comparing the text tells 3000 from 3000.0, which are equal as JSON numbers.
    EXPECT_EQ(r.json()["work"].dump(), "3000");
    EXPECT_EQ(r.get(CLE_CYCLES), 3);
    EXPECT_EQ(rythme_courant(r.json()), 1u);
}

TEST(Rythmes, FavorisNommesSansDoublon) {
    Reglages r;
    EXPECT_FALSE(enregistrer_favori(r)); // Classique already exists
    durees(r, 600);
    EXPECT_TRUE(enregistrer_favori(r));
    EXPECT_FALSE(enregistrer_favori(r));
    durees(r, 660);
    EXPECT_TRUE(enregistrer_favori(r));
    EXPECT_EQ(noms(r.json()), (std::vector<std::string>{"Mon rythme 1", "Mon rythme 2"}));
    EXPECT_EQ(lire(r.json(), CLE_FAVORIS)[0].dump(),
              R"({"work":600,"short":300,"long":900,"cycles":4,"nom":"Mon rythme 1"})");
    // Removing the first and saving again never gives two chips the same name.
    EXPECT_TRUE(oublier_favori(r, 0));
    EXPECT_FALSE(oublier_favori(r, 5));
    durees(r, 720);
    EXPECT_TRUE(enregistrer_favori(r));
    // Numbering by count would have given a second "Mon rythme 2"; the free number 1 is used
    // instead.
    EXPECT_EQ(noms(r.json()), (std::vector<std::string>{"Mon rythme 2", "Mon rythme 1"}));
}

TEST(Rythmes, TreizeFavorisGardentLesDouzeDerniers) {
    Reglages r;
    for (int i = 0; i < 13; ++i) {
        // Work runs from 3600 to 4320 seconds, so no save is refused as a duplicate.
        durees(r, 60 * (60 + i));
        ASSERT_TRUE(enregistrer_favori(r));
    }
    auto n = noms(r.json());
    ASSERT_EQ(n.size(), 12u);
    EXPECT_EQ(n.front(), "Mon rythme 2");
    EXPECT_EQ(n.back(), "Mon rythme 13");
}

TEST(Rythmes, Renommer) {
    Reglages r;
    durees(r, 600);
    enregistrer_favori(r);
    EXPECT_FALSE(renommer_favori(r, 0, "   "));
    EXPECT_FALSE(renommer_favori(r, 3, "X"));
    EXPECT_TRUE(renommer_favori(r, 0, "  Lecture "));
    EXPECT_FALSE(renommer_favori(r, 0, "Lecture"));
    EXPECT_EQ(noms(r.json()), std::vector<std::string>{"Lecture"});
}

TEST(Rythmes, RailsArrondisEtBornes) {
    struct Cas {
        Json secondes;
        const char* affiche;
    };
    // Halves go to the even minute: 90 s is 1.5 and shows 2, 150 s is 2.5 and also shows 2. 20 s
    // rounds to 0 and is raised to 1.
    for (const Cas& c : {Cas{90, "2 min"}, Cas{150, "2 min"}, Cas{20, "1 min"}, Cas{"?", "1 min"},
                         Cas{1560, "26 min"}}) {
        Json cfg = DEFAULTS();
        cfg["work"] = c.secondes;
        EXPECT_EQ(valeur_rail(cfg, "work"), c.affiche) << c.secondes.dump();
    }
    Reglages r;
    r.set(Cle<long long>{"work"}, 150LL);
    // The step starts from the rounded value: 150 s counts as 2 minutes, plus 1 makes 3, stored as
    // 180.
    pas_sur_rail(r, "work", 1, 1, 180);
    EXPECT_EQ(r.json()["work"].dump(), "180");
    r.set(Cle<long long>{"work"}, 200LL * 60); // from the wider quick rail
    // 200 minus 1 is 199, still above the bound, so the result is 180 minutes.
    pas_sur_rail(r, "work", -1, 1, 180);
    EXPECT_EQ(r.json()["work"], 180 * 60);
    r.set(Cle<long long>{"short"}, 60LL);
    pas_sur_rail(r, "short", -5, 1, 60);
    EXPECT_EQ(r.json()["short"], 60);
    r.set(CLE_CYCLES, 20LL);
    pas_sur_rail(r, "cycles", 1, 1, 12);
    EXPECT_EQ(valeur_rail(r.json(), "cycles"), "12 fois");
    EXPECT_FALSE(pas_sur_rail(r, "dark", 1, 1, 2));
    EXPECT_EQ(cible_rapide("dej"), "work");
    EXPECT_EQ(cible_rapide("short"), "short");
}

#include "platform/shared/barre.h"
#include "platform/shared/element_barre.h"
#include "platform/shared/raccourci_global.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace veltora;

namespace {

// A queue whose posted drains wait until the test runs them, as the event loop would.
struct File : ::testing::Test {
    std::vector<std::string> journal;
    std::vector<std::function<void()>> postes;
    FileBarre file{{{"basculer", [this] { journal.push_back("basculer"); }},
                    {"passer", [this] { journal.push_back("passer"); }},
                    {"remettre",
                     [this] {
                         journal.push_back("remettre");
                         throw std::runtime_error("refus");
                     }},
                    {"fenetre", [this] { file.demander("basculer"); }},
                    {"quitter", [this] { journal.push_back("quitter"); }}},
                   [this](std::function<void()> f) { postes.push_back(std::move(f)); }};

    void tour_de_boucle() {
        auto p = std::move(postes);
        postes.clear();
        for (auto& f : p)
            f();
    }
};

} // namespace

TEST_F(File, RunsLaterInOrderWithOneCallPerBurst) {
    file.demander("passer");
    file.demander("inconnu");
    file.demander("remettre"); // fails: the rest still runs
    file.demander("basculer");
    EXPECT_TRUE(journal.empty()); // the callback only appended
    EXPECT_EQ(postes.size(), 1u);
    tour_de_boucle();
    EXPECT_EQ(journal, (std::vector<std::string>{"passer", "remettre", "basculer"}));
    EXPECT_EQ(file.en_attente(), 0u);
    EXPECT_FALSE(file.appel_poste());

    // Empty again: the next name posts one more call; one asked for while draining is reached
    // by the same drain.
    file.demander("fenetre");
    EXPECT_EQ(postes.size(), 1u);
    tour_de_boucle();
    EXPECT_EQ(journal.back(), "basculer");
    EXPECT_TRUE(postes.empty());
}

TEST_F(File, QuitDropsWhatFollows) {
    for (const char* c : {"passer", "quitter", "basculer", "passer"})
        file.demander(c);
    tour_de_boucle();
    EXPECT_EQ(journal, (std::vector<std::string>{"passer", "quitter"}));
    EXPECT_EQ(file.en_attente(), 0u);
}

TEST(TexteIcone, WholeMinutesRoundedUp) {
    const std::vector<std::pair<double, std::string>> cas = {
        {25 * 60, "25"},     {24 * 60 + 1, "25"}, {24 * 60, "24"}, {9 * 60, "9"},
        {8 * 60 + 0.4, "9"}, {59, "1"},           {0, "0"},        {-3, "0"},
        {99 * 60, "99"},     {100 * 60, "2h"},    {3 * 3600, "3h"}};
    for (auto& [secondes, texte] : cas)
        EXPECT_EQ(texte_icone(secondes), texte) << secondes;
}

TEST(Ancrage, CocoaFramesFlippedToTheTop) {
    const CadreCocoa principal{0, 0, 1440, 900};
    // One screen: the icon 24 high at the top of a 900-high screen hangs at y = 24.
    EXPECT_EQ(ancrage_cocoa({1200, 876, 40, 24}, {principal}), (AncreBarre{1220, 24}));
    // A taller second screen on the right: the desktop's top is its top, 1080.
    const CadreCocoa grand{1440, 0, 1920, 1080};
    EXPECT_EQ(ancrage_cocoa({2000, 1056, 30, 24}, {principal, grand}), (AncreBarre{2015, 24}));
    // On the shorter main screen the icon is then 204 below that top: too low to hang from.
    EXPECT_EQ(ancrage_cocoa({1200, 876, 40, 24}, {principal, grand}), std::nullopt);
    // A screen below the main one changes nothing.
    EXPECT_EQ(ancrage_cocoa({1200, 876, 40, 24}, {principal, {0, -1080, 1920, 1080}}),
              (AncreBarre{1220, 24}));
    EXPECT_EQ(ancrage_cocoa({1200, 876, 3, 24}, {principal}), std::nullopt);  // too narrow
    EXPECT_EQ(ancrage_cocoa({1200, 900, 40, 24}, {principal}), std::nullopt); // y = 0
    EXPECT_EQ(ancrage_cocoa({1200, 876, 40, 24}, {}), std::nullopt);
}

namespace {

struct ElementCompte final : ElementBarre {
    explicit ElementCompte(bool ok) { ok_ = ok; }
    std::optional<AncreBarre> ancrage() const override { return std::nullopt; }
    void destroy() override { ok_ = false; }
    void afficher(const EtatBarre&) override {}
};

struct RaccourciCompte final : RaccourciSysteme {
    bool reussit = true;
    // Like the portal: asked now, granted (or not) later.
    bool differe = false;
    int poses = 0, levees = 0;
    using RaccourciSysteme::RaccourciSysteme;
    bool poser() override {
        ++poses;
        return reussit;
    }
    void lever() override { ++levees; }
    bool reponse_differee() const override { return differe; }
    void appuyer() { declencher(); }
    void repondre(bool oui) { confirmer(oui); }
};

} // namespace

TEST(ElementBarre, ShowsOnlyWhatChanged) {
    ElementCompte e(true);
    EtatBarre a{"25:00", "work", "#e0604f", 1500};
    e.refresh(a);
    e.refresh(a);
    a.texte = "24:59";
    e.refresh(a);
    EXPECT_EQ(e.affichages(), 2);
    ElementCompte inerte(false);
    inerte.refresh(a);
    EXPECT_EQ(inerte.affichages(), 0);
}

TEST(RaccourciSysteme, OneGrabFollowingTheSetting) {
    bool arme = true;
    int bascules = 0;
    RaccourciCompte r([&] { return arme; }, [&] { ++bascules; });
    r.installer();
    r.installer();
    EXPECT_EQ(r.poses, 1);
    r.appuyer();
    EXPECT_EQ(bascules, 1);
    r.retirer();
    r.retirer();
    EXPECT_EQ(r.levees, 1);
    r.appuyer(); // no longer held
    EXPECT_EQ(bascules, 1);
    r.installer();
    EXPECT_TRUE(r.installe());
    EXPECT_TRUE(r.actif());
    EXPECT_EQ(r.poses, 2);

    // The setting off: nothing installed. A refused grab leaves nothing either.
    r.retirer();
    arme = false;
    r.installer();
    EXPECT_EQ(r.poses, 2);
    arme = true;
    r.reussit = false;
    r.installer();
    EXPECT_FALSE(r.installe());
    EXPECT_FALSE(r.actif());
    r.retirer();
    EXPECT_EQ(r.levees, 2);
}

// Where the desktop answers later, the key is not called active before it said yes, nor after
// it was removed; a late yes for a removed key changes nothing.
TEST(RaccourciSysteme, ActiveOnlyOnceTheDesktopAgreed) {
    RaccourciCompte r([] { return true; }, [] {});
    r.differe = true;
    r.installer();
    EXPECT_TRUE(r.installe());
    EXPECT_FALSE(r.actif());
    r.repondre(true);
    EXPECT_TRUE(r.actif());
    r.retirer();
    EXPECT_FALSE(r.actif());
    r.repondre(true);
    EXPECT_FALSE(r.actif());
}

TEST(RaccourciSysteme, X11GrabsHoldWithTheLocks) {
    const std::uint16_t ctrl_alt = X11_CONTROL | 8, num = 16;
    auto m = masques_grab_x11(ctrl_alt, num);
    EXPECT_EQ(m.size(), 8u);
    for (std::uint16_t v :
         {ctrl_alt, std::uint16_t(ctrl_alt | X11_LOCK), std::uint16_t(ctrl_alt | num),
          std::uint16_t(ctrl_alt | X11_LOCK | num), std::uint16_t(ctrl_alt | X11_SHIFT)})
        EXPECT_NE(std::find(m.begin(), m.end(), v), m.end()) << v;
    EXPECT_EQ(masques_grab_x11(ctrl_alt, 0).size(), 4u); // no Num Lock on this keyboard

    EXPECT_TRUE(etat_correspond_x11(X11_CONTROL | 8 | X11_LOCK | num, 8));
    EXPECT_FALSE(etat_correspond_x11(X11_CONTROL, 8));
    EXPECT_FALSE(etat_correspond_x11(8, 8));
}

/*
 * Checks how the program finds its content folder, picks picture files inside it and turns content
 * JSON into typed lists. The tests that touch the disk build their own small tree under a Dossier
 * and compare the paths that come back. dossier_ressources yields the root folder that
 * charger_catalogue and the picture lookups start from. Reading is lenient: a broken file gives an
 * empty list, and a field of the wrong type gives that field's default.
 */
#include "breaks/catalogue.h"
#include "core/ressources.h"
#include "support/portable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace veltora;
namespace fs = std::filesystem;

namespace {

// A scratch folder that goes away with the test.
struct Dossier {
    fs::path racine;
    Dossier() { racine = chemin_systeme(test::dossier_temporaire("veltora-res")); }
    ~Dossier() {
        // A failed removal is reported through ec, since an exception leaving a destructor would
        // end the whole test run.
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
    // Makes the parent folders first, as ofstream creates none. Binary mode writes the bytes as
    // given, and the temporary stream closes at the end of its statement, so the file is complete
    // before the path is returned.
    fs::path poser(const std::string& rel, const std::string& texte = "x") const {
        fs::path p = racine / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << texte;
        return p;
    }
};

// `relatif` inside the scratch folder, with the separators the program gives back.
std::string natif(const Dossier& d, const std::string& relatif) {
    return test::chemin_natif(texte_chemin(d.racine), relatif);
}

} // namespace

TEST(Ressources, FindsTheContentInEachLayout) {
    Dossier d;
    // build tree: content beside the executable
    d.poser("build/contenus/pauses_orniva.json", "[]");
    EXPECT_EQ(dossier_ressources(natif(d, "build")), natif(d, "build"));
    // installed tree
    fs::create_directories(d.racine / "usr/bin");
    d.poser("usr/share/veltora/contenus/pauses_orniva.json", "[]");
    EXPECT_EQ(dossier_ressources(natif(d, "usr/bin")), natif(d, "usr/share/veltora"));
    // For a standard path, the parent of "usr/bin/" is "usr/bin" and not "usr", so a trailing
    // separator must not shift the search by one level.
    EXPECT_EQ(dossier_ressources(natif(d, "usr/bin/")), natif(d, "usr/share/veltora"));
    // macOS bundle
    fs::create_directories(d.racine / "Veltora.app/Contents/MacOS");
    d.poser("Veltora.app/Contents/Resources/contenus/pauses_orniva.json", "[]");
    EXPECT_EQ(dossier_ressources(natif(d, "Veltora.app/Contents/MacOS")),
              natif(d, "Veltora.app/Contents/Resources"));
    // a link to the executable's folder is resolved (where the system has links)
    if (test::liens_possibles(texte_chemin(d.racine))) {
        // Taken literally, the parent of lien is the scratch root, which has no share folder;
        // usr/share is reached only once the link has been followed to usr/bin.
        fs::create_symlink(d.racine / "usr/bin", d.racine / "lien");
        EXPECT_EQ(dossier_ressources(natif(d, "lien")), natif(d, "usr/share/veltora"));
    }
    // no content anywhere: the executable's folder, and the files read as empty lists
    fs::create_directories(d.racine / "nu");
    std::string nu = dossier_ressources(natif(d, "nu"));
    EXPECT_EQ(nu, natif(d, "nu"));
    Catalogue c = charger_catalogue(nu);
    EXPECT_TRUE(c.pauses.empty() && c.conseils.empty() && c.programmes.empty());
}

TEST(Ressources, IllustrationOrderAndIdsThatAreNotFileNames) {
    Dossier d;
    std::string r = d.racine.string();
    d.poser("contenus/illustrations/gif.gif");
    d.poser("contenus/illustrations/deux.png");
    d.poser("contenus/illustrations/deux@2x.png");
    d.poser("contenus/illustrations/deux@2x.gif");
    d.poser("contenus/illustrations/@2x.png");
    // A folder with a picture's extension: checking that the path exists would not be enough to
    // refuse it.
    fs::create_directories(d.racine / "contenus/illustrations/dossier.png");
    EXPECT_EQ(chemin_illustration(r, "gif"),
              test::chemin_natif(r, "contenus/illustrations/gif.gif"));
    // All three candidates for "deux" exist here: the @2x PNG wins over both the plain PNG and the
    // @2x GIF.
    EXPECT_EQ(chemin_illustration(r, "deux"),
              test::chemin_natif(r, "contenus/illustrations/deux@2x.png"));
    EXPECT_EQ(chemin_illustration(r, ""), test::chemin_natif(r, "contenus/illustrations/@2x.png"));
    EXPECT_EQ(chemin_illustration(r, "absente"), std::nullopt);
    EXPECT_EQ(chemin_illustration(r, "dossier"), std::nullopt); // a folder is not a picture

    // Pictures outside the illustrations folder stay out of reach.
    d.poser("contenus/dehors.png");
    d.poser("contenus/illustrations/sous/x.png");
    d.poser("secret@2x.png");
    const std::string ids[] = {"../dehors",    "sous/x",  "..",
                               "../../secret", "sous\\x", natif(d, "secret"),
                               "/etc/passwd",  "a..b",    std::string("x\0y", 3)};
    for (const std::string& id : ids)
        EXPECT_EQ(chemin_illustration(r, id), std::nullopt) << id;
}

TEST(Ressources, MenuBarIconPrefersTheResourceFolder) {
    Dossier d;
    std::string r = d.racine.string();
    EXPECT_EQ(chemin_icone_barre(r), std::nullopt);
    d.poser("icone/barre-menus@2x.png");
    EXPECT_EQ(chemin_icone_barre(r), test::chemin_natif(r, "icone/barre-menus@2x.png"));
    d.poser("barre-menus@2x.png");
    // Both icons exist by now, so this shows the order of preference and not just a fallback.
    EXPECT_EQ(chemin_icone_barre(r), test::chemin_natif(r, "barre-menus@2x.png"));
}

TEST(Ressources, BrokenContentFilesReadAsEmptyLists) {
    Dossier d;
    std::string r = d.racine.string();
    // objet.json is valid JSON but not a list, casse.json stops halfway, and the lone e9 byte in
    // latin1.json is not valid UTF-8. None of them may throw or give a partial result.
    const std::pair<const char*, std::string> cas[] = {
        {"objet.json", R"({"id": "a"})"},
        {"casse.json", "[{"},
        {"latin1.json", "[\"caf\xe9\"]"},
        {"vide.json", ""},
    };
    for (const auto& [nom, texte] : cas) {
        d.poser(std::string("contenus/") + nom, texte);
        EXPECT_EQ(load_json_contenu(r, nom), Json::array()) << nom;
    }
    EXPECT_EQ(load_json_contenu(r, "absent.json"), Json::array());
}

TEST(Catalogue, DefaultsWrongTypesAndNonObjects) {
    // Of the six elements only the two objects become pauses; the string, the number, the null and
    // the nested array are dropped without leaving a gap.
    auto pauses = lire_pauses(Json::parse(R"([
        {"id": "a", "title": "A", "category": "yeux", "zones": ["yeux", 3, null],
         "steps": ["un", "deux"], "duration": 90, "quote": "q", "securite": "s",
         "autrement": "o", "source": "src", "contexts": ["eau"], "autre": 1},
        "pas un objet", 12, null, [],
        {"id": 7, "title": 3, "category": null, "zones": "yeux", "duration": "90"}
    ])"));
    ASSERT_EQ(pauses.size(), 2u);
    const Pause& a = pauses[0];
    EXPECT_EQ(a.id, "a");
    // A mixed list keeps its strings and loses the rest, so one bad element does not cost the
    // whole list.
    EXPECT_EQ(a.zones, std::vector<std::string>{"yeux"});
    EXPECT_EQ(a.steps.size(), 2u);
    EXPECT_EQ(a.duration, 90);
    EXPECT_EQ(a.source, "src");
    const Pause& b = pauses[1];
    // A wrong type leaves an optional field unset, while a plain string such as title becomes
    // empty; 7 is not turned into "7".
    EXPECT_EQ(b.id, std::nullopt);
    EXPECT_EQ(b.title, "");
    EXPECT_EQ(b.category, std::nullopt);
    // The bare string "yeux" is not wrapped into a list of one.
    EXPECT_TRUE(b.zones.empty() && b.steps.empty() && b.contexts.empty());
    EXPECT_EQ(b.duration, 60); // one minute when absent or not a number

    auto conseils = lire_conseils(Json::parse(R"([{"title": "t", "signal": "dos"}, {}, 1])"));
    // An empty object still counts as an entry, with every field at its default; only the 1 is
    // dropped.
    ASSERT_EQ(conseils.size(), 2u);
    EXPECT_EQ(conseils[0].signal, "dos");
    EXPECT_EQ(conseils[1].signal, std::nullopt);
    EXPECT_EQ(conseils[1].geste, "");

    auto programmes = lire_programmes(Json::parse(R"([
        {"id": "p", "title": "P", "days": [{"day": 2.0, "pause_principale": "a"}, "x", {}]},
        {"days": "non"}
    ])"));
    ASSERT_EQ(programmes.size(), 2u);
    ASSERT_EQ(programmes[0].days.size(), 2u);
    EXPECT_EQ(programmes[0].days[0].day, 2);
    // A missing day reads as 1 whatever the position: this entry is the second one kept and still
    // gets 1.
    EXPECT_EQ(programmes[0].days[1].day, 1);
    EXPECT_EQ(programmes[0].days[1].pause_principale, std::nullopt);
    EXPECT_EQ(programmes[1].id, std::nullopt);
    EXPECT_TRUE(programmes[1].days.empty());
}

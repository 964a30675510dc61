// The program's own files on a hostile machine: FIFOs and folders in their place, links to
// elsewhere, odd modes, and what a killed writer leaves behind.
#include "core/fichiers.h"
#include "core/heure_locale.h"
#include "support/fakes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace veltora;
using veltora::test::TempHome;
namespace fs = std::filesystem;

namespace {
void ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}
#ifndef _WIN32
unsigned mode_de(const std::string& chemin) {
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
}
#endif
std::vector<std::string> noms(const std::string& dossier) {
    std::vector<std::string> n;
    for (auto& e : fs::directory_iterator(dossier))
        n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}
} // namespace

TEST(Fichiers, OnlyRegularFilesAreReadAndNothingIsWaitedOn) {
    TempHome home;
#ifndef _WIN32 // no FIFO or endless device in a Windows folder
    const std::string fifo = home.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(lire_fichier(fifo));        // would wait for a writer forever
    EXPECT_FALSE(lire_fichier("/dev/zero")); // would never end
#endif
    EXPECT_FALSE(lire_fichier(home.path));
    EXPECT_FALSE(lire_fichier(home.file("absent")));
    ecrire(home.file("vide"), "");
    EXPECT_EQ(lire_fichier(home.file("vide")), "");
    const std::string grand(300000, 'x');
    ecrire(home.file("grand"), grand);
    EXPECT_EQ(lire_fichier(home.file("grand")), grand);
}

TEST(Fichiers, NewFilesArePrivateAndReplacedOnesKeepTheirMode) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX file modes: Windows has access lists instead";
#else
    TempHome home;
    const mode_t ancien = ::umask(0);
    // mode before the write (none: no file) -> mode after
    const std::pair<int, unsigned> cas[] = {{-1, 0600},   {0644, 0644}, {0640, 0640},
                                            {0000, 0600}, {0444, 0644}, {04755, 0755}};
    for (auto [avant, apres] : cas) {
        const std::string f = home.file("f");
        fs::remove(f);
        if (avant >= 0) {
            ecrire(f, "ancien");
            ::chmod(f.c_str(), static_cast<mode_t>(avant));
        }
        ASSERT_TRUE(ecrire_atomique(f, "nouveau"));
        EXPECT_EQ(mode_de(f), apres) << std::oct << avant;
        EXPECT_EQ(lire_fichier(f), "nouveau");
    }
    ::umask(ancien);
#endif
}

TEST(Fichiers, WritingThroughALinkReplacesItsTarget) {
    TempHome home;
    if (!test::liens_possibles(home.path)) GTEST_SKIP() << test::SANS_LIENS;
    fs::create_directories(home.file("depot/sous"));
    ecrire(home.file("depot/sous/reglages.json"), "ancien");
    // a relative link to a relative link, as a dotfiles repository makes them
    fs::create_symlink("sous/reglages.json", home.file("depot/lien.json"));
    fs::create_symlink("depot/lien.json", home.file(".veltora.json"));
    // and a link whose target does not exist yet
    fs::create_symlink(home.file("depot/journal.json"), home.file(".veltora_historique.json"));
    EXPECT_EQ(cible_finale(home.file(".veltora.json")), home.file("depot/sous/reglages.json"));

    ASSERT_TRUE(ecrire_atomique(home.file(".veltora.json"), "nouveau"));
    ASSERT_TRUE(ecrire_atomique(home.file(".veltora_historique.json"), "[]"));
    EXPECT_TRUE(fs::is_symlink(home.file(".veltora.json")));
    EXPECT_TRUE(fs::is_symlink(home.file("depot/lien.json")));
    EXPECT_TRUE(fs::is_symlink(home.file(".veltora_historique.json")));
    EXPECT_EQ(lire_fichier(home.file("depot/sous/reglages.json")), "nouveau");
    EXPECT_EQ(lire_fichier(home.file("depot/journal.json")), "[]");
    EXPECT_EQ(noms(home.file("depot/sous")), std::vector<std::string>{"reglages.json"});

    // a loop of links is no file: reading fails, and a write does not follow it forever
    fs::create_symlink("boucle", home.file("boucle"));
    EXPECT_FALSE(lire_fichier(home.file("boucle")));
    EXPECT_EQ(cible_finale(home.file("boucle")), home.file("boucle"));
}

TEST(Fichiers, OnlyTheProgramsOwnLeftoverTemporaryFilesAreRemoved) {
    TempHome home;
    fs::create_directories(home.file("depot"));
    // the journal through a link, where the system has them
    const bool lien = test::liens_possibles(home.path);
    if (lien) fs::create_symlink("depot/journal.json", home.file(".veltora_historique.json"));
    const char* restent[] = {".veltora.json",
                             ".veltora.json.tmp-0123abc",   // seven digits
                             ".veltora.json.tmp-0123abcd0", // nine
                             ".veltora.json.tmp-0123abcz",
                             ".veltora.jsonx.tmp-0123abcd",
                             "autre.tmp-0123abcd",
                             ".veltora_historique.json"};
    const char* partent[] = {".veltora.json.tmp-0123abcd", ".veltora.json.tmp-ffffffff",
                             ".veltora_historique.json.tmp-00000000",
                             "depot/journal.json.tmp-89abcdef"};
    for (const char* n : restent)
        if (!fs::is_symlink(home.file(n))) ecrire(home.file(n), "x");
    for (const char* n : partent)
        ecrire(home.file(n), "x");
    fs::create_directory(home.file(".veltora.json.tmp-dddddddd")); // not a file we write

    nettoyer_temporaires(home.file(".veltora.json"));
    nettoyer_temporaires(home.file(".veltora_historique.json"));
    for (const char* n : restent)
        EXPECT_TRUE(fs::exists(fs::symlink_status(home.file(n)))) << n;
    for (const char* n : partent)
        // without the link, the last one is no temporary file of the journal's
        EXPECT_EQ(fs::exists(home.file(n)), !lien && n == partent[3]) << n;
    EXPECT_TRUE(fs::is_directory(home.file(".veltora.json.tmp-dddddddd")));
    nettoyer_temporaires(home.file("absent/.veltora.json")); // a missing folder is no failure
}

TEST(Fichiers, WhatCannotBeReadIsMovedAsideUnderADatedName) {
    TempHome home;
    const double t = 1'765'790'000.0;
    const std::string f = home.file(".veltora.json");
    const std::string garde = f + ".illisible-" + format_local(t, "%Y%m%d-%H%M%S");
    // a FIFO, a folder with something in it, a file: each kept, none lost
#ifdef _WIN32
    fs::create_directory(f); // no FIFO in a Windows folder: an empty folder stands in
    ASSERT_TRUE(garder_illisible(f, t));
    EXPECT_TRUE(fs::is_directory(garde));
#else
    ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    ASSERT_TRUE(garder_illisible(f, t));
    EXPECT_TRUE(fs::is_fifo(garde));
#endif
    EXPECT_FALSE(fs::exists(f));
    fs::create_directory(f);
    ecrire(f + "/dedans", "x");
    ASSERT_TRUE(garder_illisible(f, t));
    EXPECT_EQ(lire_fichier(garde + "-2/dedans"), "x");
    ecrire(f, "{cassé");
    ASSERT_TRUE(garder_illisible(f, t));
    EXPECT_EQ(lire_fichier(garde + "-3"), "{cassé");
#ifndef _WIN32
    EXPECT_EQ(mode_de(garde + "-3"), 0600u);
#endif
    // nothing there: nothing to keep, free to write
    fs::remove(f);
    EXPECT_TRUE(garder_illisible(f, t));
    EXPECT_FALSE(fs::exists(garde + "-4"));
}

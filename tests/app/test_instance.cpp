#include "core/fichiers.h"
#include "platform/shared/instance.h"
#include "support/fakes.h"
#include "support/utilisateur.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace veltora;

TEST(Instance, LockFileNumbers) {
    EXPECT_EQ(lire_numero(" 123\n"), 123);
    EXPECT_FALSE(lire_numero("0"));
    EXPECT_FALSE(lire_numero("-5"));
    EXPECT_FALSE(lire_numero("abc"));
    EXPECT_FALSE(lire_numero(""));
    EXPECT_FALSE(lire_numero("99999999999999999999999"));
}

TEST(Instance, ALockHeldByALiveProcessBlocksAndAStaleOneDoesNot) {
    test::TempHome home;
    // A stale file naming a live process that is not us (pid 1) does not block: nobody holds it.
    std::ofstream(LOCK_PATH()) << "1";
    VerrouInstance a(LOCK_PATH());
    ASSERT_TRUE(a.prendre());
    EXPECT_EQ(lire_fichier(LOCK_PATH()).value(), std::to_string(mon_pid()));
    VerrouInstance b(LOCK_PATH());
    EXPECT_FALSE(b.prendre());
    EXPECT_EQ(b.instance_existante(), mon_pid());
    a.liberer();
    EXPECT_FALSE(existe(LOCK_PATH()));
    EXPECT_FALSE(b.instance_existante());
    EXPECT_TRUE(b.prendre());
}

TEST(Instance, TouchCreatesTheSignalFile) {
    test::TempHome home;
    toucher(SIGNAL_PATH());
    EXPECT_TRUE(existe(SIGNAL_PATH()));
    supprimer(SIGNAL_PATH());
    supprimer(SIGNAL_PATH());
    EXPECT_FALSE(existe(SIGNAL_PATH()));
}

#ifdef _WIN32
TEST(Instance, AnOddLockFileMakesRoomForAFreshOne) {
    GTEST_SKIP() << "FIFOs, POSIX modes and a second user (fork, setuid)";
}
TEST(Instance, ALockHeldByAnotherUsersLiveInstanceStillHandsOver) {
    GTEST_SKIP() << "FIFOs, POSIX modes and a second user (fork, setuid)";
}
TEST(Instance, TouchingTheSignalNeverWaitsOnAFifo) {
    GTEST_SKIP() << "FIFOs, POSIX modes and a second user (fork, setuid)";
}
#else
// A lock file that cannot be opened or locked is nobody's lock: the launch goes ahead with a
// fresh one, and that one really keeps a second launch out.
TEST(Instance, AnOddLockFileMakesRoomForAFreshOne) {
    namespace fs = std::filesystem;
    enum Sorte { DOSSIER_VIDE, DOSSIER_PLEIN, FIFO, LIEN, MODE_000, AUTRE_UTILISATEUR };
    for (Sorte sorte : {DOSSIER_VIDE, DOSSIER_PLEIN, FIFO, LIEN, MODE_000, AUTRE_UTILISATEUR}) {
        test::TempHome home;
        SCOPED_TRACE(sorte);
        const std::string verrou = LOCK_PATH();
        const std::string ailleurs = home.file("precieux.txt");
        std::ofstream(ailleurs) << "a garder";
        switch (sorte) {
        case DOSSIER_VIDE:
            fs::create_directory(verrou);
            break;
        case DOSSIER_PLEIN:
            fs::create_directory(verrou);
            std::ofstream(verrou + "/dedans") << "x";
            break;
        case FIFO:
            ASSERT_EQ(::mkfifo(verrou.c_str(), 0600), 0);
            break;
        case LIEN:
            fs::create_symlink(ailleurs, verrou);
            break; // never truncated through a link
        case MODE_000:
            std::ofstream(verrou) << "1";
            ::chmod(verrou.c_str(), 0);
            if (::geteuid() == 0) ::chown(verrou.c_str(), test::UTILISATEUR_ORDINAIRE, 0);
            break;
        case AUTRE_UTILISATEUR: // left by a run with sudo
            std::ofstream(verrou) << "1";
            ::chmod(verrou.c_str(), 0644);
            break;
        }
        EXPECT_TRUE(test::comme_utilisateur(home.path, [&] {
            VerrouInstance a(verrou);
            if (!a.prendre()) return false;
            struct stat st {};
            if (::lstat(verrou.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                (st.st_mode & 0777) != 0600)
                return false;
            if (lire_fichier(verrou) != std::to_string(mon_pid())) return false;
            VerrouInstance b(verrou);
            return !b.prendre() && b.instance_existante() == mon_pid();
        }));
        EXPECT_EQ(lire_fichier(ailleurs), "a garder");
        if (sorte == DOSSIER_PLEIN) {
            int ecartes = 0;
            for (auto& e : fs::directory_iterator(home.path))
                ecartes += e.path().filename().string().rfind(".veltora.lock.ecarte-", 0) == 0 &&
                           existe((e.path() / "dedans").string());
            EXPECT_EQ(ecartes, 1);
        }
    }
}

TEST(Instance, ALockHeldByAnotherUsersLiveInstanceStillHandsOver) {
    test::TempHome home;
    ::chmod(home.path.c_str(), 0777);
    VerrouInstance a(LOCK_PATH());
    ASSERT_TRUE(a.prendre());
    ::chmod(LOCK_PATH().c_str(), 0644); // readable by the other user, not writable
    EXPECT_TRUE(test::comme_utilisateur(home.path, [] {
        VerrouInstance b(LOCK_PATH());
        return !b.prendre();
    }));
    EXPECT_EQ(lire_fichier(LOCK_PATH()), std::to_string(mon_pid()));
}

TEST(Instance, TouchingTheSignalNeverWaitsOnAFifo) {
    test::TempHome home;
    ASSERT_EQ(::mkfifo(SIGNAL_PATH().c_str(), 0600), 0);
    toucher(SIGNAL_PATH()); // returns at once; the FIFO stays
    EXPECT_TRUE(std::filesystem::is_fifo(SIGNAL_PATH()));
}

TEST(Instance, WhereNoLockCanBeMadeTheNextPlaceHoldsIt) {
    test::TempHome home;
    // A lock path whose folder cannot be made stands for a read-only home, even for root.
    const std::string impossible = home.file("absent/.veltora.lock");
    const std::vector<std::string> replis{home.file("absent/aussi.lock"), home.file("repli.lock")};
    VerrouInstance a(impossible), b(impossible);
    a.replis(replis);
    b.replis(replis);
    ASSERT_TRUE(a.prendre());
    EXPECT_EQ(lire_fichier(home.file("repli.lock")).value_or(""), std::to_string(mon_pid()));
    EXPECT_FALSE(b.prendre()); // one copy, always
    a.liberer();
    EXPECT_FALSE(existe(home.file("repli.lock")));
    EXPECT_TRUE(b.prendre());
    b.liberer();

    // A file in the shared place that is not the user's own is never taken for a lock: the next
    // place serves. Root owns everything it makes, so the test hands it to another user.
    if (::geteuid() == 0) {
        std::ofstream(home.file("repli.lock")) << "1";
        ASSERT_EQ(::chown(home.file("repli.lock").c_str(), 65534, 65534), 0);
        VerrouInstance c(impossible);
        c.replis({home.file("repli.lock"), home.file("autre.lock")});
        EXPECT_TRUE(c.prendre());
        EXPECT_TRUE(existe(home.file("autre.lock")));
        c.liberer();
    }
}
#endif

#ifndef _WIN32
// Commands written while the program takes the file away: each word is read once, in order,
// and no file is ever read before its word is in it (an empty read would mean "show"). A round
// stays under the size past which a file counts as junk, however far behind the reader falls.
TEST(Instance, CommandsWrittenWhileTheFileIsTakenAreNeverLostNorReadEmpty) {
    test::TempHome home;
    const std::string signal = SIGNAL_PATH();
    constexpr int N = 600;
    for (int tour = 0; tour < 5; ++tour) {
        std::atomic<bool> fini{false};
        std::vector<std::string> lus;
        int vides = 0;
        std::thread lecteur([&] {
            auto relever = [&] {
                if (auto texte = relever_commandes(signal)) {
                    if (texte->empty()) ++vides;
                    std::istringstream lignes(*texte);
                    for (std::string l; std::getline(lignes, l);)
                        lus.push_back(l);
                }
            };
            while (!fini.load())
                relever();
            relever();
        });
        bool tous_ecrits = true;
        for (int i = 0; i < N; ++i)
            tous_ecrits = deposer_commande(signal, "w" + std::to_string(i)) && tous_ecrits;
        fini = true;
        lecteur.join();
        EXPECT_TRUE(tous_ecrits);
        EXPECT_EQ(vides, 0);
        ASSERT_EQ(lus.size(), std::size_t(N));
        for (int i = 0; i < N; ++i)
            ASSERT_EQ(lus[i], "w" + std::to_string(i));
    }
    // Nothing is left beside the signal file.
    for (const auto& e : std::filesystem::directory_iterator(home.path))
        EXPECT_EQ(e.path().filename().string().find(".veltora.show."), std::string::npos)
            << e.path();
}
#endif

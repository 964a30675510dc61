#include "core/fichiers.h"
#include "platform/instance.h"
#include "support/fakes.h"

#include <fstream>
#include <gtest/gtest.h>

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

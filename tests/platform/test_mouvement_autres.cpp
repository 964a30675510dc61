/*
 * Checks that `reduire_animations` answers false without probing anything, even when `defaults`
 * would print 1.
 */
#include "platform/shared/mouvement.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace veltora;

TEST(Mouvement, ElsewhereMotionIsNeverReduced) {
    test::RecordingProcesses p;
    p.answers["defaults"] = {true, 0, "1\n"};
    EXPECT_FALSE(reduire_animations(p));
    EXPECT_TRUE(p.probed.empty());
}

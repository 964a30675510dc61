/*
 * Checks how the macOS reduced-motion preference is read from the `defaults` command. A recorder
 * supplies the result and keeps the command line, so no real preference is touched.
 */
#include "platform/shared/mouvement.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace veltora;

TEST(Mouvement, MacPreferenceIsOnExactlyWhenDefaultsPrintsOne) {
    struct Cas {
        ProbeResult r;
        bool attendu;
    };
    // Spaces and line ends around the 1 are ignored, but 10 is refused: the whole trimmed output
    // counts, not its first character.
    const Cas cas[] = {
        {{true, 0, "1\n"}, true},    {{true, 0, "  1  \r\n"}, true}, {{true, 0, "0\n"}, false},
        {{true, 0, "10\n"}, false},  {{true, 0, ""}, false},         {{true, 1, ""}, false},
        {{false, -1, "1\n"}, false}, // timed out or failed to start
    };
    for (const auto& c : cas) {
        test::RecordingProcesses p;
        p.answers["defaults"] = c.r;
        EXPECT_EQ(reduction_selon_defaults(p), c.attendu) << c.r.output;
        ASSERT_EQ(p.probed.size(), 1u);
        EXPECT_EQ(p.probed[0],
                  (std::vector<std::string>{"defaults", "read", "com.apple.universalaccess",
                                            "reduceMotion"}));
    }
    // With no answer registered the recorder returns a default result, which must read as motion
    // allowed.
    test::RecordingProcesses absent; // no such command
    EXPECT_FALSE(reduction_selon_defaults(absent));
}

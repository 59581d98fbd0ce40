// The pace check and the shift that the runs played at a person's pace rely on.
#include "tests/e2e/game_run.h"

namespace {

using namespace e2e;

TEST(ScriptPaceTest, InputsCloserThanThePaceFromTheGivenFrameOnAreFound)
{
    const struct {
        const char* script;
        int from;
        const char* fault; // "" when the pace holds
    } cases[] = {
        {"tick 16\n100 key 0x20 down\n113 key 0x20 up\n126 move 5 0\n", 0, ""},
        {"tick 16\n100 key 0x20 down\n112 key 0x20 up\n", 0,
         "\"112 key 0x20 up\", 12 frames after \"100 key 0x20 down\""},
        // Before `from` anything goes; the first input from it on counts from the one before.
        {"50 move 1 1\n51 move 1 1\n60 mouse 0 down\n", 61, ""},
        {"50 move 1 1\n51 move 1 1\n60 mouse 0 down\n", 60,
         "\"60 mouse 0 down\", 9 frames after \"51 move 1 1\""},
        // Two inputs in one frame are too close; a close and comments are not inputs.
        {"200 key 0x39 down\n200 key 0x1E down\n", 0,
         "\"200 key 0x1E down\", 0 frames after \"200 key 0x39 down\""},
        {"# 200 key 0x20 down\n200 mouse 0 down\n205 close\n213 mouse 0 up\n", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaceFault(c.script, c.from), c.fault) << c.script;
}

TEST(ScriptPaceTest, ShiftMovesEveryLineFromTheGivenFrameOnAndKeepsTheRest)
{
    const std::string script = "tick 16\n# 700 a comment\n690 move 3 -4\n700 key 0x20 down\n"
                               "713 mouse 1 up\n900 close\n";
    EXPECT_EQ(ShiftedFrom(script, 700, 8), "tick 16\n# 700 a comment\n690 move 3 -4\n"
                                           "708 key 0x20 down\n721 mouse 1 up\n908 close\n");
}

} // namespace

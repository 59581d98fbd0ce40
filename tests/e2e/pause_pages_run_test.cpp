// The real game, run headless on the generated world and driven only by scripted input: into
// sector 1 room 0 through the front end, then Escape opens the pause menu with the map of the
// sector, the Controls button opens the controls page, the Jump button takes J, Escape leaves,
// J jumps and Space no longer does; the map again, and Escape leaves the game running.
#include "tests/e2e/game_run.h"

#include <algorithm>

namespace {

using namespace e2e;

constexpr int kBand = 96;

// The front end as its own run test drives it (Profile 1, then Adventure Mode); the cursor
// ends at (900, 50). Then the pages, at these frames.
const std::string kScript = kIntoTheAdventure +
    // The pause menu, the map in its right panel.
    "560 key 1 down\n"
    "562 key 1 up\n"
    // Controls (menu plane 160-320 x 184-248).
    "575 move -660 166\n"
    "580 mouse 0 down\n"
    "583 mouse 0 up\n"
    // The Jump button (638-880 x 256-288), answered with J.
    "590 move 460 56\n"
    "600 mouse 0 down\n"
    "603 mouse 0 up\n"
    "603 key 36 down\n"
    "606 key 36 up\n"
    // Back to the room; J jumps, later Space does nothing.
    "620 key 1 down\n"
    "622 key 1 up\n"
    "640 key 36 down\n"
    "660 key 36 up\n"
    "770 key 57 down\n"
    "790 key 57 up\n"
    // The map again, then leave the menu.
    "840 key 1 down\n"
    "842 key 1 up\n"
    "860 key 1 down\n"
    "862 key 1 up\n"
    "880 close\n";

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHeroMark = 0xFFFFE040; // the map sheet's frame of the hero's cell
constexpr uint32_t kLegs = 0xFF1F4F8A;     // the hero's legs in every pose

// The lowest row of the hero's legs in the left part of the room, -1 when none shows.
int LegsBottom(const Image& frame)
{
    for (int y = 767; y >= kBand; --y)
        if (CountNear(frame, 0, y, 300, y + 1, kLegs) > 0)
            return y;
    return -1;
}

// The map cell (row, column) on the screen.
int CellPixels(const Image& frame, int row, int column, uint32_t colour)
{
    const int x = 380 + 48 * column, y = 192 + 48 * row;
    return CountNear(frame, x, y, x + 48, y + 48, colour);
}

class PausePagesRunTest : public GameRunTest {};

TEST_F(PausePagesRunTest, RebindJumpOnTheControlsPageThenJumpWithTheNewKey)
{
    ASSERT_EQ(Run(kScript, "555,570,595,610,635,641-699,765,770-829,850,870"), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), 870u);

    // The room before the pause: the hero stands at the left door, no map drawn.
    const Image room = Frame(555);
    const int standing = LegsBottom(room);
    ASSERT_GT(standing, 600);
    EXPECT_EQ(CellPixels(room, 0, 0, kHeroMark), 0);

    // The map in the pause menu's right panel: room 0's first cell holds the hero's mark,
    // the play time over the picture, the cells of rooms not yet seen under fog.
    const Image map = Frame(570);
    EXPECT_GT(CellPixels(map, 0, 0, kHeroMark), 100) << "the hero's cell";
    EXPECT_EQ(CellPixels(map, 0, 2, kHeroMark), 0) << "room 1, not seen";
    // The text's thin strokes are mostly edge pixels, a little off white.
    EXPECT_GT(CountWithin(map, 500, 160, 780, 195, kWhite, 32), 40) << "Game Time";

    // The controls page over the panel: Jump shows Space, then J once it is answered.
    const Image before = Frame(595);
    EXPECT_GT(CountNear(before, 638, 256 + kBand, 880, 288 + kBand, kWhite), 40) << "Space";
    EXPECT_EQ(CellPixels(before, 0, 0, kHeroMark), 0) << "the map made way";
    const Image after = Frame(610);
    EXPECT_GT(CountNear(after, 638, 256 + kBand, 660, 288 + kBand, kWhite), 5) << "J";
    EXPECT_EQ(CountNear(after, 670, 256 + kBand, 880, 288 + kBand, kWhite), 0)
        << "no longer Space";

    // Back in the room J lifts the hero off the floor and Space does not.
    EXPECT_EQ(LegsBottom(Frame(635)), standing) << "the pages are closed, he stands";
    int highest = standing;
    for (size_t n = 641; n < 700; ++n)
        highest = std::min(highest, LegsBottom(Frame(n)));
    EXPECT_LT(highest, standing - 100) << "J jumps";
    EXPECT_EQ(LegsBottom(Frame(765)), standing) << "landed";
    int spaceHighest = standing;
    for (size_t n = 770; n < 830; ++n)
        spaceHighest = std::min(spaceHighest, LegsBottom(Frame(n)));
    EXPECT_EQ(spaceHighest, standing) << "Space no longer jumps";

    // The map again with the hero's room, and Escape leaves the menu.
    EXPECT_GT(CellPixels(Frame(850), 0, 0, kHeroMark), 100);
    EXPECT_EQ(CellPixels(Frame(870), 0, 0, kHeroMark), 0);
    EXPECT_EQ(LegsBottom(Frame(870)), standing);
}

} // namespace

// The real game, run headless on the generated world and driven only by scripted mouse input:
// from the splash through the front end's main menu, where the thrown hand chooses Profile 1,
// into the profile room, where it chooses Adventure Mode, and on into sector 1 room 0.
#include "tests/e2e/game_run.h"

namespace {

using namespace e2e;

constexpr int kBand = 96; // the status band above the room

// The script: the cursor to the top-left corner, then onto the Profile 1 button (room 0's
// button 0 covers 96-352 x 128-224) and a left click, which throws the hand at it. The hero
// walks through door 1 into profile room 1 and stops in its middle; the cursor moves onto
// the Adventure Mode button (192-448 x 192-256) and clicks; the hero walks right through door
// 2 into the adventure. At the end the cursor goes up out of the way.
const std::string kScript = kIntoTheAdventure +
    "600 close\n";

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF00FF00;

// Pixels of a label's colour inside its rectangle (menu plane, below the status band).
int LabelPixels(const Image& frame, int left, int top, int right, int bottom, uint32_t colour)
{
    return CountNear(frame, left, top + kBand, right, bottom + kBand, colour);
}

class FrontEndRunTest : public GameRunTest {};

TEST_F(FrontEndRunTest, ProfileOneThenAdventureModeLeadIntoTheFirstRoom)
{
    ASSERT_EQ(Run(kScript, "48,378,590"), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), 590u);

    // The main menu, the cursor on Profile 1: its label in its hover colour, the others white,
    // each profile's line under it in its colour, the exit bottom left.
    const Image menu = Frame(48);
    EXPECT_GT(LabelPixels(menu, 96, 128, 352, 224, 0xFF8888FF), 100) << "Profile 1, hovered";
    EXPECT_GT(LabelPixels(menu, 384, 128, 640, 224, kWhite), 100) << "Profile 2";
    EXPECT_GT(LabelPixels(menu, 672, 128, 928, 224, kWhite), 100) << "Profile 3";
    EXPECT_GT(LabelPixels(menu, 96, 224, 352, 259, 0xFF8888FF), 100) << "profile 1 line";
    EXPECT_GT(LabelPixels(menu, 384, 224, 640, 259, 0xFFFF44FF), 100) << "profile 2 line";
    EXPECT_GT(LabelPixels(menu, 672, 224, 928, 259, 0xFF00CC00), 100) << "profile 3 line";
    EXPECT_GT(LabelPixels(menu, 32, 512, 128, 544, kGreen), 50) << "<EXIT";
    EXPECT_EQ(LabelPixels(menu, 96, 259, 928, 500, kWhite), 0) << "no text between the rows";
    EXPECT_EQ(LabelPixels(menu, 32, 352, 288, 384, kGreen), 0) << "no profile-room label here";

    // Profile room 1, the hero standing in its middle: the four choices.
    const Image profile = Frame(378);
    EXPECT_GT(LabelPixels(profile, 192, 128, 448, 224, kWhite), 100) << "Adventure Mode, hovered";
    EXPECT_GT(LabelPixels(profile, 32, 352, 288, 384, kGreen), 50) << "<Delete Profile";
    EXPECT_GT(LabelPixels(profile, 32, 512, 288, 544, kGreen), 50) << "<Main Menu";
    EXPECT_EQ(LabelPixels(profile, 96, 224, 352, 259, 0xFF8888FF), 0) << "the main menu is gone";

    // Sector 1 room 0: the welcome picture where the room puts it, its first text, and the
    // hero come in through door 1 on the left.
    const Image room = Frame(590);
    const Image welcome = Art("welcome.png");
    ASSERT_EQ(welcome.width, 512);
    EXPECT_EQ(Differences(room, 320 - 256, 288 - 192 + kBand, welcome, 0, 0, 512, 192), 0)
        << "welcome picture";
    EXPECT_EQ(LabelPixels(room, 96, 128, 352, 224, 0xFF8888FF), 0) << "no front-end label";
    EXPECT_GT(CountNear(room, 108, 416 + kBand, 416, 470 + kBand, 0xFF000000), 100)
        << "the first room text";
    // The hero's legs (their colour is the same in every pose) in the column of the door he
    // came through, and nowhere in the middle of the room.
    constexpr uint32_t kLegs = 0xFF1F4F8A;
    EXPECT_GT(CountNear(room, 23, 608, 87, 736, kLegs), 200) << "the hero at the left door";
    EXPECT_EQ(CountNear(room, 400, 500, 700, 736, kLegs), 0) << "not in the middle";
}

} // namespace

// The real game, run headless on the generated world and driven only by scripted mouse input:
// from the splash through the front end's main menu, where the thrown hand chooses Profile 1,
// into the profile room, where it chooses Adventure Mode, and on into sector 1 room 0; and a
// saved profile deleted through the delete room, then "<EXIT" walked out of.
#include "tests/e2e/game_run.h"

#include <filesystem>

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
    EXPECT_GT(LabelPixels(menu, 96, 128, 352, 224, 0xFF8888FF), 50) << "Profile 1, hovered";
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
    EXPECT_GT(CountNear(room, 108, 416 + kBand, 416, 470 + kBand, 0xFF000000), 20)
        << "the first room text";
    // The hero's legs (their colour is the same in every pose) in the column of the door he
    // came through, and nowhere in the middle of the room.
    constexpr uint32_t kLegs = 0xFF1F4F8A;
    EXPECT_GT(CountNear(room, 23, 608, 87, 736, kLegs), 200) << "the hero at the left door";
    EXPECT_EQ(CountNear(room, 400, 500, 700, 736, kLegs), 0) << "not in the middle";
}

// Pixels where profile line 1 (x 96-352 in its colour) and profile line 2 (x 384-640 in
// its own) differ in shape: one has text there and the other not.
int LineShapeDifference(const Image& f)
{
    int n = 0;
    for (int y = 224 + kBand; y < 259 + kBand; ++y)
        for (int x = 0; x < 256; ++x)
            n += Near(f.At(96 + x, y), 0xFF8888FF) != Near(f.At(384 + x, y), 0xFFFF44FF);
    return n;
}

// Profile 1 holds a game saved in sector 3 room 4. The thrown hand chooses Profile 1, then in
// its room "<Delete Profile" (64-256 x 352-384): the hero walks into the delete room, where
// "<Delete Profile and Return to Main Menu" (32-288 x 480-544) is chosen; he walks back into
// the main menu from about frame 850 and stops by frame 980; then "<EXIT" (32-128 x
// 512-544), through whose door he leaves the game. The close comes only if he does not.
// Frames are judged before the cursor moves onto a label, which would change its colour.
TEST_F(FrontEndRunTest, ADeletedProfileShowsANewGameAndExitEndsTheGame)
{
    SavedGame save;
    save.sector = 3;
    save.room = 4;
    WriteSave(save);
    const std::string script = "tick 16\n"
                               "45 move -3000 -3000\n"
                               "46 move 224 176\n"
                               "50 mouse 0 down\n"
                               "53 mouse 0 up\n"
                               "380 move -64 192\n"
                               "385 mouse 0 down\n"
                               "388 mouse 0 up\n"
                               "565 move 0 144\n"
                               "570 mouse 0 down\n"
                               "573 mouse 0 up\n"
                               "990 move -80 16\n"
                               "995 mouse 0 down\n"
                               "998 mouse 0 up\n"
                               "1400 close\n";
    ASSERT_EQ(Run(script), 0) << stderrText;
    ExpectNoSanitizerReport();
    const size_t frames = FrameCount();
    EXPECT_LT(frames, 1300u) << "the exit ended the game, not the close";
    ASSERT_GT(frames, 1000u);

    // Profile 1's line tells its save, unlike profile 2's new game.
    const Image before = Frame(48);
    EXPECT_GT(LineShapeDifference(before), 200);

    const Image confirm = Frame(560);
    EXPECT_GT(LabelPixels(confirm, 96, 96, 736, 448, kWhite), 100)
        << "\"Deletion Can Not Be Undone!!!!\"";
    EXPECT_GT(LabelPixels(confirm, 32, 480, 288, 544, kGreen), 100)
        << "\"<Delete Profile and Return to Main Menu\"";

    // Back in the main menu: the save is gone and its line reads as a new game's.
    const Image after = Frame(985);
    EXPECT_GT(LabelPixels(after, 32, 512, 128, 544, kGreen), 50) << "<EXIT";
    EXPECT_LT(LineShapeDifference(after), 60) << "the glyphs' edges differ a little by colour";
    EXPECT_EQ(Differences(after, 384, 224 + kBand, before, 384, 224 + kBand, 256, 35), 0)
        << "profile 2's line as it was";
    EXPECT_FALSE(std::filesystem::exists(game / "profile1.kzs"));
}

} // namespace

// The real game, run headless on the generated world and driven only by the scripted input of
// adventure_run.script (its comments say which frame does what): from the front end into
// sector 1 room 0, a save at the station, past the walker and the low wall, the hand thrown
// into the floor hatch, room 3's key beyond the pit, a fall into the pit, the death page, the
// respawn at the station, a second save there after some play, and the pause page's way out
// of the game.
#include "tests/e2e/game_run.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Frames of the run, each a step of the script.
constexpr size_t kAdventureMode = 388;    // "Adventure Mode" clicked: the play clock can start
constexpr size_t kRestorePage = 718;      // the station's page, the cursor on "Save and Continue"
constexpr size_t kFirstSave = 723;        // "Save and Continue" released
constexpr size_t kBeforeWalker = 850;     // five health units
constexpr size_t kAfterWalker = 910;      // four
constexpr size_t kOverHatch = 1280;       // standing on the closed hatch
constexpr size_t kInRoom3 = 1370;         // on the platform under room 3's ceiling hatch
constexpr size_t kBeforeKey = 1710;       // left of the pit, no key yet
constexpr size_t kWithKey = 1810;         // key 1 in the status band
constexpr size_t kDeathPage = 2125;       // "Continue" under the cursor
constexpr size_t kContinue = 2133;        // "Continue" released: back in play
constexpr size_t kRespawned = 2210;       // back at the station
constexpr size_t kSecondPage = 2665;      // back in the station, "Save and Continue" hovered
constexpr size_t kSecondSave = 2673;      // "Save and Continue" released
constexpr size_t kPausePage = 2822;       // "Quit the Game" under the cursor
constexpr size_t kConfirmPage = 2845;     // "Yes." under the cursor
constexpr size_t kClose = 3110;           // the close the game must not need
constexpr uint32_t kFrameMs = 16;         // the script's clock

constexpr uint32_t kHeroBlue = 0xFF3490F0;
constexpr uint32_t kKeyColour = 0xFFA0FF40;
constexpr uint32_t kBandLabel = 0xFFB0C0E0;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHover = 0xFFBBBBBB;

// The hero's body pixels in the block (screen coordinates).
int Hero(const Image& f, int x0, int y0, int x1, int y1)
{
    return CountWithin(f, x0, y0, x1, y1, kHeroBlue, 40);
}

class AdventureRunTest : public GameRunTest {
protected:
    // A page's 160 x 64 button at (x, y) on the screen: its edges drawn from the button art,
    // its text in white or, under the cursor, in the hover grey.
    void ExpectButton(const Image& f, int x, int y, bool hovered)
    {
        const Image button = Art("menubutton.png");
        EXPECT_EQ(Differences(f, x, y, button, 0, 0, 2, 64), 0) << "left edge at " << x << "," << y;
        EXPECT_EQ(Differences(f, x + 158, y, button, 158, 0, 2, 64), 0) << "right edge";
        const int white = CountWithin(f, x + 6, y, x + 154, y + 64, kWhite, 24);
        const int grey = CountWithin(f, x + 6, y, x + 154, y + 64, kHover, 24);
        if (hovered) {
            EXPECT_EQ(white, 0) << "text in the hover colour";
            EXPECT_GT(grey, 10);
        } else {
            EXPECT_GT(white, 10) << "text in white";
        }
    }
};

TEST_F(AdventureRunTest, SaveKeyDeathRespawnAndQuit)
{
    const std::string script = ReadAll(ADVENTURE_SCRIPT);
    ASSERT_FALSE(script.empty()) << ADVENTURE_SCRIPT;
    FrameList frames;
    for (size_t n : {kRestorePage, kBeforeWalker, kAfterWalker, kOverHatch, kInRoom3, kBeforeKey,
                     kWithKey, kDeathPage, kRespawned, kSecondPage, kPausePage, kConfirmPage})
        frames.Add(n);
    ASSERT_EQ(Run(script, frames.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kConfirmPage);
    EXPECT_LT(FrameCount(), kClose - 100) << "the game ended on \"Yes.\", not on the close";

    // The restore-point page over room 0, the hero held in the station; its three buttons.
    {
        SCOPED_TRACE("restore-point page");
        const Image f = Frame(kRestorePage);
        ExpectButton(f, 256, 448, true);
        ExpectButton(f, 432, 448, false);
        ExpectButton(f, 608, 448, false);
        EXPECT_GT(CountWithin(f, 256, 340, 768, 440, kWhite, 24), 200) << "the page's question";
        EXPECT_GT(Hero(f, 568, 620, 648, 740), 200) << "the hero in the station";
        for (int k = 0; k < 5; ++k)
            EXPECT_GT(HealthUnit(f, k), 500) << "unit " << k;
    }

    // The second "Save and Continue" wrote profile 1 as the first did: the new game's profile
    // saved in sector 1 room 0 at the station (no door), no key (the death dropped the one taken
    // since the first save), nothing opened for good, the default bindings and options.
    const std::string saved = ReadAll(game / "profile1.kzs");
    ASSERT_EQ(saved.size(), 583u);
    std::string expected;
    Put(expected, 4, 4);               // version
    expected.append(13, '\0');         // keys, bosses, rewards, upgrades, credits
    Put(expected, 1, 2);               // saved sector
    Put(expected, 0, 2);               // saved room
    Put(expected, -1, 2);              // saved door: the station's own spot
    expected += saved.substr(23, 4);   // play time, checked below
    Put(expected, 0, 4);               // doors opened for good
    Put(expected, 1, 2);               // arm slots
    const int32_t defaults[18] = {0x20, 0x1E, 0x11, 0x1F, 0x39, 0x01, 256, 257, 0xCD,
                                  0xCB, 0xC8, 0xD0, 0x52, 256, 257, 0x1C, 0x01, 256};
    for (int set = 0; set < 2; ++set)
        for (int32_t code : defaults)
            Put(expected, code, 4);
    for (int s = 1; s <= 4; ++s) {
        std::string row =
            VisitedRow(game / "GameData" / ("Sector" + std::to_string(s)) / "Map.txt");
        ASSERT_EQ(row.size(), 100u) << "sector " << s;
        if (s == 1)
            row[0] = '2'; // where the hero is: room 0's left screen
        expected += row;
    }
    expected += std::string("\x03\x05\x05\x00\x00\x00", 6); // sensitivity, volumes, mutes, engine
    ASSERT_EQ(expected.size(), 583u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(saved[i])),
                  static_cast<int>(static_cast<unsigned char>(expected[i])))
            << "byte " << i;
    // Its play time: what the first save held (the play from the front end to it; the death
    // dropped everything after it) and the play since "Continue", which the clock counts again.
    uint32_t playTime = 0;
    std::memcpy(&playTime, saved.data() + 23, 4);
    const uint32_t sinceContinue = (kSecondSave - kContinue) * kFrameMs;
    const uint32_t firstSaveAtMost = (kFirstSave - kAdventureMode) * kFrameMs;
    EXPECT_GE(playTime, sinceContinue - kFrameMs) << "the play after the death is counted";
    EXPECT_LE(playTime, sinceContinue + firstSaveAtMost) << "seconds of play, not the clock";

    // The walker's touch costs the fifth unit.
    EXPECT_GT(HealthUnit(Frame(kBeforeWalker), 4), 500);
    EXPECT_EQ(HealthUnit(Frame(kAfterWalker), 4), 0);

    // Over the wall and on the hatch; then through it, in room 3 under its ceiling hatch.
    {
        const Image f = Frame(kOverHatch);
        EXPECT_GT(Hero(f, 760, 620, 900, 740), 200) << "on the hatch";
    }
    {
        const Image f = Frame(kInRoom3);
        EXPECT_GT(Hero(f, 0, 96, 1024, 768), 200);
        EXPECT_EQ(HealthUnit(f, 4), 0) << "the lost point stays lost";
    }

    // Beyond the pit: key 1 in the status band. The health row keeps its word over its
    // squares, with and without the key.
    EXPECT_LT(CountWithin(Frame(kBeforeKey), 724, 0, 1024, 96, kKeyColour, 20), 5);
    EXPECT_GT(CountWithin(Frame(kWithKey), 724, 0, 1024, 96, kKeyColour, 20), 20);
    for (size_t n : {kBeforeKey, kWithKey})
        EXPECT_GT(CountWithin(Frame(n), 0, 0, 100, 48, kBandLabel, 24), 100)
            << "\"HEALTH\", frame " << n;

    // The fall into the pit: the death page, "Continue" under the cursor.
    {
        SCOPED_TRACE("death page");
        const Image f = Frame(kDeathPage);
        ExpectButton(f, 256, 448, true);
        EXPECT_GT(CountWithin(f, 256, 340, 768, 440, kWhite, 24), 100) << "the page's text";
    }

    // Back at the station of room 0 with full health, and without the key taken since the save;
    // the station walks him out on its right.
    {
        EXPECT_GT(Hero(Frame(kDeathPage), 480, 620, 540, 740), 200) << "at the station";
        const Image f = Frame(kRespawned);
        EXPECT_GT(Hero(f, 440, 620, 540, 740), 200) << "beside the station";
        for (int k = 0; k < 5; ++k)
            EXPECT_GT(HealthUnit(f, k), 500) << "unit " << k;
        EXPECT_LT(CountWithin(f, 724, 0, 1024, 96, kKeyColour, 20), 5);
    }

    // Back into the station after some play: its page again, "Save and Continue" hovered.
    {
        SCOPED_TRACE("second restore-point page");
        const Image f = Frame(kSecondPage);
        ExpectButton(f, 256, 448, true);
        EXPECT_GT(Hero(f, 470, 620, 560, 740), 200) << "the hero in the station";
    }

    // Escape: the pause page, "Quit the Game" hovered; then the confirm page, "Yes." hovered.
    {
        SCOPED_TRACE("pause page");
        const Image f = Frame(kPausePage);
        ExpectButton(f, 160, 200, false);
        ExpectButton(f, 160, 520, true);
    }
    {
        SCOPED_TRACE("confirm page");
        const Image f = Frame(kConfirmPage);
        ExpectButton(f, 446, 488, true);
        ExpectButton(f, 638, 488, false);
        EXPECT_GT(CountWithin(f, 446, 416, 798, 488, kWhite, 24), 100) << "the question";
    }
}

} // namespace

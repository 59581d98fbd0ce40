// CProfile: the new-game reset, the map rows and their files, the rows each sector sees,
// the play clock and its text.
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <cstring>
#include <string>

namespace {

// The two rows of a map file: `visited` cells then `layout` cells, 100 each.
std::string MapRows(char visited, char layout)
{
    // For example, MapRows('1', '3') is 100 '1' cells and then 100 '3' cells, the same 200
    // characters that Visited(3) + Layout(3) read back after a load.
    return std::string(100, visited) + std::string(100, layout);
}

class ProfileTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Sector s gets visited cells of '1' and layout cells of the digit s, so a row read from
        // the wrong sector shows up as a wrong digit.
        for (int s = 1; s <= 4; ++s)
            WriteMap(s, MapRows('1', static_cast<char>('0' + s)));
        profile = CProfile::Instance();
        // Reset runs after the map files are written, because ResetGivesANewGame expects the rows
        // it loads to equal these files.
        profile->Reset(false);
    }

    void WriteMap(int s, const std::string& text)
    {
        WriteFile("GameData/Sector" + std::to_string(s) + "/Map.txt", text);
    }

    // The rows are fixed arrays of 100 cells with no terminator, so they are copied with an
    // explicit length; sector s is row s - 1.
    std::string Visited(int s) const { return std::string(profile->visited[s - 1], 100); }
    std::string Layout(int s) const { return std::string(profile->layout[s - 1], 100); }

    CWorld& World() { return *app->world; }

    CProfile* profile = nullptr;
};

TEST_F(ProfileTest, ResetGivesANewGame)
{
    // The hero image must exist for the last check, which expects the hero's body texture to be
    // set after the reset.
    test::WritePng("art assests/HeroSprite.png", 512, 128, [](int, int) { return 0xFF00FF00u; });
    profile->savedSector = 3;
    profile->savedRoom = 9;
    profile->savedDoor = -1;
    // Every field is moved off its new-game value first, so each check after Reset proves that the
    // field was actually written.
    profile->readMeBeaten = profile->videoBossBeaten = profile->fireSuit = 1;
    profile->healthUpgrades = 0x0F;
    profile->mouseSensitivity = 9;
    profile->musicVolume = profile->effectsVolume = 10;
    profile->soundEngine = profile->musicMuted = profile->crashSeen = 1;
    profile->armSlots = 3;
    profile->keys[2] = 1;
    profile->openedDoors.push_back({1, 2, 3});
    profile->playTime = profile->clockStart = 1234;
    profile->bindings[0][4] = profile->bindings[1][4] = 99;
    // The input's own sensitivity is changed too, so the check below proves Reset pushes
    // sensitivity 3 back into the input.
    app->input->SetMouseSensitivity(9);
    World().hero.health = 1;
    World().hero.arm.usableSlots = 3;

    profile->Reset(false);

    EXPECT_EQ(profile->savedSector, 1);
    EXPECT_EQ(profile->savedRoom, 0);
    EXPECT_EQ(profile->savedDoor, 1);
    EXPECT_EQ(profile->readMeBeaten + profile->videoBossBeaten + profile->fireSuit, 0);
    EXPECT_EQ(profile->healthUpgrades, 0);
    EXPECT_EQ(profile->mouseSensitivity, 3);
    EXPECT_EQ(profile->musicVolume, 5);
    EXPECT_EQ(profile->effectsVolume, 5);
    EXPECT_EQ(profile->soundEngine + profile->musicMuted + profile->crashSeen, 0);
    EXPECT_EQ(profile->armSlots, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(profile->keys), 4), std::string(4, '\0'));
    EXPECT_TRUE(profile->openedDoors.empty());
    EXPECT_EQ(profile->playTime, 0u);
    EXPECT_EQ(profile->clockStart, 0u) << "the play clock is stopped";

    // SetDefaultBindings overwrites the input's table, so it runs only after Reset and gives a
    // reference to compare both profile sets against.
    app->input->SetDefaultBindings();
    for (int set = 0; set < 2; ++set)
        EXPECT_EQ(std::memcmp(profile->bindings[set], app->input->GetBindings(),
                              sizeof(profile->bindings[set])),
                  0)
            << "set " << set;
    // Profile sensitivity 3 gives an input cursor speed of exactly 1.0.
    EXPECT_FLOAT_EQ(app->input->sensitivity, 1.0f) << "the cursor speed of sensitivity 3";

    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(Visited(s) + Layout(s), MapRows('1', static_cast<char>('0' + s))) << s;

    CHero& hero = World().hero;
    EXPECT_EQ(hero.GetHealth(), 5);
    EXPECT_EQ(hero.GetMaxHealth(), 5);
    EXPECT_EQ(hero.arm.usableSlots, 1);
    EXPECT_NE(hero.body.texture, nullptr) << "the hero wears the plain image";
}

TEST_F(ProfileTest, MapFilesReadTheSameInAnyLineLayout)
{
    // The layout cells ':' and '>' are not decimal digits, so the reader must keep any non-blank
    // character exactly as it reads it.
    const std::string rows = std::string(10, '0') + std::string(90, '1') +
                             std::string(50, ':') + std::string(50, '>');
    std::string lines;
    // Twenty lines of 10 cells each, with CRLF endings.
    for (size_t i = 0; i < rows.size(); i += 10)
        lines += rows.substr(i, 10) + "\r\n";
    std::string spaced;
    // Each cell is followed by a space and a tab, so blanks must be skipped wherever they appear.
    for (char c : rows)
        spaced += std::string(1, c) + " \t";

    struct Case {
        const char* name;
        std::string text;
    } const cases[] = {
        {"one line", rows},
        {"twenty lines", lines},
        {"white space between every cell", spaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMap(2, c.text);
        profile->LoadSectorMap(2);
        EXPECT_EQ(Visited(2) + Layout(2), rows);
    }
}

TEST_F(ProfileTest, ShortOrMissingMapFilesKeepWhatTheyDoNotReach)
{
    // The file holds 104 cells: a full visited row and then only 4 layout cells.
    WriteMap(3, std::string(100, '1') + "5555");
    profile->LoadSectorMap(3);
    EXPECT_EQ(Visited(3), std::string(100, '1'));
    EXPECT_EQ(Layout(3), "5555" + std::string(96, '3')) << "cells past the end keep their value";

    // With no file, the visited row is zeroed but the layout row is left untouched, so the two
    // rows handle a missing file differently.
    Remove("GameData/Sector3/Map.txt");
    profile->LoadSectorMap(3);
    EXPECT_EQ(Visited(3), std::string(100, '\0'));
    EXPECT_EQ(Layout(3), "5555" + std::string(96, '3')) << "the layout row is left as it was";
}

TEST_F(ProfileTest, EachSectorSeesItsOwnRows)
{
    struct Case {
        uint16_t sector;
        uint16_t savedSector;
        int row; // -1: none
    } const cases[] = {
        {1, 1, 0}, {4, 1, 3}, {7, 2, 1}, {7, 4, 3},
        {7, 0, -1}, {7, 9, -1}, // a saved sector from a damaged save file has no row
        {8, 1, -1}, {5, 1, -1}, {0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sector) + " saved " + std::to_string(c.savedSector));
        World().currentSector = c.sector;
        profile->savedSector = c.savedSector;
        // Pointers are compared, so the getters must return the profile's own arrays rather than
        // copies.
        EXPECT_EQ(profile->GetSectorVisited(&World()),
                  c.row < 0 ? nullptr : profile->visited[c.row]);
        EXPECT_EQ(profile->GetSectorLayout(&World()),
                  c.row < 0 ? nullptr : profile->layout[c.row]);
    }
}

TEST(PlayTimeText, HoursApostropheMinutesQuoteSeconds)
{
    struct Case {
        uint32_t ms;
        const char* text;
    } const cases[] = {
        {0, "0'00\"00"},
        {59999, "0'00\"59"},
        {3725000, "1'02\"05"},
        {36000000, "10'00\"00"},
        {0xFFFFFFFFu, "1193'02\"47"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayTimeText(c.ms), c.text) << c.ms;
}

TEST_F(ProfileTest, PlayClockCountsOnlyInTheAdventure)
{
    // With a virtual clock at tick 0, every later time difference is exact.
    plat::testing::UseVirtualClock(0);
    World().currentSector = 1;
    EXPECT_EQ(profile->UpdatePlayTime(), 0u) << "a stopped clock counts nothing";

    // Starting the clock a second time while it runs keeps the first start tick.
    profile->StartPlayClock();
    const uint32_t start = profile->clockStart;
    plat::testing::AdvanceTicks(500);
    profile->StartPlayClock();
    EXPECT_EQ(profile->clockStart, start) << "a running clock is not restarted";

    plat::testing::AdvanceTicks(1500);
    // 500 + 1500 ms have passed since the start, so 2000 ms shows as 2 s, and the running span is
    // counted without being banked first.
    EXPECT_EQ(profile->FormatPlayTime(), "0'00\"02");

    // In sectors 7 and 8 each extra minute is left out: the total stays at 2000 ms and clockStart
    // is not moved.
    for (uint16_t sector : {uint16_t(7), uint16_t(8)}) {
        World().currentSector = sector;
        const uint32_t clock = profile->clockStart;
        plat::testing::AdvanceTicks(60000);
        EXPECT_EQ(profile->UpdatePlayTime(), 2000u) << "sector " << sector;
        EXPECT_EQ(profile->clockStart, clock) << "sector " << sector;
    }
}

} // namespace

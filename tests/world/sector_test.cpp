// Sectors: the names of the data files, loading a sector, keeping the hero's room and its
// neighbours loaded as he moves, unloading, and the enemy query of a room.
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/world/file_names.h"
#include "game/world/room.h"
#include "game/world/sector.h"
#include "tests/world/room_test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FileNamesTest, SectorAndRoomFilesAreNamedByTheirNumbers)
{
    const struct {
        uint16_t sector, room;
        const char* map;
        const char* script;
    } cases[] = {
        {1, 7, "GameData\\Sector1\\S1_Room07.map", "GameData\\Sector1\\Sector1.txt"},
        {2, 14, "GameData\\Sector2\\S2_Room14.map", "GameData\\Sector2\\Sector2.txt"},
        {3, 100, "GameData\\Sector3\\S3_Room100.map", "GameData\\Sector3\\Sector3.txt"},
        {7, 0, "GameData\\Sector7\\S7_Room00.map", "GameData\\Sector7\\Sector7.txt"},
        {12, 9, "GameData\\Sector12\\S12_Room09.map", "GameData\\Sector12\\Sector12.txt"},
        {0, 3, "GameData\\Sector0\\S0_Room03.map", "ExitGame"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomMapFileName(c.sector, c.room), c.map);
        EXPECT_EQ(SectorScriptFileName(c.sector), c.script);
    }
    EXPECT_STREQ(GetSharedArtFolder(), "GameData\\Sector0\\");
}

TEST(RoomEnemiesTest, LavaAndSpikesAreNoRealEnemies)
{
    const struct {
        std::vector<int32_t> kinds;
        bool any, real;
    } cases[] = {
        {{}, false, false},
        {{EnemyLava, EnemySpike}, true, false},
        {{EnemyLava, EnemyByte}, true, true},
        {{EnemyGridBugRequest}, true, true},
    };
    for (const auto& c : cases) {
        CRoom room;
        for (int32_t kind : c.kinds) {
            room.enemies.push_back(new CEnemy());
            room.enemies.back()->kind = kind;
        }
        EXPECT_EQ(room.HasEnemies(true), c.any);
        EXPECT_EQ(room.HasEnemies(false), c.real);
    }
}

class SectorTest : public test::RoomFilesTest {
protected:
    // Room number -> the rooms its doors lead to; a door of room 1 leads out of the sector and
    // another to a room the sector does not have.
    void WriteNeighbourSector()
    {
        WriteSector(1, "5\n"
                       "Room:0 Door:0 to Sector:1 Room:1 Door:0\n" // A: B, D, E
                       "Room:0 Door:1 to Sector:1 Room:3 Door:0\n"
                       "Room:0 Door:2 to Sector:1 Room:4 Door:0\n"
                       "Room:1 Door:0 to Sector:1 Room:0 Door:0\n" // B: A, C, D
                       "Room:1 Door:1 to Sector:1 Room:2 Door:0\n"
                       "Room:1 Door:2 to Sector:1 Room:3 Door:1\n"
                       "Room:1 Door:3 to Sector:3 Room:4 Door:0\n"
                       "Room:1 Door:4 to Sector:1 Room:99 Door:0\n"
                       "Room:2 Door:0 to Sector:1 Room:1 Door:1\n" // C: B
                       "Room:3 Door:0 to Sector:1 Room:0 Door:1\n" // D: A, B
                       "Room:3 Door:1 to Sector:1 Room:1 Door:2\n"
                       "Room:4 Door:0 to Sector:1 Room:0 Door:2\n"); // E: A
        const int doors[5] = {3, 5, 1, 2, 1};
        for (int r = 0; r < 5; ++r)
            WriteRoomWith(r, doors[r], 0);
    }

    // Room r of sector 1 with `doors` doors and `enemies` enemies.
    void WriteRoomWith(int r, int doors, int enemies)
    {
        makeworld::RoomPlan spec = BasicRoom();
        for (int i = 0; i < doors; ++i)
            spec.doors.push_back({i, 0, 0});
        for (int i = 0; i < enemies; ++i)
            spec.enemies.push_back({i, 1, i, 1, 0});
        WriteRoom(1, r, makeworld::EncodeRoom(spec));
    }

    static std::string Loaded(const CSector& s)
    {
        std::string text;
        for (int r = 0; r < s.roomCount; ++r)
            text += s.rooms[r].loaded ? char('A' + r) : '.';
        return text;
    }
};

TEST_F(SectorTest, LoadFailsWithoutAUsableRoomCount)
{
    const struct {
        const char* what;
        const char* text; // null: no file
        uint16_t startRoom;
        bool loads;
    } cases[] = {
        {"no file", nullptr, 0, false},
        {"count 0", "0\n", 0, false},
        {"no number", "rooms\n", 0, false},
        {"count above 16 bits", "70000\n", 0, false},
        {"negative count", "-2\n", 0, false},
        {"start room past the count", "3\n", 3, false},
        {"last room", "3\n", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remove("GameData/Sector5/Sector5.txt");
        if (c.text)
            WriteSector(5, c.text);
        CSector sector;
        EXPECT_EQ(sector.Load(5, c.startRoom), c.loads);
        EXPECT_EQ(sector.rooms != nullptr, c.loads);
        EXPECT_EQ(sector.loaded, c.loads);
        EXPECT_EQ(sector.roomCount, c.loads ? 3 : 0);
        EXPECT_TRUE(sector.update == DoNothingState);
    }
}

TEST_F(SectorTest, AMissingRoomFileLeavesItsRoomEmpty)
{
    WriteSector(2, "4\n");
    CSector sector;
    ASSERT_TRUE(sector.Load(2, 1));
    EXPECT_FALSE(sector.rooms[1].loaded);
    EXPECT_TRUE(sector.rooms[1].enemies.empty());
}

TEST_F(SectorTest, MovingToANeighbourKeepsTheRightRoomsLoaded)
{
    WriteNeighbourSector();
    CSector sector;
    ASSERT_TRUE(sector.Load(1, 0));
    EXPECT_EQ(Loaded(sector), "AB.DE");

    // D is next to both A and B, so it is dropped with A's neighbours and read again: a
    // changed file shows. E is next to A only; C is next to B only.
    WriteRoomWith(3, 2, 1);
    WriteRoomWith(4, 1, 1);
    ASSERT_TRUE(sector.LoadRoomAndNeighbours(1, 1, 0));
    EXPECT_EQ(Loaded(sector), "ABCD.");
    EXPECT_EQ(sector.rooms[3].enemies.size(), 1u);

    // Staying in B reads nothing and drops nothing.
    WriteRoomWith(2, 1, 1);
    ASSERT_TRUE(sector.LoadRoomAndNeighbours(1, 1, 1));
    EXPECT_EQ(Loaded(sector), "ABCD.");
    EXPECT_TRUE(sector.rooms[2].enemies.empty());

    // Back to A: C goes, E comes back.
    ASSERT_TRUE(sector.LoadRoomAndNeighbours(1, 0, 1));
    EXPECT_EQ(Loaded(sector), "AB.DE");
    EXPECT_EQ(sector.rooms[4].enemies.size(), 2u) << "its enemy and sector 1's boss";

    EXPECT_FALSE(sector.LoadRoomAndNeighbours(1, 5, 0)) << "no such room";
    EXPECT_EQ(Loaded(sector), "AB.DE");
}

TEST_F(SectorTest, UnloadingFreesEveryRoomAndASectorLoadsAgain)
{
    WriteNeighbourSector();
    CSector sector;
    ASSERT_TRUE(sector.Load(1, 0));
    ASSERT_TRUE(sector.Load(1, 1)) << "a second load replaces the first";
    EXPECT_EQ(Loaded(sector), "ABCD.");
    sector.Unload();
    EXPECT_EQ(sector.rooms, nullptr);
    EXPECT_EQ(sector.roomCount, 0);
    EXPECT_FALSE(sector.loaded);
    EXPECT_FALSE(sector.LoadRoomAndNeighbours(1, 0, -1));
    ASSERT_TRUE(sector.Load(1, 4));
    EXPECT_EQ(Loaded(sector), "A...E");
}

} // namespace

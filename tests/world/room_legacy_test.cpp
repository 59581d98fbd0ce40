// Room files of the older layout: no version word, enemies as placements whose kinds come
// from the layer's tile table, doors without records, and an end at the first layer of
// blocks, switches or items.
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "tests/world/room_test_files.h"

#include <cstdint>
#include <string>

namespace {

using makeworld::RoomFileWriter;

// Offsets of the counts in the file built by OlderRoom.
struct Offsets {
    size_t tileSize, layerCount, enemyTable, enemies, doors, end;
};

// Room 0's doors: a whole line, another whole line, and a line cut after the door number,
// which takes the other numbers of the line before it.
const char* const kLinks = "8\nRoom:0 Door:0 to Sector:1 Room:1 Door:0\n"
                           "Room:0 Door:1 to Sector:2 Room:3 Door:4\n"
                           "Room:0 Door:2\n";

class RoomLegacyTest : public test::RoomFilesTest {
protected:
    // Header bytes 4 5 6, tile size 32, a main layer of 3 x 2 cells, enemies of kinds 0-4,
    // three doors, and a block layer that ends the reading before bytes that are no layer.
    static RoomFileWriter OlderRoom(Offsets& at)
    {
        RoomFileWriter w;
        at.tileSize = 3;
        at.layerCount = 11;
        w.Header({4, 5, 6}, 32, 8).ImagelessTileLayer("far").ImagelessTileLayer("near");
        const makeworld::TilePos tiles[] = {{0, 0}, {32, 0}};
        const uint16_t cells[] = {0, 1, 1, 0, 0xFFFF, 1};
        w.LayerHeader("main", "tiles.png", 0, 2).TileTable(tiles).Size(3, 2).Cells(cells);

        // Ids 0-3 are one enemy each of kinds 0-3 (x / 32), id 4 of kind 4, id 5 a lone walker.
        const makeworld::TilePos kinds[] = {{0, 0}, {32, 0}, {64, 0}, {96, 0}, {128, 0}, {0, 0}};
        w.LayerHeader("enemies", "", 1, 6);
        at.enemyTable = w.Offset() - 4;
        w.TileTable(kinds).Size(3, 2);
        at.enemies = w.Offset();
        w.Count(13)
            .Placement({5, 1, 0}).Placement({2, 1, 0}).Placement({9, 9, 0}) // third: nothing
            .Placement({4, 0, 1}).Placement({7, 0, 1})                      // second: nothing
            .Placement({1, 1, 2}).Placement({3, 1, 2})
            .Placement({6, 1, 3}).Placement({8, 1, 3})
            .Placement({1, 1, 4}).Placement({2, 1, 4})                      // kind 4: nothing
            .Placement({3, 0, 5})                                           // one end only
            .Placement({0, 0, 6});                                          // past the table
        w.LayerHeader("doors", "", 1, 0).Size(3, 2);
        at.doors = w.Offset();
        w.Count(3).Placement({0, 0, 1}).Placement({2, 0, 2}).Placement({1, 1, 0});
        w.LayerHeader("blocks", "", 1, 0).Size(3, 2);
        at.end = w.Offset();
        w.U16(0xFFFF).I32(-1);
        return w;
    }

    CRoom room;
};

TEST_F(RoomLegacyTest, ReadsTheHeaderTileLayersEnemiesAndDoors)
{
    WriteSector(1, kLinks);
    Offsets at{};
    WriteRoom(1, 0, OlderRoom(at).Bytes());
    TileSize = 24;
    room.Load(1, 0);
    ASSERT_TRUE(room.loaded);
    EXPECT_EQ(TileSize, 32);
    EXPECT_EQ(room.headerBytes[0], 4);
    EXPECT_EQ(room.headerBytes[2], 6);
    EXPECT_EQ(room.layers[2].width, 3);
    EXPECT_EQ(room.layers[2].height, 2);

    // Created at the placement that completes them; the walkers' left end first, so their
    // patrol runs between the two ends (16 pixels inside each).
    const struct {
        int32_t kind;
        float x, y;
        int32_t endX; // 0: no second end
    } enemies[] = {
        {EnemyByte, 80, 64, 176},
        {EnemyBit, 144, 32, 0},
        {EnemyBit1, 48, 64, 112},
        {EnemyByte, 208, 64, 272},
    };
    ASSERT_EQ(room.enemies.size(), std::size(enemies));
    for (size_t i = 0; i < std::size(enemies); ++i) {
        SCOPED_TRACE("enemy " + std::to_string(i));
        const CEnemy& e = *room.enemies[i];
        EXPECT_EQ(e.kind, enemies[i].kind);
        EXPECT_EQ(e.position.x, enemies[i].x);
        EXPECT_EQ(e.position.y, enemies[i].y);
        if (enemies[i].endX != 0) {
            EXPECT_EQ(e.brain.patrolMinX, static_cast<int32_t>(enemies[i].x) + 16);
            EXPECT_EQ(e.brain.patrolMaxX, enemies[i].endX - 16);
        }
    }

    const struct {
        uint16_t kind, targetSector, targetRoom, targetDoor;
        float x, y;
        bool open, hatch;
    } doors[] = {
        {1, 1, 1, 0, 0, 0, false, false},
        {2, 2, 3, 4, 64, 0, true, true},
        {0, 2, 3, 4, 32, 32, true, false},
    };
    ASSERT_EQ(room.doorCount, std::size(doors));
    for (size_t i = 0; i < std::size(doors); ++i) {
        SCOPED_TRACE("door " + std::to_string(i));
        const CDoor& d = room.doors[i];
        EXPECT_TRUE(d.linked);
        EXPECT_EQ(d.kind, doors[i].kind);
        EXPECT_EQ(d.targetSector, doors[i].targetSector);
        EXPECT_EQ(d.targetRoom, doors[i].targetRoom);
        EXPECT_EQ(d.targetDoor, doors[i].targetDoor);
        EXPECT_EQ(d.position.x, doors[i].x);
        EXPECT_EQ(d.position.y, doors[i].y);
        EXPECT_EQ(d.state, doors[i].open ? CDoor::OpenState : CDoor::ClosedState);
        EXPECT_EQ(d.opening, 0);
        EXPECT_EQ(d.closingDelay, 5000u);
        EXPECT_EQ(d.group, CDoor::NoGroup);
        ASSERT_EQ(d.animationCount, 1);
        const CAnimation& a = d.animations[0];
        EXPECT_EQ(a.frameCount, 7);
        EXPECT_NE(d.texture, nullptr);
        // Wall doors have a box of their own in this layout; hatches share version 11's.
        EXPECT_EQ(a.box.left, doors[i].hatch ? 0 : 16);
        EXPECT_EQ(a.box.right, doors[i].hatch ? 128 : 16);
        EXPECT_EQ(a.box.top, 32);
        EXPECT_EQ(a.box.bottom, doors[i].hatch ? 0 : 128);
    }
}

TEST_F(RoomLegacyTest, AClosedDoorOpenedForGoodStartsOpenOnlyInTheFirstSector)
{
    const struct {
        const char* what;
        uint16_t sector;
        DoorKey opened;
        bool open;
    } cases[] = {
        {"not opened", 1, {9, 9, 9}, false},
        {"this room and door, another sector", 1, {5, 0, 0}, true},
        {"another door", 1, {1, 0, 1}, false},
        {"another room", 1, {1, 1, 0}, false},
        {"third sector", 3, {3, 0, 0}, false},
    };
    Offsets at{};
    const std::string bytes = OlderRoom(at).Bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSector(c.sector, kLinks);
        WriteRoom(c.sector, 0, bytes);
        CProfile::Instance()->openedDoors = {c.opened};
        CRoom fresh;
        fresh.Load(c.sector, 0);
        ASSERT_TRUE(fresh.loaded);
        EXPECT_EQ(fresh.doors[0].state, c.open ? CDoor::OpenState : CDoor::ClosedState);
        EXPECT_EQ(fresh.doors[0].kind, 1);
    }
}

TEST_F(RoomLegacyTest, ADoorWithoutALinkKeepsItsPlaceAndLeadsNowhere)
{
    WriteSector(1, "8\nRoom:0 Door:1 to Sector:2 Room:3 Door:4\nRoom:1 Door:0 to Sector:1 Room:0 Door:0\n");
    Offsets at{};
    WriteRoom(1, 0, OlderRoom(at).Bytes());
    room.Load(1, 0);
    ASSERT_TRUE(room.loaded);
    ASSERT_EQ(room.doorCount, 3);
    EXPECT_FALSE(room.doors[0].linked);
    EXPECT_EQ(room.doors[0].state, DoNothingState);
    EXPECT_TRUE(room.doors[1].linked);
    EXPECT_FALSE(room.doors[2].linked);
}

TEST_F(RoomLegacyTest, FailedReadsLeaveTheRoomEmpty)
{
    Offsets at{};
    const RoomFileWriter full = OlderRoom(at);
    const auto expectFailed = [&](const std::string& bytes) {
        WriteRoom(1, 0, bytes);
        CRoom r;
        r.Load(1, 0);
        EXPECT_FALSE(r.loaded);
        EXPECT_EQ(r.doors, nullptr);
        EXPECT_TRUE(r.enemies.empty());
        for (const CTileLayer& layer : r.layers)
            EXPECT_EQ(layer.cells, nullptr);
    };
    WriteSector(1, kLinks);
    for (size_t length = 0; length < at.end; ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        expectFailed(full.Truncated(length));
        if (HasFailure())
            return;
    }

    const struct {
        const char* what;
        size_t Offsets::*field;
        int32_t value;
    } counts[] = {
        {"tile size 0", &Offsets::tileSize, 0},
        {"negative tile size", &Offsets::tileSize, -32},
        {"negative layer count", &Offsets::layerCount, -1},
        {"negative enemy table", &Offsets::enemyTable, -1},
        {"huge enemy table", &Offsets::enemyTable, 0x7FFFFFFF},
        {"negative enemy count", &Offsets::enemies, -1},
        {"huge enemy count", &Offsets::enemies, 0x7FFFFFFF},
        {"negative door count", &Offsets::doors, -1},
        {"door count past the file", &Offsets::doors, 1000},
        {"huge door count", &Offsets::doors, 0x7FFFFFFF},
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.what);
        RoomFileWriter damaged = full;
        ASSERT_TRUE(damaged.PatchI32(at.*c.field, c.value));
        expectFailed(damaged.Bytes());
    }

    SCOPED_TRACE("room past the sector's room count");
    WriteSector(1, "0\nRoom:0 Door:0 to Sector:1 Room:1 Door:0\n");
    expectFailed(full.Bytes());
    SCOPED_TRACE("no sector text file");
    Remove("GameData/Sector1/Sector1.txt");
    expectFailed(full.Bytes());
}

} // namespace

// Damaged room files: a file cut at every offset, and counts and sizes that no file of its
// length can hold. Every one is a failed read that leaves the room empty and not loaded.
#include "game/actors/door.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "tests/world/room_test_files.h"

#include <cstdint>
#include <string>

namespace {

using makeworld::RoomFileWriter;

// Offsets of the counts and sizes in the file built by FullRoom.
struct Offsets {
    // Each field is the byte offset where one 32-bit count or size begins in the FullRoom file. It
    // is recorded while the file is written, so a case can overwrite exactly that value.
    size_t tileSize, layerCount, nearTiles, nearSize, mainSize;
    size_t enemies, doors, blocks, switches, items;
};

// Each test builds FullRoom, damages a copy and loads it into a fresh CRoom through
// ExpectFailedRead.
class RoomDamageTest : public test::RoomFilesTest {
protected:
    void SetUp() override
    {
        RoomFilesTest::SetUp();
        // The room count of 2 covers room 0, and both doors of room 0 get a link. The intact file
        // can then read, since a door layer that cannot be linked fails the read by itself.
        WriteSector(1, "2\nRoom:0 Door:0 to Sector:1 Room:1 Door:0\n"
                       "Room:0 Door:1 to Sector:1 Room:1 Door:1\n");
    }

    // A room with two tile layers over the tile image and every object layer.
    static RoomFileWriter FullRoom(Offsets& at)
    {
        RoomFileWriter w;
        w.Version();
        // The header's three bytes come first, so the tile size starts 3 bytes after the version
        // word; the layer count starts 8 bytes after the tile size.
        at.tileSize = w.Offset() + 3;
        at.layerCount = at.tileSize + 8;
        // A layer count of 8 covers the three tile layers and the five object layers written
        // below.
        w.Header({1, 2, 3}, 32, 8).ImagelessTileLayer("far");
        const makeworld::TilePos tiles[] = {{0, 0}, {32, 0}};
        const uint16_t cells[] = {0, 1, 1, 0, 0xFFFF, 1};
        w.LayerHeader("near", "tiles.png", 0, 2);
        // The last four bytes of the layer header are its tile-table count, 2 here, which two
        // damage cases overwrite.
        at.nearTiles = w.Offset() - 4;
        w.TileTable(tiles);
        // The grid's width starts here and its height 4 bytes later; the 65536 case patches both.
        at.nearSize = w.Offset();
        w.Size(3, 2).Cells(cells);
        w.LayerHeader("main", "tiles.png", 0, 2).TileTable(tiles);
        at.mainSize = w.Offset();
        w.Size(3, 2).Cells(cells);

        w.LayerHeader("enemies", "", 1, 0).Size(3, 2);
        at.enemies = w.Offset();
        w.Count(2).Record(makeworld::RoomSpawnRecord{1, 0, 2, 0})
            .Record(makeworld::RoomSpawnRecord{2, 1, 1, 1})
            .Placement({0, 0, 0}).Placement({0, 0, 13});
        w.LayerHeader("doors", "", 1, 0).Size(3, 2);
        at.doors = w.Offset();
        makeworld::RoomDoorRecord second;
        second.sortKey1 = 1;
        // The default record's first key is 0 and the second's is 1, so the records pair with
        // doors 0 and 1 in order.
        w.Count(2).Record(makeworld::RoomDoorRecord{}).Record(second)
            .Placement({0, 0, 1}).Placement({2, 0, 2});
        w.LayerHeader("blocks", "", 1, 0).Size(3, 2);
        at.blocks = w.Offset();
        w.Count(1).Record(makeworld::RoomBlockRecord{1, 1, 2, 1, 2, 1, 2.0f, 5})
            .Placement({1, 1, 0});
        w.LayerHeader("switches", "", 1, 0).Size(3, 2);
        at.switches = w.Offset();
        w.Count(1).Record(makeworld::RoomSwitchRecord{1, 0, 1, 1, 7, 0}).Placement({1, 0, 0});
        w.LayerHeader("items", "", 1, 0).Size(3, 2);
        at.items = w.Offset();
        w.Count(2).Record(makeworld::RoomItemRecord{0, 1, -1, 0})
            .Record(makeworld::RoomItemRecord{2, 1, -1, 101})
            .Placement({0, 1, 0}).Placement({2, 1, 0});
        return w;
    }

    // Writes the bytes as room 0 of sector 1, loads them into a new room and checks that
    // the read failed without leaving anything behind.
    void ExpectFailedRead(const std::string& bytes)
    {
        WriteRoom(1, 0, bytes);
        // A fresh CRoom is needed for every read, since a room that has loaded once is not read
        // again.
        CRoom room;
        room.Load(1, 0);
        EXPECT_FALSE(room.loaded);
        EXPECT_EQ(room.doors, nullptr);
        EXPECT_EQ(room.doorCount, 0);
        EXPECT_TRUE(room.enemies.empty() && room.blocks.empty() && room.switches.empty() &&
                    room.items.empty());
        // No tile layer may keep cells, including those read before the damaged byte.
        for (const CTileLayer& layer : room.layers)
            EXPECT_EQ(layer.cells, nullptr);
    }
};

// The undamaged file must load, so that each failure below comes from the damage alone.
TEST_F(RoomDamageTest, TheWholeFileLoads)
{
    Offsets at{};
    WriteRoom(1, 0, FullRoom(at).Bytes());
    CRoom room;
    room.Load(1, 0);
    ASSERT_TRUE(room.loaded);
    EXPECT_EQ(room.enemies.size(), 2u);
    EXPECT_EQ(room.doorCount, 2);
    // Door 1 is linked by the second link line written in SetUp.
    EXPECT_TRUE(room.doors[1].linked);
    EXPECT_EQ(room.blocks.size(), 1u);
    EXPECT_EQ(room.switches.size(), 1u);
    EXPECT_EQ(room.items.size(), 2u);
    EXPECT_EQ(room.layers[1].width, 3);
}

TEST_F(RoomDamageTest, AFileCutAtAnyOffsetIsAFailedRead)
{
    Offsets at{};
    const RoomFileWriter full = FullRoom(at);
    // Lengths run from 0, an empty file, to one byte short of the whole, so every proper prefix is
    // tried.
    for (size_t length = 0; length < full.Bytes().size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        ExpectFailedRead(full.Truncated(length));
        // Stops at the first failing length so it is reported once rather than for every later
        // offset.
        if (HasFailure())
            break;
    }
}

TEST_F(RoomDamageTest, CountsAndSizesThatTheFileCannotHoldAreAFailedRead)
{
    Offsets at{};
    const RoomFileWriter full = FullRoom(at);
    // Each case names its offset through a pointer to an Offsets member, together with the 32-bit
    // value written over it.
    const struct {
        const char* what;
        size_t Offsets::*field;
        int32_t value;
    } cases[] = {
        {"tile size 0", &Offsets::tileSize, 0},
        {"negative tile size", &Offsets::tileSize, -32},
        {"huge tile size", &Offsets::tileSize, 1 << 20},
        {"negative layer count", &Offsets::layerCount, -1},
        {"huge layer count", &Offsets::layerCount, 0x7FFFFFFF},
        {"negative tile table", &Offsets::nearTiles, -1},
        {"huge tile table", &Offsets::nearTiles, 0x7FFFFFFF},
        {"grid wider than the file", &Offsets::nearSize, 0x7FFFFFFF},
        {"grid of 65536 x 65536", &Offsets::mainSize, 65536},
        {"negative enemy count", &Offsets::enemies, -1},
        {"huge enemy count", &Offsets::enemies, 0x7FFFFFFF},
        {"negative door count", &Offsets::doors, -1},
        {"door count past the file", &Offsets::doors, 1000},
        {"huge door count", &Offsets::doors, 0x7FFFFFFF},
        {"negative block count", &Offsets::blocks, -1},
        {"huge block count", &Offsets::blocks, 0x7FFFFFFF},
        {"negative switch count", &Offsets::switches, -1},
        {"huge switch count", &Offsets::switches, 0x7FFFFFFF},
        {"negative item count", &Offsets::items, -1},
        {"huge item count", &Offsets::items, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFileWriter damaged = full;
        ASSERT_TRUE(damaged.PatchI32(at.*c.field, c.value));
        if (c.field == &Offsets::mainSize) {
            // Width and height of 65536 each give 65536 × 65536 = 4,294,967,296 cells, one more
            // than a 32-bit unsigned value holds.
            ASSERT_TRUE(damaged.PatchI32(at.mainSize + 4, c.value));
        }
        // The file holds 32, so a TileSize still at 24 after the read shows that a refused tile
        // size was not stored.
        TileSize = 24;
        ExpectFailedRead(damaged.Bytes());
        if (c.field == &Offsets::tileSize) {
            EXPECT_EQ(TileSize, 24) << "a tile size that is refused is not taken";
        }
    }
    // Puts TileSize back to 32, the value these room files use.
    TileSize = 32;
}

} // namespace

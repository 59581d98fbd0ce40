// The room reader on room files written by the test: header and tile layers, images that
// are missing or outside the art folder, every object layer, door links and the doors
// opened for good, the arena's layers, and reading a room only once.
#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/graphics/graphics.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "tests/world/room_test_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using makeworld::RoomFileWriter;
using makeworld::RoomPlan;

// Load writes bytes as a room file and reads them. TileLayers and ObjectLayer build files piece by
// piece for tests that write records and placements by hand.
class RoomReaderTest : public test::RoomFilesTest {
protected:
    // Writes the room as room `number` of `sector` and loads it into `room`.
    void Load(CRoom& room, const std::string& bytes, uint16_t sector = 1, uint16_t number = 0)
    {
        WriteRoom(sector, number, bytes);
        room.Load(sector, number);
    }

    // Version, header and the three tile layers of BasicRoom(w, h), ready for object layers.
    static RoomFileWriter TileLayers(int32_t layerCount, int32_t w = 4, int32_t h = 3)
    {
        // The main layer is index 2 of the plan; its image, tile table and grid are copied into
        // the file unchanged.
        const RoomPlan plan = BasicRoom(w, h);
        const makeworld::TileLayer& main = plan.layers[2];
        RoomFileWriter out;
        // layerCount must match the layers the caller goes on to add: TileLayers(4) is followed by
        // one object layer, TileLayers(8) by five.
        out.Version().Header({0, 0, 0}, 32, layerCount);
        out.ImagelessTileLayer("far").ImagelessTileLayer("near");
        out.LayerHeader("main", main.image, 0, static_cast<int32_t>(main.tiles.size()))
            .TileTable(main.tiles)
            .Size(main.width, main.height)
            .Cells(main.cells);
        return out;
    }

    // The header of an object layer that holds content.
    static void ObjectLayer(RoomFileWriter& out, const char* name)
    {
        // Type 1 with an empty image name and a tile count of 0, sized 4 x 3 like the default main
        // grid.
        out.LayerHeader(name, "", 1, 0).Size(4, 3);
    }
};

TEST_F(RoomReaderTest, ReadsTheHeaderAndTheTileLayers)
{
    RoomPlan plan = BasicRoom(4, 3);
    plan.headerBytes = {7, 8, 9};
    // Set takes column, row and id, so id 3 lands at cells[2 * 4 + 1] of the 4-wide grid.
    plan.layers[2].Set(1, 2, 3);
    plan.layers[2].Set(3, 0, makeworld::kEmptyTile);
    plan.layers[1].image = "tiles.png";
    plan.layers[1].tiles = {{0, 0}};
    // Layer 1 gets an image and a one-tile table so that it is read, with 2 x 2 cells of id 0.
    plan.layers[1].Resize(2, 2, 0);
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));

    ASSERT_TRUE(room.loaded);
    EXPECT_EQ(room.headerBytes[0], 7);
    EXPECT_EQ(room.headerBytes[2], 9);
    EXPECT_EQ(TileSize, 32);
    EXPECT_EQ(room.layers[0].cells, nullptr) << "a layer without image";
    EXPECT_EQ(room.layers[1].width, 2);
    const CTileLayer& main = room.layers[2];
    ASSERT_EQ(main.width, 4);
    ASSERT_EQ(main.height, 3);
    EXPECT_NE(main.texture, nullptr);
    EXPECT_EQ(main.cells[2 * 4 + 1], 3);
    EXPECT_EQ(main.cells[3], CTileLayer::EmptyCell);
    EXPECT_EQ(main.cells[0], 0);
    ASSERT_EQ(main.tileCount, 4);
    // Tile 3 sits at (32, 64) of the 256 x 256 image.
    EXPECT_FLOAT_EQ(main.tileUVs[3].u0, 0.125f);
    // With 32-pixel tiles: u1 = (32 + 32) / 256 = 0.25, v0 = 64 / 256 = 0.25 and v1 = (64 + 32) /
    // 256 = 0.375.
    EXPECT_FLOAT_EQ(main.tileUVs[3].u1, 0.25f);
    EXPECT_FLOAT_EQ(main.tileUVs[3].v0, 0.25f);
    EXPECT_FLOAT_EQ(main.tileUVs[3].v1, 0.375f);
}

// A tile layer without an image name, or past the room's three, holds 8 bytes after its count.
TEST_F(RoomReaderTest, ATileLayerWithoutAnImageNameHoldsEightBytes)
{
    // Five layers: the three tile layers, the fourth one below and a doors layer.
    RoomFileWriter out = TileLayers(5);
    // The count says 4 tiles, but only 8 bytes follow; the doors layer after them loads only if
    // exactly these 8 bytes are skipped.
    out.LayerHeader("fourth", "tiles.png", 0, 4).I32(0).I32(0);
    out.EmptyObjectLayer("doors");
    CRoom room;
    Load(room, out.Bytes());
    ASSERT_TRUE(room.loaded);
    // Layer 0 was written by ImagelessTileLayer, so it has neither cells nor a texture.
    EXPECT_EQ(room.layers[0].cells, nullptr);
    EXPECT_EQ(room.layers[0].texture, nullptr);
    EXPECT_EQ(room.layers[2].width, 4) << "the layers after them are read in step";
    EXPECT_NE(room.layers[2].texture, nullptr);
}

// A named image that is missing, or whose name may not leave the art folder, still has its
// tile table and grid in the file: the layer keeps its cells (the main layer stays solid),
// gets no texture and no squares, and the layers after it are read in step, in both layouts.
TEST_F(RoomReaderTest, ALayerWhoseNamedImageCannotBeUsedKeepsItsGrid)
{
    // The file really exists one folder above the art folder, so the name ..\outside.png is
    // refused for its path, not because the file is missing.
    ASSERT_TRUE(test::WritePng("GameData/outside.png", 64, 64, [](int, int) { return ~0u; }));
    // Both EncodeRoom and EncodeLegacyRoom are tried with each of the three names.
    for (bool legacy : {false, true}) {
        for (const char* name : {"missing.png", "..\\outside.png", "..\\Sector0\\tiles.png"}) {
            SCOPED_TRACE(std::string(name) + (legacy ? ", older layout" : ""));
            RoomPlan plan = BasicRoom(4, 3);
            plan.layers[1].image = name;
            plan.layers[1].tiles = {{0, 0}, {32, 0}};
            // The near layer's 2 x 2 cells all hold id 1 of its two-tile table.
            plan.layers[1].Resize(2, 2, 1);
            plan.layers[2].image = name;
            // Empties cell (3, 0) so the second collision check has an empty cell to test.
            plan.layers[2].Set(3, 0, makeworld::kEmptyTile);
            plan.enemies.push_back({1, 1, 2, 1, 1}); // a Bit
            CRoom room;
            Load(room, legacy ? makeworld::EncodeLegacyRoom(plan) : makeworld::EncodeRoom(plan));
            ASSERT_TRUE(room.loaded);
            for (int i : {1, 2}) {
                SCOPED_TRACE(i);
                const makeworld::TileLayer& written = plan.layers[i];
                const CTileLayer& layer = room.layers[i];
                EXPECT_EQ(layer.texture, nullptr);
                ASSERT_EQ(layer.width, written.width);
                ASSERT_EQ(layer.height, written.height);
                ASSERT_NE(layer.cells, nullptr);
                EXPECT_TRUE(std::equal(written.cells.begin(), written.cells.end(), layer.cells));
                ASSERT_EQ(layer.tileCount, static_cast<int32_t>(written.tiles.size()));
                for (int32_t id = 0; id < layer.tileCount; ++id) {
                    const CTileUV& uv = layer.tileUVs[id];
                    EXPECT_EQ(uv.u0 + uv.v0 + uv.u1 + uv.v1, 0.0f) << id;
                }
            }
            CFrameRect cells(1e9f, 1e9f, -1e9f, -1e9f);
            // The box from (40, 40) to (50, 50) lies in column 1, row 1 of 32-pixel cells, which
            // stays solid without a texture.
            EXPECT_TRUE(RectHitsTiles(&room, 2, CFrameRect(40, 40, 50, 50), cells)) << "solid";
            // x 100 to 120 and y 4 to 20 fall in column 3, row 0, the cell emptied above.
            EXPECT_FALSE(RectHitsTiles(&room, 2, CFrameRect(100, 4, 120, 20), cells)) << "empty";
            EXPECT_EQ(room.enemies.size(), 1u) << "the enemy layer after it is read in step";
        }
    }
}

TEST_F(RoomReaderTest, EnemyCodesMakeTheirEnemiesWithPositionsFromATileSizeOf16)
{
    struct Case {
        uint16_t code;
        int32_t kind; // -1: nothing is created
        // Walkers range between their two points, BigBugs and DiskThrows across the room;
        // hazards hang from their cell's left edge; a File has no range.
        enum { Record, Range, Hazard, None } range;
    } const cases[] = {
        {0, EnemyByte, Case::Record},      {1, EnemyBit, Case::Record},
        {2, EnemyBit1, Case::Record},      {3, EnemyByte, Case::Record},
        {4, EnemyFile, Case::None},        {5, EnemyNoteBat, Case::Record},
        {6, -1, Case::None},               {7, -1, Case::None},
        {8, -1, Case::None},               {9, EnemyDiskThrow, Case::Range},
        {10, EnemyBigBug, Case::Range},    {11, EnemyBigBug, Case::Range},
        {12, EnemySpike, Case::Hazard},    {13, EnemyLava, Case::Hazard},
        {14, -1, Case::None},              {65535, -1, Case::None},
    };
    // The 40 columns give the Range kinds a room width to work from; each code takes its own row.
    RoomPlan plan = BasicRoom(40, 3);
    plan.tileSize = 16;
    for (int32_t row = 0; row < int32_t(std::size(cases)); ++row) {
        const bool spike = cases[row].code == 12; // a strip along x: orientation row 0
        // Each record starts at column 2 and ends at column 6 + row on the next row down; the
        // spike's second row holds its orientation instead.
        plan.enemies.push_back({2, row, 6 + row, spike ? 0 : row + 1, cases[row].code});
    }
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    EXPECT_EQ(TileSize, 16);

    // next steps only over created enemies, which come in row order, so codes that make nothing
    // are skipped.
    size_t next = 0;
    for (int32_t row = 0; row < int32_t(std::size(cases)); ++row) {
        const Case& c = cases[row];
        if (c.kind < 0)
            continue;
        SCOPED_TRACE("code " + std::to_string(c.code));
        ASSERT_LT(next, room.enemies.size());
        const CEnemy& e = *room.enemies[next++];
        EXPECT_EQ(e.kind, c.kind);
        // The 16 added to x is in pixels, not half a tile.
        EXPECT_EQ(e.position.x, c.range == Case::Hazard ? 2 * 16 : 2 * 16 + 16);
        // y is the bottom edge of the record's row: (row + 1) * 16.
        EXPECT_EQ(e.position.y, (row + 1) * 16);
        if (c.range == Case::Hazard)
            continue;
        const CEnemyBrain& b = e.brain;
        if (c.range == Case::Record) {
            // The patrol starts 16 pixels past the position, 48 + 16 = 64, and ends at the second
            // column's left edge, (6 + row) * 16.
            EXPECT_EQ(b.patrolMinX, 2 * 16 + 16 + 16);
            EXPECT_EQ(b.patrolMaxX, (6 + row) * 16);
        } else if (c.range == Case::Range) {
            // Up to one 32-pixel tile before the right edge, whatever the tile size.
            EXPECT_EQ(b.patrolMinX, 96);
            // 40 * 32 - 32 - 80 = 1168 pixels, from the 40-column width counted in 32-pixel tiles.
            EXPECT_EQ(b.patrolMaxX, 40 * 32 - 32 - 80);
        } else {
            EXPECT_EQ(b.patrolMaxX, 0);
        }
        // For row 0 the recorded end row is 1, giving (0 + 2) * 16 = 32, the bottom of that end
        // row.
        EXPECT_EQ(b.patrolRightY, c.range == Case::None ? 0 : (row + 2) * 16);
    }
    // Codes 6, 7, 8, 14 and 65535 add no enemy between the others.
    EXPECT_EQ(next, room.enemies.size());
}

TEST_F(RoomReaderTest, SpikeStripsRunByTheirOrientationToTheirLength)
{
    // Record: start tile (3, 4); second column = length in tiles, second row = orientation.
    const struct {
        int32_t orientation; // as recorded
        bool made;
        int32_t endX, endY;
    } cases[] = {
        {0, true, 64 + 96 - 16, 80 + 16},
        {1, true, 64 + 16, 80 + 96 - 16}, // 80 pixels below its top for a length of 96
        {2, true, 64 + 96 - 16, 80 + 16},
        {3, true, 64 + 16, 80 + 96 - 16},
        {5, false, 0, 0}, // no pieces for such an orientation: no strip
    };
    RoomPlan plan = BasicRoom();
    plan.tileSize = 16;
    // Each strip starts at column 3, two rows below the last, with 5 in its second column and its
    // orientation in its second row.
    for (size_t i = 0; i < std::size(cases); ++i)
        plan.enemies.push_back({3, 4 + int32_t(i) * 2, 5, cases[i].orientation, 12});
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    size_t next = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("orientation " + std::to_string(cases[i].orientation));
        if (!cases[i].made)
            continue;
        ASSERT_LT(next, room.enemies.size());
        const CEnemy& spike = *room.enemies[next++];
        // y0 is the bottom of the strip's start row.
        const int32_t y0 = (5 + int32_t(i) * 2) * 16;
        EXPECT_EQ(spike.kind, EnemySpike);
        EXPECT_EQ(spike.subKind, cases[i].orientation);
        EXPECT_EQ(spike.position.x, 3 * 16);
        EXPECT_EQ(spike.position.y, y0);
        EXPECT_EQ(spike.brain.patrolMaxX, cases[i].endX);
        // The table's end y values are written for the first strip, whose y0 is (4 + 1) * 16 = 80;
        // each later strip is checked against them shifted by y0 - 80.
        EXPECT_EQ(spike.brain.patrolRightY, cases[i].endY - 80 + y0);
    }
    // Orientation 5 added no enemy, so next stops at four.
    EXPECT_EQ(next, room.enemies.size());
}

TEST_F(RoomReaderTest, EnemyCodesGoToTheRecordsInTheOrderOfTheirTiles)
{
    // Four layers: the three tile layers and the enemies layer below.
    RoomFileWriter out = TileLayers(4);
    ObjectLayer(out, "enemies");
    // Records are ordered by row, then column, and the placements' codes 1, 13, 0 and 3 are handed
    // to them in turn.
    out.Count(4)
        .Record(makeworld::RoomSpawnRecord{5, 2, 0, 0})
        .Record(makeworld::RoomSpawnRecord{1, 7, 0, 0})
        .Record(makeworld::RoomSpawnRecord{9, 2, 0, 0})
        .Record(makeworld::RoomSpawnRecord{1, 7, 3, 3}) // replaces the record on tile (1, 7)
        .Placement({0, 0, 1})
        .Placement({0, 0, 13})
        .Placement({0, 0, 0})
        .Placement({0, 0, 3});
    CRoom room;
    Load(room, out.Bytes());
    ASSERT_TRUE(room.loaded);
    ASSERT_EQ(room.enemies.size(), 4u);
    // Tiles in key order: (row 2, column 5), (row 2, column 9), (row 7, column 1); the replaced
    // record leaves a record of zeros at the end.
    const struct {
        int32_t kind;
        float x, y;
        int32_t rangeEnd; // the larger x of the record's two points, less 16
    } expected[] = {
        {EnemyBit, 5 * 32 + 16, 3 * 32, 5 * 32},
        {EnemyLava, 9 * 32, 3 * 32, 0}, // lava hangs from its cell's left edge
        {EnemyByte, 1 * 32 + 16, 8 * 32, 3 * 32},
        {EnemyByte, 16, 32, 0},
    };
    // For the first enemy: x = 5 * 32 + 16 = 176 and y = (2 + 1) * 32 = 96. Its two points are 176
    // and 16, so its range ends at 176 - 16 = 160.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(room.enemies[i]->kind, expected[i].kind);
        EXPECT_EQ(room.enemies[i]->position.x, expected[i].x);
        EXPECT_EQ(room.enemies[i]->position.y, expected[i].y);
        EXPECT_EQ(room.enemies[i]->brain.patrolMaxX, expected[i].rangeEnd);
    }
}

TEST_F(RoomReaderTest, RoomElevenOfSectorTwoHasNoEnemiesOnceItsRewardIsTaken)
{
    const struct {
        uint16_t sector, room;
        bool rewardTaken;
        size_t enemies;
    } cases[] = {
        {2, 11, true, 0}, {2, 11, false, 1}, {1, 11, true, 1}, {2, 10, true, 1},
    };
    RoomPlan plan = BasicRoom();
    plan.enemies.push_back({1, 1, 2, 1, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sector) + "/" + std::to_string(c.room));
        // The reward flag lives on the profile singleton, so it is set before each load; only
        // sector 2, room 11 with the reward taken loses its enemy.
        CProfile::Instance()->roomRewardTaken = c.rewardTaken;
        CRoom room;
        Load(room, makeworld::EncodeRoom(plan), c.sector, c.room);
        EXPECT_TRUE(room.loaded);
        EXPECT_EQ(room.enemies.size(), c.enemies);
    }
}

// Room 0 of sector 1 with six doors; the links are looked up in the sector text file.
TEST_F(RoomReaderTest, DoorsTakeTheirLinksGroupsPlacesAndSheets)
{
    // The room count is 3. Lines end in CRLF or LF, one has extra spaces, one lacks its door
    // number, and door 2's line comes after a line of room 1.
    WriteSector(1, "3\r\n"
                   "Room:2 Door:0 to Sector:1 Room:0 Door:0\r\n"
                   "Room:0 Door:0 to Sector:1 Room:1 Door:0\r\n"
                   "Room:0 Door:1 to Sector:3 Room:4 Door:2\r\n"
                   "Room:0 Door:3 to Sector:1 Room:2 Door:1\n"
                   "Room:0   Door:4 to  Sector:0 Room:0 Door:0\n"
                   "Room:0 Door:5 to Sector:1 Room:1\n"
                   "Room:1 Door:0 to Sector:1 Room:0 Door:0\n"
                   "Room:0 Door:2 to Sector:1 Room:2 Door:0\n");
    // Five layers: the three tile layers, an empty enemies layer and the doors layer.
    RoomFileWriter out = TileLayers(5);
    out.EmptyObjectLayer("enemies");
    ObjectLayer(out, "doors");
    // Records pair with the doors in the order of their keys (second key first).
    makeworld::RoomDoorRecord records[6];
    // With the second keys equal, the record whose first key is i goes to door i. Door 0 takes
    // records[1] with group 21, and door 2 takes records[0] with group 20.
    const int32_t firstKeys[6] = {2, 0, 1, 5, 4, 3};
    const uint16_t groups[6] = {20, 21, 22, 100, 0xFFFF, 666};
    out.Count(6);
    for (int i = 0; i < 6; ++i) {
        records[i].sortKey1 = firstKeys[i];
        records[i].group = groups[i];
        out.Record(records[i]);
    }
    // Each placement's third number becomes the door's kind, so door 0's placement (3, 2, 1) gives
    // kind 1 at (96, 64).
    const makeworld::RoomPlacement placements[6] = {{3, 2, 1}, {5, 1, 2}, {6, 0, 1},
                                                    {7, 0, 5}, {8, 1, 0}, {9, 1, 3}};
    for (const auto& p : placements)
        out.Placement(p);
    CRoom room;
    Load(room, out.Bytes());
    ASSERT_TRUE(room.loaded);
    ASSERT_EQ(room.doorCount, 6) << "every door keeps its index";

    const struct {
        bool linked;
        uint16_t sector, room, door, kind, group;
        bool open;
        bool hatch;
    } expected[6] = {
        {true, 1, 1, 0, 1, 21, false, false},  {true, 3, 4, 2, 2, 22, true, true},
        {false, 0, 0, 0, 0, 20, false, false}, {true, 1, 2, 1, 5, 666, false, false},
        {true, 0, 0, 0, 0, 0xFFFF, true, false}, {false, 0, 0, 0, 0, 100, false, false},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("door " + std::to_string(i));
        const CDoor& d = room.doors[i];
        const auto& e = expected[i];
        EXPECT_EQ(d.linked, e.linked);
        EXPECT_EQ(d.group, e.group);
        // Doors 2 and 5 are the unlinked ones; they keep their group but get no animations.
        if (!e.linked) {
            EXPECT_TRUE(d.state == DoNothingState) << "a door leading nowhere takes no part";
            EXPECT_EQ(d.animations, nullptr);
            continue;
        }
        EXPECT_EQ(d.targetSector, e.sector);
        EXPECT_EQ(d.targetRoom, e.room);
        EXPECT_EQ(d.targetDoor, e.door);
        EXPECT_EQ(d.kind, e.kind);
        // A door's position is its placement's column and row times 32, with no offset into the
        // cell.
        EXPECT_EQ(d.position.x, placements[i].a * 32);
        EXPECT_EQ(d.position.y, placements[i].b * 32);
        EXPECT_TRUE(d.previousPosition == d.position);
        // 4000 in this layout; the older layout's doors take 5000.
        EXPECT_EQ(d.closingDelay, 4000u);
        EXPECT_EQ(d.opening, e.open ? 1 : 0);
        EXPECT_EQ(d.state, e.open ? &CDoor::OpenState : &CDoor::ClosedState);
        EXPECT_NE(d.texture, nullptr);
        ASSERT_EQ(d.animationCount, 1);
        const CAnimation& a = d.animations[0];
        ASSERT_EQ(a.frameCount, 7);
        // The last frame is 128 x 32 for a hatch and 32 x 128 for a wall door.
        EXPECT_EQ(a.frames[6].width, e.hatch ? 128 : 32);
        EXPECT_EQ(a.frames[6].height, e.hatch ? 32 : 128);
        EXPECT_EQ(a.box.left, e.hatch ? 0 : 1);
        EXPECT_EQ(a.box.bottom, e.hatch ? 0 : 128);
    }
}

TEST_F(RoomReaderTest, DoorsOpenedForGoodStartOpenAsWallDoorsOrHatches)
{
    // A room count of 1 and a link for each of doors 0 to 7 of room 0.
    std::string links = "1\n";
    for (int i = 0; i < 8; ++i)
        links += "Room:0 Door:" + std::to_string(i) + " to Sector:1 Room:0 Door:0\n";
    WriteSector(3, links);
    RoomPlan plan = BasicRoom();
    for (uint16_t kind = 0; kind < 8; ++kind)
        plan.doors.push_back({kind, 0, kind});
    const std::string bytes = makeworld::EncodeRoom(plan);

    // Opened for good, kinds 0, 1, 4 and 5 read as wall door 0 and kinds 2, 3, 6 and 7 as hatch 2;
    // only kinds 0 and 2 start open on their own.
    const struct {
        uint16_t kind;
        uint16_t openedKind;
        bool startsOpen; // with its opening flag
        bool hatch;      // of the kind as read
    } cases[] = {
        {0, 0, true, false}, {1, 0, false, false}, {2, 2, true, true},  {3, 2, false, true},
        {4, 0, false, false}, {5, 0, false, false}, {6, 2, false, true}, {7, 2, false, true},
    };
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened for good" : "not opened");
        CProfile* profile = CProfile::Instance();
        profile->openedDoors.clear();
        for (uint16_t i = 0; i < 8; ++i) {
            // Other sectors' and rooms' doors of the same number never count.
            profile->openedDoors.push_back({1, 0, i});
            profile->openedDoors.push_back({3, 1, i});
            // Only the key of sector 3, room 0 opens these doors.
            if (opened)
                profile->openedDoors.push_back({3, 0, i});
        }
        CRoom room;
        Load(room, bytes, 3, 0);
        ASSERT_TRUE(room.loaded);
        for (const auto& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(c.kind));
            const CDoor& d = room.doors[c.kind];
            // A door is open if its kind starts open or it was opened for good, but its opening
            // flag is set only for kinds 0 and 2.
            const bool open = c.startsOpen || opened;
            EXPECT_EQ(d.kind, opened ? c.openedKind : c.kind);
            EXPECT_EQ(d.state, open ? &CDoor::OpenState : &CDoor::ClosedState);
            EXPECT_EQ(d.opening, c.startsOpen ? 1 : 0);
            // The first frame is 128 wide for a hatch and 32 wide for a wall door.
            EXPECT_EQ(d.animations[0].frames[0].width, c.hatch ? 128 : 32);
        }
    }
}

TEST_F(RoomReaderTest, ADoorLayerThatCannotBeLinkedFailsTheWholeRead)
{
    RoomPlan plan = BasicRoom();
    plan.enemies.push_back({1, 1, 2, 1, 0});
    plan.doors.push_back({1, 0, 0});
    const std::string bytes = makeworld::EncodeRoom(plan);
    const struct {
        const char* what;
        uint16_t sector, room;
        const char* links; // null: no sector text file
    } cases[] = {
        {"no sector text file", 4, 0, nullptr},
        {"sector 0 names no file", 0, 0, nullptr},
        {"room beyond the room count", 5, 2, "2\nRoom:2 Door:0 to Sector:5 Room:0 Door:0\n"},
        {"room count unreadable", 6, 0, "rooms\nRoom:0 Door:0 to Sector:6 Room:0 Door:0\n"},
    };
    // A count of 2 covers rooms 0 and 1, so room 2 is beyond it; the word "rooms" is no number at
    // all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No sector file is written for the first two cases.
        if (c.links)
            WriteSector(c.sector, c.links);
        CRoom room;
        Load(room, bytes, c.sector, c.room);
        EXPECT_FALSE(room.loaded);
        EXPECT_TRUE(room.enemies.empty()) << "what was read before is cleared";
        EXPECT_EQ(room.doors, nullptr);
        EXPECT_EQ(room.layers[2].cells, nullptr);
    }
}

TEST_F(RoomReaderTest, BlocksTakeEndPointsTimesAndStatesFromTheirGroups)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int16_t group;
        float seconds;
        bool reversed;
        int32_t wait;
        uint32_t startDelay;
        bool chain;
        uint32_t travel;
    } cases[] = {
        {-1, 2.0f, false, 1000, 0, false, 2000},    {49, 2.0f, false, 1000, 0, false, 2000},
        {50, 2.0f, true, 1000, 0, false, 2000},     {150, 1.2345f, true, 1000, 0, false, 1234},
        {-50, 2.0f, false, 1000, 0, false, 2000},   {350, 2.0f, false, 0, 0, true, 2000},
        {10075, 2.0f, false, 0, 75, false, 2000},   {1, 0.0f, false, 1000, 0, false, 1},
        {2, -3.0f, false, 1000, 0, false, 1},       {3, nan, false, 1000, 0, false, 1},
    };
    // Travel is seconds times 1000 cut to whole milliseconds, so 1.2345 s gives 1234. Zero,
    // negative and NaN seconds give 1, which keeps step below finite.
    RoomPlan plan = BasicRoom();
    for (const auto& c : cases)
        plan.blocks.push_back({2, 3, 2, 1, 8, 5, c.seconds, c.group});
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    ASSERT_EQ(room.blocks.size(), std::size(cases));
    // End points sit at the cell's horizontal centre and bottom: p0 = (80, 128) and p1 = (272,
    // 192).
    const int32_t p0x = 2 * 32 + 16, p0y = 4 * 32, p1x = 8 * 32 + 16, p1y = 6 * 32;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE("group " + std::to_string(c.group));
        const CBlock& b = *room.blocks[i];
        // The group is stored unsigned, so -1 reads as 65535 and -50 as 65486.
        EXPECT_EQ(b.group, static_cast<uint16_t>(c.group));
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.columns, 2);
        EXPECT_EQ(b.rows, 1);
        EXPECT_EQ(b.travelTime, c.travel);
        EXPECT_EQ(b.wait, c.wait);
        EXPECT_EQ(b.startDelay, c.startDelay);
        EXPECT_EQ(b.state, c.chain ? &CBlock::SetupChainMember : &CBlock::WaitState);
        EXPECT_EQ(b.endAX, c.reversed ? p1x : p0x);
        EXPECT_EQ(b.endAY, c.reversed ? p1y : p0y);
        EXPECT_EQ(b.endBX, c.reversed ? p0x : p1x);
        EXPECT_EQ(b.endBY, c.reversed ? p0y : p1y);
        // The block starts at end A, which is the second end point when the group reverses it.
        EXPECT_EQ(b.position.x, float(b.endAX));
        EXPECT_EQ(b.position.y, float(b.endAY));
        EXPECT_TRUE(b.previousPosition == b.position);
        // step is pixels per millisecond: for travel 2000 and no reversal, (272 - 80) / 2000 =
        // 0.096 in x.
        EXPECT_FLOAT_EQ(b.step.x, float(b.endBX - b.endAX) / float(c.travel));
        EXPECT_FLOAT_EQ(b.step.y, float(b.endBY - b.endAY) / float(c.travel));
        // The box covers the block's columns x rows tiles.
        EXPECT_EQ(b.animations[0].box.left, 16);
        // For 2 columns, right = 2 * 32 - 16 = 48; for 1 row, bottom = 1 * 32 - 32 = 0.
        EXPECT_EQ(b.animations[0].box.right, 2 * 32 - 16);
        EXPECT_EQ(b.animations[0].box.top, 32);
        EXPECT_EQ(b.animations[0].box.bottom, 1 * 32 - 32);
    }
}

TEST_F(RoomReaderTest, BlocksAreCutIntoPiecesByTheirShape)
{
    using Pieces = std::vector<std::vector<std::pair<int, int>>>; // per animation, per frame
    // Pieces stop at three per axis: a first, middle and last column, and a top, middle and bottom
    // row. So 7 x 1 has three frames and 1 x 5 three animations. A single column or row takes its
    // own pieces from x 96 or y 96.
    const struct {
        uint16_t columns, rows;
        Pieces pieces;
    } cases[] = {
        {1, 1, {{{96, 0}}}},
        {1, 2, {{{96, 32}}, {{96, 64}}}},
        {1, 5, {{{96, 32}}, {{32, 128}}, {{96, 64}}}},
        {2, 1, {{{0, 96}, {64, 96}}}},
        {7, 1, {{{0, 96}, {32, 96}, {64, 96}}}},
        {2, 3, {{{0, 0}, {64, 0}}, {{0, 32}, {64, 32}}, {{0, 64}, {64, 64}}}},
        {4, 2, {{{0, 0}, {32, 0}, {64, 0}}, {{0, 32}, {32, 32}, {64, 32}}}},
        {0, 0, {{{96, 0}}}}, // still one piece, so that the box has its animation
    };
    RoomPlan plan = BasicRoom();
    for (const auto& c : cases)
        plan.blocks.push_back({1, 1, c.columns, c.rows, 1, 1, 1.0f, -1});
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        const CBlock& b = *room.blocks[i];
        EXPECT_NE(b.texture, nullptr);
        ASSERT_EQ(b.animationCount, c.pieces.size());
        for (size_t r = 0; r < c.pieces.size(); ++r) {
            const CAnimation& a = b.animations[r];
            ASSERT_EQ(a.frameCount, c.pieces[r].size());
            for (size_t f = 0; f < c.pieces[r].size(); ++f) {
                // u0 and v0 are fractions of the tile image, so multiplying by its size gives the
                // piece's pixel corner.
                EXPECT_FLOAT_EQ(a.frames[f].u0 * test::TileImageSize, c.pieces[r][f].first);
                EXPECT_FLOAT_EQ(a.frames[f].v0 * test::TileImageSize, c.pieces[r][f].second);
                EXPECT_EQ(a.frames[f].width, 32);
                EXPECT_EQ(a.frames[f].originX, 16);
            }
        }
    }
    // The 0 x 0 block's box reaches 0 * 32 - 16 = -16 on the right.
    EXPECT_EQ(room.blocks.back()->animations[0].box.right, -16);
}

TEST_F(RoomReaderTest, BlocksWithoutAMainLayerImageHaveNoTexture)
{
    RoomPlan plan = BasicRoom();
    // Clearing the main layer's image name leaves blocks no sheet to cut from.
    plan.layers[2].image.clear();
    // A 2 x 2 block gives two animations of two frames each, so animations[1].frames[1] exists.
    plan.blocks.push_back({1, 1, 2, 2, 3, 1, 1.0f, -1});
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    const CBlock& b = *room.blocks[0];
    EXPECT_EQ(b.texture, nullptr);
    // The sheet sizes fall back to 1, and the last check shows the UVs stay finite.
    EXPECT_EQ(b.animations[0].sheetWidth, 1.0f);
    EXPECT_EQ(b.animations[0].sheetHeight, 1.0f);
    EXPECT_TRUE(std::isfinite(b.animations[1].frames[1].u1));
}

TEST_F(RoomReaderTest, SwitchesRideTheBlockStandingOnTheirPlatformTile)
{
    RoomPlan plan = BasicRoom();
    plan.blocks.push_back({4, 6, 2, 1, 9, 6, 1.0f, -1}); // at its first end point
    plan.blocks.push_back({1, 1, 2, 1, 10, 8, 1.0f, 60}); // reversed: at its second
    plan.blocks.push_back({0, 0, 1, 1, 3, 0, 1.0f, -1});  // on tile (0, 0)
    // Each switch record gives its column, row, platform tile, group and order; tile (4, 6) is
    // where block 0 starts.
    plan.switches.push_back({5, 5, 4, 6, 7, 2});
    plan.switches.push_back({2, 2, 1, 1, 8, 0});
    plan.switches.push_back({11, 9, 10, 8, 9, 1});
    plan.switches.push_back({3, 3, 0, 0, 10, 0}); // no platform asked for
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    ASSERT_EQ(room.switches.size(), 4u);

    const struct {
        const CActor* platform;
        float offsetX, offsetY;
    } expected[] = {
        {room.blocks[0], 32, -32}, {nullptr, 0, 0}, {room.blocks[1], 32, 32}, {nullptr, 0, 0},
    };
    // Switch 0 stands at (176, 192) and block 0 at (144, 224), an offset of (32, -32). Switch 2 at
    // (368, 320) over reversed block 1 at (336, 288) gives (32, 32). Switch 1 asks for (1, 1), but
    // block 1 stands at its second end.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const CButton& s = *room.switches[i];
        const auto& record = plan.switches[i];
        EXPECT_EQ(s.platform, expected[i].platform);
        EXPECT_EQ(s.mountOffset.x, expected[i].offsetX);
        EXPECT_EQ(s.mountOffset.y, expected[i].offsetY);
        EXPECT_EQ(s.position.x, record.column * 32 + 16);
        EXPECT_EQ(s.position.y, (record.row + 1) * 32);
        EXPECT_TRUE(s.previousPosition == s.position);
        EXPECT_EQ(s.group, record.group);
        EXPECT_EQ(s.order, record.order);
        EXPECT_EQ(s.state, &CButton::GroupButtonState);
        EXPECT_NE(s.texture, nullptr);
        ASSERT_EQ(s.animationCount, 3);
        EXPECT_FLOAT_EQ(s.animations[2].frames[0].u0, 0.5f) << "the wrong-order picture";
        EXPECT_EQ(s.animations[1].box.bottom, -8);
    }
}

TEST_F(RoomReaderTest, RoomItemsAreCreatedInPlacementOrder)
{
    // Marks key 1 as already taken, so the key 1 item shows its empty frame.
    CProfile::Instance()->keys[1] = 1;
    // A health upgrade whose image cannot be loaded is left out of the room.
    ASSERT_TRUE(test::WritePng("Art Assests/HealthUpgrade.png", 256, 32, [](int, int) { return ~0u; }));
    // Eight layers: three tile layers, four empty object layers and the items layer.
    RoomFileWriter out = TileLayers(8);
    out.EmptyObjectLayer("enemies").EmptyObjectLayer("doors").EmptyObjectLayer("blocks");
    out.EmptyObjectLayer("switches");
    ObjectLayer(out, "items");
    const makeworld::RoomItemRecord records[] = {
        {3, 4, -1, 0}, {5, 4, -1, 102}, {6, 4, -1, 101}, {7, 4, 3, 1}, {8, 4, 0, 5}, {1, 1, 0, 0},
    };
    out.Count(6);
    for (const auto& r : records)
        out.Record(r);
    // The last placement has no record on its tile; the record on (1, 1) has no placement.
    for (const auto& p : std::vector<makeworld::RoomPlacement>{
             {3, 4, 0}, {5, 4, 0}, {6, 4, 0}, {7, 4, 0}, {8, 4, 0}, {9, 4, 0}})
        out.Placement(p);
    CRoom room;
    // Loaded as sector 2, room 5, the numbers the save station and the health upgrade carry.
    Load(room, out.Bytes(), 2, 5);
    ASSERT_TRUE(room.loaded);

    // Of six placements, five give items: the one on (8, 4) makes none, and the one on (9, 4),
    // which has no record, becomes key 0.
    const struct {
        int32_t type, valueA, valueB, key;
        uint16_t frame;
        float x;
    } expected[] = {
        {0, 2, 5, 0, 0, 3 * 32 + 32}, // save station: its sector and room
        {1, 0, -1, 2, 1, 5 * 32},     // key 2, not yet taken: shown
        {1, 0, -1, 1, 0, 6 * 32},     // key 1, already taken: empty frame
        {2, 3, 5, 0, 1, 7 * 32},      // health upgrade: its bit and the room, spinning
        {1, 0, -1, 0, 1, 9 * 32},     // no record: key 0
    };
    ASSERT_EQ(room.items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const CRoomItem& item = *room.items[i];
        EXPECT_EQ(item.type, expected[i].type);
        EXPECT_EQ(item.valueA, expected[i].valueA);
        EXPECT_EQ(item.valueB, expected[i].valueB);
        EXPECT_EQ(item.keyIndex, expected[i].key);
        EXPECT_EQ(item.actor.currentFrame, expected[i].frame);
        EXPECT_EQ(item.actor.position.x, expected[i].x);
        // Every item's y is the bottom of row 4: (4 + 1) * 32 = 160.
        EXPECT_EQ(item.actor.position.y, 5 * 32);
        EXPECT_TRUE(item.actor.previousPosition == item.actor.position);
    }
}

TEST_F(RoomReaderTest, TheArenaMakesItsOwnInnerCells)
{
    // Main grid 4 x 4 of id 2 and near layer 3 x 3 of id 1; only sector 8 changes them.
    RoomPlan plan = BasicRoom(4, 4);
    plan.layers[2].Resize(4, 4, 2);
    plan.layers[1].image = "tiles.png";
    plan.layers[1].tiles = {{0, 0}, {32, 0}};
    plan.layers[1].Resize(3, 3, 1);
    for (uint16_t sector : {1, 8}) {
        SCOPED_TRACE("sector " + std::to_string(sector));
        CRoom room;
        Load(room, makeworld::EncodeRoom(plan), sector, 0);
        ASSERT_TRUE(room.loaded);
        const bool arena = sector == 8;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(room.layers[1].cells[r * 3 + c], arena && r && c ? 0 : 1);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                // The inner 2 x 2 of the main grid, rows and columns 1 and 2, is emptied in the
                // arena.
                const bool inner = r > 0 && r < 3 && c > 0 && c < 3;
                EXPECT_EQ(room.layers[2].cells[r * 4 + c],
                          arena && inner ? CTileLayer::EmptyCell : 2);
            }
        }
    }
}

TEST_F(RoomReaderTest, ALoadedRoomIsNotReadAgainAndAClearedRoomIsEmpty)
{
    // Door 0 of room 0 is linked back to itself.
    WriteSector(1, "1\nRoom:0 Door:0 to Sector:1 Room:0 Door:0\n");
    RoomPlan plan = BasicRoom();
    plan.enemies.push_back({1, 1, 2, 1, 0});
    plan.doors.push_back({0, 0, 0});
    plan.blocks.push_back({1, 1, 1, 1, 2, 1, 1.0f, -1});
    plan.switches.push_back({1, 0, 1, 1, 7, 0});
    plan.items.push_back({2, 1, 100, -1});
    CRoom room;
    Load(room, makeworld::EncodeRoom(plan));
    ASSERT_TRUE(room.loaded);
    // The switch at (1, 0) asks for tile (1, 1), where the only block stands.
    ASSERT_EQ(room.switches[0]->platform, room.blocks[0]);

    // The second file has no enemies, so a kept enemy shows that the file was not read.
    Load(room, makeworld::EncodeRoom(BasicRoom()));
    EXPECT_EQ(room.enemies.size(), 1u) << "the loaded room is kept";

    room.Clear();
    EXPECT_FALSE(room.loaded);
    EXPECT_EQ(room.doorCount, 0);
    EXPECT_EQ(room.doors, nullptr);
    EXPECT_TRUE(room.enemies.empty() && room.blocks.empty() && room.switches.empty());
    EXPECT_TRUE(room.items.empty() && room.projectiles.empty() && room.sprites.empty());
    EXPECT_EQ(room.textMenu, nullptr);
    for (const CTileLayer& layer : room.layers)
        EXPECT_EQ(layer.cells, nullptr);

    // Reads the last written file, BasicRoom with no enemies, so an empty list shows the cleared
    // room read it.
    room.Load(1, 0);
    EXPECT_TRUE(room.loaded) << "a cleared room is read afresh";
    EXPECT_TRUE(room.enemies.empty());
}

} // namespace

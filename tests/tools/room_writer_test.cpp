// Room writer tests: byte layout of headers, layers and records, key order, older format, checks.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "tools/makeworld/room_writer.h"

namespace makeworld {
namespace {

// Reads the little-endian values back, in order, as a reader of the format would.
struct Cursor {
    // Borrowed, not copied: the string read must outlive the cursor.
    const std::string& bytes;
    size_t at = 0;

    // Assembles `width` bytes least significant first. Bytes 34 12 read with width 2 give 0x1234.
    // A read past the end is reported, its missing bytes count as zero, and `at` still moves by
    // the full width so later reads stay aligned.
    uint32_t Read(int width)
    {
        EXPECT_LE(at + width, bytes.size()) << "read past the end at " << at;
        uint32_t v = 0;
        for (int i = 0; i < width && at + i < bytes.size(); ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += width;
        return v;
    }
    // Reinterprets the four bytes as signed, so FE FF FF FF reads as -2.
    int32_t I32() { return static_cast<int32_t>(Read(4)); }
    uint16_t U16() { return static_cast<uint16_t>(Read(2)); }
    uint8_t U8() { return static_cast<uint8_t>(Read(1)); }
    std::string Chars(size_t n)
    {
        // substr shortens the result at the end of the bytes but throws if `at` is already beyond
        // it.
        std::string s = bytes.substr(at, n);
        at += n;
        return s;
    }
    // A layer header; returns the kind and puts the count in `count`.
    uint8_t LayerHeader(std::string* image, int32_t* count)
    {
        // The header is read as: one length byte and the layer name (dropped), one length byte and
        // the image name, four bytes skipped, one kind byte, then a four-byte count.
        Chars(U8());
        *image = Chars(U8());
        at += 4;
        const uint8_t kind = U8();
        *count = I32();
        return kind;
    }
};

TEST(RoomFileWriter, HeaderFieldsStandAtTheirOffsets)
{
    RoomFileWriter w;
    // The arguments go three header bytes, 32, 8, 77, but the bytes hold 77 before 8. Total 19 = 4
    // version + 3 header bytes + three 4-byte fields.
    w.Version().Header({1, 2, 3}, 32, 8, 77);
    const std::string& b = w.Bytes();
    ASSERT_EQ(b.size(), 19u);
    Cursor c{b};
    // The version word 11 comes first.
    EXPECT_EQ(c.I32(), 11);
    EXPECT_EQ(c.U8(), 1);
    EXPECT_EQ(c.U8(), 2);
    EXPECT_EQ(c.U8(), 3);
    EXPECT_EQ(c.I32(), 32);
    EXPECT_EQ(c.I32(), 77); // not used by the game, but it is the fifth field
    EXPECT_EQ(c.I32(), 8);
}

// One value expected at a byte offset inside a single record, read with the given width (1, 2 or
// 4).
struct Field {
    size_t offset;
    int width;
    uint32_t value;
};

struct RecordCase {
    const char* name;
    std::function<void(RoomFileWriter&)> write;
    size_t size;
    std::vector<Field> fields;
};

TEST(RoomFileWriter, RecordsArePackedWithTheirFieldsInPlace)
{
    // Float fields are compared by their raw IEEE bit patterns, since Read returns integers.
    const uint32_t f15 = std::bit_cast<uint32_t>(1.5f), f25 = std::bit_cast<uint32_t>(2.5f);
    // Each case writes one record alone and checks its size and every listed field. The spawn
    // record is five 4-byte fields and two 2-byte fields, 24 bytes. The block's -2 lands at offset
    // 24 as 0xFFFE. The placement's -1 is 0xFFFFFFFF. The door's last 2 bytes (18 to 20) are not
    // checked.
    const RecordCase cases[] = {
        {"spawn", [](RoomFileWriter& w) { w.Record(RoomSpawnRecord{1, 2, 3, 4, 5, 6, 7}); }, 24,
         {{0, 4, 1}, {4, 4, 2}, {8, 4, 3}, {12, 4, 4}, {16, 4, 5}, {20, 2, 6}, {22, 2, 7}}},
        {"door", [](RoomFileWriter& w) { w.Record(RoomDoorRecord{10, 20, 1.5f, 100, 0xAAAA, 0xBBBB, 0}); }, 20,
         {{0, 4, 10}, {4, 4, 20}, {8, 4, f15}, {12, 2, 100}, {14, 2, 0xAAAA}, {16, 2, 0xBBBB}}},
        {"block", [](RoomFileWriter& w) { w.Record(RoomBlockRecord{1, 2, 3, 4, 5, 6, 2.5f, -2, 0}); }, 28,
         {{0, 4, 1}, {4, 4, 2}, {8, 2, 3}, {10, 2, 4}, {12, 4, 5}, {16, 4, 6}, {20, 4, f25}, {24, 2, 0xFFFE}}},
        {"switch", [](RoomFileWriter& w) { w.Record(RoomSwitchRecord{1, 2, 3, 4, 20, 3}); }, 20,
         {{0, 4, 1}, {4, 4, 2}, {8, 4, 3}, {12, 4, 4}, {16, 2, 20}, {18, 2, 3}}},
        {"item", [](RoomFileWriter& w) { w.Record(RoomItemRecord{7, 8, 2, 101}); }, 12,
         {{0, 4, 7}, {4, 4, 8}, {8, 2, 2}, {10, 2, 101}}},
        {"placement", [](RoomFileWriter& w) { w.Placement({-1, 9, 0xFFFF}); }, 10,
         {{0, 4, 0xFFFFFFFF}, {4, 4, 9}, {8, 2, 0xFFFF}}},
    };
    for (const RecordCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        RoomFileWriter w;
        rc.write(w);
        ASSERT_EQ(w.Bytes().size(), rc.size);
        for (const Field& f : rc.fields) {
            // A fresh cursor per field, so fields are checked independently of their order.
            Cursor c{w.Bytes(), f.offset};
            EXPECT_EQ(c.Read(f.width), f.value) << "at offset " << f.offset;
        }
    }
}

TEST(RoomFileWriter, LayersWithoutContentHaveTheBodiesTheReaderSkips)
{
    RoomFileWriter w;
    w.ImagelessTileLayer("far");
    // Taken between the two layers, so matching it below shows that the tile layer ends exactly
    // there.
    const size_t objectAt = w.Offset();
    w.EmptyObjectLayer("doors");

    Cursor c{w.Bytes()};
    std::string image;
    int32_t count = -1;
    EXPECT_EQ(c.LayerHeader(&image, &count), kTileLayerKind);
    EXPECT_EQ(image, "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(c.I32(), 0); // exactly 8 bytes follow a tile layer without image
    EXPECT_EQ(c.I32(), 0);
    // The imageless tile layer is the header plus 8 zero bytes, and the empty object layer is the
    // header plus width and height 0, ending the bytes.
    EXPECT_EQ(c.at, objectAt);
    EXPECT_EQ(c.LayerHeader(&image, &count), kObjectLayerKind);
    EXPECT_EQ(c.I32(), 0); // width and height 0: nothing more is read
    EXPECT_EQ(c.I32(), 0);
    EXPECT_EQ(c.at, w.Bytes().size());
}

TEST(RoomFileWriter, CutsAndPatchesForDamagedFiles)
{
    RoomFileWriter w;
    w.Version().Header({}, 32, 3);
    // Truncated returns a prefix and stops at the end when asked for more than there is.
    EXPECT_EQ(w.Truncated(6), w.Bytes().substr(0, 6));
    EXPECT_EQ(w.Truncated(1000), w.Bytes());
    // With 19 bytes, offset 15 holds the last four-byte field, and at 16 a four-byte value would
    // end one byte past. A refused patch leaves the size at 19.
    EXPECT_TRUE(w.PatchI32(15, -5));
    EXPECT_EQ((Cursor{w.Bytes(), 15}.I32()), -5);
    EXPECT_FALSE(w.PatchI32(16, 1)); // would run past the end
    EXPECT_EQ(w.Bytes().size(), 19u);

    // A random file name keeps runs from overwriting each other's file; the saved file must read
    // back byte for byte.
    const auto path = std::filesystem::temp_directory_path() /
                      ("room_writer_" + std::to_string(std::random_device{}()) + ".map");
    ASSERT_TRUE(w.Save(path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, w.Bytes());
    std::filesystem::remove(path);
}

// A room of 3 x 2 cells whose layer 2 has an image; the other layers have none.
RoomPlan SmallRoom()
{
    // Only the main layer gets a name, an image and a two-entry tile table. Set(2, 1, 0) fills the
    // last cell (row 1, column 2, index 1 * 3 + 2 = 5) with tile 0, and the four unset cells read
    // back as kEmptyTile. So tile 0 and "no tile" differ.
    RoomPlan room;
    room.headerBytes = {9, 8, 7};
    TileLayer& main = room.layers[kMainLayer];
    main.name = "main";
    main.image = "t.png";
    main.tiles = {{0, 0}, {32, 0}};
    main.Resize(3, 2);
    main.Set(0, 0, 1);
    main.Set(2, 1, 0);
    return room;
}

TEST(EncodeRoom, TileLayerHoldsItsTableAndGridRowByRow)
{
    const std::string b = EncodeRoom(SmallRoom());
    Cursor c{b};
    EXPECT_EQ(c.I32(), 11);
    EXPECT_EQ(c.U8(), 9);
    // Offset 15 = 4 version + 3 header bytes + two 4-byte fields; the layer count stands there,
    // and with only tile layers it is 3.
    c.at = 15;
    EXPECT_EQ(c.I32(), 3); // nothing but tile layers
    std::string image;
    int32_t count = 0;
    for (int skipped = 0; skipped < 2; ++skipped) {
        c.LayerHeader(&image, &count);
        // The two imageless layers before the main one are each a header plus 8 bytes.
        c.at += 8;
    }
    EXPECT_EQ(c.LayerHeader(&image, &count), kTileLayerKind);
    EXPECT_EQ(image, "t.png");
    ASSERT_EQ(count, 2);
    // The tile table is written as x, y pairs, (0, 0) and (32, 0), then the size 3 x 2, then one
    // 2-byte id per cell, row by row.
    EXPECT_EQ(c.I32(), 0);
    EXPECT_EQ(c.I32(), 0);
    EXPECT_EQ(c.I32(), 32);
    EXPECT_EQ(c.I32(), 0);
    EXPECT_EQ(c.I32(), 3);
    EXPECT_EQ(c.I32(), 2);
    const uint16_t expected[] = {1, kEmptyTile, kEmptyTile, kEmptyTile, kEmptyTile, 0};
    for (uint16_t id : expected)
        EXPECT_EQ(c.U16(), id);
    EXPECT_EQ(c.at, b.size());
}

TEST(EncodeRoom, ObjectLayersPairRecordsWithPlacementsInKeyOrder)
{
    RoomPlan room = SmallRoom();
    // Enemies are written in order of their (y, x) key, not list order. (5, 3), (2, 3), (9, 1)
    // become (9, 1), (2, 3), (5, 3).
    room.enemies = {{5, 3, 0, 0, 1}, {2, 3, 0, 0, 2}, {9, 1, 0, 0, 3}}; // key order: (1,9) (3,2) (3,5)
    room.doors = {{0, 16, 1, 20}, {31, 16, 0}};
    room.items = {{4, 19, 0}, {10, 19, 1, 2}};

    const std::string b = EncodeRoom(room);
    Cursor c{b};
    c.at = 15;
    // The item layer has content, so the count runs to 8.
    ASSERT_EQ(c.I32(), 8); // up to the item layer
    std::string image;
    int32_t count = 0;
    for (int layer = 0; layer < 3; ++layer) {
        c.LayerHeader(&image, &count);
        // The main layer is its header, 8 bytes per tile-table entry, 8 bytes of size and 2 bytes
        // for each of the 6 cells; the others are the header plus 8.
        c.at += layer == kMainLayer ? 8 * count + 8 + 2 * 6 : 8;
    }

    c.LayerHeader(&image, &count);
    EXPECT_EQ(c.I32(), 3); // object layers carry the room's size
    EXPECT_EQ(c.I32(), 2);
    ASSERT_EQ(c.I32(), 3);
    const int32_t starts[3][2] = {{9, 1}, {2, 3}, {5, 3}};
    for (const auto& s : starts) {
        EXPECT_EQ(c.I32(), s[0]);
        EXPECT_EQ(c.I32(), s[1]);
        // Each spawn record is 24 bytes: x and y are checked, the other 16 are skipped.
        c.at += 16;
    }
    // Then come the 10-byte placements, in the same key order: 8 bytes of position are skipped and
    // the last field is read, 3, 2, 1.
    for (uint16_t code : {3, 2, 1}) {
        c.at += 8;
        EXPECT_EQ(c.U16(), code);
    }

    c.LayerHeader(&image, &count);
    c.at += 8;
    ASSERT_EQ(c.I32(), 2);
    for (int door = 0; door < 2; ++door) {
        // Each 20-byte door record is read as the door's index, 0, 4 skipped bytes, the group (20,
        // or kNoGroup when none was given), then 6 skipped bytes.
        EXPECT_EQ(c.I32(), door); // key (0, index): the door's own record
        EXPECT_EQ(c.I32(), 0);
        c.at += 4;
        EXPECT_EQ(c.U16(), door == 0 ? 20 : kNoGroup);
        c.at += 6;
    }
    // Only the first door placement, (0, 16) with 1, is checked; the second 10-byte placement is
    // skipped.
    EXPECT_EQ(c.I32(), 0);
    EXPECT_EQ(c.I32(), 16);
    EXPECT_EQ(c.U16(), 1);
    c.at += 10;

    for (int empty = 0; empty < 2; ++empty) { // blocks and switches: no content
        EXPECT_EQ(c.LayerHeader(&image, &count), kObjectLayerKind);
        EXPECT_EQ(c.I32(), 0);
        EXPECT_EQ(c.I32(), 0);
    }

    c.LayerHeader(&image, &count);
    c.at += 8;
    ASSERT_EQ(c.I32(), 2);
    // Item {4, 19, 0} comes back as 4, 19, -1, 0 and {10, 19, 1, 2} as 10, 19, 2, 1, each record
    // 12 bytes.
    const int32_t items[2][4] = {{4, 19, -1, 0}, {10, 19, 2, 1}};
    for (const auto& it : items) {
        EXPECT_EQ(c.I32(), it[0]);
        EXPECT_EQ(c.I32(), it[1]);
        EXPECT_EQ(static_cast<int16_t>(c.U16()), it[2]);
        EXPECT_EQ(static_cast<int16_t>(c.U16()), it[3]);
    }
    for (const auto& it : items) { // each placement on its record's tile
        EXPECT_EQ(c.I32(), it[0]);
        EXPECT_EQ(c.I32(), it[1]);
        // A placement is 10 bytes, so the 2-byte field after x and y is skipped.
        c.at += 2;
    }
    EXPECT_EQ(c.at, b.size());
}

TEST(EncodeRoom, OffsetsPointAtTheCountsATestDamages)
{
    RoomPlan room = SmallRoom();
    room.doors = {{0, 16, 1}, {31, 16, 0}};
    room.items = {{4, 19, 0}};
    RoomOffsets o;
    std::string b = EncodeRoom(room, &o);
    // Each offset must point at the value named, so a test can patch exactly that count.
    EXPECT_EQ((Cursor{b, o.layerCount}.I32()), 8);
    EXPECT_EQ((Cursor{b, o.tileCount[kMainLayer]}.I32()), 2);
    Cursor size{b, o.size[kMainLayer]};
    EXPECT_EQ(size.I32(), 3);
    EXPECT_EQ(size.I32(), 2);
    EXPECT_EQ((Cursor{b, o.records[kDoorLayer]}.I32()), 2);
    EXPECT_EQ((Cursor{b, o.records[kItemLayer]}.I32()), 1);
    EXPECT_EQ(o.records[kEnemyLayer], 0u); // a layer without content has no count
    // The far layer has no image, so its size field is its last 8 bytes and the near layer's
    // header starts straight after.
    EXPECT_EQ(o.layer[kNearLayer], o.size[kFarLayer] + 8);

    // A huge count is written in place; a patch 3 bytes from the end is refused because four bytes
    // do not fit.
    ASSERT_TRUE(PatchI32(b, o.records[kDoorLayer], 1 << 30));
    EXPECT_EQ((Cursor{b, o.records[kDoorLayer]}.I32()), 1 << 30);
    EXPECT_FALSE(PatchI32(b, b.size() - 3, 0));
}

TEST(EncodeRoom, LayerCountEndsAtTheLastLayerWithContent)
{
    struct Case {
        const char* name;
        std::function<void(RoomPlan&)> fill;
        int32_t layers;
    };
    // The count is the 3 tile layers plus every object layer up to the last with content. Enemies
    // and switches give 7, so the empty door and block layers between them still count.
    const Case cases[] = {
        {"nothing", [](RoomPlan&) {}, 3},
        {"enemies", [](RoomPlan& r) { r.enemies = {{1, 1, 1, 1, 0}}; }, 4},
        {"doors", [](RoomPlan& r) { r.doors = {{0, 16, 0}}; }, 5},
        {"blocks", [](RoomPlan& r) { r.blocks = {RoomBlockRecord{}}; }, 6},
        {"switches", [](RoomPlan& r) { r.switches = {RoomSwitchRecord{}}; }, 7},
        {"items", [](RoomPlan& r) { r.items = {{1, 1, 100}}; }, 8},
        {"enemies and switches",
         [](RoomPlan& r) {
             r.enemies = {{1, 1, 1, 1, 0}};
             r.switches = {RoomSwitchRecord{}};
         },
         7},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        RoomPlan room = SmallRoom();
        tc.fill(room);
        EXPECT_EQ(RoomLayerCount(room), tc.layers);
        // RoomLayerCount must agree with the word actually written at offset 15.
        EXPECT_EQ((Cursor{EncodeRoom(room), 15}.I32()), tc.layers);
    }
}

TEST(EncodeLegacyRoom, HasNoVersionWordAndNamesEnemyKindsByItsTileTable)
{
    RoomPlan room = SmallRoom();
    room.tileSize = 16;
    room.enemies = {{2, 1, 0, 1, 1}, {3, 1, 7, 1, 3}}; // a Bit, then a shooting Byte walking 3..7
    room.doors = {{0, 0, 2}};
    const std::string b = EncodeLegacyRoom(room);
    ASSERT_FALSE(b.empty());
    Cursor c{b};
    // Without a version word the header bytes start at 0, the tile size sits at 3 and the layer
    // count at 11. It is 5, up to the door layer.
    EXPECT_EQ(c.U8(), 9);
    c.at = 3;
    EXPECT_EQ(c.I32(), 16);
    c.at = 11;
    EXPECT_EQ(c.I32(), 5);
    std::string image;
    int32_t count = 0;
    for (int layer = 0; layer < 3; ++layer) {
        c.LayerHeader(&image, &count);
        c.at += layer == kMainLayer ? 8 * count + 8 + 2 * 6 : 8;
    }
    c.LayerHeader(&image, &count);
    ASSERT_EQ(count, 2);
    // The legacy enemy record holds kind x tile size: kinds 1 and 3 with tile size 16 give 16 and
    // 48.
    EXPECT_EQ(c.I32(), 1 * 16); // kind = x / T
    c.at += 4;
    EXPECT_EQ(c.I32(), 3 * 16);
    c.at += 4 + 8;
    // The walking Byte (3 to 7 on row 1) gets a placement at each end, and the Bit only one. The
    // last field is 0 for the Bit's placement and 1 for both of the Byte's.
    ASSERT_EQ(c.I32(), 3); // one placement for the Bit, both path ends for the Byte
    const int32_t placements[3][3] = {{2, 1, 0}, {3, 1, 1}, {7, 1, 1}};
    for (const auto& p : placements) {
        EXPECT_EQ(c.I32(), p[0]);
        EXPECT_EQ(c.I32(), p[1]);
        EXPECT_EQ(c.U16(), p[2]);
    }
    c.LayerHeader(&image, &count);
    c.at += 8;
    // The door layer carries only the one placement, whose last field is the door's 2.
    ASSERT_EQ(c.I32(), 1); // door placements only, no records
    c.at += 8;
    EXPECT_EQ(c.U16(), 2);
    EXPECT_EQ(c.at, b.size());
}

TEST(EncodeLegacyRoom, RefusesWhatTheOlderFormatCannotCarry)
{
    const std::function<void(RoomPlan&)> fills[] = {
        [](RoomPlan& r) { r.blocks = {RoomBlockRecord{}}; },
        [](RoomPlan& r) { r.switches = {RoomSwitchRecord{}}; },
        [](RoomPlan& r) { r.items = {{1, 1, 100}}; },
        [](RoomPlan& r) { r.enemies = {{1, 1, 1, 1, 4}}; },
    };
    for (const auto& fill : fills) {
        RoomPlan room = SmallRoom();
        fill(room);
        // An empty string is the refusal: the legacy format takes no blocks, switches or items and
        // no enemy code 4.
        EXPECT_EQ(EncodeLegacyRoom(room), "");
    }
}

TEST(CheckRoom, NamesWhatAReaderWouldBuildDifferently)
{
    EXPECT_TRUE(CheckRoom(SmallRoom()).empty());
    struct Case {
        const char* expect;
        std::function<void(RoomPlan&)> spoil;
    };
    const Case cases[] = {
        {"two enemies", [](RoomPlan& r) { r.enemies = {{4, 2, 0, 0, 0}, {4, 2, 9, 2, 3}}; }},
        {"two items", [](RoomPlan& r) { r.items = {{4, 19, 100}, {4, 19, 1, 0}}; }},
        {"past the tile table", [](RoomPlan& r) { r.layers[kMainLayer].Set(1, 1, 2); }},
        {"width x height", [](RoomPlan& r) { r.layers[kMainLayer].cells.pop_back(); }},
        {"unknown kind", [](RoomPlan& r) { r.doors = {{0, 0, 8}}; }},
        {"no size", [](RoomPlan& r) { r.blocks = {RoomBlockRecord{1, 1, 0, 1}}; }},
        {"image on layer 2",
         [](RoomPlan& r) {
             r.blocks = {RoomBlockRecord{}};
             r.layers[kMainLayer].image.clear();
         }},
        {"tile size", [](RoomPlan& r) { r.tileSize = 0; }},
    };
    // Each case spoils one thing in an otherwise valid room and must draw exactly one problem
    // containing the expected words. For example, tile id 2 falls past a two-entry table, and
    // dropping a cell breaks width x height.
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.expect);
        RoomPlan room = SmallRoom();
        tc.spoil(room);
        const std::vector<std::string> problems = CheckRoom(room);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(tc.expect), std::string::npos) << problems[0];
    }
}

} // namespace
} // namespace makeworld

// Tile layers: grid sizes, cells and the tile table, and repeated loading and clearing.
#include "collision_fixture.h"

#include "game/graphics/graphics.h"
#include "game/world/tile_layer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TileLayerTest : public collision_test::TileSizeTest {};

TEST_F(TileLayerTest, SetSizeKeepsTheSizeAndRefusesWhatCannotBeHeld)
{
    // Sizes of zero or below are accepted and stored as given, for example -4 x 3 keeps a width of
    // -4, but they get no cells. A refused size leaves 0 x 0 with no cells. For example, 65536 x
    // 65536 is 2^32 cells, which wraps to 0 in 32 bits.
    struct Case {
        int32_t w, h;
        bool result;
        int32_t width, height;
        bool hasCells;
    } const cases[] = {
        {3, 2, true, 3, 2, true},
        {0, 5, true, 0, 5, false},
        {5, 0, true, 5, 0, false},
        {-4, 3, true, -4, 3, false},
        {0, 0, true, 0, 0, false},
        {65536, 65536, false, 0, 0, false}, // would wrap to 0 cells in 32 bits
        {0x7FFFFFFF, 2, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        CTileLayer layer;
        // The earlier 4 x 4 grid must not survive a refused size: those cases expect null cells,
        // not the old 16.
        ASSERT_TRUE(layer.SetSize(4, 4)); // a previous grid is always freed
        EXPECT_EQ(layer.SetSize(c.w, c.h), c.result);
        EXPECT_EQ(layer.width, c.width);
        EXPECT_EQ(layer.height, c.height);
        EXPECT_EQ(layer.cells != nullptr, c.hasCells);
        // Rows and columns from -1 to 5 reach past every grid in the table, so any write that is
        // not dropped would land outside the cells.
        for (int32_t r = -1; r <= 5; ++r)
            for (int32_t col = -1; col <= 5; ++col)
                layer.SetTile(col, r, 7); // must never write outside the grid
        if (c.hasCells) {
            // This runs only when cells exist, which here is only 3 x 2. All 6 cells were inside
            // the written range, so each one must hold 7.
            for (int32_t i = 0; i < c.w * c.h; ++i)
                EXPECT_EQ(layer.cells[i], 7);
        }
    }
}

TEST_F(TileLayerTest, SetTileWritesRowByRowAndIgnoresCellsOutsideTheGrid)
{
    CTileLayer layer;
    ASSERT_TRUE(layer.SetSize(3, 2));
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(layer.cells[i], CTileLayer::EmptyCell);
    // Cells are stored row by row, at index row * width + column: (2, 1) goes to 1*3+2 = 5 and (0,
    // 1) goes to 3.
    layer.SetTile(2, 1, 42);
    layer.SetTile(0, 1, 9);
    struct Outside {
        int32_t c, r;
    } const outside[] = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {-1, -1}, {3, 2}};
    for (const Outside& o : outside)
        layer.SetTile(o.c, o.r, 1);
    // The untouched cells keep the 0xFFFF that the fresh grid was filled with, the EmptyCell
    // checked above.
    const uint16_t expected[6] = {0xFFFF, 0xFFFF, 0xFFFF, 9, 0xFFFF, 42};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(layer.cells[i], expected[i]) << "cell " << i;
}

TEST_F(TileLayerTest, SetTileUVMapsTheTileSquareIntoTheTexture)
{
    struct Case {
        const char* name;
        int tileSize;
        int32_t id, x, y, w, h;
        CTileUV expected;
    } const cases[] = {
        {"256 x 256 texture", 32, 1, 32, 64, 256, 256, {0.125f, 0.25f, 0.25f, 0.375f}},
        {"first tile", 32, 0, 0, 0, 256, 256, {0, 0, 0.125f, 0.125f}},
        {"wide texture, small tiles", 16, 3, 48, 16, 512, 64, {0.09375f, 0.25f, 0.125f, 0.5f}},
        {"last id of the table", 32, 3, 224, 224, 256, 256, {0.875f, 0.875f, 1, 1}},
        // A hostile tile table: the right edge must not overflow.
        {"x at the integer limit", 32, 2, INT32_MAX, 0, INT32_MAX, 256, {1, 0, 1, 0.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tile-size globals are set because the expected coordinates change with the tile
        // size.
        TileSize = c.tileSize;
        TileSizeF = static_cast<float>(c.tileSize);
        CTileLayer layer;
        ASSERT_TRUE(layer.SetTileCount(4));
        layer.SetTileUV(c.id, c.x, c.y, c.w, c.h);
        const CTileUV& t = layer.tileUVs[c.id];
        EXPECT_FLOAT_EQ(t.u0, c.expected.u0);
        EXPECT_FLOAT_EQ(t.v0, c.expected.v0);
        EXPECT_FLOAT_EQ(t.u1, c.expected.u1);
        EXPECT_FLOAT_EQ(t.v1, c.expected.v1);
    }
}

TEST_F(TileLayerTest, SetTileUVOutsideTheTableChangesNothing)
{
    CTileLayer layer;
    ASSERT_TRUE(layer.SetTileCount(2));
    // 2 and 3 lie just past a count of 2, while -1 and 65535 are far outside; the two real entries
    // must stay at their starting zeros.
    for (int32_t id : {2, 3, -1, 65535})
        layer.SetTileUV(id, 32, 32, 64, 64);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(layer.tileUVs[i].u0, 0.0f);
        EXPECT_EQ(layer.tileUVs[i].v1, 0.0f);
    }
    // A layer without a table must not gain one from SetTileUV.
    CTileLayer noTable;
    noTable.SetTileUV(0, 0, 0, 64, 64);
    EXPECT_EQ(noTable.tileUVs, nullptr);
}

TEST_F(TileLayerTest, SetTileCountReplacesTheTable)
{
    struct Case {
        int32_t count;
        bool result;
        // Counts of zero or below succeed with no table. 0x7FFFFFFF fails and also drops the
        // earlier 3-entry table.
        int32_t tileCount;
    } const cases[] = {{5, true, 5}, {0, true, 0}, {-3, true, 0}, {0x10000, true, 0x10000},
                       {0x7FFFFFFF, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CTileLayer layer;
        ASSERT_TRUE(layer.SetTileCount(3));
        // Entry 2 of the old table is marked so that a table kept instead of renewed would show a
        // nonzero u0.
        layer.SetTileUV(2, 32, 0, 64, 64);
        EXPECT_EQ(layer.SetTileCount(c.count), c.result);
        EXPECT_EQ(layer.tileCount, c.tileCount);
        EXPECT_EQ(layer.tileUVs != nullptr, c.tileCount > 0);
        if (c.tileCount > 2) {
            EXPECT_EQ(layer.tileUVs[2].u0, 0.0f); // a fresh table
        }
    }
}

TEST_F(TileLayerTest, LoadingAndClearingManyTimesHoldsOnlyTheLastGrid)
{
    // Run under the address sanitizer, a table or grid left behind is reported as a leak.
    CTileLayer layer;
    // Even rounds clear and odd rounds resize to 0 x 0. The counts and widths vary with round % 7
    // and round % 5, so every allocation changes size.
    for (int round = 0; round < 500; ++round) {
        ASSERT_TRUE(layer.SetTileCount(64 + round % 7));
        ASSERT_TRUE(layer.SetSize(40 + round % 5, 24));
        layer.SetTile(1, 1, 3);
        if (round % 2 == 0)
            layer.Clear();
        else
            ASSERT_TRUE(layer.SetSize(0, 0));
    }
    EXPECT_EQ(layer.cells, nullptr);
    // Clear frees the tile table as well as the cells.
    EXPECT_TRUE(layer.SetTileCount(10));
    layer.Clear();
    EXPECT_EQ(layer.tileUVs, nullptr);
    EXPECT_EQ(layer.cells, nullptr);
}

} // namespace

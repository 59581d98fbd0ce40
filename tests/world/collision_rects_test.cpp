// Rectangle overlap and bounds, segments against rectangles, rays and rectangles against
// the solid cells of a layer.
#include "collision_fixture.h"

#include "game/world/collision.h"
#include "game/world/room.h"

#include <gtest/gtest.h>

namespace {

using collision_test::DrawLayer;
using collision_test::MakeActor;
using collision_test::TileSizeTest;

// The rectangle's four sides are compared one by one, with float tolerance.
void ExpectRect(const CFrameRect& r, float left, float top, float right, float bottom)
{
    EXPECT_FLOAT_EQ(r.left, left);
    EXPECT_FLOAT_EQ(r.top, top);
    EXPECT_FLOAT_EQ(r.right, right);
    EXPECT_FLOAT_EQ(r.bottom, bottom);
}

// Each case is checked in both orders, which shows the test is symmetric.
TEST(RectsOverlapTest, OnlyInteriorsCount)
{
    const CFrameRect a(0, 0, 10, 10);
    struct Case {
        const char* name;
        CFrameRect b;
        bool overlap;
    } const cases[] = {
        {"shared right edge", {10, 0, 20, 10}, false},
        {"shared bottom edge", {0, 10, 10, 20}, false},
        {"shared corner", {10, 10, 20, 20}, false},
        {"apart", {30, 30, 40, 40}, false},
        {"half a pixel in", {9.5f, 9.5f, 20, 20}, true},
        {"inside", {2, 2, 4, 4}, true},
        {"around", {-5, -5, 15, 15}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RectsOverlap(a, c.b), c.overlap);
        EXPECT_EQ(RectsOverlap(c.b, a), c.overlap);
    }
}

TEST(BoundingRectTest, CoversBothAndReturnsOut)
{
    CFrameRect out(1, 2, 3, 4);
    CFrameRect& r = BoundingRect(CFrameRect(10, -5, 20, 5), CFrameRect(-3, 0, 12, 30), out);
    // The returned reference is out itself, not a copy.
    EXPECT_EQ(&r, &out);
    ExpectRect(out, -3, -5, 20, 30);
}

TEST(ActorBoxTest, ExtentsAroundThePositionAndThePreviousPosition)
{
    CActor actor;
    MakeActor(actor, 15, 96, 15, 0, 100, 200);
    actor.previousPosition = CVector2(90, 210);
    // ActorBox reads only the current position: 100 ± 15 and 200 - 96..200. PreviousActorBox uses
    // (90, 210) the same way.
    ExpectRect(ActorBox(actor), 85, 104, 115, 200);
    ExpectRect(PreviousActorBox(actor), 75, 114, 105, 210);
}

// The returned t is the fraction of d at which the segment enters the rect, and out is t times d.
// Leftwards from 100 with d -64, the right side at 64 is reached at t 36/64 = 0.5625, out -36.
// Diagonally from (20, -4) with d (40, 40), x reaches 32 at t 0.3, where y is 8, inside 0..32. A
// miss returns -1 and leaves out alone.
TEST(SegmentHitsRectTest, EntersOnlyThroughNearSides)
{
    const CFrameRect rect(32, 0, 64, 32);
    struct Case {
        const char* name;
        CVector2 p, d;
        float t;
        CVector2 out; // (7, 7) where it stays unchanged
    } const cases[] = {
        {"rightwards through the left side", {0, 16}, {64, 0}, 0.5f, {32, 0}},
        {"ending exactly on the near side", {0, 16}, {32, 0}, 1.0f, {32, 0}},
        {"stopping short", {0, 16}, {31, 0}, -1.0f, {7, 7}},
        {"starting inside and leaving", {40, 16}, {64, 0}, -1.0f, {7, 7}},
        {"no length", {0, 16}, {0, 0}, -1.0f, {7, 7}},
        {"leftwards through the right side", {100, 16}, {-64, 0}, 0.5625f, {-36, 0}},
        {"passing above", {0, -10}, {100, 0}, -1.0f, {7, 7}},
        {"down through the top", {40, -32}, {0, 64}, 0.5f, {0, 32}},
        {"up through the bottom", {48, 64}, {0, -64}, 0.5f, {0, -32}},
        {"along the bottom edge (ends of a side count)", {0, 32}, {64, 0}, 0.5f, {32, 0}},
        {"diagonal through the left side, missing the top", {20, -4}, {40, 40}, 0.3f, {12, 12}},
        {"diagonal through the top, missing the left", {36, -4}, {40, 40}, 0.1f, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVector2 out(7, 7);
        EXPECT_FLOAT_EQ(SegmentHitsRect(c.p, c.d, out, rect), c.t);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
    }
}

using RayCastTilesTest = TileSizeTest;

// out is the offset from p to the nearest crossing. Leftwards from 250, the cell at x 160..192 is
// met at 192, 58 px away. Upwards from y 200, the cell at y 32..64 is met at 64, 136 px away.
TEST_F(RayCastTilesTest, NearestCrossingOfASolidCell)
{
    CTileLayer layer;
    // Solid: (2, 1) at x 64-96, (5, 1) at x 160-192, both y 32-64; (0, 3) and (7, 3) at y 96-128.
    DrawLayer(layer, {"........", "..#..#..", "........", "#......#"});
    struct Case {
        const char* name;
        CVector2 p, d;
        bool hit;
        CVector2 out; // (7, 7) where it stays unchanged
    } const cases[] = {
        {"rightwards, the first cell", {0, 48}, {256, 0}, true, {64, 0}},
        {"leftwards, the nearer cell though visited last", {250, 48}, {-250, 0}, true, {-58, 0}},
        {"starting inside a cell, short of the next", {80, 48}, {70, 0}, false, {7, 7}},
        {"from outside the room", {-100, 112}, {400, 0}, true, {100, 0}},
        {"wholly outside the room", {-100, -50}, {50, 0}, false, {7, 7}},
        {"between the cells", {100, 0}, {0, 128}, false, {7, 7}},
        {"upwards from below", {80, 200}, {0, -200}, true, {0, -136}},
        {"half a pixel into a row", {0, 32.5f}, {256, 0}, true, {64, 0}},
        {"no length", {70, 40}, {0, 0}, false, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVector2 out(7, 7);
        EXPECT_EQ(RayCastTiles(layer, c.p, c.d, out), c.hit);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
    }
}

using RectHitsTilesTest = TileSizeTest;

// The start rect, with left above right, serves as an empty union. Each overlapped solid cell
// widens cells, and a cell that is only touched adds nothing. The half-pixel rect overlaps four
// cells, of which (0, 0) and (1, 1) are solid, giving 0..64.
TEST_F(RectHitsTilesTest, UnionGrowsOverEveryOverlappedCell)
{
    CTileLayer layer;
    // Solid: (0, 0) at 0-32 x 0-32; (1, 1) and (2, 1) at x 32-96, y 32-64.
    DrawLayer(layer, {"#...", ".##.", "...."});
    struct Case {
        const char* name;
        CFrameRect rect, start;
        bool hit;
        CFrameRect cells;
    } const cases[] = {
        {"two cells", {40, 40, 70, 50}, {1000, 1000, -1000, -1000}, true, {32, 32, 96, 64}},
        {"touching only", {32, 0, 64, 32}, {1000, 1000, -1000, -1000}, false,
         {1000, 1000, -1000, -1000}},
        {"reaching in from outside the room", {-50, -50, 1, 1}, {1000, 1000, -1000, -1000},
         true, {0, 0, 32, 32}},
        {"wholly outside the room", {-50, -50, -1, -1}, {1000, 1000, -1000, -1000}, false,
         {1000, 1000, -1000, -1000}},
        {"beyond the far corner", {200, 200, 300, 300}, {1000, 1000, -1000, -1000}, false,
         {1000, 1000, -1000, -1000}},
        {"half a pixel into two cells corner to corner", {31.5f, 31.5f, 32.5f, 32.5f},
         {1000, 1000, -1000, -1000}, true, {0, 0, 64, 64}},
        {"the whole room", {0, 0, 128, 96}, {1000, 1000, -1000, -1000}, true, {0, 0, 96, 64}},
        {"a union already started only grows", {40, 40, 70, 50}, {10, 10, 20, 20}, true,
         {10, 10, 96, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameRect cells = c.start;
        EXPECT_EQ(RectHitsTiles(layer, c.rect, cells), c.hit);
        ExpectRect(cells, c.cells.left, c.cells.top, c.cells.right, c.cells.bottom);
    }
}

// Reading CollisionLayer finds only the cell drawn in layers[2], and reading layer 1 finds only
// its own. An unsized layer, indexes 3 and -1 and a null room all give false.
TEST_F(RectHitsTilesTest, ReadsTheNamedLayerOfTheRoom)
{
    CRoom room;
    DrawLayer(room.layers[2], {"#..", "...", "..."});
    DrawLayer(room.layers[1], {"...", "...", "..#"});
    const CFrameRect all(0, 0, 96, 96);
    CFrameRect cells(1000, 1000, -1000, -1000);
    EXPECT_TRUE(RectHitsTiles(&room, CollisionLayer, all, cells));
    ExpectRect(cells, 0, 0, 32, 32);
    cells = CFrameRect(1000, 1000, -1000, -1000);
    EXPECT_TRUE(RectHitsTiles(&room, 1, all, cells));
    ExpectRect(cells, 64, 64, 96, 96);
    EXPECT_FALSE(RectHitsTiles(&room, 0, all, cells)) << "a layer never sized";
    EXPECT_FALSE(RectHitsTiles(&room, 3, all, cells));
    EXPECT_FALSE(RectHitsTiles(&room, -1, all, cells));
    EXPECT_FALSE(RectHitsTiles(nullptr, CollisionLayer, all, cells));
}

} // namespace

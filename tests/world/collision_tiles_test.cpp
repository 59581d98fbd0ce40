// Tile collision: side bits, push-out, the corner pass and the ground probe, against small
// collision layers.
#include "collision_fixture.h"

#include "game/world/collision.h"
#include "game/world/room.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using collision_test::DrawLayer;
using collision_test::MakeActor;
using collision_test::TileSizeTest;

using CollideWithTilesTest = TileSizeTest;

// An untouched acceleration shows where the probe did not run.
constexpr float kUnset = 123.0f;

// One row of the table: the drawn layer, the actor's previous and current positions, its velocity,
// the push and probe flags, and the expected sides, position, velocity and vertical acceleration
// after the call.
struct TileCase {
    const char* name;
    std::vector<std::string> rows;
    CVector2 from, to; // previous position and position
    CVector2 velocity;
    bool push, probe;
    int32_t sides;
    CVector2 position;    // after the call
    CVector2 velocityOut; // after the call
    float ay;             // after the call
};

// The actor's box reaches 8 px left and right of its origin and 16 px above it; its origin is
// on its bottom edge. Tiles are 32 px.
const std::vector<std::string> kFloor = {"......", "......", "......", "######"}; // top 96
// The wall is column 3, x 96..128. Walking right from 85 to 90 puts the box's right edge at 98, so
// it is set back to 88.
const std::vector<std::string> kWall = {"...#..", "...#..", "...#..", "...#.."};  // x 96-128
// The ceiling is row 0, which ends at y 32. Rising to 46 puts the box top at 30, so it is set to
// 48.
const std::vector<std::string> kCeiling = {"######", "......", "......", "......"}; // bottom 32
// The only solid cell is (3, 3), at x 96..128, y 96..128.
const std::vector<std::string> kCell = {"......", "......", "......", "...#..", "......"};
// The ledge is solid from x 0 to 96, with its top at 96.
const std::vector<std::string> kLedge = {"......", "......", "......", "###..."}; // to x 96
// The same wall as kWall, joined to a floor whose top is at 96.
const std::vector<std::string> kCorner = {"...#..", "...#..", "...#..", "######"};
const std::vector<std::string> kSolid = {"######", "######"};
// Two solid rows, y 96..160. A 50 px fall from 90 to 140 must stop on the upper one, at 96.
const std::vector<std::string> kDeepFloor = {"......", "......", "......", "######", "######"};
// Column 0 is solid, x 0..32. From x -20, a box reaching 8 px right enters it at -6 and is set
// back to -8.
const std::vector<std::string> kLeftColumn = {"#.....", "#.....", "#.....", "#....."};

// The ay column shows that, with push on, the ground probe gives 0 on ground and Gravity in the
// air. Without push it leaves kUnset. With probe off, the ceiling cases get 0 while their top is
// within 1 px of the ceiling and -Gravity beyond that. Walking off the ledge from 104 means a
// previous box of 96..112, which only touches the ledge's end at 96, so the actor falls.
const TileCase kTileCases[] = {
    {"falling 10 px onto a floor 9 px below lands on it", kFloor, {48, 87}, {48, 97}, {0, 300},
     true, true, SideBottom, {48, 96}, {0, 0}, 0},
    {"without push the fall is only reported", kFloor, {48, 87}, {48, 97}, {0, 300}, false, true,
     SideBottom, {48, 97}, {0, 300}, kUnset},
    {"standing on a floor touches it but is not blocked", kFloor, {48, 96}, {48, 96}, {0, 0},
     true, true, 0, {48, 96}, {0, 0}, 0},
    {"walking along a floor", kFloor, {48, 96}, {52, 96}, {200, 0}, true, true, 0, {52, 96},
     {200, 0}, 0},
    {"a fast fall through two solid rows stops on the upper one", kDeepFloor, {48, 90},
     {48, 140}, {0, 900}, true, true, SideBottom, {48, 96}, {0, 0}, 0},
    {"running right into a wall", kWall, {85, 64}, {90, 64}, {240, 0}, true, true, SideRight,
     {88, 64}, {0, 0}, Gravity},
    {"a right edge on the wall's left edge does not collide", kWall, {80, 64}, {88, 64},
     {240, 0}, true, true, 0, {88, 64}, {240, 0}, Gravity},
    {"running left into a wall", kWall, {140, 64}, {134, 64}, {-240, 0}, true, true, SideLeft,
     {136, 64}, {0, 0}, Gravity},
    {"running right into the room's first column from outside", kLeftColumn, {-20, 64},
     {-6, 64}, {240, 0}, true, true, SideRight, {-8, 64}, {0, 0}, Gravity},
    {"rising into a ceiling", kCeiling, {48, 52}, {48, 46}, {0, -300}, true, true, SideTop,
     {48, 48}, {0, 0}, Gravity},
    {"a ceiling walker holding on", kCeiling, {48, 48}, {48, 48}, {0, 0}, true, false, 0,
     {48, 48}, {0, 0}, 0},
    {"a ceiling walker less than 1 px below keeps its grip", kCeiling, {48, 48.5f}, {48, 48.5f},
     {0, 0}, true, false, 0, {48, 48.5f}, {0, 0}, 0},
    {"a ceiling walker more than 1 px below loses its grip", kCeiling, {48, 49.5f},
     {48, 49.5f}, {0, 0}, true, false, 0, {48, 49.5f}, {0, 0}, -Gravity},
    {"diagonally into a cell's top-left corner stops on both axes", kCell, {86, 94}, {90, 98},
     {100, 100}, true, true, SideRight | SideBottom, {88, 96}, {0, 0}, Gravity},
    {"diagonally into a cell's bottom-right corner stops on both axes", kCell, {138, 146},
     {134, 142}, {-100, -100}, true, true, SideLeft | SideTop, {136, 144}, {0, 0}, Gravity},
    {"an actor at rest inside solid cells is reported, not moved", kSolid, {48, 40}, {48, 40},
     {5, 5}, true, true, SideRight | SideBottom, {48, 40}, {5, 5}, 0},
    {"walking off a ledge starts a fall", kLedge, {104, 96}, {108, 96}, {240, 0}, true, true, 0,
     {108, 96}, {240, 0}, Gravity},
    {"a box still over the ledge's edge stands", kLedge, {100, 96}, {103, 96}, {240, 0}, true,
     true, 0, {103, 96}, {240, 0}, 0},
    {"a floor half a pixel below the box is ground", kFloor, {48, 95.5f}, {48, 95.5f}, {0, 0},
     true, true, 0, {48, 95.5f}, {0, 0}, 0},
    {"into a wall while settling on the floor stops on both axes", kCorner, {85, 95}, {90, 97},
     {240, 60}, true, true, SideRight | SideBottom, {88, 96}, {0, 0}, 0},
    {"left of the room nothing is solid", kFloor, {-100, 50}, {-100, 60}, {0, 300}, true, true,
     0, {-100, 60}, {0, 300}, Gravity},
    {"below and right of the room nothing is solid", kFloor, {1000, 1000}, {1005, 1010},
     {300, 300}, true, true, 0, {1005, 1010}, {300, 300}, Gravity},
};

TEST_F(CollideWithTilesTest, SidesPushOutAndGroundProbe)
{
    for (const TileCase& c : kTileCases) {
        SCOPED_TRACE(c.name);
        CTileLayer layer;
        DrawLayer(layer, c.rows);
        CActor actor;
        MakeActor(actor, 8, 16, 8, 0, c.to.x, c.to.y);
        actor.previousPosition = c.from;
        actor.velocity = c.velocity;
        // The acceleration is preset to kUnset, so any change shows that a probe ran.
        actor.acceleration = CVector2(0, kUnset);
        // The time is preset to 5, so the check of 777 shows the call stored its argument.
        actor.time = 5;

        EXPECT_EQ(CollideWithTiles(layer, &actor, 777, c.push, c.probe), c.sides);
        EXPECT_FLOAT_EQ(actor.position.x, c.position.x);
        EXPECT_FLOAT_EQ(actor.position.y, c.position.y);
        EXPECT_FLOAT_EQ(actor.velocity.x, c.velocityOut.x);
        EXPECT_FLOAT_EQ(actor.velocity.y, c.velocityOut.y);
        EXPECT_FLOAT_EQ(actor.acceleration.y, c.ay);
        EXPECT_EQ(actor.time, 777u) << "the time is stored whatever happened";
        EXPECT_EQ(actor.previousPosition, c.from) << "the previous position is the caller's";
    }
}

TEST_F(CollideWithTilesTest, CellsFollowTheTileSize)
{
    // The fixture's ScopedTileSize puts the previous size back when the test ends, so this change
    // stays within the test.
    TileSize = 16;
    TileSizeF = 16.0f;
    CTileLayer layer;
    DrawLayer(layer, kFloor); // with 16 px tiles the floor's top is at 48
    CActor actor;
    MakeActor(actor, 8, 16, 8, 0, 24, 52);
    actor.previousPosition = CVector2(24, 44);
    EXPECT_EQ(CollideWithTiles(layer, &actor, 1, true, true), SideBottom);
    // Row 3 starts at 3 × 16 = 48. The fall from 44 to 52 is therefore set on 48.
    EXPECT_FLOAT_EQ(actor.position.y, 48);
    EXPECT_FLOAT_EQ(actor.acceleration.y, 0);
}

TEST_F(CollideWithTilesTest, WalkingOffALedgeFallsOnTheNextCall)
{
    CTileLayer layer;
    DrawLayer(layer, kLedge);
    CActor actor;
    MakeActor(actor, 8, 16, 8, 0, 100, 96);
    actor.velocity = CVector2(240, 0);
    // The acceleration starts at 0, so a value of Gravity shows the probe found no ground.
    actor.acceleration = CVector2(0, 0);
    float ay[3];
    for (float& a : ay) {
        // The previous position is moved up before each step, as one frame would do.
        actor.previousPosition = actor.position;
        actor.position.x += 4;
        CollideWithTiles(layer, &actor, 0, true, true);
        a = actor.acceleration.y;
    }
    // The probe follows the previous box: 92-108 still meets the ledge, which ends at x 96;
    // 96-112 only touches it.
    EXPECT_FLOAT_EQ(ay[0], 0);
    EXPECT_FLOAT_EQ(ay[1], Gravity);
    EXPECT_FLOAT_EQ(ay[2], Gravity);
}

TEST_F(CollideWithTilesTest, AnActorWithoutAnimationIsAPoint)
{
    CTileLayer layer;
    DrawLayer(layer, kFloor);
    CActor actor; // no animations: GetFrameRect gives an all-zero box
    actor.previousPosition = CVector2(48, 90);
    actor.position = CVector2(48, 100);
    EXPECT_EQ(CollideWithTiles(layer, &actor, 1, true, true), SideBottom);
    // The point falls from 90 to 100, past the floor's top at 96, and is set on it.
    EXPECT_FLOAT_EQ(actor.position.y, 96);
}

TEST_F(CollideWithTilesTest, EmptyLayersHaveNoSolidCells)
{
    struct Case {
        const char* name;
        int32_t w, h;
    } const cases[] = {{"never sized", -1, -1}, {"zero width", 0, 4}, {"negative height", 4, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTileLayer layer;
        // A width of -1 skips SetSize. Zero width and negative height are accepted by SetSize, yet
        // give no solid cells.
        if (c.w >= 0) {
            ASSERT_TRUE(layer.SetSize(c.w, c.h));
        }
        CActor actor;
        MakeActor(actor, 8, 16, 8, 0, 10, 10);
        actor.previousPosition = CVector2(0, 0);
        EXPECT_EQ(CollideWithTiles(layer, &actor, 1, true, true), 0);
        // With no cell found, the probe leaves the actor in the air with Gravity.
        EXPECT_FLOAT_EQ(actor.acceleration.y, Gravity);
    }
}

TEST_F(CollideWithTilesTest, FarOffOrBrokenPositionsAreHarmless)
{
    CTileLayer layer;
    DrawLayer(layer, kFloor);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Huge, NaN and infinite positions. Nothing is checked about the result.
    const CVector2 places[] = {{3e38f, 3e38f}, {-3e38f, -3e38f}, {nan, 20}, {20, inf}};
    for (const CVector2& at : places) {
        CActor actor;
        MakeActor(actor, 8, 16, 8, 0, at.x, at.y);
        actor.previousPosition = CVector2(48, 48);
        CollideWithTiles(layer, &actor, 1, true, true); // must not read outside the layer
    }
}

} // namespace

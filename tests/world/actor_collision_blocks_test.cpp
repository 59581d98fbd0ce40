// Actors against moving blocks: the four push-out rules on each side and at a corner, and
// the pass over a room's blocks with landing, riding, leaving and the final boss's arm.
#include "collision_fixture.h"

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/enemy.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/room.h"

#include <gtest/gtest.h>

namespace {

using collision_test::DrawLayer;
using collision_test::MakeActor;

// An actor 16 wide and 32 high standing on its origin.
void MakeWalker(CActor& a, float x, float y)
{
    MakeActor(a, 8, 32, 8, 0, x, y);
}

// A 64 x 32 block whose box starts at its origin.
void MakeBlock(CActor& b, float x, float y)
{
    MakeActor(b, 0, 0, 64, 32, x, y);
}

// Both positions are given because the reported side depends on where each body was before as well
// as where it is now.
struct Move {
    CVector2 from, to;
};

// One row drives a pushing call and a non-pushing call; sides and the after-values are what the
// pushing call must produce.
struct BlockCase {
    const char* name;
    bool moveBlock;        // the block pushes the actor (the world's blocks pass)
    Move actor;            // the actor's previous and current position
    CVector2 actorVelocity;
    Move block;
    CVector2 blockVelocity; // pixels per ms
    int32_t sides;          // of the mover against the other
    CVector2 actorAfter;
    CVector2 velocityAfter;
};

// The block rests at (100, 200): its box is x 100..164, y 200..232.
const CVector2 kBlockAt(100, 200);

// Actor box: x-8..x+8 wide, y-32..y high. Walking to x 96 puts its right edge at 104, 4 into the
// block, so it goes back to 92 and loses its x velocity. A block dropping to 205 has its bottom at
// 237, so the rising actor is placed at 237+32 = 269 and keeps its -100. A block pushing down to
// 206 puts the actor at 270 plus the block's 6-pixel move, 276.
const BlockCase kBlockCases[] = {
    {"walks into its left side", false, {{88, 220}, {96, 220}}, {200, 0},
     {kBlockAt, kBlockAt}, {}, SideRight, {92, 220}, {0, 0}},
    {"walks into its right side", false, {{176, 220}, {168, 220}}, {-200, 0},
     {kBlockAt, kBlockAt}, {}, SideLeft, {172, 220}, {0, 0}},
    {"falls onto its top and stands", false, {{132, 198}, {132, 206}}, {0, 100},
     {kBlockAt, kBlockAt}, {}, SideBottom | SideStanding, {132, 200}, {0, 0}},
    {"jumps into its underside", false, {{132, 270}, {132, 260}}, {0, -100},
     {kBlockAt, kBlockAt}, {}, SideTop, {132, 264}, {0, 0}},
    {"rises under a block that moves down: kept below, not stopped", false,
     {{132, 270}, {132, 265}}, {0, -100}, {kBlockAt, {100, 205}}, {0, 0.005f}, SideTop,
     {132, 269}, {0, -100}},
    {"rests on its top", false, {{132, 200}, {132, 200}}, {0, 0}, {kBlockAt, kBlockAt}, {},
     SideStanding, {132, 200}, {0, 0}},
    {"rests inside it: all four sides, no push, no standing", false, {{96, 220}, {96, 220}},
     {0, 0}, {kBlockAt, kBlockAt}, {}, SideLeft | SideTop | SideRight | SideBottom,
     {96, 220}, {0, 0}},
    {"meets its top-left corner diagonally", false, {{88, 196}, {104, 204}}, {400, 200},
     {kBlockAt, kBlockAt}, {}, SideRight | SideBottom, {92, 200}, {0, 0}},
    {"is pushed sideways by a block moving right", true, {{180, 232}, {180, 232}}, {0, 0},
     {kBlockAt, {110, 200}}, {0.005f, 0}, SideRight, {182, 232}, {0, 0}},
    {"is pushed down by a block moving down, by the block's move besides", true,
     {{132, 264}, {132, 264}}, {0, 0}, {kBlockAt, {100, 206}}, {0, 0.003f},
     SideBottom | SideStanding, {132, 276}, {0, 6}},
    {"is lifted by a block moving up", true, {{132, 200}, {132, 200}}, {0, 50},
     {kBlockAt, {100, 195}}, {0, -0.005f}, SideTop, {132, 195}, {0, 0}},
};

TEST(CollideWithBlock, PushOutOnEachSideAndCorner)
{
    for (const BlockCase& c : kBlockCases) {
        SCOPED_TRACE(c.name);
        CActor actor, block;
        MakeWalker(actor, c.actor.to.x, c.actor.to.y);
        actor.previousPosition = c.actor.from;
        actor.velocity = c.actorVelocity;
        actor.acceleration.y = Gravity;
        MakeBlock(block, c.block.to.x, c.block.to.y);
        block.previousPosition = c.block.from;
        block.velocity = c.blockVelocity;

        // When the block moves, it is the first argument and the side bits are the block's. The
        // third argument turns the push on, as the second call below shows.
        const int32_t sides = c.moveBlock ? CollideWithBlock(&block, &actor, true, true)
                                          : CollideWithBlock(&actor, &block, true, false);
        EXPECT_EQ(sides, c.sides);
        EXPECT_FLOAT_EQ(actor.position.x, c.actorAfter.x);
        EXPECT_FLOAT_EQ(actor.position.y, c.actorAfter.y);
        EXPECT_FLOAT_EQ(actor.velocity.x, c.velocityAfter.x);
        EXPECT_FLOAT_EQ(actor.velocity.y, c.velocityAfter.y);
        // Standing is the mover's: only a resting actor loses its gravity.
        const bool rests = !c.moveBlock && (sides & SideStanding);
        EXPECT_FLOAT_EQ(actor.acceleration.y, rests ? 0.0f : Gravity);
        EXPECT_EQ(block.position, c.block.to) << "the block itself never moves";

        // Without push the same contact is reported and nothing moves.
        CActor again, other;
        MakeWalker(again, c.actor.to.x, c.actor.to.y);
        again.previousPosition = c.actor.from;
        MakeBlock(other, c.block.to.x, c.block.to.y);
        other.previousPosition = c.block.from;
        // Fresh actors are used so that the first call's pushes cannot carry over into this check.
        EXPECT_EQ(c.moveBlock ? CollideWithBlock(&other, &again, false, true)
                              : CollideWithBlock(&again, &other, false, false),
                  c.sides);
        EXPECT_EQ(again.position, c.actor.to);
    }
}

// A room with an empty collision layer and blocks at the given places.
class BlockPassTest : public collision_test::TileSizeTest {
protected:
    void SetUp() override
    {
        TileSizeTest::SetUp();
        // A 20 x 20 layer of '.' gives no tile contact, so only room.blocks can touch the actor.
        DrawLayer(room.layers[CollisionLayer], std::vector<std::string>(20, std::string(20, '.')));
        // At (132, 200) the actor's feet lie on the top of any block placed at y 200.
        MakeWalker(actor, 132, 200);
        actor.acceleration.y = Gravity;
    }

    // Blocks are appended in call order, and that order decides which block carries the actor.
    // Group 666 marks the final boss's arm.
    CBlock* AddBlock(float x, float y, uint16_t group = 0xFFFF)
    {
        CBlock* block = new CBlock;
        MakeBlock(*block, x, y);
        block->group = group;
        room.blocks.push_back(block);
        return block;
    }

    CRoom room;
    CActor actor;
};

// The block dropped from 200 to 204 while the actor fell from 196 to 206, so the actor lands on
// the block's new top, 204. It rides the block, with vertical velocity and gravity both zeroed.
TEST_F(BlockPassTest, LandsOnABlockMovingDownAndRidesIt)
{
    CBlock* block = AddBlock(100, 204);
    block->previousPosition = kBlockAt;
    actor.previousPosition = CVector2(132, 196);
    actor.position = CVector2(132, 206);
    actor.velocity.y = 150;

    EXPECT_TRUE(CollideWithBlocks(&room, &actor, 40, false, true));
    EXPECT_EQ(actor.platform, block);
    EXPECT_FLOAT_EQ(actor.position.y, 204);
    EXPECT_FLOAT_EQ(actor.velocity.y, 0);
    EXPECT_FLOAT_EQ(actor.acceleration.y, 0);

    // Next frame the block goes down and right by 3 px: the actor goes with it, and its
    // last-step x too, so that its walking frames stand still.
    block->previousPosition = block->position;
    // A 3-pixel move takes the rider from (132, 204) to (135, 207), and lastStepX from 132 to 135.
    block->position += CVector2(3, 3);
    actor.previousPosition = actor.position;
    actor.lastStepX = 132;
    EXPECT_TRUE(CollideWithBlocks(&room, &actor, 80, false, true));
    EXPECT_EQ(actor.platform, block);
    EXPECT_FLOAT_EQ(actor.position.x, 135);
    EXPECT_FLOAT_EQ(actor.lastStepX, 135);
    EXPECT_FLOAT_EQ(actor.position.y, 207);
}

// At x 173 and 178 the actor's box starts at 165 and 170, past the block's right edge at 164. So
// the platform is dropped, and the actor's x velocity rises from 100 to 140.
TEST_F(BlockPassTest, WalkingOffTheBlockKeepsItsVelocity)
{
    CBlock* block = AddBlock(100, 200);
    block->velocity = CVector2(0.05f, 0);
    actor.platform = block;
    actor.velocity = CVector2(100, 0);
    actor.previousPosition = CVector2(173, 200);
    actor.position = CVector2(178, 200); // beside the block's right edge 164 both times

    EXPECT_FALSE(CollideWithBlocks(&room, &actor, 40, false, true));
    EXPECT_EQ(actor.platform, nullptr);
    EXPECT_FLOAT_EQ(actor.velocity.x, 140);
    EXPECT_FLOAT_EQ(actor.position.y, 200) << "only the jump lifts the actor";
}

// The jump flag drops the platform even while touching and returns false. The actor is lifted from
// y 200 to 180, with previous y 181.
TEST_F(BlockPassTest, TheJumpsFirstFrameLeavesTheBlockAndLiftsTheActor)
{
    CBlock* block = AddBlock(100, 200);
    actor.platform = block;
    EXPECT_FALSE(CollideWithBlocks(&room, &actor, 40, true, true));
    EXPECT_EQ(actor.platform, nullptr);
    EXPECT_FLOAT_EQ(actor.position.y, 180);
    EXPECT_FLOAT_EQ(actor.previousPosition.y, 181);
}

// Blocks spanning 136..200 and 72..136 both lie under the actor's 124..140; the first added
// becomes the platform.
TEST_F(BlockPassTest, OfTwoBlocksSideBySideTheFirstInTheListCarries)
{
    CBlock* first = AddBlock(136, 200);
    AddBlock(72, 200); // the actor's box 124..140 stands on both
    EXPECT_TRUE(CollideWithBlocks(&room, &actor, 40, false, true));
    EXPECT_EQ(actor.platform, first);
}

// The actor starts untagged, so the group-666 block is skipped and gravity stays. With HeroBodyTag
// the same block answers true.
TEST_F(BlockPassTest, OnlyTheHeroCollidesWithTheFinalBossArm)
{
    AddBlock(100, 200, 666);
    EXPECT_FALSE(CollideWithBlocks(&room, &actor, 40, false, true)) << "an enemy";
    EXPECT_FLOAT_EQ(actor.acceleration.y, Gravity);
    actor.tag = HeroBodyTag;
    EXPECT_TRUE(CollideWithBlocks(&room, &actor, 40, false, true));
}

// Without push, touching any block returns true and leaves position, velocity and platform as they
// were. Far from all blocks it returns false.
TEST_F(BlockPassTest, WithoutPushAnyTouchAnswersAndNothingChanges)
{
    AddBlock(0, 0);
    AddBlock(100, 200);
    actor.previousPosition = CVector2(132, 196);
    actor.position = CVector2(132, 206);
    actor.velocity.y = 150;
    EXPECT_TRUE(CollideWithBlocks(&room, &actor, 40, false, false));
    EXPECT_EQ(actor.position, CVector2(132, 206));
    EXPECT_FLOAT_EQ(actor.velocity.y, 150);
    EXPECT_EQ(actor.platform, nullptr);

    actor.position = actor.previousPosition = CVector2(400, 400);
    EXPECT_FALSE(CollideWithBlocks(&room, &actor, 40, false, false));
}

// Only the enemy and the switch on the released block lose their platform, and the enemy gets zero
// velocity rather than the block's 0.05. The enemy on the other block keeps its platform.
TEST_F(BlockPassTest, ReleasingRidersDropsThePlatformWithoutItsVelocity)
{
    CBlock* block = AddBlock(100, 200);
    CBlock* other = AddBlock(300, 200);
    block->velocity = CVector2(0.05f, 0);
    CEnemy* rider = new CEnemy;
    CEnemy* elsewhere = new CEnemy;
    CButton* mounted = new CButton;
    rider->platform = block;
    elsewhere->platform = other;
    mounted->platform = block;
    room.enemies = {rider, elsewhere};
    room.switches = {mounted};

    ReleaseRiders(nullptr, &room, block);
    EXPECT_EQ(rider->platform, nullptr);
    EXPECT_EQ(rider->velocity, CVector2(0, 0));
    EXPECT_EQ(mounted->platform, nullptr);
    EXPECT_EQ(elsewhere->platform, other);
}

} // namespace

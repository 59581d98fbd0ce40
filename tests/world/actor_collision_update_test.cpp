// The collision steps of one game frame: a block crushing the hero against a wall, the
// enemies' contact damage (lava through the hero's own test), and shots against blocks.
#include "wall_room_fixture.h"

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

namespace {

using collision_test::DrawLayer;
using collision_test::MakeActor;

using FrameCollisionTest = collision_test::WallRoomTest;

// A block state that slides the block 30 px to the right every frame.
int32_t SlideRight(CRoom*, CBlock* block, uint32_t)
{
    // The previous position is taken before moving, so the collision step sees the full 30 px
    // sweep of the frame.
    block->previousPosition = block->position;
    block->position.x += 30.0f;
    return 0;
}

TEST_F(FrameCollisionTest, ABlockSqueezingTheHeroAgainstAWallCostsAPointAndIsSetBack)
{
    CBlock* block = new CBlock;
    // The box runs 0 to 64 right and 0 to 64 below the origin: x 200..264, y 576..640.
    MakeActor(*block, 0, 0, 64, 64, 200, 576); // x 200..264, resting on the floor
    block->state = &SlideRight;
    Room().blocks.push_back(block);

    // After the slide the block covers x 230..294. It goes back 4 px, to 226, so that its right
    // edge lies on 290.
    Frame(); // to 230: its right edge 294 runs into the hero at 290
    // One point is lost: 4, where the unharmed case below keeps 5.
    EXPECT_EQ(World().hero.GetHealth(), 4);
    EXPECT_FLOAT_EQ(block->position.x, 226) << "set back against the hero's left edge";
}

TEST_F(FrameCollisionTest, ABlockPushingTheHeroIntoOpenSpaceDoesNoHarm)
{
    CActor& body = World().hero.body;
    body.position = body.previousPosition = CVector2(100, 640);
    body.time = World().gameTime;
    CBlock* block = new CBlock;
    // The block starts at x 0..64 and slides to 30..94 in the frame, into the hero standing at x
    // 100.
    MakeActor(*block, 0, 0, 64, 64, 0, 576);
    block->state = &SlideRight;
    Room().blocks.push_back(block);

    Frame();
    EXPECT_EQ(World().hero.GetHealth(), 5);
    // 94 is the block's right edge after one slide (30 + 64); the 15 added keeps the hero's origin
    // at least that far past it.
    EXPECT_GE(body.position.x, 94 + 15) << "pushed clear of the block";
}

TEST_F(FrameCollisionTest, EnemiesTouchingTheHeroHurtHimByKind)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool fireSuit;
        uint16_t health;
    } const cases[] = {
        {"a walker", EnemyByte, false, 4},
        {"lava", EnemyLava, false, 4},
        {"lava in the fire suit", EnemyLava, true, 5},
        {"a speaker", 7, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy* e = new CEnemy;
        e->kind = c.kind;
        // The enemy's box, x 290..310 and y 620..640, is placed at the same spot as in the other
        // cases.
        MakeActor(*e, 10, 20, 10, 0, 300, 640);
        e->time = World().gameTime;
        Room().enemies.push_back(e);
        CProfile::Instance()->fireSuit = c.fireSuit;
        // Health and the health row's time are reset for each case, so every case starts from 5.
        World().hero.health = 5;
        World().hero.healthRow.time = 0;

        Frame(1001);
        EXPECT_EQ(World().hero.GetHealth(), c.health);
        // Only the current case's enemy may touch the hero, so it is removed afterwards.
        delete e;
        Room().enemies.clear();
    }
}

TEST_F(FrameCollisionTest, ShotsHittingABlockGoAndTheBouncingShotTakesTheBlockAlong)
{
    // The two tag values lead to different outcomes for the block: it stays with tag 0 and is
    // removed with the other.
    for (const float tag : {0.0f, 7004.0f}) {
        SCOPED_TRACE(tag);
        CBlock* block = new CBlock;
        // The block covers x 100..164, y 300..332. The shot's box, x 116..124 and y 306..314, lies
        // inside it from the start.
        MakeActor(*block, 0, 0, 64, 32, 100, 300);
        Room().blocks.push_back(block);
        // A button mounted on the block shows whether the block's removal reaches the things that
        // refer to it.
        CButton* mounted = new CButton;
        mounted->platform = block;
        Room().switches.push_back(mounted);
        CActor* shot = new CActor;
        MakeActor(*shot, 4, 4, 4, 4, 120, 310);
        shot->tag = tag;
        shot->time = World().gameTime;
        Room().projectiles.push_back(shot);

        Frame();
        EXPECT_TRUE(Room().projectiles.empty());
        if (tag == 0.0f) {
            ASSERT_EQ(Room().blocks.size(), 1u);
            EXPECT_EQ(mounted->platform, block);
        } else {
            EXPECT_TRUE(Room().blocks.empty());
            EXPECT_EQ(mounted->platform, nullptr) << "nothing rides a destroyed block";
        }
        // Blocks still in the room and the button are deleted, so the next tag starts from an
        // empty room.
        for (CBlock* b : Room().blocks)
            delete b;
        Room().blocks.clear();
        delete mounted;
        Room().switches.clear();
    }
}

} // namespace

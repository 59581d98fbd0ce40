// Steps of the world update that act on several things at once, run frame by frame as the
// main loop runs them: the walking steps and the crawler's turns, the path points, two death
// effects whose enemies leave one list, a block pinching an enemy against a wall, and the
// resting hand turned away from what it would poke into.
#include "game/actors/arm.h"
#include "game/actors/death_effect.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/graphics/graphics.h"
#include "game/world/motion.h"
#include "tests/world/wall_room_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using collision_test::DrawLayer;
using collision_test::RowBlock;

constexpr float kFloorY = 640.0f;

class WorldEffectsTest : public collision_test::WallRoomTest {
protected:
    // `columns` by 30 cells, solid from row 20 down (the floor's top at y 640).
    static std::vector<std::string> Floor(int columns)
    {
        std::vector<std::string> cells(30, std::string(columns, '.'));
        for (int r = 20; r < 30; ++r)
            cells[r] = std::string(columns, '#');
        return cells;
    }
    // A Byte that stands where it is put: no slot runs.
    CEnemy* StandingByte(float x, float y = kFloorY)
    {
        auto* e = new CEnemy();
        e->SetupByte(1, int32_t(x), int32_t(y), int32_t(x) + 200, int32_t(y));
        e->brain.thinkSlot = DoNothingState;
        return AddEnemy(e);
    }
    // A walker that walks one way and never stops or jumps by chance.
    static void Walking(CEnemy* e, EnemyState side)
    {
        e->brain.thinkSlot = side;
        e->brain.previousThinkSlot = WalkerIdle;
        e->brain.decideTime = 0xFFFFFFFFu;
        e->brain.decideInterval = 0;
        e->brain.fireWindowLow = e->brain.fireWindowHigh = 1000;
    }
};

TEST_F(WorldEffectsTest, WalkersStepAtTheirSpeedAndABigBugInTheAirAtAThird)
{
    Draw(Floor(60));
    PlaceHero(1700, kFloorY);
    enum Kind { Byte, Bit1, BigBug, GridBug };
    struct Case {
        const char* name;
        Kind kind;
        bool right;
        float y;       // on the floor or in the air
        float share;   // of its speed
    } const cases[] = {
        {"a Byte to the right", Byte, true, kFloorY, 1},
        {"a Byte to the left", Byte, false, kFloorY, 1},
        {"a Byte in the air", Byte, true, 300, 1},
        {"a Bit1 to the left", Bit1, false, kFloorY, 1},
        // A bug's box ends a pixel above its feet: it stands a pixel lower.
        {"a BigBug on the floor to the left", BigBug, false, kFloorY + 1, 1},
        {"a BigBug in the air to the right", BigBug, true, 300, 0.33333334f},
        {"a GridBug in the air to the left", GridBug, false, 300, 0.33333334f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* e = new CEnemy();
        const int32_t y = int32_t(c.y);
        switch (c.kind) {
        case Byte: e->SetupByte(1, 500, y, 900, y); break;
        case Bit1: e->SetupBit(1, 500, c.y, 900, c.y); break;
        case GridBug: e->kind = EnemyGridBugRequest; [[fallthrough]];
        case BigBug: e->SetupBigBug(700, y, 60 * 32 - 32, y); break;
        }
        e->position = e->previousPosition = CVector2(700, c.y); // inside its range
        AddEnemy(e);
        Walking(e, c.right ? WalkerRight : WalkerLeft);
        for (int i = 0; i < 3; ++i)
            Pass();
        ASSERT_EQ(e->acceleration.y == 0.0f, c.y >= kFloorY);
        EXPECT_FLOAT_EQ(e->velocity.x, (c.right ? 1 : -1) * e->speed * c.share);
        // A Bit1 faces the hero on its right while he is near its height.
        EXPECT_EQ(e->facing, c.kind == Bit1 || c.right ? 0 : 1);
        RemoveEnemies();
    }
}

// The velocity a crawling Bit keeps along surface d: its forward direction for the right
// step, against it for the left.
CVector2 AlongSurface(int32_t d, bool right, float s)
{
    const CVector2 forward[4] = {CVector2(s, 0), CVector2(0, s), CVector2(-s, 0), CVector2(0, -s)};
    return right ? forward[d] : forward[d] * -1.0f;
}

TEST_F(WorldEffectsTest, ACrawlingBitTurnsOntoEachSurfaceByItsTurnTables)
{
    // A closed box (x 160..480, y 160..480) and, apart from it, a free block (x 800..960,
    // y 320..480) over an open floor, with the hero far off.
    std::vector<std::string> rows(30, std::string(60, '#'));
    for (int r = 5; r < 15; ++r)
        rows[r].replace(5, 10, std::string(10, '.'));
    for (int r = 0; r < 20; ++r)
        rows[r].replace(20, 40, std::string(40, '.'));
    for (int r = 10; r < 15; ++r)
        rows[r].replace(25, 5, "#####");
    Draw(rows);
    PlaceHero(1700, kFloorY);

    struct Case {
        const char* name;
        CVector2 start;
        bool right;
        std::vector<int32_t> surfaces;
    } const cases[] = {
        {"right, round the inside of the box", CVector2(300, 480), true, {0, 3, 2, 1, 0}},
        {"left, round the inside of the box", CVector2(300, 480), false, {0, 1, 2, 3, 0}},
        {"left, round the outside of the block", CVector2(880, 320), false, {0, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bit = new CEnemy();
        bit->SetupBit(0, c.start.x, c.start.y, 16, c.start.y);
        AddEnemy(bit);
        Walking(bit, c.right ? WalkerRight : WalkerLeft);
        std::vector<int32_t> seen = {bit->subKind};
        for (int i = 0; i < 2000 && seen.size() < c.surfaces.size(); ++i) {
            Pass();
            if (bit->subKind != seen.back())
                seen.push_back(bit->subKind);
            ASSERT_EQ(bit->velocity, AlongSurface(bit->subKind, c.right, bit->speed))
                << "frame " << i << " on surface " << bit->subKind;
        }
        EXPECT_EQ(seen, c.surfaces);
        RemoveEnemies();
    }
}

TEST_F(WorldEffectsTest, PathPointsSetTheVelocityTowardsAnEndOfTheLine)
{
    struct Case {
        const char* name;
        bool toA; // (patrolMaxX, patrolRightY), else (patrolMinX, patrolLeftY)
        CVector2 at;
        CVector2 direction;
        int32_t subKind;
    } const cases[] = {
        {"up to the right end", true, CVector2(400, 600), CVector2(0.6f, -0.8f), 0},
        {"down to the right end", true, CVector2(400, -200), CVector2(0.6f, 0.8f), 1},
        {"level to the right end", true, CVector2(100, 200), CVector2(1, 0), 1},
        {"at the right end", true, CVector2(700, 200), CVector2(1, 0), 1},
        {"up to the left end", false, CVector2(400, 700), CVector2(-0.6f, -0.8f), 2},
        {"down to the left end", false, CVector2(400, -100), CVector2(-0.6f, 0.8f), 3},
        {"at the left end", false, CVector2(100, 300), CVector2(1, 0), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy bat;
        bat.SetupNoteBat(2, 100, 300, 700, 200);
        ASSERT_EQ(bat.brain.patrolMaxX, 700 - 16);
        bat.brain.patrolMaxX = 700;
        bat.brain.patrolMinX = 100;
        ASSERT_EQ(bat.brain.patrolRightY, 200);
        ASSERT_EQ(bat.brain.patrolLeftY, 300);
        bat.position = c.at;
        if (c.toA)
            HeadForPathPointA(&bat);
        else
            HeadForPathPointB(&bat);
        EXPECT_NEAR(bat.velocity.x, c.direction.x * 150, 0.01f);
        EXPECT_NEAR(bat.velocity.y, c.direction.y * 150, 0.01f);
        EXPECT_EQ(bat.subKind, c.subKind);
    }
}

TEST_F(WorldEffectsTest, TwoDeathEffectsEachEndTheirOwnEnemy)
{
    Draw(Floor(40));
    PlaceHero(1100, kFloorY);
    struct Case {
        const char* name;
        bool higherFirst;     // the effect of the later enemy in the list is made first
        uint32_t secondAfter; // ms between the two hits
    } const cases[] = {
        {"in one frame, the lower index first", false, 0},
        {"in one frame, the higher index first", true, 0},
        {"the lower index three steps earlier", false, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy* a = StandingByte(100);
        CEnemy* keptBetween = StandingByte(250);
        CEnemy* b = StandingByte(400);
        CEnemy* keptAfter = StandingByte(550);
        b->velocity.x = 30; // it slides, and its effect follows it
        keptAfter->velocity.x = 20; // so does this one, which B's effect must not follow
        const uint32_t now = World().gameTime;
        if (c.higherFirst) {
            b->TakeHit(2, &World(), now);
            a->TakeHit(0, &World(), now);
        } else {
            a->TakeHit(0, &World(), now);
            if (c.secondAfter == 0)
                b->TakeHit(2, &World(), now);
        }
        ASSERT_EQ(World().deathEffects.size(), c.secondAfter == 0 ? 2u : 1u);
        const CDeathEffect* effectB = nullptr;
        if (c.secondAfter == 0)
            effectB = World().deathEffects[c.higherFirst ? 0 : 1];
        const auto pending = [&](const CDeathEffect* effect) {
            const auto& list = World().deathEffects;
            return effect && std::find(list.begin(), list.end(), effect) != list.end();
        };

        bool aGone = false, bGone = false;
        int steps = 0;
        float lingerX = -1;
        for (int i = 0; i < 200 && !World().deathEffects.empty(); ++i) {
            if (!effectB && World().gameTime - now >= c.secondAfter) {
                b->TakeHit(2, &World(), World().gameTime);
                effectB = World().deathEffects.back();
            }
            const uint16_t frameB = pending(effectB) ? effectB->sprite.currentFrame : 0;
            Pass();
            const std::vector<CEnemy*>& list = Room().enemies;
            const bool aThere = std::find(list.begin(), list.end(), a) != list.end();
            const bool bThere = std::find(list.begin(), list.end(), b) != list.end();
            aGone |= !aThere;
            bGone |= !bThere;
            ASSERT_TRUE(std::find(list.begin(), list.end(), keptBetween) != list.end());
            ASSERT_TRUE(std::find(list.begin(), list.end(), keptAfter) != list.end());
            // While B bursts, its effect steps onto B wherever B is in the list.
            if (pending(effectB) && !bGone && effectB->sprite.currentFrame != frameB) {
                EXPECT_FLOAT_EQ(effectB->sprite.position.x, b->position.x);
                ++steps;
            }
            if (aGone && !bGone && pending(effectB)) {
                EXPECT_EQ(effectB->enemyIndex, 1) << "B moved down one place";
            }
            // Fading out, it stays where B was last.
            if (bGone && pending(effectB)) {
                if (lingerX < 0)
                    lingerX = effectB->sprite.position.x;
                EXPECT_EQ(effectB->sprite.position.x, lingerX);
            }
        }
        EXPECT_TRUE(aGone);
        EXPECT_TRUE(bGone);
        EXPECT_GE(steps, 6);
        EXPECT_GT(lingerX, 400);
        EXPECT_TRUE(World().deathEffects.empty());
        ASSERT_EQ(Room().enemies.size(), 2u);
        EXPECT_EQ(Room().enemies[0], keptBetween);
        EXPECT_EQ(Room().enemies[1], keptAfter);
        RemoveEnemies();
    }
}

TEST_F(WorldEffectsTest, ABlockPinchingAnEnemyAgainstAWallStopsWithoutHurtingIt)
{
    // The floor's top at y 640 and a wall from x 640.
    std::vector<std::string> rows = Floor(40);
    for (int r = 0; r < 20; ++r)
        rows[r].replace(20, 20, std::string(20, '#'));
    Draw(rows);
    PlaceHero(40, kFloorY);
    enum Enemy { Byte, Lava };
    struct Case {
        const char* name;
        Enemy enemy;
        float enemyX, blockEnd;
        bool grouped;
        bool rests;
    } const cases[] = {
        {"a Byte against the wall", Byte, 640 - 32, 700, false, true},
        {"a Byte of a group against the wall", Byte, 640 - 32, 700, true, true},
        {"a Byte in the open", Byte, 530, 500, false, false},
        {"lava against the wall", Lava, 640 - 256 + 16, 600, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy* e = nullptr;
        if (c.enemy == Byte) {
            e = StandingByte(c.enemyX);
        } else {
            e = new CEnemy();
            e->SetupLava(1, int32_t(c.enemyX), int32_t(kFloorY));
            AddEnemy(e);
        }
        const int32_t hitPoints = e->hitPoints;
        CBlock* block = RowBlock(c.grouped ? 5 : 0xFFFF, 300, c.blockEnd, kFloorY, 1000, 1);
        block->wait = 0;
        Room().blocks.push_back(block);
        CBlock* partner = nullptr;
        if (c.grouped) {
            partner = RowBlock(5, 40, 40, 200, 1000, 1);
            partner->wait = 100000; // rests at its end all along
            Room().blocks.push_back(partner);
        }
        const uint16_t health = World().hero.GetHealth();
        bool rested = false;
        BlockState before = block->previousState;
        for (int i = 0; i < 100 && !rested; ++i) {
            before = block->previousState;
            Pass();
            rested = block->state == CBlock::RestState;
        }
        EXPECT_EQ(rested, c.rests);
        if (c.rests) {
            EXPECT_EQ(block->previousState, before) << "its previous state is kept";
            EXPECT_LE(block->position.x + 16, e->position.x - 32 + 0.5f) << "set against the enemy";
            EXPECT_NEAR(e->position.x, c.enemyX, 0.5f) << "the enemy stays at the wall";
            const float stopped = block->position.x;
            for (int i = 0; i < 30; ++i)
                Pass();
            EXPECT_FLOAT_EQ(block->position.x, stopped);
            EXPECT_EQ(block->state, CBlock::RestState);
        } else if (c.enemy == Byte) {
            EXPECT_GT(e->position.x, c.enemyX) << "pushed along";
        }
        if (partner) {
            EXPECT_EQ(partner->state, CBlock::WaitState) << "the rest of its group is left as it was";
        }
        EXPECT_EQ(e->hitPoints, hitPoints) << "the enemy is not hurt";
        EXPECT_TRUE(World().deathEffects.empty());
        EXPECT_EQ(World().hero.GetHealth(), health);
        for (CBlock* b : Room().blocks)
            delete b;
        Room().blocks.clear();
        RemoveEnemies();
    }
}

TEST_F(WorldEffectsTest, TheBlocksPassLeavesABigBugOnTheCeilingHanging)
{
    // The pinch test looks for the floor below every enemy; the bug keeps its own gravity.
    std::vector<std::string> rows = Floor(60);
    for (int r = 0; r < 10; ++r)
        rows[r] = std::string(60, '#'); // a ceiling at y 320
    Draw(rows);
    PlaceHero(1700, kFloorY);
    CBlock* block = RowBlock(0xFFFF, 100, 300, kFloorY, 1000, 1);
    block->wait = 0;
    Room().blocks.push_back(block);
    auto* bug = new CEnemy();
    bug->SetupBigBug(700, 320 + 62, 60 * 32 - 32, 320 + 62);
    bug->subKind = 2;
    bug->currentAnimation = 1;
    AddEnemy(bug);
    Walking(bug, WalkerRight);
    for (int i = 0; i < 120; ++i) {
        Pass();
        ASSERT_EQ(bug->subKind, 2) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(bug->position.y, 320 + 62);
    EXPECT_EQ(bug->acceleration.y, 0.0f);
    EXPECT_FLOAT_EQ(bug->velocity.x, 400);
}

TEST_F(WorldEffectsTest, TheRestingHandTurnsAwayFromWallsAndBlocks)
{
    // The fixture's room: open to x 320, then a wall, over the floor at y 640.
    struct Case {
        const char* name;
        float heroX;
        bool block; // a block (x 136..200, y 560..600) ahead of the hand
        uint16_t direction;
        bool stuck;
    } const cases[] = {
        {"open air ahead", 100, false, 0, false},
        {"a wall ahead: down until clear", 270, false, 5, false},
        {"a block ahead: down until clear", 100, true, 5, false},
        {"no clear way down", 300, false, 4, true},
    };
    CHero& hero = World().hero;
    CInput& input = *app->input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHero(c.heroX, kFloorY);
        hero.armSprite.currentFrame = 0;
        if (c.block) {
            auto* block = new CBlock();
            block->CreateAnimations(1);
            block->animations[0].SetFrameRect(32, 32, 40, 0, 0, 0);
            block->position = block->previousPosition = CVector2(168, 600);
            block->state = DoNothingState; // it stays where it is
            Room().blocks.push_back(block);
        }
        // The cursor level with the arm's pivot (66 above the shoulder), well ahead; the
        // first frame brings the camera to the hero.
        for (int i = 0; i < 3; ++i) {
            const CGraphics& g = *app->graphics;
            input.cursorX = int16_t(c.heroX + 300 + g.cameraX);
            input.cursorY = int16_t(kFloorY - 1 - 66 + g.cameraY);
            Pass();
            if (i == 0)
                continue;
            EXPECT_EQ(hero.armSprite.facing, 0);
            EXPECT_EQ(hero.armSprite.currentFrame, c.direction) << "frame " << i;
        }
        if (c.stuck) {
            // Thrown from where it is stuck: the wind-up keeps the arm as it is.
            plat::testing::MouseButton(0, true);
            int frames = 0;
            for (; frames < 30 && !hero.arm.IsAway(); ++frames) {
                Pass();
                plat::testing::MouseButton(0, false);
                if (!hero.arm.IsAway()) {
                    EXPECT_EQ(hero.armSprite.currentFrame, c.direction) << "frame " << frames;
                }
            }
            EXPECT_LT(frames, 30) << "the hand is thrown all the same";
            for (int i = 0; i < 200 && hero.arm.state != &CArm::IdleState; ++i)
                Pass();
        }
        for (CBlock* b : Room().blocks)
            delete b;
        Room().blocks.clear();
    }
}

} // namespace

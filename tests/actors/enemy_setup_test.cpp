// Enemy set-ups and the behaviour table: the values and slots each kind starts with, the
// hazards' rules, and what a hit does to each kind.
#include "game/actors/arm.h"
#include "game/actors/death_effect.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "game/world/actor_collision.h"
#include "game/world/room_reader.h"
#include "tests/world/wall_room_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using collision_test::WallRoomTest;

// Checks each enemy kind's set-up against a table, then the hit rule, with each case building a
// fresh CEnemy or placing one in the fixture's wall room. The table runs each kind's Setup call
// and compares its starting values, its behaviour slots and its first animation. Further tests
// cover the Byte's speed and jump draws, and CreateEnemy turning away far-off spawn records. They
// also cover the lava frame stepping, spike orientations, contact damage from strips at the hero's
// place, and the hit points and death effects TakeHit leaves. Death effects are deleted after each
// case; enemies pushed into the room list are not deleted here.
class EnemySetupTest : public WallRoomTest {};

// One row of the table: the set-up call to run and the values it must leave, with `none`
// (DoNothingState) where a kind leaves a slot or its movement state with nothing to do.
struct SetupCase {
    const char* name;
    std::function<void(CEnemy&)> setup;
    // kind is the kind the set-up leaves, which for the GridBug row differs from the request kind
    // set before the call.
    int32_t kind, hitPoints, contactDamage;
    float speed; // 0: drawn from a range, checked apart
    uint32_t idleTime;
    EnemyState movement, think, attack, extra;
    uint16_t animations, frames, delay;
    CFrameRect box; // extents: left, top (up), right, bottom (down)
};

TEST_F(EnemySetupTest, EachKindStartsWithItsValuesAnimationsAndBehaviourSlots)
{
    const EnemyState none = DoNothingState;
    const SetupCase cases[] = {
        {"Bit", [](CEnemy& e) { e.SetupBit(0, 200, 320, 16, 320); }, EnemyBit, 0, 1, 75, 2000,
         CEnemy::WalkCycleState, WalkerIdle, none, none, 1, 8, 12, {14, 31, 14, -1}},
        {"Bit1", [](CEnemy& e) { e.SetupBit(1, 200, 320, 400, 320); }, EnemyBit1, 0, 1, 75, 5000,
         CEnemy::WalkCycleState, WalkerIdle, none, none, 1, 2, 9, {16, 55, 16, 0}},
        {"walking Byte", [](CEnemy& e) { e.SetupByte(1, 200, 320, 400, 320); }, EnemyByte, 0, 1, 0,
         3000, CEnemy::WalkCycleState, WalkerIdle, none, none, 1, 4, 10, {32, 75, 32, 0}},
        {"shooting Byte", [](CEnemy& e) { e.SetupByte(2, 200, 320, 400, 320); }, EnemyByte, 0, 1, 0,
         3000, CEnemy::WalkCycleState, WalkerIdle, none, ByteFireProJ1, 1, 4, 10, {32, 75, 32, 0}},
        {"NoteBat", [](CEnemy& e) { e.SetupNoteBat(2, 100, 200, 500, 300); }, EnemyNoteBat, 0, 1, 150,
         0, CEnemy::HopState, NoteBatThink, none, none, 1, 5, 8, {19, 12, 19, 12}},
        {"BigBug", [](CEnemy& e) { e.SetupBigBug(200, 320, 992, 320); }, EnemyBigBug, 2, 1, 400, 3000,
         CEnemy::WalkCycleState, WalkerIdle, none, GridBugFlip, 2, 5, 40, {20, 62, 20, -1}},
        {"GridBug",
         [](CEnemy& e) {
             // The request kind set beforehand changes what SetupBigBug builds: compared with the
             // BigBug row, the kind comes back as EnemyBigBug, the frame delay is 20 against 40,
             // and the box is 14/28 against 20/62.
             e.kind = EnemyGridBugRequest;
             e.SetupBigBug(200, 320, 992, 320);
         },
         EnemyBigBug, 2, 1, 400, 3000, CEnemy::WalkCycleState, WalkerIdle, none, GridBugFlip, 2, 5, 20,
         {14, 28, 14, -1}},
        {"DiskThrow", [](CEnemy& e) { e.SetupDiskThrow(200, 320, 992, 320); }, EnemyDiskThrow, 0, 1, 250,
         3000, CEnemy::WalkCycleState, none, DiskThrowAttack, DiskThrowMove, 2, 8, 20, {16, 96, 16, 0}},
        {"File", [](CEnemy& e) { e.SetupFile(2, 200, 320); }, EnemyFile, 3, 0, 200, 2000, none, none,
         none, FileSpawnBits, 1, 8, 8, {32, 128, 32, 0}},
        {"lava", [](CEnemy& e) { e.SetupLava(1, 200, 320); }, EnemyLava, 1000, 3, 240, 0, none,
         LavaThink, none, none, 1, 8, 8, {0, 96, 256, 0}},
        {"spike", [](CEnemy& e) { e.SetupSpike(32, 208, 320, 112); }, EnemySpike, 3000, 1, 0, 0, none,
         none, none, none, 1, 3, 8, {0, 32, 96, 0}},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy e;
        // A non-zero x velocity before set-up lets the check below show that the set-up itself
        // leaves it at 0.
        e.velocity.x = 55.0f;
        c.setup(e);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.hitPoints, c.hitPoints);
        EXPECT_EQ(e.contactDamage, c.contactDamage);
        // Rows with speed 0 draw theirs at random, so only fixed speeds are compared; the walking
        // Byte's range is checked in the next test.
        if (c.speed > 0) {
            EXPECT_EQ(e.speed, c.speed);
        }
        EXPECT_EQ(e.brain.idleTime, c.idleTime);
        EXPECT_EQ(e.velocity.x, 0.0f) << "the behaviour stops it";
        EXPECT_EQ(e.movementState, c.movement);
        EXPECT_EQ(e.brain.thinkSlot, c.think);
        EXPECT_EQ(e.brain.attackSlot, c.attack);
        EXPECT_EQ(e.brain.extraSlot, c.extra);
        // ASSERT, since the checks after it read animations[0] and need that animation to exist.
        ASSERT_EQ(e.animationCount, c.animations);
        EXPECT_EQ(e.animations[0].frameCount, c.frames);
        EXPECT_EQ(e.animations[0].frameDelay, c.delay);
        const CFrameRect& box = e.animations[0].box;
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        // A strip that never moves has its previous position where it stands.
        EXPECT_EQ(e.previousPosition, e.position);
    }
}

// Both Bytes share one record; only the subtype differs, 1 for the walker and 2 for the shooter.
TEST_F(EnemySetupTest, ByteSpeedShooterNeverJumpsAndTheBitsSurfaceIsItsThirdField)
{
    CEnemy walker, shooter, ceilingBit;
    walker.SetupByte(1, 200, 320, 400, 320);
    shooter.SetupByte(2, 200, 320, 400, 320);
    // The walker's speed is drawn from the range 100 up to but not including 150.
    EXPECT_GE(walker.speed, 100.0f);
    EXPECT_LT(walker.speed, 150.0f);
    EXPECT_GE(walker.brain.jumpNumber, 0);
    EXPECT_EQ(shooter.brain.jumpNumber, -1);
    // The patrol bounds lie 16 pixels inside the record's x range: 200 + 16 = 216 and 400 - 16 =
    // 384.
    EXPECT_EQ(walker.brain.patrolMinX, 216);
    EXPECT_EQ(walker.brain.patrolMaxX, 384);
    // For a Bit the third field names the surface it clings to: 2 * 32 + 16 = 80 gives surface 2,
    // the one the crawling test reaches under a block.
    ceilingBit.SetupBit(0, 400, 64, 2 * 32 + 16, 64);
    EXPECT_EQ(ceilingBit.subKind, 2);
}

// Damaged room files name points near the ends of the 32-bit range (found by fuzzing: a Bit's
// surface and a spike strip's end overflowed). Such a record makes no enemy of any kind; a
// point just inside the bound still does.
TEST_F(EnemySetupTest, RecordsFarOutsideAnyRoomMakeNoEnemy)
{
    // far is one past 2^24 and edge is 2^24 itself; each record below puts one field at far, -far
    // or an int32 extreme while the others keep in-room values.
    constexpr int32_t far = (1 << 24) + 1, edge = 1 << 24;
    const uint16_t codes[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13};
    for (uint16_t code : codes)
        for (const SpawnRecord& r : {SpawnRecord{far, 320, 400, 320}, SpawnRecord{200, -far, 400, 320},
                                     SpawnRecord{200, 320, INT32_MIN, 320},
                                     SpawnRecord{200, 320, 400, INT32_MAX}}) {
            // CreateEnemy gives nullptr for a rejected record; the unique_ptr deletes any enemy it
            // does build.
            std::unique_ptr<CEnemy> e(CreateEnemy(code, r, 32));
            EXPECT_EQ(e, nullptr) << "code " << code;
        }
    // A third field of exactly 2^24 still builds an enemy for both code 0 and code 1.
    std::unique_ptr<CEnemy> walker(CreateEnemy(0, SpawnRecord{200, 320, edge, 320}, 32));
    EXPECT_NE(walker, nullptr);
    std::unique_ptr<CEnemy> bit(CreateEnemy(1, SpawnRecord{200, 320, edge, 320}, 32));
    EXPECT_NE(bit, nullptr);
}

TEST_F(EnemySetupTest, LavaStripsBeatOutOfStepAndSpikesNeedAKnownOrientation)
{
    // ResetLavaBeat clears state that each SetupLava reads and advances, so the frames expected
    // below belong to the first three strips built after the reset.
    ResetLavaBeat();
    // Strips built one after another alternate between frames 0 and 4, so neighbours do not
    // animate in step.
    const uint16_t expected[] = {0, 4, 0};
    for (uint16_t frame : expected) {
        CEnemy lava;
        lava.SetupLava(1, 100, 320);
        EXPECT_EQ(lava.currentFrame, frame);
        // Each strip stands 16 left of its record's x, 100 → 84, whatever its frame.
        EXPECT_EQ(lava.position, CVector2(84, 320));
    }
    // Orientation 1 with a length of 96: a box 64 deep, a strip ending 80 below its top.
    CEnemy down;
    // SetupSpike reports whether it knows the orientation; ASSERT, since the checks after it need
    // a built strip.
    ASSERT_TRUE(down.SetupSpike(2 * 32, 208, 320, 96));
    EXPECT_EQ(down.subKind, 1);
    EXPECT_EQ(down.animations[0].box.bottom, 64.0f);
    EXPECT_EQ(down.brain.patrolRightY, 320 + 80);
    // The pieces exist for four orientations; a record naming a fifth makes no strip.
    CEnemy odd;
    EXPECT_FALSE(odd.SetupSpike(8 * 32, 208, 320, 96));
}

TEST_F(EnemySetupTest, LavaAndSpikesHurtOnlyWhereTheyLie)
{
    // Strips never move, so their boxes must not sweep from where they were built.
    CActor& body = World().hero.body;
    // Position and previous position are set together, so the body has no sweep of its own from an
    // earlier place.
    body.position = body.previousPosition = CVector2(100, 640);
    auto* lava = new CEnemy();
    lava->SetupLava(1, 216, 640);
    auto* spike = new CEnemy();
    spike->SetupSpike(32, 216, 600, 96);
    Room().enemies.push_back(lava);
    Room().enemies.push_back(spike);
    EXPECT_EQ(HeroContactDamage(&World(), false), 0) << "both lie to his right";
    body.position = body.previousPosition = CVector2(260, 640);
    // At x 260 he overlaps both strips. The table gives lava a contact damage of 3 and the spike
    // 1, and the result of 1 is the spike's, the later entry in the room list.
    EXPECT_EQ(HeroContactDamage(&World(), false), 1) << "in the lava, last in the list the spike";
}

TEST_F(EnemySetupTest, HitsCostAPointByKindAndABeatenEnemyGetsItsDeathEffect)
{
    struct Case {
        const char* name;
        std::function<void(CEnemy&)> setup;
        float handOffset; // the hand's x relative to the enemy's
        int hits;
        int32_t hitPointsAfter;
        // effects counts the death effects the hits must leave in the world.
        size_t effects;
    } const cases[] = {
        {"a Bit dies at the first hit", [](CEnemy& e) { e.SetupBit(0, 200, 320, 16, 320); }, 0, 1,
         -1, 1},
        {"a Bit1 is safe from the front",
         [](CEnemy& e) { e.SetupBit(1, 200, 320, 400, 320); }, 20, 1, 0, 0},
        {"exactly 5 pixels behind a Bit1 still counts as its front",
         [](CEnemy& e) { e.SetupBit(1, 200, 320, 400, 320); }, -5, 1, 0, 0},
        {"a Bit1 dies from behind", [](CEnemy& e) { e.SetupBit(1, 200, 320, 400, 320); }, -6, 1, -1,
         1},
        // Stunned by the first, righted for free by the second, and so on.
        {"a BigBug after two hits", [](CEnemy& e) { e.SetupBigBug(200, 320, 992, 320); }, 0, 2, 1, 0},
        {"a BigBug needs three damaging hits", [](CEnemy& e) { e.SetupBigBug(200, 320, 992, 320); }, 0,
         5, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().deathEffects.clear();
        auto* e = new CEnemy();
        c.setup(*e);
        // facing 0 fixes which side is the Bit1's front: hand offsets of +20 and -5 count as its
        // front, and -6 as its back.
        e->facing = 0;
        Room().enemies.push_back(e);
        // Only the hand's x is placed, relative to the enemy, so each case's offset alone decides
        // front or back.
        World().hero.arm.position.x = e->position.x + c.handOffset;
        for (int i = 0; i < c.hits; ++i)
            e->TakeHit(static_cast<int32_t>(Room().enemies.size() - 1), &World(), 5000);
        // The BigBug starts with 2 points and its hits alternate between damaging and free: two
        // hits take it from 2 to 1; five hits damage three times, from 2 to -1. A death effect
        // appears only once hit points fall below 0.
        EXPECT_EQ(e->hitPoints, c.hitPointsAfter);
        ASSERT_EQ(World().deathEffects.size(), c.effects);
        if (c.effects) {
            EXPECT_EQ(World().deathEffects[0]->enemyIndex, int32_t(Room().enemies.size() - 1));
        }
        // Effects are deleted and the list is cleared here, so no case sees an effect left by an
        // earlier one.
        for (CDeathEffect* effect : World().deathEffects)
            delete effect;
        World().deathEffects.clear();
    }
}

} // namespace

// Enemies in the running world update: a beaten enemy's burst and removal, shots against
// the hero and his hand, a crawling Bit round outer and inner corners, and a jump at frame
// times up to the clamp.
#include "game/actors/arm.h"
#include "game/actors/death_effect.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "game/world/motion.h"
#include "game/world/walker_steps.h"
#include "tests/world/wall_room_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using collision_test::DrawLayer;

// Drives enemies and shots through the wall room with Frame, which moves world time on by the
// given milliseconds. StandingByte and Shot build the test actors. The first is a Byte with its
// think slot emptied so it stays where it is placed. The second is a bare actor whose box and
// sweep from previousPosition to position make it a shot. The tests follow a death effect from
// burst to fade and run HeroVsProjectiles against the hand and the body. They also trace a Bit's
// surface changes round a block and into a wall, and check the order of a jump's states at several
// frame times.
class EnemyWorldTest : public collision_test::WallRoomTest {
protected:
    // A Byte that stands where it is put: no slot runs.
    CEnemy* StandingByte(float x, float y)
    {
        auto* e = new CEnemy();
        // The record spans x to x + 200 at one height, with subtype 1, the walking Byte.
        e->SetupByte(1, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x) + 200,
                     static_cast<int32_t>(y));
        e->brain.thinkSlot = DoNothingState;
        // Its clock is set to the current game time, so its first update counts from now.
        e->time = World().gameTime;
        Room().enemies.push_back(e);
        return e;
    }

    // A shot with the 12-pixel box and radius of the Byte's, from `from` to `to` this frame.
    static CActor* Shot(CVector2 from, CVector2 to, CVector2 velocity)
    {
        auto* shot = new CActor();
        shot->CreateAnimations(1);
        shot->animations[0].SetFrameRect(12, 12, 12, 12, 12, 1);
        shot->previousPosition = from;
        shot->position = to;
        shot->velocity = velocity;
        // A speed of 1 marks the shot as moving; the hand test reads a speed of 0 as knocked away.
        shot->speed = 1.0f;
        return shot;
    }
};

TEST_F(EnemyWorldTest, ABeatenEnemyBurstsLeavesTheRoomAndItsEffectFadesOut)
{
    CEnemy* byte = StandingByte(100, 640);
    const size_t before = Room().enemies.size();
    World().hero.arm.position.x = 0;
    // The index is the Byte's place as the last entry in the room list.
    byte->TakeHit(static_cast<int32_t>(before - 1), &World(), World().gameTime);
    ASSERT_EQ(World().deathEffects.size(), 1u);
    const CDeathEffect* effect = World().deathEffects[0];

    std::vector<uint16_t> burst, fade;
    bool removed = false;
    // Each 40 ms frame samples the effect's frame: into burst while the Byte is still listed, into
    // fade once it has been removed.
    for (int i = 0; i < 200 && !World().deathEffects.empty(); ++i) {
        Frame(40);
        if (World().deathEffects.empty())
            break;
        const bool present = Room().enemies.size() == before;
        if (present) {
            burst.push_back(effect->sprite.currentFrame);
            // Once it steps it follows the enemy, centred on its box.
            if (effect->sprite.currentFrame > 0) {
                EXPECT_EQ(effect->sprite.position.x, byte->position.x);
                // The effect sits 64 - 37.5 = 26.5 below the Byte's position, 37.5 being half the
                // height of its 75-pixel box.
                EXPECT_EQ(effect->sprite.position.y, byte->position.y + 64 - 75.0f / 2);
            }
        } else {
            removed = true;
            fade.push_back(effect->sprite.currentFrame);
        }
    }
    EXPECT_TRUE(removed);
    EXPECT_TRUE(World().deathEffects.empty());
    ASSERT_FALSE(burst.empty());
    // The burst ends on frame 7 and the fade starts there and counts down to 0, so the removal
    // falls between the two.
    EXPECT_EQ(burst.back(), 7);
    ASSERT_FALSE(fade.empty());
    EXPECT_EQ(fade.front(), 7) << "the last burst frame, then back down";
    EXPECT_EQ(fade.back(), 0);
    EXPECT_EQ(Room().enemies.size(), before - 1);
}

TEST_F(EnemyWorldTest, ShotsHurtTheHeroOrBounceOffHisHand)
{
    CHero& hero = World().hero;
    CArm& hand = hero.arm;
    // box.extra of the hand's first animation is its radius r0, the unit the case offsets are
    // measured in.
    const float r0 = hand.animations[0].box.extra;
    ASSERT_GT(r0, 0.0f);
    const CFrameRect body = ActorBox(hero.body);
    const float bodyMidY = (body.top + body.bottom) / 2;
    const CVector2 handAt(100, 300);
    const CVector2 a(handAt.x, handAt.y - r0); // the hand's centre

    struct Case {
        const char* name;
        uint16_t handFrame;
        CVector2 from, to;
        // knocked means the hand turned the shot back and its speed is now 0; reached means it hit
        // the body and was taken out of the list.
        bool knocked, reached;
    } const cases[] = {
        {"straight at the resting hand", 0, a - CVector2(100, 0), a + CVector2(200, 0), true, false},
        {"moving away from the hand", 0, a + CVector2(2, 0), a + CVector2(40, 0), false, false},
        {"passing the small hand", 0, a + CVector2(-100, 12 + 2 * r0), a + CVector2(100, 12 + 2 * r0), false,
         false},
        {"passing within the large hand's reach", 2, a + CVector2(-100, 12 + 2 * r0),
         a + CVector2(100, 12 + 2 * r0), true, false},
        {"into the body", 0, CVector2(200, bodyMidY), CVector2(hero.body.position.x, bodyMidY), false, true},
        {"only within the body's side margin", 0, CVector2(200, bodyMidY),
         CVector2(body.left + 20 - 12 - 1, bodyMidY), false, false},
    };
    // In the last case the shot stops with its 12-pixel half-width one pixel short of body.left +
    // 20, so the body counts as reached only 20 pixels inside its box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hand.position = hand.previousPosition = handAt;
        // A non-zero hand velocity lets a knock show as the hand being stopped.
        hand.velocity = CVector2(5, 5);
        hand.currentFrame = c.handFrame;
        // The velocity is twice the sweep, so it points from `from` towards `to`.
        std::vector<CActor*> shots = {Shot(c.from, c.to, (c.to - c.from) * 2.0f)};
        const CVector2 velocity = shots[0]->velocity;
        EXPECT_EQ(HeroVsProjectiles(shots, &hero), c.reached);
        // A shot that reaches the body is removed from the vector; one that does not stays for the
        // checks after it.
        ASSERT_EQ(shots.size(), c.reached ? 0u : 1u);
        if (!c.reached) {
            EXPECT_EQ(shots[0]->speed == 0.0f, c.knocked);
            if (c.knocked) {
                EXPECT_EQ(hand.velocity, CVector2(0, 0));
                EXPECT_NE(shots[0]->velocity, velocity);
            }
        }
        if (std::string(c.name) == "straight at the resting hand") {
            // Straight on, the shot is set back to touch the hand, its centre 12 + r0 left of the
            // hand's centre, and its x velocity is reversed.
            EXPECT_FLOAT_EQ(shots[0]->position.x, a.x - 12 - r0);
            EXPECT_FLOAT_EQ(shots[0]->velocity.x, -velocity.x);
        }
        for (CActor* s : shots)
            delete s;
    }

    // Two shots in one pass both reach him, and the world takes a point for them.
    hand.position = hand.previousPosition = handAt;
    const uint16_t health = hero.GetHealth();
    const float x = hero.body.position.x;
    // Both shots start and end at the hero's x, inside his body, so the world's pass finds them
    // without any sweep.
    Room().projectiles.push_back(Shot(CVector2(x, bodyMidY), CVector2(x, bodyMidY), CVector2(200, 0)));
    Room().projectiles.push_back(Shot(CVector2(x, bodyMidY - 20), CVector2(x, bodyMidY - 20), CVector2(200, 0)));
    Frame(40);
    EXPECT_TRUE(Room().projectiles.empty());
    // Both shots are used up, yet health drops by only one point.
    EXPECT_EQ(hero.GetHealth(), health - 1);
}

TEST_F(EnemyWorldTest, ACrawlingBitTurnsRoundOuterAndInnerCorners)
{
    // A free-standing block (x 160..320, y 320..480) on an open floor at y 608 with a wall
    // from x 576.
    std::vector<std::string> rows(21, std::string(18, '.') + "##");
    // Columns 5-9 of rows 10-14 form the block: 5 × 32 = 160 to 10 × 32 = 320 across, and 320 to
    // 480 down.
    for (int r = 10; r < 15; ++r)
        rows[r] = std::string(5, '.') + std::string(5, '#') + std::string(8, '.') + "##";
    rows[19] = rows[20] = std::string(20, '#');
    DrawLayer(Room().layers[CollisionLayer], rows);
    World().hero.body.position = World().hero.body.previousPosition = CVector2(40, 608);

    struct Case {
        const char* name;
        CVector2 start;
        std::vector<int32_t> surfaces; // the surfaces it clings to, in order
    } const cases[] = {
        {"round the block: its top, right side, underside and left side", CVector2(200, 320), {0, 1, 2, 3, 0}},
        {"along the floor into the wall and up it", CVector2(420, 608), {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bit = new CEnemy();
        // A third field of 16 starts the Bit on surface 0, the first entry of each expected list.
        bit->SetupBit(0, c.start.x, c.start.y, 16, c.start.y);
        bit->time = World().gameTime;
        bit->brain.thinkSlot = WalkerRight;
        bit->brain.previousThinkSlot = WalkerIdle;
        bit->brain.decideTime = 0xFFFFFFFFu; // no decision draws: it never stops
        bit->brain.decideInterval = 0;
        Room().enemies.push_back(bit);
        // Only changes of surface are recorded; the loop ends once the whole expected list has
        // been seen, or after 1000 frames.
        std::vector<int32_t> seen = {bit->subKind};
        for (int i = 0; i < 1000 && seen.size() < c.surfaces.size(); ++i) {
            Frame(16);
            if (bit->subKind != seen.back())
                seen.push_back(bit->subKind);
        }
        EXPECT_EQ(seen, c.surfaces);
        // 30 more frames check that it stays on its last surface.
        for (int i = 0; i < 30; ++i)
            Frame(16);
        EXPECT_EQ(bit->subKind, c.surfaces.back());
        EXPECT_EQ(bit->brain.stuckStep, 1) << "it clings to its new surface";
        // The Bit is deleted and popped here, so the next case starts with the room list as it
        // was.
        delete bit;
        Room().enemies.pop_back();
    }
}

TEST_F(EnemyWorldTest, AJumpRisesTurnsAndLandsAtAnyFrameTimeUpToTheClamp)
{
    // The same jump runs with a fresh standing Byte at each frame time, from 1 ms up to 100 ms.
    for (uint32_t dt : {1u, 16u, 40u, 100u}) {
        SCOPED_TRACE("frames of " + std::to_string(dt) + " ms");
        CEnemy* byte = StandingByte(100, 640);
        // One frame first; zero vertical acceleration afterwards shows the Byte is standing on the
        // floor.
        Frame(dt);
        ASSERT_EQ(byte->acceleration.y, 0.0f) << "it stands";
        EnemyJump(byte);
        // EnemyJump sets the upward velocity to three times the Byte's speed.
        EXPECT_EQ(byte->velocity.y, -3 * byte->speed);
        std::vector<EnemyState> states = {byte->movementState};
        // States are recorded only when they change, until the Byte is back in its walk cycle or
        // 5000 frames have passed.
        for (int i = 0; i < 5000 && byte->movementState != CEnemy::WalkCycleState; ++i) {
            Frame(dt);
            if (byte->movementState != states.back())
                states.push_back(byte->movementState);
        }
        const std::vector<EnemyState> expected = {CEnemy::TurnState, CEnemy::LandState,
                                                  CEnemy::WalkCycleState};
        EXPECT_EQ(states, expected);
        // Back on the floor: within the pixel in which the tile test counts it as standing.
        EXPECT_NEAR(byte->position.y, 640.0f, 1.0f);
        delete byte;
        Room().enemies.pop_back();
    }
}

} // namespace

// The motion step, the enemies' step and the hero's control laws, alone and in jumps over a
// floor.
#include "collision_fixture.h"

#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/input/input.h"
#include "game/world/collision.h"
#include "game/world/motion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using collision_test::DrawLayer;
using collision_test::MakeActor;
using collision_test::TileSizeTest;

// Each case gives two millisecond clock readings and the seconds StepSeconds must return. 36100016
// is past 2^24, where a float no longer holds every integer, so the ten-hour case only passes if
// the difference is taken before converting to float. The wrap case counts 16 ms from 0xFFFFFFF0
// up to zero plus 5 more, giving 0.021 s. A "then" later than "now" gives a negative step, not a
// huge unsigned one.
TEST(StepSecondsTest, ExactAtAnyClockValueAndAcrossTheWrap)
{
    struct Case {
        const char* name;
        uint32_t now, then;
        float seconds;
    } const cases[] = {
        {"one frame", 1016, 1000, 0.016f},
        {"after ten hours of play", 36100016, 36100000, 0.016f},
        {"across the clock's wrap", 5, 0xFFFFFFF0u, 0.021f},
        {"a time ahead of now", 1000, 1040, -0.040f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(StepSeconds(c.now, c.then), c.seconds);
    }
}

// A 40 ms step from time 1000 to 1040. Velocity is updated first and position then moves by the
// new velocity: x ends at 10 + 60 * 0.04 = 12.4, not at 10 + 100 * 0.04 = 14.
TEST(MotionStepTest, VelocityFirstThenPosition)
{
    CActor actor;
    actor.position = CVector2(10, 20);
    actor.velocity = CVector2(100, -448);
    actor.acceleration = CVector2(-1000, 512);
    actor.time = 1000;
    MotionStep(&actor, 1040);
    // previousPosition keeps where the step began, even though the test never set it.
    EXPECT_EQ(actor.previousPosition, CVector2(10, 20));
    EXPECT_NEAR(actor.velocity.x, 60, 1e-3);      // 100 - 1000 * 0.04
    EXPECT_NEAR(actor.velocity.y, -427.52, 1e-3); // -448 + 512 * 0.04
    EXPECT_NEAR(actor.position.x, 12.4, 1e-4);    // by the new velocity
    EXPECT_NEAR(actor.position.y, 20 - 427.52 * 0.04, 1e-4);
    // The actor's clock is moved to the step's time, so the next step measures from 1040.
    EXPECT_EQ(actor.time, 1040u);
}

// A 100 ms step with kind 7 and the lava and spike kinds must leave position, velocity and clock
// as they were. Moving kinds keep vx = 100, so x = 50 + 100 * 0.1 = 60, while vy grows from 0 to
// 512 * 0.1 = 51.2.
TEST(IntegrateMotionTest, FixedKindsNeverMove)
{
    struct Case {
        int32_t kind;
        bool moves;
    } const cases[] = {{7, false}, {EnemyLava, false}, {EnemySpike, false}, {EnemyBit, true},
                       {EnemyBigBug, true}, {EnemyNoteBat, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CEnemy enemy;
        enemy.kind = c.kind;
        enemy.position = CVector2(50, 50);
        enemy.velocity = CVector2(100, 0);
        enemy.acceleration = CVector2(0, 512);
        enemy.time = 1000;
        IntegrateMotion(&enemy, 1100, 0);
        if (c.moves) {
            EXPECT_FLOAT_EQ(enemy.position.x, 60);
            EXPECT_FLOAT_EQ(enemy.velocity.y, 51.2f);
            EXPECT_EQ(enemy.time, 1100u);
        } else {
            EXPECT_EQ(enemy.position, CVector2(50, 50));
            EXPECT_EQ(enemy.velocity, CVector2(100, 0));
            // The fixed kinds keep their old clock too, not just their position.
            EXPECT_EQ(enemy.time, 1000u);
        }
    }
}

// Velocity is zeroed only when both acceleration components are zero. Any nonzero component, on
// either axis and of either sign, leaves velocity untouched.
TEST(StopIfGroundedTest, OnlyWithNoAccelerationAtAll)
{
    struct Case {
        const char* name;
        CVector2 acceleration;
        bool stops;
    } const cases[] = {{"resting", {0, 0}, true},
                       {"sliding", {100, 0}, false},
                       {"falling", {0, 512}, false},
                       {"losing a ceiling", {0, -512}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CActor actor;
        actor.velocity = CVector2(30, -40);
        actor.acceleration = c.acceleration;
        StopIfGrounded(&actor);
        EXPECT_EQ(actor.velocity, c.stops ? CVector2(0, 0) : CVector2(30, -40));
    }
}

// Held input actions for the hero's controls.
enum : uint32_t { kRight = 1u << 0, kLeft = 1u << 1, kJump = 1u << 4 };

// Hero law tests drive input through the CInput singleton's action mask rather than through key
// events. TearDown shuts the singleton down before the base class tears down, in the reverse order
// of SetUp.
class HeroControlsTest : public TileSizeTest {
protected:
    void SetUp() override
    {
        TileSizeTest::SetUp();
        input_ = CInput::Instance();
        ASSERT_NE(input_, nullptr);
    }
    void TearDown() override
    {
        CInput::Shutdown();
        TileSizeTest::TearDown();
    }
    // Replaces the whole mask, so any action not listed counts as released.
    void Hold(uint32_t actions) { input_->actionMask = actions; }

    CInput* input_ = nullptr;
};

// Below 240 with one direction held, velocity is kept and acceleration becomes ±2000. At or past
// 240, velocity is clamped to ±240 and acceleration drops to 0. With nothing held, or both held,
// motion at 150 brakes at 1000 against its direction, while 80 and -50 snap to rest. The starting
// acceleration of 77 checks that every case overwrites it.
TEST_F(HeroControlsTest, WalkingAcceleratesToSpeedAndBrakes)
{
    struct Case {
        const char* name;
        uint32_t held;
        float vx;
        float vxOut, axOut;
    } const cases[] = {
        {"right from rest", kRight, 0, 0, 2000},
        {"right at speed", kRight, 240, 240, 0},
        {"right past speed", kRight, 300, 240, 0},
        {"left from rest", kLeft, 0, 0, -2000},
        {"left past speed", kLeft, -250, -240, 0},
        {"nothing, moving right", 0, 150, 150, -1000},
        {"nothing, moving left", 0, -150, -150, 1000},
        {"nothing, slow", 0, 80, 0, 0},
        {"both, moving right", kRight | kLeft, 150, 150, -1000},
        {"both, slow", kRight | kLeft, -50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHero hero;
        hero.body.velocity = CVector2(c.vx, 0);
        hero.body.acceleration = CVector2(77, 0);
        Hold(c.held);
        ApplyHeroControl(&hero, HeroControl::Walk);
        EXPECT_FLOAT_EQ(hero.body.velocity.x, c.vxOut);
        EXPECT_FLOAT_EQ(hero.body.acceleration.x, c.axOut);
    }
}

// Only the frame whose previous state is walking sets the launch speed of -448. On a release, -400
// is cut to -180 while -300 is left alone, so the cut applies only above some speed between the
// two. Air steering is ±768 up to 180, which is three quarters of the walk speed of 240, and 0 at
// or past it. With both directions held, left wins.
TEST_F(HeroControlsTest, JumpStartCutAndSteering)
{
    struct Case {
        const char* name;
        bool begins; // the previous state is walking
        uint32_t held;
        CVector2 v;
        float vyOut, axOut;
    } const cases[] = {
        {"the first frame", true, kJump, {0, 0}, -448, 0},
        {"released while rising fast", false, 0, {0, -400}, -180, 0},
        {"released while rising slowly", false, 0, {0, -300}, -300, 0},
        {"held while rising fast", false, kJump, {0, -400}, -400, 0},
        {"steering right", false, kJump | kRight, {0, -400}, -400, 768},
        {"steering right at three quarters of speed", false, kRight, {180, -100}, -100, 0},
        {"steering left", false, kLeft, {0, -100}, -100, -768},
        {"both: left decides", false, kRight | kLeft, {0, -100}, -100, -768},
        {"both at the left limit: left decides", false, kRight | kLeft, {-180, -100}, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHero hero;
        hero.previousState = c.begins ? HeroState(&CHero::WalkState) : HeroState(DoNothingState);
        hero.body.velocity = c.v;
        hero.body.acceleration = CVector2(55, 512);
        Hold(c.held);
        ApplyHeroControl(&hero, HeroControl::Jump);
        EXPECT_FLOAT_EQ(hero.body.velocity.y, c.vyOut);
        EXPECT_FLOAT_EQ(hero.body.acceleration.x, c.axOut);
    }
}

// CreateAnimations(3) lets animations 1 and 2 be selected. Only animation 1 together with jump
// gives the -180 hop; in animation 2, jump leaves vy at 50. Steering follows the same ±768 rule as
// the jump and stops at 180 (200 gives 0).
TEST_F(HeroControlsTest, FallingSteersAndACrouchedFallHops)
{
    struct Case {
        const char* name;
        uint16_t animation;
        uint32_t held;
        float vx;
        float vyOut, axOut;
    } const cases[] = {
        {"nothing held", 2, 0, 100, 50, 0},
        {"steering right", 2, kRight, 100, 50, 768},
        {"right at three quarters of speed", 2, kRight, 200, 50, 0},
        {"jump while falling", 2, kJump, 0, 50, 0},
        {"jump while crouched", 1, kJump, 0, -180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHero hero;
        hero.body.CreateAnimations(3);
        hero.body.currentAnimation = c.animation;
        hero.body.velocity = CVector2(c.vx, 50);
        hero.body.acceleration = CVector2(55, 512);
        Hold(c.held);
        ApplyHeroControl(&hero, HeroControl::Fall);
        EXPECT_FLOAT_EQ(hero.body.velocity.y, c.vyOut);
        EXPECT_FLOAT_EQ(hero.body.acceleration.x, c.axOut);
    }
}

// On the first frame after walking, velocity becomes (±128 or 0 by the sign of vx, 128) whatever
// was held, and x acceleration is 0. Later frames keep velocity and steer at ±512, stopping at
// 128. Left wins when both are held.
TEST_F(HeroControlsTest, WalkingOffAnEdgeStartsAtAFixedSpeed)
{
    struct Case {
        const char* name;
        bool first; // the previous state is walking
        uint32_t held;
        CVector2 v;
        CVector2 vOut;
        float axOut;
    } const cases[] = {
        {"at full speed to the right", true, kRight, {240, 30}, {128, 128}, 0},
        {"at full speed to the left", true, 0, {-240, 30}, {-128, 128}, 0},
        {"standing still", true, 0, {0, 30}, {0, 128}, 0},
        {"later frames keep the fall", false, kRight, {100, 300}, {100, 300}, 512},
        {"both: left decides", false, kRight | kLeft, {100, 300}, {100, 300}, -512},
        {"left at the edge speed", false, kLeft, {-128, 300}, {-128, 300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHero hero;
        hero.previousState = c.first ? HeroState(&CHero::WalkState) : HeroState(DoNothingState);
        hero.body.velocity = c.v;
        hero.body.acceleration = CVector2(55, 512);
        Hold(c.held);
        ApplyHeroControl(&hero, HeroControl::FallFromWalk);
        EXPECT_EQ(hero.body.velocity, c.vOut);
        EXPECT_FLOAT_EQ(hero.body.acceleration.x, c.axOut);
    }
}

// A set platform puts the hero into WalkState for the jump after its launch frame and for any
// walk-off fall. It does not on the jump's own launch frame, where he still stands on the floor he
// leaves, nor for the plain fall law. state starts as DoNothingState, so only the law can make it
// WalkState.
TEST_F(HeroControlsTest, LandingOnABlockEndsTheJumpOrFallOnlyAfterItsStart)
{
    CActor block;
    struct Case {
        const char* name;
        HeroControl law;
        bool begins;
        bool walks;
    } const cases[] = {
        {"rising onto a block", HeroControl::Jump, false, true},
        {"the jump's own first frame", HeroControl::Jump, true, false},
        {"off an edge onto a block", HeroControl::FallFromWalk, false, true},
        {"off an edge onto a block in the first frame", HeroControl::FallFromWalk, true, true},
        {"a fall after a jump leaves landing to the state", HeroControl::Fall, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHero hero;
        hero.state = DoNothingState;
        hero.previousState = c.begins ? HeroState(&CHero::WalkState) : HeroState(DoNothingState);
        hero.body.platform = &block;
        Hold(0);
        ApplyHeroControl(&hero, c.law);
        EXPECT_EQ(hero.state == &CHero::WalkState, c.walks);
        hero.body.platform = nullptr;
    }
}

// Crouching zeroes x velocity and x acceleration but keeps the vertical velocity of 10.
TEST_F(HeroControlsTest, CrouchingStopsAndFrozenHeroKeepsMoving)
{
    CHero hero;
    hero.body.velocity = CVector2(200, 10);
    hero.body.acceleration = CVector2(2000, 0);
    ApplyHeroControl(&hero, HeroControl::Crouch);
    EXPECT_EQ(hero.body.velocity, CVector2(0, 10));
    EXPECT_FLOAT_EQ(hero.body.acceleration.x, 0);

    // Walking, right held, frozen: no law runs, the step still does.
    hero.state = &CHero::WalkState;
    hero.body.position = CVector2(100, 100);
    hero.body.velocity = CVector2(-50, 0);
    hero.body.acceleration = CVector2(0, 0);
    hero.body.time = 1000;
    Hold(kRight);
    // Frozen: the walk law does not run even with right held, so acceleration stays 0. The step
    // still moves him 100 - 50 * 0.02 = 99 and advances the clock.
    HeroApplyControls(&hero, 1020, true);
    EXPECT_FLOAT_EQ(hero.body.acceleration.x, 0);
    EXPECT_FLOAT_EQ(hero.body.position.x, 99);
    EXPECT_EQ(hero.body.time, 1020u);

    // Unfrozen: the law sets acceleration first, and the step in the same call then uses it.
    HeroApplyControls(&hero, 1040, false);
    EXPECT_FLOAT_EQ(hero.body.acceleration.x, 2000);
    EXPECT_FLOAT_EQ(hero.body.velocity.x, -10); // -50 + 2000 * 0.02
}

// A jump from a floor with the hero's box, run frame by frame as the world runs it: the
// controls of the jump (then of the fall once he stops rising) and the step, then the tiles.
struct CJumpResult {
    float peak;       // highest point above the floor
    int frames;       // until he stands again
    float y, vy, ay;  // where he came to rest
    // What the last CollideWithTiles call returned, the landing frame's if he landed.
    int32_t lastSides;
};

// Eleven rows of sixteen tiles with only the bottom row solid. The first collision at the starting
// time settles him on the floor and clears his vertical acceleration. That gives a standing start,
// with WalkState as the previous state so frame 1 is the launch.
CJumpResult RunJump(uint32_t frameMs, int releaseAfter, CInput* input)
{
    CTileLayer layer;
    DrawLayer(layer, {"................", "................", "................",
                      "................", "................", "................",
                      "................", "................", "................",
                      "................", "################"}); // floor top at 320
    CHero hero;
    MakeActor(hero.body, 15, 96, 15, 0, 256, 320);
    uint32_t now = 100000;
    hero.body.time = now;
    CollideWithTiles(layer, &hero.body, now, true, true); // standing: ay = 0
    hero.previousState = &CHero::WalkState;

    // frames stays 0 if he never lands within 399 frames; the test treats that as a failure.
    CJumpResult r{0, 0, 0, 0, 0, 0};
    for (int frame = 1; frame < 400; ++frame) {
        now += frameMs;
        input->actionMask = frame <= releaseAfter ? uint32_t(kJump) : 0u;
        // Frame 1 must use the jump law explicitly, since vy is still 0 before the launch. After
        // that the jump law runs while he rises and the fall law from the first frame he stops
        // rising.
        const HeroControl law = hero.body.velocity.y < 0 || frame == 1 ? HeroControl::Jump
                                                                        : HeroControl::Fall;
        ApplyHeroControl(&hero, law);
        // Cleared after the first law so no later frame is taken as a new launch.
        hero.previousState = DoNothingState;
        MotionStep(&hero.body, now);
        r.lastSides = CollideWithTiles(layer, &hero.body, now, true, true);
        // The floor top is 320 and position.y is 320 at rest, so 320 - y is the height above the
        // floor.
        r.peak = std::max(r.peak, 320 - hero.body.position.y);
        // Vertical acceleration returns to 0 only when the tiles stand him on the floor again;
        // frame 1 is skipped because he starts at rest.
        if (frame > 1 && hero.body.acceleration.y == 0) {
            r.frames = frame;
            break;
        }
    }
    r.y = hero.body.position.y;
    r.vy = hero.body.velocity.y;
    r.ay = hero.body.acceleration.y;
    return r;
}

TEST_F(HeroControlsTest, JumpHeightAndLandingAtFrameTimesUpToTheLimit)
{
    // A full jump rises about 448^2 / (2 * 512) = 196 px, plus the first frames before
    // gravity takes hold; letting go early cuts it short. Landing puts him back exactly on
    // the floor, even at the world's longest frame of 40 ms.
    struct Case {
        uint32_t frameMs;
        int releaseAfter;
        float minPeak, maxPeak;
    } const cases[] = {
        {16, 1000, 196, 230}, {40, 1000, 196, 230}, {16, 3, 35, 70}, {40, 1, 35, 75},
    };
    // A release after three 16 ms frames, or one 40 ms frame, leaves him rising at about 180, and
    // 180^2 / 1024 gives roughly 32 px of further rise. The lower limit of 35 allows for the
    // frames already risen.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms frames, jump held for "
                                        << c.releaseAfter);
        const CJumpResult r = RunJump(c.frameMs, c.releaseAfter, input_);
        EXPECT_GE(r.peak, c.minPeak);
        EXPECT_LE(r.peak, c.maxPeak);
        ASSERT_GT(r.frames, 0) << "never landed";
        EXPECT_EQ(r.lastSides, SideBottom);
        EXPECT_FLOAT_EQ(r.y, 320);
        EXPECT_FLOAT_EQ(r.vy, 0);
        EXPECT_FLOAT_EQ(r.ay, 0);
    }
}

} // namespace

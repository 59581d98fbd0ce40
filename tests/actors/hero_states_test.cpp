// The hero's states: walking, crouching, jumping and falling, one state call at a time and
// over whole jumps run by the world frame by frame, at frame times up to the world's limit.
#include "hero_fixture.h"

#include "game/actors/block.h"
#include "game/actors/hero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace hero_test;

struct StateName {
    HeroState state;
    const char* name;
};

const char* NameOf(HeroState s)
{
    static const StateName names[] = {
        {&CHero::WalkState, "walk"},         {&CHero::CrouchState, "crouch"},
        {&CHero::JumpState, "jump"},         {&CHero::FallState, "fall"},
        {&CHero::FallFromWalkState, "fall from walk"},
    };
    for (const StateName& n : names)
        if (n.state == s)
            return n.name;
    return s == HeroState(DoNothingState) ? "nothing" : "?";
}

TEST_F(HeroTest, EachStateLeavesByItsRule)
{
    struct Case {
        const char* name;
        HeroState from;
        float x;       // kOpenX, or kLowX under the low ceiling
        uint32_t held;
        uint8_t latch;
        float vy, ay;
        bool frozen;
        HeroState to;
        uint16_t animation;
        uint8_t latchOut;
        int landings;  // landing effects played
    } const cases[] = {
        {"walking, nothing held", &CHero::WalkState, kOpenX, 0, 0, 0, 0, false,
         &CHero::WalkState, 0, 1, 0},
        {"walking off an edge", &CHero::WalkState, kOpenX, 0, 1, 21, 512, false,
         &CHero::FallFromWalkState, 0, 1, 0},
        {"sinking slowly is not a fall", &CHero::WalkState, kOpenX, 0, 1, 20, 512, false,
         &CHero::WalkState, 0, 1, 0},
        {"crouch held", &CHero::WalkState, kOpenX, kCrouch, 1, 0, 0, false,
         &CHero::CrouchState, 0, 1, 0},
        {"jump pressed", &CHero::WalkState, kOpenX, kJump, 1, 0, 0, false,
         &CHero::JumpState, 2, 0, 0},
        {"jump still held since the last jump", &CHero::WalkState, kOpenX, kJump, 0, 0, 0,
         false, &CHero::WalkState, 0, 0, 0},
        {"crouch and jump: the jump wins", &CHero::WalkState, kOpenX, kCrouch | kJump, 1, 0, 0,
         false, &CHero::JumpState, 2, 0, 0},
        {"frozen: no input, but the edge still counts", &CHero::WalkState, kOpenX,
         kCrouch | kJump, 1, 30, 512, true, &CHero::FallFromWalkState, 0, 1, 0},
        {"crouched, crouch held", &CHero::CrouchState, kOpenX, kCrouch, 1, 0, 0, false,
         &CHero::CrouchState, 1, 1, 0},
        {"crouch released with room", &CHero::CrouchState, kOpenX, 0, 0, 0, 0, false,
         &CHero::WalkState, 0, 1, 0},
        {"crouch released under the ceiling", &CHero::CrouchState, kLowX, 0, 0, 0, 0, false,
         &CHero::CrouchState, 1, 1, 0},
        {"crouched jump keeps the latch", &CHero::CrouchState, kOpenX, kCrouch | kJump, 1, 0, 0,
         false, &CHero::JumpState, 2, 1, 0},
        {"crouched jump fits under the ceiling", &CHero::CrouchState, kLowX, kCrouch | kJump, 1,
         0, 0, false, &CHero::JumpState, 2, 1, 0},
        {"crouch and jump released at once: he stands", &CHero::CrouchState, kOpenX, kJump, 1,
         0, 0, false, &CHero::WalkState, 0, 1, 0},
        {"frozen crouch stays", &CHero::CrouchState, kOpenX, 0, 0, 0, 0, true,
         &CHero::CrouchState, 1, 0, 0},
        {"rising", &CHero::JumpState, kOpenX, kJump, 0, -10, 512, false, &CHero::JumpState, 2,
         0, 0},
        {"the rise is over", &CHero::JumpState, kOpenX, kJump, 0, 0, 512, false,
         &CHero::FallState, 2, 0, 0},
        {"falling", &CHero::FallState, kOpenX, 0, 0, 100, 512, false, &CHero::FallState, 2, 0,
         0},
        {"landed with room", &CHero::FallState, kOpenX, 0, 0, 0, 0, false, &CHero::WalkState,
         0, 0, 1},
        {"landed under the ceiling", &CHero::FallState, kLowX, 0, 0, 0, 0, false,
         &CHero::FallState, 1, 0, 0},
        {"landed after walking off an edge", &CHero::FallFromWalkState, kOpenX, 0, 0, 0, 0,
         false, &CHero::WalkState, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stand(c.x);
        CHero& hero = Hero();
        hero.state = c.from;
        hero.jumpLatch = c.latch;
        hero.body.velocity = CVector2(100, c.vy);
        hero.body.acceleration = CVector2(0, c.ay);
        input->actionMask = c.held;
        engine.requests.clear();

        hero.state(&hero, World().gameTime, c.frozen);
        EXPECT_STREQ(NameOf(hero.state), NameOf(c.to));
        EXPECT_EQ(hero.body.currentAnimation, c.animation);
        EXPECT_EQ(hero.jumpLatch, c.latchOut);
        EXPECT_EQ(engine.Count('e', 9), c.landings);
        EXPECT_EQ(hero.body.position, CVector2(c.x, kFloorY)) << "the tests never move him";
    }
}

TEST_F(HeroTest, WalkingFramesFollowTheDistanceAndRunBackwardsWhenBacking)
{
    CHero& hero = Hero();
    // Facing right: 16 pixels forward advance a frame, wrapping; backing up steps back.
    for (float dx : {15.0f, 1.0f, 16.0f, 16.0f, 16.0f})
        hero.body.position.x += dx, CHero::WalkState(&hero, 0, false);
    EXPECT_EQ(hero.body.currentFrame, 0) << "four frames walked, back at the first";
    hero.body.position.x -= 16.0f;
    CHero::WalkState(&hero, 0, false);
    EXPECT_EQ(hero.body.currentFrame, 3);
    // Facing left, walking left goes forward through the frames.
    hero.body.facing = 1;
    hero.body.position.x -= 16.0f;
    CHero::WalkState(&hero, 0, false);
    EXPECT_EQ(hero.body.currentFrame, 0);
}

TEST_F(HeroTest, StandingUpIsBlockedByABlockAboveButNotByTheOneHeStandsOn)
{
    CRoom* room = World().CurrentRoom();
    auto* block = new CBlock();
    room->blocks.push_back(block);
    block->CreateAnimations(1);
    block->animations[0].SetFrameRect(0, 64, 0, 32, 0, 0);
    // A block whose bottom is 80 pixels above the floor, over the hero.
    block->position = block->previousPosition = CVector2(kOpenX - 32, kFloorY - 112);
    Stand(kOpenX);
    CHero& hero = Hero();
    hero.state = &CHero::CrouchState;
    CHero::CrouchState(&hero, World().gameTime, false);
    EXPECT_STREQ(NameOf(hero.state), "crouch");

    // The hero crouches on the block instead: its top is his floor.
    block->position = block->previousPosition = CVector2(kOpenX - 32, kFloorY);
    CHero::CrouchState(&hero, World().gameTime, false);
    EXPECT_STREQ(NameOf(hero.state), "walk");
    EXPECT_EQ(hero.body.currentAnimation, 0);
}

// Runs frames until the hero walks again after leaving the ground; records how high he rose.
struct CJump {
    float peak = 0;
    int frames = 0;
    bool landed = false;
};

CJump RunJump(const CWorld& world, const std::function<void()>& frame)
{
    CJump r;
    bool airborne = false;
    for (r.frames = 1; r.frames < 200; ++r.frames) {
        frame();
        const CHero& hero = world.hero;
        r.peak = std::max(r.peak, kFloorY - hero.body.position.y);
        airborne = airborne || hero.body.position.y < kFloorY;
        if (airborne && hero.state == &CHero::WalkState) {
            r.landed = true;
            break;
        }
    }
    return r;
}

TEST_F(HeroTest, AJumpRisesAndLandsOnTheFloorEvenAfterLongStalls)
{
    // A jump at -448 px/s under 512 px/s^2 rises about 196 px whatever the frame time; a
    // stall of a fifth of a second counts as 40 ms and must not carry him through the floor.
    float peak40 = 0;
    for (uint32_t frameMs : {16u, 40u, 200u}) {
        SCOPED_TRACE(testing::Message() << frameMs << " ms frames");
        Stand(kOpenX);
        engine.requests.clear();
        input->actionMask = kJump;
        const CJump r = RunJump(World(), [&] { Frame(frameMs); });
        ASSERT_TRUE(r.landed);
        EXPECT_GE(r.peak, 196.0f);
        EXPECT_LE(r.peak, 230.0f);
        EXPECT_FLOAT_EQ(Hero().body.position.y, kFloorY);
        EXPECT_FLOAT_EQ(Hero().body.velocity.y, 0);
        EXPECT_FLOAT_EQ(Hero().body.acceleration.y, 0);
        EXPECT_EQ(Hero().body.currentAnimation, 0);
        EXPECT_EQ(engine.Count('e', 9), 1) << "one landing";
        if (frameMs == 40) {
            peak40 = r.peak;
        } else if (frameMs == 200) {
            EXPECT_FLOAT_EQ(r.peak, peak40) << "clamped frames are 40 ms frames";
        }
    }
}

TEST_F(HeroTest, HoldingJumpJumpsOnceAndAPressFromACrouchStillJumpsFull)
{
    input->actionMask = kJump;
    ASSERT_TRUE(RunJump(World(), [&] { Frame(16); }).landed);
    for (int i = 0; i < 10; ++i)
        Frame(16);
    EXPECT_FLOAT_EQ(Hero().body.position.y, kFloorY) << "still held: no second jump";
    input->actionMask = 0;
    Frame(16);
    input->actionMask = kJump;
    Frame(16);
    EXPECT_FLOAT_EQ(Hero().body.velocity.y, -448.0f) << "pressed again";

    // Crouched, then jump pressed with crouch still held: the jump passes through a fall that
    // lands at once and hands the press to the walking state, which jumps in full.
    Stand(kOpenX);
    input->actionMask = kCrouch;
    Frame(16);
    Frame(16);
    ASSERT_STREQ(NameOf(Hero().state), "crouch");
    input->actionMask = kCrouch | kJump;
    const CJump r = RunJump(World(), [&] { Frame(16); });
    ASSERT_TRUE(r.landed);
    EXPECT_GE(r.peak, 196.0f);
}

TEST_F(HeroTest, CrouchedUnderACeilingHeHopsInsteadOfStanding)
{
    Stand(kLowX);
    input->actionMask = kCrouch;
    Frame(16);
    input->actionMask = kJump; // crouch released, jump held, no room to stand
    float top = kFloorY;
    for (int i = 0; i < 60; ++i) {
        Frame(16);
        top = std::min(top, Hero().body.position.y);
        EXPECT_NE(Hero().body.currentAnimation, 0) << "frame " << i;
    }
    EXPECT_LT(top, kFloorY) << "he hops";
    EXPECT_GE(top, 112.0f + 75.0f) << "his crouched box stays below the ceiling";

    // Out from under the ceiling he stands, with the landing effect.
    engine.requests.clear();
    input->actionMask = kLeft;
    for (int i = 0; i < 120 && Hero().state != &CHero::WalkState; ++i)
        Frame(16);
    EXPECT_STREQ(NameOf(Hero().state), "walk");
    EXPECT_LT(Hero().body.position.x, 160.0f + 15.0f);
    EXPECT_EQ(engine.Count('e', 9), 1);
}

} // namespace

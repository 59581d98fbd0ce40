// Frames cut from a sheet, collision boxes, the distance-stepped animation, platforms, the
// shared empty state and the texture reference a sprite holds.
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

namespace {

// SetFrame's arguments are the index, x origin, offset up from the bottom, rectangle left, top,
// right and bottom, and sheet width and height. In the inner case the rectangle is 32..64 by
// 64..128 on a 256×128 sheet. That gives width 32, height 64, u 32/256 = 0.125 to 64/256 = 0.25, v
// 64/128 = 0.5 to 1, and originY 64 − 4 = 60.
TEST(AnimationTest, SetFrameCutsTheSheetRectangle)
{
    struct Case {
        const char* name;
        // Inputs in the argument order of SetFrame, followed by the expected frame fields and
        // texture coordinates.
        int32_t index, ox, oyOff, left, top, right, bottom, w, h;
        int32_t originX, originY, width, height;
        float u0, v0, u1, v1;
    } const cases[] = {
        {"whole sheet, anchored at the bottom", 0, 5, 0, 0, 0, 64, 32, 64, 32,
         5, 32, 64, 32, 0, 0, 1, 1},
        {"inner frame, anchor raised", 1, 16, 4, 32, 64, 64, 128, 256, 128,
         16, 60, 32, 64, 0.125f, 0.5f, 0.25f, 1},
        {"anchored at the top of a strip frame", 2, 0, 128, 64, 0, 96, 128, 256, 128,
         0, 0, 32, 128, 0.25f, 0, 0.375f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnimation a;
        a.CreateFrames(3, 0);
        a.SetFrame(c.index, c.ox, c.oyOff, c.left, c.top, c.right, c.bottom, c.w, c.h);
        const CFrame& f = a.frames[c.index];
        EXPECT_EQ(f.originX, c.originX);
        EXPECT_EQ(f.originY, c.originY);
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
        EXPECT_FLOAT_EQ(f.u0, c.u0);
        EXPECT_FLOAT_EQ(f.v0, c.v0);
        EXPECT_FLOAT_EQ(f.u1, c.u1);
        EXPECT_FLOAT_EQ(f.v1, c.v1);
        // The sheet size is stored as floats on the animation, not on the frame.
        EXPECT_EQ(a.sheetWidth, static_cast<float>(c.w));
        EXPECT_EQ(a.sheetHeight, static_cast<float>(c.h));
    }
}

TEST(AnimationTest, SetFrameOutsideTheFramesStoresOnlyTheSheetSize)
{
    // Indices at or past the frame count of 2, negative, or beyond 16 bits all leave both frames
    // zeroed while the sheet size is still recorded.
    for (int32_t index : {2, 3, -1, 70000}) {
        SCOPED_TRACE(index);
        CAnimation a;
        a.CreateFrames(2, 0);
        a.SetFrame(index, 1, 2, 3, 4, 5, 6, 128, 64);
        EXPECT_EQ(a.sheetWidth, 128.0f);
        EXPECT_EQ(a.sheetHeight, 64.0f);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(a.frames[k].width, 0);
            EXPECT_EQ(a.frames[k].originY, 0);
            EXPECT_EQ(a.frames[k].u1, 0.0f);
        }
    }
    // Without CreateFrames the frames pointer stays null, yet SetFrame still records the sheet
    // size instead of failing.
    CAnimation none; // no frame array at all
    none.SetFrame(0, 1, 2, 3, 4, 5, 6, 32, 16);
    EXPECT_EQ(none.frames, nullptr);
    EXPECT_EQ(none.sheetHeight, 16.0f);
}

// SetFrameRect takes left, right, top, bottom, extra and flag, in that order. The box belongs to
// the animation, so frames 0 and 2 of animation 1 return the same box.
TEST(SpriteTest, FrameRectIsTheCurrentAnimationsBoxInFieldOrder)
{
    CSprite s;
    s.CreateAnimations(2);
    s.animations[0].CreateFrames(3, 0);
    s.animations[1].CreateFrames(3, 0);
    s.animations[0].SetFrameRect(1, 2, 3, 4, 5, 6);
    s.animations[1].SetFrameRect(10, 20, 30, 40, 7.5f, 1);

    CFrameRect r;
    s.currentAnimation = 1;
    for (uint16_t frame : {0, 2}) {
        s.currentFrame = frame;
        // GetFrameRect fills the rectangle it is given and returns a reference to that same
        // object.
        CFrameRect& back = s.GetFrameRect(r);
        EXPECT_EQ(&back, &r);
        EXPECT_EQ(r.left, 10.0f);
        EXPECT_EQ(r.right, 20.0f); // given second, stored third
        EXPECT_EQ(r.top, 30.0f);
        EXPECT_EQ(r.bottom, 40.0f);
        EXPECT_EQ(r.extra, 7.5f);
        EXPECT_EQ(r.flag, 1);
    }
    s.currentAnimation = 0;
    s.GetFrameRect(r);
    EXPECT_EQ(r.left, 1.0f);
    EXPECT_EQ(r.top, 3.0f);

    // An animation that does not exist gives an empty box instead of reading past the array.
    s.currentAnimation = 2;
    s.GetFrameRect(r);
    EXPECT_EQ(r.left, 0.0f);
    EXPECT_EQ(r.bottom, 0.0f);
    // A sprite that never created animations also returns an empty box.
    CSprite empty;
    empty.GetFrameRect(r);
    EXPECT_EQ(r.right, 0.0f);
}

// An actor with one animation of `frames` frames and the given frame delay, at (100, 200).
void MakeStepper(CActor& a, uint16_t frames, uint16_t delay)
{
    a.CreateAnimations(1);
    a.animations[0].CreateFrames(frames, delay);
    a.position = CVector2(100, 200);
    // The last-step point equals the position, so the distance a case adds counts from the
    // starting place.
    a.lastStepX = 100;
    a.lastStepY = 200;
}

// Frame advances depend only on distance. With delay 8, a move of exactly 8 keeps the frame and
// 8.5 advances it. The diagonal (7, −7) is about 9.9 pixels away yet keeps frame 0, so the
// expected results compare each axis with the delay separately. With delay 0, any move at all
// advances the frame.
TEST(ActorTest, StepAdvancesTheFrameOnlyPastTheDistance)
{
    struct Case {
        const char* name;
        uint16_t delay;
        CVector2 move; // from the last-step position
        uint16_t startFrame, expectedFrame;
    } const cases[] = {
        {"delay 0, the slightest move", 0, {0.25f, 0}, 0, 1},
        {"delay 0, no move", 0, {0, 0}, 0, 0},
        {"exactly the delay", 8, {8, 0}, 0, 0},
        {"just past it", 8, {8.5f, 0}, 0, 1},
        {"past it to the left", 8, {-9, 0}, 0, 1},
        {"past it downwards", 8, {0, 9}, 0, 1},
        {"past it upwards", 8, {0, -9}, 0, 1},
        {"diagonal within it", 8, {7, -7}, 0, 0},
        {"wraps at the frame count", 8, {9, 0}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CActor a;
        MakeStepper(a, 4, c.delay);
        a.currentFrame = c.startFrame;
        a.position += c.move;
        const CVector2 moved = a.position;
        // Stepping at the stored time leaves zero elapsed time, so only the frame logic can act,
        // not the velocity.
        a.Step(a.time);
        EXPECT_EQ(a.currentFrame, c.expectedFrame);
        const bool advanced = c.expectedFrame != c.startFrame;
        // The last-step point moves to the new position only when the frame advanced. Otherwise it
        // stays at (100, 200).
        EXPECT_EQ(a.lastStepX, advanced ? moved.x : 100.0f);
        EXPECT_EQ(a.lastStepY, advanced ? moved.y : 200.0f);
    }
}

// Velocity is applied per second of elapsed time: 250 ms at (100, −50) gives (100, 200) + (25,
// −12.5) = (125, 187.5). The difference of the unsigned times stays small near the top of the
// range.
TEST(ActorTest, StepMovesByVelocityOverTheTimeSinceTheStoredTime)
{
    CActor a;
    MakeStepper(a, 2, 1000);
    a.velocity = CVector2(100, -50);
    a.time = 4000000000u; // near the top of the unsigned range
    a.Step(4000000250u);
    EXPECT_FLOAT_EQ(a.position.x, 125.0f);
    EXPECT_FLOAT_EQ(a.position.y, 187.5f);
    EXPECT_EQ(a.previousPosition, CVector2(100, 200));
    EXPECT_EQ(a.time, 4000000000u); // left for the tile collision to record
    // 500 ms after the unchanged stored time, position is 125 + 100 × 0.5 = 175. It builds on the
    // last position, and previousPosition holds that last position (125).
    a.Step(4000000500u);            // the time base is still the stored time
    EXPECT_FLOAT_EQ(a.position.x, 175.0f);
    EXPECT_EQ(a.previousPosition.x, 125.0f);

    // An actor with time 0 and no animations moves 10 × 1000 / 1000 = 10 pixels.
    CActor bare; // no animations: it still moves
    bare.velocity = CVector2(10, 0);
    bare.Step(1000);
    EXPECT_FLOAT_EQ(bare.position.x, 10.0f);
}

// Leaving with inheritance adds the block's velocity times 800: 0.05 × 800 = 40 and −0.025 × 800 =
// −20. Without a platform, or without inheritance, the velocity stays (1, 2). The platform is
// cleared in every case.
TEST(ActorTest, LeavePlatformDropsItAndMayInheritItsVelocity)
{
    CActor block;
    block.velocity = CVector2(0.05f, -0.025f); // pixels per millisecond
    struct Case {
        bool onPlatform, inherit;
        CVector2 expected;
    } const cases[] = {
        {true, true, {1 + 40, 2 - 20}},
        {true, false, {1, 2}},
        {false, true, {1, 2}},
        {false, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onPlatform << c.inherit);
        CActor a;
        a.velocity = CVector2(1, 2);
        a.platform = c.onPlatform ? &block : nullptr;
        a.LeavePlatform(c.inherit);
        EXPECT_EQ(a.platform, nullptr);
        EXPECT_FLOAT_EQ(a.velocity.x, c.expected.x);
        EXPECT_FLOAT_EQ(a.velocity.y, c.expected.y);
    }
}

// An enemy state distinct from DoNothingState, used to check that a different function compares
// unequal.
int32_t SomeEnemyState(CEnemy*, uint32_t, int32_t) { return 7; }

// DoNothingState converts to every state type listed, compares equal from either side, and returns
// 0 for each argument list shown.
TEST(StateTest, DoNothingStateFitsEveryFieldAndComparesEqual)
{
    HeroState hero = DoNothingState;
    ArmState arm = DoNothingState;
    BlockState block = DoNothingState;
    ButtonState button = DoNothingState;
    DoorState door = DoNothingState;
    RoomItemState item = DoNothingState;
    DeathEffectState effect = DoNothingState;
    EnemyState enemy = DoNothingState;
    SectorUpdate sector = DoNothingState;
    EXPECT_TRUE(hero == DoNothingState);
    EXPECT_TRUE(DoNothingState == arm);
    EXPECT_TRUE(block == DoNothingState);
    EXPECT_TRUE(button == DoNothingState);
    EXPECT_TRUE(door == DoNothingState);
    EXPECT_TRUE(item == DoNothingState);
    EXPECT_TRUE(effect == DoNothingState);
    EXPECT_TRUE(sector == DoNothingState);
    EXPECT_EQ(hero(nullptr, 5, true), 0);
    EXPECT_EQ(door(nullptr, 5, 0, 3), 0);
    EXPECT_EQ(effect(2, 5, 0), 0);
    EXPECT_EQ(DoNothingState(static_cast<CEnemy*>(nullptr), 5u, 0), 0);

    EXPECT_TRUE(enemy == DoNothingState);
    enemy = SomeEnemyState;
    EXPECT_TRUE(enemy != DoNothingState);
    enemy = DoNothingState;
    // The cast gives both sides of EXPECT_EQ the same type.
    EXPECT_EQ(enemy, static_cast<EnemyState>(DoNothingState));
}

class SpriteTextureTest : public test::AppTest {};

TEST_F(SpriteTextureTest, DestroyingASpriteGivesItsTextureBackOnce)
{
    // Writes a 16×16 PNG whose pixels all have one colour value.
    ASSERT_TRUE(test::WritePng("art assests/sheet.png", 16, 16, [](int, int) {
        return 0xFF00FF00u;
    }));
    // This path differs from the written one in letter case and separator, and the load still
    // finds the file. The second load, in yet another case, raises this same record's count to 2.
    CTextureRecord* record = app->graphics->LoadTexture("Art Assests\\sheet.png");
    ASSERT_NE(record, nullptr);
    app->graphics->LoadTexture("art assests\\sheet.png"); // a second holder
    ASSERT_EQ(record->refCount, 2);
    {
        CActor a;
        // The actor takes the texture straight from the record without loading it. Destroying the
        // actor at the end of the block gives back one reference, even though only one of its two
        // animations has frames.
        a.texture = record->texture;
        a.CreateAnimations(2);
        a.animations[1].CreateFrames(4, 0);
    }
    EXPECT_EQ(record->refCount, 1);
    { CSprite withoutTexture; }
    EXPECT_EQ(record->refCount, 1);
}

} // namespace

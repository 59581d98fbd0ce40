// The boxes of the enemies' shots, and the animation steps of the VideoBoss's electron guns:
// which frames each step shows and on which step a gun moves on.
#include "game/actors/bosses/bosses.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "tests/world/wall_room_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using collision_test::WallRoomTest;

// Fixture with nothing of its own: the cases use the room and world that WallRoomTest provides
// through Room() and World().
class ShotAndGunTest : public WallRoomTest {};

TEST_F(ShotAndGunTest, EachShotKindHasItsBox)
{
    // A shooting Byte's shot, fired into the room.
    auto firedByByte = [this](CActor*& shot) {
        auto* byte = new CEnemy();
        byte->SetupByte(2, 100, 640, 300, 640);
        CEnemyBrain& b = byte->brain;
        // The brain's timing and firing fields are set so that one ByteFireProJ1 call at the
        // world's current game time adds a projectile to the room; the ASSERT below checks that
        // exactly one appears.
        b.lastShotTime = 1;
        b.shotInterval = 0;
        b.fireDrawTime = 0;
        b.fireDrawInterval = 0;
        b.fireWindowLow = 0;
        b.fireWindowHigh = 999;
        b.fireCountNeeded = -1;
        Room().enemies.push_back(byte);
        const size_t before = Room().projectiles.size();
        ByteFireProJ1(byte, World().gameTime, 0);
        ASSERT_EQ(Room().projectiles.size(), before + 1);
        // The shot is popped off the room's projectile list so that only the case loop's delete
        // frees it.
        shot = Room().projectiles.back();
        Room().projectiles.pop_back();
    };
    // Turns a setup function of the form void(CActor*) into a maker with the Case::make signature:
    // it allocates a fresh CActor and runs the setup on it. ProJ2 uses its own lambda because its
    // setup takes an extra bool.
    auto made = [](void (*setup)(CActor*)) {
        return [setup](CActor*& shot) {
            shot = new CActor();
            setup(shot);
        };
    };
    // Each case has a trace name, a maker that returns a shot for the loop to delete, and the
    // expected left, top, right, bottom and extra values of the box on animation 0.
    struct Case {
        const char* name;
        std::function<void(CActor*&)> make;
        float left, up, right, down, extra;
    } const cases[] = {
        {"the Byte's ProJ1", firedByByte, 12, 25, 12, -5, 12},
        {"the SoundBoss's ProJ2", [](CActor*& s) { s = new CActor(); SetupProJ2Sprite(s, false); }, 12, 12, 12,
         12, 12},
        {"the VideoBoss's fan shot ProJ3", made(SetupProJ3Sprite), 12, 25, 12, -5, 12},
        {"an electron", made(SetupElectronSprite), 12, 25, 12, -5, 12},
        {"a spark ProJ6", made(SetupProJ6Sprite), 12, 12, 12, 12, 12},
        {"the DiskThrow's disk ProJ4", made(SetupProJ4Sprite), 12, 12, 12, 12, 12},
        {"the colonel's disk", made(SetupColonelDiskSprite), 12, 12, 12, 12, 12},
        {"the colonel's bouncing shot ProJ5", made(SetupProJ5Sprite), 12, 12, 12, 12, 24},
    };
    // Every kind must have at least one animation, and its first box must have flag 1. ProJ5
    // differs from the other square boxes only in extra, which is 24 instead of 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CActor* shot = nullptr;
        c.make(shot);
        ASSERT_NE(shot, nullptr);
        ASSERT_GE(shot->animationCount, 1);
        const CFrameRect& box = shot->animations[0].box;
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, c.up);
        EXPECT_EQ(box.right, c.right);
        EXPECT_EQ(box.bottom, c.down);
        EXPECT_EQ(box.extra, c.extra);
        EXPECT_EQ(box.flag, 1);
        delete shot;
    }
}

// A gun's animation state run every 51 ms: the (animation, frame) after each step, and the
// state it moves on to at the last of them.
TEST_F(ShotAndGunTest, ElectronGunsStepTheirAnimationsToTheLastFrameBeforeMovingOn)
{
    using Shown = std::pair<uint16_t, uint16_t>;
    // Each case gives a starting state, animation, frame and mirror flag, then the (animation,
    // frame) expected after each 51 ms step, and the state expected once the loop leaves the
    // starting state.
    struct Case {
        const char* name;
        EnemyState state;
        uint16_t animation, frame;
        int32_t back; // the brain's mirror flag: the animation runs back
        std::vector<Shown> shown;
        EnemyState next;
    } const cases[] = {
        {"retracting forward out of the housing", ElectronGunRetract, 0, 0, 0,
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12}},
         ElectronGunOpen},
        {"retracting back into the housing", ElectronGunRetract, 0, 12, 1,
         {{0, 11}, {0, 10}, {0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}},
         ElectronGunReset},
        {"opening", ElectronGunOpen, 0, 12, 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}, ElectronGunReady},
        {"deploying to sweep", ElectronGunDeploy, 2, 0, 1, {{2, 1}}, DoNothingState},
        {"deploying as a target", ElectronGunDeploy, 3, 0, 1, {{3, 1}}, DoNothingState},
        {"closing", ElectronGunClose, 2, 1, 1, {{2, 0}, {0, 12}, {0, 12}}, ElectronGunReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy gun;
        gun.SetupElectronGun(0, nullptr);
        gun.kind = EnemyElectronGun;
        gun.brain.SetBehaviour(&gun, 4);
        // The case's animation, frame, mirror flag and state are written after SetupElectronGun
        // and SetBehaviour, so they override anything those calls set in these fields.
        gun.currentAnimation = c.animation;
        gun.currentFrame = c.frame;
        gun.brain.memory.facing = c.back;
        gun.brain.extraSlot = c.state;
        uint32_t now = 10000;
        // The step clock counts from 10000. The half-step call lands 25 ms in, and each full step
        // lands 51 ms after the previous one.
        gun.brain.lastShotTime = now;
        std::vector<Shown> shown;
        // The loop runs until the state changes. The 20-step cap stops a gun that never moves on;
        // the longest expected list has 12 entries.
        for (int step = 0; step < 20 && gun.brain.extraSlot == c.state; ++step) {
            // Between steps it holds its frame and cannot be broken.
            gun.brain.extraSlot(&gun, now + 25, 0);
            EXPECT_EQ(gun.hitPoints, 500);
            now += 51;
            // Hit points are knocked to 499 before each full step. While the gun stays in its
            // state, the step must put them back to 500. After the step that changes state, this
            // check is skipped.
            gun.hitPoints = 499;
            gun.brain.extraSlot(&gun, now, 0);
            shown.emplace_back(gun.currentAnimation, gun.currentFrame);
            if (gun.brain.extraSlot == c.state) {
                EXPECT_EQ(gun.hitPoints, 500);
            }
        }
        // For example, "closing" starts at (2, 1) mirrored, steps back to (2, 0), then shows (0,
        // 12) for two steps before it moves to ElectronGunReady.
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(gun.brain.extraSlot, c.next);
    }
}

} // namespace

// The boxes of the enemies' shots.
#include "game/actors/bosses/bosses.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "tests/world/wall_room_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using collision_test::WallRoomTest;

class ShotAndGunTest : public WallRoomTest {};

TEST_F(ShotAndGunTest, EachShotKindHasItsBox)
{
    // A shooting Byte's shot, fired into the room.
    auto firedByByte = [this](CActor*& shot) {
        auto* byte = new CEnemy();
        byte->SetupByte(2, 100, 640, 300, 640);
        CEnemyBrain& b = byte->brain;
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
        shot = Room().projectiles.back();
        Room().projectiles.pop_back();
    };
    auto made = [](void (*setup)(CActor*)) {
        return [setup](CActor*& shot) {
            shot = new CActor();
            setup(shot);
        };
    };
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

} // namespace

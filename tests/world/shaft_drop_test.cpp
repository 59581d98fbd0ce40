// Sector 4 room 3 as a player takes it: in through its upper east door from room 0, west along
// the floor and off its west end down the shaft, walking off or jumping off at any moment of
// the last stretch, holding west or letting go; he lands at the bottom with his health whole.
#include "game/actors/hero.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kLedgeEnd = 192.0f; // the west end of the floor the hero comes in on
constexpr float kBottom = 1312.0f;  // the top of the room's bottom floor

// How he leaves the ledge: a jump pressed at x `jumpAt` (none when 0) and held `jumpFrames`
// frames; west let go `releaseAfter` frames after he leaves the floor (-1: held throughout).
struct Drop {
    float jumpAt;
    int jumpFrames;
    int releaseAfter;
};

std::string Describe(const Drop& d)
{
    std::ostringstream out;
    if (d.jumpAt > 0)
        out << "jump at x " << d.jumpAt << " held " << d.jumpFrames << " frames";
    else
        out << "walked off";
    if (d.releaseAfter < 0)
        out << ", west held";
    else
        out << ", west let go " << d.releaseAfter << " frames off the floor";
    return out.str();
}

class ShaftDropTest : public test::SampleWorldTest {
protected:
    // Into room 3 through its door 0, as the hero walking west out of room 0 comes in.
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        // Out of the front end into the adventure.
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    }

    void ArriveFromRoomZero()
    {
        ASSERT_TRUE(World().ChangeRoom(0, 4, 0, false));
        ASSERT_TRUE(WalkThroughDoor(0));
        ASSERT_EQ(World().currentSector, 4);
        ASSERT_EQ(World().currentRoom, 3);
        World().hero.ResetHealth();
    }

    // Plays the drop; empty when he reached the bottom unhurt, else what went wrong.
    std::string Play(const Drop& d)
    {
        CHero& hero = World().hero;
        CActor& body = hero.body;
        const uint16_t health = hero.GetHealth();
        PointAt(body.position.x - 400.0f, body.position.y - 48.0f);
        plat::testing::KeyDown(DIK_A);
        bool westHeld = true, jumpHeld = false, jumped = false;
        int offFloor = -1, jumpFrames = 0, still = 0;
        uint16_t lowestHealth = health;
        std::ostringstream hurtAt;
        for (int frame = 0; frame < 900; ++frame) {
            if (d.jumpAt > 0 && !jumped && body.position.x <= d.jumpAt) {
                plat::testing::KeyDown(DIK_SPACE);
                jumped = jumpHeld = true;
            }
            if (jumpHeld && ++jumpFrames > d.jumpFrames) {
                plat::testing::KeyUp(DIK_SPACE);
                jumpHeld = false;
            }
            if (offFloor < 0 && body.position.x < kLedgeEnd && !body.platform &&
                body.position.y > 640.0f)
                offFloor = frame;
            if (westHeld && offFloor >= 0 && d.releaseAfter >= 0 && frame - offFloor >= d.releaseAfter) {
                plat::testing::KeyUp(DIK_A);
                westHeld = false;
            }
            Frame();
            if (hero.GetHealth() < lowestHealth) {
                lowestHealth = hero.GetHealth();
                hurtAt << " hurt at (" << body.position.x << ", " << body.position.y << ")";
            }
            still = body.position.y == kBottom && body.position.y == body.previousPosition.y ? still + 1 : 0;
            if (still > 10 || World().AnyPageShown())
                break;
        }
        if (westHeld)
            plat::testing::KeyUp(DIK_A);
        if (jumpHeld)
            plat::testing::KeyUp(DIK_SPACE);
        std::ostringstream out;
        if (World().currentRoom != 3 || still <= 10)
            out << "not at the bottom: room " << World().currentRoom << " at (" << body.position.x
                << ", " << body.position.y << ") ";
        if (lowestHealth < health)
            out << "health " << health << " down to " << lowestHealth << hurtAt.str();
        return out.str();
    }
};

TEST_F(ShaftDropTest, WalkingOrJumpingOffTheLedgeLandsUnhurt)
{
    std::vector<Drop> drops;
    for (int release : {-1, 0, 10, 30})
        drops.push_back({0, 0, release});
    // Jumps from a stride before the end to the very end, short hops and full jumps.
    for (float x : {200.0f, 260.0f, 330.0f})
        for (int held : {4, 30})
            for (int release : {-1, 8})
                drops.push_back({x, held, release});
    for (const Drop& d : drops) {
        SCOPED_TRACE(Describe(d));
        ASSERT_NO_FATAL_FAILURE(ArriveFromRoomZero());
        for (int i = 0; i < 5; ++i)
            Frame();
        // The last stretch of the floor, up to the shaft, is where he chooses how to go down.
        CActor& body = World().hero.body;
        body.position = body.previousPosition = CVector2(480.0f, 640.0f);
        Frame();
        EXPECT_EQ(Play(d), "");
    }
}

} // namespace

// Actors against doors: wall doors and hatches, open or closed, for the hero (who passes
// open doors) and for enemies (for whom every door is a wall).
#include "collision_fixture.h"

#include "game/actors/door.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/room.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using collision_test::MakeActor;

// Door 0 stands far away; door 1 is the one under test: a wall door at (200, 100), whose
// strip is x 216..217, y 100..228, or a hatch at (100, 300), whose strip is x 100..228,
// y 309..316.
class DoorTest : public ::testing::Test {
protected:
    // Both doors start linked, of kind 0 and open. Door 0 is then moved to (2000, 2000), out of
    // reach, so each case meets only door 1.
    void SetUp() override
    {
        room.doors = new CDoor[2];
        room.doorCount = 2;
        for (int k = 0; k < 2; ++k) {
            room.doors[k].linked = true;
            room.doors[k].kind = 0;
            Open(room.doors[k], true);
        }
        room.doors[0].position = CVector2(2000, 2000);
        MakeActor(actor, 8, 32, 8, 0, 0, 0);
        actor.acceleration.y = Gravity;
    }

    // Both the opening flag and the state are set together. The open-state test below shows that
    // the state alone does not make a door open.
    static void Open(CDoor& door, bool open)
    {
        door.opening = open ? 1 : 0;
        door.state = open ? &CDoor::OpenState : &CDoor::ClosedState;
    }

    // Door 1 is reused in place, and its reference is returned so that Open can be applied to it
    // directly.
    CDoor& Door(uint16_t kind, float x, float y)
    {
        CDoor& door = room.doors[1];
        door.kind = kind;
        door.position = CVector2(x, y);
        return door;
    }

    void Move(CVector2 from, CVector2 to, CVector2 velocity)
    {
        actor.previousPosition = from;
        actor.position = to;
        actor.velocity = velocity;
    }

    CRoom room;
    CActor actor;
};

// result is what CollideWithDoors returns. In this table that is 1 where the hero passes an open
// door, 0 where an enemy is stopped, and -1 otherwise.
struct WallCase {
    const char* name;
    uint16_t kind;
    bool open;      // open flag set and in the open state
    bool solid;     // tested as an enemy
    float fromX, toX;
    int32_t result;
    float xAfter;
    float vxAfter;
};

// The actor's box is x-8..x+8. Walking right from 206 to 212 puts its right edge at 220, past the
// strip at 216, so a closed door sets it back to 208. Walking left to 222 puts the left edge at
// 214, past 217, so it is set back to 225. Passing an open door turns the x velocity of 150 into 1
// or -1.
const WallCase kWallCases[] = {
    {"the hero walks right into an open door", 0, true, false, 206, 212, 1, 212, 1},
    {"the hero walks left into an open door", 4, true, false, 230, 222, 1, 222, -1},
    {"closed: stopped with his right edge on the strip", 1, false, false, 206, 212, -1, 208, 0},
    {"closed: stopped with his left edge on the strip", 5, false, false, 230, 222, -1, 225, 0},
    {"an enemy at an open door", 0, true, true, 206, 212, 0, 208, 0},
    {"an enemy at a closed door", 1, false, true, 230, 222, 0, 225, 0},
    {"edge on the strip: no contact", 1, false, false, 208, 208, -1, 208, 150},
    {"past the strip by 1 pixel: no contact", 1, false, false, 225, 225, -1, 225, 150},
};

TEST_F(DoorTest, WallDoorsPassOrStopAtTheirStrip)
{
    for (const WallCase& c : kWallCases) {
        SCOPED_TRACE(c.name);
        Open(Door(c.kind, 200, 100), c.open);
        Move(CVector2(c.fromX, 200), CVector2(c.toX, 200), CVector2(150, 0));
        // c.solid is passed as the third argument. In this table it makes an open door stop the
        // actor just like a closed one.
        EXPECT_EQ(CollideWithDoors(&room, &actor, c.solid), c.result);
        EXPECT_FLOAT_EQ(actor.position.x, c.xAfter);
        EXPECT_FLOAT_EQ(actor.velocity.x, c.vxAfter);
    }
}

// The door is left in the open state from SetUp, but its opening flag is 0. It stops the hero at
// 208 as a closed door would.
TEST_F(DoorTest, AnOpenStateWithoutTheOpenFlagIsClosed)
{
    CDoor& door = Door(0, 200, 100);
    door.opening = 0;
    Move(CVector2(206, 200), CVector2(212, 200), CVector2(150, 0));
    EXPECT_EQ(CollideWithDoors(&room, &actor, false), -1);
    EXPECT_FLOAT_EQ(actor.position.x, 208);
}

// An unlinked closed door does not stop even an enemy: the position stays at 212 and the result is
// -1.
TEST_F(DoorTest, DoorsWithoutALinkAreNotThere)
{
    Open(Door(1, 200, 100), false);
    room.doors[1].linked = false;
    Move(CVector2(206, 200), CVector2(212, 200), CVector2(150, 0));
    EXPECT_EQ(CollideWithDoors(&room, &actor, true), -1);
    EXPECT_FLOAT_EQ(actor.position.x, 212);
}

struct HatchCase {
    const char* name;
    bool open;
    float fromY, toY, vy;
    int32_t result;
    float yAfter;
    float vyAfter;
    float ayAfter;
};

// The actor at x 150 covers 142..158, inside the hatch's x 100..228. Landing from 305 to 311 sets
// it back to 309, on the strip's top. Rising from 352 to 346 puts its top at 314, inside the
// strip, so it is set to 348 with its top on 316. Standing at 309 gives acceleration 0 on a closed
// hatch and Gravity on an open one.
const HatchCase kHatchCases[] = {
    {"falls into an open hatch", true, 305, 311, 100, 1, 311, 100, Gravity},
    {"lands on a closed hatch", false, 305, 311, 100, -1, 309, 0, 0},
    {"jumps into a closed hatch from below", false, 352, 346, -100, -1, 348, 0, 0},
    {"stands on a closed hatch: gravity cancelled", false, 309, 309, 0, -1, 309, 0, 0},
    {"stands on an open hatch: drops through", true, 309, 309, 0, -1, 309, 0, Gravity},
    {"inside a closed hatch without speed: left alone", false, 312, 312, 0, -1, 312, 0,
     Gravity},
};

TEST_F(DoorTest, HatchesPassOrHoldTheActor)
{
    for (const HatchCase& c : kHatchCases) {
        SCOPED_TRACE(c.name);
        Open(Door(3, 100, 300), c.open);
        // Earlier cases zero the acceleration, so gravity is restored before each one.
        actor.acceleration.y = Gravity;
        Move(CVector2(150, c.fromY), CVector2(150, c.toY), CVector2(0, c.vy));
        EXPECT_EQ(CollideWithDoors(&room, &actor, false), c.result);
        EXPECT_FLOAT_EQ(actor.position.y, c.yAfter);
        EXPECT_FLOAT_EQ(actor.velocity.y, c.vyAfter);
        EXPECT_FLOAT_EQ(actor.acceleration.y, c.ayAfter);
    }
}

TEST_F(DoorTest, StandingOnAnOpenHatchEndsTheScan)
{
    // A closed wall door after the hatch would stop the actor if the scan went on.
    delete[] room.doors;
    // The door array from SetUp is replaced. Door 0 becomes the open hatch and door 1 a closed
    // wall door. At (140, 200), door 1's strip at x 156..157 lies inside the actor's 142..158.
    room.doors = new CDoor[2];
    for (CDoor& d : std::span(room.doors, 2))
        d.linked = true;
    room.doors[0].kind = 2;
    room.doors[0].position = CVector2(100, 300);
    Open(room.doors[0], true);
    room.doors[1].kind = 1;
    room.doors[1].position = CVector2(140, 200);
    Open(room.doors[1], false);
    // The actor stands on the hatch's top at 309 with x velocity 30. If the wall door were
    // reached, it would zero that velocity.
    Move(CVector2(150, 309), CVector2(150, 309), CVector2(30, 0));
    EXPECT_EQ(CollideWithDoors(&room, &actor, false), -1);
    EXPECT_FLOAT_EQ(actor.velocity.x, 30);
    EXPECT_FLOAT_EQ(actor.acceleration.y, Gravity);
}

} // namespace

// The NoteBat of the generated world's sound sector (room 11), frame by frame as the main loop
// runs (input, world update, drawing): set up from its room record just outside its range, it
// flies its whole sloped line back and forth, braking and turning at each end, and dives and
// climbs back onto the line.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class NoteBatWorldTest : public test::SampleWorldTest {
protected:
    void Enter(uint16_t sector, uint16_t room)
    {
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        ASSERT_TRUE(World().ChangeRoom(0, sector, room, false));
        ASSERT_EQ(World().currentRoom, room);
    }

    // A frame in which the hero cannot be hurt: the room's other enemies roam.
    void SafeFrame()
    {
        World().hero.healthRow.time = World().gameTime;
        Frame();
    }

    CEnemy* Bat()
    {
        for (CEnemy* e : Room().enemies)
            if (e->kind == EnemyNoteBat)
                return e;
        return nullptr;
    }

    // The height of its line at its x, the end heights beyond the ends.
    static float LineY(const CEnemy& e)
    {
        const CEnemyBrain& b = e.brain;
        const float x0 = static_cast<float>(b.patrolMinX), x1 = static_cast<float>(b.patrolMaxX);
        const float y0 = static_cast<float>(b.patrolLeftY), y1 = static_cast<float>(b.patrolRightY);
        const float x = std::clamp(e.position.x, x0, x1);
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
};

TEST_F(NoteBatWorldTest, FliesItsWholeLineBrakesAndTurnsAtTheEndsAndDivesBackOntoIt)
{
    Enter(2, 11);
    CEnemy* bat = Bat();
    ASSERT_NE(bat, nullptr);
    const float minX = static_cast<float>(bat->brain.patrolMinX);
    const float maxX = static_cast<float>(bat->brain.patrolMaxX);
    ASSERT_LT(bat->position.x, minX) << "the record puts it outside its range";
    ASSERT_NE(bat->brain.patrolLeftY, bat->brain.patrolRightY) << "a sloped line";

    float lowestX = bat->position.x, highestX = bat->position.x;
    int turnsAtLeft = 0, turnsAtRight = 0, brakingFrames = 0, idleBraking = 0, dives = 0, landings = 0;
    float deepest = 0.0f, furthestOff = 0.0f;
    bool frameStepsDown = false, shotDive = false;
    for (int i = 0; i < 4000 && (dives < 2 || turnsAtLeft < 2 || turnsAtRight < 2); ++i) {
        const EnemyState wasMoving = bat->movementState;
        const uint16_t wasFrame = bat->currentFrame;
        const float lastVx = bat->velocity.x, ax = bat->acceleration.x;
        SafeFrame();
        ASSERT_EQ(Bat(), bat);
        const float x = bat->position.x, vx = bat->velocity.x;
        lowestX = std::min(lowestX, x);
        highestX = std::max(highestX, x);
        if (ax != 0.0f) {
            ++brakingFrames;
            // Braking slows it, or turns it, towards the end it now heads for.
            if (vx * ax <= lastVx * ax)
                ++idleBraking;
        }
        if (bat->movementState == CEnemy::HopState && lastVx * vx < 0) {
            SCOPED_TRACE("a turn at x " + std::to_string(x));
            const bool atLeft = x < minX + 48, atRight = x > maxX - 48;
            EXPECT_TRUE(atLeft || atRight) << "it turns only at the ends";
            turnsAtLeft += atLeft && vx > 0;
            turnsAtRight += atRight && vx < 0;
        }
        if (bat->movementState == CEnemy::FrameBySpeedState) {
            if (wasMoving == CEnemy::HopState) {
                ++dives;
                EXPECT_EQ(bat->brain.thinkSlot, NoteBatClimb);
                EXPECT_GT(bat->velocity.y, 0.0f);
            }
            deepest = std::max(deepest, bat->position.y - LineY(*bat));
            if (bat->velocity.y > 0 && bat->currentFrame + 1 == wasFrame)
                frameStepsDown = true;
            if (!shotDive && bat->position.y - LineY(*bat) > 100) {
                Screenshot("notebat_dive.png");
                shotDive = true;
            }
        } else if (wasMoving == CEnemy::FrameBySpeedState) {
            ++landings;
            EXPECT_LE(bat->position.y, LineY(*bat) + 12) << "back on the line";
            EXPECT_TRUE(bat->brain.thinkSlot == NoteBatThink || bat->brain.thinkSlot == NoteBatPatrolLeft);
        } else if (i > 60) {
            furthestOff = std::max(furthestOff, std::abs(bat->position.y - LineY(*bat)));
        }
        if (i == 200)
            Screenshot("notebat_patrol.png");
    }
    EXPECT_LE(lowestX, minX) << "it reaches the left end";
    EXPECT_GE(highestX, maxX) << "and the right end";
    EXPECT_GE(turnsAtLeft, 2);
    EXPECT_GE(turnsAtRight, 2);
    EXPECT_GT(brakingFrames, 0);
    EXPECT_EQ(idleBraking, 0) << "frames of braking that changed nothing";
    EXPECT_LT(furthestOff, 48.0f) << "it keeps to its line between dives";
    EXPECT_GE(dives, 2);
    EXPECT_GE(landings, 1);
    EXPECT_GT(deepest, 100.0f) << "a dive goes well below the line";
    EXPECT_TRUE(frameStepsDown) << "its wings fold as it falls";
}

} // namespace

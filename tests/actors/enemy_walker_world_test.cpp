// A walker in the generated world, driven frame by frame as the main loop drives the game
// and only by input: it walks into the hero, who loses a health point, and his thrown hand
// beats it; it bursts and is gone.
#include "game/actors/arm.h"
#include "game/actors/death_effect.h"
#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class EnemyWalkerWorldTest : public test::SampleWorldTest {
protected:
    CEnemy* FindByte()
    {
        for (CEnemy* e : Room().enemies)
            if (e->kind == EnemyByte)
                return e;
        return nullptr;
    }
};

TEST_F(EnemyWalkerWorldTest, AWalkerHurtsTheHeroAndHisHandBeatsIt)
{
    // Out of the front end into a new game, then into the room of the first walkers.
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    ASSERT_TRUE(World().ChangeRoom(-1, 1, 1, false));
    CEnemy* byte = FindByte();
    ASSERT_NE(byte, nullptr);
    CHero& hero = World().hero;
    const uint16_t health = hero.GetHealth();

    // It walks its range, which the hero stands in, until it runs into him.
    int frames = 0;
    for (; frames < 3000 && hero.GetHealth() == health; ++frames)
        Frame();
    ASSERT_LT(frames, 3000) << "the walker reached the hero";
    EXPECT_EQ(hero.GetHealth(), health - 1);
    EXPECT_EQ(hero.healthRow.currentFrame, health - 1) << "the health row shows it";
    Screenshot("walker_touches_hero.png");

    // The hand thrown at it until it is beaten.
    for (int throws = 0; throws < 12 && byte->hitPoints >= 0; ++throws)
        ThrowHandAt(byte->position.x, byte->position.y - 40.0f);
    ASSERT_LT(byte->hitPoints, 0) << "the hand beat it";
    ASSERT_FALSE(World().deathEffects.empty());
    const CDeathEffect* effect = World().deathEffects.back();

    bool shot = false;
    for (frames = 0; frames < 200 && FindByte(); ++frames) {
        Frame();
        if (!shot && effect->sprite.currentFrame >= 4) {
            Screenshot("walker_bursts.png");
            shot = true;
        }
    }
    EXPECT_EQ(FindByte(), nullptr) << "it left the room";
    for (frames = 0; frames < 200 && !World().deathEffects.empty(); ++frames)
        Frame();
    EXPECT_TRUE(World().deathEffects.empty()) << "the burst faded out";
    Screenshot("walker_gone.png");
}

} // namespace

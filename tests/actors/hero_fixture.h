// The hero in a running world: an adventure sector of two rooms whose current room has a
// floor with a low ceiling over its right half, a sound engine that records what it is asked
// to play, and the clock and input driven by the test.
#pragma once

#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/world/collision.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"
#include "tests/world/collision_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hero_test {

// Held input actions.
enum : uint32_t {
    kRight = 1u << 0,
    kLeft = 1u << 1,
    kCrouch = 1u << 3,
    kJump = 1u << 4,
};

// Every request, in order; "effect 9" is {'e', 9}.
class CRecordingEngine : public CSoundEngine {
public:
    struct Request {
        char kind; // 'e' effect, 'm' music, 'a' ambient
        int32_t number;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests;

    void PlaySfx(int32_t sfx) override { requests.push_back({'e', sfx}); }
    void PlayMusic(int32_t track) override { requests.push_back({'m', track}); }
    void PlayAmbient(int32_t ambient) override { requests.push_back({'a', ambient}); }
    void Shutdown() override {}

    int Count(char kind, int32_t number) const
    {
        return static_cast<int>(std::count(requests.begin(), requests.end(), Request{kind, number}));
    }
};

// 16-pixel cells. The floor's top is at y 192 across the room; over columns 10-19 a ceiling
// ends at y 112, 80 pixels above the floor: room to crouch (75), none to stand (96).
constexpr float kFloorY = 192.0f;
constexpr float kOpenX = 64.0f;
constexpr float kLowX = 240.0f;

class HeroTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        savedSize_ = TileSize;
        savedSizeF_ = TileSizeF;
        TileSize = 16;
        TileSizeF = 16.0f;
        ticks_ = 500000;
        plat::testing::SetTicks(ticks_);
        World().Update(); // the clock starts here

        WriteFile("GameData/Sector1/Sector1.txt", "2\n");
        ASSERT_TRUE(World().sectors[1].Load(1, 0));
        World().currentSector = 1;
        World().currentRoom = 0;
        DrawRoom();

        sound_ = CSoundSystem::Instance();
        ASSERT_NE(sound_, nullptr);
        savedEngine_ = sound_->engine;
        savedSelector_ = sound_->engineSelector;
        sound_->engine = &engine;
        // The recorder stands in as the active engine, so a profile load's engine choice
        // keeps it.
        sound_->engineSelector = SoundEngineDirectMusic;
        input = CInput::Instance();
        ASSERT_NE(input, nullptr);
        input->actionMask = 0;
        Stand(kOpenX);
    }
    void TearDown() override
    {
        sound_->engine = savedEngine_;
        sound_->engineSelector = savedSelector_;
        TileSize = savedSize_;
        TileSizeF = savedSizeF_;
        AppTest::TearDown();
    }

    // The current room's collision layer, drawn anew.
    void DrawRoom()
    {
        collision_test::DrawLayer(World().CurrentRoom()->layers[CollisionLayer],
                                  {"....................", "....................",
                                   "....................", "....................",
                                   "....................", "....................",
                                   "..........##########", "....................",
                                   "....................", "....................",
                                   "....................", "....................",
                                   "####################", "####################"});
    }

    // The hero at rest on the floor at x, walking, facing right, his clock at game time.
    void Stand(float x)
    {
        CHero& hero = Hero();
        hero.state = &CHero::WalkState;
        hero.previousState = &CHero::WalkState;
        hero.body.position = hero.body.previousPosition = CVector2(x, kFloorY);
        hero.body.lastStepX = x;
        hero.body.velocity = CVector2(0, 0);
        hero.body.acceleration = CVector2(0, 0);
        hero.body.currentAnimation = 0;
        hero.body.currentFrame = 0;
        hero.body.facing = 0;
        hero.body.time = World().gameTime;
        hero.jumpLatch = 1;
    }

    // One world frame `dt` ms after the previous one (the world takes at most 40 ms of it).
    void Frame(uint32_t dt)
    {
        ticks_ += dt;
        plat::testing::SetTicks(ticks_);
        World().Update();
    }

    CWorld& World() { return *app->world; }
    CHero& Hero() { return World().hero; }

    CRecordingEngine engine;
    CInput* input = nullptr;

private:
    CSoundSystem* sound_ = nullptr;
    CSoundEngine* savedEngine_ = nullptr;
    int32_t savedSelector_ = SoundEngineNone;
    uint32_t ticks_ = 0;
    int savedSize_ = 32;
    float savedSizeF_ = 32.0f;
};

} // namespace hero_test

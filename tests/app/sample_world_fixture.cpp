// Fixture of the world-level tests on the generated sample world.
#include "tests/app/sample_world_fixture.h"

#include "game/actors/arm.h"
#include "game/actors/door.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/world_folder.h"

#include <cmath>
#include <cstdlib>

namespace test {

// Writes the sample world into the fresh folder, then switches the platform to the scripted clock
// before GetApp builds the application, then resets the profile. Any failed step stops the test.
void SampleWorldTest::SetUp()
{
    GameFolderTest::SetUp();
    ASSERT_TRUE(makeworld::WriteSampleWorld(makeworld::WorldFolder(root.string())));
    plat::testing::UseVirtualClock(16);
    app = GetApp();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->world, nullptr);
    CProfile::Instance()->Reset(false);
}

void SampleWorldTest::TearDown()
{
    DestroyApp();
    GameFolderTest::TearDown();
}

// The same order as the main loop: input is polled before the world reads it, and the frame is
// drawn after the update.
void SampleWorldTest::Frame()
{
    app->input->Poll();
    app->world->Update();
    app->graphics->RenderFrame();
}

// The cursor is the room point shifted by the truncated camera position less half a unit. For
// example, cameraX 100.3 gives trunc(99.8) = 99, so room x 10 becomes cursor x 109.
void SampleWorldTest::PointAt(float x, float y)
{
    const float cameraX = std::trunc(app->graphics->cameraX - 0.5f);
    const float cameraY = std::trunc(app->graphics->cameraY - 0.5f);
    app->input->cursorX = static_cast<int16_t>(x + cameraX);
    app->input->cursorY = static_cast<int16_t>(y + cameraY);
}

// The button is pressed for exactly one frame. The loop then runs at least four frames, so the
// hand has left IdleState before its return is tested, and stops at 200; reaching 200 returns
// false.
bool SampleWorldTest::ThrowHandAt(float x, float y, const std::function<void()>& eachFrame)
{
    PointAt(x, y);
    plat::testing::MouseButton(0, true);
    Frame();
    plat::testing::MouseButton(0, false);
    const CArm& hand = app->world->hero.arm;
    int frames = 0;
    for (; frames < 200 && (frames < 4 || hand.state != &CArm::IdleState); ++frames) {
        Frame();
        if (eachFrame)
            eachFrame();
    }
    return frames < 200;
}

// An index past doorCount returns false before anything is changed.
bool SampleWorldTest::WalkThroughDoor(uint16_t door)
{
    constexpr int32_t kThroughTheLink = -2;
    if (door >= Room().doorCount)
        return false;
    // A door left of x 256 sends the hero at -240, leftwards; any other door sends him at +240.
    const float west = Room().doors[door].position.x < 256.0f ? -240.0f : 240.0f;
    World().hero.body.velocity = CVector2(west, 0.0f);
    return World().ChangeRoom(door, kThroughTheLink, kThroughTheLink, true);
}

// Only the copy in the test folder, which TearDown deletes, is checked; the copy in
// VANTRO_SCREENSHOT_DIR is written without a check.
void SampleWorldTest::Screenshot(const std::string& name)
{
    EXPECT_TRUE(d3d9test::SaveBackBufferPng(app->graphics->device, (root / name).string()));
    if (const char* dir = std::getenv("VANTRO_SCREENSHOT_DIR"))
        d3d9test::SaveBackBufferPng(app->graphics->device, std::string(dir) + "/" + name);
}

CWorld& SampleWorldTest::World() { return *app->world; }

CRoom& SampleWorldTest::Room() { return *World().CurrentRoom(); }

} // namespace test

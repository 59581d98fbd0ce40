// Fixture of the world-level tests: the generated sample world as the game folder, the
// application built in it, and frames run as the main loop runs them.
#pragma once

#include "tests/app/game_folder.h"

#include <cstdint>
#include <functional>
#include <string>

class CRoom;
class CWorld;

namespace test {

class SampleWorldTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One pass of the main loop without its message handling: input, world update, drawing.
    void Frame();
    // The cursor on the room point (the hero faces it, his resting hand points at it).
    void PointAt(float x, float y);
    // The cursor on the room point and a left click, which throws the hand there; frames run
    // until the hand is home again (at most 200), `eachFrame` after every one of them. False
    // when it did not come home.
    bool ThrowHandAt(float x, float y, const std::function<void()>& eachFrame = {});
    // The hero through the current room's door to where its link leads, walking the way the
    // door faces (west for a door in the west wall). False when the door or the change fails.
    bool WalkThroughDoor(uint16_t door);
    // Keeps the frame in the test folder, and in VANTRO_SCREENSHOT_DIR when that is set.
    void Screenshot(const std::string& name);

    CWorld& World();
    CRoom& Room();

    CControlLoop* app = nullptr;
};

} // namespace test

// Switches in the generated world, driven frame by frame as the main loop drives the game:
// the hero throws his hand at the gallery's floor switches, first out of order, then in
// order; the exit door opens and stays open while he walks out through it.
#include "game/actors/arm.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"
#include "tests/app/sample_world_fixture.h"
#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/world_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kGallerySector = 2;
constexpr uint16_t kGallery = 10;
constexpr uint16_t kExitGroup = 20;
constexpr int kKeyD = 0x20; // walks right

class SwitchWorldTest : public test::SampleWorldTest {
protected:
    // The exit group's switches in list order.
    std::vector<CButton*> ExitSwitches()
    {
        std::vector<CButton*> out;
        for (CButton* b : Room().switches)
            if (b->group == kExitGroup)
                out.push_back(b);
        return out;
    }

    // The hero put beside the switch, facing it, then the hand thrown at it with the left
    // mouse button; runs until the hand is home again.
    void ThrowAt(const CButton& button)
    {
        CActor& body = World().hero.body;
        body.position = body.previousPosition = button.position - CVector2(48.0f, 0.0f);
        body.lastStepX = body.position.x;
        body.velocity = CVector2(0.0f, 0.0f);
        for (int i = 0; i < 5; ++i)
            Frame();
        const CVector2 target = button.position - CVector2(0.0f, 16.0f);
        ASSERT_TRUE(ThrowHandAt(target.x, target.y)) << "the hand came home";
    }
};

TEST_F(SwitchWorldTest, HandPressesTheGallerySwitchesOutOfOrderThenInOrder)
{
    // Out of the front end into a new game, then on to the gallery.
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    ASSERT_TRUE(World().ChangeRoom(-1, kGallerySector, kGallery, false));
    ASSERT_EQ(World().currentSector, kGallerySector);
    ASSERT_EQ(World().currentRoom, kGallery);
    std::vector<CButton*> group = ExitSwitches();
    ASSERT_EQ(group.size(), 3u);
    CDoor& exit = Room().doors[1];
    ASSERT_EQ(exit.group, kExitGroup);
    ASSERT_EQ(exit.state, &CDoor::ClosedState);

    ThrowAt(*group[1]);
    for (const CButton* b : group) {
        EXPECT_EQ(b->pressed, 0);
        EXPECT_EQ(b->currentAnimation, CButton::WrongOrderAnimation);
    }
    Screenshot("switch_wrong_order.png");
    for (int i = 0; i < 140; ++i)
        Frame(); // the wrong-order picture goes
    for (const CButton* b : group)
        EXPECT_EQ(b->currentAnimation, CButton::UpAnimation);

    for (CButton* b : group) {
        ThrowAt(*b);
        EXPECT_EQ(b->pressed, 1) << "order " << b->order;
    }
    Frame();
    EXPECT_EQ(exit.state, &CDoor::OpenState);
    for (const CButton* b : group)
        EXPECT_EQ(b->currentAnimation, CButton::PressedAnimation);
    Screenshot("switch_group_pressed.png");

    // A second and more later, when a touch of the hand would pop them up again, he faces
    // the exit and walks up to it over the pressed switches: the exit stays open, his hand at
    // rest comes within its reach, and it lets him through into room 11.
    PointAt(exit.position.x + 16.0f, exit.position.y + 64.0f);
    for (int frame = 0; frame < 200 && World().currentRoom == kGallery; ++frame) {
        if (frame == 70)
            plat::testing::KeyDown(kKeyD);
        bool allPressed = true;
        for (const CButton* b : group)
            allPressed = allPressed && b->pressed;
        ASSERT_TRUE(allPressed) << "frame " << frame;
        ASSERT_EQ(exit.state, &CDoor::OpenState) << "frame " << frame;
        Frame();
    }
    plat::testing::KeyUp(kKeyD);
    EXPECT_EQ(World().currentRoom, 11);
}

} // namespace

// CButton as a switch: which hand presses it and how often, the pressing order of a group,
// equal orders, releasing a group, the wrong-order picture, a switch riding its block, and a
// complete group opening its door.
#include "game/actors/arm.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"

#include <algorithm>
#include <vector>

namespace {

// Sound effect ids played by any RecordingEngine. Tests clear the list before each count they
// check.
std::vector<int32_t> g_effects;

// A sound engine that records each effect and ignores music and ambient sound. Shutdown deletes
// the engine itself.
class RecordingEngine : public CSoundEngine {
public:
    void PlaySfx(int32_t sfx) override { g_effects.push_back(sfx); }
    void PlayMusic(int32_t) override {}
    void PlayAmbient(int32_t) override {}
    void Shutdown() override { delete this; }
};

// Handed to CSoundSystem::SetEngineSource. It returns a new RecordingEngine whatever argument it
// gets.
CSoundEngine* RecordingSource(int32_t)
{
    return new RecordingEngine();
}

// Switches toggle only more than 1000 ms after their last toggle, and that clock starts at 0.
// Start is far enough past 0 that the first strike counts.
constexpr uint32_t Start = 200000; // a game time well past the switches' first toggle
// Far from every switch AddSwitch places, which sit at y 400 and x multiples of 64.
const CVector2 Away(-1000.0f, -1000.0f);

int Switches()
{
    // Counts the switch effects recorded so far.
    return static_cast<int>(std::count(g_effects.begin(), g_effects.end(), SfxSwitch));
}

class SwitchTest : public test::AppTest {
protected:
    void SetUp() override
    {
        // The recording engine source is installed before AppTest::SetUp, so it is in place when
        // the app is set up.
        CSoundSystem::SetEngineSource(&RecordingSource);
        AppTest::SetUp();
        WriteFile("GameData/Sector1/Sector1.txt", "2\n");
        // Loads sector 1 from the file written above and makes its room 0 current.
        ASSERT_TRUE(World().sectors[1].Load(1, 0));
        World().currentSector = 1;
        World().currentRoom = 0;
        ASSERT_GT(Hand().animationCount, 0) << "the world gives the hand its box";
        // The hand starts in a moving state, parked away from the switches. Effects from setup are
        // cleared.
        Hand().state = &CArm::SwingState;
        MoveHand(Away);
        g_effects.clear();
    }

    void TearDown() override
    {
        AppTest::TearDown();
        // The engine source is reset only after the app has been torn down.
        CSoundSystem::SetEngineSource(nullptr);
    }

    CWorld& World() { return *app->world; }
    CRoom& Room() { return *World().CurrentRoom(); }
    CArm& Hand() { return World().hero.arm; }

    // The hand resting at a place, as it is between frames.
    void MoveHand(const CVector2& at) { Hand().position = Hand().previousPosition = at; }

    // A switch as the room reader makes one, 64 pixels right of the one before.
    CButton& AddSwitch(uint16_t group, uint16_t order)
    {
        // Each switch sits at x = 64 × (switch count + 1): the first at (64, 400), the second at
        // (128, 400). It gets three one-frame animations sharing one box, for the pictures
        // numbered 0, 1 and 2 that Pictures() reads back.
        CButton* button = new CButton();
        button->group = group;
        button->order = order;
        button->position = button->previousPosition =
            CVector2(64.0f * static_cast<float>(Room().switches.size() + 1), 400.0f);
        button->CreateAnimations(3);
        for (int k = 0; k < 3; ++k) {
            button->animations[k].CreateFrames(1, 0);
            button->animations[k].SetFrameRect(10, 8, 26, -8, 0, 0);
        }
        Room().switches.push_back(button);
        return *button;
    }

    // One switch pass of the world at `now`.
    void RunSwitches(uint32_t now)
    {
        // Indexes the list on each pass and calls each switch's state with the room, the switch
        // and the time.
        for (size_t i = 0; i < Room().switches.size(); ++i)
            Room().switches[i]->state(&Room(), Room().switches[i], now, 0);
    }

    // The hand thrown onto the switch for one frame, then away again.
    void Strike(const CButton& button, uint32_t now)
    {
        // Hand position and previous position are both set onto the switch for one pass, then
        // parked away, so it touches only this pass.
        MoveHand(button.position);
        RunSwitches(now);
        MoveHand(Away);
    }

    // The animation of each switch, in list order.
    std::vector<int> Pictures()
    {
        std::vector<int> out;
        for (const CButton* b : Room().switches)
            out.push_back(b->currentAnimation);
        return out;
    }
    std::vector<int> PressedFlags()
    {
        std::vector<int> out;
        for (const CButton* b : Room().switches)
            out.push_back(b->pressed);
        return out;
    }
};

// Every case but the idle hand presses the switch, shows the pressed picture and plays one switch
// effect.
TEST_F(SwitchTest, OnlyAMovingHandPressesAndAtMostOnceASecond)
{
    struct Case {
        const char* name;
        ArmState hand;
        bool presses;
    } const cases[] = {
        {"resting on the arm", &CArm::IdleState, false},
        {"winding up", &CArm::ShotStep6State, true},
        {"released", &CArm::ShotStep1State, true},
        {"flying", &CArm::SwingState, true},
        {"coming back", &CArm::RetractMoveState, true},
        {"coming back slowly", &CArm::RetractState, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButton& button = AddSwitch(20, 0);
        Hand().state = c.hand;
        g_effects.clear();
        Strike(button, Start);
        EXPECT_EQ(button.pressed, c.presses ? 1 : 0);
        EXPECT_EQ(button.currentAnimation, c.presses ? CButton::PressedAnimation : CButton::UpAnimation);
        EXPECT_EQ(Switches(), c.presses ? 1 : 0);
        // The case's switch is deleted and removed, so the next case's switch lands at (64, 400)
        // again.
        delete Room().switches.back();
        Room().switches.pop_back();
    }

    // The hand lingering on the switch toggles it again only after more than a second.
    Hand().state = &CArm::SwingState;
    g_effects.clear();
    CButton& button = AddSwitch(20, 0);
    MoveHand(button.position);
    // At 1000 ms only 1000 ms have passed since the clock's 0, which is not more than a second, so
    // nothing toggles.
    RunSwitches(1000);
    EXPECT_EQ(button.pressed, 0) << "the first second of the game counts from a toggle at 0";
    RunSwitches(Start);
    EXPECT_EQ(button.pressed, 1);
    EXPECT_EQ(button.time, Start);
    RunSwitches(Start + 1000);
    EXPECT_EQ(button.pressed, 1);
    // Start + 1001 is more than 1000 ms after the press at Start, so the lingering hand releases
    // the switch.
    RunSwitches(Start + 1001);
    EXPECT_EQ(button.pressed, 0);
    EXPECT_EQ(button.currentAnimation, CButton::UpAnimation);
    EXPECT_EQ(Switches(), 1) << "releasing is silent";

    // The hand 40 pixels to the right no longer presses the switch, even long after the last
    // toggle.
    MoveHand(button.position + CVector2(40.0f, 0.0f));
    RunSwitches(Start + 5000);
    EXPECT_EQ(button.pressed, 0) << "a hand beside the switch";
}

// Striking order 2 before order 1 resets group 20. All three of its switches show picture 2 and
// record the strike time, while the group 21 switch keeps picture 0.
TEST_F(SwitchTest, GroupIsPressedInAscendingOrder)
{
    CButton& one = AddSwitch(20, 1);
    CButton& two = AddSwitch(20, 2);
    CButton& three = AddSwitch(20, 3);
    CButton& other = AddSwitch(21, 1);

    Strike(two, Start);
    EXPECT_EQ(Pictures(), (std::vector<int>{2, 2, 2, 0})) << "a wrong order resets the group";
    EXPECT_EQ(PressedFlags(), (std::vector<int>{0, 0, 0, 0}));
    for (const CButton* b : {&one, &two, &three})
        EXPECT_EQ(b->wrongOrderTime, Start);
    EXPECT_EQ(Switches(), 1) << "one effect for the press";

    // The wrong-order picture stays at exactly 2000 ms and is gone at 2001 ms.
    RunSwitches(Start + 2000);
    EXPECT_EQ(Pictures(), (std::vector<int>{2, 2, 2, 0}));
    RunSwitches(Start + 2001);
    EXPECT_EQ(Pictures(), (std::vector<int>{0, 0, 0, 0})) << "the picture goes after 2 s";

    // Strikes fall at Start + 3016, 3032 and 3048, in ascending order. Each plays one effect,
    // bringing the count to 4 including the earlier one.
    uint32_t t = Start + 3000;
    for (CButton* b : {&one, &two, &three})
        Strike(*b, t += 16);
    EXPECT_EQ(PressedFlags(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Pictures(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Switches(), 4);
    EXPECT_TRUE(CButton::GroupComplete(Room(), 20));
    EXPECT_FALSE(CButton::GroupComplete(Room(), 21));
    // A group with no switches counts as complete.
    EXPECT_TRUE(CButton::GroupComplete(Room(), 22)) << "a group no switch carries";

    // Any switch struck again releases the whole group, the others' own clocks aside.
    Strike(one, t + 1100);
    EXPECT_EQ(PressedFlags(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Pictures(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Switches(), 4);
    EXPECT_EQ(other.pressed, 0);
}

// Three switches share order 1 and one has order 2. Striking the middle one presses all three
// order-1 switches but leaves order 2 up.
TEST_F(SwitchTest, EqualOrdersToggleTogether)
{
    AddSwitch(20, 1);
    CButton& b = AddSwitch(20, 1);
    AddSwitch(20, 1);
    AddSwitch(20, 2);

    Strike(b, Start);
    EXPECT_EQ(PressedFlags(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Pictures(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Switches(), 1);
    EXPECT_EQ(Room().switches[0]->time, 0u) << "only the struck switch's clock runs";

    // 1001 ms after its press, the struck switch toggles again and takes its equal-order partners
    // up with it.
    Strike(b, Start + 1001);
    EXPECT_EQ(PressedFlags(), (std::vector<int>{0, 0, 0, 0}));
}

// NoGroup switches skip the order check. Either can be pressed first, and toggling one leaves the
// other as it is.
TEST_F(SwitchTest, SwitchesWithoutAGroupToggleAlone)
{
    AddSwitch(CButton::NoGroup, 1);
    CButton& b = AddSwitch(CButton::NoGroup, 2);
    Strike(b, Start);
    EXPECT_EQ(PressedFlags(), (std::vector<int>{0, 1})) << "no order to keep";
    Strike(*Room().switches[0], Start + 16);
    // 1100 ms after its press, b is released while the first switch stays pressed.
    Strike(b, Start + 1100);
    EXPECT_EQ(PressedFlags(), (std::vector<int>{1, 0}));
}

// Before the hand is tested, a mounted switch moves to the block's position plus the mount offset:
// (300 + 32, 200 − 32) = (332, 168). Its old place (64, 400) becomes previousPosition.
TEST_F(SwitchTest, MountedSwitchFollowsItsBlockBeforeItIsTested)
{
    CActor block;
    block.position = CVector2(300.0f, 200.0f);
    CButton& button = AddSwitch(20, 0);
    button.platform = &block;
    button.mountOffset = CVector2(32.0f, -32.0f);

    MoveHand(CVector2(332.0f, 168.0f));
    RunSwitches(Start);
    EXPECT_EQ(button.position, CVector2(332.0f, 168.0f));
    EXPECT_EQ(button.previousPosition, CVector2(64.0f, 400.0f));
    EXPECT_EQ(button.pressed, 1) << "struck where the block has taken it";

    block.position = CVector2(310.0f, 200.0f);
    RunSwitches(Start + 16);
    // After the block moves 10 to the right, the switch follows to (342, 168).
    EXPECT_EQ(button.position, CVector2(342.0f, 168.0f));
    EXPECT_EQ(button.previousPosition, CVector2(332.0f, 168.0f));
    // The block is a local that dies at the end of the test while the room still holds the switch,
    // so the switch must stop pointing at it.
    button.platform = nullptr;
}

TEST_F(SwitchTest, CompleteGroupOpensItsDoorAndAReleaseShutsIt)
{
    // One door in group 20 with seven frames. A completed group 20 opens it.
    Room().doors = new CDoor[1];
    Room().doorCount = 1;
    CDoor& door = Room().doors[0];
    door.linked = true;
    door.kind = 1;
    door.group = 20;
    door.position = door.previousPosition = CVector2(600.0f, 300.0f);
    door.CreateAnimations(1);
    door.animations[0].CreateFrames(7, 0);
    CButton& low = AddSwitch(20, 0);
    CButton& high = AddSwitch(20, 1);

    // The world's order: switches, then doors.
    auto frame = [&](uint32_t now) {
        RunSwitches(now);
        door.state(&door, now, 0, 0);
    };
    frame(Start);
    EXPECT_EQ(door.state, &CDoor::ClosedState);

    MoveHand(low.position);
    frame(Start + 16);
    MoveHand(Away);
    EXPECT_EQ(door.state, &CDoor::ClosedState) << "half the group";
    MoveHand(high.position);
    frame(Start + 32);
    MoveHand(Away);
    EXPECT_EQ(door.state, &CDoor::OpenState);
    // Opening plays exactly one door-open effect.
    EXPECT_EQ(std::count(g_effects.begin(), g_effects.end(), SfxDoorOpens), 1);

    frame(Start + 48);
    // Start + 1100 is 1068 ms after high was pressed, so the strike releases the group and the
    // door's next step shuts it.
    Strike(high, Start + 1100);
    door.state(&door, Start + 1100, 0, 0);
    EXPECT_EQ(door.state, &CDoor::ClosedState) << "the group popped up";
    EXPECT_EQ(low.pressed, 0);
}

} // namespace

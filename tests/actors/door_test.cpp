// CDoor: how each kind starts, opens and closes over time, key doors with and without their
// key, doors of cleared rooms, switch groups, the open door's animation, and doors without a
// link.
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"

#include <cstring>
#include <vector>

namespace {

// An engine that keeps the effects asked of it.
std::vector<int32_t> g_effects;

// Appends each requested sound effect id to g_effects and ignores music and ambient. It deletes
// itself on Shutdown, so each engine the source makes is freed through that call.
class RecordingEngine : public CSoundEngine {
public:
    void PlaySfx(int32_t sfx) override { g_effects.push_back(sfx); }
    void PlayMusic(int32_t) override {}
    void PlayAmbient(int32_t) override {}
    void Shutdown() override { delete this; }
};

// The engine source handed to CSoundSystem in SetUp; every call returns a new engine and ignores
// its argument.
CSoundEngine* RecordingSource(int32_t)
{
    return new RecordingEngine();
}

constexpr uint32_t Start = 200000; // a game time well past the tick counter's origin
const CVector2 DoorPlace(320.0f, 512.0f);
// The origin, far from DoorPlace, so a hand here lies outside every door rectangle the tests use.
const CVector2 Away(0.0f, 0.0f);

class DoorTest : public test::AppTest {
protected:
    // The engine source is set before the base SetUp and cleared only after the base TearDown. A
    // one-line sector file is written and loaded so that sector 1 exists, and room 0 becomes
    // current with three doors. Keys and opened doors live in the profile singleton, so they are
    // cleared here for every test.
    void SetUp() override
    {
        CSoundSystem::SetEngineSource(&RecordingSource);
        AppTest::SetUp();
        WriteFile("GameData/Sector1/Sector1.txt", "2\n");
        ASSERT_TRUE(World().sectors[1].Load(1, 0));
        World().currentSector = 1;
        World().currentRoom = 0;
        // The doors are allocated with new[] and counted as 3. The tests use only slot 2, which is
        // the door number later found in the opened-doors record.
        Room().doors = new CDoor[3];
        Room().doorCount = 3;
        CProfile* profile = CProfile::Instance();
        std::memset(profile->keys, 0, sizeof profile->keys);
        profile->openedDoors.clear();
        Hand() = Away;
        g_effects.clear();
    }

    void TearDown() override
    {
        AppTest::TearDown();
        CSoundSystem::SetEngineSource(nullptr);
    }

    CWorld& World() { return *app->world; }
    CRoom& Room() { return *World().CurrentRoom(); }
    CVector2& Hand() { return World().hero.arm.position; }

    // Door 2 of the room, set up as the room reader sets up a linked door of this kind.
    CDoor& MakeDoor(uint16_t kind, uint16_t group)
    {
        // Every call reuses slot 2, so each case overwrites the previous door. Kinds 0 and 2 start
        // open with their opening flag at 1, and every other kind starts closed. The default
        // closing delay is 4000.
        CDoor& door = Room().doors[2];
        door.linked = true;
        door.kind = kind;
        door.group = group;
        door.position = door.previousPosition = DoorPlace;
        door.closingDelay = 4000;
        const bool open = kind == 0 || kind == 2;
        door.opening = open ? 1 : 0;
        door.state = door.previousState = open ? CDoor::OpenState : CDoor::ClosedState;
        door.openTime = 0;
        door.time = 0;
        door.currentFrame = 0;
        // One animation with seven frames. The open-door test sees only frames 0 to 5 in its
        // cycle.
        door.CreateAnimations(1);
        door.animations[0].CreateFrames(7, 0);
        return door;
    }

    // A point inside both the key-opening and the open door's rectangle.
    static CVector2 Inside(const CDoor& door)
    {
        // With DoorPlace at (320, 512), a hatch's inside point is (384, 536) and a wall door's is
        // (336, 592).
        return door.IsHatch() ? door.position + CVector2(64.0f, 24.0f)
                              : door.position + CVector2(16.0f, 80.0f);
    }

    // Calls whatever state function the door currently holds, and that call may replace it. The
    // trailing 2 matches slot 2, and the cleared-room test expects 2 to be recorded as the opened
    // door's number.
    static void Run(CDoor& door, uint32_t now) { door.state(&door, now, 0, 2); }

    void AddEnemy(int32_t kind)
    {
        // Enemies are heap allocated. The tests delete them themselves before clearing the room's
        // list.
        CEnemy* enemy = new CEnemy();
        enemy->kind = kind;
        Room().enemies.push_back(enemy);
    }

    // A switch of the group, up or pressed.
    CButton& AddSwitch(uint16_t group, bool pressed)
    {
        // The switch is heap allocated and added to the room's list, and its pressed flag is set
        // through SetPressed.
        CButton* button = new CButton();
        button->group = group;
        Room().switches.push_back(button);
        SetPressed(*button, pressed);
        return *button;
    }
    static void SetPressed(CButton& button, bool pressed)
    {
        button.pressed = pressed ? 1 : 0;
    }

    // Open means the door's state function pointer is OpenState itself.
    static bool IsOpen(const CDoor& door) { return door.state == CDoor::OpenState; }
};

TEST_F(DoorTest, EachKindOpensAndClosesOverTime)
{
    struct Case {
        const char* name;
        uint16_t kind;
        uint16_t group;
        int key;              // key held in the profile, -1 none
        bool enemy;           // a real enemy in the room
        uint32_t delay;       // closing delay
        bool openAtStart;     // after the first frame, the hand away
        bool handOpens;       // the hand comes near: open with the opening flag set
        bool openAfterDelay;  // once the delay has passed since the hand came
    } const cases[] = {
        {"0 wall door, open", 0, CDoor::NoGroup, -1, false, 4000, true, true, true},
        {"1 wall door, closed", 1, CDoor::NoGroup, -1, false, 4000, false, false, false},
        {"2 hatch, open", 2, CDoor::NoGroup, -1, false, 4000, true, true, true},
        {"3 hatch, closed", 3, CDoor::NoGroup, -1, false, 4000, false, false, false},
        {"4 wall door, room not cleared", 4, CDoor::ClearedRoomGroup, -1, true, 4000, false,
         false, false},
        {"5 wall key door", 5, 100, 0, false, 4000, false, true, false},
        {"5 held open for ever", 5, 100, 0, false, 0xFFFFFFFF, false, true, true},
        {"6 hatch, room not cleared", 6, CDoor::ClearedRoomGroup, -1, true, 4000, false, false,
         false},
        {"7 hatch key door", 7, 101, 1, false, 4000, false, true, false},
    };
    // Each case clears the first four key bytes, gives one key if asked, empties the room of
    // enemies and rebuilds door 2, so no case sees state left by the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(CProfile::Instance()->keys, 0, 4);
        if (c.key >= 0)
            CProfile::Instance()->keys[c.key] = 1;
        for (CEnemy* e : Room().enemies)
            delete e;
        Room().enemies.clear();
        if (c.enemy)
            AddEnemy(EnemyBit);
        CDoor& door = MakeDoor(c.kind, c.group);
        door.closingDelay = c.delay;
        Hand() = Away;

        // With openTime at 0 and Start at 200000, far more than the 4000 delay has passed. A door
        // built open stays open but drops its opening flag on this first run.
        Run(door, Start);
        EXPECT_EQ(IsOpen(door), c.openAtStart);
        EXPECT_EQ(door.opening, 0) << "the flag of a door read open has long run out";
        if (!c.openAtStart) {
            EXPECT_EQ(door.currentFrame, CDoor::ClosedFrame);
        }

        // near is 200016. A door opened here is still open at 204016 and closes at 204017, so it
        // shuts only once more than the delay has passed since openTime.
        const uint32_t near = Start + 16;
        Hand() = Inside(door);
        Run(door, near);
        EXPECT_EQ(IsOpen(door), c.handOpens);
        EXPECT_EQ(door.opening == 1, c.handOpens);
        if (c.handOpens) {
            EXPECT_EQ(door.openTime, near);
        }

        Hand() = Away;
        Run(door, near + 4000);
        EXPECT_EQ(IsOpen(door), c.handOpens) << "not before the delay is over";
        Run(door, near + 4001);
        EXPECT_EQ(IsOpen(door), c.openAfterDelay);
        // The opening flag stays at 1 only in the case whose delay is 0xFFFFFFFF.
        EXPECT_EQ(door.opening == 1, c.handOpens && c.delay == 0xFFFFFFFF);
        EXPECT_EQ(door.kind, c.kind);
    }
    // One check covers every case, because g_effects is cleared only in SetUp.
    EXPECT_TRUE(g_effects.empty()) << "hand and key open doors silently";
}

TEST_F(DoorTest, KeyDoorOpensOnlyForTheHandWithItsKeyHeld)
{
    struct Case {
        const char* name;
        uint16_t kind;
        int key;          // key held in the profile, -1 none
        CVector2 hand;    // relative to the door
        CVector2 body;    // relative to the door
        bool opens;
    } const cases[] = {
        {"wall, hand in the door", 5, 0, {16, 80}, {-200, 0}, true},
        {"wall, hand low under the door", 5, 0, {31, 159}, {-200, 0}, true},
        {"wall, hand on the door's right edge", 5, 0, {32, 80}, {-200, 0}, false},
        {"wall, hand on the door's top edge", 5, 0, {16, 0}, {-200, 0}, false},
        {"wall, hand too far below", 5, 0, {16, 160}, {-200, 0}, false},
        {"wall, only the body at the door", 5, 0, {-200, 0}, {16, 128}, false},
        {"wall, no key held", 5, -1, {16, 80}, {-200, 0}, false},
        {"wall, another key held", 5, 1, {16, 80}, {-200, 0}, false},
        {"hatch, hand in the hatch", 7, 0, {64, 16}, {-200, 0}, true},
        {"hatch, hand under the hatch", 7, 0, {64, 32}, {-200, 0}, false},
        {"hatch, hand past its right end", 7, 0, {128, 16}, {-200, 0}, false},
        {"hatch, no key held", 7, -1, {64, 16}, {-200, 0}, false},
    };
    // From the cases, a wall door's hand rectangle takes x below 32 and y strictly between 0 and
    // 160 from the door's position. A hatch's rectangle takes (64, 16) but rejects (64, 32) and
    // (128, 16). Only the hand counts, never the body, and only key 0 opens door kind 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(CProfile::Instance()->keys, 0, 4);
        if (c.key >= 0)
            CProfile::Instance()->keys[c.key] = 1;
        // The status band's key stays marked collected whatever the profile holds.
        World().hero.keys[0].collected = 1;
        CDoor& door = MakeDoor(c.kind, 100);
        Hand() = door.position + c.hand;
        World().hero.body.position = door.position + c.body;

        Run(door, Start);
        EXPECT_EQ(IsOpen(door), c.opens);
        EXPECT_EQ(door.opening == 1, c.opens);
        // On opening, the frame restarts at 0 and previousState records the closed state it left.
        // A door that stays shut shows ClosedFrame.
        EXPECT_EQ(door.currentFrame, c.opens ? 0 : CDoor::ClosedFrame);
        if (c.opens) {
            EXPECT_EQ(door.previousState, CDoor::ClosedState);
        }
    }
    EXPECT_TRUE(g_effects.empty());
}

TEST_F(DoorTest, DoorOfAClearedRoomOpensForGood)
{
    struct Case {
        const char* name;
        uint16_t kind;
        uint16_t group;
        std::vector<int32_t> enemies;
        bool opens;
        uint16_t kindAfter;
    } const cases[] = {
        {"wall, no enemy", 4, CDoor::ClearedRoomGroup, {}, true, 0},
        {"wall, only lava and spikes", 4, CDoor::ClearedRoomGroup, {EnemyLava, EnemySpike}, true,
         0},
        {"hatch, no enemy", 6, CDoor::ClearedRoomGroup, {}, true, 2},
        {"wall, an enemy among the lava", 4, CDoor::ClearedRoomGroup, {EnemyLava, EnemyByte},
         false, 4},
        {"wall of another group", 4, 20, {}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CEnemy* e : Room().enemies)
            delete e;
        Room().enemies.clear();
        // Lava and spikes do not count as enemies: a room holding only those opens its door, but
        // one Byte among them keeps it shut.
        for (int32_t kind : c.enemies)
            AddEnemy(kind);
        CProfile::Instance()->openedDoors.clear();
        g_effects.clear();
        CDoor& door = MakeDoor(c.kind, c.group);

        Run(door, Start);
        EXPECT_EQ(IsOpen(door), c.opens);
        // An opened wall door of kind 4 becomes kind 0 and a hatch of kind 6 becomes kind 2, the
        // kinds that the first test shows starting open.
        EXPECT_EQ(door.kind, c.kindAfter);
        const std::vector<DoorKey>& opened = CProfile::Instance()->openedDoors;
        // An opened door is recorded exactly once, as sector 1, room 0, door 2, with one opening
        // effect played.
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (!c.opens)
            continue;
        EXPECT_EQ(opened[0].sector, 1);
        EXPECT_EQ(opened[0].room, 0);
        EXPECT_EQ(opened[0].door, 2);
        EXPECT_EQ(g_effects, std::vector<int32_t>{SfxDoorOpens});

        // Long after, with no one near, it is still open and recorded once.
        for (uint32_t t = Start + 16; t < Start + 20000; t += 1000)
            Run(door, t);
        EXPECT_TRUE(IsOpen(door));
        EXPECT_EQ(opened.size(), 1u);
    }
}

TEST_F(DoorTest, SwitchDoorFollowsItsGroup)
{
    // Two switches share group 20. The door needs both pressed, and the switch of group 21 must
    // not count toward it.
    CButton& a = AddSwitch(20, false);
    CButton& b = AddSwitch(20, false);
    AddSwitch(21, false); // another group's switch does not hold the door
    CDoor& door = MakeDoor(1, 20);

    Run(door, Start);
    EXPECT_FALSE(IsOpen(door)) << "no switch pressed";
    SetPressed(a, true);
    Run(door, Start + 16);
    EXPECT_FALSE(IsOpen(door)) << "one of two pressed";
    EXPECT_TRUE(g_effects.empty());

    SetPressed(b, true);
    Run(door, Start + 32);
    EXPECT_TRUE(IsOpen(door));
    // A door opened by switches keeps its opening flag at 0.
    EXPECT_EQ(door.opening, 0) << "open, but not passable until the hand comes";
    EXPECT_EQ(g_effects.size(), 1u);
    Run(door, Start + 48);
    Run(door, Start + 64);
    // The opening effect plays on the opening frame and on the next one, and then no more while
    // the door stays open.
    EXPECT_EQ(g_effects, (std::vector<int32_t>{SfxDoorOpens, SfxDoorOpens}))
        << "the frame it opens and the next, then none while it stays open";

    SetPressed(a, false);
    Run(door, Start + 80);
    EXPECT_FALSE(IsOpen(door)) << "shuts when a switch pops up";
}

TEST_F(DoorTest, GroupThatNoSwitchCarriesOpensAtOnceExceptForKeyDoorsThatCloseAgain)
{
    // One pressed switch of group 20. Groups 21 and 100 have no switch, so doors of kinds 1 and 3
    // there open at once, while key doors 5 and 7 and a door of NoGroup stay closed.
    AddSwitch(20, true);
    struct Case {
        uint16_t kind;
        uint16_t group;
        bool opens;
    } const cases[] = {
        {1, 21, true}, {3, 21, true}, {1, 100, true}, {5, 21, false}, {7, 101, false},
        {1, CDoor::NoGroup, false}, {1, 20, true},
    };
    for (const Case& c : cases) {
        CDoor& door = MakeDoor(c.kind, c.group);
        Run(door, Start);
        EXPECT_EQ(IsOpen(door), c.opens) << c.kind << " " << c.group;
    }
}

TEST_F(DoorTest, OpenDoorCyclesFramesZeroToFiveEvery100Milliseconds)
{
    CProfile::Instance()->keys[0] = 1;
    CDoor& door = MakeDoor(5, 100);
    door.closingDelay = 0xFFFFFFFF;
    Hand() = Inside(door);
    Run(door, Start);
    ASSERT_TRUE(IsOpen(door));
    EXPECT_EQ(door.currentFrame, 0);

    // Each pair: 100 ms after the last step, then 1 ms later.
    std::vector<uint16_t> frames;
    uint32_t t = Start;
    // The frame advances only once more than 100 ms have passed since the last step: unchanged at
    // exactly +100, one higher at +101. It runs up to 5 and wraps to 0, giving the expected
    // sequence below.
    Run(door, t += 16); // the door's frame clock starts here
    EXPECT_EQ(door.currentFrame, 1);
    for (int i = 0; i < 7; ++i) {
        Run(door, t += 100);
        frames.push_back(door.currentFrame);
        Run(door, t += 1);
        frames.push_back(door.currentFrame);
    }
    EXPECT_EQ(frames, (std::vector<uint16_t>{1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0, 1, 1, 2}));
}

TEST_F(DoorTest, DoorWithoutALinkNeverOpens)
{
    CProfile::Instance()->keys[0] = 1;
    for (uint16_t kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        // Kinds 4 and 6 get the cleared-room group. Every other kind gets group 100, which has no
        // switch here and in the previous test opened a door at once.
        const bool cleared = kind == 4 || kind == 6;
        CDoor& door = MakeDoor(kind, cleared ? CDoor::ClearedRoomGroup : 100);
        door.linked = false;
        // The state is forced closed because kinds 0 and 2 are built open. The state functions are
        // called directly, and neither may open the door, record it or play a sound.
        door.state = door.previousState = CDoor::ClosedState;
        door.opening = 0;
        Hand() = Inside(door);

        EXPECT_FALSE(CDoor::CheckSwitchGroup(&door, 2));
        CDoor::ClosedState(&door, Start, 0, 2);
        CDoor::OpenState(&door, Start + 16, 0, 2);
        EXPECT_EQ(door.state, CDoor::ClosedState);
        EXPECT_EQ(door.opening, 0);
        EXPECT_EQ(door.kind, kind);
    }
    EXPECT_TRUE(CProfile::Instance()->openedDoors.empty());
    EXPECT_TRUE(g_effects.empty());
}

} // namespace

// The front end on the generated world: labels and profile lines, what each button does when
// the thrown hand presses and releases it, and how the sector's update walks the hero.
#include "game/actors/arm.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/ui/front_end.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The closing delay a door shows while a pressed button holds it open; once the button lets go,
// the tests expect 1000 instead.
constexpr uint32_t kNever = 0xFFFFFFFFu;

// Drives front-end buttons by hand on the generated sample world. It places the hero's arm on a
// button, calls that button's state with the fixture's own millisecond clock `now`, and then reads
// the doors and world fields the state changed.
class FrontEndTest : public test::SampleWorldTest {
protected:
    // Resets `now` to the world's game time after the room change, so every later Hit or HitLater
    // passes a time counted from the world's clock.
    void Go(uint16_t room)
    {
        ASSERT_TRUE(World().ChangeRoom(0, FrontEndSector, room, false));
        ASSERT_EQ(World().currentRoom, room);
        now = World().gameTime;
    }
    // Every button up and every door without its opening flag (kind 0 doors are read with it).
    void AllClear()
    {
        for (CButton* b : Room().switches)
            b->pressed = 0;
        // Only the opening flag is cleared and each door keeps its state, so cases that depend on
        // OpenState or ClosedState set it themselves.
        for (int d = 0; d < Room().doorCount; ++d)
            Door(d).opening = 0;
    }
    // at() throws for an index past the room's buttons, so a wrong index fails the test instead of
    // reading outside the vector.
    CButton& Button(size_t i) { return *Room().switches.at(i); }
    // Unlike Button there is no range check here: the index must be below the room's doorCount.
    CDoor& Door(int i) { return Room().doors[i]; }
    // The hand thrown onto button i, which then runs its state.
    void Hit(size_t i)
    {
        CArm& hand = World().hero.arm;
        CButton& b = Button(i);
        CFrameRect box;
        b.GetFrameRect(box);
        // SwingState marks the hand as thrown. The IdleState case at the end of
        // ChoosingAProfileOpensTheWayToItsRoom shows that a resting hand presses nothing.
        hand.state = &CArm::SwingState;
        // Puts the hand at the centre of the button's frame, taking box.right and box.bottom as
        // width and height: a 64 x 32 frame at (100, 200) puts it at (132, 216). Both positions
        // are equal, so the hand has not moved since the last frame.
        hand.position = hand.previousPosition =
            CVector2(b.position.x + box.right / 2, b.position.y + box.bottom / 2);
        // The nonzero velocity lets the tests see a pressed button stop the hand at (0, 0).
        hand.velocity = CVector2(300, 0);
        // The button's state runs directly, with no frame, so only the button's logic and the
        // doors it touches change.
        b.state(&Room(), &b, now, 0);
    }
    // Hits later than the 1000 ms rule allows a toggle.
    void HitLater(size_t i)
    {
        // 1001 ms steps just past the 1000 ms window; ChoosingAProfileOpensTheWayToItsRoom shows
        // that a step of exactly 1000 toggles nothing.
        now += 1001;
        Hit(i);
    }
    void WriteSave(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        // The save is written under the fixture's root folder in binary mode, so every byte lands
        // unchanged.
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Milliseconds handed to button states; Go sets it, and HitLater or the tests themselves
    // advance it.
    uint32_t now = 0;
};

TEST_F(FrontEndTest, LabelsAndButtonsOfEveryRoom)
{
    // Each row gives a front-end room, its text-menu labels in item order and how many buttons it
    // has.
    const struct {
        uint16_t room;
        std::vector<std::string> labels;
        size_t buttons;
    } rooms[] = {
        {0, {"Profile 1", "Sector: 1  Room: 0", "Profile 2", "Sector: 1  Room: 0", "Profile 3",
             "Sector: 1  Room: 0", "<EXIT"}, 4},
        {2, {"Adventure Mode", "Multiplayer Mode", "<Delete Profile", "<Main Menu"}, 4},
        {4, {"Deletion Can Not Be Undone!!!!", "Back to Profile>",
             "<Delete Profile and Return to Main Menu"}, 2},
        {5, {"Options!", "<Previous Room"}, 1},
        {6, {"Adventure Mode Save Data", "<Back to Profile", "Start Adventure>"}, 2},
        {7, {"Controls on BWASD and UP,DOWN,LEFT,RIGHT", "<Back to Profile", "Start Multiplayer>"}, 2},
    };
    for (const auto& r : rooms) {
        // Each room is reached with Go, so its labels are the ones built when it loads.
        Go(r.room);
        ASSERT_NE(Room().textMenu, nullptr) << r.room;
        std::vector<std::string> got;
        for (const CMenuItem* item : Room().textMenu->items)
            got.push_back(item->description.text);
        EXPECT_EQ(got, r.labels) << "room " << r.room;
        EXPECT_EQ(Room().switches.size(), r.buttons) << "room " << r.room;
    }
    // "<Previous Room" stands higher than its button.
    Go(5);
    // The button sits at y 512 while its label's rect starts at 352, so label and button do not
    // share a top.
    EXPECT_EQ(Button(0).position, CVector2(64, 512));
    EXPECT_EQ(Room().textMenu->items[1]->description.rect->top, 352);
}

TEST_F(FrontEndTest, ProfileLinesShowEachSavedPlace)
{
    // Byte 17 holds the sector and byte 19 the room, as the expected lines show; every other byte
    // stays zero.
    std::vector<unsigned char> save(40, 0);
    save[17] = 3;  // sector 3
    save[19] = 12; // room 12
    WriteSave("profile1.kzs", save);
    // A file of twenty zero bytes and a missing file both fall back to sector 1, room 0.
    WriteSave("profile2.kzs", std::vector<unsigned char>(20, 0)); // ends before the room
    // A sector of 12 is printed as it stands, two digits wide.
    save[17] = 12; // a damaged sector of two digits
    save[19] = 5;
    WriteSave("profile3.kzs", save);
    EXPECT_EQ(ProfileLine("profile1.kzs"), "Sector: 3  Room: 12");
    EXPECT_EQ(ProfileLine("profile2.kzs"), "Sector: 1  Room: 0");
    EXPECT_EQ(ProfileLine("profile3.kzs"), "Sector: 12  Room: 5");
    EXPECT_EQ(ProfileLine("missing.kzs"), "Sector: 1  Room: 0");

    CRoom& room = *World().GetRoom(FrontEndSector, 0);
    // Clear then Load rebuilds room 0, so its profile lines at items 1 and 5 read the files just
    // written.
    room.Clear();
    room.Load(FrontEndSector, 0);
    ASSERT_NE(room.textMenu, nullptr);
    EXPECT_EQ(room.textMenu->items[1]->description.text, "Sector: 3  Room: 12");
    EXPECT_EQ(room.textMenu->items[5]->description.text, "Sector: 12  Room: 5");
}

TEST_F(FrontEndTest, ChoosingAProfileOpensTheWayToItsRoom)
{
    Go(0);
    // Button i picks profile i + 1. Button 1 sets selectedProfile 2, points door 1 at room 2 and
    // loads that room, and the door stays open with the never delay while the button is held.
    Hit(1);
    EXPECT_EQ(World().selectedProfile, 2);
    EXPECT_TRUE(Button(1).pressed);
    EXPECT_EQ(Door(1).targetRoom, 2);
    EXPECT_EQ(Door(1).state, &CDoor::OpenState);
    EXPECT_TRUE(Door(1).opening);
    EXPECT_EQ(Door(1).closingDelay, kNever);
    EXPECT_TRUE(World().GetRoom(FrontEndSector, 2)->loaded);
    EXPECT_EQ(World().hero.arm.velocity, CVector2(0, 0)) << "the hand stops on the button";

    // Within a second nothing toggles; the hand still stops.
    now += 1000;
    // Exactly 1000 ms later the press is ignored, yet the hand is still stopped.
    Hit(1);
    EXPECT_TRUE(Button(1).pressed);
    EXPECT_EQ(World().hero.arm.velocity, CVector2(0, 0));

    // Another profile releases the first, which closes door 1, then opens it again.
    HitLater(2);
    EXPECT_FALSE(Button(1).pressed);
    EXPECT_TRUE(Button(2).pressed);
    EXPECT_EQ(World().selectedProfile, 3);
    EXPECT_EQ(Door(1).targetRoom, 3);
    EXPECT_TRUE(Door(1).opening);
    // previousState ClosedState shows that door 1 passed through closed before reopening toward
    // room 3.
    EXPECT_EQ(Door(1).previousState, &CDoor::ClosedState) << "closed on the way";

    // Pressed again later: released, door 1 closes.
    HitLater(2);
    EXPECT_FALSE(Button(2).pressed);
    // On release door 1 closes at once and its closing delay goes back to 1000.
    EXPECT_EQ(Door(1).state, &CDoor::ClosedState);
    EXPECT_FALSE(Door(1).opening);
    EXPECT_EQ(Door(1).closingDelay, 1000u);

    // A resting hand presses nothing.
    World().hero.arm.state = &CArm::IdleState;
    now += 5000;
    // 5000 ms is well past the toggle window, so only the IdleState hand keeps button 0 up.
    Button(0).state(&Room(), &Button(0), now, 0);
    EXPECT_FALSE(Button(0).pressed);
}

TEST_F(FrontEndTest, ExitHoldsTheDoorOpenAndLetsGoOnRelease)
{
    Go(0);
    // Button 3 holds door 0 the way a profile button holds door 1, and releasing it restores the
    // 1000 ms delay.
    Hit(3);
    EXPECT_TRUE(Door(0).opening);
    EXPECT_EQ(Door(0).closingDelay, kNever);
    HitLater(3);
    EXPECT_FALSE(Door(0).opening);
    EXPECT_EQ(Door(0).closingDelay, 1000u);
}

TEST_F(FrontEndTest, ProfileRoomButtons)
{
    // The profile is set before Go so that the room's buttons act for profile 1.
    World().selectedProfile = 1;
    Go(1);
    // Adventure: door 2 leads to sector 1, door 1 of its room, and opens.
    Hit(0);
    EXPECT_EQ(Door(2).targetSector, 1);
    EXPECT_EQ(Door(2).targetDoor, 1);
    EXPECT_TRUE(Door(2).opening);
    EXPECT_EQ(Door(2).state, &CDoor::OpenState);
    // frontEndRoom records the profile room that was left; WalkingSideEffects shows that the
    // confirm room uses it to lead back.
    EXPECT_EQ(World().frontEndRoom, 1);
    // Multiplayer releases adventure (door 3 closed as kind 1) and leads to the arena.
    HitLater(1);
    EXPECT_FALSE(Button(0).pressed);
    EXPECT_EQ(Door(3).kind, 1);
    EXPECT_EQ(Door(3).state, &CDoor::ClosedState);
    EXPECT_EQ(Door(2).targetSector, ArenaSector);
    // Delete: rooms 0 and 4 loaded, room 4 leads back here, door 0 opens.
    HitLater(2);
    // Delete loads room 4. Its door 0 points back at room 1, and its door 1 carries the never
    // delay without opening.
    CRoom* confirm = World().GetRoom(FrontEndSector, 4);
    ASSERT_TRUE(confirm && confirm->loaded);
    EXPECT_EQ(confirm->doors[0].targetRoom, 1);
    EXPECT_FALSE(confirm->doors[1].opening);
    EXPECT_EQ(confirm->doors[1].closingDelay, kNever);
    EXPECT_TRUE(Door(0).opening);
    EXPECT_EQ(Door(0).state, &CDoor::OpenState);
    // Main menu releases delete (door 0 let go) and opens door 1.
    HitLater(3);
    EXPECT_FALSE(Door(0).opening);
    EXPECT_EQ(Door(0).closingDelay, 1000u);
    EXPECT_TRUE(Door(1).opening);
}

TEST_F(FrontEndTest, ConfirmOptionsAndStartRoomButtonsHoldTheirDoors)
{
    World().selectedProfile = 2;
    // Rooms 4, 6 and 7 share one rule: button b holds door b open. Each door's flag is cleared
    // before the hit so the check sees the hit set it, and room 2, profile 2's room, must be
    // loaded by then.
    for (uint16_t room : {4, 6, 7}) {
        Go(room);
        for (size_t b = 0; b < 2; ++b) {
            Door(static_cast<int>(b)).opening = 0;
            HitLater(b);
            EXPECT_TRUE(Door(static_cast<int>(b)).opening) << room << " " << b;
            EXPECT_EQ(Door(static_cast<int>(b)).closingDelay, kNever);
            EXPECT_TRUE(World().GetRoom(FrontEndSector, 2)->loaded);
        }
        // A second later hit on button 1 in the same room releases it and lets door 1 go.
        HitLater(1);
        EXPECT_FALSE(Door(1).opening) << "released: let go";
    }
    Go(5);
    // Door 0's flag is read before the press so the check can show the options button leaves it
    // unchanged.
    const uint8_t opening = Door(0).opening;
    HitLater(0);
    EXPECT_TRUE(Button(0).pressed);
    EXPECT_EQ(Door(0).opening, opening) << "the options room's button does nothing";
}

// One walk case: the room, the hero's x and velocity, the button indices pressed and door indices
// flagged opening before the update, and the expected x and velocity after one update.
struct WalkCase {
    const char* name;
    uint16_t room;
    float x, vx, vy;
    std::vector<size_t> pressed;
    std::vector<int> open;
    float wantX, wantVx, wantVy;
};

TEST_F(FrontEndTest, TheSectorUpdateWalksTheHeroByRoom)
{
    // Expectations are written in units of the hero's speed, so the cases hold for any speed.
    const float s = World().hero.body.speed;
    // In every case but one x stays put, because the update only sets velocity; it moves the hero
    // only to snap him to 512, from 505 walking right. On the ground at 345 walking left with
    // delete chosen, the hero jumps: vx becomes -0.75 s and vy -410. At 335, or when already
    // rising at vy -100, he keeps walking.
    const WalkCase cases[] = {
        {"main menu: exit chosen", 0, 512, 0, 0, {}, {0}, 512, -s, 0},
        {"main menu: nothing chosen, right of the middle", 0, 700, 0, 0, {}, {}, 700, -s, 0},
        {"main menu: nothing chosen, in the middle", 0, 512, -s, 0, {}, {}, 512, 0, 0},
        {"main menu: profile chosen", 0, 512, 0, 0, {1}, {}, 512, s, 0},
        {"main menu: chosen while walking back", 0, 600, -s, 0, {0}, {}, 600, -s, 0},
        {"main menu: the choice dropped in the middle", 0, 512, -s, 0, {0}, {}, 512, 0, 0},
        {"profile: walks in from the left", 1, 100, 0, 0, {}, {}, 100, s, 0},
        {"profile: walks in from the right", 1, 900, 0, 0, {}, {}, 900, -s, 0},
        {"profile: arrives in the middle", 1, 505, s, 0, {}, {}, 512, 0, 0},
        {"profile: stands", 1, 512, 0, 0, {}, {}, 512, 0, 0},
        {"profile: adventure chosen", 1, 512, 0, 0, {0}, {2}, 512, s, 0},
        {"profile: adventure chosen, coming back", 1, 512, -s, 0, {0}, {}, 512, 0, 0},
        {"profile: main menu chosen", 1, 512, 0, 0, {3}, {1}, 512, -s, 0},
        {"profile: delete, jumping to its door", 1, 345, -s, 0, {2}, {0}, 345, -0.75f * s, -410},
        {"profile: delete, no jump in the air", 1, 345, -s, -100, {2}, {0}, 345, -s, -100},
        {"profile: delete, no jump at 335", 1, 335, -s, 0, {2}, {0}, 335, -s, 0},
        {"profile: a choice dropped walking right", 1, 512, s, 0, {2}, {0}, 512, 0, 0},
        {"confirm: walks in from the right", 4, 950, -s, 0, {}, {}, 950, -s, 0},
        {"confirm: stops", 4, 880, -s, 0, {}, {}, 880, 0, 0},
        {"confirm: delete chosen", 4, 880, 0, 0, {1}, {1}, 880, -s, 0},
        {"confirm: back chosen", 4, 880, 0, 0, {0}, {0}, 880, s, 0},
        {"options: stands", 5, 600, 0, 0, {}, {}, 600, 0, 0},
        {"start room: walks in", 6, 100, s, 0, {}, {}, 100, s, 0},
        {"start room: stops", 6, 600, s, 0, {}, {}, 600, 0, 0},
        {"start room: start chosen", 7, 600, 0, 0, {1}, {1}, 600, s, 0},
        {"start room: back chosen", 6, 600, 0, 0, {0}, {0}, 600, -s, 0},
    };
    // These are set once for all cases, so profile-room cases act for profile 1 with room 1
    // remembered.
    World().selectedProfile = 1;
    World().frontEndRoom = 1;
    for (const WalkCase& c : cases) {
        Go(c.room);
        AllClear();
        // Flags are set straight on buttons and doors instead of through Hit, so only the walking
        // rule runs and no door state changes first.
        for (size_t b : c.pressed)
            Button(b).pressed = 1;
        for (int d : c.open)
            Door(d).opening = 1;
        CActor& body = World().hero.body;
        body.position.x = c.x;
        body.velocity = CVector2(c.vx, c.vy);
        // One update per case with the fixture's clock and no frame, so any change comes from the
        // update itself.
        FrontEndSectorUpdate(&World(), &Room(), now, 0);
        EXPECT_FLOAT_EQ(body.position.x, c.wantX) << c.name;
        EXPECT_FLOAT_EQ(body.velocity.x, c.wantVx) << c.name;
        EXPECT_FLOAT_EQ(body.velocity.y, c.wantVy) << c.name;
    }
}

TEST_F(FrontEndTest, WalkingSideEffects)
{
    World().selectedProfile = 1;
    // Arriving in the middle of a profile room drops every choice and closes door 2.
    Go(1);
    AllClear();
    Button(0).pressed = 1;
    Door(2).opening = 1;
    Door(2).state = CDoor::OpenState;
    CActor& body = World().hero.body;
    body.position.x = 512;
    body.velocity.x = -body.speed;
    // Arriving at 512 walking left does more than stop the hero: it drops the adventure choice and
    // shuts door 2.
    FrontEndSectorUpdate(&World(), &Room(), now, 0);
    EXPECT_FALSE(Button(0).pressed);
    EXPECT_FALSE(Door(2).opening);
    EXPECT_EQ(Door(2).state, &CDoor::ClosedState);

    // A profile chosen while walking back left in room 0 is dropped in the middle.
    Go(0);
    AllClear();
    Button(0).pressed = 1;
    Door(1).state = CDoor::OpenState;
    // In room 0, x 500 already counts as the middle, so the choice is dropped and door 1 shut.
    body.position.x = 500;
    body.velocity.x = -body.speed;
    FrontEndSectorUpdate(&World(), &Room(), now, 0);
    EXPECT_FALSE(Button(0).pressed);
    EXPECT_EQ(Door(1).state, &CDoor::ClosedState);

    // Back to the profile from the confirm room: door 0 leads to the remembered room.
    World().frontEndRoom = 3;
    Go(4);
    AllClear();
    Door(0).opening = 1;
    body.velocity.x = 0;
    body.position.x = 800;
    FrontEndSectorUpdate(&World(), &Room(), now, 0);
    EXPECT_EQ(Door(0).targetRoom, 3);
    EXPECT_TRUE(World().GetRoom(FrontEndSector, 3)->loaded);

    // No remembered room: nothing to load, and nothing breaks.
    World().frontEndRoom = 0xFFFF;
    Go(6);
    AllClear();
    Door(0).opening = 1;
    body.velocity.x = 0;
    FrontEndSectorUpdate(&World(), &Room(), now, 0);
    EXPECT_EQ(Door(0).targetRoom, 1) << "the selected profile's room";
    EXPECT_FLOAT_EQ(body.velocity.x, -body.speed);
}

TEST_F(FrontEndTest, TheSectorInstallsItsUpdate)
{
    // Entering the front end installs FrontEndSectorUpdate, while sector 1 gets DoNothingState in
    // its place.
    EXPECT_EQ(World().sectors[FrontEndSector].update, &FrontEndSectorUpdate);
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    EXPECT_EQ(World().sectors[1].update, SectorUpdate(DoNothingState));
}

} // namespace

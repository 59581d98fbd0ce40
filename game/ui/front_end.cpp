// The front end: labels, profile lines, the invisible buttons and what they do, the walking
// hero, and the objects every room read adds after its file.
#include "game/ui/front_end.h"

#include "game/actors/arm.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/ui/room_texts.h"
#include "game/ui/text_menu.h"
#include "game/world/actor_collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/crt/crt.h"


namespace {

// Rooms 0 to 7; CreateFrontEndLabels and CreateFrontEndButtons ignore higher numbers, and
// ReleaseAction does nothing there.
constexpr uint16_t kFrontEndRooms = 8;
// The confirmation room: PressAction loads it from a profile room and points its door 0 back at
// that room.
constexpr uint16_t kDeleteRoom = 4;
// Target sector of a profile room's door 2 after button 0; button 1 sends that door to ArenaSector
// instead.
constexpr uint16_t kAdventureSector = 1;
constexpr uint32_t kNeverCloses = 0xFFFFFFFFu; // -1 as a closing delay
// Closing delay that CloseDoor and LetGoDoor give a door they stop holding.
constexpr uint32_t kLetGoDelay = 1000;
// The x the hero comes to rest at in a profile room, and the point the main-menu walk returns to.
constexpr float kMiddle = 512.0f;
// Negative, so the hero rises; ProfileRoomWalk uses it to jump up to the delete door.
constexpr float kJumpSpeed = -410.0f;
constexpr uint16_t kButtonCount = 4; // the most buttons a front-end room has

// Label colours.
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
// Passed to CMenuItemDesc in this order: normal, hover, pressed.
struct Colours {
    D3DCOLOR normal, hover, pressed;
};
constexpr Colours kGreen{0xFF00FF00, 0xFF11FF11, 0xFF00FF00};
constexpr Colours kPlain{kWhite, kWhite, kWhite};

struct Label {
    uint16_t room;        // 0-7; 1 stands for each profile room 1-3
    int profileLine;      // 1-3: the profile line of that save; 0: the text below
    const char* text;
    Colours colours;
    float left, top, right, bottom;
};

// CreateFrontEndLabels takes the rows whose room equals TableRoom(roomNo, false), in table order.
// Rows with a profile line get ProfileLine("profileN.kzs") as their text instead, so the main menu
// shows each save's sector and room.
constexpr Label kLabels[] = {
    {0, 0, "Profile 1", {kWhite, 0xFF8888FF, 0xFF8888FF}, 96, 128, 352, 224},
    {0, 1, "", {0xFF8888FF, 0xFF8888FF, 0xFF8888FF}, 96, 224, 352, 259},
    {0, 0, "Profile 2", {kWhite, 0xFFFF44FF, 0xFFFF44FF}, 384, 128, 640, 224},
    {0, 2, "", {0xFFFF44FF, 0xFFFF44FF, 0xFFFF44FF}, 384, 224, 640, 259},
    {0, 0, "Profile 3", {kWhite, 0xFF00CC00, 0xFF00CC00}, 672, 128, 928, 224},
    {0, 3, "", {0xFF00CC00, 0xFF00CC00, 0xFF00CC00}, 672, 224, 928, 259},
    {0, 0, "<EXIT", kGreen, 32, 512, 128, 544},
    {1, 0, "Adventure Mode", {0xFF888888, kWhite, kWhite}, 192, 128, 448, 224},
    {1, 0, "Multiplayer Mode", {0xFF444444, 0xFF000000, 0xFF000000}, 576, 128, 832, 224},
    {1, 0, "<Delete Profile", kGreen, 32, 352, 288, 384},
    {1, 0, "<Main Menu", kGreen, 32, 512, 288, 544},
    {4, 0, "Deletion Can Not Be Undone!!!!", kPlain, 96, 96, 736, 448},
    {4, 0, "Back to Profile>", kGreen, 736, 352, 992, 384},
    {4, 0, "<Delete Profile and Return to Main Menu", kGreen, 32, 480, 288, 544},
    {5, 0, "Options!", kPlain, 288, 64, 736, 608},
    {5, 0, "<Previous Room", kGreen, 32, 352, 288, 384},
    {6, 0, "Adventure Mode Save Data", kPlain, 160, 96, 864, 416},
    {6, 0, "<Back to Profile", kGreen, 32, 512, 288, 544},
    {6, 0, "Start Adventure>", kGreen, 736, 512, 992, 544},
    {7, 0, "Controls on BWASD and UP,DOWN,LEFT,RIGHT", kPlain, 288, 64, 736, 448},
    {7, 0, "<Back to Profile", kGreen, 32, 512, 288, 544},
    {7, 0, "Start Multiplayer>", kGreen, 736, 512, 992, 544},
};

struct ButtonPlace {
    uint16_t room; // 1 stands for each profile room, 6 for rooms 6 and 7
    float x, y, w, h;
};

// The order within a room's rows is the switch index that PressAction and ReleaseAction act on.
// Room 0: profiles 1-3, then exit. Profile rooms: adventure, multiplayer, delete, main menu. Room
// 4: back, delete. Rooms 6 and 7: back, start.
constexpr ButtonPlace kButtons[] = {
    {0, 96, 128, 256, 96},  {0, 384, 128, 256, 96}, {0, 672, 128, 256, 96}, {0, 32, 512, 96, 32},
    {1, 192, 192, 256, 64}, {1, 576, 192, 256, 64}, {1, 64, 352, 192, 32},  {1, 80, 512, 160, 32},
    {4, 768, 352, 192, 32}, {4, 32, 480, 256, 64},
    {5, 64, 512, 192, 32},
    {6, 64, 512, 192, 32},  {6, 736, 512, 256, 32},
};

// The table row a room's labels and buttons are listed under.
uint16_t TableRoom(uint16_t room, bool buttons)
{
    // The three profile rooms share one set of labels and buttons.
    if (room >= 1 && room <= 3)
        return 1;
    // Rooms 6 and 7 have their own labels but share buttons; each has a back and a start button in
    // the same places.
    if (buttons && room == 7)
        return 6;
    return room;
}

// Door `index` of the room; null when it has none of that number.
CDoor* Door(CRoom* room, int index)
{
    // The index is checked against doorCount before the array is used, so callers may pass any
    // number.
    if (!room || !room->doors || index < 0 || index >= room->doorCount)
        return nullptr;
    return &room->doors[index];
}

// Null for a null room or an index past the room's switches.
CButton* Button(CRoom* room, size_t index)
{
    return room && index < room->switches.size() ? room->switches[index] : nullptr;
}

// A missing button counts as not pressed.
bool Pressed(CRoom* room, size_t index)
{
    const CButton* b = Button(room, index);
    return b && b->pressed;
}

// A missing door counts as not opening.
bool Open(CRoom* room, int index)
{
    const CDoor* d = Door(room, index);
    return d && d->opening;
}

// Only clears the button's frame and flag; the door it worked is left to ReleaseAction.
void Release(CRoom* room, size_t index)
{
    if (CButton* b = Button(room, index)) {
        b->currentFrame = 0;
        b->pressed = 0;
    }
}

// Unlike LetGoDoor, this forces the closed state at once. The previous state is saved first,
// before the state is overwritten.
void CloseDoor(CDoor* d)
{
    if (!d)
        return;
    d->previousState = d->state;
    d->state = CDoor::ClosedState;
    d->closingDelay = kLetGoDelay;
    d->opening = 0;
}

// Keeps the door's state and only stops it opening, with the let-go delay.
void LetGoDoor(CDoor* d)
{
    if (!d)
        return;
    d->previousState = d->state;
    d->closingDelay = kLetGoDelay;
    d->opening = 0;
}

// Forces the open state and restarts the frame; HoldDoor below keeps both and only marks the door
// opening with no closing delay.
void OpenDoor(CDoor* d)
{
    if (!d)
        return;
    d->previousState = d->state;
    d->state = CDoor::OpenState;
    d->currentFrame = 0;
    d->closingDelay = kNeverCloses;
    d->opening = 1;
}

void HoldDoor(CDoor* d)
{
    if (!d)
        return;
    d->previousState = d->state;
    d->closingDelay = kNeverCloses;
    d->opening = 1;
}

// Loads front-end room `room` unless it is loaded or does not exist.
void LoadFrontEndRoom(CWorld& world, uint32_t room)
{
    // GetRoom takes a 16-bit room, so larger numbers are dropped rather than truncated.
    if (room > 0xFFFF)
        return;
    // Nothing is loaded when GetRoom finds no such room.
    if (CRoom* r = world.GetRoom(FrontEndSector, static_cast<uint16_t>(room)))
        r->Load(FrontEndSector, static_cast<uint16_t>(room));
}

// Undoes a button's door when it is unpressed. Room 0: exit lets door 0 go, a profile closes door
// 1. Profile rooms: adventure or multiplayer closes door 3 and sets its kind to 1; delete and main
// menu let doors 0 and 1 go. Rooms 4 to 7: button b lets door b go.
void ReleaseAction(CWorld& world, CRoom* room, size_t button)
{
    const uint16_t here = world.currentRoom;
    const int b = static_cast<int>(button);
    if (here == 0) {
        if (b == 3)
            LetGoDoor(Door(room, 0));
        else
            CloseDoor(Door(room, 1));
    } else if (here <= 3) {
        if (b <= 1) {
            CloseDoor(Door(room, 3));
            if (CDoor* d = Door(room, 3))
                d->kind = 1;
        } else {
            LetGoDoor(Door(room, b - 2));
        }
    } else if (here < kFrontEndRooms) {
        LetGoDoor(Door(room, b));
    }
}

void PressAction(CWorld& world, CRoom* room, size_t button)
{
    const uint16_t here = world.currentRoom;
    const int b = static_cast<int>(button);
    if (here == 0) {
        if (b == 3) {
            HoldDoor(Door(room, 0));
            return;
        }
        // Buttons 0-2 pick profiles 1-3. For example, button 1 selects profile 2, points door 1 at
        // room 2, and loads that room.
        const uint16_t profile = static_cast<uint16_t>(b + 1);
        world.selectedProfile = profile;
        if (CDoor* d = Door(room, 1))
            d->targetRoom = profile;
        CProfile::Instance()->Load();
        OpenDoor(Door(room, 1));
        if (CSoundSystem* sound = CSoundSystem::Instance())
            sound->PlayMusic(MusicFrontEnd);
        LoadFrontEndRoom(world, profile);
    } else if (here <= 3) {
        // Remembered so that the confirmation and start rooms can load, and walk back to, this
        // profile room.
        world.frontEndRoom = here;
        if (b <= 1) {
            CDoor* d = Door(room, 2);
            if (!d)
                return;
            d->targetSector = b == 0 ? kAdventureSector : ArenaSector;
            d->targetDoor = 1;
            // The same as OpenDoor except that the door's frame is not restarted.
            d->previousState = d->state;
            d->state = CDoor::OpenState;
            d->closingDelay = kNeverCloses;
            d->opening = 1;
            return;
        }
        // Delete or main menu: both possible destinations are loaded first. The confirmation
        // room's back door is aimed here, and its erase door is given no closing delay but left
        // not opening.
        LoadFrontEndRoom(world, 0);
        LoadFrontEndRoom(world, kDeleteRoom);
        if (CRoom* confirm = world.GetRoom(FrontEndSector, kDeleteRoom)) {
            if (CDoor* back = Door(confirm, 0))
                back->targetRoom = here;
            if (CDoor* erase = Door(confirm, 1)) {
                erase->opening = 0;
                erase->closingDelay = kNeverCloses;
            }
        }
        // Button 2 opens door 0 (to the delete room) and button 3 opens door 1 (to the main menu).
        OpenDoor(Door(room, b - 2));
    } else if (here == kDeleteRoom) {
        // Both of this room's possible destinations are loaded before button b holds door b open.
        LoadFrontEndRoom(world, 0);
        LoadFrontEndRoom(world, world.selectedProfile);
        HoldDoor(Door(room, b));
    } else if (here == 6 || here == 7) {
        LoadFrontEndRoom(world, world.selectedProfile);
        HoldDoor(Door(room, b));
    }
}

// The hero has reached the middle of a profile room: every choice dropped.
void ArriveInProfileRoom(CRoom* room, CActor& body)
{
    for (size_t b = 0; b < kButtonCount; ++b)
        Release(room, b);
    for (int d = 0; d <= 2; ++d)
        if (CDoor* door = Door(room, d))
            door->opening = 0;
    if (CDoor* d = Door(room, 2))
        d->state = CDoor::ClosedState;
    body.velocity.x = 0.0f;
    body.position.x = kMiddle;
}

// If the exit door is open, he walks left. With no profile pressed, he walks back left while right
// of the middle, then stops. With a profile pressed, he keeps walking right unless already heading
// left.
void MainMenuWalk(CRoom* room, CActor& body)
{
    const float s = body.speed;
    float& vx = body.velocity.x;
    if (Open(room, 0)) {
        vx = -s;
    } else if (!Pressed(room, 0) && !Pressed(room, 1) && !Pressed(room, 2)) {
        vx = body.position.x > kMiddle ? -s : 0.0f;
    } else if (vx >= 0.0f) {
        vx = s;
    } else if (body.position.x > kMiddle) {
        vx = -s;
    } else {
        // A choice made while he walked back to the middle is dropped there.
        vx = 0.0f;
        for (size_t b = 0; b < 3; ++b)
            Release(room, b);
        if (CDoor* d = Door(room, 1))
            d->state = CDoor::ClosedState;
    }
}

// From either side he first walks into the band 500 to 524. Inside it, a pressed adventure or
// multiplayer button sends him right toward door 2, unless he was heading left. Once no door is
// opening, any motion ends in ArriveInProfileRoom.
void ProfileRoomWalk(CWorld& world, CRoom* room, CActor& body)
{
    const float s = body.speed;
    float& vx = body.velocity.x;
    const float x = body.position.x;
    if (x < 500.0f && vx >= 0.0f) {
        vx = s;
        return;
    }
    if (x > 524.0f && vx <= 0.0f) {
        vx = -s;
        return;
    }
    if (Pressed(room, 0) || Pressed(room, 1)) {
        if (vx == -s)
            ArriveInProfileRoom(room, body);
        else
            vx = s;
        return;
    }
    if (!Open(room, 0) && !Open(room, 1)) {
        if (vx == s || vx == -s)
            ArriveInProfileRoom(room, body);
        return;
    }
    // Door 0 or 1 is opening. If he was heading right, that choice is dropped and he stops at the
    // middle; otherwise he walks left toward the door.
    world.frontEndRoom = world.currentRoom;
    if (vx == s) {
        for (int d = 0; d <= 1; ++d)
            if (CDoor* door = Door(room, d))
                door->opening = 0;
        Release(room, 2);
        Release(room, 3);
        vx = 0.0f;
        body.position.x = kMiddle;
    } else {
        vx = -s;
    }
    // Up to the delete door, which hangs above the floor.
    if (Open(room, 0) && 335.0f < body.position.x && body.position.x < 355.0f &&
        body.velocity.y == 0.0f) {
        // Slows him to three quarters of his speed for the jump. The velocity.y check keeps him
        // from jumping again while already in the air.
        vx = -0.75f * s;
        body.velocity.y = kJumpSpeed;
    }
}

// Entering from the right, he walks left past x 900. With the erase door opening, he keeps walking
// left. Otherwise he stops, clearing door 0's opening flag. When the back door opens, it is aimed
// at the remembered profile room and he walks right.
void ConfirmRoomWalk(CWorld& world, CRoom* room, CActor& body)
{
    const float s = body.speed;
    float& vx = body.velocity.x;
    if (body.position.x > 900.0f && vx < 0.0f) {
        vx = -s;
    } else if (Open(room, 1)) {
        vx = -s;
    } else if (vx == -s) {
        if (CDoor* d = Door(room, 0))
            d->opening = 0;
        vx = 0.0f;
    } else if (Open(room, 0)) {
        if (CDoor* d = Door(room, 0))
            d->targetRoom = world.frontEndRoom;
        LoadFrontEndRoom(world, world.frontEndRoom);
        vx = s;
    }
}

// The mirror of ConfirmRoomWalk. He walks right to the middle, and keeps going while the start
// door is opening; otherwise he stops. When the back door opens, it is aimed at the selected
// profile room and he walks left.
void StartRoomWalk(CWorld& world, CRoom* room, CActor& body)
{
    const float s = body.speed;
    float& vx = body.velocity.x;
    if (body.position.x < kMiddle && vx > 0.0f) {
        vx = s;
    } else if (Open(room, 1)) {
        vx = s;
    } else if (vx == s) {
        if (CDoor* d = Door(room, 0))
            d->opening = 0;
        vx = 0.0f;
    } else if (Open(room, 0)) {
        if (CDoor* d = Door(room, 0))
            d->targetRoom = world.selectedProfile;
        LoadFrontEndRoom(world, world.frontEndRoom);
        vx = -s;
    }
}

// A button with an invisible texture and a single frame of the place's size. Its state function is
// FrontEndButtonState. If the texture does not load, the button keeps its default texture.
CButton* NewFrontEndButton(const ButtonPlace& p)
{
    CButton* button = new CButton();
    if (CGraphics* graphics = CGraphics::Instance())
        if (CTextureRecord* record = graphics->LoadTexture("art assests\\invisible.png"))
            button->texture = record->texture;
    button->CreateAnimations(1);
    CAnimation& a = button->animations[0];
    a.CreateFrames(1, 0);
    a.SetFrame(0, 0, 0, 0, 0, 4, 4, 4, 4);
    a.SetFrameRect(0, p.w, 0, p.h, 0, 0);
    button->position = button->previousPosition = CVector2(p.x, p.y);
    button->state = FrontEndButtonState;
    return button;
}

// Sector 1 room 0's welcome picture and the four portraits.
void CreateWelcomePictures(CRoom& room)
{
    struct Picture {
        const char* path;
        int32_t width, height, sheetW, sheetH, originX;
        float x, y;
    };
    static constexpr Picture kPictures[] = {
        {"art assests\\welcome.png", 512, 192, 512, 256, 256, 320, 288},
        {"art assests\\Davix.png", 64, 64, 64, 64, 32, 1664, 192},
        {"art assests\\Corum.png", 64, 64, 64, 64, 32, 1760, 192},
        {"art assests\\Tork.png", 64, 64, 64, 64, 32, 1856, 192},
        {"art assests\\Tavik.png", 64, 64, 64, 64, 32, 1952, 192},
    };
    for (const Picture& p : kPictures) {
        CSprite* sprite = new CSprite();
        if (CGraphics* graphics = CGraphics::Instance())
            if (CTextureRecord* record = graphics->LoadTexture(p.path))
                sprite->texture = record->texture;
        sprite->CreateAnimations(1);
        CAnimation& a = sprite->animations[0];
        a.CreateFrames(2, 0);
        a.SetFrame(0, p.originX, 0, 0, 0, p.width, p.height, p.sheetW, p.sheetH);
        sprite->position = CVector2(p.x, p.y);
        room.sprites.push_back(sprite);
    }
}

} // namespace

// Reads the first 23 bytes and takes two little-endian 16-bit values: the sector from bytes 17-18
// and the room from bytes 19-20. For example, 02 00 05 00 there gives "Sector: 2  Room: 5".
std::string ProfileLine(const std::string& fileName)
{
    std::string line = "Sector: 1  Room: 0";
    FILE* file = GameFileOpen(fileName.c_str(), "rb");
    if (!file)
        return line;
    unsigned char bytes[23];
    if (fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes)) {
        const unsigned sector = bytes[17] | bytes[18] << 8;
        const unsigned room = bytes[19] | bytes[20] << 8;
        // Built whole, so that a sector of more than one digit cannot shift the room.
        line = "Sector: " + std::to_string(sector) + "  Room: " + std::to_string(room);
    }
    fclose(file);
    return line;
}

// Any earlier text menu is deleted and replaced. The profile lines are read from the save files on
// every call.
void CreateFrontEndLabels(CRoom* room, uint16_t roomNo)
{
    if (!room || roomNo >= kFrontEndRooms)
        return;
    delete room->textMenu;
    CTextMenu* menu = new CTextMenu(35, 0, nullptr, MenuFormatCentred);
    room->textMenu = menu;
    menu->state = 1;
    const uint16_t row = TableRoom(roomNo, false);
    for (const Label& l : kLabels) {
        if (l.room != row)
            continue;
        const std::string text = l.profileLine
                                     ? ProfileLine("profile" + std::to_string(l.profileLine) + ".kzs")
                                     : std::string(l.text);
        menu->items.push_back(new CMenuItem(
            CMenuItemDesc(text, l.colours.normal, l.colours.hover, l.colours.pressed, nullptr,
                          ItemNormal, new CFrameRect(l.left, l.top, l.right, l.bottom),
                          ItemIdInRoom),
            MenuItemMouseUpdate));
    }
}

// Each call appends new buttons and never removes earlier ones.
void CreateFrontEndButtons(CRoom* room, uint16_t roomNo)
{
    if (!room || roomNo >= kFrontEndRooms)
        return;
    const uint16_t row = TableRoom(roomNo, true);
    for (const ButtonPlace& p : kButtons)
        if (p.room == row)
            room->switches.push_back(NewFrontEndButton(p));
}

// The room's texts come first, then the front-end buttons or the welcome pictures.
void CreateRoomSpecialObjects(CRoom* room, uint16_t sector, uint16_t roomNo)
{
    if (!room)
        return;
    CreateRoomScriptObjects(room, sector, roomNo);
    if (sector == FrontEndSector)
        CreateFrontEndButtons(room, roomNo);
    else if (sector == 1 && roomNo == 0)
        CreateWelcomePictures(*room);
}

int32_t FrontEndButtonState(CRoom* room, CButton* button, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!world || !button)
        return 0;
    CArm& hand = world->hero.arm;
    // Only a thrown hand can press a button.
    if (hand.state == &CArm::IdleState)
        return 0;
    if (CollideActors(&hand, button, false) == 0)
        return 0;
    // The hand stops on contact even when the toggle below must wait.
    hand.velocity = CVector2(0.0f, 0.0f);
    // A toggle needs more than ToggleInterval since the last one; exactly equal still waits.
    if (!(button->time + CButton::ToggleInterval < now))
        return 0;
    button->pressed = button->pressed ? 0 : 1;
    button->time = now;
    // Finds the button's own index, which ReleaseAction and PressAction go by; a button not in the
    // room's switches does nothing.
    size_t self = room ? room->switches.size() : 0;
    for (size_t i = 0; room && i < room->switches.size(); ++i)
        if (room->switches[i] == button)
            self = i;
    if (!room || self == room->switches.size())
        return 0;
    if (!button->pressed) {
        ReleaseAction(*world, room, self);
        return 0;
    }
    // Other pressed buttons are undone before the new action runs. For example, in room 0 with
    // profile 1 pressed, hitting profile 2 first closes door 1, then reopens it aimed at room 2.
    for (size_t j = 0; j < room->switches.size(); ++j) {
        if (j == self || !room->switches[j]->pressed)
            continue;
        Release(room, j);
        ReleaseAction(*world, room, j);
    }
    PressAction(*world, room, self);
    return 0;
}

// Chooses the walk by the current room number.
int32_t FrontEndSectorUpdate(CWorld* world, CRoom* room, uint32_t, int32_t)
{
    if (!world || !room)
        return 0;
    CActor& body = world->hero.body;
    const uint16_t here = world->currentRoom;
    if (here == 0)
        MainMenuWalk(room, body);
    else if (here <= 3)
        ProfileRoomWalk(*world, room, body);
    else if (here == kDeleteRoom)
        ConfirmRoomWalk(*world, room, body);
    else if (here == 6 || here == 7)
        StartRoomWalk(*world, room, body);
    // The options room and rooms past the front end's eight stand still.
    return 0;
}

// CWorld::ChangeRoom and CWorld::FlushDeathEffects: moving the hero between rooms and
// sectors, with the music, the loading and unloading, the arena's binding sets, the hero's
// placement at the arrival door and the camera; and finishing pending enemy deaths at once.
#include "game/world/world.h"

#include "game/actors/death_effect.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/world/file_names.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/sector_music.h"
#include "platform/crt/crt.h"
#include "platform/win32/win32.h"

namespace {

// Targets: -2 in either number means "the door's link"; a sector above 20 means the
// current one, which the change then names -1.
constexpr int32_t kLinkTarget = -2;
constexpr int32_t kCurrentSector = -1;
constexpr int32_t kHighestSector = 20;
constexpr uint16_t kExitSector = 0;
constexpr int32_t kAdventureBindings = 0;
constexpr int32_t kArenaBindings = 1;

// A new game starts in sector 1 room 0; the front end's delete passage leads from its room
// 4 into room 0; the crash screen belongs to sector 1 room 7.
constexpr uint16_t kNewGameSector = 1;
constexpr uint16_t kNewGameRoom = 0;
constexpr uint16_t kDeleteRoom = 4;
constexpr uint16_t kCrashSector = 1;
constexpr uint16_t kCrashRoom = 7;
constexpr DWORD kCrashPause = 100; // ms of silence before the crash screen

// Where the hero appears, from the arrival door's top-left corner, by the passage.
constexpr float kHatchX = 64.0f;
constexpr float kHatchAbove = 16.0f;    // climbing up out of a floor hatch
constexpr float kHatchBelow = 116.0f;   // dropping through a ceiling hatch
constexpr float kClimbSpeed = -128.0f;  // what is left of the jump after a hatch going up
constexpr float kWallLeft = 20.0f;      // walking left: left of a right-wall door
constexpr float kWallRight = 55.0f;     // walking right: right of a left-wall door
constexpr float kWallBelow = 128.0f;    // the floor under a wall door
// Without a door (respawns, the arena's end, a link inside the sector, a resumed game
// without a save station) the hero stands on the floor of a one-screen room.
constexpr float kNoDoorX = 512.0f;
constexpr float kNoDoorY = 640.0f;

// Door `index` of a loaded room; null when there is none.
CDoor* DoorOf(CRoom* room, int32_t index)
{
    if (!room || !room->loaded || !room->doors || index < 0 || index >= room->doorCount)
        return nullptr;
    return &room->doors[index];
}

// The room count the sector's text file names, read as CSector::Load reads it; 0 when the
// file cannot be read or its count cannot be loaded.
long SectorFileRoomCount(int32_t sector)
{
    if (sector <= 0)
        return 0;
    FILE* file = GameFileOpen(SectorScriptFileName(static_cast<uint16_t>(sector)).c_str(), "r");
    if (!file)
        return 0;
    long count = 0;
    const bool counted = fscanf(file, "%ld", &count) == 1 && count > 0 && count <= 0xFFFF;
    fclose(file);
    return counted ? count : 0;
}

// True when room `room` of another sector can be loaded: the sector exists and its file
// names a room of that number. Checked before the current sector is unloaded.
bool CanEnter(const CWorld& world, int32_t sector, int32_t room)
{
    return sector > 0 && sector < world.sectorCount && room >= 0 &&
           room < SectorFileRoomCount(sector);
}

// The hand on the arm, where it stays this frame.
void PlaceHand(CHero& hero)
{
    hero.arm.PlaceHand(&hero);
    hero.arm.previousPosition = hero.arm.position;
}

// Way-points set in the old room mean nothing in the new one.
void ClearSlots(CHero& hero)
{
    hero.arm.ClearSlots();
}

// The hero stands at (512, 640), walking, facing right, with the hand on his arm.
void PlaceWithoutDoor(CWorld& world)
{
    CHero& hero = world.hero;
    CActor& body = hero.body;
    body.position = body.previousPosition = CVector2(kNoDoorX, kNoDoorY);
    body.lastStepX = kNoDoorX;
    body.lastStepY = kNoDoorY;
    body.velocity.y = 0.0f;
    hero.state = &CHero::WalkState;
    body.facing = 0;
    PlaceHand(hero);
    hero.PlaceArm();
    ClearSlots(hero);
    PlaceHand(hero);
}

// Puts the hero at the arrival door t, by the kind of the door he walked through and the
// way he was moving.
void PlaceAtDoor(CWorld& world, const CDoor& t, uint16_t kind, uint16_t room)
{
    CActor& body = world.hero.body;
    CVector2 at;
    if (CDoor::IsHatch(kind)) {
        at.x = t.position.x + kHatchX;
        if (body.velocity.y < 0.0f) {
            at.y = t.position.y - kHatchAbove;
            body.velocity.y = kClimbSpeed;
        } else {
            at.y = t.position.y + kHatchBelow;
        }
    } else {
        at.x = body.velocity.x < 0.0f ? t.position.x - kWallLeft : t.position.x + kWallRight;
        at.y = t.position.y + kWallBelow;
    }
    world.currentRoom = room;
    body.position = body.previousPosition = at;
}

// The arm and the new room after a door passage: the hand back on the arm, the arrival door
// closed behind the hero.
void SettleAfterDoor(CWorld& world, CDoor& t)
{
    CHero& hero = world.hero;
    ClearSlots(hero);
    hero.arm.state = &CArm::IdleState;
    t.opening = 0;
    hero.PlaceArm();
    PlaceHand(hero);
}

// The staged crash screen, on the first entry into its room.
void CrashScreenOnFirstVisit(const CWorld& world)
{
    CProfile* profile = CProfile::Instance();
    if (world.currentSector != kCrashSector || world.currentRoom != kCrashRoom ||
        profile->crashSeen)
        return;
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlayMusic(MusicStop);
    Sleep(kCrashPause);
    ShowMenuPage(CrashPage);
    profile->crashSeen = 1;
}

void SwapBindings(int32_t save, int32_t load)
{
    if (CInput* input = CInput::Instance()) {
        input->SaveBindings(save);
        input->LoadBindings(load);
    }
}

// Into the arena: its bindings, its one room, full health; nothing is placed.
void EnterArena(CWorld& world)
{
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlayMusic(MusicStop);
    SwapBindings(kAdventureBindings, kArenaBindings);
    world.sectors[world.currentSector].Unload();
    world.currentSector = ArenaSector;
    world.currentRoom = 0;
    world.sectors[ArenaSector].Load(ArenaSector, 0);
    world.hero.ResetHealth();
}

// Resumes a saved game at its save station (the saved room's first item); false when that
// room has no item to stand at.
bool ResumeAtSaveStation(CWorld& world, uint16_t sector, uint16_t room)
{
    PlaySectorMusic(sector, 0);
    world.currentRoom = room;
    world.currentSector = sector;
    world.sectors[sector].Load(sector, room);
    const CRoom* target = world.CurrentRoom();
    if (!target || target->items.empty())
        return false;
    CActor& body = world.hero.body;
    body.position = body.previousPosition = target->items[0]->actor.position;
    return true;
}

// Where a change leads, worked out before anything changes.
struct Passage {
    int32_t sector;      // kCurrentSector for a change inside the current sector
    int32_t room;
    int32_t arrival;     // door of the target room
    int32_t musicSector; // the target as asked for, for the first music request
    int32_t musicRoom;
    uint16_t kind;       // of the door walked through; 0 without a door
    bool resume;         // leaving the front end into a saved game
};

enum class Plan { Go, NoDoor, Fail };

// Fills `p` from the arguments of ChangeRoom. NoDoor when the door to follow does not exist;
// Fail for sector 0 and for a target that cannot be loaded.
Plan PlanPassage(const CWorld& world, int32_t door, int32_t targetSector, int32_t targetRoom,
                 bool throughDoor, Passage& p)
{
    const CDoor* walked = DoorOf(world.CurrentRoom(), door);
    p = Passage{targetSector, targetRoom, door, 0, 0, 0, false};
    if (targetSector == kLinkTarget || targetRoom == kLinkTarget) {
        if (!walked || !walked->linked)
            return Plan::NoDoor;
        p.sector = walked->targetSector;
        p.room = walked->targetRoom;
        p.arrival = walked->targetDoor;
    }
    if (p.sector > kHighestSector)
        p.sector = kCurrentSector;
    // Read before anything is loaded: the door goes with its room.
    p.kind = throughDoor && walked ? walked->kind : 0;
    p.musicSector = p.sector;
    p.musicRoom = p.room;

    if (p.sector == kExitSector)
        return Plan::Fail;
    if (p.sector == kCurrentSector || p.sector == world.currentSector) {
        const CSector& here = world.sectors[world.currentSector];
        return here.rooms && p.room >= 0 && p.room < here.roomCount ? Plan::Go : Plan::Fail;
    }
    if (p.sector == ArenaSector)
        return CanEnter(world, ArenaSector, 0) ? Plan::Go : Plan::Fail;
    if (world.currentSector == FrontEndSector) {
        const CProfile* profile = CProfile::Instance();
        const uint16_t s = profile->savedSector;
        const uint16_t r = profile->savedRoom;
        // A saved place that cannot be loaded starts the game afresh instead.
        p.resume = !(s == kNewGameSector && r == kNewGameRoom) && CanEnter(world, s, r);
        if (p.resume)
            return Plan::Go;
        p.sector = kNewGameSector;
        p.room = kNewGameRoom;
    }
    return CanEnter(world, p.sector, p.room) ? Plan::Go : Plan::Fail;
}

enum class Entry { Done, Arrive, Fail };

// Unloads the current sector and loads the target's: the arena, a resumed game at its save
// station (Done), or the target room, where the hero then arrives (Arrive).
Entry EnterSector(CWorld& world, Passage& p, bool& throughDoor)
{
    if (p.sector == ArenaSector) {
        EnterArena(world);
        return Entry::Done;
    }
    const uint16_t leaving = world.currentSector;
    world.sectors[leaving].Unload();
    if (leaving == FrontEndSector) {
        CProfile* profile = CProfile::Instance();
        profile->StartPlayClock();
        if (p.resume) {
            if (ResumeAtSaveStation(world, profile->savedSector, profile->savedRoom))
                return Entry::Done;
            // A saved room without a save station: the hero stands as without a door.
            p.room = world.currentRoom;
            throughDoor = false;
            return Entry::Arrive;
        }
    } else if (leaving == ArenaSector) {
        SwapBindings(kArenaBindings, kAdventureBindings);
    }
    PlaySectorMusic(p.sector, 0);
    world.currentRoom = static_cast<uint16_t>(p.room);
    world.currentSector = static_cast<uint16_t>(p.sector);
    return world.sectors[world.currentSector].Load(world.currentSector, world.currentRoom)
               ? Entry::Arrive
               : Entry::Fail;
}

// Makes the target room the hero's room with its neighbours loaded and places him: at the
// arrival door after a passage, otherwise at (512, 640).
bool Arrive(CWorld& world, const Passage& p, bool throughDoor)
{
    CSector& here = world.sectors[world.currentSector];
    const uint16_t room = static_cast<uint16_t>(p.room);
    const uint16_t previous = world.currentRoom;
    if (throughDoor && p.sector != kCurrentSector) {
        if (!here.LoadRoomAndNeighbours(world.currentSector, room, previous))
            return false;
        // The front end's delete passage. It rebuilds room 0, so it runs before the arrival
        // door there is looked up.
        if (!CDoor::IsHatch(p.kind) && world.currentSector == FrontEndSector &&
            previous == kDeleteRoom && room == 0)
            CProfile::Instance()->Delete();
        if (CDoor* t = DoorOf(world.GetRoom(world.currentSector, room), p.arrival)) {
            PlaceAtDoor(world, *t, p.kind, room);
            SettleAfterDoor(world, *t);
            CrashScreenOnFirstVisit(world);
            return true;
        }
        // An arrival door the room does not have: the hero stands as without a door.
    } else if (!here.LoadRoomAndNeighbours(world.currentSector, room, -1)) {
        return false;
    }
    world.currentRoom = room;
    PlaceWithoutDoor(world);
    return true;
}

// However the hero comes in, the first motion step of the room's enemies must not span the
// time the room was away: a room that stayed loaded as a neighbour keeps whatever motion its
// enemies had when he left it.
void BringClocksUpToDate(CWorld& world)
{
    if (CRoom* room = world.CurrentRoom())
        for (CEnemy* enemy : room->enemies)
            enemy->time = world.gameTime;
}

} // namespace

bool CWorld::ChangeRoom(int32_t door, int32_t targetSector, int32_t targetRoom, bool throughDoor)
{
    // Pending effects point into the room being left, however it is left.
    FlushDeathEffects();
    Passage p;
    switch (PlanPassage(*this, door, targetSector, targetRoom, throughDoor, p)) {
    case Plan::NoDoor:
        return true;
    case Plan::Fail:
        return false;
    case Plan::Go:
        break;
    }
    PlaySectorMusic(p.musicSector, p.musicRoom);
    // The hero's block stays behind with its room.
    hero.body.LeavePlatform(false);
    if (p.sector != kCurrentSector && p.sector != currentSector) {
        const Entry entry = EnterSector(*this, p, throughDoor);
        if (entry == Entry::Fail)
            return false;
        if (entry == Entry::Done) {
            BringClocksUpToDate(*this);
            return true;
        }
    }
    if (!Arrive(*this, p, throughDoor))
        return false;
    BringClocksUpToDate(*this);
    const CVector2 camera = CameraTarget();
    CGraphics::Instance()->CenterCamera(camera.x, camera.y);
    CGraphics::PurgeUnusedTextures();
    return true;
}

void CWorld::FlushDeathEffects()
{
    // Each effect leaves the list before it is destroyed, so the effects still to come are
    // exactly the ones in the list.
    while (!deathEffects.empty()) {
        CDeathEffect* effect = deathEffects.back();
        deathEffects.pop_back();
        CRoom* room = CurrentRoom();
        const int32_t index = effect->enemyIndex;
        const bool bursting = effect->state != CDeathEffect::LingerState;
        if (bursting && room && index >= 0 && static_cast<size_t>(index) < room->enemies.size()) {
            for (CDeathEffect* other : deathEffects)
                if (other->enemyIndex > index)
                    --other->enemyIndex;
            delete room->enemies[static_cast<size_t>(index)];
            room->enemies.erase(room->enemies.begin() + index);
        }
        delete effect;
    }
}

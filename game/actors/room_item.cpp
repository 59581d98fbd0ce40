// CRoomItem: construction, the sprites of the three types and their states.
#include "game/actors/room_item.h"

#include "game/actors/door.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_menu.h"
#include "game/world/actor_collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

constexpr uint32_t kUpgradeFrameTime = 100;
constexpr uint32_t kStationFrameTime = 300;
constexpr uint32_t kPullFrameTime = 150;
// The save station sheet is cut into 256-pixel square cells, two rows of four frames, and each
// frame is anchored 128 pixels in from its cell's left edge.
constexpr int32_t kStationSize = 256;
constexpr int32_t kStationAnchor = 128;
// The upgrade sheet is one row of eight 32-pixel cells: frame 0 is the look of a taken upgrade,
// and the waiting loop runs over frames 1 to 7 only.
constexpr int32_t kUpgradeFrames = 8;
constexpr int32_t kUpgradeSize = 32;
constexpr int32_t kStationFrames = 4;
constexpr uint16_t kWalkOutLeftSector = 1; // sector 1 room 7 always walks the hero out left
constexpr uint16_t kWalkOutLeftRoom = 7;

// The item's image: the texture taken, the sheet size given back; null when it cannot load.
CTextureRecord* LoadSheet(CActor& actor, const char* path)
{
    CGraphics* graphics = CGraphics::Instance();
    CTextureRecord* record = graphics ? graphics->LoadTexture(path) : nullptr;
    // When the load fails, the actor keeps whatever texture it had.
    if (record)
        actor.texture = record->texture;
    return record;
}

bool Touches(CWorld& world, CRoomItem& item)
{
    return CollideActors(&world.hero.body, &item.actor, false) != 0;
}

// Advances the current animation's frame once `interval` ms have passed, wrapping to 0.
void Animate(CActor& actor, uint32_t now, uint32_t interval)
{
    // The unsigned difference decides this. With interval 300 and time 1000, now 1300 gives no
    // step and 1301 steps. A `now` earlier than `time` wraps to a huge difference and steps at
    // once.
    if (now - actor.time <= interval)
        return;
    actor.time = now;
    // Without a usable animation the count is 0 and the frame stays at 0. With four frames, frame
    // 3 wraps to 0.
    const uint16_t count = actor.animations && actor.currentAnimation < actor.animationCount
                               ? actor.animations[actor.currentAnimation].frameCount
                               : 0;
    actor.currentFrame = count == 0 || actor.currentFrame + 1 >= count
                             ? 0
                             : static_cast<uint16_t>(actor.currentFrame + 1);
}

// The x of the room's first door; none when the room has no door.
bool FirstDoorX(const CWorld& world, float& x)
{
    // Both the pull and the active state steer the hero by this door, so only `doors[0]` matters,
    // whatever other doors the room has.
    const CRoom* room = world.CurrentRoom();
    if (!room || !room->doors || room->doorCount == 0)
        return false;
    x = room->doors[0].position.x;
    return true;
}

void ChangeState(CRoomItem& item, RoomItemState next)
{
    item.previousState = item.state;
    item.state = next;
}

} // namespace

// A type that is none of the three becomes a save station with valueA 0 and valueB -1, like the
// default item. For a key, `a` is its index and `b > 0` marks it collected.
CRoomItem::CRoomItem(int32_t type_, int32_t a, int32_t b)
    : valueA(0), valueB(-1), keyIndex(0), collected(0), actor(), type(SaveStation),
      pullPending(0), state(DoNothingState), previousState(DoNothingState)
{
    if (type_ == Key) {
        type = Key;
        keyIndex = static_cast<int8_t>(a);
        collected = b > 0 ? 1 : 0;
    } else if (type_ == SaveStation || type_ == HealthUpgrade) {
        type = type_;
        valueA = a;
        valueB = b;
    }
}

CRoomItem::CRoomItem() : CRoomItem(SaveStation, 0, -1) {}

CRoomItem::~CRoomItem() = default;

void CRoomItem::SetPosition(float x, float y)
{
    actor.position = CVector2(x, y);
    actor.previousPosition = actor.position;
}

void CRoomItem::SetCollected(bool flag)
{
    collected = flag ? 1 : 0;
    // For types other than key, only the flag is recorded; frame and state stay as they are.
    if (type != Key)
        return;
    // A status-band key shows frame 1 once collected. A room key that KeyWaitState picks up shows
    // frame 0 instead.
    actor.currentFrame = flag ? 1 : 0;
    state = flag ? RoomItemState(DoNothingState) : KeyWaitState;
}

uint8_t CRoomItem::UpgradeBit(int32_t bitNumber)
{
    // The number is masked to 0..31, and only 0..7 give a bit. So 3 gives 8, while 9 and -1
    // (masked to 31) give 0, and such an upgrade never reads as taken and adds nothing when picked
    // up.
    const int32_t bit = bitNumber & 31;
    return bit < 8 ? static_cast<uint8_t>(1u << bit) : 0;
}

bool CRoomItem::SetupKey(int32_t k)
{
    if (type != Key)
        return false;
    CTextureRecord* sheet = LoadSheet(actor, "Art Assests\\Keys.png");
    if (!sheet)
        return false;
    // Key k uses row k of the sheet, one tile high: column 0 is the uncollected look and column 1
    // the collected one. With zoom z and width w, key 3 sits at x = z·w − 2.5T and key 0 at z·w −
    // 7T, half a tile above the top.
    const int32_t t = TileSize;
    actor.CreateAnimations(1);
    CAnimation& a = actor.animations[0];
    a.CreateFrames(2, 0);
    a.SetFrame(0, 0, 0, 0, t * k, t, t * k + t, sheet->width, sheet->height);
    a.SetFrame(1, 0, 0, t, t * k, 2 * t, t * k + t, sheet->width, sheet->height);
    a.SetFrameRect(0, TileSizeF, TileSizeF, 0, 0, 0);
    const CGraphics* graphics = CGraphics::Instance();
    const float x = graphics->zoom * static_cast<float>(graphics->width) - TileSizeF -
                    static_cast<float>(4 - k) * TileSizeF * 1.5f;
    SetPosition(x, -0.5f * TileSizeF);
    // Applies the frame and state that match the flag the constructor stored.
    SetCollected(collected != 0);
    return true;
}

bool CRoomItem::SetupHealthUpgrade()
{
    if (type != HealthUpgrade)
        return false;
    CTextureRecord* sheet = LoadSheet(actor, "Art Assests\\HealthUpgrade.png");
    if (!sheet)
        return false;
    actor.CreateAnimations(1);
    CAnimation& a = actor.animations[0];
    a.CreateFrames(kUpgradeFrames, 0);
    for (int32_t i = 0; i < kUpgradeFrames; ++i)
        a.SetFrame(i, 0, 0, kUpgradeSize * i, 0, kUpgradeSize * i + kUpgradeSize, kUpgradeSize,
                   sheet->width, sheet->height);
    a.SetFrameRect(0, kUpgradeSize, kUpgradeSize, 0, 0, 0);
    // The profile decides at set-up time: a taken upgrade starts in DoNothingState on frame 0, and
    // one still waiting starts looping from frame 1.
    const bool taken = (CProfile::Instance()->healthUpgrades & UpgradeBit(valueA)) != 0;
    state = previousState = taken ? RoomItemState(DoNothingState) : HealthUpgradeState;
    actor.currentFrame = taken ? 0 : 1;
    return true;
}

bool CRoomItem::SetupSaveStation()
{
    if (type != SaveStation)
        return false;
    CTextureRecord* sheet = LoadSheet(actor, "Art Assests\\SaveStation.png");
    if (!sheet)
        return false;
    // Row 0 serves the idle and active states, and row 1 the pull.
    actor.CreateAnimations(2);
    for (int32_t row = 0; row < 2; ++row) {
        CAnimation& a = actor.animations[row];
        a.CreateFrames(kStationFrames, 0);
        const int32_t y = kStationSize * row;
        for (int32_t i = 0; i < kStationFrames; ++i)
            a.SetFrame(i, kStationAnchor, 0, kStationSize * i, y, kStationSize * i + kStationSize,
                       y + kStationSize, sheet->width, sheet->height);
        a.SetFrameRect(kStationAnchor, kStationAnchor, kStationSize, 0, 0, 0);
    }
    state = previousState = SaveStationIdleState;
    return true;
}

int32_t CRoomItem::KeyWaitState(CRoomItem* item, uint32_t, int32_t)
{
    CWorld* world = GameWorld();
    if (!item || !world || !Touches(*world, *item))
        return 0;
    ChangeState(*item, DoNothingState);
    item->collected = 1;
    item->actor.currentFrame = 0;
    const int k = item->keyIndex;
    // An index outside 0..3 still ends the room key's wait, but touches no status-band key and no
    // profile entry.
    if (k < 0 || k > 3)
        return 0;
    world->hero.keys[k].SetCollected(true);
    CProfile::Instance()->keys[k] = 1;
    return 0;
}

int32_t CRoomItem::HealthUpgradeState(CRoomItem* item, uint32_t now, int32_t)
{
    if (!item)
        return 0;
    CActor& a = item->actor;
    if (now - a.time > kUpgradeFrameTime) {
        const uint16_t count = a.animations ? a.animations[0].frameCount : 0;
        // The wrap goes to 1, never 0, so the loop keeps the taken frame out.
        a.currentFrame = a.currentFrame + 1 >= count ? 1 : static_cast<uint16_t>(a.currentFrame + 1);
        a.time = now;
    }
    CWorld* world = GameWorld();
    if (!world || !Touches(*world, *item))
        return 0;
    ChangeState(*item, DoNothingState);
    CProfile::Instance()->healthUpgrades |= UpgradeBit(item->valueA);
    a.currentFrame = 0;
    // ResetHealth recounts the profile's bits. With bits 0b101 the maximum is 7; picking up bit 1
    // makes it 8, and the hero is healed to full.
    world->hero.ResetHealth();
    return 0;
}

int32_t CRoomItem::SaveStationIdleState(CRoomItem* item, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!item || !world)
        return 0;
    CHero& hero = world->hero;
    item->actor.currentAnimation = 0;
    // Only a walking hero at or below StationFloorY can use the station. Standing still, he is
    // healed and the station turns active. Still moving, he is stopped in place and pulled to the
    // station first.
    const bool onFloor = hero.state == &CHero::WalkState && hero.body.position.y >= StationFloorY;
    if (onFloor && Touches(*world, *item)) {
        if (hero.body.velocity == CVector2(0.0f, 0.0f)) {
            hero.ResetHealth();
            item->pullPending = 0;
            ChangeState(*item, SaveStationActiveState);
        } else {
            hero.Respawn(RespawnInPlace);
            item->pullPending = 1;
            ChangeState(*item, SaveStationPullState);
        }
        return 0;
    }
    if (!onFloor)
        CollideActors(&hero.body, &item->actor, true);
    Animate(item->actor, now, kStationFrameTime);
    return 0;
}

int32_t CRoomItem::SaveStationPullState(CRoomItem* item, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!item || !world)
        return 0;
    CHero& hero = world->hero;
    item->actor.currentAnimation = 1;
    // Set again on every pull frame; the active state clears it once the hero leaves the station.
    world->heroHeld = true;
    Animate(item->actor, now, kPullFrameTime);
    if (!item->pullPending) {
        ChangeState(*item, SaveStationActiveState);
        return 0;
    }
    CActor& body = hero.body;
    // The hero always walks toward the station's x. For example, with the door at 100, the hero at
    // 300 and the station at 500, he walks right and does not arrive. Once he passes 500 he turns
    // left toward the door and arrives, and he is then set to x 500.
    body.velocity.x = item->actor.position.x >= body.position.x ? body.speed : -body.speed;
    // A room without a door gives the pull nothing to stop at: it ends at once.
    float doorX = 0.0f;
    const bool door = FirstDoorX(*world, doorX);
    const bool arrived = !door || (doorX < body.position.x && body.velocity.x < 0.0f) ||
                         (doorX > body.position.x && body.velocity.x > 0.0f);
    if (!arrived)
        return 0;
    // Setting both positions puts the hero exactly at the station in one step.
    body.position.x = body.previousPosition.x = item->actor.position.x;
    hero.PlaceArm();
    hero.arm.PlaceHand(&hero);
    // The next pull frame sees no pending pull and turns the station active.
    item->pullPending = 0;
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlaySfx(SfxSaveStation);
    ShowMenuPage(RestorePointPage);
    return 0;
}

int32_t CRoomItem::SaveStationActiveState(CRoomItem* item, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!item || !world)
        return 0;
    CHero& hero = world->hero;
    // Health is refilled on every frame the hero stays at an active station.
    hero.ResetHealth();
    item->actor.currentAnimation = 0;
    Animate(item->actor, now, kStationFrameTime);
    if (!Touches(*world, *item)) {
        ChangeState(*item, SaveStationIdleState);
        world->heroHeld = false;
        return 0;
    }
    CActor& body = hero.body;
    // Without a door the hero is walked out to the right.
    float doorX = 0.0f;
    // He is walked toward the room's first door when it lies to his left, and always left in
    // sector 1 room 7. A door at x 64 with the hero at 500 sends him left.
    const bool left = (FirstDoorX(*world, doorX) && doorX < body.position.x) ||
                      (world->currentSector == kWalkOutLeftSector &&
                       world->currentRoom == kWalkOutLeftRoom);
    body.velocity.x = left ? -body.speed : body.speed;
    const CProfile* profile = CProfile::Instance();
    // The status-band keys are reset from the profile on every active frame. A key the profile
    // does not hold goes back to waiting, uncollected.
    for (int k = 0; k < 4; ++k) {
        CRoomItem& key = hero.keys[k];
        key.collected = profile->keys[k];
        key.actor.currentFrame = key.collected ? 1 : 0;
        key.state = key.collected ? RoomItemState(DoNothingState) : KeyWaitState;
    }
    return 0;
}

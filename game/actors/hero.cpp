// CHero: construction, health and the damage rule, the respawn, the arm sprite's place and
// the states of the body.
#include "game/actors/hero.h"

#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <bit>

namespace {

// Health shown by the first row; the second shows what lies above it. Each row has six
// frames, 0 to 5 units.
constexpr uint16_t kRowUnits = 5;
constexpr uint32_t kDamageInterval = 1000;

// Input actions the states read.
constexpr int kCrouchAction = 3;
constexpr int kJumpAction = 4;

// Falling faster than this while walking means the floor has gone.
constexpr float kWalkedOffSpeed = 20.0f;
// Share of the walking speed a jump keeps.
constexpr float kJumpKeepsSpeed = 0.9f;

// The arm sprite sits this far to the side of the hero's origin, and this far below it per
// body animation, bobbing with the walking frames 1 to 3.
constexpr float kArmSide = 33.0f;
constexpr float kArmDrop[3] = {-1.0f, 23.0f, 19.0f};
constexpr float kArmBob[4] = {0.0f, -1.0f, 1.0f, -2.0f};

// Sounds the hero asks for.
constexpr int32_t kHurtEffect = 0;
constexpr int32_t kDeathEffect = 1;
constexpr int32_t kLandingEffect = 9;
constexpr int32_t kDeathMusic = 4;

// Where a saved place that cannot be loaded sends the hero instead.
constexpr uint16_t kFirstSector = 1;
constexpr uint16_t kFirstRoom = 0;

bool Held(int action)
{
    const CInput* input = CInput::Instance();
    return input && input->IsActionDown(action);
}

void PlayEffect(int32_t effect)
{
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlaySfx(effect);
}

void PlayMusic(int32_t track)
{
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlayMusic(track);
}

// The walking frames follow the distance walked: one frame per `frameDelay` pixels, backwards
// when the hero walks away from where he faces.
void StepWalkCycle(CActor& body)
{
    if (!body.animations || body.currentAnimation >= body.animationCount)
        return;
    const CAnimation& walk = body.animations[body.currentAnimation];
    if (walk.frameCount == 0)
        return;
    const float d = static_cast<float>(walk.frameDelay);
    float ahead = body.position.x - body.lastStepX;
    if (body.facing)
        ahead = -ahead;
    if (ahead >= d) {
        body.currentFrame = static_cast<uint16_t>((body.currentFrame + 1) % walk.frameCount);
        body.lastStepX = body.position.x;
    } else if (-ahead >= d) {
        const uint16_t frame = std::min(body.currentFrame, walk.frameCount);
        body.currentFrame = static_cast<uint16_t>(frame == 0 ? walk.frameCount - 1 : frame - 1);
        body.lastStepX = body.position.x;
    }
}

void ShowPose(CActor& body, uint16_t animation)
{
    body.currentAnimation = animation;
    body.currentFrame = 0;
}

// Reloads the saved sector from scratch and puts the hero in its saved room; a saved place
// that cannot be loaded gives sector 1 room 0. False when no place could be reached.
bool ReturnToSave(CWorld& world)
{
    CProfile::Instance()->Load();
    const CProfile* profile = CProfile::Instance();
    world.sectors[world.currentSector].Unload();
    uint16_t sector = profile->savedSector;
    uint16_t room = profile->savedRoom;
    if (sector == 0 || sector >= world.sectorCount || !world.sectors[sector].Load(sector, room)) {
        sector = kFirstSector;
        room = kFirstRoom;
        if (!world.sectors[sector].Load(sector, room))
            return false;
    }
    return world.ChangeRoom(0, sector, room, false);
}

} // namespace

CHero::CHero()
    : maxHealth(kRowUnits), health(kRowUnits), body(), armSprite(), healthRow(), bufferRow(),
      arm(), keys{CRoomItem(1, 0, 1), CRoomItem(1, 1, 1), CRoomItem(1, 2, 1), CRoomItem(1, 3, 1)},
      jumpLatch(1), state(&CHero::WalkState), previousState(DoNothingState)
{
    body.position = CVector2(512.0f, 600.0f);
    body.previousPosition = body.position;
    body.lastStepX = body.position.x;
    body.lastStepY = body.position.y;
    body.speed = 240.0f;
    body.tag = 50.0f;
    body.facing = 0;
    body.time = GetTickCount();
    // The world gives the status-band keys their images and places (CRoomItem::SetupKey).
}

CHero::~CHero() = default;

uint16_t CHero::GetMaxHealth() const
{
    return maxHealth;
}

uint16_t CHero::GetHealth() const
{
    return health;
}

// The first row shows up to five units, the second the rest. Neither row has more than five
// units to show, so a profile with more upgrades than that shows five in the second row.
void CHero::ShowHealth()
{
    healthRow.currentFrame = std::min(health, kRowUnits);
    bufferRow.currentFrame =
        health > kRowUnits ? std::min<uint16_t>(health - kRowUnits, kRowUnits) : 0;
}

void CHero::ResetHealth()
{
    const int upgrades = std::popcount(CProfile::Instance()->healthUpgrades);
    maxHealth = health = static_cast<uint16_t>(kRowUnits + upgrades);
    ShowHealth();
}

void CHero::Heal(uint16_t amount)
{
    if (health >= maxHealth)
        return;
    health = static_cast<uint16_t>(health + amount);
    ShowHealth();
}

void CHero::TakeDamage(int32_t amount, uint32_t now)
{
    if (healthRow.time + kDamageInterval >= now)
        return;
    healthRow.time = now;
    CWorld* world = GameWorld();
    if (health > amount) {
        if (world && world->hurtSoundOn)
            PlayEffect(kHurtEffect);
        health = static_cast<uint16_t>(health - amount);
        ShowHealth();
        return;
    }
    PlayEffect(kDeathEffect);
    ResetHealth();
    // The respawn finishes the pending death effects before the room they belong to goes.
    Respawn(RespawnAtSave);
    PlayMusic(kDeathMusic);
    // The death page's answer respawns the hero again and brings him back into play.
    ShowMenuPage(DeathPage);
    previousState = state;
    state = DoNothingState;
    if (world)
        world->cameraReleased = false;
}

void CHero::Respawn(int32_t mode)
{
    CWorld* world = GameWorld();
    if (world && (mode == RespawnAtSave || mode == RespawnAtFrontEnd)) {
        // Pending death effects point into the rooms about to go.
        world->FlushDeathEffects();
        const bool placed = mode == RespawnAtSave ? ReturnToSave(*world)
                                                  : world->ChangeRoom(0, FrontEndSector,
                                                                      world->selectedProfile,
                                                                      false);
        if (!placed)
            PostQuitMessage(0);
        if (CInput* input = CInput::Instance())
            input->cursorX = input->cursorY = 0;
    }
    CGraphics::Instance()->SetScale(1.0f);
    if (body.currentAnimation != HeroWalkAnimation) {
        previousState = state;
        state = &CHero::WalkState;
        ShowPose(body, HeroWalkAnimation);
    }
    body.velocity = CVector2(0.0f, 0.0f);
    body.acceleration = CVector2(0.0f, 0.0f);
    PlaceArm();
    arm.PlaceHand(this);
    body.LeavePlatform(false);
    if (world)
        world->hurtSoundOn = true;
}

void CHero::PlaceArm()
{
    const CInput* input = CInput::Instance();
    const float cameraX = CGraphics::Instance()->cameraX;
    const float cursorX = input ? static_cast<float>(input->cursorX) - cameraX : 0.0f;
    body.facing = cursorX < body.position.x ? 1 : 0;
    armSprite.facing = body.facing;

    float y = body.position.y;
    y += body.currentAnimation < 3 ? kArmDrop[body.currentAnimation] : kArmDrop[0];
    y += body.currentFrame < 4 ? kArmBob[body.currentFrame] : 0.0f;
    const float x = body.position.x + (body.facing ? -kArmSide : kArmSide);
    armSprite.position = CVector2(x, y);
}

bool CHero::CanStand(uint16_t animation)
{
    const uint32_t t = body.time;
    // A block the hero already touches (the one he stands on) does not keep him down.
    const bool touchedBlock = CollideWithBlocks(&body, t, false, false);
    ShowPose(body, animation);
    if (CollideWithTiles(&body, t, false, true) != 0)
        return false;
    CWorld* world = GameWorld();
    if (world && HeroContactDamage(world, false) != 0)
        return false;
    return touchedBlock || !CollideWithBlocks(&body, t, false, false);
}

int32_t CHero::WalkState(CHero* hero, uint32_t, bool frozen)
{
    CActor& body = hero->body;
    hero->previousState = hero->state;
    StepWalkCycle(body);
    if (body.velocity.y > kWalkedOffSpeed)
        hero->state = &CHero::FallFromWalkState;
    if (frozen)
        return 0;
    if (Held(kCrouchAction))
        hero->state = &CHero::CrouchState;
    if (!Held(kJumpAction)) {
        hero->jumpLatch = 1;
        return 0;
    }
    if (hero->jumpLatch == 1) {
        body.velocity.x *= kJumpKeepsSpeed;
        body.currentFrame = 0;
        hero->jumpLatch = 0;
        hero->state = &CHero::JumpState;
        body.currentAnimation = HeroJumpAnimation;
    }
    return 0;
}

int32_t CHero::CrouchState(CHero* hero, uint32_t, bool frozen)
{
    CActor& body = hero->body;
    hero->previousState = hero->state;
    ShowPose(body, HeroCrouchAnimation);
    if (frozen)
        return 0;
    // The latch stays set: the walking state the jump lands in next takes the same press
    // for a full jump once there is room to stand.
    if (!Held(kJumpAction)) {
        hero->jumpLatch = 1;
    } else if (hero->jumpLatch == 1) {
        if (hero->CanStand(HeroJumpAnimation)) {
            hero->previousState = hero->state;
            hero->state = &CHero::JumpState;
        } else {
            body.currentAnimation = HeroCrouchAnimation;
        }
    }
    if (!Held(kCrouchAction)) {
        if (hero->CanStand(HeroWalkAnimation)) {
            hero->previousState = hero->state;
            hero->state = &CHero::WalkState;
        } else {
            body.currentAnimation = HeroCrouchAnimation;
        }
    }
    return 0;
}

int32_t CHero::JumpState(CHero* hero, uint32_t, bool)
{
    CActor& body = hero->body;
    hero->previousState = hero->state;
    body.lastStepX = body.position.x;
    ShowPose(body, HeroJumpAnimation);
    if (body.velocity.y >= 0.0f)
        hero->state = &CHero::FallState;
    return 0;
}

int32_t CHero::Fall(CHero* hero)
{
    CActor& body = hero->body;
    hero->previousState = hero->state;
    body.lastStepX = body.position.x;
    ShowPose(body, HeroJumpAnimation);
    // The tile and block collisions cancel gravity once he stands on something.
    if (body.acceleration.y != 0.0f)
        return 0;
    if (hero->CanStand(HeroWalkAnimation)) {
        hero->state = &CHero::WalkState;
        PlayEffect(kLandingEffect);
    } else {
        body.currentAnimation = HeroCrouchAnimation;
    }
    return 0;
}

int32_t CHero::FallState(CHero* hero, uint32_t, bool)
{
    return Fall(hero);
}

int32_t CHero::FallFromWalkState(CHero* hero, uint32_t, bool)
{
    return Fall(hero);
}

// The VideoBoss, the boss of sector 3, and its six electron guns: it rides the room's
// platforms with the hero to one of three heights, where four guns sweep beams of electrons
// and two target guns open; once every gun is broken it descends and fires a fan of shots,
// fifteen of which, sent back by the hand, beat it. The reward is the fire suit.
#include "game/actors/bosses/bosses.h"

#include "game/actors/arm.h"
#include "game/actors/block.h"
#include "game/actors/bosses/boss_common.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <algorithm>
#include <cstdlib>

using namespace enemy_setup;

namespace {

// Sector and room of the fight, used for its text menu.
constexpr uint16_t kSector = 3, kRoom = 24;
// The room's blocks by their place in the list: the gun carrier, the boss's and hero's
// platform, the lift.
constexpr size_t kGunBlock = 0, kRideBlock = 1, kLift = 34;
// Gun expects these at enemies 0 to 5: SetupVideoBoss pushes them before SpawnRoomBoss pushes the
// boss itself.
constexpr int kGuns = 6;
// Every state from the lift to its defeat sets its hit points again each frame: the hand
// alone never beats it, only shots sent back into it do.
constexpr int32_t kFightHitPoints = 2, kDefeatedHitPoints = 4, kGunHitPoints = 500;
// Returned shots counted in brain.tally. Reaching 5 and then 15 also changes the boss's animation.
constexpr int32_t kHitsToBeat = 15;
// Milliseconds: one gun animation step, the intro length, one height's fight, and the flicker
// step.
constexpr uint32_t kGunStep = 50, kIntro = 6000, kPhase = 6000, kFlicker = 500;
// Broken guns fire every 300 to 600 ms; a beam adds an electron every 30 ms.
constexpr uint32_t kBrokenShot = 600, kBeamShot = 30;
// The camera stays 288 px above the ride; beams start 85 px above their gun.
constexpr float kCameraAbove = 288, kBeamHeight = 85;
// Tag for the fan and for broken-gun electrons. Beam electrons carry their gun index 0 to 5
// instead, so ElectronGunSweep finds its own.
constexpr float kShotTag = 666.0f;
// Last of the 13 closed frames of animation 0.
constexpr uint16_t kClosedLastFrame = 12;

CRoom* BossRoom() { return boss::Room(); }

// The fight needs its three blocks; without them the boss waits and touches nothing.
bool HasBlocks(CRoom* room) { return room && room->blocks.size() > kLift; }

CBlock* Block(size_t i) { return boss::Block(BossRoom(), i); }

CTextMenu* RoomText() { return boss::Menu(kSector, kRoom); }

// The guns are the room's first enemies; `index` is the list place.
CEnemy* Gun(CRoom* room, int index)
{
    if (!room || static_cast<size_t>(index) >= room->enemies.size())
        return nullptr;
    CEnemy* g = room->enemies[static_cast<size_t>(index)];
    return g->kind == EnemyElectronGun ? g : nullptr;
}

// A gun left in ElectronGunFire counts as broken for the rest of the fight.
bool Broken(const CEnemy* g) { return g->brain.extraSlot == ElectronGunFire; }

// Target guns open instead of sweeping: the outer pair for pattern 0 (ride down), the inner pair
// for 1 (ride up), and guns 1 and 4 otherwise.
bool IsTarget(int32_t pattern, int index)
{
    switch (pattern) {
    case 0: return index == 0 || index == 5;
    case 1: return index == 2 || index == 3;
    default: return index == 1 || index == 4;
    }
}

// Modes for ForBlocks.
enum { kHold = 0, kStop = 1, kStart = 2 };

// Holds, stops or starts every block of the room, or all but the lift.
void ForBlocks(uint32_t now, bool butLift, int mode, bool clearFlag)
{
    CRoom* room = BossRoom();
    if (!HasBlocks(room))
        return;
    for (size_t i = 0; i < room->blocks.size(); ++i) {
        if (butLift && i == kLift)
            continue;
        CBlock* b = room->blocks[i];
        if (mode == 0)
            boss::HoldBlock(b, now, clearFlag);
        else if (mode == 1)
            boss::StopBlock(b, clearFlag);
        else
            boss::StartBlock(b, now, clearFlag);
    }
}
// The camera follows the hero across, but vertically stays a fixed 288 px above the ride.
void CenterOnRide(CWorld* world)
{
    CBlock* ride = Block(kRideBlock);
    if (world && ride)
        CGraphics::Instance()->CenterCamera(world->hero.body.position.x,
                                            ride->position.y - kCameraAbove);
}

// Stores the hero's offset from the ride so Ride can carry him along with it.
void RememberHeroOnRide(CEnemy* e, CWorld* world)
{
    CBlock* ride = Block(kRideBlock);
    if (world && ride)
        e->brain.memory.position = world->hero.body.position - ride->position;
}

// Builds a shot through a sprite setup function. Speed 1 keeps TakeReturnedShots from counting the
// shot while it stays at 1.
CActor* Shot(void (*setup)(CActor*), CVector2 at, CVector2 v, float tag, uint32_t now)
{
    CActor* shot = new CActor();
    setup(shot);
    shot->position = shot->previousPosition = at;
    shot->velocity = v;
    shot->speed = 1.0f;
    shot->tag = tag;
    shot->time = now;
    return shot;
}


// Also resets the gun's hit points. Returns true at most once per 50 ms, stamping lastShotTime, so
// each stepping state advances one frame per step.
bool GunStepDue(CEnemy* g, uint32_t now)
{
    g->hitPoints = kGunHitPoints;
    if (now - g->brain.lastShotTime <= kGunStep)
        return false;
    g->brain.lastShotTime = now;
    return true;
}

// 0 for a missing or out-of-range animation, which the stepping states then take as already at its
// end.
uint16_t FrameCount(const CEnemy* g)
{
    return g->animations && g->currentAnimation < g->animationCount
               ? g->animations[g->currentAnimation].frameCount
               : 0;
}

// Carries boss and hero on the moving ride until the gun carrier reaches the pattern's height,
// then stops every block and readies the guns.
int32_t Ride(CEnemy* e, uint32_t now, int32_t pattern)
{
    e->hitPoints = kFightHitPoints;
    CWorld* world = GameWorld();
    CRoom* room = BossRoom();
    if (!world || !HasBlocks(room))
        return 0;
    VideoBossPlace(e, world, now);
    CHero& hero = world->hero;
    CBlock* ride = Block(kRideBlock);
    // The hero is pinned at his remembered offset every frame and crouches whenever he is off his
    // feet.
    hero.body.position = hero.body.previousPosition = ride->position + e->brain.memory.position;
    hero.PlaceArm();
    hero.arm.PlaceHand(&hero);
    if (!boss::HeroOnFeet(hero))
        hero.state = &CHero::CrouchState;
    boss::StopBlock(Block(kLift), false);
    const float y = Block(kGunBlock)->position.y;
    // Arrival heights of the gun carrier: past 1340 on the ride down, above 65 on the ride up,
    // between 685 and 715 for the middle.
    const bool arrived = pattern == 0 ? y > 1340 : pattern == 1 ? y < 65 : (y > 685 && y < 715);
    if (arrived) {
        // fireDrawTime starts the kPhase clock that VideoBossFight reads.
        e->brain.fireDrawTime = now;
        ForBlocks(now, false, kStop, true);
        e->brain.thinkSlot = pattern == 0   ? VideoBossReadyGunsOuter
                             : pattern == 1 ? VideoBossReadyGunsInner
                                            : VideoBossReadyGunsMiddle;
    }
    if (pattern == 2)
        CGraphics::Instance()->CenterCamera(hero.body.position.x, hero.body.position.y);
    CenterOnRide(world);
    CGraphics::Instance()->Shake();
    return 0;
}

// Brings each gun to its start pose for this pattern, every frame. The fight starts once every
// unbroken sweeping gun is ready.
int32_t ReadyGuns(CEnemy* e, uint32_t now, int32_t pattern)
{
    e->hitPoints = kFightHitPoints;
    CWorld* world = GameWorld();
    CRoom* room = BossRoom();
    if (!world || !HasBlocks(room))
        return 0;
    VideoBossPlace(e, world, now);
    bool sweepersReady = true;
    for (int i = 0; i < kGuns; ++i) {
        CEnemy* g = Gun(room, i);
        if (!g || Broken(g))
            continue;
        // A closed gun starts opening: Retract with memory.facing 0 steps forward into Open.
        if (g->brain.extraSlot == ElectronGunReset)
            g->brain.extraSlot = ElectronGunRetract;
        if (IsTarget(pattern, i)) {
            // An opening target gun jumps straight to Ready; only sweepers have to finish opening.
            if (g->brain.extraSlot == ElectronGunOpen)
                g->brain.extraSlot = ElectronGunReady;
        } else if (g->brain.extraSlot != ElectronGunReady) {
            sweepersReady = false;
        }
    }
    if (!sweepersReady)
        return 0;
    for (int i = 0; i < kGuns; ++i) {
        CEnemy* g = Gun(room, i);
        if (!g || Broken(g))
            continue;
        g->brain.extraSlot = ElectronGunDeploy;
        // Each beam starts 300 px/s downward and 200 px/s outward, left guns -200 and right guns
        // +200; ElectronGunSweep then swings them inward.
        g->brain.memory.velocity = CVector2(i < 3 ? -200.0f : 200.0f, 300.0f);
        g->brain.lastJumpTime = now;
        g->currentAnimation = IsTarget(pattern, i) ? 3 : 2;
        g->currentFrame = 0;
    }
    // The fan starts level, with its timing counted from now.
    e->brain.memory.velocity.y = 0;
    e->brain.lastJumpTime = now;
    e->brain.thinkSlot = VideoBossFight;
    return 0;
}

// One shot of the fan, its vertical speed sweeping between about 0 and -400.
void FireFan(CEnemy* e, CWorld* world, uint32_t now)
{
    CEnemyBrain& b = e->brain;
    int32_t dt = static_cast<int32_t>(now - b.lastJumpTime);
    // dt is clamped to 64, which also catches a negative difference.
    if (dt < 0 || dt > 64)
        dt = 64;
    float& vy = b.memory.velocity.y;
    // bossCounter sets the direction: vy drops by dt each shot until it passes -400, then climbs
    // back until above 0. At one shot per 16 ms that takes 25 shots each way.
    if (b.bossCounter) {
        vy += static_cast<float>(dt);
        if (vy > 0)
            b.bossCounter = 0;
    } else {
        vy -= static_cast<float>(dt);
        if (vy < -400)
            b.bossCounter = 1;
    }
    // Fired horizontally toward the hero at 300 px/s.
    const float vx = e->position.x - world->hero.body.position.x < 0 ? 300.0f : -300.0f;
    LaunchShot(Shot(SetupProJ3Sprite, CVector2(e->position.x, e->position.y - 32),
                    CVector2(vx, vy), kShotTag, now),
               now);
    b.lastJumpTime = now;
}

// Shots the hand sent back into the boss count as hits.
void TakeReturnedShots(CEnemy* e, CRoom* room, uint32_t now)
{
    // The boss box is narrowed by 20 px on each side and 10 at the top.
    CFrameRect box = ActorBox(*e);
    box.left += 20;
    box.right -= 20;
    box.top += 10;
    for (size_t i = 0; i < room->projectiles.size();) {
        CActor* shot = room->projectiles[i];
        // Shots still at speed 1 pass through uncounted. Any other overlapping shot is deleted and
        // counted, and bursts into three sparks rising at 300 px/s with -99 to 100 sideways.
        if (shot->speed == 1.0f || !RectsOverlap(ActorBox(*shot), box)) {
            ++i;
            continue;
        }
        const CVector2 at = shot->position;
        delete shot;
        // i stays put after the erase, so the shot that now sits at i is checked next.
        room->projectiles.erase(room->projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        ++e->brain.tally;
        for (int k = 0; k < 3; ++k)
            LaunchShot(Shot(SetupProJ6Sprite, at,
                            CVector2(static_cast<float>(100 - rand() % 200), -300.0f), 0.0f, now),
                       now);
    }
}

// Deletes every projectile and empties the list; VideoBossNextPattern calls it before each new
// ride.
void DeleteShots(CRoom* room)
{
    for (CActor* shot : room->projectiles)
        delete shot;
    room->projectiles.clear();
}

// The electron starts `up` px above the gun.
void Electron(CEnemy* g, float up, CVector2 v, float tag, uint32_t now)
{
    LaunchShot(Shot(SetupElectronSprite, CVector2(g->position.x, g->position.y - up), v, tag, now),
               now);
}

// Loads `sheet`, cuts `frames` 32 px frames from its top row with `delay`, and sets the collision
// rectangle.
void OneFrameShot(CActor* shot, const char* sheet, SheetSize size, int32_t frames, uint16_t delay,
                  float up, float down, float extra)
{
    LoadSheet(*shot, sheet);
    shot->CreateAnimations(1);
    CutRow(shot->animations[0], size, delay, frames, 0, 0, 32, 32, 16, 16);
    shot->animations[0].SetFrameRect(12.0f, 12.0f, up, down, extra, 1);
}

} // namespace

void SetupProJ3Sprite(CActor* shot) { OneFrameShot(shot, "ProJ3.png", {32, 32}, 1, 0, 25, -5, 12); }

void SetupElectronSprite(CActor* shot)
{
    OneFrameShot(shot, "electron.png", {32, 32}, 1, 0, 25, -5, 12);
}

void SetupProJ6Sprite(CActor* shot)
{
    OneFrameShot(shot, "ProJ6.png", {256, 32}, 8, 5, 12, 12, 12);
    // A random start frame keeps the sparks out of step.
    shot->currentFrame = static_cast<uint16_t>(rand() % 8);
}

void CEnemy::SetupVideoBoss(int32_t variant, bool beaten, CRoom* room)
{
    Place(*this, 1024, 128);
    // patrolLeftY also holds the current pattern; zero matches the first ride, which goes down.
    brain.patrolMinX = brain.patrolMaxX = brain.patrolRightY = brain.patrolLeftY = 0;
    LoadSheet(*this, "VideoBoss.png");
    // Four animations: VideoBossFight shows 1, 2 or 3 by tally, and a beaten boss starts in 3.
    CreateAnimations(4);
    const SheetSize sheet{1024, 1024};
    CutRow(animations[0], sheet, 0, 8, 0, 0, 128, 512, 64, 0);
    CutRow(animations[1], sheet, 0, 3, 0, 512, 128, 512, 64, 0);
    CutRow(animations[2], sheet, 0, 3, 384, 512, 128, 512, 64, 0);
    CutRow(animations[3], sheet, 0, 2, 768, 512, 128, 512, 64, 0);
    for (int i = 0; i < 4; ++i)
        Box(animations[i], 32, 32, 384, 0);
    hitPoints = kFightHitPoints;
    kind = EnemyVideoBoss;
    brain.SetBehaviour(this, variant);
    if (beaten) {
        brain.thinkSlot = VideoBossDefeated;
        currentAnimation = 3;
        currentFrame = 0;
        return;
    }
    if (!room)
        return;
    struct GunPlace {
        float x;
        int32_t variant, facing;
    };
    // Each gun's x along the carrier, its sprite variant and its facing: guns 0 to 2 on the left
    // face 1, guns 3 to 5 face 0.
    static const GunPlace kPlaces[kGuns] = {{80, 2, 1},   {336, 1, 1},  {592, 0, 1},
                                            {1360, 0, 0}, {1616, 1, 0}, {1872, 2, 0}};
    for (const GunPlace& p : kPlaces) {
        // Every gun loads the same texture; a failed load returns, keeping the guns already
        // pushed.
        CTextureRecord* image = CGraphics::Instance()->LoadTexture("art assests\\elctrongunSprite.png");
        if (!image)
            return;
        CEnemy* gun = new CEnemy();
        gun->SetupElectronGun(p.variant, image->texture);
        gun->kind = EnemyElectronGun;
        gun->brain.SetBehaviour(gun, 4);
        // memory.position.x is the gun's x on the carrier, read by ElectronGunThink.
        gun->brain.memory.position = CVector2(p.x, 0);
        gun->facing = p.facing;
        room->enemies.push_back(gun);
    }
}

// Uses the texture passed in. Animation 0 is 13 closed frames, 1 the opening with its last frame
// repeated, 2 the sweep pose and 3 the target pose in the variant's column, and 4 the broken pose.
void CEnemy::SetupElectronGun(int32_t variant, IDirect3DTexture9* image)
{
    texture = image;
    CreateAnimations(5);
    const SheetSize sheet{2048, 512};
    CutRow(animations[0], sheet, 0, 13, 0, 0, 128, 256, 64, 0);
    Cut(animations[1], sheet, 0,
        {{1664, 0, 1792, 256, 64, 0},
         {1792, 0, 1920, 256, 64, 0},
         {1920, 0, 2048, 256, 64, 0},
         {1920, 0, 2048, 256, 64, 0},
         {1920, 0, 2048, 256, 64, 0}});
    // variant is clamped to 0..2. Variant 1 takes sweep frames from x 512 to 768, target frames
    // from 768 to 1024, and the broken frame at 1792.
    const int32_t v = std::clamp(variant, 0, 2);
    const int32_t sweep = 512 * v;
    Cut(animations[2], sheet, 0, {{sweep, 256, sweep + 128, 512, 64, 0}, {sweep + 128, 256, sweep + 256, 512, 64, 0}});
    if (v == 0)
        Cut(animations[3], sheet, 0, {{256, 256, 380, 512, 60, 0}, {380, 256, 508, 512, 64, 0}});
    else
        Cut(animations[3], sheet, 0,
            {{sweep + 256, 256, sweep + 384, 512, 64, 0}, {sweep + 384, 256, sweep + 512, 512, 64, 0}});
    const int32_t brokenX = 1664 + 128 * v;
    Cut(animations[4], sheet, 0, {{brokenX, 256, brokenX + 128, 512, 64, 0}});
    Box(animations[0], 50, 50, 256, -106);
    Box(animations[1], 50, 50, 256, -106);
    Box(animations[2], 50, 50, 256, -76);
    Box(animations[3], 50, 50, 256, -76);
    Box(animations[4], 50, 50, 256, -150);
    hitPoints = 1000;
}

// Pins the boss 976 px right of and 416 px above the ride, the height VideoBossRaise stops at, and
// stamps memory.time so MoveOverRide's next step counts from now.
void VideoBossPlace(CEnemy* e, CWorld*, uint32_t now)
{
    CBlock* ride = Block(kRideBlock);
    if (!ride)
        return;
    e->position = e->previousPosition = ride->position + CVector2(976, -416);
    e->velocity.y = e->acceleration.y = 0;
    e->brain.memory.time = now;
}

namespace {

// Moves the boss toward `above` pixels over its platform at `speed`; true on arrival.
bool MoveOverRide(CEnemy* e, uint32_t now, float above, float speed, bool down)
{
    CBlock* ride = Block(kRideBlock);
    if (!ride)
        return true;
    const float gap = ride->position.y - e->position.y;
    // Arrival snaps to the exact height, so later calls return true at once.
    if (down ? gap <= above : gap >= above) {
        e->position.y = ride->position.y - above;
        return true;
    }
    // dt is capped at 64 ms; at 150 px/s a 16 ms frame moves 2.4 px.
    const uint32_t dt = std::min<uint32_t>(now - e->brain.memory.time, 64);
    e->position.y += (down ? speed : -speed) * static_cast<float>(dt) / 1000.0f;
    e->brain.memory.time = now;
    return false;
}

} // namespace

// Down to 128 px above the ride at 150 px/s.
bool VideoBossLower(CEnemy* e, CWorld*, uint32_t now) { return MoveOverRide(e, now, 128, 150, true); }

// Up to 416 px above the ride at 250 px/s.
bool VideoBossRaise(CEnemy* e, CWorld*, uint32_t now) { return MoveOverRide(e, now, 416, 250, false); }

// First state: the boss waits on the ride with every block held until the hero walks left of x
// 2000, then the lift starts.
int32_t VideoBossThink(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!world || !HasBlocks(BossRoom()))
        return 0;
    VideoBossPlace(e, world, now);
    boss::SetMenuState(RoomText(), 3);
    ForBlocks(now, false, kHold, false);
    if (world->hero.body.position.x < 2000 && world->hero.state == &CHero::WalkState) {
        boss::StartBlock(Block(kLift), now, false);
        e->brain.thinkSlot = VideoBossLift;
    }
    CenterOnRide(world);
    return 0;
}

int32_t VideoBossLift(CEnemy* e, uint32_t now, int32_t)
{
    e->hitPoints = kFightHitPoints;
    CWorld* world = GameWorld();
    if (!world || !HasBlocks(BossRoom()))
        return 0;
    VideoBossPlace(e, world, now);
    // The hero is held and the hand called back while the lift moves; once the lift reaches
    // WaitState the boss waits for the hero.
    boss::HoldHero(world->hero);
    ForBlocks(now, true, kHold, true);
    boss::CallHandBack(world->hero);
    if (Block(kLift)->state == CBlock::WaitState)
        e->brain.thinkSlot = VideoBossWaitHero;
    CenterOnRide(world);
    return 0;
}

int32_t VideoBossWaitHero(CEnemy* e, uint32_t now, int32_t)
{
    e->hitPoints = kFightHitPoints;
    CWorld* world = GameWorld();
    if (!world || !HasBlocks(BossRoom()))
        return 0;
    // With the ambient sound stopped, the intro starts once the hero is left of x 1032.
    boss::Ambient(AmbientStop);
    VideoBossPlace(e, world, now);
    ForBlocks(now, false, kHold, false);
    if (world->hero.body.position.x < 1032) {
        e->brain.fireDrawTime = now;
        e->brain.thinkSlot = VideoBossIntro;
    }
    CenterOnRide(world);
    return 0;
}

int32_t VideoBossIntro(CEnemy* e, uint32_t now, int32_t)
{
    e->hitPoints = kFightHitPoints;
    CWorld* world = GameWorld();
    if (!world || !HasBlocks(BossRoom()))
        return 0;
    boss::Music(MusicStop);
    VideoBossPlace(e, world, now);
    CTextMenu* menu = RoomText();
    boss::SetMenuState(menu, 1);
    boss::HoldHero(world->hero);
    ForBlocks(now, false, kHold, true);
    // After 6000 ms, and only if the hero is walking then, all blocks but the lift start with the
    // hero's offset remembered, and the first ride goes down.
    if (now - e->brain.fireDrawTime > kIntro && world->hero.state == &CHero::WalkState) {
        boss::SetMenuState(menu, 3);
        boss::Music(MusicVideoBoss);
        RememberHeroOnRide(e, world);
        ForBlocks(now, true, kStart, true);
        e->brain.thinkSlot = VideoBossRideDown;
    }
    boss::CallHandBack(world->hero);
    CenterOnRide(world);
    return 0;
}

// The three rides and three gun setups share Ride and ReadyGuns through patterns 0, 1 and 2.
int32_t VideoBossRideDown(CEnemy* e, uint32_t now, int32_t) { return Ride(e, now, 0); }
int32_t VideoBossRideUp(CEnemy* e, uint32_t now, int32_t) { return Ride(e, now, 1); }
int32_t VideoBossRideMiddle(CEnemy* e, uint32_t now, int32_t) { return Ride(e, now, 2); }
int32_t VideoBossReadyGunsOuter(CEnemy* e, uint32_t now, int32_t) { return ReadyGuns(e, now, 0); }
int32_t VideoBossReadyGunsInner(CEnemy* e, uint32_t now, int32_t) { return ReadyGuns(e, now, 1); }
int32_t VideoBossReadyGunsMiddle(CEnemy* e, uint32_t now, int32_t) { return ReadyGuns(e, now, 2); }

int32_t VideoBossFight(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    CRoom* room = BossRoom();
    e->hitPoints = kFightHitPoints;
    if (!world || !HasBlocks(room))
        return 0;
    // Every block is stopped on each frame of the fight.
    ForBlocks(now, false, kStop, true);
    CEnemyBrain& b = e->brain;
    const int32_t pattern = b.patrolLeftY;
    // Within kPhase of the arrival, sweepers fire beams, and a target gun that has lost any hit
    // points breaks.
    if (now - b.fireDrawTime <= kPhase) {
        int broken = 0;
        for (int i = 0; i < kGuns; ++i) {
            CEnemy* g = Gun(room, i);
            if (!g || Broken(g)) {
                ++broken;
                continue;
            }
            if (!IsTarget(pattern, i))
                ElectronGunSweep(world, g, i, now, kBeamHeight);
            else if (g->hitPoints < kGunHitPoints)
                g->brain.extraSlot = ElectronGunFire;
        }
        // While any gun stands the boss stays raised. With all six broken it lowers, holding the
        // phase clock at now unless animation 3 is shown; once down it fires the fan each frame
        // and takes returned shots.
        if (broken < kGuns) {
            VideoBossRaise(e, world, now);
        } else if (!VideoBossLower(e, world, now)) {
            if (e->currentAnimation != 3)
                b.fireDrawTime = now;
        } else {
            FireFan(e, world, now);
            // Animation by tally: 0 to 4 shows 1, 5 to 14 shows 2, and 15 or more shows 3 and
            // moves to VideoBossBeaten; a tally of 7 shows 2.
            e->currentAnimation = b.tally < 5 ? 1 : b.tally < kHitsToBeat ? 2 : 3;
            e->currentFrame = 0;
            if (b.tally >= kHitsToBeat) {
                b.thinkSlot = VideoBossBeaten;
                return 0;
            }
            TakeReturnedShots(e, room, now);
        }
    } else if (VideoBossRaise(e, world, now)) {
        for (int i = 0; i < kGuns; ++i)
            if (CEnemy* g = Gun(room, i); g && !Broken(g))
                g->brain.extraSlot = ElectronGunClose;
        b.thinkSlot = VideoBossNextPattern;
    }
    CenterOnRide(world);
    return 0;
}

int32_t VideoBossNextPattern(CEnemy* e, uint32_t now, int32_t)
{
    e->hitPoints = kFightHitPoints;
    CWorld* world = GameWorld();
    CRoom* room = BossRoom();
    if (!world || !HasBlocks(room))
        return 0;
    VideoBossPlace(e, world, now);
    boss::Ambient(AmbientStop);
    // Waits until each gun has finished closing, meaning it stands in Ready, Fire, Retract or
    // Reset.
    for (int i = 0; i < kGuns; ++i) {
        CEnemy* g = Gun(room, i);
        if (!g)
            continue;
        const EnemyState s = g->brain.extraSlot;
        if (s != ElectronGunReady && s != ElectronGunFire && s != ElectronGunRetract &&
            s != ElectronGunReset)
            return 0;
    }
    bool settled = true;
    // Unbroken guns retract from the last closed frame. Ready left memory.facing at 1, so Retract
    // counts down to Reset, and settled holds only when every unbroken gun is in Reset.
    for (int i = 0; i < kGuns; ++i) {
        CEnemy* g = Gun(room, i);
        if (!g || Broken(g) || g->brain.extraSlot == ElectronGunReset)
            continue;
        settled = false;
        if (g->brain.extraSlot != ElectronGunRetract) {
            g->brain.extraSlot = ElectronGunRetract;
            g->currentAnimation = 0;
            g->currentFrame = kClosedLastFrame;
        }
    }
    if (!settled || !boss::HeroOnFeet(world->hero))
        return 0;
    DeleteShots(room);
    const int32_t previous = e->brain.patrolLeftY;
    // The new pattern must differ from the last: with previous 1 and r 1, r is redrawn as (rand()
    // % 10 + 1) % 3 until it changes.
    int32_t r = rand() % 3;
    while (r == previous)
        r = (rand() % 10 + r) % 3;
    e->brain.patrolLeftY = r;
    e->brain.thinkSlot = r == 0 ? VideoBossRideDown : r == 1 ? VideoBossRideUp : VideoBossRideMiddle;
    ForBlocks(now, true, kStart, true);
    RememberHeroOnRide(e, world);
    return 0;
}

// Rises first. At the top pattern 1 the lift starts and the boss dies; otherwise it rides up once
// the hero stands. That ride runs through ReadyGunsInner and Fight, which, with the tally still at
// 15 or more, returns here at pattern 1.
int32_t VideoBossBeaten(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    e->hitPoints = kFightHitPoints;
    if (!world || !HasBlocks(BossRoom()))
        return 0;
    if (!VideoBossRaise(e, world, now))
        return 0;
    if (e->brain.patrolLeftY == 1) {
        boss::StartBlock(Block(kLift), now, false);
        e->brain.thinkSlot = VideoBossDying;
    } else if (boss::HeroOnFeet(world->hero)) {
        e->brain.thinkSlot = VideoBossRideUp;
        RememberHeroOnRide(e, world);
        ForBlocks(now, true, kStart, true);
        e->brain.patrolLeftY = 1;
    }
    return 0;
}

int32_t VideoBossDying(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!world || !HasBlocks(BossRoom()))
        return 0;
    VideoBossRaise(e, world, now);
    // Defeated hit points and the boss pinned to the ride; when the lift waits again,
    // VideoBossDefeated follows.
    e->hitPoints = kDefeatedHitPoints;
    VideoBossPlace(e, world, now);
    // The row shows at most five units; a larger maximum would pick a frame past its sheet.
    world->hero.healthRow.currentFrame = std::min<uint16_t>(world->hero.GetMaxHealth(), 5);
    ForBlocks(now, true, kHold, true);
    if (Block(kLift)->state == CBlock::WaitState)
        e->brain.thinkSlot = VideoBossDefeated;
    return 0;
}

// Runs every frame after the fight and on each visit once beaten. The fire suit and its textures
// are given only while videoBossBeaten is still 0.
int32_t VideoBossDefeated(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    VideoBossRaise(e, world, now);
    e->hitPoints = kDefeatedHitPoints;
    world->hero.ResetHealth();
    world->hurtSoundOn = false;
    boss::Music(MusicSoundSector);
    CProfile* profile = CProfile::Instance();
    if (!profile->videoBossBeaten) {
        profile->fireSuit = 1;
        ReplaceTexture(world->hero.body, "art assests\\FireSuitSprite.png");
        ReplaceTexture(world->hero.armSprite, "art assests\\FireArmSprite.png");
    }
    profile->videoBossBeaten = 1;
    boss::SetMenuState(RoomText(), 2);
    ForBlocks(now, false, kHold, true);
    return 0;
}

// Every 500 ms a random frame of the current animation is picked; an animation without frames is
// left alone.
int32_t VideoBossFlicker(CEnemy* e, uint32_t now, int32_t)
{
    if (now - e->brain.stunTime <= kFlicker)
        return 0;
    e->brain.stunTime = now;
    if (const uint16_t n = FrameCount(e))
        e->currentFrame = static_cast<uint16_t>(rand() % n);
    return 0;
}

// Guns ride the carrier block at their x from memory.position, 248 px below its position, with
// vertical motion zeroed each frame.
int32_t ElectronGunThink(CEnemy* g, uint32_t, int32_t)
{
    CBlock* carrier = Block(kGunBlock);
    if (!carrier)
        return 0;
    g->position = carrier->position + g->brain.memory.position + CVector2(0, 248);
    g->previousPosition = CVector2(g->position.x, g->position.y + 1);
    g->velocity.y = g->acceleration.y = 0;
    return 0;
}

// Closed at frame 0; memory.facing 0 makes the next Retract step forward into Open.
int32_t ElectronGunReset(CEnemy* g, uint32_t, int32_t)
{
    g->hitPoints = kGunHitPoints;
    g->currentFrame = 0;
    g->brain.memory.facing = 0;
    return 0;
}

// memory.facing picks the direction. At 1 the gun steps back to frame 0 and into Reset; at 0 it
// steps forward until the next frame is the last, then Open. With 13 frames, frame 11 becomes 12
// and Open follows.
int32_t ElectronGunRetract(CEnemy* g, uint32_t now, int32_t)
{
    if (!GunStepDue(g, now))
        return 0;
    const uint16_t n = FrameCount(g);
    if (g->brain.memory.facing == 1) {
        if (g->currentFrame <= 1) {
            g->currentFrame = 0;
            g->brain.extraSlot = ElectronGunReset;
        } else {
            --g->currentFrame;
        }
    } else if (++g->currentFrame + 1 >= n) {
        g->brain.extraSlot = ElectronGunOpen;
    }
    return 0;
}

// Swaps to the opening animation on its first step, then steps to the last frame and Ready;
// memory.facing 1 makes a later Retract close backward.
int32_t ElectronGunOpen(CEnemy* g, uint32_t now, int32_t)
{
    g->brain.memory.facing = 1;
    if (!GunStepDue(g, now))
        return 0;
    if (g->currentAnimation == 0) {
        g->currentAnimation = 1;
        g->currentFrame = 0;
    } else if (++g->currentFrame + 1 >= FrameCount(g)) {
        g->brain.extraSlot = ElectronGunReady;
    }
    return 0;
}

// Holds the pose. Stamping lastShotTime every frame makes the next stepping state wait a full
// kGunStep.
int32_t ElectronGunReady(CEnemy* g, uint32_t now, int32_t)
{
    g->hitPoints = kGunHitPoints;
    g->brain.memory.facing = 1;
    g->brain.lastShotTime = now;
    return 0;
}

// Steps through the deploy pose, stamping shotInterval so beams start kBeamShot after it ends. The
// last frame leaves the gun in DoNothingState, and VideoBossFight drives it from there.
int32_t ElectronGunDeploy(CEnemy* g, uint32_t now, int32_t)
{
    if (!GunStepDue(g, now))
        return 0;
    g->brain.shotInterval = now;
    if (++g->currentFrame + 1 >= FrameCount(g))
        g->brain.extraSlot = DoNothingState;
    return 0;
}

// Steps back through the deploy pose. At frame 0 it shows the last closed frame, and the step
// after that sets Ready.
int32_t ElectronGunClose(CEnemy* g, uint32_t now, int32_t)
{
    if (!GunStepDue(g, now))
        return 0;
    if (g->currentAnimation == 0) {
        g->brain.extraSlot = ElectronGunReady;
    } else if (g->currentFrame == 0) {
        g->currentAnimation = 0;
        g->currentFrame = kClosedLastFrame;
    } else {
        --g->currentFrame;
    }
    return 0;
}

// The broken pose is set every frame. Every 300 to 600 ms an electron leaves 93 px up, at 200 to
// 499 px/s across and 200 to 299 vertically, with random signs.
int32_t ElectronGunFire(CEnemy* g, uint32_t now, int32_t)
{
    g->hitPoints = kGunHitPoints;
    g->currentAnimation = 4;
    g->currentFrame = 0;
    if (now - g->brain.shotInterval <= kBrokenShot)
        return 0;
    float vx = static_cast<float>(rand() % 300 + 200);
    float vy = static_cast<float>(rand() % 100 + 200);
    if (rand() % 2 != 0)
        vx = -vx;
    if (rand() % 2 != 0)
        vy = -vy;
    Electron(g, 93, CVector2(vx, vy), kShotTag, now);
    g->brain.shotInterval = now - static_cast<uint32_t>(rand() % 300);
    return 0;
}

// memory.velocity.x turns by the elapsed ms times 2/30, left guns adding and right guns
// subtracting, so the beams swing inward; 15 ms turns it by 1 px/s.
void ElectronGunSweep(CWorld*, CEnemy* g, int32_t index, uint32_t now, float height)
{
    CRoom* room = BossRoom();
    if (!room)
        return;
    boss::Ambient(AmbientVideoBoss);
    CEnemyBrain& b = g->brain;
    const float turn = static_cast<float>(now - b.lastJumpTime) * 2.0f / 30.0f;
    b.memory.velocity.x += index < 3 ? turn : -turn;
    b.lastJumpTime = now;
    // A new electron every 30 ms, tagged with the gun index.
    if (now - b.shotInterval > kBeamShot) {
        Electron(g, height, b.memory.velocity, static_cast<float>(index), now);
        b.shotInterval = now;
    }
    const float top = g->position.y - height;
    // Each live electron of this gun is moved onto a line through the point 85 px above the gun.
    // With vx -200, an electron 100 px below that point sits 100 px left of the gun, and all take
    // the gun's current velocity.
    for (CActor* shot : room->projectiles) {
        if (shot->speed == 0.0f || shot->tag != static_cast<float>(index))
            continue;
        shot->position.x = g->position.x + (shot->position.y - top) * b.memory.velocity.x * 0.005f;
        shot->velocity = b.memory.velocity;
    }
}

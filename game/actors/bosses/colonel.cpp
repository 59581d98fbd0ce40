// The colonel, the final boss in sector 4 room 4: he introduces himself, then flies across
// the room dropping enemies or charges and dives to grab the hero with his arm; three strikes
// of the hand on his weak spot break the floor and take the fight to a lower arena, where
// four of his own bouncing shots sent back destroy him and the credits roll.
#include "game/actors/bosses/bosses.h"

#include "game/actors/arm.h"
#include "game/actors/block.h"
#include "game/actors/bosses/boss_common.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_menu.h"
#include "game/world/actor_collision.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <cmath>
#include <cstdlib>

using namespace enemy_setup;

namespace {

// The colonel fights in room kRoom; ColonelDeath moves the game to kEndRoom after the credits.
constexpr uint16_t kSector = 4, kRoom = 4, kEndRoom = 5;
// This is the magnitude of the vertical acceleration Bob swaps between; its sign sets which way
// the bob is currently pulling.
constexpr float kBob = 380.0f;
// The height the camera keeps in the upper arena, which is taller than the view: the floor
// under the hero shows at the bottom of the picture, and bugs resting on the ceiling still
// show a strip under the status band.
constexpr float kCameraY = 464.0f;
// A disk set up by ColonelFire carries kDiskTag in both tag and speed. ColonelAttack steers
// projectiles whose speed is kDiskTag and gives the full 8-frame spin to those that carry only the
// tag. ColonelDuel counts hits only from kBouncingTag shots.
constexpr float kBouncingTag = 7004.0f, kDiskTag = 666.0f;
// Strikes are counted in brain.memory.currentFrame and hits in brain.bossCounter.
constexpr int32_t kStrikesToBreak = 3, kHitsToDestroy = 4;
// These values are stored in brain.jumpNumber; ColonelChoose reads them to pick which rise comes
// next.
constexpr int32_t kFlyAndDrop = 5, kChargeAndDive = 3;
constexpr uint32_t kIntro = 8000, kSparkStep = 25, kDropStep = 500, kDiskGap = 200;
constexpr uint32_t kGripTime = 7000, kSpinTime = 2000, kDeathTime = 10000, kFloorStep = 25;
constexpr float kStartX = 1768.0f, kFloorY = 750.0f;
constexpr float kMaxZoom = 2.0f;
constexpr uint16_t kFloorTile = 25;
// When the floor breaks, ColonelReturn overwrites row kBrokenRow. ColonelBuildFloor later lays
// kFloorTile along row kNewFloorRow.
constexpr int32_t kBrokenRow = 23, kNewFloorRow = 25;

// This is the attack-arm block that SetupColonel creates only when it is given a room; it is null
// otherwise.
CBlock* Arm(CEnemy* e) { return static_cast<CBlock*>(e->brain.memory.platform); }

float Sign(int32_t facing) { return facing == 1 ? 1.0f : -1.0f; }

// The pull flips when vertical speed passes 100 either way. Example: acceleration +380 with
// velocity.y 120 becomes -380; velocity.y -120 sets +380 again. Callers that move the memory's y
// themselves pass keepHeight so the reset to kCameraY does not undo their move.
void Bob(CEnemy* e, bool keepHeight = false)
{
    CActor& m = e->brain.memory;
    if (m.acceleration.y == kBob && e->velocity.y > 100)
        m.acceleration.y = -kBob;
    else if (e->velocity.y < -100)
        m.acceleration.y = kBob;
    e->acceleration = m.acceleration;
    if (!keepHeight)
        m.position.y = kCameraY;
}

void Spark(CVector2 at, CVector2 v, uint32_t now)
{
    CActor* shot = new CActor();
    SetupProJ2Sprite(shot, true);
    shot->position = shot->previousPosition = at;
    shot->velocity = v;
    LaunchShot(shot, now);
}

void FollowAgain(CEnemy* e)
{
    if (CBlock* arm = Arm(e))
        arm->state = CBlock::FollowColonelState;
}

// Back up after a dive or a strike.
void Recoil(CEnemy* e)
{
    // The bob is restarted from +kBob so Bob's first flip begins from a known sign.
    e->brain.thinkSlot = ColonelReturn;
    e->brain.memory.acceleration.y = kBob;
    e->velocity.y = 150;
}

// Every lava strip moves with him.
void ShiftLava(CRoom* room, float dx)
{
    for (CEnemy* lava : room->enemies)
        if (lava->kind == EnemyLava) {
            lava->position.x += dx;
            // previousPosition is set as well, so the shift leaves no motion between frames.
            lava->previousPosition = lava->position;
        }
}

int32_t Rise(CEnemy* e, float probeX, EnemyState next)
{
    CActor& m = e->brain.memory;
    m.position.y = kCameraY;
    // The ray starts 128 above him and reaches 480 upward, offset by probeX. He keeps accelerating
    // at -256 until it meets a cell or his y drops below 520. After that the sound plays and the
    // next state takes over.
    if (!boss::Blocked(e->position.x, e->position.y - 128, probeX, -480) && e->position.y >= 520) {
        m.acceleration.y = -256;
    } else {
        boss::Sfx(SfxColonel);
        e->brain.thinkSlot = next;
    }
    // The memory keeps the facing he had when the rise ended. The flying states move him along
    // that facing even while his visible facing turns toward the hero.
    m.facing = e->facing;
    e->acceleration = m.acceleration;
    return 0;
}

} // namespace

void SetupProJ5Sprite(CActor* shot)
{
    LoadSheet(*shot, "ProJ5.png");
    shot->CreateAnimations(1);
    CutRow(shot->animations[0], {32, 32}, 1, 1, 0, 0, 32, 32, 16, 16);
    shot->animations[0].SetFrameRect(12.0f, 12.0f, 12.0f, 12.0f, 24.0f, 1);
    shot->tag = kBouncingTag;
}

void SetupColonelDiskSprite(CActor* shot)
{
    LoadSheet(*shot, "ProJ4.png");
    shot->CreateAnimations(1);
    CutRow(shot->animations[0], {256, 32}, 1, 8, 0, 0, 32, 32, 16, 16);
    shot->animations[0].SetFrameRect(12.0f, 12.0f, 12.0f, 12.0f, 12.0f, 1);
    shot->animations[0].frameCount = 1; // it spins only once batted back
    shot->tag = kDiskTag;
}

void CEnemy::SetupColonel(CRoom* room)
{
    Place(*this, kStartX, kFloorY);
    LoadSheet(*this, "colonel.png");
    CreateAnimations(1);
    CutRow(animations[0], {1024, 512}, 8, 4, 0, 0, 256, 512, 128, 0);
    Box(animations[0], 75, 75, 450, -64);
    if (room) {
        CBlock* arm = new CBlock();
        arm->group = 666;
        // The arm starts in the follow state. FollowAgain puts it back there after a dive that
        // left it elsewhere.
        arm->state = CBlock::FollowColonelState;
        LoadSheet(*arm, "attackarm.png");
        arm->CreateAnimations(1);
        Cut(arm->animations[0], {96, 64}, 0, {{0, 0, 96, 64, 16, 0}});
        Box(arm->animations[0], 20, static_cast<float>(5 * TileSize - 16), 55, 10);
        arm->position = arm->previousPosition = position;
        brain.memory.platform = arm;
        room->blocks.push_back(arm);
    }
    hitPoints = 1000;
    contactDamage = 1;
    kind = EnemyColonel;
    brain.SetBehaviour(this, 1);
}

void ColonelFire(CEnemy* e, float vx, float vy, uint32_t now, bool bouncing)
{
    // The default is a horizontal disk at 600 toward his facing, leaving from 100 ahead of him and
    // 220 above. A bouncing shot starts 64 higher and takes the given velocity instead.
    const float side = Sign(e->facing);
    CVector2 at(e->position.x + 100 * side, e->position.y - 220);
    CVector2 v(600 * side, 0);
    CActor* shot = new CActor();
    if (bouncing) {
        SetupProJ5Sprite(shot);
        at.y -= 64;
        v = CVector2(vx, vy);
    } else {
        // speed is set before the sprite set-up, which adds the matching tag.
        shot->speed = kDiskTag;
        SetupColonelDiskSprite(shot);
    }
    shot->position = shot->previousPosition = at;
    shot->velocity = v;
    LaunchShot(shot, now);
}

int32_t ColonelShoot(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    // lastJumpTime throttles bursts to one per 25 ms or more.
    if (now - b.lastJumpTime <= kSparkStep)
        return 0;
    const bool dying = b.thinkSlot == ColonelDeath;
    // A dying colonel throws 10 pairs, with vx and vy each in -299..300. Otherwise he throws 2 or
    // 3 pairs with vy in 201..300 and vx in -49..50. Each pair leaves from 32 to either side of
    // him.
    const int pairs = dying ? 10 : (rand() & 1) + 2;
    for (int i = 0; i < pairs; ++i)
        for (float dx : {32.0f, -32.0f}) {
            float vy, vx;
            if (dying) {
                vy = static_cast<float>(300 - rand() % 600);
                vx = static_cast<float>(300 - rand() % 600);
            } else {
                vy = static_cast<float>(300 - rand() % 100);
                vx = static_cast<float>(50 - rand() % 100);
            }
            Spark(CVector2(e->position.x + dx, e->position.y - 112), CVector2(vx, vy), now);
        }
    b.lastJumpTime = now;
    return 0;
}

int32_t ColonelAttack(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    if (!world || !room)
        return 0;
    const CArm& hand = world->hero.arm;
    const CVector2 h = hand.position;
    for (CActor* p : room->projectiles) {
        if (p->speed == kDiskTag) {
            // The disk gets speed 600 aimed at 8 below the hand, since q works out to
            // 360000·dx²/(dx²+dy²). Example: dx 30, dy 40 give q 129600, so vx 360 and vy 480.
            // With dx 0 all the speed goes into y, and fmax keeps rounding from going negative.
            const float dx = h.x - p->position.x, dy = h.y - p->position.y - 8;
            const float sx = dx < 0 ? -1.0f : 1.0f, sy = dy > 0 ? 1.0f : -1.0f;
            const float q = dx == 0 ? 0.0f : 360000.0f / (dy * dy / (dx * dx) + 1.0f);
            p->velocity = CVector2(std::sqrt(q) * sx, std::sqrt(std::fmax(360000.0f - q, 0.0f)) * sy);
        } else if (p->tag == kDiskTag && p->animations && p->animationCount) {
            p->animations[0].frameCount = 8;
        }
    }
    const EnemyState phase = e->brain.thinkSlot;
    if (phase == ColonelDive || phase == ColonelGrip || phase == ColonelReturn)
        return 0;
    const float dx = e->position.x - h.x, dy = e->position.y - h.y;
    // A disk is fired when the hand is within 300 of him in x, has a y below his by less than
    // 1024, and is swinging. stunTime spaces the disks more than 200 ms apart.
    if (dx > -300 && dx < 300 && dy > 0 && dy < 1024 && now - e->brain.stunTime > kDiskGap &&
        hand.state == &CArm::SwingState) {
        ColonelFire(e, 0, 0, now, false);
        e->brain.stunTime = now;
    }
    return 0;
}

int32_t ColonelThink(CEnemy* e, uint32_t now, int32_t)
{
    Bob(e);
    CWorld* world = GameWorld();
    CBlock* first = boss::Block(boss::Room(), 0);
    // Nothing starts until block 0 of the room reaches its wait state. From then on it is kept
    // inactive every frame.
    if (!world || !first || first->state != CBlock::WaitState)
        return 0;
    first->active = 0;
    if (world->hero.body.position.x > 1400) {
        e->brain.thinkSlot = ColonelIntro;
        // fireDrawTime marks the start of the intro, which lasts kIntro.
        e->brain.fireDrawTime = now;
    }
    return 0;
}

int32_t ColonelIntro(CEnemy* e, uint32_t now, int32_t)
{
    Bob(e);
    boss::Music(MusicStop);
    CTextMenu* menu = boss::Menu(kSector, kRoom);
    boss::SetMenuState(menu, 2);
    // The last item is the text and the one before it is its panel, placed 4 to the right of and 4
    // below the text.
    if (CSprite* text = boss::AnchorFromEnd(menu, 0))
        text->position = CVector2(e->position.x - 480, e->position.y - 320);
    if (CSprite* panel = boss::AnchorFromEnd(menu, 1))
        panel->position = CVector2(e->position.x - 484, e->position.y - 316);
    if (CWorld* world = GameWorld())
        boss::HoldHero(world->hero);
    if (e->brain.fireDrawTime + kIntro < now) {
        boss::Music(MusicBossFight);
        e->brain.thinkSlot = ColonelRiseToSpawn;
        boss::SetMenuState(menu, 3);
    }
    return 0;
}

// Both rises probe upward, shifted 32 across for the spawn rise and 1 across for the charge rise.
int32_t ColonelRiseToSpawn(CEnemy* e, uint32_t, int32_t) { return Rise(e, 32, ColonelSpawnEnemies); }

int32_t ColonelRiseToCharge(CEnemy* e, uint32_t, int32_t) { return Rise(e, 1, ColonelCharge); }

int32_t ColonelSpawnEnemies(CEnemy* e, uint32_t now, int32_t)
{
    Bob(e);
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    if (!world || !room)
        return 0;
    CEnemyBrain& b = e->brain;
    CActor& m = b.memory;
    const CVector2 hero = world->hero.body.position;
    e->velocity.x = m.facing == 1 ? 500.0f : -500.0f;
    // While he faces the way he flies, lastShotTime keeps being refreshed. Drops therefore start
    // only once the hero is behind him, and then come every 500 ms or more.
    e->facing = e->position.x - hero.x <= 0 ? 1 : 0;
    if (e->facing == m.facing)
        b.lastShotTime = now;
    const int32_t strikes = m.currentFrame;
    if (now - b.lastShotTime > kDropStep && strikes < kStrikesToBreak) {
        const int32_t x = static_cast<int32_t>(e->position.x + (e->facing == 1 ? 96 : -96));
        const int32_t y = static_cast<int32_t>(e->position.y - 128);
        const int32_t hx = static_cast<int32_t>(hero.x), hy = static_cast<int32_t>(hero.y);
        CEnemy* dropped = new CEnemy();
        bool made = false;
        // The number of strikes picks what he drops: bytes, then note bats aimed 64 to 159 above
        // the hero, then big bugs with a single hit point. Once three strikes are reached he drops
        // nothing.
        if (strikes == 0) {
            made = dropped->SetupByte(2, x, y, hx, hy);
        } else if (strikes == 1) {
            made = dropped->SetupNoteBat(2, x, y, hx, hy - 64 - rand() % 96);
        } else {
            made = dropped->SetupBigBug(x, y, hx, hy);
            dropped->subKind = 1;
            dropped->hitPoints = 1;
        }
        if (made) {
            // Born now: its first motion step spans one frame, not the clock since its origin.
            dropped->time = now;
            room->enemies.push_back(dropped);
        } else {
            // A creature whose set-up fails is deleted rather than added to the room.
            delete dropped;
        }
        b.lastShotTime = now;
    }
    // The probe reaches 256 ahead. Above the floor height he sinks at a steady 200 with no
    // acceleration; at or below it he waits to charge next.
    if (boss::Blocked(e->position.x, e->position.y, m.facing == 1 ? 256.0f : -256.0f, 2)) {
        e->velocity.x = 0;
        if (e->position.y < kFloorY) {
            e->acceleration.y = 0;
            e->velocity.y = 200;
        } else {
            b.thinkSlot = ColonelChoose;
            b.jumpNumber = kChargeAndDive;
            m.acceleration.y = -kBob;
        }
    }
    return 0;
}

int32_t ColonelChoose(CEnemy* e, uint32_t, int32_t)
{
    Bob(e);
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    const float d = world->hero.body.position.x - e->position.x;
    // Nothing happens until the hero comes within 350 of him in x.
    if (d > -350 && d < 350) {
        if (e->brain.jumpNumber == kFlyAndDrop)
            e->brain.thinkSlot = ColonelRiseToSpawn;
        else if (e->brain.jumpNumber == kChargeAndDive)
            e->brain.thinkSlot = ColonelRiseToCharge;
        e->currentFrame = 0;
    }
    return 0;
}

int32_t ColonelCharge(CEnemy* e, uint32_t now, int32_t)
{
    Bob(e);
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    CActor& m = e->brain.memory;
    e->velocity.x = m.facing == 1 ? 500.0f : -500.0f;
    e->facing = world->hero.body.position.x >= e->position.x ? 1 : 0;
    // This refreshes lastShotTime exactly as ColonelSpawnEnemies does.
    if (e->facing == m.facing)
        e->brain.lastShotTime = now;
    // The probe looks the way he charges: a charge west would otherwise press on the wall for good.
    if (boss::Blocked(e->position.x, e->position.y - 128, m.facing == 1 ? 256.0f : -256.0f, 32)) {
        e->currentFrame = 0;
        e->brain.thinkSlot = ColonelDive;
        m.acceleration.y = kBob;
    }
    return 0;
}

int32_t ColonelDive(CEnemy* e, uint32_t now, int32_t)
{
    CActor& m = e->brain.memory;
    m.acceleration.y = 0;
    // He sinks straight down at 200 until y 800, then slides west at 375 on frame 1.
    if (e->position.y < 800) {
        e->velocity = CVector2(0, 200);
        return 0;
    }
    e->acceleration = m.acceleration;
    e->currentFrame = 1;
    e->velocity.x = -375;
    m.position.y = kCameraY;
    CWorld* world = GameWorld();
    const CBlock* arm = Arm(e);
    // An arm block in its rest state counts as crushed, which ends the slide without a grip.
    const bool crushed = arm && arm->state == CBlock::RestState;
    if (boss::Blocked(e->position.x, e->position.y, -192, 2) || crushed) {
        e->velocity.x = 0;
        // He grips only when the hero is standing on a platform; otherwise he backs off at once.
        if (!crushed && world && world->hero.body.platform) {
            e->brain.thinkSlot = ColonelGrip;
            e->brain.lastShotTime = now;
        } else {
            Recoil(e);
        }
    }
    return 0;
}

int32_t ColonelGrip(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    // The screen shakes for the first 100 ms of the grip and then for the first quarter of every
    // second.
    if (now - b.lastShotTime < 100 || now % 1000 < 250)
        CGraphics::Instance()->Shake();
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    const CVector2 h = world->hero.arm.position;
    const float dx = h.x - e->position.x, dy = e->position.y - h.y;
    // A strike needs the hand 65 to 117 to his right and 221 to 309 below his y. It adds a strike
    // and starts the clock that ColonelReturn uses to lower the camera.
    if (dx > 64 && dx < 118 && dy > 220 && dy < 310) {
        ++b.memory.currentFrame;
        b.fireDrawTime = now;
        e->currentFrame = 2;
        world->hero.body.LeavePlatform(false);
        Recoil(e);
    } else if (now - b.lastShotTime > kGripTime) {
        e->currentFrame = 0;
        world->hero.body.LeavePlatform(false);
        Recoil(e);
    }
    return 0;
}

int32_t ColonelReturn(CEnemy* e, uint32_t now, int32_t)
{
    FollowAgain(e);
    Bob(e, true);
    CEnemyBrain& b = e->brain;
    CActor& m = b.memory;
    // Three strikes have broken the floor.
    const bool broken = m.currentFrame >= kStrikesToBreak;
    CGraphics* graphics = CGraphics::Instance();
    if (!broken) {
        m.position.y = kCameraY;
        e->velocity.x = 350;
    } else {
        boss::Music(MusicColonel);
        e->velocity.x = 450;
        if (CRoom* room = boss::Room()) {
            CTileLayer& layer = room->layers[2];
            // The broken row is rewritten every frame, from column 2 to width-3 inclusive.
            for (int32_t c = 2; c <= layer.width - 3; ++c)
                layer.SetTile(c, kBrokenRow, 0xFFFF);
            ShiftLava(room, e->position.x - e->previousPosition.x);
        }
        const float dt = static_cast<float>(now - b.fireDrawTime);
        // The memory's y drops at 600 per second, measured over the time since the last frame of
        // this state.
        m.position.y += 600.0f * dt / 1000.0f;
        if (graphics->zoom <= kMaxZoom)
            graphics->SetScale(std::fmin(graphics->zoom + 0.0002f * dt, kMaxZoom + 0.0001f));
        if (graphics->zoom > kMaxZoom)
            graphics->SetScale(kMaxZoom);
        b.fireDrawTime = now;
        if (e->position.x > kStartX)
            e->acceleration.y = kBob;
    }
    if (e->position.x > kStartX) {
        e->velocity.x = 0;
        if (!broken) {
            b.jumpNumber = kFlyAndDrop;
            b.thinkSlot = ColonelChoose;
        } else if (graphics->zoom == kMaxZoom) {
            b.thinkSlot = ColonelDrop;
            e->currentFrame = 3;
        }
    }
    return 0;
}

int32_t ColonelDrop(CEnemy* e, uint32_t, int32_t)
{
    CEnemyBrain& b = e->brain;
    b.memory.acceleration.y = kBob;
    CRoom* room = boss::Room();
    CWorld* world = GameWorld();
    if (room)
        b.tally = room->layers[2].width - 3;
    // Both he and the hero must have fallen below y 1500 before the floor is rebuilt.
    if (world && e->position.y > 1500 && world->hero.body.position.y > 1500)
        b.thinkSlot = ColonelBuildFloor;
    return 0;
}

int32_t ColonelBuildFloor(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    e->velocity.x = 0;
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    if (!world || !room)
        return 0;
    world->cameraReleased = true;
    if (e->position.y > 1568)
        Bob(e, true);
    CTileLayer& layer = room->layers[2];
    // One tile is laid every 25 ms or more, from column width-3 down to column 2. Example: with
    // width 40, that is columns 37 to 2, 36 tiles, and the lava starts shifting 32 west once tally
    // falls below 27.
    if (b.tally >= 2) {
        if (now - b.fireDrawTime > kFloorStep) {
            layer.SetTile(b.tally, kNewFloorRow, kFloorTile);
            --b.tally;
            b.fireDrawTime = now;
            if (b.tally < layer.width - 13)
                ShiftLava(room, -32);
        }
    } else {
        b.memory.acceleration.y = kBob;
        e->velocity.y = 150;
        b.thinkSlot = ColonelDuel;
    }
    return 0;
}

int32_t ColonelDuel(CEnemy* e, uint32_t now, int32_t)
{
    FollowAgain(e);
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    if (!world || !room)
        return 0;
    // The hero is taken off any platform every frame of the duel.
    world->hero.body.LeavePlatform(false);
    Bob(e, true);
    CEnemyBrain& b = e->brain;
    bool bouncing = false;
    for (size_t i = 0; i < room->projectiles.size();) {
        CActor* shot = room->projectiles[i];
        if (shot->tag != kBouncingTag) {
            ++i;
            continue;
        }
        // A shot that touches him is deleted and erased, and i is not advanced, so the next shot
        // moves into that place. The fourth hit leads to ColonelDeath.
        if (CollideActors(shot, e, false) != 0) {
            ++b.bossCounter;
            delete shot;
            room->projectiles.erase(room->projectiles.begin() + static_cast<std::ptrdiff_t>(i));
            b.thinkSlot = b.bossCounter < kHitsToDestroy ? ColonelSpin : ColonelDeath;
            b.fireDrawTime = now;
            continue;
        }
        bouncing = true;
        ++i;
    }
    if (!bouncing)
        ColonelFire(e, static_cast<float>(-100 - rand() % 250), -512, now, true);
    return 0;
}

int32_t ColonelSpin(CEnemy* e, uint32_t now, int32_t)
{
    e->velocity.y = -100;
    if (now - e->brain.fireDrawTime <= kSpinTime) {
        // His facing flips every frame for kSpinTime, then he faces 0 and the duel resumes.
        e->facing ^= 1;
    } else {
        e->facing = 0;
        e->brain.thinkSlot = ColonelDuel;
    }
    return 0;
}

int32_t ColonelDeath(CEnemy* e, uint32_t now, int32_t)
{
    e->facing ^= 1;
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    // While he dies the hero is kept at full health and the hurt sound is kept off. ColonelShoot
    // also sees this state and throws its larger bursts.
    world->hero.ResetHealth();
    world->hurtSoundOn = false;
    if (now - e->brain.fireDrawTime > kDeathTime) {
        ShowMenuPage(CreditsPage);
        // He stays behind in his room with nothing left to do.
        e->brain.thinkSlot = e->brain.extraSlot = e->brain.attackSlot = DoNothingState;
        world->hero.body.LeavePlatform(false);
        world->hero.Respawn(RespawnInPlace);
        world->ChangeRoom(0, kSector, kEndRoom, false);
    }
    return 0;
}

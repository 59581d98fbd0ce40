// The ReadMe, the boss of sector 1: it rises once its room's text is read, hops about,
// opens for two seconds whenever it turns and takes three hits of the hand; it then sinks,
// opens its doors for good and gives the arm its way-points.
#include "game/actors/bosses/bosses.h"

#include "game/actors/arm.h"
#include "game/actors/bosses/boss_common.h"
#include "game/actors/enemies/setup_common.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

using namespace enemy_setup;

namespace {

// Sector and room of the fight; kNextRoom is the room of the same sector whose door 1 is kept open
// on defeat and which ReadMeSink loads again.
constexpr uint16_t kSector = 1, kRoom = 4, kNextRoom = 1;
// Seeded into both hitPoints and brain.readMeNumber; readMeNumber is the last count the fight
// accepted, and Done copies it back over hitPoints, so any loss outside an accepted hit is undone.
constexpr int32_t kHits = 3;
// Milliseconds, compared with differences of `now`: one rise or sink frame every 250, 6000 from
// the text closing to the rise, 100 per crouch frame, and 2000 for each closed and open window of
// ReadMeExposed.
constexpr uint32_t kRiseStep = 250, kWaitMusic = 6000, kCrouchStep = 100, kExposed = 2000;
// A hurt pose shakes the view once it has lasted longer than this since brain.stunTime.
constexpr uint32_t kShakeAfter = 1000;
// Negative is upward: the vertical speed each hop starts with.
constexpr float kHopLift = -400.0f;
constexpr float kFreeStart = 0.01f; // tells a free start of a hop from a wall stop
// kHurtFrame is the fifth cut of animation 0; kOpenFrame is frame 3 of the hopping animation 1,
// the only frame in which ReadMeExposed accepts a hit.
constexpr uint16_t kHurtFrame = 4, kOpenFrame = 3;

// Looked up afresh on each call through boss::Menu for this sector and room.
CTextMenu* RoomText() { return boss::Menu(kSector, kRoom); }

// The text (last item) beside the ReadMe, its panel 4 pixels further left.
void PlaceTextBeside(CEnemy* e, CTextMenu* menu, float extra)
{
    CSprite* text = boss::AnchorFromEnd(menu, 0);
    CSprite* panel = boss::AnchorFromEnd(menu, 1);
    if (!text || !panel)
        return;
    // The right edge of the text's first frame box, or 0 without frames. With the ReadMe at x 384
    // and a right edge of 200, the text lands at 148 and the panel at 144.
    const float right = text->animations && text->animationCount ? text->animations[0].box.right : 0;
    text->position.x = e->position.x - 36 - right + extra;
    panel->position.x = text->position.x - 4;
}

// The ReadMe never walks by itself in these states.
void NoWalk(CEnemy* e)
{
    if (e->movementState == CEnemy::WalkCycleState)
        e->movementState = CEnemy::GroundState;
}

// Before the fight and after the defeat the hero cannot be hurt.
void Spare(bool silent)
{
    // Called every frame of those states, so health is reset each time; with `silent` the hurt
    // sound is switched off as well, while ReadMeRise and ReadMeSink pass false and leave it as it
    // is.
    if (CWorld* world = GameWorld()) {
        world->hero.ResetHealth();
        if (silent)
            world->hurtSoundOn = false;
    }
}

// Standing means a walk cycle, or ground state with a vertical speed of exactly 0 or 0.1; anything
// else counts as airborne, which halts Hop and keeps ReadMeExposed in its airborne branch.
bool OnGround(const CEnemy* e)
{
    return e->movementState == CEnemy::WalkCycleState ||
           (e->movementState == CEnemy::GroundState &&
            (e->velocity.y == 0.0f || e->velocity.y == 0.1f));
}

using boss::Music;
using boss::Sfx;

// Most ReadMe states return through here: hitPoints goes back to readMeNumber, so damage dealt
// anywhere but in ReadMeExposed's accepted hit has no effect. The state then returns 0.
int32_t Done(CEnemy* e)
{
    e->hitPoints = e->brain.readMeNumber;
    return 0;
}

// One hop step toward `s` (+1 right, -1 left).
int32_t Hop(CEnemy* e, uint32_t now, float s)
{
    CEnemyBrain& b = e->brain;
    // Airborne: the hop waits for the landing, with frame and timers untouched.
    if (!OnGround(e))
        return Done(e);
    // Landing sound, played when the previous movement state was LandState.
    if (e->previousMovementState == CEnemy::LandState)
        Sfx(SfxReadMeB);
    // The frames form a crouch. From 0 it goes to 1, then 2, then 1 again, with stuckStep turning
    // 1, then back to 0, each step kCrouchStep apart; the next visit of 0 jumps. With 100 ms steps
    // the jump comes about 300 ms after the crouch begins.
    switch (e->currentFrame) {
    case 0:
        if (now <= b.stunTime)
            break;
        if (b.stuckStep == 1) {
            e->velocity.y = kHopLift;
            // bossFlag comes from a wall stop or from ReadMeHop seeing the hero behind. It turns
            // the jump backward: the ReadMe leaves against `s`, faces that way and hands over to
            // ReadMeExposed, which waits out the jump before opening.
            if (b.bossFlag) {
                b.bossFlag = 0;
                e->velocity.x = -s * e->speed;
                e->facing = s > 0 ? 1 : 0;
                b.thinkSlot = ReadMeExposed;
            } else {
                e->velocity.x = s * e->speed;
            }
            b.stuckStep = 0;
            e->movementState = CEnemy::GroundState;
        } else {
            // A crouch that starts from a speed of exactly zero is taken as a wall stop, so the
            // following jump turns back.
            if (e->velocity.x == 0.0f)
                b.bossFlag = 1;
            e->currentFrame = 1;
            b.stunTime = now;
            e->velocity.x = 0.0f;
        }
        break;
    case 1:
        if (now > b.stunTime + kCrouchStep) {
            e->currentFrame = b.stuckStep == 1 ? 0 : 2;
            b.stunTime = now;
        }
        break;
    case 2:
        if (now > b.stunTime + kCrouchStep) {
            e->currentFrame = 1;
            b.stuckStep = 1;
            b.stunTime = now;
        }
        break;
    case 3: e->currentFrame = 0; break;
    default: break;
    }
    return Done(e);
}

// The hurt pose holds the hand in the ReadMe and, after a second, shakes the view.
void HurtPose(CEnemy* e, uint32_t now)
{
    // Acts only in the hurt frame, which an accepted hit sets; every frame of it the hand is
    // pinned 64 px above the ReadMe's position.
    if (e->currentAnimation != 0 || e->currentFrame != kHurtFrame)
        return;
    if (CWorld* world = GameWorld()) {
        CArm& hand = world->hero.arm;
        hand.position = CVector2(e->position.x, e->position.y - 64);
    }
    // After a hit stunTime is now, so the shaking begins 1000 ms in. The last hit backdates
    // stunTime by kExposed, so it shakes at once.
    if (now - e->brain.stunTime > kShakeAfter)
        CGraphics::Instance()->Shake();
}

} // namespace

void CEnemy::SetupReadMe(int32_t variant, bool beaten, CRoom* room)
{
    Place(*this, 384, 640);
    brain.patrolMinX = brain.patrolMaxX = brain.patrolRightY = brain.patrolLeftY = 0;
    LoadSheet(*this, "ReadMeSprite.png");
    CreateAnimations(2);
    const SheetSize sheet{1024, 512};
    // The rise animation, its frames growing in height. Frame 0 is zero-sized and is shown only
    // until ReadMeThink sets frame 1; frames 1 to 3 are the steps of ReadMeRise and ReadMeSink,
    // and frame 4 is the hurt pose.
    Cut(animations[0], sheet, 0,
        {{0, 0, 0, 0, 0, 0},
         {256, 172, 326, 256, 32, 0},
         {320, 128, 448, 256, 64, 0},
         {448, 64, 640, 256, 96, 0},
         {640, 0, 896, 256, 128, 0}});
    // The hopping animation used by ReadMeHop, whose frame 3 is the open frame.
    CutRow(animations[1], sheet, 1024, 4, 0, 256, 256, 256, 128, 0);
    for (int i = 0; i < 2; ++i)
        Box(animations[i], 80, 80, 240, 0);
    // Both start at kHits; a later drop of hitPoints below readMeNumber is how ReadMeExposed sees
    // a hit.
    brain.readMeNumber = kHits;
    hitPoints = kHits;
    kind = EnemyReadMe;
    brain.SetBehaviour(this, variant);
    // An already beaten ReadMe starts in its final state, its text placed from the room being set
    // up.
    if (beaten) {
        brain.thinkSlot = ReadMeDefeated;
        PlaceTextBeside(this, room ? room->textMenu : nullptr, 0);
    }
}

// Before the fight the hero is spared every frame, and nothing else happens until the room's text
// menu reaches state 2.
int32_t ReadMeThink(CEnemy* e, uint32_t now, int32_t)
{
    NoWalk(e);
    CTextMenu* menu = RoomText();
    // Without a text to read the fight starts at once.
    if (!menu || menu->state == 2) {
        // Frame 1 shows the lowest rise step, and stunTime starts the kWaitMusic pause.
        e->currentFrame = 1;
        e->brain.stunTime = now;
        e->brain.thinkSlot = ReadMeWaitMusic;
    }
    Spare(true);
    return Done(e);
}

int32_t ReadMeWaitMusic(CEnemy* e, uint32_t now, int32_t)
{
    NoWalk(e);
    // After 6000 ms the boss music starts and the rise begins, its steps timed from here.
    if (now - e->brain.stunTime > kWaitMusic) {
        e->brain.thinkSlot = ReadMeRise;
        e->brain.stunTime = now;
        Music(MusicBossFight);
    }
    Spare(true);
    return Done(e);
}

int32_t ReadMeRise(CEnemy* e, uint32_t now, int32_t)
{
    NoWalk(e);
    CEnemyBrain& b = e->brain;
    // Each kRiseStep the frame rises to 2 and then 3; the step after 3 switches to the hopping
    // animation, so the rise takes about 750 ms. lastStopTime then starts ReadMeIdle's wait.
    if (now - b.stunTime > kRiseStep) {
        boss::SetMenuState(RoomText(), 3);
        if (e->currentFrame < 3) {
            ++e->currentFrame;
        } else {
            e->currentAnimation = 1;
            e->currentFrame = 0;
            b.lastStopTime = now;
            b.thinkSlot = ReadMeIdle;
        }
        b.stunTime = now;
    }
    Spare(false);
    return Done(e);
}

int32_t ReadMeIdle(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    // A walk cycle is cancelled and the horizontal drift stopped.
    if (e->movementState == CEnemy::WalkCycleState) {
        e->movementState = CEnemy::GroundState;
        e->velocity.x = 0.0f;
    }
    // Falling faster than 512 hands over to ReadMeExposed with stuckStep 0, so the open and closed
    // windows wait for the landing.
    if (e->velocity.y > 512.0f) {
        b.previousThinkSlot = ReadMeIdle;
        b.stuckStep = 0;
        b.thinkSlot = ReadMeExposed;
        b.stunTime = now;
    }
    // Once idleTime has passed since lastStopTime a hop starts. The walk cycle is entered only
    // with no vertical acceleration, and the tiny kFreeStart speed keeps the first crouch from
    // reading as a wall stop.
    if (b.lastStopTime + b.idleTime < now) {
        b.stunTime = now;
        b.previousThinkSlot = ReadMeIdle;
        if (e->acceleration.y == 0.0f)
            e->movementState = CEnemy::WalkCycleState;
        b.thinkSlot = ReadMeHop;
        e->velocity.x = kFreeStart;
        e->currentFrame = 0;
    }
    return Done(e);
}

int32_t ReadMeHop(CEnemy* e, uint32_t now, int32_t)
{
    // On entry, switch from the rise animation to the hopping one.
    if (e->currentAnimation == 0) {
        e->currentAnimation = 1;
        e->currentFrame = 0;
    }
    CWorld* world = GameWorld();
    // Without a world the ReadMe takes its own x, which never sets bossFlag.
    const float heroX = world ? world->hero.body.position.x : e->position.x;
    // Facing 0 hops right and facing 1 hops left. A hero behind sets bossFlag, so the next jump
    // goes back toward the hero and opens the ReadMe.
    if (e->facing == 0) {
        if (heroX < e->position.x)
            e->brain.bossFlag = 1;
        return ReadMeHopRight(e, now, 0);
    }
    if (heroX > e->position.x)
        e->brain.bossFlag = 1;
    return ReadMeHopLeft(e, now, 0);
}

int32_t ReadMeHopRight(CEnemy* e, uint32_t now, int32_t) { return Hop(e, now, 1.0f); }

int32_t ReadMeHopLeft(CEnemy* e, uint32_t now, int32_t) { return Hop(e, now, -1.0f); }

int32_t ReadMeExposed(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    // Still in the air after entering: hits are undone and only the hurt pose is kept up.
    if (b.stuckStep != 1 && !OnGround(e)) {
        e->hitPoints = b.readMeNumber;
        HurtPose(e, now);
        return 0;
    }
    if (e->previousMovementState == CEnemy::LandState)
        Sfx(SfxReadMeB);
    // Once grounded the ReadMe is pinned in place every frame, and stuckStep 1 records the landing
    // so later frames skip the airborne test.
    e->movementState = CEnemy::GroundState;
    e->velocity.x = 0.0f;
    b.stuckStep = 1;
    // Inside the current 2000 ms window a hit counts only in the open frame and only when
    // hitPoints differs from readMeNumber. The window entered from a hop counts from the stunTime
    // Hop left, so hits in it are undone.
    if (now - b.stunTime <= kExposed) {
        if (e->currentAnimation == 1 && e->currentFrame == kOpenFrame &&
            e->hitPoints != b.readMeNumber) {
            b.readMeNumber = e->hitPoints;
            e->currentAnimation = 0;
            e->currentFrame = kHurtFrame;
            e->movementState = CEnemy::GroundState;
            // A hit restarts the window in the hurt pose. The last hit backdates stunTime by
            // kExposed, so on the next later frame the window has run out and the defeat follows.
            b.stunTime = e->hitPoints < 1 ? now - kExposed : now;
        } else {
            e->hitPoints = b.readMeNumber;
        }
    } else if (e->currentAnimation == 1 && e->currentFrame != kOpenFrame) {
        e->currentFrame = kOpenFrame;
        Sfx(SfxReadMeA);
        b.stunTime = now;
    } else {
        b.previousThinkSlot = ReadMeExposed;
        e->currentAnimation = 1;
        e->currentFrame = 0;
        if (e->hitPoints < 1) {
            if (CWorld* world = GameWorld())
                world->hero.ResetHealth();
            e->currentAnimation = 0;
            // Frame 3 of the rise is where ReadMeSink starts counting down.
            e->currentFrame = 3;
            e->velocity.x = 0.0f;
            b.thinkSlot = ReadMeSink;
            Music(MusicReadMeBeaten);
        } else {
            e->velocity.x = kFreeStart;
            b.thinkSlot = ReadMeHop;
            e->movementState = CEnemy::WalkCycleState;
        }
        b.stuckStep = 0;
        b.stunTime = now;
    }
    HurtPose(e, now);
    return 0;
}

int32_t ReadMeSink(CEnemy* e, uint32_t now, int32_t)
{
    NoWalk(e);
    CEnemyBrain& b = e->brain;
    e->facing = 0;
    // Each kRiseStep the frame drops from 3 to 2 and then 1. On reaching 1 the state becomes
    // ReadMeDefeated, the doors are kept open and the profile records the win.
    if (now - b.stunTime > kRiseStep) {
        if (e->currentFrame >= 2) {
            --e->currentFrame;
        } else {
            e->currentFrame = 1;
            b.thinkSlot = ReadMeDefeated;
            boss::KeepDoorOpen(kSector, kRoom, 1);
            boss::KeepDoorOpen(kSector, kRoom, 2);
            boss::KeepDoorOpen(kSector, kNextRoom, 1);
            CProfile::Instance()->readMeBeaten = 1;
            // Room 1 is read again so that its door comes up open.
            CWorld* world = GameWorld();
            CRoom* next = world ? world->GetRoom(world->currentSector, kNextRoom) : nullptr;
            // Only a room that is loaded and is not the current room is cleared and loaded again.
            if (next && next->loaded && next != world->CurrentRoom()) {
                next->Clear();
                next->Load(world->currentSector, kNextRoom);
            }
        }
        b.stunTime = now;
    }
    // Every frame of the sink sets all CArm::SlotCount slots usable.
    if (CWorld* world = GameWorld())
        world->hero.arm.usableSlots = CArm::SlotCount;
    Spare(false);
    return Done(e);
}

int32_t ReadMeDefeated(CEnemy* e, uint32_t, int32_t)
{
    NoWalk(e);
    e->currentFrame = 1;
    if (e->animations && e->animationCount)
        Box(e->animations[0], 16, 16, 64, 0);
    // The doors are opened again on every frame of this state.
    boss::OpenDoor(kSector, kRoom, 1);
    boss::OpenDoor(kSector, kRoom, 2);
    boss::OpenDoor(kSector, kNextRoom, 1);
    // Within 32 px right of x 320 the text moves 352 px right: at x 340 with a right edge of 200
    // it lands at 456 instead of 104.
    PlaceTextBeside(e, RoomText(), e->position.x - 320 <= 32 ? 352.0f : 0.0f);
    Spare(true);
    return Done(e);
}

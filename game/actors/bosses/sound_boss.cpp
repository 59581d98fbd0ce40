// The SoundBoss, the boss of sector 2, and its five speakers: it holds the hero for its
// introduction, then hops and hovers dropping notes, fires at the swinging hand and steers
// its aimed shots onto it. It cannot be hurt while all its speakers stand; once one is
// broken it flees, and one hit beats it.
#include "game/actors/bosses/bosses.h"

#include "game/actors/arm.h"
#include "game/actors/bosses/boss_common.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_menu.h"
#include "game/world/motion.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <cstdlib>

using namespace enemy_setup;

namespace {

// Sector and room of the fight, used for its text menu and for the door opened on defeat.
constexpr uint16_t kSector = 2, kRoom = 19;
// Every state writes this back each frame, so a lower value within a frame marks a hit. Only
// SoundBossHopState while fleeing and SoundBossFlee act on it; before that the boss cannot be
// hurt.
constexpr int32_t kHitPoints = 4;
// SoundBossFight takes fewer room enemies than this as a broken speaker.
constexpr size_t kAllParts = 6; // the boss and five speakers
// Milliseconds: the intro length, the gap between note volleys, the least gap between aimed shots,
// and the period of the near-target tally.
constexpr uint32_t kIntro = 8000, kNoteStep = 25, kArmShotGap = 250, kNearPeriod = 2000;
// Width of the window, halfway through an idle spell, in which the boss turns once.
constexpr uint32_t kTurnWindow = 100;
// Marks a cleared coordinate of brain.memory.position, meaning no target on that axis.
constexpr float kNone = -1.0f;
// Values of the vertical plan kept in memory.acceleration.y: kFall and kRise push down and up, and
// kBrake slows a fast climb. SoundBossHopState also uses 1 and -1.
constexpr float kFall = 512.0f, kRise = -512.0f, kBrake = 256.0f;
// A beaten boss within 256 px of this x turns right and moves its text left.
constexpr float kDoorX = 1952.0f;

// Where each speaker hangs from the boss, hopping and standing: (dx, dy).
struct Offset {
    float x, y;
};
// Indexed by speaker subKind. SpeakerThink uses kHopping while the boss frame is non-zero and
// kStanding in frame 0; SoundBossAttack picks its shot origin the same way.
constexpr Offset kHopping[5] = {{55, -68}, {-45, -68}, {16, 5}, {-5, 5}, {-13, -49}};
constexpr Offset kStanding[5] = {{55, -58}, {-45, -57}, {45, 12}, {-25, 12}, {-13, -49}};
// Where the notes of speakers 0 to 3 start.
constexpr Offset kNotes[4] = {{55, -68}, {-45, -68}, {16, 0}, {-10, 0}};

CTextMenu* RoomText() { return boss::Menu(kSector, kRoom); }

// +1 when facing 0 (right), -1 otherwise; it scales probe offsets and speeds.
float Side(const CEnemy* e) { return e->facing == 0 ? 1.0f : -1.0f; }

// Every speaker shows frame 1 while the boss can see the hero and frame 0 otherwise.
void LightSpeakers(CEnemy* e, CWorld* world)
{
    float distance = 0;
    const bool seen = world && CanSeeHero(e, world, distance);
    CRoom* room = boss::Room();
    if (!room)
        return;
    for (CEnemy* s : room->enemies)
        if (s->kind == EnemySpeaker)
            s->currentFrame = seen ? 1 : 0;
}

// fromEnd picks the text sprite counted from the end of the menu, and the next one back is its
// panel, placed 4 px left and 4 px lower.
void PlaceText(CTextMenu* menu, int fromEnd, float x, float y)
{
    CSprite* text = boss::AnchorFromEnd(menu, fromEnd);
    CSprite* panel = boss::AnchorFromEnd(menu, fromEnd + 1);
    if (!text || !panel)
        return;
    text->position = CVector2(x, y);
    panel->position = CVector2(x - 4, y + 4);
}

// number indexes kCuts directly, so it must be 0 to 4. Each speaker gets a dark and a lit frame,
// which match LightSpeakers' frames 0 and 1, and starts with 0 hit points.
void SetupSpeaker(CEnemy* s, int32_t number)
{
    struct Cut2 {
        FrameCut dark, lit;
        float left, right, up;
    };
    // Speakers 2 and 3 use the same cut.
    static const Cut2 kCuts[5] = {
        {{64, 30, 96, 64, 16, 0}, {192, 30, 224, 64, 16, 0}, 16, 16, 40},
        {{96, 30, 128, 64, 16, 0}, {224, 30, 256, 64, 16, 0}, 16, 16, 40},
        {{64, 0, 96, 25, 16, 0}, {192, 0, 224, 25, 16, 0}, 16, 16, 20},
        {{64, 0, 96, 25, 16, 0}, {192, 0, 224, 25, 16, 0}, 16, 16, 20},
        {{0, 0, 64, 64, 16, 0}, {128, 0, 192, 64, 16, 0}, 30, 30, 60},
    };
    const Cut2& c = kCuts[number];
    LoadSheet(*s, "speaker.png");
    s->CreateAnimations(1);
    Cut(s->animations[0], {256, 64}, 1, {c.dark, c.lit});
    Box(s->animations[0], c.left, c.right, c.up, 0);
    s->kind = EnemySpeaker;
    s->subKind = number;
    s->hitPoints = 0;
    s->brain.SetBehaviour(s, 4);
}

// Creates a note stamped with `now`; the callers hand it to LaunchShot.
CActor* Note(float x, float y, float vx, float vy, uint32_t now, bool animated)
{
    CActor* shot = new CActor();
    SetupProJ2Sprite(shot, animated);
    shot->position = shot->previousPosition = CVector2(x, y);
    shot->velocity = CVector2(vx, vy);
    shot->time = now;
    return shot;
}

} // namespace

// A beaten boss returns before the speakers are touched, which is why SpawnRoomBoss passes null
// for them; a null speaker is skipped as well.
void CEnemy::SetupSoundBoss(CEnemy* speaker0, CEnemy* speaker1, CEnemy* speaker2,
                            CEnemy* speaker3, CEnemy* speaker4, int32_t variant, bool beaten)
{
    Place(*this, 768, 1024);
    brain.patrolMinX = brain.patrolMaxX = brain.patrolRightY = brain.patrolLeftY = 0;
    LoadSheet(*this, "SoundBossSprite.png");
    CreateAnimations(1);
    Cut(animations[0], {512, 256}, 1,
        {{0, 0, 128, 256, 64, 0}, {128, 0, 256, 256, 64, 0}, {256, 0, 512, 256, 64, 0}});
    Box(animations[0], 16, 16, 144, 0);
    // Length of a wandering pause in SoundBossFight.
    brain.idleTime = 4000;
    // Zero until SoundBossThink writes kHitPoints.
    hitPoints = 0;
    kind = EnemySoundBoss;
    brain.SetBehaviour(this, variant);
    if (beaten) {
        brain.thinkSlot = SoundBossDefeated;
        return;
    }
    CEnemy* speakers[5] = {speaker0, speaker1, speaker2, speaker3, speaker4};
    for (int32_t i = 0; i < 5; ++i)
        if (speakers[i])
            SetupSpeaker(speakers[i], i);
}

// Each frame the speaker is placed at its offset from the last SoundBoss in the room, using the
// boss's previous position. Without a boss, or with a subKind outside 0 to 4, it is left where it
// is.
int32_t SpeakerThink(CEnemy* e, uint32_t, int32_t)
{
    CRoom* room = boss::Room();
    const CEnemy* b = boss::LastOfKind(room, EnemySoundBoss);
    if (!b || e->subKind < 0 || e->subKind > 4)
        return 0;
    const Offset& o = (b->currentFrame != 0 ? kHopping : kStanding)[e->subKind];
    e->position = CVector2(b->previousPosition.x + o.x, b->previousPosition.y + o.y);
    if (e->subKind == 4) {
        e->facing = b->facing;
        e->hitPoints = room->enemies.size() >= kAllParts + 1 ? 1 : 0;
    }
    e->previousPosition = e->position;
    return 0;
}

// Every frame before the intro the plan is reset. The boss waits for the walking hero to come
// within 450 px across, from 10 px above to 128 px below it.
int32_t SoundBossThink(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    e->hitPoints = kHitPoints;
    boss::SetMenuState(RoomText(), 3);
    if (!world)
        return 0;
    CHero& hero = world->hero;
    boss::CallHandBack(hero);
    CEnemyBrain& b = e->brain;
    b.bossFlag = 0;
    b.memory.position = CVector2(kNone, kNone);
    b.tally = 0;
    b.stuckStep = 1;
    const CVector2 d = hero.body.position - e->position;
    if (d.x > -450 && d.x < 450 && d.y > -10 && d.y < 128 && hero.state == &CHero::WalkState) {
        // It turns toward the hero and remembers where he is, so the fight starts by hopping
        // toward him; fireDrawTime starts the intro clock.
        e->facing = d.x <= 0 ? 1 : 0;
        b.memory.position = hero.body.position;
        b.memory.velocity = hero.body.velocity;
        b.thinkSlot = SoundBossIntro;
        b.fireDrawTime = now;
    }
    return 0;
}

int32_t SoundBossIntro(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    e->hitPoints = kHitPoints;
    CTextMenu* menu = RoomText();
    boss::SetMenuState(menu, 1);
    if (!world)
        return 0;
    CHero& hero = world->hero;
    boss::HoldHero(hero, false);
    world->hurtSoundOn = false;
    boss::Music(MusicStop);
    // The text stands on the hero's side: 320 px left of the boss, or 64 px right.
    const bool heroLeft = hero.body.position.x < e->position.x;
    const float x = heroLeft ? e->position.x - 320 : e->position.x + 64;
    PlaceText(menu, 2, x, e->position.y - 128);
    // After kIntro ms with the hero held, the boss music starts and the fight begins.
    if (now - e->brain.fireDrawTime > kIntro) {
        boss::Music(MusicSoundBoss);
        e->brain.thinkSlot = SoundBossFight;
        boss::SetMenuState(menu, 3);
    }
    boss::CallHandBack(hero);
    return 0;
}

int32_t SoundBossFight(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    CEnemyBrain& b = e->brain;
    e->hitPoints = kHitPoints;
    if (!world || !room)
        return 0;
    // SpawnRoomBoss fills the room with the boss and five speakers, so fewer than six enemies
    // means a speaker was broken; the boss then flees for good.
    if (room->enemies.size() < kAllParts) {
        boss::SetMenuState(RoomText(), 3);
        b.thinkSlot = SoundBossFlee;
        return 0;
    }
    float distance = 0;
    const bool seen = CanSeeHero(e, world, distance);
    for (CEnemy* s : room->enemies)
        if (s->kind == EnemySpeaker)
            s->currentFrame = seen ? 1 : 0;
    // While the hero is seen, an aggressive hop is planned every frame.
    if (seen) {
        SoundBossPlanHop(e, true);
        return 0;
    }
    const float memX = b.memory.position.x, memY = b.memory.position.y;
    float d = 0;
    if (memX != kNone) {
        // d is how far the remembered x lies ahead in the facing direction; a negative value means
        // behind.
        d = e->facing == 0 ? memX - e->position.x : e->position.x - memX;
        // Within 150 px ahead, or anywhere behind, the tally rises once per kNearPeriod. The
        // remembered x is forgotten only after y has been.
        if (d < 150) {
            if (now - b.decideTime > kNearPeriod) {
                ++b.tally;
                b.decideTime = now;
            }
            if (b.memory.position.y == kNone) {
                b.memory.position.x = kNone;
                b.tally = 0;
            }
        }
    }
    if (memY != kNone) {
        // y is forgotten within 32 px vertically or after a tally of 4, about 8 s near the target.
        // A wall 90 px ahead, or a target more than 512 px behind, turns the boss first.
        if ((memY - e->position.y >= -32 && memY - e->position.y <= 32) || b.tally >= 4)
            b.memory.position.y = kNone;
        if (boss::Blocked(e->position.x, e->position.y - 64, 90 * Side(e), 10) || d < -512)
            e->facing ^= 1;
        SoundBossPlanHop(e, true);
        return 0;
    }
    if (memX != kNone) {
        SoundBossPlanHop(e, true);
        return 0;
    }
    // With no target the boss wanders. Once idleTime has passed since lastStopTime it turns and
    // hops calmly, lastStopTime being backdated by rand() % 1000 ms.
    if (b.idleTime + b.lastStopTime < now) {
        b.bossTurnDone = 0;
        b.lastStopTime = now - static_cast<uint32_t>(rand() % 1000);
        e->facing ^= 1;
        SoundBossPlanHop(e, false);
        return 0;
    }
    // Standing still in frame 0. Halfway through idleTime it turns, but only within a 100 ms
    // window: with lastStopTime 10000 and idleTime 4000, only between 12000 and 12100, and
    // bossTurnDone allows once per spell.
    e->currentAnimation = 0;
    e->currentFrame = 0;
    StopIfGrounded(e);
    const uint32_t half = b.lastStopTime + b.idleTime / 2;
    if (!b.bossTurnDone && now > half && now < half + kTurnWindow) {
        e->facing ^= 1;
        b.bossTurnDone = 1;
    }
    return 0;
}

// Chooses direction, launch speed and whether to steer, then always hands over to
// SoundBossHopState, where e->speed becomes the upward launch speed.
void SoundBossPlanHop(CEnemy* e, bool aggressive)
{
    CEnemyBrain& b = e->brain;
    // stuckStep 1 lets SoundBossHopState steer the flight; it is cleared only for plain low hops.
    b.stuckStep = 1;
    const float sx = e->position.x, sy = e->position.y - 64, s = Side(e);
    // Probes run from 64 px above the feet toward offset points: 90 ahead and 80 down for
    // openAhead, 90 ahead and 10 down for wall, and 128 ahead at six heights from 10 down to 150
    // up for high.
    const bool openAhead = !boss::Blocked(sx, sy, 90 * s, 80);
    const bool wall = boss::Blocked(sx, sy, 90 * s, 10);
    bool high = false;
    for (float up : {10.0f, -22.0f, -54.0f, -86.0f, -118.0f, -150.0f})
        high = high || boss::Blocked(sx, sy, 128 * s, up);
    b.memory.acceleration.y = kFall;
    b.thinkSlot = SoundBossHopState;
    e->speed = 200;
    // A wall only turns the boss; the hop still follows at the default speed.
    if (wall) {
        e->facing ^= 1;
        return;
    }
    CActor& m = b.memory;
    // Without a target x, memory.velocity.y acts as a one-shot hint. Rising with high ground ahead
    // gives a tall 448 launch; with the way open, falling gives a plain unsteered hop, and
    // otherwise the boss turns.
    if (m.position.x == kNone) {
        if (high && m.velocity.y < 0) {
            e->speed = 448;
            m.velocity.y = 0;
        } else if (openAhead) {
            if (m.velocity.y > 0) {
                b.stuckStep = 0;
                m.velocity.y = 0;
            } else {
                e->facing ^= 1;
            }
        }
        return;
    }
    // h is the target's height relative to the boss, negative above. A target more than 10 px
    // below, or one between 30 px above and 10 below that is moving down, needs no climb: a low
    // unsteered 100 hop if the way is open, otherwise a steered 200 one.
    const float h = m.position.y - e->position.y;
    if (h >= -30 && !(h < 10 && m.velocity.y <= 0)) {
        if (openAhead) {
            b.stuckStep = 0;
            e->speed = 100;
        }
        return;
    }
    if (high)
        e->speed = 448;
    // A target more than 420 px above, with all five probes 726 px up clear ahead, gets the 800
    // launch; h = -500 qualifies, h = -400 does not.
    bool clearAbove = m.position.y != kNone && h < -420;
    for (int k = 0; clearAbove && k < 5; ++k)
        clearAbove = !boss::Blocked(sx, sy, 128 * s - 32.0f * k, -726);
    if (clearAbove) {
        e->speed = 800;
    } else if (!high) {
        if (openAhead && !aggressive)
            e->facing ^= 1;
        e->speed = 200;
    }
}

int32_t SoundBossHopState(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    CWorld* world = GameWorld();
    // While fleeing, any loss of hit points ends the fight. Before that, the next line wipes every
    // hit.
    if (b.bossFlag && e->hitPoints < kHitPoints) {
        e->hitPoints = kHitPoints;
        b.thinkSlot = SoundBossDefeated;
        return 0;
    }
    e->hitPoints = kHitPoints;
    if (!b.bossFlag)
        LightSpeakers(e, world);
    // Zero vertical acceleration counts as standing. Frame 0 launches at -speed; frame 1 means the
    // hop is over, so control returns to SoundBossFight with lastStopTime backdated up to 1999 ms,
    // and a fleeing boss takes the facing that SoundBossFlee saved.
    if (e->acceleration.y == 0.0f) {
        e->velocity.x = 0.0f;
        if (e->currentFrame == 0) {
            e->velocity.y = -e->speed;
            e->movementState = CEnemy::TurnState;
        } else {
            e->currentFrame = 0;
            b.bossTurnDone = 0;
            b.thinkSlot = SoundBossFight;
            e->movementState = DoNothingState;
            b.lastStopTime = now - static_cast<uint32_t>(rand() % 2000);
            if (b.bossFlag)
                e->facing = b.memory.facing;
        }
        return 0;
    }
    float& plan = b.memory.acceleration.y;
    // A horizontal speed left at anything but ±150 while hovering or braking sends the plan back
    // to kRise; fleeing at ±250 always meets the first test.
    if (e->velocity.x != 150.0f && e->velocity.x != -150.0f &&
        (plan == 1.0f || plan == -1.0f || plan == kBrake))
        plan = kRise;
    // Cruise is 150 px/s forward, or 250 when fleeing; frame 1 marks flight for the speakers and
    // for the landing test.
    e->velocity.x = (b.bossFlag ? 250.0f : 150.0f) * Side(e);
    e->currentFrame = 1;
    // Every 25 ms while rising or level, each of the four note origins drops 2 or 3 notes downward
    // at 201 to 300 px/s; a rand() % 100 of 37 gives 263. Sideways drift is -9 to 10 px/s, or -49
    // to 50 when fleeing.
    if (now - b.lastJumpTime > kNoteStep && e->velocity.y <= 0.0f) {
        for (const Offset& o : kNotes) {
            const int count = rand() % 2 + 2;
            for (int k = 0; k < count; ++k) {
                const float vy = static_cast<float>(300 - rand() % 100);
                const float vx = b.bossFlag ? static_cast<float>(50 - rand() % 100)
                                            : static_cast<float>(10 - rand() % 20);
                LaunchShot(Note(e->position.x + o.x, e->position.y + o.y, vx, vy, now, true), now);
            }
        }
        b.lastJumpTime = now;
    }
    // With steering on, an obstacle near ahead-below or above forces a fall, and a finished fall
    // turns into a rise. A climb faster than 150 px/s is braked at 256 until slower than 20, then
    // eased at 1, then held level at -1 with the vertical speed zeroed.
    if (b.stuckStep) {
        const float sx = e->position.x, sy = e->position.y - 64;
        const bool near = boss::Blocked(sx, sy, 20 * Side(e), 288) || boss::Blocked(sx, sy, 0, -96);
        if (near) {
            plan = kFall;
        } else if (plan == kFall) {
            plan = kRise;
        } else if (!(e->velocity.y >= -150 && plan != kBrake && plan != 1.0f)) {
            const float v = e->velocity.y;
            if (v < -20) {
                plan = kBrake;
            } else if (v < 0) {
                plan = 1.0f;
            } else {
                plan = -1.0f;
                e->velocity.y = 0;
            }
        }
    }
    // The plan is applied as acceleration every frame.
    e->acceleration = b.memory.acceleration;
    return 0;
}

int32_t SoundBossAttack(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    if (b.bossFlag || !world || !room)
        return 0;
    CArm& hand = world->hero.arm;
    const CVector2 p = hand.position;
    const float sx = e->position.x, sy = e->position.y - 64;
    const bool clear = !boss::Blocked(sx, sy, p.x - sx, p.y - sy);
    const bool swinging = hand.state == &CArm::SwingState;
    const bool facesIt = (p.x <= e->position.x) == (e->facing == 1);
    // With the hand swinging on the side the boss faces and a clear line to it, at most once every
    // 250 ms, the hand becomes the target and one aimed note is fired.
    if (swinging && now - b.stunTime >= kArmShotGap && facesIt && clear) {
        b.memory.position = p;
        b.memory.velocity = hand.velocity;
        b.tally = 0;
        b.stunTime = now;
        // The search starts from enemies[0], the boss in SpawnRoomBoss's order. It moves to
        // speaker 0 or 1 when that speaker's x offset from the hand is smaller while the candidate
        // lies right of the hand, or larger while it lies left; number stays 0 if none qualifies.
        const CEnemy* candidate = room->enemies.empty() ? nullptr : room->enemies[0];
        int32_t number = 0;
        for (size_t i = 1; candidate && i < room->enemies.size(); ++i) {
            const CEnemy* s = room->enemies[i];
            if (s->kind != EnemySpeaker || (s->subKind >= 2 && s->subKind <= 4))
                continue;
            const float d = s->position.x - p.x, c = candidate->position.x - p.x;
            if ((d < c && c > 0) || (d > c && c < 0)) {
                candidate = s;
                number = s->subKind;
            }
        }
        if (candidate && !(candidate->subKind >= 2 && candidate->subKind <= 4 &&
                           candidate->kind == EnemySpeaker)) {
            // The note starts at that speaker's offset and is aimed 8 px above the hand at
            // shotSpeed + 600; speed 1 marks it for the re-aiming below.
            const Offset& o = (e->currentFrame != 0 ? kHopping : kStanding)[number];
            CActor* shot = Note(e->position.x + o.x, e->position.y + o.y, 0, 0, now, false);
            shot->velocity = AimShot(p.x - shot->position.x, p.y - 8 - shot->position.y,
                                     static_cast<float>(b.shotSpeed + 600));
            shot->speed = 1.0f;
            LaunchShot(shot, now);
        }
        return 0;
    }
    const CVector2 d = p - e->position;
    // A swinging hand within 128 px across, from 128 px above to 10 below, sets the target 512 px
    // past it on the far side, so the boss hops away.
    if (swinging && d.x > -128 && d.x < 128 && d.y > -128 && d.y < 10 && clear) {
        b.memory.position = p;
        b.memory.velocity = hand.velocity;
        b.tally = 0;
        b.memory.position.x += p.x <= e->position.x ? 512.0f : -512.0f;
        return 0;
    }
    if (hand.state == &CArm::IdleState)
        return 0;
    // While the hand is not idle, the projectiles are re-aimed each frame at the hand at shotSpeed
    // + 800, stopping at the first whose speed is 0.
    for (CActor* shot : room->projectiles) {
        if (shot->speed == 0.0f)
            break;
        shot->velocity = AimShot(p.x - shot->position.x, p.y - 8 - shot->position.y,
                                 static_cast<float>(b.shotSpeed + 800));
    }
    return 0;
}

int32_t SoundBossFlee(CEnemy* e, uint32_t, int32_t)
{
    CEnemyBrain& b = e->brain;
    // Any hit while fleeing beats the boss.
    if (e->hitPoints < kHitPoints) {
        e->hitPoints = kHitPoints;
        b.thinkSlot = SoundBossDefeated;
        return 0;
    }
    CWorld* world = GameWorld();
    CRoom* room = boss::Room();
    // On the first frame the target becomes the room corner away from the hero. x is layer 2's
    // right edge when the hero is to the left, else 0; y is its bottom when the hero is more than
    // 128 px higher, else 0.
    if (!b.bossFlag && world && room) {
        const CVector2& hero = world->hero.body.position;
        const CTileLayer& layer = room->layers[2];
        b.memory.position.x = hero.x < e->position.x ? static_cast<float>(layer.width * TileSize) : 0;
        b.memory.position.y =
            hero.y + 128 < e->position.y ? static_cast<float>(layer.height * TileSize) : 0;
    }
    // bossFlag stays set from here on: SoundBossHopState and SoundBossAttack read it as fleeing.
    b.bossFlag = 1;
    SoundBossPlanHop(e, true);
    // Saved so the landing in SoundBossHopState restores this facing.
    b.memory.facing = e->facing;
    return 0;
}

// Runs every frame once beaten: the rewards are recorded, the hero is healed and the text is
// shown.
int32_t SoundBossDefeated(CEnemy* e, uint32_t, int32_t)
{
    boss::Music(MusicSoundSector);
    CProfile* profile = CProfile::Instance();
    profile->armUpgrade = 1;
    profile->soundBossBeaten = 1;
    e->hitPoints = kHitPoints;
    e->currentFrame = 2;
    e->velocity.x = 0;
    e->previousPosition = e->position;
    if (CWorld* world = GameWorld()) {
        world->hurtSoundOn = false;
        world->hero.ResetHealth();
    }
    float x = e->position.x;
    // Near the door the boss faces right and its text moves 256 px left: at x 1800, 2056 reaches
    // 1952, so the text stands at 1544.
    if (e->position.x + 256 >= kDoorX) {
        e->facing = 0;
        x -= 256;
    } else {
        e->facing = 1;
    }
    if (e->animations && e->animationCount)
        Box(e->animations[0], 0, 32, 32, 0);
    boss::OpenDoor(kSector, kRoom, 0);
    CTextMenu* menu = RoomText();
    PlaceText(menu, 0, x, e->position.y - 128);
    boss::SetMenuState(menu, 2);
    return 0;
}

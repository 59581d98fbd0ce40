// BigBug and GridBug: walkers whose every jump carries them from the floor to the ceiling or
// back; a hit stuns them on their back for a few seconds, a second hit rights them.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/sound/sound_system.h"

#include <cstdlib>

using namespace enemy_setup;

namespace {

// Shared by both bugs; SetupBigBug hands it to Draw.
constexpr Numbers kNumbers = {2, 1, 100, 250, 750, 3, 3, {5, 1, 2000}, {5, 2, 3000},
                              {5, 1, 5000}, 300};
constexpr int32_t kSfxGridBugFlip = 12;
constexpr int32_t kSfxBigBugFlip = 11;
// The GridBug's frame delay. PlayFlip tells the two bugs apart by this value alone, so the
// BigBug's delay of 40 must stay different from it.
constexpr uint16_t kGridBugStep = 20;
// How long a stun lasts, counted from the stunTime that GridBugStunned sets back by up to 999 ms.
constexpr uint32_t kStunMs = 3500;

// Builds animations 0 and 1 from sheet rows 0 and 1, five frames each, anchored at (w / 2, 0).
// Frame i spans x from w * i + 1 to w * (i + 1), except that the first frame starts at 0. For the
// GridBug (w = h = 32), frame 2 of animation 1 is x 65-96, y 32-64.
void CutBug(CEnemy& e, SheetSize sheet, int32_t w, int32_t h, uint16_t delay, float l, float r,
            float up, float down)
{
    e.CreateAnimations(2);
    for (int32_t n = 0; n < 2; ++n) {
        CAnimation& a = e.animations[n];
        a.CreateFrames(5, delay);
        for (int32_t i = 0; i < 5; ++i) {
            const int32_t left = i == 0 ? 0 : w * i + 1;
            a.SetFrame(i, w / 2, 0, left, h * n, w * (i + 1), h * (n + 1), sheet.width,
                       sheet.height);
        }
        Box(a, l, r, up, down);
    }
}

void PlayFlip(const CEnemy& e)
{
    // Without animations, the BigBug sound is played.
    const bool gridBug = e.animations && e.animations[0].frameDelay == kGridBugStep;
    CSoundSystem::Instance()->PlaySfx(gridBug ? kSfxGridBugFlip : kSfxBigBugFlip);
}

} // namespace

// A kind of EnemyGridBugRequest selects the GridBug sheet and timing. Both bugs then become
// EnemyBigBug, so the request must be read before kind is overwritten.
bool CEnemy::SetupBigBug(int32_t x0, int32_t y0, int32_t xEnd, int32_t y1)
{
    const bool gridBug = kind == EnemyGridBugRequest;
    kind = EnemyBigBug;
    Place(*this, static_cast<float>(x0), static_cast<float>(y0));
    if (gridBug) {
        LoadSheet(*this, "GridBugSprite.png");
        CutBug(*this, {256, 64}, 32, 32, kGridBugStep, 14.0f, 14.0f, 28.0f, -1.0f);
    } else {
        LoadSheet(*this, "BigBug.png");
        CutBug(*this, {512, 128}, 64, 64, 40, 20.0f, 20.0f, 62.0f, -1.0f);
    }
    RoomRange(brain, xEnd, y0, y1);
    subKind = 0;
    Draw(*this, kNumbers);
    brain.SetBehaviour(this, 3);
    return true;
}

// subKind runs the cycle 0 → 1 → 2 → 3 → 0. States 0 and 2 wait for LandState, then play the flip
// sound. States 1 and 3 wait for acceleration.y to reach zero. Animation 0 is shown in states 0
// and 3, animation 1 in states 1 and 2.
int32_t GridBugFlip(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    const bool landing = e->movementState == CEnemy::LandState;
    if (e->subKind == 0 || e->subKind == 3) {
        e->currentAnimation = 0;
        if (e->subKind == 3 && e->acceleration.y == 0.0f) {
            e->subKind = 0;
        } else if (e->subKind == 0 && landing) {
            e->subKind = 1;
            PlayFlip(*e);
        }
    } else if (e->subKind == 1 || e->subKind == 2) {
        e->currentAnimation = 1;
        if (e->subKind == 1 && e->acceleration.y == 0.0f) {
            e->subKind = 2;
        } else if (e->subKind == 2 && landing) {
            PlayFlip(*e);
            e->subKind = 3;
        }
    }
    // Recording this slot lets the next GridBugStunned call know that a stun is starting rather
    // than running.
    b.previousExtraSlot = GridBugFlip;
    // A fire-window draw idles the walker and restarts its stop clock.
    if (InFireWindow(e, now)) {
        b.thinkSlot = WalkerIdle;
        b.lastStopTime = now;
    }
    return 0;
}

// On every call the bug is held still on animation 1, and the walker is kept idle with a fresh
// stop time.
int32_t GridBugStunned(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    e->currentAnimation = 1;
    e->subKind = 0;
    e->velocity.x = 0.0f;
    b.thinkSlot = WalkerIdle;
    b.lastStopTime = now;
    // On the first call after GridBugFlip, the branch below restarts the clock. For example, at
    // now = 10000 with rand() % 1000 = 400, stunTime becomes 9600 and the stun ends once now
    // passes 13100. If the last stun ended less than 3.5 s ago, the old stunTime stands and the
    // stun is shorter.
    if (b.stunTime + kStunMs < now) {
        if (b.previousExtraSlot == GridBugFlip) {
            // The stun has just begun: it lasts 2.5 to 3.5 seconds.
            b.stunTime = now - static_cast<uint32_t>(rand() % 1000);
            b.previousExtraSlot = GridBugStunned;
            return 0;
        }
        // Once the stun has run out, the bug returns to the flip cycle, upright and walking.
        b.extraSlot = GridBugFlip;
        e->movementState = CEnemy::WalkCycleState;
        e->currentAnimation = 0;
    }
    b.previousExtraSlot = GridBugStunned;
    return 0;
}

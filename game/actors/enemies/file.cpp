// File: stands still, harmless to touch, and opens now and then to release Bits; a hit
// shows its hurt frame and releases as many Bits as it is open.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <cstdlib>

using namespace enemy_setup;

namespace {

// In the field order of Numbers: 3 hit points, no contact damage, and a shot interval of (rand() %
// 10 + 31) x 100, so 3100 to 4000 ms must pass after lastShotTime before InFireWindow lets the
// file release.
constexpr Numbers kNumbers = {3, 0, 100, 500, 500, 5, 0, {5, 1, 4000}, {10, 31, 100},
                              {5, 1, 4000}, 500};

// Frames: 0 open, 1 to 5 opening, 6 closed, 7 hurt.
constexpr uint16_t kOpen = 0;
constexpr uint16_t kClosed = 6;
constexpr uint16_t kHurt = 7;
constexpr uint32_t kStageMs = 50;
// Rest timings from lastJumpTime: after 500 ms the frame returns to closed, after 1000 ms a hit
// shows the hurt frame again, and after 1500 ms opening starts at frame 5.
constexpr uint32_t kCloseMs = 500;
constexpr uint32_t kHurtAgainMs = 1000;
constexpr uint32_t kRestMs = 1500;

// Adds one Bit `up` pixels above the file's anchor to the current room's enemy list, idle and
// sliding sideways at 32 to 95 in a random direction; with no room no Bit is made.
void ReleaseBit(CEnemy* file, float up, uint32_t now)
{
    CRoom* room = EnemyRoom();
    if (!room)
        return;
    CEnemy* bit = new CEnemy();
    bit->SetupBit(0, file->position.x, file->position.y - up, 0.0f, 0.0f);
    bit->time = now;
    bit->brain.thinkSlot = WalkerIdle;
    bit->brain.stuckStep = 0;
    const float vx = static_cast<float>(rand() % 64 + 32);
    bit->velocity.x = rand() % 2 == 0 ? -vx : vx;
    room->enemies.push_back(bit);
}

// As many Bits as the saved frame shows it open: three wide open, none when hurt.
void ReleaseBits(CEnemy* file, uint16_t saved, uint32_t now)
{
    // Saved frame 0 or 1 gives three Bits, 2 or 3 gives two, 4 to 6 gives one, and the hurt frame
    // 7 gives none.
    if (saved <= 1) {
        for (float up : {32.0f, 5.0f, 64.0f})
            ReleaseBit(file, up, now);
    } else if (saved <= 3) {
        for (float up : {5.0f, 64.0f})
            ReleaseBit(file, up, now);
    } else if (saved <= 6) {
        ReleaseBit(file, 64.0f, now);
    }
}

} // namespace

bool CEnemy::SetupFile(int32_t variant, int32_t x0, int32_t y0)
{
    kind = EnemyFile;
    Place(*this, static_cast<float>(x0), static_cast<float>(y0));
    LoadSheet(*this, "FileSprite.png");
    CreateAnimations(1);
    CAnimation& a = animations[0];
    a.CreateFrames(8, 8);
    // Frames 0 to 3 come from the row at y 128 and frames 4 to 7 from the row at y 0, each 64 x
    // 128; frame 5, for example, is 64,0 to 128,128.
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t x = 64 * (i % 4), y = i < 4 ? 128 : 0;
        a.SetFrame(i, 32, 0, x, y, x + 64, y + 128, 256, 256);
    }
    Box(a, 32.0f, 32.0f, 128.0f, 0.0f);
    brain.patrolMinX = brain.patrolMaxX = brain.patrolRightY = brain.patrolLeftY = 0;
    Draw(*this, kNumbers);
    currentFrame = kClosed;
    brain.lastJumpTime = 0;
    // tally holds the hit points last seen; 3 matches what Draw gave, so no hit is seen at the
    // start.
    brain.tally = 3;
    brain.stuckStep = 1;
    brain.SetBehaviour(this, variant);
    return true;
}

// Runs as the File's extra slot. stuckStep 1 is the rest phase and 0 the opening and open phase; a
// hit is hitPoints differing from tally, and memory.currentFrame keeps the frame a hit interrupted
// so that ReleaseBits can count from it.
int32_t FileSpawnBits(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    uint16_t& saved = b.memory.currentFrame;
    const uint16_t frame = e->currentFrame;
    const bool hit = b.tally != e->hitPoints;
    if (frame >= 1 && frame <= 5) {
        if (now - b.lastJumpTime > kStageMs) {
            --e->currentFrame;
            b.lastJumpTime = b.lastShotTime = now;
        }
        // A hit at frame 3 saves 3 and shows the hurt frame; the next call takes the hurt branch
        // below and releases two Bits.
        if (hit) {
            saved = e->currentFrame;
            e->currentFrame = kHurt;
            b.tally = e->hitPoints;
            b.lastJumpTime = now;
        }
        return 0;
    }
    if (frame != kOpen && frame != kClosed && frame != kHurt)
        return 0;
    if (b.stuckStep == 0) {
        const bool fire = InFireWindow(e, now);
        if (fire || frame == kHurt) {
            if (frame != kHurt)
                saved = kOpen;
            ReleaseBits(e, saved, now);
            b.stuckStep = 1;
            if (frame != kHurt)
                e->currentFrame = kClosed;
            b.lastJumpTime = now;
            return 0;
        }
        if (hit) {
            b.lastJumpTime = now;
            saved = frame;
            e->currentFrame = kHurt;
        }
        return 0;
    }
    const uint32_t t = now - b.lastJumpTime;
    if (t > kCloseMs)
        e->currentFrame = kClosed;
    if (t > kHurtAgainMs && hit) {
        e->currentFrame = kHurt;
        b.tally = e->hitPoints;
        b.lastJumpTime = now;
    }
    // t was read before any reset above, so a hit past 1500 ms still updates tally, but the frame
    // goes straight to 5.
    if (t > kRestMs) {
        e->currentFrame = 5;
        b.lastJumpTime = now;
        b.stuckStep = 0;
    }
    return 0;
}

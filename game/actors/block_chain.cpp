// CBlock: chains of blocks that run one after another along a shared path, and the drawing
// of a block piece by piece.
#include "game/actors/block.h"

#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t kColonelArm = 666;

// Chains of 350-399 run from their largest corner to their smallest.
bool Reversed(uint16_t g)
{
    return g >= 350 && g <= 399;
}

CActor* HeroBody()
{
    CControlLoop* app = GetApp();
    return app && app->world ? &app->world->hero.body : nullptr;
}

// The piece (animation or frame) for place i of n: the first, the last of three or more,
// or a middle one.
uint16_t PieceOf(int64_t i, int64_t n)
{
    if (i == 0)
        return 0;
    return (n >= 3 && i == n - 1) ? 2 : 1;
}

// The places first..last (within 0..n-1) whose pieces, drawn `spacing` apart from `origin`,
// may reach the screen range lo..hi (in the camera's room coordinates).
void VisibleRange(double origin, double spacing, double lo, double hi, int64_t n,
                  int64_t& first, int64_t& last)
{
    const double a = std::floor((lo - origin) / spacing) - 1.0;
    const double b = std::ceil((hi - origin) / spacing) + 1.0;
    first = static_cast<int64_t>(std::clamp(a, 0.0, static_cast<double>(n)));
    last = static_cast<int64_t>(std::clamp(b, -1.0, static_cast<double>(n - 1)));
}

} // namespace

int32_t CBlock::SetupChainMember(CRoom* room, CBlock* block, uint32_t now)
{
    float minX = block->position.x, maxX = minX, minY = block->position.y, maxY = minY;
    int64_t count = 0, index = 0;
    for (const CBlock* b : room->blocks) {
        if (b->group != block->group)
            continue;
        if (b == block)
            index = count;
        minX = std::min(minX, b->position.x);
        maxX = std::max(maxX, b->position.x);
        minY = std::min(minY, b->position.y);
        maxY = std::max(maxY, b->position.y);
        ++count;
    }
    block->endAX = static_cast<int32_t>(minX);
    block->endAY = static_cast<int32_t>(minY);
    block->endBX = static_cast<int32_t>(maxX);
    block->endBY = static_cast<int32_t>(maxY);
    if (Reversed(block->group)) {
        std::swap(block->endAX, block->endBX);
        std::swap(block->endAY, block->endBY);
        index = count - 1 - index;
    }
    // A chain of one block has no spacing: it starts from its own place on the path.
    const uint64_t offset =
        count > 1 ? uint64_t(block->travelTime) * uint64_t(index) / uint64_t(count - 1) : 0;
    block->phaseStart = now - static_cast<uint32_t>(offset);
    block->previousPosition = block->setupPosition = block->position;
    const float travel = static_cast<float>(block->travelTime ? block->travelTime : 1);
    block->step = CVector2(float(int64_t(block->endBX) - block->endAX) / travel,
                           float(int64_t(block->endBY) - block->endAY) / travel);
    block->previousState = SetupChainMember;
    block->state = ChainMoveState;
    return 0;
}

int32_t CBlock::ChainMoveState(CRoom* room, CBlock* block, uint32_t now)
{
    block->velocity = block->step;
    const float travel = static_cast<float>(block->travelTime ? block->travelTime : 1);
    const float p = static_cast<float>(now - block->phaseStart) / travel;
    const CVector2 a(static_cast<float>(block->endAX), static_cast<float>(block->endAY));
    const CVector2 b(static_cast<float>(block->endBX), static_cast<float>(block->endBY));
    if (p < 1.0f) {
        block->previousPosition = block->position;
        block->previousMoveTime = block->time;
        block->time = now;
        block->position = CVector2(a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p);
        return 0;
    }
    block->phaseStart = now;
    block->position = block->previousPosition = a;
    block->active = 1;
    block->direction = 0;
    RestartChain(room, block, now);
    // Whoever rode it to the end is not carried back to the start.
    CActor* hero = HeroBody();
    if (hero && hero->platform == block)
        hero->LeavePlatform(false);
    return 0;
}

int32_t CBlock::RestartChain(CRoom* room, CBlock* block, uint32_t now)
{
    if (block->position.x != static_cast<float>(block->endAX) ||
        block->position.y != static_cast<float>(block->endAY))
        return 0;
    const bool reversed = Reversed(block->group);
    const int64_t n = static_cast<int64_t>(room->blocks.size());
    // The chain's leader is its first block in the order it runs.
    int64_t at = -1;
    for (int64_t k = 0; k < n && at < 0; ++k) {
        CBlock* b = room->blocks[reversed ? n - 1 - k : k];
        if (b == block)
            at = k;
        else if (b->group == block->group)
            return 0;
    }
    if (at < 0)
        return 0;
    CActor* hero = HeroBody();
    if (hero && hero->platform) {
        for (const CBlock* b : room->blocks)
            if (b == hero->platform && b->group == block->group)
                hero->LeavePlatform(true);
    }
    for (int64_t k = at; k < n; ++k) {
        CBlock* b = room->blocks[reversed ? n - 1 - k : k];
        if (b->group == block->group)
            b->position = b->setupPosition;
    }
    for (CBlock* b : room->blocks)
        if (b->group == block->group)
            SetupChainMember(room, b, now);
    return 0;
}

void CBlock::Draw(CGraphics& graphics)
{
    if (group == kColonelArm) {
        graphics.DrawSprite(this, true, true);
        return;
    }
    const int32_t t = TileSize;
    if (t <= 0 || rows == 0 || columns == 0)
        return;
    const CVector2 saved = position;
    const uint16_t savedAnimation = currentAnimation, savedFrame = currentFrame;
    // A block may be far larger than the screen: only the pieces the camera can see are
    // visited (the sprite drawing culls each piece exactly).
    const double viewW = static_cast<double>(graphics.width) * graphics.zoom;
    const double viewH = static_cast<double>(graphics.height) * graphics.zoom;
    const double margin = 64.0;
    int64_t c0, c1, r0, r1;
    VisibleRange(saved.x, t, -graphics.cameraX - margin, -graphics.cameraX + viewW + margin,
                 columns, c0, c1);
    VisibleRange(saved.y, t, -graphics.cameraY - margin, -graphics.cameraY + viewH + margin,
                 rows, r0, r1);
    for (int64_t r = r0; r <= r1; ++r) {
        currentAnimation = PieceOf(r, rows);
        for (int64_t c = c0; c <= c1; ++c) {
            currentFrame = PieceOf(c, columns);
            position = CVector2(saved.x + static_cast<float>(c * t),
                                saved.y + static_cast<float>(r * t));
            graphics.DrawSprite(this, true, true);
        }
    }
    position = saved;
    currentAnimation = savedAnimation;
    currentFrame = savedFrame;
}

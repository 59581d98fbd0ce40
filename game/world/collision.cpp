// Rectangle tests, segment and ray tests against solid cells, and the tile collision that
// moves actors out of the collision layer after their motion step.
#include "game/world/collision.h"

#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "game/world/tile_layer.h"
#include "game/world/world.h"

#include <algorithm>
#include <cmath>

namespace {

// A float cell index held inside the int range, so that a far-off actor cannot make the
// conversion undefined; NaN counts as 0.
int32_t ToIndex(float v)
{
    constexpr float limit = 1.0e9f;
    if (!(v == v))
        return 0;
    return static_cast<int32_t>(std::clamp(v, -limit, limit));
}

// The cells of a layer under a rectangle: columns c0..c1 and rows r0..r1, each end included;
// empty (c0 > c1 or r0 > r1) when the rectangle lies beside the layer. A cell is under the
// rectangle when their interiors meet, so a far edge a fraction of a pixel into a cell
// takes that cell in.
struct CCellRange {
    int32_t c0, r0, c1, r1;
};

CCellRange CellsUnder(const CTileLayer& layer, float left, float top, float right, float bottom)
{
    CCellRange range{0, 0, -1, -1};
    if (!layer.cells || layer.width <= 0 || layer.height <= 0 || TileSize <= 0)
        return range;
    const float t = static_cast<float>(TileSize);
    range.c0 = std::max(ToIndex(std::floor(left / t)), 0);
    range.r0 = std::max(ToIndex(std::floor(top / t)), 0);
    range.c1 = std::min(ToIndex(std::ceil(right / t)) - 1, layer.width - 1);
    range.r1 = std::min(ToIndex(std::ceil(bottom / t)) - 1, layer.height - 1);
    return range;
}

// Only for cells inside the layer (CellsUnder gives no others).
bool IsSolid(const CTileLayer& layer, int32_t column, int32_t row)
{
    return layer.cells[int64_t(row) * layer.width + column] != CTileLayer::EmptyCell;
}

CFrameRect CellRect(int32_t column, int32_t row)
{
    const int64_t t = TileSize;
    const float left = static_cast<float>(column * t);
    const float top = static_cast<float>(row * t);
    return CFrameRect(left, top, static_cast<float>(column * t + t),
                      static_cast<float>(row * t + t));
}

// The rectangle of a box with extents e around (x, y).
CFrameRect BoxAt(const CFrameRect& e, float x, float y)
{
    return CFrameRect(x - e.left, y - e.top, x + e.right, y + e.bottom);
}

// A union that covers nothing yet: it starts beyond the layer's far corner and before its
// origin, so the first cell added replaces every side.
CFrameRect EmptyUnion(const CTileLayer& layer)
{
    const float t = static_cast<float>(TileSize);
    return CFrameRect(static_cast<float>(layer.width) * t + 10.0f,
                      static_cast<float>(layer.height) * t + 10.0f, -10.0f, -10.0f);
}

// The side bit of a contact with the cells `u` while moving dx across; with push the actor
// is set against them and stopped. Without horizontal motion nothing moves and the result
// is `atRest`.
int32_t ResolveX(CActor& actor, const CFrameRect& e, float dx, const CFrameRect& u, bool push,
                 int32_t atRest)
{
    if (dx == 0.0f)
        return atRest;
    if (push) {
        actor.velocity.x = 0.0f;
        actor.position.x = dx > 0.0f ? u.left - e.right : u.right + e.left;
    }
    return dx > 0.0f ? SideRight : SideLeft;
}

// The same for a contact while moving dy vertically (down when positive).
int32_t ResolveY(CActor& actor, const CFrameRect& e, float dy, const CFrameRect& u, bool push,
                 int32_t atRest)
{
    if (dy == 0.0f)
        return atRest;
    if (push) {
        actor.velocity.y = 0.0f;
        actor.position.y = dy > 0.0f ? u.top - e.bottom : u.bottom + e.top;
    }
    return dy > 0.0f ? SideBottom : SideTop;
}

// The current room's collision layer, null when there is no world or it has no such room.
const CTileLayer* CurrentCollisionLayer()
{
    const CControlLoop* app = GetApp();
    const CRoom* room = app && app->world ? app->world->CurrentRoom() : nullptr;
    return room ? &room->layers[CollisionLayer] : nullptr;
}

} // namespace

CFrameRect& BoundingRect(const CFrameRect& a, const CFrameRect& b, CFrameRect& out)
{
    const CFrameRect r(std::min(a.left, b.left), std::min(a.top, b.top),
                       std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    out = r;
    return out;
}

bool RectsOverlap(const CFrameRect& a, const CFrameRect& b)
{
    return a.left < b.right && a.top < b.bottom && a.right > b.left && a.bottom > b.top;
}

CFrameRect ActorBox(const CActor& actor)
{
    CFrameRect e;
    actor.GetFrameRect(e);
    return BoxAt(e, actor.position.x, actor.position.y);
}

CFrameRect PreviousActorBox(const CActor& actor)
{
    CFrameRect e;
    actor.GetFrameRect(e);
    return BoxAt(e, actor.previousPosition.x, actor.previousPosition.y);
}

float SegmentHitsRect(const CVector2& p, const CVector2& d, CVector2& out, const CFrameRect& rect)
{
    const float width = rect.right - rect.left;
    const float height = rect.bottom - rect.top;
    const float sideX = d.x >= 0.0f ? rect.left : rect.right;
    const float sideY = d.y >= 0.0f ? rect.top : rect.bottom;

    float tH = -1.0f;
    if (width * d.y != 0.0f) {
        tH = (sideY - p.y) / d.y;
        const float s = (p.x + tH * d.x - rect.left) / width;
        if (!(tH >= 0.0f && tH <= 1.0f && s >= 0.0f && s <= 1.0f))
            tH = -1.0f;
    }
    float tV = -1.0f;
    if (height * d.x != 0.0f) {
        tV = (sideX - p.x) / d.x;
        const float s = (p.y + tV * d.y - rect.top) / height;
        if (!(tV >= 0.0f && tV <= 1.0f && s >= 0.0f && s <= 1.0f))
            tV = -1.0f;
    }

    float t = tV;
    if (tH >= 0.0f && (tV < 0.0f || tH < tV))
        t = tH;
    if (t >= 0.0f)
        out = d * t;
    return t;
}

bool RayCastTiles(const CTileLayer& layer, const CVector2& p, const CVector2& d, CVector2& out)
{
    const CCellRange range =
        CellsUnder(layer, std::min(p.x, p.x + d.x), std::min(p.y, p.y + d.y),
                   std::max(p.x, p.x + d.x), std::max(p.y, p.y + d.y));
    bool hit = false;
    float nearest = 0.0f;
    for (int32_t r = range.r0; r <= range.r1; ++r) {
        for (int32_t c = range.c0; c <= range.c1; ++c) {
            if (!IsSolid(layer, c, r))
                continue;
            CVector2 offset;
            const float t = SegmentHitsRect(p, d, offset, CellRect(c, r));
            if (t >= 0.0f && (!hit || t < nearest)) {
                hit = true;
                nearest = t;
                out = offset;
            }
        }
    }
    return hit;
}

bool RayCastTiles(const CVector2& p, const CVector2& d, CVector2& out)
{
    const CTileLayer* layer = CurrentCollisionLayer();
    return layer && RayCastTiles(*layer, p, d, out);
}

bool RectHitsTiles(const CTileLayer& layer, const CFrameRect& rect, CFrameRect& cells)
{
    const CCellRange range = CellsUnder(layer, rect.left, rect.top, rect.right, rect.bottom);
    bool hit = false;
    for (int32_t r = range.r0; r <= range.r1; ++r) {
        for (int32_t c = range.c0; c <= range.c1; ++c) {
            if (!IsSolid(layer, c, r))
                continue;
            const CFrameRect cell = CellRect(c, r);
            if (!RectsOverlap(cell, rect))
                continue;
            cells.left = std::min(cells.left, cell.left);
            cells.top = std::min(cells.top, cell.top);
            cells.right = std::max(cells.right, cell.right);
            cells.bottom = std::max(cells.bottom, cell.bottom);
            hit = true;
        }
    }
    return hit;
}

bool RectHitsTiles(const CRoom* room, int layerIndex, const CFrameRect& rect, CFrameRect& cells)
{
    if (!room || layerIndex < 0 || layerIndex > CollisionLayer)
        return false;
    return RectHitsTiles(room->layers[layerIndex], rect, cells);
}

int32_t CollideWithTiles(const CTileLayer& layer, CActor* actor, uint32_t now, bool push,
                         bool probe)
{
    CFrameRect e;
    actor->GetFrameRect(e);
    const CFrameRect c = ActorBox(*actor);
    const CFrameRect p = PreviousActorBox(*actor);
    const float dx = actor->position.x - actor->previousPosition.x;
    const float dy = actor->position.y - actor->previousPosition.y;
    // Both sweeps come from the boxes before any push-out.
    const CFrameRect across(std::min(p.left, c.left), p.top, std::max(p.right, c.right), p.bottom);
    const CFrameRect down(p.left, std::min(p.top, c.top), p.right, std::max(p.bottom, c.bottom));
    int32_t sides = 0;

    // Each axis against its own cells: a wall beside the box must not stop a fall.
    CFrameRect u = EmptyUnion(layer);
    if (RectHitsTiles(layer, across, u))
        sides |= ResolveX(*actor, e, dx, u, push, 0);
    u = EmptyUnion(layer);
    if (RectHitsTiles(layer, down, u))
        sides |= ResolveY(*actor, e, dy, u, push, 0);

    // A diagonal move can reach a cell that neither axis sweep touches; at rest inside
    // cells the actor is reported as blocked to the right and below.
    CFrameRect full;
    u = EmptyUnion(layer);
    if (sides == 0 && RectHitsTiles(layer, BoundingRect(c, p, full), u)) {
        sides |= ResolveX(*actor, e, dx, u, push, SideRight);
        sides |= ResolveY(*actor, e, dy, u, push, SideBottom);
    }

    if (push) {
        const CFrameRect strip =
            probe ? CFrameRect(down.left, down.bottom, down.right, down.bottom + 1.0f)
                  : CFrameRect(down.left, down.top - 1.0f, down.right, down.top);
        u = EmptyUnion(layer);
        if (RectHitsTiles(layer, strip, u))
            actor->acceleration.y = 0.0f;
        else
            actor->acceleration.y = probe ? Gravity : -Gravity;
    }
    actor->time = now;
    return sides;
}

int32_t CollideWithTiles(CActor* actor, uint32_t now, bool push, bool probe)
{
    static const CTileLayer noRoom;
    const CTileLayer* layer = CurrentCollisionLayer();
    return CollideWithTiles(layer ? *layer : noRoom, actor, now, push, probe);
}

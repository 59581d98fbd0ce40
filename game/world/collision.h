// Collision of axis-aligned boxes: rectangle tests, segment and ray tests against the solid
// cells of a room, and moving an actor out of those cells.
#pragma once

#include "game/app/vector2.h"
#include "game/world/frame_rect.h"

#include <cstdint>

class CActor;
class CRoom;
class CTileLayer;

// Side bits returned by the collision operations: where the actor was blocked.
enum : int32_t {
    SideLeft = 1,
    SideTop = 2,
    SideRight = 4,
    SideBottom = 8,
    SideStanding = 16, // standing on the other actor
};

// The vertical acceleration of an actor that falls (a ceiling walker uses its negative).
constexpr float Gravity = 512.0f;

// The index of a room's collision layer.
constexpr int CollisionLayer = 2;

// out = the smallest rectangle holding both a and b; returns out.
CFrameRect& BoundingRect(const CFrameRect& a, const CFrameRect& b, CFrameRect& out);
// True when the two rectangles overlap; rectangles that only touch do not.
bool RectsOverlap(const CFrameRect& a, const CFrameRect& b);
// The box of the actor at its position (or at its previous position) from the extents of its
// current animation; all zero extents when the animation does not exist.
CFrameRect ActorBox(const CActor& actor);
CFrameRect PreviousActorBox(const CActor& actor);

// The fraction t in [0, 1] at which the segment from p along d first enters rect through one
// of the two sides facing the segment's start, with out = t * d (an offset from p). -1, with
// out unchanged, when it enters through neither.
float SegmentHitsRect(const CVector2& p, const CVector2& d, CVector2& out, const CFrameRect& rect);

// True when the segment from p along d crosses a solid cell of the current room; out = the
// offset from p to the nearest crossing (unchanged when there is none). False without a room
// (the current room as for CollideWithTiles).
bool RayCastTiles(const CVector2& p, const CVector2& d, CVector2& out);
// The same against one layer; cells outside the layer are never solid.
bool RayCastTiles(const CTileLayer& layer, const CVector2& p, const CVector2& d, CVector2& out);

// True when a solid cell of the room's layer `layerIndex` overlaps rect; `cells` (set by the
// caller) grows to cover every such cell. False for a null room or a layer index outside 0-2.
bool RectHitsTiles(const CRoom* room, int layerIndex, const CFrameRect& rect, CFrameRect& cells);
// The same against one layer.
bool RectHitsTiles(const CTileLayer& layer, const CFrameRect& rect, CFrameRect& cells);

// Tests the actor's motion since its previous position against the solid cells of the
// current room and returns the side bits of the contact. With push the actor is moved out of
// the cells it ran into (its velocity on that axis stopped) and its vertical acceleration
// set: 0 when a solid cell lies within 1 pixel below its box (above it, without probe), else
// +512 (with probe) or -512. Stores `now` as the actor's time. The current room is that of
// the application's world (GetApp, which builds the application on its first call); without
// one nothing is solid.
int32_t CollideWithTiles(CActor* actor, uint32_t now, bool push, bool probe);
// The same against one layer.
int32_t CollideWithTiles(const CTileLayer& layer, CActor* actor, uint32_t now, bool push,
                         bool probe);

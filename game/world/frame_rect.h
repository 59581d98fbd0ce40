// CFrameRect: a collision box given as extents around an actor's origin, also used as a plain
// rectangle (left, top, right, bottom in pixels).
#pragma once

#include "platform/win32/win32.h"

#include <cstdint>

class CFrameRect {
public:
    float left;   // extent to the left of the origin
    float top;    // extent above the origin
    float right;  // extent to the right of the origin
    float bottom; // extent below the origin
    float extra;  // a radius carried with the box (round colliders read it)
    uint8_t flag; // carried with the box; no collision reads it

    // All zero.
    constexpr CFrameRect() : left(0), top(0), right(0), bottom(0), extra(0), flag(0) {}
    constexpr CFrameRect(float left, float top, float right, float bottom, float extra = 0.0f,
                         uint8_t flag = 0)
        : left(left), top(top), right(right), bottom(bottom), extra(extra), flag(flag)
    {
    }
    // Menu items own their rectangle through this type, and some of them are longer ones.
    constexpr virtual ~CFrameRect() = default;
    constexpr CFrameRect(const CFrameRect&) = default;
    constexpr CFrameRect& operator=(const CFrameRect&) = default;

    // Each of the four extents converted toward zero into `out`; returns `out`.
    RECT& ToRect(RECT& out) const
    {
        out.left = static_cast<LONG>(left);
        out.top = static_cast<LONG>(top);
        out.right = static_cast<LONG>(right);
        out.bottom = static_cast<LONG>(bottom);
        return out;
    }
};
